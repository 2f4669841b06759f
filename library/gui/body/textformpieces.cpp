#include "gui/body/textformpieces.h"

#include <QLatin1String>

namespace bodygate {

namespace {

QLatin1String const ParagraphTag("<p>");

// The longest character reference a piece keeps whole: longer than any
// name or number the layout's reader knows.
int const LongestReference = 12;

bool IsReferenceCharacter(QChar c)
{
    return c == QLatin1Char('#') || (c.unicode() < 0x80 && c.isLetterOrNumber());
}

} // namespace

TextFormPieces::TextFormPieces(QString const& text, int maximumUnits)
    : m_text(text)
    , m_maximumUnits(qMax(maximumUnits, 16))
{
}

QStringRef TextFormPieces::next()
{
    int const from = m_position;
    m_position = end();
    return m_text.midRef(from, m_position - from);
}

bool TextFormPieces::StartsParagraph(QStringRef const& piece)
{
    return piece.startsWith(ParagraphTag);
}

QStringRef TextFormPieces::WithoutParagraphTag(QStringRef const& piece)
{
    return StartsParagraph(piece) ? piece.mid(ParagraphTag.size()) : piece;
}

int TextFormPieces::end() const
{
    int const from = m_position;
    int const limit = from + m_maximumUnits;
    if (limit >= m_text.size()) {
        return m_text.size();
    }
    // The last paragraph that starts within the piece, after its start.
    int const paragraph = m_text.lastIndexOf(ParagraphTag, limit);
    if (paragraph > from) {
        return paragraph;
    }
    // A paragraph longer than a piece: after the last place where a line
    // may break.
    for (int at = limit - 1; at > from; --at) {
        QChar const c = m_text.at(at - 1);
        if (c == QChar(0x200B) || c == QLatin1Char(' ')) {
            return safeCut(from, at);
        }
    }
    return safeCut(from, limit);
}

// `cut`, or an earlier place that splits no character reference and no
// surrogate pair.
int TextFormPieces::safeCut(int from, int cut) const
{
    for (int at = cut - 1; at > from && at >= cut - LongestReference; --at) {
        QChar const c = m_text.at(at);
        if (c == QLatin1Char('&')) {
            cut = at;
            break;
        }
        if (!IsReferenceCharacter(c)) {
            break;
        }
    }
    if (cut > from + 1 && m_text.at(cut).isLowSurrogate() && m_text.at(cut - 1).isHighSurrogate()) {
        --cut;
    }
    return cut;
}

} // namespace bodygate
