/*
 * Shows the groups as top-level items, each holding its whole UserGroup record, so that the
 * request signals can carry the group without asking the server again. The constructor fills the
 * tree by a direct exchange; after that the update, add and remove slots change it. User actions
 * only emit signals and leave the tree as it is until one of those slots is called. Items are
 * matched by group id, since a name can change.
 */
#include "view/usergroupsidepanetreewidget.h"

#include "core/lib/registry.h"
#include "core/proto/db2sql_cast.h"
#include "gui/dialog/lookupfailure.h"
#include "gui/lib/directexchange.h"
#include "gui/lib/itemdata.h"
#include "gui/lib/qutils.h"
#include "view/usergroupbrowsermode.h"

#include "selectusergroupreply.pb.h"
#include "selectusergrouprequest.pb.h"

#include <QIcon>
#include <QItemSelectionModel>
#include <QMessageBox>

#include <boost/format.hpp>

#include <memory>

namespace {

// Builds the query for the groups of one user: the column fields are filled with the names of the
// columns wanted, not with values. The order clause gives the tree its first order, as nothing is
// sorted on this side.
SelectUserGroupRequest userGroupsOfUser(std::uint32_t userId)
{
    SelectUserGroupRequest request;
    request.add_table_name("vesk_user_group");
    UserGroupColumns& columns = *request.mutable_user_group_columns();
    columns.set_user_group_group_id("user_group_group_id");
    columns.set_user_group_user_id("user_group_user_id");
    columns.set_user_group_name("user_group_name");
    columns.set_user_group_description("user_group_description");
    columns.set_user_group_creation_date("user_group_creation_date");
    SqlClauses& clauses = *request.mutable_sql_clauses();
    clauses.add_where_clause(
        (boost::format("%1% = %2%") % "user_group_user_id" % db2sql_cast<Db2Type::INTEGER>(userId)).str());
    clauses.add_order_by_clause("user_group_name");
    return request;
}

std::unique_ptr<QTreeWidgetItem> userGroupItem(UserGroup const& userGroup, QIcon const& icon)
{
    auto item = std::make_unique<QTreeWidgetItem>(UserGroupType);
    item->setText(0, QString::fromStdString(userGroup.user_group_name()));
    item->setIcon(0, icon);
    SetItemRecord(*item, userGroup);
    return item;
}

} // namespace

UserGroupSidePaneTreeWidget::UserGroupSidePaneTreeWidget(QWidget* parent)
    : AbstractSidePaneTreeWidget(parent)
    , m_userGroupIcon(":icons/32x32/users_star.png")
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHeaderHidden(true);
    // Groups have no children: no room is kept for branch marks.
    setRootIsDecorated(false);
    // Nobody can be connected to this pane's signals while it is being built, so a failure is kept
    // here for groupQueryFailed() to report later.
    m_groupQueryFailed = !loadUserGroups();
    // Connected only now, so that filling the tree sets no mode.
    connect(this, &QTreeWidget::itemSelectionChanged, this,
            &UserGroupSidePaneTreeWidget::userGroupsTreeWidgetItemSelectionChanged);
}

UserGroupSidePaneTreeWidget::~UserGroupSidePaneTreeWidget() = default;

bool UserGroupSidePaneTreeWidget::groupQueryFailed() const
{
    return m_groupQueryFailed;
}

bool UserGroupSidePaneTreeWidget::loadUserGroups()
{
    SelectUserGroupReply reply;
    // On failure the tree stays empty, which looks the same as a user without groups; only the
    // returned flag tells the two apart.
    if (!DirectExchange(common::SelectUserGroupOp, common::NoOp, userGroupsOfUser(TheRegistry::instance()->getUserId()),
                        reply, LogFailedLookUp)) {
        return false;
    }
    QList<QTreeWidgetItem*> items;
    items.reserve(reply.user_group_size());
    for (UserGroup const& userGroup : reply.user_group()) {
        items.append(userGroupItem(userGroup, m_userGroupIcon).release());
    }
    // One insertion for the whole list: the tree takes the items over.
    addTopLevelItems(items);
    return true;
}

std::optional<UserGroup> UserGroupSidePaneTreeWidget::selectedUserGroup() const
{
    QTreeWidgetItem const* const item = getSelectedTreeWidgetItem();
    if (!item) {
        return std::nullopt;
    }
    return ItemRecord<UserGroup>(*item);
}

// Looks through the items one by one and skips any without a UserGroup record. The pointer belongs
// to the tree and is good only until that item is removed.
QTreeWidgetItem* UserGroupSidePaneTreeWidget::findUserGroupItem(std::uint32_t userGroupId) const
{
    for (int index = 0; index < topLevelItemCount(); ++index) {
        QTreeWidgetItem* const item = topLevelItem(index);
        const std::optional<UserGroup> userGroup = ItemRecord<UserGroup>(*item);
        if (userGroup && userGroup->user_group_group_id() == userGroupId) {
            return item;
        }
    }
    return nullptr;
}

void UserGroupSidePaneTreeWidget::userGroupsTreeWidgetItemSelectionChanged()
{
    if (topLevelItemCount() == 0) {
        emit setMode(NoGroupsMode);
        return;
    }
    const std::optional<UserGroup> userGroup = selectedUserGroup();
    if (!userGroup) {
        emit setMode(NoGroupSelectedMode);
        return;
    }
    // The mode goes out before the group, so slots connected directly have the mode set by the
    // time they handle the chosen group.
    emit setMode(GroupSelectedMode);
    emit userGroupSelected(*userGroup);
}

void UserGroupSidePaneTreeWidget::editUserGroup()
{
    if (const std::optional<UserGroup> userGroup = selectedUserGroup()) {
        emit editUserGroup(*userGroup);
    }
}

void UserGroupSidePaneTreeWidget::deleteUserGroup()
{
    // A copy, taken before the box opens: exec() runs its own event loop, in which the selection
    // may change or the item go away. The group deleted is then still the one whose name was
    // shown.
    const std::optional<UserGroup> userGroup = selectedUserGroup();
    if (!userGroup) {
        return;
    }
    QMessageBox box(this);
    box.setWindowTitle(tr("DeleteUserGroupWindowTitle"));
    box.setText(tr("DeleteUserGroupConfirmation"));
    box.setInformativeText(QString::fromStdString(userGroup->user_group_name()));
    utils::SetPlainTextFormat(box);
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    // Return pressed without reading must not delete a group.
    box.setDefaultButton(QMessageBox::Cancel);
    if (box.exec() == QMessageBox::Ok) {
        emit deleteUserGroup(*userGroup);
    }
}

void UserGroupSidePaneTreeWidget::newUser()
{
    if (const std::optional<UserGroup> userGroup = selectedUserGroup()) {
        emit newUser(*userGroup);
    }
}

void UserGroupSidePaneTreeWidget::deleteUser(User user)
{
    if (const std::optional<UserGroup> userGroup = selectedUserGroup()) {
        emit deleteUser(*userGroup, user);
    }
}

void UserGroupSidePaneTreeWidget::updateUserGroup(UpdateUserGroupRequest updateUserGroupRequest,
                                                  UpdateUserGroupReply updateUserGroupReply)
{
    UserGroup const& userGroup = updateUserGroupRequest.user_group();
    QTreeWidgetItem const* const selected = getSelectedTreeWidgetItem();
    QTreeWidgetItem* const item = findUserGroupItem(userGroup.user_group_group_id());
    if (!item) {
        return;
    }
    // The item is changed in place: a group renamed from "Alpha" to "Zeta" keeps its row, and its
    // selection, until the pane is built again.
    item->setText(0, QString::fromStdString(userGroup.user_group_name()));
    SetItemRecord(*item, userGroup);
    // The reply is passed on for the selected group only, because the members on show are those of
    // that group.
    if (item == selected) {
        emit updateUserGroup(updateUserGroupReply);
    }
}

void UserGroupSidePaneTreeWidget::addUserGroupItem(UserGroup userGroup)
{
    addTopLevelItem(userGroupItem(userGroup, m_userGroupIcon).release());
}

void UserGroupSidePaneTreeWidget::removeUserGroupItem(UserGroup userGroup)
{
    QTreeWidgetItem* const item = findUserGroupItem(userGroup.user_group_group_id());
    if (!item) {
        return;
    }
    // Has to be asked while the item is still in the tree, since it is deleted at the end of this
    // method.
    if (item == getSelectedTreeWidgetItem()) {
        emit setMode(SelectedGroupRemovedMode);
    }
    // A view that loses its current row makes the next one current and, in
    // single selection, selects it: the user would find another group
    // chosen, and its members loaded, without having touched it.
    if (item == currentItem()) {
        // NoUpdate moves the current index without touching the selection. The current item need
        // not be the selected one, so this test stands apart from the one above.
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    const std::unique_ptr<QTreeWidgetItem> removed(takeTopLevelItem(indexOfTopLevelItem(item)));
}
