#ifndef QUORVANE_GUI_ABSTRACT_REPLACEDIALOG_H
#define QUORVANE_GUI_ABSTRACT_REPLACEDIALOG_H

#include "gui/abstract/documentedit.h"
#include "gui/abstract/searchdialog.h"

// "Find and Replace Text": the find dialog, and Replace (the text edit's
// selection, whatever it holds, becomes the replacement) and Replace All
// (every match from the start of the text, each replaced once). A read-only
// text edit is searched but never changed.
//
// Replace All finds every match first (from the event loop for a long text,
// closing the dialog stopping it with nothing replaced), then has them all
// replaced in one edit, one undo step, by the editor's `makeEdit`, which may
// refuse it (an editor measures what the result costs to lay out); the text
// edit's cursor then goes once to the end of the last replacement, or to the
// start of the text without a match.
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

    EditMaker const m_makeEdit;
    QLabel* const m_replaceWithLabel;
    QPushButton* const m_replacePushButton;
    QPushButton* const m_replaceAllPushButton;
    QLineEdit* const m_replaceTextLineEdit;
};

#endif
