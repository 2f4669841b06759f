#include "gui/body/textonly.h"

#include <QChar>

namespace bodygate::detail {

namespace {

// The text alone of a body over the budget breaks a run of text longer
// than this and a paragraph at the first space past this length, and keeps
// this many paragraphs at most.
int const TextOnlyRun = 200;
int const TextOnlyParagraph = 4000;
int const MaximumTextOnlyParagraphs = 20000;
// The layout's reader reads no character entity past the ninth character
// after its '&': a longer run of letters and digits after one is no entity
// and is broken as any other run.
int const MaximumEntity = 32;
// How far past TextOnlyRun a run goes on to keep a character with the marks
// that combine with it: a longer cluster is broken as any other run.
int const MaximumCluster = 32;

ushort const ZeroWidthSpace = 0x200B;
ushort const ZeroWidthJoiner = 0x200D;

bool IsAsciiLetterOrDigit(ushort c)
{
    return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
}

bool IsCombiningMark(uint code)
{
    QChar::Category const category = QChar::category(code);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
        || category == QChar::Mark_Enclosing;
}

} // namespace

TextOnly::TextOnly(int size)
{
    m_text.reserve(size + size / TextOnlyRun);
}

void TextOnly::addText(QStringRef const& text)
{
    int copied = 0;
    for (int i = 0; i < text.size(); ++i) {
        ushort const c = text.at(i).unicode();
        if (IsDirectionMark(c) || IsBlockSeparator(c)) {
            m_text.append(text.mid(copied, i - copied));
            copied = i + 1;
            if (IsBlockSeparator(c)) {
                breakParagraph();
            }
            continue;
        }
        bool const space = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
        if (!space && m_breakDue) {
            m_text.append(text.mid(copied, i - copied));
            copied = i;
            startParagraph();
        }
        m_hasText = m_hasText || !space;
        bool const inEntity = goesOnEntity(c);
        ++m_paragraph;
        if (space || c == ZeroWidthSpace) {
            m_run = 0;
            if (m_paragraph > TextOnlyParagraph) {
                m_breakDue = true;
                m_longParagraph = true;
            }
        } else if (++m_run > TextOnlyRun && !inEntity && !joinsPrevious(text, i)) {
            m_text.append(text.mid(copied, i - copied));
            copied = i;
            breakRun();
        }
        m_previous = c;
    }
    m_text.append(text.mid(copied));
}

bool TextOnly::IsDirectionMark(ushort c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool TextOnly::IsBlockSeparator(ushort c)
{
    return c == QChar::ParagraphSeparator || c == 0xFDD0 || c == 0xFDD1;
}

bool TextOnly::goesOnEntity(ushort c)
{
    bool const goesOn = m_entity > 0 && m_entity <= MaximumEntity && (c == ';' || c == '#' || IsAsciiLetterOrDigit(c));
    m_entity = c == '&' ? 1 : (goesOn && c != ';' ? m_entity + 1 : 0);
    return goesOn;
}

bool TextOnly::joinsPrevious(QStringRef const& text, int at) const
{
    ushort const c = text.at(at).unicode();
    if (QChar::isLowSurrogate(c)) {
        return QChar::isHighSurrogate(m_previous);
    }
    if (m_run > TextOnlyRun + MaximumCluster) {
        return false;
    }
    uint code = c;
    if (QChar::isHighSurrogate(c) && at + 1 < text.size() && QChar::isLowSurrogate(text.at(at + 1).unicode())) {
        code = QChar::surrogateToUcs4(c, text.at(at + 1).unicode());
    }
    return c == ZeroWidthJoiner || m_previous == ZeroWidthJoiner || IsCombiningMark(code);
}

void TextOnly::breakRun()
{
    if (m_paragraph > TextOnlyParagraph) {
        m_longParagraph = true;
        startParagraph();
        m_paragraph = 1;
    } else {
        m_text.append(QChar(ZeroWidthSpace));
    }
    m_run = 1;
}

void TextOnly::startParagraph()
{
    // Past so many paragraphs, the next is joined to the one before by a
    // space: the two are one paragraph for the layout, and for its length.
    if (!m_longParagraph && m_paragraphs >= MaximumTextOnlyParagraphs && m_paragraph < TextOnlyParagraph) {
        m_text.append(QLatin1Char(' '));
        ++m_paragraph;
    } else {
        m_text.append(QLatin1String("<p>"));
        m_paragraphs += m_longParagraph ? 0 : 1;
        m_paragraph = 0;
    }
    m_breakDue = false;
    m_longParagraph = false;
    m_hasText = false;
    m_run = 0;
    m_entity = 0;
    m_previous = 0;
}

} // namespace bodygate::detail
