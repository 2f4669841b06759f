#ifndef QUORVANE_GUI_ABSTRACT_EDITCOUNT_H
#define QUORVANE_GUI_ABSTRACT_EDITCOUNT_H

#include <QTextCursor>
#include <QTextDocument>
#include <QtGlobal>

#include <functional>
#include <limits>

class QTextBlock;
class QTextCharFormat;
class QTextDocumentFragment;
class QTextFormat;
class QTextTable;

// What an edit of a document counts, as an EditMaker takes it (EditedUnits,
// documentedit.h), told from the document before the edit is made: every
// paragraph it changes, as it ends up, lengthened, shortened, joined to
// another or reformatted alike, and the formats it ends up with. A paragraph
// in a table is its outermost table, which Qt lays out whole. Qt lays out
// again, whole, every paragraph an edit changes, and a shorter text can cost
// more than a longer one (words joined into one that breaks nowhere), so
// the count is of the paragraphs as they end up, whatever they were. Few
// and short paragraphs are still costly where a format they end up with
// makes them so: a paragraph joined to another takes the other's block
// format, and a line height or a font of its own makes a short paragraph
// tall. Such an edit counts as past the bound (NotCheap), so that it is
// measured first.
namespace editcount {

// What an edit counts whose result must be measured first however little
// text it changes.
qint64 const NotCheap = std::numeric_limits<qint64>::max();

// The outermost table `position` lies in, or none: what Qt lays out again
// whole at an edit or a key there.
QTextTable* OutermostTableAt(QTextDocument const& document, int position);

// The formats the paragraphs an edit changes may end up with, gathered in a
// document of their own that nothing lays out, as a paragraph or a letter
// each, and judged as the cheap rule judges the markup of a body
// (bodygate::HasCheapFormats). The text itself is never copied: what it
// says does not change what its formats cost.
class EndingFormats
{
public:
    EndingFormats();

    EndingFormats(EndingFormats const&) = delete;
    EndingFormats& operator=(EndingFormats const&) = delete;

    // The formats of `block`, its own and its list's, and those of its
    // text from `from` to `to`.
    void addBlock(QTextBlock const& block, int from, int to);
    // The formats of every paragraph and piece of text of `document`, a
    // fragment read: no table may go in.
    void addDocument(QTextDocument const& document);
    // A format an edit applies: to text, to a block or to a list.
    void add(QTextFormat const& format);

    bool areCheap() const;

private:
    void addCharFormat(QTextCharFormat const& format);

    QTextDocument m_document;
    QTextCursor m_cursor;
    bool m_cheap = true;
};

// What an edit counts whose changed paragraphs hold `total` units, their
// ends included, all together, and `longest` units the longest of them
// (EditedUnits): past the bound by their length, or, within it, NotCheap
// where a format `gather` adds is not cheap. The formats are gathered only
// within the bound, where there are few of them.
qint64 Counted(qint64 total, qint64 longest, std::function<void(EndingFormats&)> const& gather);

// `fragment` put in place of the selection of `at`, as the text edit puts
// text pasted, dropped or typed: its first paragraph joins the text before
// the selection, its last the text after it, and the text typed takes the
// format of `at`. An empty fragment is the selection taken out (a cut, a key
// that deletes), which joins the paragraphs its ends are in. A selection of
// cells of a table is emptied, which joins none. `applied` is a format the
// edit applies to what it puts in, as well (a list's, for one).
qint64 OfPut(QTextCursor const& at, QTextDocumentFragment const& fragment, QTextFormat const& applied = QTextFormat());

// The paragraph `at` stands in split there (a new paragraph, or a line
// break, typed): neither part longer than it was, but each a line at least
// in its formats, which may be tall. Past the bound only where a format of
// the paragraph is not cheap: a paragraph of a line of 10,000 pixels split
// again and again grows the body by as much at each key.
qint64 OfSplit(QTextCursor const& at);

// The selection of `selection` moved to `to`, a position of its document,
// as the text edit moves text dragged within it: taken out, which joins
// the paragraphs its ends are in, then put in at `to`.
qint64 OfMove(QTextCursor const& selection, int to);

// `applied`, a format of text, of a block or of a list, given to the
// selection of `selection`, or to every block it touches, or to the block
// it is in where it selects nothing: each of those blocks, as it is, with
// that format as well.
qint64 OfFormat(QTextCursor const& selection, QTextFormat const& applied);

} // namespace editcount

#endif
