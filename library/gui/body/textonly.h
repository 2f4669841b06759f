#ifndef QUORVANE_GUI_BODY_TEXTONLY_H
#define QUORVANE_GUI_BODY_TEXTONLY_H

#include <QString>
#include <QStringRef>

namespace bodygate::detail {

// The text alone of a body over the budget, as markup that the layout
// reads and lays out in time linear in its length: the text of the body
// where the layout shows it, its character entities left for the layout to
// read, a paragraph wherever a block starts or ends. Marks of writing
// direction, which are formatting, are left out. An unbroken run of text
// is given a zero-width space, where a line may break, every so many
// characters, and a long paragraph is broken at a space; past so many
// paragraphs the rest are joined by spaces.
class TextOnly
{
public:
    explicit TextOnly(int size);
    void addText(QStringRef const& text);

    // Where a block starts or ends: the text that follows, if any, goes
    // into a paragraph of its own.
    void breakParagraph() { m_breakDue = m_breakDue || m_hasText; }

    QString const& text() const { return m_text; }

private:
    static bool IsDirectionMark(ushort c);
    void startParagraph();

    QString m_text;
    int m_paragraphs = 0;
    int m_paragraph = 0; // characters of the paragraph so far
    int m_run = 0;
    bool m_entity = false;
    bool m_hasText = false; // the paragraph holds more than white space
    bool m_breakDue = false;
    bool m_longParagraph = false; // the break due ends a paragraph grown too long
};

} // namespace bodygate::detail

#endif
