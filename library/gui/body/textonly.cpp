#include "gui/body/textonly.h"

namespace bodygate::detail {

namespace {

// The text alone of a body over the budget breaks a run of text longer
// than this and a paragraph at the first space past this length, and keeps
// this many paragraphs at most.
int const TextOnlyRun = 200;
int const TextOnlyParagraph = 4000;
int const MaximumTextOnlyParagraphs = 20000;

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
        if (IsDirectionMark(c)) {
            m_text.append(text.mid(copied, i - copied));
            copied = i + 1;
            continue;
        }
        bool const space = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
        if (!space && m_breakDue) {
            m_text.append(text.mid(copied, i - copied));
            copied = i;
            startParagraph();
        }
        m_hasText = m_hasText || !space;
        if (m_entity) {
            // Ends at ';' or at a character no entity has.
            m_entity = c != ';' && (c == '#' || (c < 0x80 && QChar(c).isLetterOrNumber()));
        } else if (c == '&') {
            m_entity = true;
        }
        ++m_paragraph;
        if (space || c == 0x200B) {
            m_run = 0;
            if (m_paragraph > TextOnlyParagraph) {
                m_breakDue = true;
                m_longParagraph = true;
            }
        } else if (++m_run > TextOnlyRun && !m_entity) {
            m_text.append(text.mid(copied, i - copied));
            copied = i;
            if (m_paragraph > TextOnlyParagraph) {
                m_longParagraph = true;
                startParagraph();
            } else {
                m_text.append(QChar(0x200B));
            }
            m_run = 1;
        }
    }
    m_text.append(text.mid(copied));
}

bool TextOnly::IsDirectionMark(ushort c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

void TextOnly::startParagraph()
{
    if (m_longParagraph || m_paragraphs < MaximumTextOnlyParagraphs) {
        m_text.append(QLatin1String("<p>"));
        m_paragraphs += m_longParagraph ? 0 : 1;
    } else {
        m_text.append(QLatin1Char(' '));
    }
    m_breakDue = false;
    m_longParagraph = false;
    m_hasText = false;
    m_paragraph = 0;
    m_run = 0;
    m_entity = false;
}

} // namespace bodygate::detail
