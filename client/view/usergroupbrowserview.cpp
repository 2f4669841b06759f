/*
 * Runs the user group window, with groups in the side pane and the selected group's members in the
 * main pane. Actions on an existing group or member go to a pane first, because the pane knows the
 * selection; it answers with an overload that carries the group or user, and this window then
 * shows any dialog and sends the change. Sending touches neither pane: processReply turns replies
 * into signals that update them. Selecting a group reads its members with a direct query. Modes
 * announced by the panes decide which actions are enabled.
 */
#include "view/usergroupbrowserview.h"

#include "core/lib/registry.h"
#include "core/proto/db2sql_cast.h"
#include "core/proxy/defaultrequests.h"
#include "gui/dialog/changefailure.h"
#include "gui/dialog/creategroupdialog.h"
#include "gui/dialog/editgroupdialog.h"
#include "gui/dialog/lookupfailure.h"
#include "gui/dialog/selectusersdialog.h"
#include "gui/lib/directexchange.h"
#include "gui/lib/listfill.h"
#include "gui/lib/mode.h"
#include "gui/lib/qutils.h"
#include "gui/lib/settings.h"
#include "network/messagedispatcher.h"
#include "view/defaultgeometry.h"
#include "view/toolbaricon.h"
#include "view/usergroupbrowsermode.h"

#include "deleteusergrouprequest.pb.h"
#include "insertusergroupreply.pb.h"
#include "insertusergrouprequest.pb.h"
#include "selectuserreply.pb.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>

#include <boost/algorithm/string/join.hpp>
#include <boost/format.hpp>

#include <vector>

namespace {

// The members of a group and the users added to one are listed alike.
SelectUserRequest orderedUserQuery(std::string const& where, std::string const& tableName)
{
    // The order of the clauses is their sort priority, so the middle name counts before the first
    // name.
    SelectUserRequest request = DefaultSelectUserRequest(where, "user_last_name", tableName);
    request.mutable_sql_clauses()->add_order_by_clause("user_middle_name");
    request.mutable_sql_clauses()->add_order_by_clause("user_first_name");
    return request;
}

// The group as this window holds it: id, name and description. A member
// change carries all three, because every window stores the group that a
// change echoes: a change without the description would wipe it there.
UserGroup storedUserGroup(UserGroup const& userGroup)
{
    UserGroup stored;
    stored.set_user_group_group_id(userGroup.user_group_group_id());
    stored.set_user_group_name(userGroup.user_group_name());
    stored.set_user_group_description(userGroup.user_group_description());
    return stored;
}

} // namespace

// Both panes have to exist before the body runs, since it connects actions to them. The modes are
// set up before initializeSidePane and initializeMainPane connect the panes' setMode, so a mode
// that a pane announces is already registered. QObject::tr and tr look up texts in different
// translation contexts; exchanging one for the other would miss the translation.
UserGroupBrowserView::UserGroupBrowserView(QWidget* parent)
    : AbstractBrowserView(parent)
    , m_newMenu(m_fileMenu->addMenu(tr("New")))
    , m_newUserGroupAction(addAction(
          this, m_newMenu, ToolBarIcon("users_add.png"), QObject::tr("NewUserGroup"), tr("NewUserGroupStatusTip")))
    , m_newUserAction(
          addAction(this, m_newMenu, ToolBarIcon("user_add.png"), QObject::tr("NewUser"), tr("NewUserStatusTip")))
    , m_editUserGroupAction(addAction(
          this, m_editMenu, ToolBarIcon("users_edit.png"), QObject::tr("EditUserGroup"), tr("EditUserGroupStatusTip")))
    , m_deleteUserGroupAction(addAction(this,
                                        m_editMenu,
                                        ToolBarIcon("users_delete.png"),
                                        QObject::tr("DeleteUserGroup"),
                                        tr("DeleteUserGroupStatusTip")))
    , m_deleteUserAction(addAction(
          this, m_editMenu, ToolBarIcon("user_delete.png"), QObject::tr("DeleteUser"), tr("DeleteUserStatusTip")))
    , m_aboutAction(addAction(this, m_helpMenu, QObject::tr("AboutVESK"), QString()))
{
    connect(m_newUserGroupAction, &QAction::triggered, this, &UserGroupBrowserView::newUserGroup);
    connect(m_newUserAction, &QAction::triggered, m_sidePane, qOverload<>(&UserGroupSidePaneTreeWidget::newUser));
    connect(m_editUserGroupAction, &QAction::triggered, m_sidePane,
            qOverload<>(&UserGroupSidePaneTreeWidget::editUserGroup));
    connect(m_deleteUserGroupAction, &QAction::triggered, m_sidePane,
            qOverload<>(&UserGroupSidePaneTreeWidget::deleteUserGroup));
    // Removing a member takes the longest path: the main pane adds the selected user, the side
    // pane adds the group, and deleteUser(UserGroup, User) here asks and sends.
    connect(m_deleteUserAction, &QAction::triggered, m_mainPane, qOverload<>(&UserGroupMainPaneListWidget::deleteUser));
    connect(m_aboutAction, &QAction::triggered, this, &UserGroupBrowserView::helpAbout);

    initializeMode();
    initializeWindow();
    initializeSidePane();
    initializeMainPane();
    initializeFileMenu();
    initializeEditMenu();
    initializeViewMenu();
    initializeToolsMenu();
    initializeStandardToolBar();
}

UserGroupBrowserView::~UserGroupBrowserView()
{
    // Saved under the same class name that initializeWindow restores from. The widget is still
    // whole at this point, as base destructors run after this body.
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
}

void UserGroupBrowserView::initializeMode()
{
    // One row for each group mode. groupSelected drives the three actions that need a selected
    // group; creating a group is possible in all of these modes.
    struct GroupActionsMode
    {
        int mode;
        bool groupSelected;
    };
    const GroupActionsMode groupModes[] = {{ConstructedMode, false},
                                           {NoGroupsMode, false},
                                           {NoGroupSelectedMode, false},
                                           {GroupSelectedMode, true},
                                           {SelectedGroupRemovedMode, false}};
    for (GroupActionsMode const& entry : groupModes) {
        m_mode->registerMode(entry.mode);
        m_mode->registerProp(entry.mode, Mode::Enter, m_newUserGroupAction, "enabled", true);
        for (QAction* action : {m_newUserAction, m_editUserGroupAction, m_deleteUserGroupAction}) {
            m_mode->registerProp(entry.mode, Mode::Enter, action, "enabled", entry.groupSelected);
        }
        // Off even in GroupSelectedMode, because choosing a group selects no member yet. Moving on
        // to MemberSelectedMode turns this action on and leaves the other four as they are.
        m_mode->registerProp(entry.mode, Mode::Enter, m_deleteUserAction, "enabled", false);
    }
    // The member modes switch Remove User only; the group actions keep what
    // the last group mode gave them.
    for (int mode : {NoMembersMode, NoMemberSelectedMode, MemberSelectedMode, UnusedMode}) {
        m_mode->registerMode(mode);
        m_mode->registerProp(mode, Mode::Enter, m_deleteUserAction, "enabled", mode == MemberSelectedMode);
    }
    // Comes last, when the modes above have all their properties.
    emit setMode(ConstructedMode);
}

void UserGroupBrowserView::initializeWindow()
{
    setWindowCaption(tr("UserGroupBrowserWindowTitle"), QString::fromStdString(MessageDispatcher::getServerName()));
    setWindowIcon(ToolBarIcon("users_star.png"));

    connect(this, &UserGroupBrowserView::addUserGroupItem, m_sidePane, &UserGroupSidePaneTreeWidget::addUserGroupItem);
    // The update signal exists in two forms. This one hands request and reply to the side pane;
    // the form with the reply alone comes back from that pane, connected in initializeSidePane,
    // and changes the member list.
    connect(this, qOverload<UpdateUserGroupRequest, UpdateUserGroupReply>(&UserGroupBrowserView::updateUserGroup),
            m_sidePane,
            qOverload<UpdateUserGroupRequest, UpdateUserGroupReply>(&UserGroupSidePaneTreeWidget::updateUserGroup));
    connect(this, &UserGroupBrowserView::removeUserGroupItem, m_sidePane,
            &UserGroupSidePaneTreeWidget::removeUserGroupItem);
    connect(this, &UserGroupBrowserView::addUserItem, m_mainPane, &UserGroupMainPaneListWidget::addUserItem);
    connect(this, &UserGroupBrowserView::removeUserItem, m_mainPane, &UserGroupMainPaneListWidget::removeUserItem);

    Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, DefaultWindowSize, DefaultWindowPosition);

    // The groups are read by the side pane, not by this window, so the window asks for the result
    // and puts a failure in the status bar.
    if (m_sidePane->groupQueryFailed()) {
        m_statusBar->showMessage(tr("UserGroupsNotRead"));
    }
}

void UserGroupBrowserView::initializeSidePane()
{
    connect(m_sidePane, &UserGroupSidePaneTreeWidget::setMode, m_mode, &Mode::setMode);
    connect(m_sidePane, qOverload<UserGroup>(&UserGroupSidePaneTreeWidget::editUserGroup), this,
            &UserGroupBrowserView::editUserGroup);
    connect(m_sidePane, qOverload<UpdateUserGroupReply>(&UserGroupSidePaneTreeWidget::updateUserGroup), this,
            qOverload<UpdateUserGroupReply>(&UserGroupBrowserView::updateUserGroup));
    connect(m_sidePane, qOverload<UserGroup>(&UserGroupSidePaneTreeWidget::deleteUserGroup), this,
            &UserGroupBrowserView::deleteUserGroup);
    connect(m_sidePane, &UserGroupSidePaneTreeWidget::userGroupSelected, this,
            &UserGroupBrowserView::userGroupSelected);
    connect(m_sidePane, qOverload<UserGroup>(&UserGroupSidePaneTreeWidget::newUser), this,
            &UserGroupBrowserView::newUser);
    connect(m_sidePane, qOverload<UserGroup, User>(&UserGroupSidePaneTreeWidget::deleteUser), this,
            &UserGroupBrowserView::deleteUser);
}

void UserGroupBrowserView::initializeMainPane()
{
    connect(m_mainPane, &UserGroupMainPaneListWidget::setMode, m_mode, &Mode::setMode);
    // The main pane knows the user but not the group, so its signal goes to the side pane and not
    // to this window.
    connect(m_mainPane, qOverload<User>(&UserGroupMainPaneListWidget::deleteUser), m_sidePane,
            qOverload<User>(&UserGroupSidePaneTreeWidget::deleteUser));
}

void UserGroupBrowserView::initializeFileMenu()
{
    for (QAction* action : {m_newUserGroupAction, m_newUserAction}) {
        action->setIconVisibleInMenu(true);
    }
}

void UserGroupBrowserView::initializeEditMenu()
{
    for (QAction* action : {m_editUserGroupAction, m_deleteUserGroupAction, m_deleteUserAction}) {
        action->setIconVisibleInMenu(true);
    }
    // The separator goes in front of the given action, which sets the two removing actions apart
    // from editing.
    m_editMenu->insertSeparator(m_deleteUserGroupAction);
}

void UserGroupBrowserView::initializeViewMenu()
{
    // This window puts nothing of its own in the View menu, so the entry is hidden; the Tools menu
    // is treated alike.
    m_viewMenuAction->setVisible(false);
}

void UserGroupBrowserView::initializeToolsMenu()
{
    m_toolsMenuAction->setVisible(false);
}

void UserGroupBrowserView::initializeStandardToolBar()
{
    // Called first, so that the group and user actions are appended after whatever the base class
    // puts on the bar.
    AbstractBrowserView::initializeStandardToolBar();
    m_newUserGroupAction->setToolTip(tr("NewUserGroupToolTip"));
    m_newUserAction->setToolTip(tr("NewUserToolTip"));
    m_editUserGroupAction->setToolTip(tr("EditUserGroupToolTip"));
    m_deleteUserGroupAction->setToolTip(tr("DeleteUserGroupToolTip"));
    m_deleteUserAction->setToolTip(tr("DeleteUserToolTip"));

    m_standardToolBar->addAction(m_newUserGroupAction);
    m_standardToolBar->addAction(m_newUserAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_editUserGroupAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_deleteUserGroupAction);
    m_standardToolBar->addAction(m_deleteUserAction);
}

// Empties the member list when its group changes or goes. userGroupSelected only appends, so the
// old members have to be gone before it runs; if its query then fails, the list stays empty
// instead of showing another group's members.
void UserGroupBrowserView::enterMode(int mode)
{
    if (mode == SelectedGroupRemovedMode) {
        m_sidePane->clearSelection();
    }
    if (mode == GroupSelectedMode || mode == SelectedGroupRemovedMode) {
        m_mainPane->removeAllUserItems();
    }
}

// Each handler reads the message that holds what it needs: a deletion is known from the request, a
// new group from the reply, and an update needs both. Other opcodes are ignored, and a message
// that does not parse leaves the panes unchanged.
void UserGroupBrowserView::processReply(common::Opcode const majorOpcode,
                                        common::Opcode const,
                                        std::string const& request,
                                        std::string const& reply)
{
    switch (majorOpcode) {
    case common::DeleteUserGroupOp:
        handleDeleteUserGroup(request);
        break;
    case common::UpdateUserGroupOp:
        handleUpdateUserGroup(request, reply);
        break;
    case common::InsertUserGroupOp:
        handleInsertUserGroup(reply);
        break;
    default:
        break;
    }
}

void UserGroupBrowserView::handleInsertUserGroup(std::string const& reply)
{
    InsertUserGroupReply insertUserGroupReply;
    if (insertUserGroupReply.ParseFromString(reply)) {
        emit addUserGroupItem(insertUserGroupReply.user_group());
    }
}

void UserGroupBrowserView::handleUpdateUserGroup(std::string const& request, std::string const& reply)
{
    UpdateUserGroupRequest updateUserGroupRequest;
    UpdateUserGroupReply updateUserGroupReply;
    if (updateUserGroupRequest.ParseFromString(request) && updateUserGroupReply.ParseFromString(reply)) {
        emit updateUserGroup(updateUserGroupRequest, updateUserGroupReply);
    }
}

void UserGroupBrowserView::handleDeleteUserGroup(std::string const& request)
{
    DeleteUserGroupRequest deleteUserGroupRequest;
    if (deleteUserGroupRequest.ParseFromString(request)) {
        // A request built by deleteUserGroup carries the group's id and no name or description, so
        // the receiver can rely on the id alone.
        emit removeUserGroupItem(deleteUserGroupRequest.user_group());
    }
}

// The common way out for the five changes this window makes. A request that cannot be serialized
// is dropped before anything is sent.
template <typename Request>
void UserGroupBrowserView::sendChange(common::Opcode majorOpcode, Request const& request)
{
    std::string bytes;
    if (!request.SerializeToString(&bytes)) {
        return;
    }
    // The base class is named because this template hides its sendChange.
    ConfirmChange(this, majorOpcode, AbstractViewWindow::sendChange(majorOpcode, common::NoOp, bytes));
}

// Returns nullopt for a failed query and an empty Users for one that found nobody. Callers depend
// on the difference: newUser stops on the first and goes on with the second.
std::optional<Users> UserGroupBrowserView::runUserQuery(SelectUserRequest const& request)
{
    SelectUserReply reply;
    if (!DirectExchange(common::SelectUserOp, common::NoOp, request, reply, LogFailedLookUp)) {
        m_statusBar->showMessage(tr("UsersNotRead"));
        return std::nullopt;
    }
    Users users;
    // Swapping hands over the rows without copying them; the reply is local and not used again.
    users.mutable_user()->Swap(reply.mutable_user());
    return users;
}

std::optional<Users> UserGroupBrowserView::selectMembers(UserGroup const& userGroup)
{
    const std::string where = (boost::format("(%1% = %2%)") % "user_group_user_user_group_group_id"
                               % db2sql_cast<Db2Type::INTEGER>(userGroup.user_group_group_id()))
                                  .str();
    // Reads "vesk_user join vesk_user_group_user on user_id = user_group_user_user_id": an inner
    // join, so users without a membership row drop out before the where clause picks the group.
    const std::string tableName = (boost::format("%1% join %2% on %3% = %4%") % "vesk_user" % "vesk_user_group_user"
                                   % "user_id" % "user_group_user_user_id")
                                      .str();
    return runUserQuery(orderedUserQuery(where, tableName));
}

// Fetches full user records for bare ids. The list must not be empty, because "IN ()" is not valid
// SQL; updateUserGroup checks the size before calling.
std::optional<Users> UserGroupBrowserView::selectUsers(
    google::protobuf::RepeatedField<google::protobuf::uint32> const& userIds)
{
    std::vector<std::string> literals;
    literals.reserve(userIds.size());
    for (const google::protobuf::uint32 userId : userIds) {
        literals.push_back(db2sql_cast<Db2Type::INTEGER>(userId));
    }
    // Two ids with the literals 4 and 9 give "(user_id IN (4,9))".
    const std::string where =
        (boost::format("(%1% IN (%2%))") % "user_id" % boost::algorithm::join(literals, ",")).str();
    return runUserQuery(orderedUserQuery(where, "vesk_user"));
}

void UserGroupBrowserView::addUserItems(Users const& users)
{
    // A named object, so that it lives until the loop is over; a temporary would end before the
    // first item is added.
    const ListFill fill(*m_mainPane);
    for (User const& user : users.user()) {
        emit addUserItem(user);
    }
}

void UserGroupBrowserView::userGroupSelected(UserGroup userGroup)
{
    // On failure nothing is added; runUserQuery has already put the message in the status bar.
    if (const std::optional<Users> members = selectMembers(userGroup)) {
        addUserItems(*members);
    }
}

void UserGroupBrowserView::newUserGroup()
{
    CreateGroupDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted || dialog.getGroupName().isEmpty()) {
        return;
    }
    InsertUserGroupRequest request;
    // A reference into the request, so the setters below fill the message that is sent. The group
    // id stays unset; the group shown later is the one in the server's reply.
    UserGroup& userGroup = *request.mutable_user_group();
    userGroup.set_user_group_user_id(TheRegistry::instance()->getUserId());
    userGroup.set_user_group_name(dialog.getGroupName().toStdString());
    userGroup.set_user_group_description(dialog.getGroupDescription().toStdString());
    sendChange(common::InsertUserGroupOp, request);
}

void UserGroupBrowserView::editUserGroup(UserGroup userGroup)
{
    // An unset id reads as 0, so this stops a group that was never filled in.
    if (userGroup.user_group_group_id() == 0 || userGroup.user_group_name().empty()) {
        return;
    }
    EditGroupDialog dialog(this);
    dialog.setGroupName(QString::fromStdString(userGroup.user_group_name()));
    dialog.setGroupDescription(QString::fromStdString(userGroup.user_group_description()));
    if (dialog.exec() != QDialog::Accepted || dialog.getGroupName().isEmpty()) {
        return;
    }
    // Carries no member ids, unlike the requests of newUser and deleteUser, which use the same
    // opcode.
    UpdateUserGroupRequest request;
    UserGroup& changed = *request.mutable_user_group();
    changed.set_user_group_group_id(userGroup.user_group_group_id());
    changed.set_user_group_name(dialog.getGroupName().toStdString());
    changed.set_user_group_description(dialog.getGroupDescription().toStdString());
    sendChange(common::UpdateUserGroupOp, request);
}

void UserGroupBrowserView::deleteUserGroup(UserGroup userGroup)
{
    DeleteUserGroupRequest request;
    request.mutable_user_group()->set_user_group_group_id(userGroup.user_group_group_id());
    sendChange(common::DeleteUserGroupOp, request);
}

void UserGroupBrowserView::newUser(UserGroup userGroup)
{
    // Without the members the picker would offer them again.
    const std::optional<Users> members = selectMembers(userGroup);
    if (!members) {
        return;
    }
    const std::uint32_t userId = TheRegistry::instance()->getUserId();
    SelectUsersDialog dialog(this);
    // The logged-on user is not offered either, whether a member or not. With user 1 logged on and
    // members 3 and 5, ids 1, 3 and 5 are excluded.
    dialog.setUserId(userId, SelectUsersWidget::ExcludeUser);
    for (User const& member : members->user()) {
        dialog.addExcludedUser(member.user_id());
    }
    dialog.addExcludedUserGroup(userGroup.user_group_group_id());
    // Runs after the exclusions have been handed over, so that they are known when the dialog sets
    // itself up.
    dialog.init();
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const Users selected = dialog.selectedUsers();
    // Accepting with nobody chosen would send an update that changes no member.
    if (selected.user_size() == 0) {
        return;
    }
    UpdateUserGroupRequest request;
    *request.mutable_user_group() = storedUserGroup(userGroup);
    for (User const& user : selected.user()) {
        // Only the newly chosen ids are sent: picking 8 and 9 for a group that has 3 and 5 sends 8
        // and 9.
        request.add_insert_user_id(user.user_id());
    }
    sendChange(common::UpdateUserGroupOp, request);
}

void UserGroupBrowserView::deleteUser(UserGroup userGroup, User user)
{
    QMessageBox box(this);
    box.setWindowTitle(QObject::tr("DeleteUserWindowTitle"));
    box.setWindowIcon(ToolBarIcon("user_delete.png"));
    box.setText(QObject::tr("DeleteUserConfirmation").arg(QString::fromStdString(userGroup.user_group_name())));
    box.setInformativeText(
        utils::GetAlphabeticalName(user.user_first_name(), user.user_middle_name(), user.user_last_name()));
    utils::SetPlainTextFormat(box);
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    // Pressing Enter at once keeps the member.
    box.setDefaultButton(QMessageBox::Cancel);
    // Escape and closing the box count as Cancel, so only a deliberate Ok goes on.
    if (box.exec() != QMessageBox::Ok) {
        return;
    }
    UpdateUserGroupRequest request;
    *request.mutable_user_group() = storedUserGroup(userGroup);
    request.add_delete_user_id(user.user_id());
    sendChange(common::UpdateUserGroupOp, request);
}

// Brings the member list in line with a change. The reply names users by id only: added ones need
// a query for their names, removed ones are found by id. An insert list of 8 and 9 costs one query
// and emits addUserItem once for each user found.
void UserGroupBrowserView::updateUserGroup(UpdateUserGroupReply updateUserGroupReply)
{
    if (updateUserGroupReply.insert_user_id_size() != 0) {
        if (const std::optional<Users> added = selectUsers(updateUserGroupReply.insert_user_id())) {
            addUserItems(*added);
        }
    }
    // Runs even if the query above failed, since removal needs nothing from it.
    for (const google::protobuf::uint32 userId : updateUserGroupReply.delete_user_id()) {
        emit removeUserItem(userId);
    }
}
