#ifndef QUORVANE_CLIENT_VIEW_USERGROUPBROWSERVIEW_H
#define QUORVANE_CLIENT_VIEW_USERGROUPBROWSERVIEW_H

#include "view/usergroupmainpanelistwidget.h"
#include "view/usergroupsidepanetreewidget.h"

#include "gui/abstract/abstractbrowserview.h"

#include "selectuserrequest.pb.h"
#include "updateusergroupreply.pb.h"
#include "updateusergrouprequest.pb.h"
#include "user.pb.h"
#include "usergroup.pb.h"
#include "users.pb.h"

#include <cstdint>
#include <optional>

class QAction;
class QMenu;

// "My Groups": the logged-on user's personal groups on the left and the
// members of the chosen group on the right. Reads go straight to the server;
// every change goes down the bus, and every open group window applies its
// reply, whichever window asked.
class UserGroupBrowserView : public AbstractBrowserView<UserGroupMainPaneListWidget, UserGroupSidePaneTreeWidget>
{
    Q_OBJECT

public:
    explicit UserGroupBrowserView(QWidget* parent);
    ~UserGroupBrowserView() override;

signals:
    void addUserGroupItem(UserGroup userGroup);
    void removeUserGroupItem(UserGroup userGroup);
    void updateUserGroup(UpdateUserGroupRequest updateUserGroupRequest, UpdateUserGroupReply updateUserGroupReply);
    void addUserItem(User user);
    void removeUserItem(std::uint32_t userId);

protected slots:
    void processReply(common::Opcode const majorOpcode,
                      common::Opcode const minorOpcode,
                      std::string const& request,
                      std::string const& reply) override;

protected:
    void initializeStandardToolBar() override;

private slots:
    void enterMode(int mode) override;
    void newUserGroup();
    void newUser(UserGroup userGroup);
    void editUserGroup(UserGroup userGroup);
    void updateUserGroup(UpdateUserGroupReply updateUserGroupReply);
    void deleteUserGroup(UserGroup userGroup);
    void deleteUser(UserGroup userGroup, User user);
    void userGroupSelected(UserGroup userGroup);

private:
    void initializeMode();
    void initializeWindow();
    void initializeSidePane();
    void initializeMainPane();
    void initializeFileMenu();
    void initializeEditMenu();
    void initializeViewMenu();
    void initializeToolsMenu();

    void handleInsertUserGroup(std::string const& reply);
    void handleUpdateUserGroup(std::string const& request, std::string const& reply);
    void handleDeleteUserGroup(std::string const& request);

    // The members of a group, by last, middle and first name; nothing when
    // they could not be read, which the status bar then says.
    std::optional<Users> selectMembers(UserGroup const& userGroup);
    // The users of the given ids, for members the server has just added.
    std::optional<Users> selectUsers(google::protobuf::RepeatedField<google::protobuf::uint32> const& userIds);
    std::optional<Users> runUserQuery(SelectUserRequest const& request);
    // Appends users to the member list in one pass, without repainting
    // for each one.
    void addUserItems(Users const& users);
    // Sends a change of the user's down the bus, nothing when it cannot be
    // serialized, and tells the user once, after the bus has returned, when
    // the server refused it or did not answer.
    template <typename Request>
    void sendChange(common::Opcode majorOpcode, Request const& request);

    QMenu* m_newMenu;
    QAction* m_newUserGroupAction;
    QAction* m_newUserAction;
    QAction* m_editUserGroupAction;
    QAction* m_deleteUserGroupAction;
    QAction* m_deleteUserAction;
    QAction* m_aboutAction;
};

#endif
