#ifndef QUORVANE_GUI_ABSTRACT_EDITINGDIALOG_H
#define QUORVANE_GUI_ABSTRACT_EDITINGDIALOG_H

#include <QDialog>

// A modal dialog over a text widget from which the user changes the text and
// which stays open meanwhile (find and replace, the spell check). A
// measurement the widget waits for while such a dialog is in front waits
// under it (AbstractTextReader::waitFor): its busy box is the dialog's own
// and not modal, so that the dialog stays free, and closing the dialog
// cancels the measurement. The dialog keeps its own buttons that change the
// text off meanwhile; what the user types on the box or on the dialog is
// given to the dialog once the change is made (KeptInput).
class EditingDialog : public QDialog
{
    Q_OBJECT

public:
    using QDialog::QDialog;
};

#endif
