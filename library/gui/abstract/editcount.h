#ifndef QUORVANE_GUI_ABSTRACT_EDITCOUNT_H
#define QUORVANE_GUI_ABSTRACT_EDITCOUNT_H

#include <QtGlobal>

class QTextCursor;
class QTextDocument;
class QTextDocumentFragment;
class QTextTable;

// What the edits that put text into a document count, as an EditMaker takes
// it (EditedUnits, documentedit.h), told from the document before the edit
// is made: the units put in, and the longest paragraph each lengthens or
// puts in, as it ends up. A paragraph in a table is its outermost table,
// which Qt lays out whole.
namespace editcount {

// The outermost table `position` lies in, or none: what Qt lays out again
// whole at an edit or a key there.
QTextTable* OutermostTableAt(QTextDocument const& document, int position);

// `fragment` put in place of the selection of `at`, as the text edit puts
// text pasted, dropped or typed: its first paragraph joins the text before
// the selection, its last the text after it. An empty fragment is the
// selection taken out (a cut, a key that deletes), which joins the
// paragraphs its ends are in. A selection of cells of a table is emptied,
// which joins none.
qint64 OfPut(QTextCursor const& at, QTextDocumentFragment const& fragment);

// The selection of `selection` moved to `to`, a position of its document,
// as the text edit moves text dragged within it: taken out, which joins
// the paragraphs its ends are in, then put in at `to`. Its paragraphs
// that move whole keep their lengths.
qint64 OfMove(QTextCursor const& selection, int to);

} // namespace editcount

#endif
