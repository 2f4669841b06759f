#ifndef QUORVANE_GUI_ABSTRACT_FINDDIALOG_H
#define QUORVANE_GUI_ABSTRACT_FINDDIALOG_H

#include "gui/abstract/searchdialog.h"

// "Find Text": finds the next match or marks every match in a reader or an
// editor.
class FindDialog : public SearchDialog
{
    Q_OBJECT

public:
    FindDialog(QTextEdit& textEdit, QWidget* parent);

protected:
    virtual void initializeLayout();
};

#endif
