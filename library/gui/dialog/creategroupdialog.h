#ifndef QUORVANE_GUI_DIALOG_CREATEGROUPDIALOG_H
#define QUORVANE_GUI_DIALOG_CREATEGROUPDIALOG_H

#include "gui/dialog/namedescriptionform.h"

#include <QDialog>

// Asks for the name and the description of a new group. It checks nothing:
// OK closes it whatever the fields hold, and the window that opened it
// decides what an empty name means.
class CreateGroupDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CreateGroupDialog(QWidget* parent);
    ~CreateGroupDialog() override;

    // The texts as typed, without leading and trailing white space.
    QString getGroupName() const;
    QString getGroupDescription() const;

protected:
    // Put a text into a field unchanged, for a dialog that edits a group.
    void setNameText(QString const& text);
    void setDescriptionText(QString const& text);

private:
    NameDescriptionForm m_form;
};

#endif
