#ifndef QUORVANE_GUI_BODY_TEXTONLY_H
#define QUORVANE_GUI_BODY_TEXTONLY_H

#include <QString>
#include <QStringRef>

namespace bodygate::detail {

// The text alone of a body over the budget, as markup that the layout
// reads and lays out in time linear in its length, whatever its shape: the
// text of the body where the layout shows it, its character entities left
// for the layout to read, a paragraph wherever a block starts or ends.
// Marks of writing direction, which are formatting, are left out, and so
// are the characters of which the layout makes a block: they start a
// paragraph, as the tags of a block do. An unbroken run of text is given a
// zero-width space, where a line may break, every so many characters, and
// a long paragraph is broken at a space; past so many paragraphs the rest
// are joined by spaces into paragraphs that are broken as any other. No
// break goes between the halves of a surrogate pair or into a character
// entity, nor, up to a few characters, between a character and the
// combining marks after it.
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
    // The characters of which the layout makes a block rather than show
    // them: a paragraph separator, and the marks of a frame's start and end.
    static bool IsBlockSeparator(ushort c);
    // Whether the character goes on a character entity that the characters
    // before it started; takes it into the entity.
    bool goesOnEntity(ushort c);
    // Whether a line break before the character at `at` would cut it off
    // from the one before it.
    bool joinsPrevious(QStringRef const& text, int at) const;
    // A break in a run grown too long: a zero-width space, or a new
    // paragraph where the paragraph has grown too long as well.
    void breakRun();
    void startParagraph();

    QString m_text;
    int m_paragraphs = 0;
    int m_paragraph = 0; // characters of the paragraph so far, over joins
    int m_run = 0;
    int m_entity = 0; // characters of a possible entity so far, '&' included
    ushort m_previous = 0; // the character before, where no break came after it
    bool m_hasText = false; // the paragraph holds more than white space
    bool m_breakDue = false;
    bool m_longParagraph = false; // the break due ends a paragraph grown too long
};

} // namespace bodygate::detail

#endif
