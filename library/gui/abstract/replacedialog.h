#ifndef QUORVANE_GUI_ABSTRACT_REPLACEDIALOG_H
#define QUORVANE_GUI_ABSTRACT_REPLACEDIALOG_H

#include "gui/abstract/documentedit.h"
#include "gui/abstract/searchdialog.h"

class TextReplacement;

// "Find and Replace Text": the find dialog, and Replace (the text edit's
// selection, whatever it holds, becomes the replacement) and Replace All
// (every match from the start of the text, each replaced once). A read-only
// text edit is searched but never changed.
//
// Replace All finds every match first (from the event loop for a long text),
// then has them all replaced in one edit, one undo step, by the editor's
// `makeEdit`, which may refuse it (an editor measures what the result costs
// to lay out); a result longer than a body may be is refused at once, before
// any of it is made (see ReplacementEdit). The text edit's cursor then goes
// once to the end of the last replacement, or to the start of the text
// without a match. Closing the dialog at any moment of it stops it with
// nothing replaced: while the matches are found, and while an editor makes
// and measures the result (its measurement's box is the dialog's own, and
// leaves the dialog free to close). The dialog's buttons that search or
// replace are off until it is done. Replace is made the same way.
class ReplaceDialog : public SearchDialog
{
    Q_OBJECT

public:
    // Without `makeEdit`, every edit is made at once.
    ReplaceDialog(QTextEdit& textEdit, QWidget* parent, EditMaker makeEdit = EditMaker());

protected:
    virtual void initializeLayout();
    void setSearching(bool searching) override;

protected slots:
    virtual void replace();
    virtual void replaceAll();

private:
    // Replaces the matches the search found with `replacement`.
    void replaceFound(QString const& replacement);
    // Makes `replacing`, the dialog's buttons off meanwhile; true when it was
    // made. The dialog may have gone when it returns.
    bool make(TextReplacement const& replacing);

    EditMaker const m_makeEdit;
    QLabel* const m_replaceWithLabel;
    QPushButton* const m_replacePushButton;
    QPushButton* const m_replaceAllPushButton;
    QLineEdit* const m_replaceTextLineEdit;
};

#endif
