#ifndef QUORVANE_CLIENT_VIEW_USERGROUPSIDEPANETREEWIDGET_H
#define QUORVANE_CLIENT_VIEW_USERGROUPSIDEPANETREEWIDGET_H

#include "gui/abstract/abstractsidepanetreewidget.h"

#include "updateusergroupreply.pb.h"
#include "updateusergrouprequest.pb.h"
#include "user.pb.h"
#include "usergroup.pb.h"

#include <QIcon>

#include <cstdint>
#include <optional>

// The logged-on user's own groups, read from the server once when the pane
// is built and afterwards changed only by the group window, from the replies
// to group requests. Items stand in the order they were added: the server's
// order by name first, later groups at the end.
class UserGroupSidePaneTreeWidget : public AbstractSidePaneTreeWidget
{
    Q_OBJECT

public:
    explicit UserGroupSidePaneTreeWidget(QWidget* parent);
    ~UserGroupSidePaneTreeWidget() override;

    // The groups could not be read when the pane was built.
    bool groupQueryFailed() const;

signals:
    void editUserGroup(UserGroup userGroup);
    void updateUserGroup(UpdateUserGroupReply updateUserGroupReply);
    void deleteUserGroup(UserGroup userGroup);
    void userGroupSelected(UserGroup userGroup);
    void newUser(UserGroup userGroup);
    void deleteUser(UserGroup userGroup, User user);
    void setMode(int mode);

public slots:
    // Each acts on the selected group, if exactly one is selected.
    void editUserGroup();
    // Asks the user first.
    void deleteUserGroup();
    void newUser();
    void deleteUser(User user);

    void updateUserGroup(UpdateUserGroupRequest updateUserGroupRequest, UpdateUserGroupReply updateUserGroupReply);
    void addUserGroupItem(UserGroup userGroup);
    void removeUserGroupItem(UserGroup userGroup);

private slots:
    void userGroupsTreeWidgetItemSelectionChanged();

private:
    // Fills the tree from the server; false when the groups could not be read.
    bool loadUserGroups();
    // The selected group item's record, when exactly one is selected.
    std::optional<UserGroup> selectedUserGroup() const;
    // The first item of the group with that id, or null.
    QTreeWidgetItem* findUserGroupItem(std::uint32_t userGroupId) const;

    // One icon shared by every row.
    const QIcon m_userGroupIcon;
    bool m_groupQueryFailed = false;
};

#endif
