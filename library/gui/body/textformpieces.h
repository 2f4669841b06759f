#ifndef QUORVANE_GUI_BODY_TEXTFORMPIECES_H
#define QUORVANE_GUI_BODY_TEXTFORMPIECES_H

#include <QString>
#include <QStringRef>

namespace bodygate {

// The text-only form of a body (BoundedBody::text: its text in paragraphs,
// each started by "<p>", with character references left for the layout to
// read) in pieces of at most so many UTF-16 units, so that a document can
// take it in a piece at a time, each laid out in a bounded time and adding
// a bounded height. A piece ends where a paragraph starts, where there is
// one within its length; otherwise after a break mark or a space; otherwise
// anywhere that splits neither a character reference nor a surrogate pair.
// Pieces put one after the other into a document make the text whole: a
// piece that starts with "<p>" starts a paragraph, any other goes on with
// the last one.
class TextFormPieces
{
public:
    // `maximumUnits` is at least 16, so that a character reference always
    // fits in a piece.
    TextFormPieces(QString const& text, int maximumUnits);

    bool atEnd() const { return m_position >= m_text.size(); }
    QStringRef next();
    // The units of the text taken so far.
    int position() const { return m_position; }

    int maximumUnits() const { return m_maximumUnits; }

    // Whether a piece starts a paragraph, and its markup without the tag
    // that does.
    static bool StartsParagraph(QStringRef const& piece);
    static QStringRef WithoutParagraphTag(QStringRef const& piece);

private:
    int end() const;
    int safeCut(int from, int cut) const;

    QString const m_text;
    int const m_maximumUnits;
    int m_position = 0;
};

} // namespace bodygate

#endif
