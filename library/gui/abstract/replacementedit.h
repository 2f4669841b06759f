#ifndef QUORVANE_GUI_ABSTRACT_REPLACEMENTEDIT_H
#define QUORVANE_GUI_ABSTRACT_REPLACEMENTEDIT_H

#include "gui/abstract/documentedit.h"

#include <QCoreApplication>

class QTextEdit;
class QWidget;
class TextReplacement;

// How a dialog over a text edit (find and replace, the spell check) makes the
// replacements the user asks for: through the edit maker it was given, as one
// edit and one undo step, or not at all, the user told why in a box over the
// dialog.
class ReplacementEdit
{
    Q_DECLARE_TR_FUNCTIONS(ReplacementEdit)

public:
    // The edit maker of a plain text edit: every edit at once, in one undo
    // step, which is closed however the edit ends.
    static EditMaker MakingAtOnce(QTextEdit& textEdit);

    // Makes `replacing` in `textEdit`'s document with `makeEdit`; true when
    // it was made. A result that does not fit is refused at once, before any
    // of its text is made. An edit that fails before the document shown is
    // touched (on the copy an editor measures, or making its texts) has
    // changed nothing, and the box says so; one that fails once the document
    // shown is being changed goes on to the application, which tells it
    // without claiming that. `dialog` may have gone when this returns (its
    // window closed while an editor measured the result).
    static bool Make(TextReplacement const& replacing, QTextEdit& textEdit, EditMaker const& makeEdit, QWidget& dialog);
};

#endif
