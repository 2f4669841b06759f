#ifndef QUORVANE_GUI_ABSTRACT_EDITCOUNT_H
#define QUORVANE_GUI_ABSTRACT_EDITCOUNT_H

#include <QTextCursor>
#include <QTextDocument>
#include <QtGlobal>

#include <QHash>

#include <functional>
#include <limits>
#include <utility>

class QTextBlock;
class QTextCharFormat;
class QTextDocumentFragment;
class QTextFormat;
class QTextList;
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
//
// An edit that puts paragraphs into a list or takes them out of one (a new
// paragraph typed in an item, items joined, an item taken out of its list,
// a list made of paragraphs) has Qt lay out again the whole list, from its
// first item to its last with all that lies between: each item's number
// may change. It counts all of it, as a paragraph in a table counts its
// table.
namespace editcount {

// What an edit counts whose result must be measured first however little
// text it changes.
qint64 const NotCheap = std::numeric_limits<qint64>::max() - 1;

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

// The lists an edit puts paragraphs into or takes paragraphs out of, told
// before it is made. Qt marks every item of such a list changed at each
// paragraph put in or taken out (a list's items find their numbers among
// its items), so that the window lays out again everything from the list's
// first item to its last. (Making the edit takes little: the documents
// edited mark a list's items once per change, LinearTextList.)
class ListChanges
{
public:
    // `paragraphs` of `list` put in or taken out.
    void add(QTextList* list, qint64 paragraphs);
    // `list` laid out again whole, though no paragraph enters or leaves it.
    void addLaidOutAgain(QTextList* list);
    // The lists of the blocks from `from` to `to`, both included, each
    // block taken out of its list.
    void addBlocksLeaving(QTextBlock const& from, QTextBlock const& to);

    bool isEmpty() const { return m_moved.isEmpty(); }

    // What Qt lays out again of the lists, in `document` as it stands: each
    // from its first item to its last, where lists overlap once. The units
    // of all of it, with the paragraphs' ends, and of the longest paragraph
    // or table in it, added to `total` and `longest`; and its formats.
    void count(QTextDocument const& document, qint64& total, qint64& longest) const;
    void addFormats(QTextDocument const& document, EndingFormats& formats) const;

private:
    QHash<QTextList*, qint64> m_moved;
};

// What an edit counts whose changed paragraphs hold `total` units, their
// ends included, all together, and `longest` units the longest of them
// (EditedUnits): past the bound by their length, or, within it, NotCheap
// where a format `gather` adds is not cheap. The formats are gathered only
// within the bound, where there are few of them. With `lists` the edit
// changes, of `document`, the whole of each list counts as well.
qint64 Counted(qint64 total, qint64 longest, std::function<void(EndingFormats&)> const& gather);
qint64 Counted(qint64 total,
               qint64 longest,
               QTextDocument const& document,
               ListChanges const& lists,
               std::function<void(EndingFormats&)> const& gather);

// How the paragraphs a text puts in take their formats.
enum class NewParagraphs
{
    // A fragment pasted or dropped brings its own.
    OwnFormats,
    // Text typed (a new paragraph, a replacement, a list put in) takes the
    // format of the paragraph it is typed in, its list too, for each.
    FormatOfTheOneTypedIn
};

// `fragment` put in place of the selection of `at`, as the text edit puts
// text pasted, dropped or typed: its first paragraph joins the text before
// the selection, its last the text after it, and the text typed takes the
// format of `at`. An empty fragment is the selection taken out (a cut, a key
// that deletes), which joins the paragraphs its ends are in. A selection of
// cells of a table is emptied, which joins none. `applied` is a format the
// edit applies to what it puts in, as well (a list's, for one).
qint64 OfPut(QTextCursor const& at,
             QTextDocumentFragment const& fragment,
             QTextFormat const& applied = QTextFormat(),
             NewParagraphs paragraphs = NewParagraphs::OwnFormats);

// The paragraph `at` stands in split there (a new paragraph, or a line
// break, typed): neither part longer than it was, but each a line at least
// in its formats, which may be tall. Past the bound only where a format of
// the paragraph is not cheap (a paragraph of a line of 10,000 pixels split
// again and again grows the body by as much at each key), or where a new
// paragraph goes into a long list.
qint64 OfSplit(QTextCursor const& at, bool newParagraph);

// `block` taken out of its list, as Backspace at an item's start and the
// list's removal take it: its list whole, and the block with the indent it
// keeps.
qint64 OfLeavingList(QTextBlock const& block);

// A key that types or takes out a letter or so within one paragraph, the
// text from `at`'s selection start to its end replaced by `put`: nothing,
// as one key, which the layout probe bounds for every place of a body;
// but where it changes how Qt's bidirectional layout splits the paragraph
// into runs, every key there may cost several times as much, and the
// paragraph, as it ends up, counts. So it does where the letter changes
// the direction the paragraph is written in (its first letter of a
// direction decides it, in a paragraph of none of its own), where it is a
// letter of the other direction than the text before it reads in and more
// than MaximumCheapParagraph digits, spaces and punctuation follow it (they
// take its direction up to the next letter, each number a run of its own
// in a right-to-left one: a Hebrew letter typed before 20,000 digits made
// their layout seven times as costly), and where it is a mark that embeds,
// overrides or isolates text. A letter typed in text of its own direction,
// or before a letter, does not.
qint64 OfLetter(QTextCursor const& at, QString const& put);

// The selection of `selection` moved to `to`, a position of its document,
// as the text edit moves text dragged within it: taken out, which joins
// the paragraphs its ends are in, then put in at `to`.
qint64 OfMove(QTextCursor const& selection, int to);

// The paragraphs of `document` from the one `from` lies in to the one `to`
// lies in, as they are, a table whole, and every list with an item among
// them, whole: what an undo or a redo that brings them back makes Qt lay
// out again.
qint64 OfParagraphsBetween(QTextDocument const& document, int from, int to);

// Adds to `total` and `longest`, the units of the paragraphs an edit
// changes and of the longest of them, the paragraphs of `document` that lie
// between the one `from` lies in and the one `to` lies in, as they are: an
// edit that changes text at two places in one step (a move, Replace All)
// has Qt lay out again all that lies between them, changed or not.
void AddParagraphsBetween(QTextDocument const& document, int from, int to, qint64& total, qint64& longest);

// Whether copying the paragraphs of `document` around `from` and `to` with
// Qt's own copy (a QTextDocumentFragment, which an edit history keeps for an
// undo) would hold the window by itself: each item of a list is put into
// the copy's list in turn, which passes over every item put in before it,
// and putting the copy back does that again. A list of two thousand items
// takes a quarter of a second to copy, of four thousand a second.
bool IsTooCostlyToCopy(QTextDocument const& document, int from, int to);

// Where the paragraphs around `start` and `end` of `document` lie: from the
// start of the first (or of the frame of its outermost table) to the end of
// the last's text (or just after its outermost table).
std::pair<int, int> ParagraphsAround(QTextDocument const& document, int start, int end);

// `applied`, a format of text, of a block or of a list, given to the
// selection of `selection`, or to every block it touches, or to the block
// it is in where it selects nothing: each of those blocks, as it is, with
// that format as well.
qint64 OfFormat(QTextCursor const& selection, QTextFormat const& applied);

} // namespace editcount

#endif
