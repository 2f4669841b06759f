/*
 * Turns the dialog for a new group into one for an existing group by replacing its title and icon
 * and making its protected setters public.
 */
#include "gui/dialog/editgroupdialog.h"

#include <QIcon>

EditGroupDialog::EditGroupDialog(QWidget* parent)
    : CreateGroupDialog(parent)
{
    setWindowTitle(QDialog::tr("EditGroupDialogWindowTitle"));
    setWindowIcon(QIcon(":icons/32x32/users_edit.png"));
}

EditGroupDialog::~EditGroupDialog() = default;

void EditGroupDialog::setGroupName(QString const& name)
{
    setNameText(name);
}

void EditGroupDialog::setGroupDescription(QString const& description)
{
    setDescriptionText(description);
}
