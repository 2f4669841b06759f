#ifndef QUORVANE_GUI_DIALOG_CREATEFOLDERDIALOG_H
#define QUORVANE_GUI_DIALOG_CREATEFOLDERDIALOG_H

#include "gui/dialog/namedescriptionform.h"

#include <QDialog>

// Asks for the name and the description of a new folder. It checks
// nothing: OK closes it whatever the fields hold, and the browser refuses an
// empty name once it has closed.
class CreateFolderDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CreateFolderDialog(QWidget* parent);
    ~CreateFolderDialog() override;

    // The texts as typed, without leading and trailing white space.
    QString getFolderName() const;
    QString getFolderDescription() const;

private:
    NameDescriptionForm const m_form;
};

#endif
