#ifndef QUORVANE_GUI_DIALOG_SELECTUSERSDIALOG_H
#define QUORVANE_GUI_DIALOG_SELECTUSERSDIALOG_H

#include "gui/dialog/selectuserswidget.h"

#include "user.pb.h"
#include "users.pb.h"

#include <QDialog>

class QDialogButtonBox;

// The user picker as a modal dialog: the picker's controls above Ok, Cancel
// and Reset. Ok is always enabled, so an empty choice can be accepted;
// Reset lists the home groups again and keeps the selection.
//
//   SelectUsersDialog dialog(parent);
//   dialog.setUserId(userId, SelectUsersWidget::ExcludeUser);
//   dialog.addExcludedUser(...);   // and addUser(...), addExcluded*Group(...)
//   dialog.init();
//   if (dialog.exec() == QDialog::Accepted) ... dialog.selectedUsers()
class SelectUsersDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SelectUsersDialog(QWidget* parent);
    ~SelectUsersDialog() override;

    void setUserId(unsigned int userId, SelectUsersWidget::ExcludeFlag flag);
    void addUser(User const& user);
    void addExcludedUser(unsigned int userId);
    void addExcludedHomeGroup(unsigned int groupId);
    void addExcludedUserGroup(unsigned int userGroupId);
    Users selectedUsers() const;

public slots:
    void init();

private:
    SelectUsersWidget* m_selectUsersWidget;
    QDialogButtonBox* m_dialogButtonBox;
};

#endif
