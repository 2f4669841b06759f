#ifndef QUORVANE_GUI_LAYOUTPROBE_DOCUMENTCOPY_H
#define QUORVANE_GUI_LAYOUTPROBE_DOCUMENTCOPY_H

#include <QHash>
#include <QString>

#include <memory>

class QTextDocument;
class QTextDocumentPrivate;
class QTextFormat;

// A copy of a document, or of a stretch of it, into a LinearListDocument,
// made in time that grows with what it copies. Qt's own copies
// (QTextDocument::clone(), QTextDocumentFragment) put a list's items into a
// plain document's list one by one, each marking every item before it for a
// new layout: a list of 10,000 items took seven seconds to copy. This one
// walks the source's pieces of text as Qt's copy does (QTextCopyHelper),
// each format taken into the copy's own, each list and table made anew by
// the copy, whose lists mark their items once per change.
//
// A stretch copied keeps every character at the position it has in the
// source, so that an edit that names positions of the source can be made on
// it: the text before the stretch is stood in for by as many plain
// characters, in one paragraph.
class DocumentCopy
{
public:
    // The whole of `source`, with what it holds beside its text as clone()
    // copies it (its default font, text option, root frame's format and its
    // margin, title, page size, style sheet, resources), and the formats of
    // its first paragraph, which clone() leaves out where that paragraph is
    // empty.
    static std::unique_ptr<QTextDocument> Whole(QTextDocument const& source);
    // The characters of `source` from `start` to `end`, with what the
    // document holds beside its text: `start` is where a paragraph begins,
    // or the character a table begins at, and `end` where a paragraph's
    // text ends, or just after a table, neither within a table. The
    // paragraph `start` begins keeps its own formats, and so does the one a
    // table at `start` ends.
    static std::unique_ptr<QTextDocument> Stretch(QTextDocument const& source, int start, int end);
    // The same into `copy`, empty, which keeps no history of it to undo:
    // one whose lists are LinearTextList copies in linear time.
    static void StretchInto(QTextDocument const& source, int start, int end, QTextDocument& copy);

private:
    DocumentCopy(QTextDocument const& source, QTextDocument& copy);

    // The index of `format` among the copy's formats, the object it names
    // (a list, a table) mapped to the copy's own.
    int formatIndex(QTextFormat const& format);
    // Gives the copy's first paragraph the formats of the source's
    // paragraph at `position`.
    void formatFirstParagraphAs(int position);
    // Copies the characters from `from` to `to` to the same positions.
    void copyText(int from, int to);
    // Copies what the source holds beside its text.
    void copyDocumentProperties();

    QTextDocument const& m_sourceDocument;
    QTextDocument& m_copyDocument;
    QTextDocumentPrivate const& m_source;
    QTextDocumentPrivate& m_copy;
    QString const m_text;
    // The source's objects, by index, as the copy's.
    QHash<int, int> m_objects;
};

#endif
