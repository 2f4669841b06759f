#ifndef QUORVANE_GUI_DIALOG_EDITGROUPDIALOG_H
#define QUORVANE_GUI_DIALOG_EDITGROUPDIALOG_H

#include "gui/dialog/creategroupdialog.h"

// Shows the name and the description of an existing group for change; the
// caller fills the fields before exec().
class EditGroupDialog : public CreateGroupDialog
{
    Q_OBJECT

public:
    explicit EditGroupDialog(QWidget* parent);
    ~EditGroupDialog() override;

    void setGroupName(QString const& name);
    void setGroupDescription(QString const& description);
};

#endif
