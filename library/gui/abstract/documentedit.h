#ifndef QUORVANE_GUI_ABSTRACT_DOCUMENTEDIT_H
#define QUORVANE_GUI_ABSTRACT_DOCUMENTEDIT_H

#include <QtGlobal>

#include <functional>

class QTextCursor;

// An edit of a document, made through the cursor it is given, which it moves
// where it edits: on the document a widget shows, or first on a copy of it,
// to learn what its result costs to lay out.
using DocumentEdit = std::function<void(QTextCursor&)>;

// Makes an edit of a widget's document in one undo step, or refuses it;
// true when it was made. It is given the edit and how many units of text
// the edit changes or puts in, which tells whether its result costs little
// more to lay out than the text as it stands.
using EditMaker = std::function<bool(qint64 changedUnits, DocumentEdit const& edit)>;

#endif
