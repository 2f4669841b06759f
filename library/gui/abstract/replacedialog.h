#ifndef QUORVANE_GUI_ABSTRACT_REPLACEDIALOG_H
#define QUORVANE_GUI_ABSTRACT_REPLACEDIALOG_H

#include "gui/abstract/searchdialog.h"

// "Find and Replace Text": the find dialog, and Replace (the text edit's
// selection, whatever it holds, becomes the replacement) and Replace All
// (every match from the start of the text, each replaced once). A read-only
// text edit is searched but never changed.
class ReplaceDialog : public SearchDialog
{
    Q_OBJECT

public:
    ReplaceDialog(QTextEdit& textEdit, QWidget* parent);

protected:
    virtual void initializeLayout();

protected slots:
    virtual void replace();
    virtual void replaceAll();

private:
    QLabel* const m_replaceWithLabel;
    QPushButton* const m_replacePushButton;
    QPushButton* const m_replaceAllPushButton;
    QLineEdit* const m_replaceTextLineEdit;
};

#endif
