/*
 * Feeds a three-column picker: groups on one side, then the unselected users, then the selected
 * ones. Choosing a radio button queries the server for one kind of group; including groups queries
 * their users, drops those already listed and shows the rest as unselected. From there PickedLists
 * moves users between the two user lists. The button states are not set directly: each step emits
 * setMode with a number, and the table in initializeMode turns it into checked and enabled
 * properties. The user id and the exclusion sets go into the queries, so they must be in place
 * before init() runs.
 */
#include "gui/dialog/selectuserswidget.h"

#include "core/lib/common.h"
#include "core/proto/db2sql_cast.h"
#include "core/proxy/defaultrequests.h"
#include "gui/dialog/embeddedlayout.h"
#include "gui/dialog/lookupfailure.h"
#include "gui/dialog/modetable.h"
#include "gui/dialog/pickedlists.h"
#include "gui/dialog/pickerlayout.h"
#include "gui/lib/directexchange.h"
#include "gui/lib/itemdata.h"
#include "gui/lib/listfill.h"
#include "gui/lib/mode.h"
#include "gui/lib/qutils.h"
#include "gui/log/logger.h"

#include "selectgroupreply.pb.h"
#include "selectgrouprequest.pb.h"
#include "selectusergroupreply.pb.h"
#include "selectusergrouprequest.pb.h"
#include "selectuserreply.pb.h"
#include "selectuserrequest.pb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <ace/Log_Msg.h>

#include <boost/format.hpp>

#include <string>
#include <unordered_set>

namespace {

char const* const GroupIcon = ":icons/32x32/users.png";
char const* const UserGroupIcon = ":icons/32x32/users_star.png";
char const* const UserIcon = ":icons/32x32/user.png";

// Both user lists sort by item text, so this text also decides where a user's row stands.
QString userText(User const& user)
{
    return utils::GetAlphabeticalName(user.user_first_name(), user.user_middle_name(), user.user_last_name());
}

std::string equals(char const* column, std::uint32_t id)
{
    return (boost::format("(%1% = %2%)") % column % db2sql_cast<Db2Type::INTEGER>(id)).str();
}

// SQL has no empty IN list. The sets passed here hold at least 0 and 1 from the constructor on.
std::string notIn(char const* column, std::set<std::uint32_t> const& ids)
{
    return (boost::format("(%1% NOT IN (%2%))") % column % IdList(ids)).str();
}

// With "vesk_group", "vesk_group_key", "group_id" and "group_key_group_id" this gives "vesk_group
// join vesk_group_key on group_id = group_key_group_id". The result serves as a table name in a
// request.
std::string join(char const* left, char const* right, char const* leftKey, char const* rightKey)
{
    return (boost::format("%1% join %2% on %3% = %4%") % left % right % leftKey % rightKey).str();
}

// The users of a group, without the excluded ones, by name.
SelectUserRequest groupUsersRequest(std::string const& tableName,
                                    std::string const& groupCondition,
                                    std::set<std::uint32_t> const& excludedUserIds)
{
    SelectUserRequest request = DefaultSelectUserRequest(groupCondition, "user_last_name", tableName);
    SqlClauses* const clauses = request.mutable_sql_clauses();
    // Exclusion happens in the query, so an id added to the set later does not remove a row that
    // is already listed.
    clauses->add_where_clause(notIn("user_id", excludedUserIds));
    clauses->add_order_by_clause("user_middle_name");
    clauses->add_order_by_clause("user_first_name");
    return request;
}

} // namespace

// Members are initialized in the order the header declares them. The initializer of m_pickedLists
// dereferences both user lists, so it must stay declared after them.
SelectUsersWidget::SelectUsersWidget(QWidget* parent)
    : QWidget(parent)
    , m_homeGroupsRadioButton(new QRadioButton(QRadioButton::tr("HomeGroups")))
    , m_userGroupsRadioButton(new QRadioButton(QRadioButton::tr("UserGroups")))
    , m_userGroupsListWidget(new QListWidget)
    , m_selectedUsersLabel(new QLabel(QLabel::tr("SelectedUsers")))
    , m_selectedUsersListWidget(new QListWidget)
    , m_includePushButton(new QPushButton(QPushButton::tr("Include")))
    , m_includeAllPushButton(new QPushButton(QPushButton::tr("IncludeAll")))
    , m_unselectedUsersLabel(new QLabel(QLabel::tr("UnselectedUsers")))
    , m_unselectedUsersListWidget(new QListWidget)
    , m_addPushButton(new QPushButton(QPushButton::tr("Add")))
    , m_addAllPushButton(new QPushButton(QPushButton::tr("AddAll")))
    , m_removePushButton(new QPushButton(QPushButton::tr("Remove")))
    , m_removeAllPushButton(new QPushButton(QPushButton::tr("RemoveAll")))
    , m_pickedLists(
          new PickedLists(*m_unselectedUsersListWidget, *m_selectedUsersListWidget, &MoveSelectedItems<User>, this))
    , m_topLayout(new QHBoxLayout)
    , m_userId(0)
    , m_mode(new Mode(this))
    , m_userIcon(UserIcon)
{
    initializeMode();
    initializeWindow();
    initializeLayout();
    initializeExcludedSets();
}

SelectUsersWidget::~SelectUsersWidget()
{
    // The embedder may have deleted the layout first. The QPointer is null then, so no dangling
    // pointer is passed on.
    DeleteUnclaimedLayout(m_topLayout);
}

QHBoxLayout* SelectUsersWidget::getLayout() const
{
    return m_topLayout;
}

void SelectUsersWidget::initializeMode()
{
    // The values in each row follow the order of the controls listed first, so a new control needs
    // a new value in every row. Keep leaves a property as it is, which lets a mode speak for one
    // part only: mode 8 turns Add All on and touches nothing else. Modes 1 and 2 belong to the
    // group kind, 3 to 6 to Include and Include All, 7 to 10 to Add and Add All, 11 to 14 to
    // Remove and Remove All.
    const ModeTable table{{{m_homeGroupsRadioButton, "checked"},
                           {m_userGroupsRadioButton, "checked"},
                           {m_includePushButton, "enabled"},
                           {m_includeAllPushButton, "enabled"},
                           {m_addPushButton, "enabled"},
                           {m_addAllPushButton, "enabled"},
                           {m_removePushButton, "enabled"},
                           {m_removeAllPushButton, "enabled"}},
                          {
                              // mode: Home Groups, My Groups, Include, Include All, Add, Add All, Remove, Remove All
                              {0, {Off, Off, Off, Off, Off, Off, Off, Off}},
                              {1, {On, Off, Off, On, Off, Off, Keep, Keep}},
                              {2, {Off, On, Off, On, Off, Off, Keep, Keep}},
                              {3, {Keep, Keep, Off, Keep, Keep, Keep, Keep, Keep}},
                              {4, {Keep, Keep, On, Keep, Keep, Keep, Keep, Keep}},
                              {5, {Keep, Keep, Off, Keep, Keep, Keep, Keep, Keep}},
                              {6, {Keep, Keep, Off, Off, Keep, Keep, Keep, Keep}},
                              {7, {Keep, Keep, Keep, Keep, Off, Off, Keep, Keep}},
                              {8, {Keep, Keep, Keep, Keep, Keep, On, Keep, Keep}},
                              {9, {Keep, Keep, Keep, Keep, Off, Keep, Keep, Keep}},
                              {10, {Keep, Keep, Keep, Keep, On, On, Keep, Keep}},
                              {11, {Keep, Keep, Keep, Keep, Keep, Keep, Off, Off}},
                              {12, {Keep, Keep, Keep, Keep, Keep, Keep, Keep, On}},
                              {13, {Keep, Keep, Keep, Keep, Keep, Keep, Off, Keep}},
                              {14, {Keep, Keep, Keep, Keep, Keep, Keep, On, On}},
                          }};
    table.registerWith(*m_mode);
    connect(this, &SelectUsersWidget::setMode, m_mode, &Mode::setMode);
    // This must follow the connection above, or the signal would reach nobody. Row 0 is the only
    // one without Keep, so it gives every control a defined starting state.
    emit setMode(0);
}

void SelectUsersWidget::initializeWindow()
{
    for (QWidget* const fixed : std::initializer_list<QWidget*>{m_homeGroupsRadioButton, m_userGroupsRadioButton,
                                                                m_selectedUsersLabel, m_unselectedUsersLabel}) {
        // Equal minimum and maximum heights pin the heading controls of all three columns to 20
        // pixels.
        fixed->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        fixed->setMinimumHeight(20);
        fixed->setMaximumHeight(20);
    }
    m_homeGroupsRadioButton->setIcon(QIcon(":icons/32x32/houses.png"));
    m_userGroupsRadioButton->setIcon(QIcon(":icons/32x32/users_star.png"));
    m_includePushButton->setIcon(QIcon(":icons/32x32/users_right.png"));
    m_includeAllPushButton->setIcon(QIcon(":icons/32x32/users4_right.png"));
    m_addPushButton->setIcon(QIcon(":icons/32x32/users_add.png"));
    m_addAllPushButton->setIcon(QIcon(":icons/32x32/users4_add.png"));
    m_removePushButton->setIcon(QIcon(":icons/32x32/users_delete.png"));
    m_removeAllPushButton->setIcon(QIcon(":icons/32x32/users4_delete.png"));
    for (QListWidget* const list : {m_userGroupsListWidget, m_unselectedUsersListWidget, m_selectedUsersListWidget}) {
        // In this mode a click toggles one row and leaves the others selected, so several groups
        // or users can be picked without a modifier key.
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        list->setSortingEnabled(true);
        list->sortItems(Qt::AscendingOrder);
    }

    // Qt emits clicked for user action but not when the checked property is set from code. Modes 1
    // and 2 can therefore check a radio button without starting another query.
    connect(m_homeGroupsRadioButton, &QRadioButton::clicked, this, &SelectUsersWidget::selectHomeGroups);
    connect(m_userGroupsRadioButton, &QRadioButton::clicked, this, &SelectUsersWidget::selectUserGroups);
    connect(m_userGroupsListWidget, &QListWidget::itemSelectionChanged, this,
            &SelectUsersWidget::userGroupsListWidgetItemSelectionChanged);
    connect(m_includePushButton, &QPushButton::clicked, this, &SelectUsersWidget::include);
    connect(m_includeAllPushButton, &QPushButton::clicked, this, &SelectUsersWidget::includeAll);
    connect(m_addPushButton, &QPushButton::clicked, m_pickedLists, &PickedLists::add);
    connect(m_addAllPushButton, &QPushButton::clicked, m_pickedLists, &PickedLists::addAll);
    connect(m_removePushButton, &QPushButton::clicked, m_pickedLists, &PickedLists::remove);
    connect(m_removeAllPushButton, &QPushButton::clicked, m_pickedLists, &PickedLists::removeAll);
    // PickedLists reports its button changes through the same signal, so the mode numbers it emits
    // must agree with the table in initializeMode.
    connect(m_pickedLists, &PickedLists::setMode, this, &SelectUsersWidget::setMode);
}

namespace {

// The new column takes ownership of both nested layouts. The list is added as a widget and gets
// its parent only when the whole layout is installed.
QVBoxLayout* listColumn(QLayout* top, QWidget* list, QLayout* bottom)
{
    QVBoxLayout* const column = new QVBoxLayout;
    column->addLayout(top);
    column->addWidget(list);
    column->addLayout(bottom);
    return column;
}

// A heading row of the heading alone.
QHBoxLayout* plainHeadingRow(QWidget* heading)
{
    QHBoxLayout* const row = new QHBoxLayout;
    row->addWidget(heading);
    return row;
}

} // namespace

void SelectUsersWidget::initializeLayout()
{
    QHBoxLayout* const radioRow = new QHBoxLayout;
    radioRow->addWidget(m_homeGroupsRadioButton);
    radioRow->addWidget(m_userGroupsRadioButton);
    radioRow->addStretch();

    // The order of these three calls is the order of the columns: groups, unselected users,
    // selected users.
    m_topLayout->addLayout(
        listColumn(radioRow, m_userGroupsListWidget, ButtonRow(m_includePushButton, m_includeAllPushButton)));
    m_topLayout->addLayout(listColumn(plainHeadingRow(m_unselectedUsersLabel), m_unselectedUsersListWidget,
                                      ButtonRow(m_addPushButton, m_addAllPushButton)));
    m_topLayout->addLayout(listColumn(plainHeadingRow(m_selectedUsersLabel), m_selectedUsersListWidget,
                                      ButtonRow(m_removePushButton, m_removeAllPushButton)));
}

void SelectUsersWidget::initializeExcludedSets()
{
    // Besides hiding the ids 0 and 1, these entries keep each set from being empty, which the NOT
    // IN conditions rely on.
    for (std::set<std::uint32_t>* const excluded :
         {&m_excludedUserIds, &m_excludedHomeGroupIds, &m_excludedUserGroupIds}) {
        excluded->insert(0);
        excluded->insert(1);
    }
}

void SelectUsersWidget::setUserId(unsigned int userId, ExcludeFlag flag)
{
    // m_userId starts at 0, so passing 0 to a new widget also returns here.
    if (userId == m_userId) {
        return;
    }
    if (flag == ExcludeUser) {
        // Exclusions only accumulate: after calls with 42 and then 43, both with ExcludeUser, both
        // users are left out. The lists are not reloaded either; that takes init().
        m_excludedUserIds.insert(userId);
    }
    m_userId = userId;
}

void SelectUsersWidget::addUser(User const& user)
{
    if (isUserAdded(user)) {
        return;
    }
    AddRecordItem(*m_selectedUsersListWidget, user, UserType, userText(user), m_userIcon);
    // The new row is not highlighted, so only Remove All is turned on and Remove keeps its state.
    emit setMode(12);
}

void SelectUsersWidget::addExcludedUser(unsigned int userId)
{
    m_excludedUserIds.insert(userId);
}

void SelectUsersWidget::addExcludedHomeGroup(unsigned int groupId)
{
    m_excludedHomeGroupIds.insert(groupId);
}

void SelectUsersWidget::addExcludedUserGroup(unsigned int userGroupId)
{
    m_excludedUserGroupIds.insert(userGroupId);
}

QList<QListWidgetItem*> SelectUsersWidget::selectedItems() const
{
    return AllItems(*m_selectedUsersListWidget);
}

Users SelectUsersWidget::selectedUsers() const
{
    Users users;
    // Each user is copied into the message, so the result does not depend on the list items
    // afterwards.
    for (User const& user : ItemRecords<User>(selectedItems())) {
        *users.add_user() = user;
    }
    return users;
}

void SelectUsersWidget::clear()
{
    // The selected list is left alone. No mode is emitted here: the callers in this class emit 1
    // or 2 once they have refilled the group list, and that turns Add and Add All off to match the
    // emptied unselected list.
    m_userGroupsListWidget->clear();
    m_unselectedUsersListWidget->clear();
}

void SelectUsersWidget::init()
{
    // Passing true has the same effect as a click on the home groups button; mode 1 then checks
    // that button.
    selectHomeGroups(true);
}

void SelectUsersWidget::selectHomeGroups(bool checked)
{
    if (!checked) {
        return;
    }
    clear();
    // For a user id up to the system maximum no query is sent and the list stays empty.
    if (m_userId > common::MaximumSystemUserId) {
        SelectGroupRequest request;
        // The join with the key table is what ties a group to the user: a group is listed when a
        // key row carries both its id and m_userId.
        request.add_table_name(join("vesk_group", "vesk_group_key", "group_id", "group_key_group_id"));
        GroupColumns* const columns = request.mutable_group_columns();
        columns->set_group_id("group_id");
        columns->set_group_name("group_name");
        columns->set_group_description("group_description");
        SqlClauses* const clauses = request.mutable_sql_clauses();
        clauses->add_where_clause(equals("group_key_user_id", m_userId));
        clauses->add_where_clause(notIn("group_id", m_excludedHomeGroupIds));
        clauses->add_order_by_clause("group_name");

        SelectGroupReply reply;
        if (DirectExchange(common::SelectGroupOp, common::NoOp, request, reply, LogFailedLookUp)) {
            // The object must have a name, so that it lives until the end of the block and spans
            // the whole loop. An unnamed temporary would be destroyed at once.
            const ListFill fill(*m_userGroupsListWidget);
            const QIcon icon(GroupIcon);
            for (Group const& group : reply.group()) {
                // The item type is stored with the record because include() reads it to decide
                // which kind of group it has to query.
                AddRecordItem(*m_userGroupsListWidget, group, GroupType, QString::fromStdString(group.group_name()),
                              icon);
            }
        } else {
            // This widget is never shown itself, so the window is taken from the list, which sits
            // in the embedding dialog or page.
            WarnFailedLookUp(m_userGroupsListWidget->window());
        }
    }
    // Emitted after a failure or a skipped query too, so Include All can be enabled over an empty
    // list. include() returns at once in that case.
    emit setMode(1);
}

void SelectUsersWidget::selectUserGroups(bool checked)
{
    if (!checked) {
        return;
    }
    clear();
    if (m_userId > common::MaximumSystemUserId) {
        SelectUserGroupRequest request;
        // No join is needed here: a personal group's own row names its owner in
        // user_group_user_id.
        request.add_table_name("vesk_user_group");
        UserGroupColumns* const columns = request.mutable_user_group_columns();
        columns->set_user_group_group_id("user_group_group_id");
        columns->set_user_group_user_id("user_group_user_id");
        columns->set_user_group_name("user_group_name");
        columns->set_user_group_description("user_group_description");
        columns->set_user_group_creation_date("user_group_creation_date");
        SqlClauses* const clauses = request.mutable_sql_clauses();
        clauses->add_where_clause(equals("user_group_user_id", m_userId));
        clauses->add_where_clause(notIn("user_group_group_id", m_excludedUserGroupIds));
        clauses->add_order_by_clause("user_group_name");

        SelectUserGroupReply reply;
        if (DirectExchange(common::SelectUserGroupOp, common::NoOp, request, reply, LogFailedLookUp)) {
            const ListFill fill(*m_userGroupsListWidget);
            const QIcon icon(UserGroupIcon);
            for (UserGroup const& userGroup : reply.user_group()) {
                AddRecordItem(*m_userGroupsListWidget, userGroup, UserGroupType,
                              QString::fromStdString(userGroup.user_group_name()), icon);
            }
        } else {
            WarnFailedLookUp(m_userGroupsListWidget->window());
        }
    }
    emit setMode(2);
}

void SelectUsersWidget::userGroupsListWidgetItemSelectionChanged()
{
    // Modes 3 and 4 change nothing but the Include button.
    emit setMode(m_userGroupsListWidget->selectedItems().isEmpty() ? 3 : 4);
}

void SelectUsersWidget::include()
{
    QList<QListWidgetItem*> const selected = m_userGroupsListWidget->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    // Remembered so that the end of the method can tell whether any new row appeared.
    int const count = m_unselectedUsersListWidget->count();
    // Every group is read before any row is shown: one that cannot be read
    // fails the whole include, which leaves both lists as they were, so that
    // no part passes for all the chosen groups hold and the user can try
    // again.
    std::vector<User> found;
    for (QListWidgetItem const* const item : selected) {
        bool read = true;
        // The list holds one kind of group at a time, since both fills clear it first, but the
        // type is still checked for each item.
        if (item->type() == GroupType) {
            if (const std::optional<Group> group = ItemRecord<Group>(*item)) {
                read = readGroupUsers(*group, found);
            }
        } else if (item->type() == UserGroupType) {
            if (const std::optional<UserGroup> userGroup = ItemRecord<UserGroup>(*item)) {
                read = readUserGroupUsers(*userGroup, found);
            }
        } else {
            ACE_ERROR((LM_ERROR, ACE_TEXT("[%N:%l] %s\n"), ACE_TEXT("QListWidgetItem type unknown.")));
        }
        if (!read) {
            WarnFailedLookUp(m_userGroupsListWidget->window());
            // Nothing has been changed yet: the chosen groups stay highlighted and `found` is
            // discarded.
            return;
        }
    }
    includeUsers(found);
    {
        // The braces end the fill before the list's selection and count are evaluated below.
        // Included groups leave the list; choosing a radio button or calling init() brings them
        // back.
        const ListFill fill(*m_userGroupsListWidget);
        DeleteSelectedItems(*m_userGroupsListWidget);
    }
    // Called directly, so that turning Include off does not depend on the deletion having emitted
    // a selection signal.
    userGroupsListWidgetItemSelectionChanged();
    // With three groups and one included, two remain and mode 5 keeps Include All as it is.
    // Including those two empties the list, and mode 6 turns Include All off as well.
    emit setMode(m_userGroupsListWidget->count() > 0 ? 5 : 6);
    // If there were 4 rows and every user found was listed already, the count is still 4 and Add
    // All keeps its state.
    if (m_unselectedUsersListWidget->count() > count) {
        emit setMode(8);
    }
}

void SelectUsersWidget::includeAll()
{
    // Selecting the rows first lets include() do all the work. If a lookup fails, all groups stay
    // highlighted for another try.
    m_userGroupsListWidget->selectAll();
    include();
}

bool SelectUsersWidget::readGroupUsers(Group const& group, std::vector<User>& found) const
{
    // A user's home group is a column of the user row itself, so the user table alone is enough.
    return readUsers(groupUsersRequest("vesk_user", equals("user_group_id", group.group_id()), m_excludedUserIds),
                     found);
}

bool SelectUsersWidget::readUserGroupUsers(UserGroup const& userGroup, std::vector<User>& found) const
{
    // Membership of a personal group is kept in a table of its own, hence the join from users to
    // their membership rows.
    return readUsers(groupUsersRequest(join("vesk_user", "vesk_user_group_user", "user_id", "user_group_user_user_id"),
                                       equals("user_group_user_user_group_group_id", userGroup.user_group_group_id()),
                                       m_excludedUserIds),
                     found);
}

bool SelectUsersWidget::readUsers(SelectUserRequest const& request, std::vector<User>& found)
{
    SelectUserReply reply;
    if (!DirectExchange(common::SelectUserOp, common::NoOp, request, reply, LogFailedLookUp)) {
        return false;
    }
    // Appending lets include() collect several groups in one vector, and copying is needed because
    // the reply ends with this method. A user who belongs to two chosen groups appears twice here;
    // includeUsers drops the repeat. On failure `found` is untouched.
    found.insert(found.end(), reply.user().begin(), reply.user().end());
    return true;
}

void SelectUsersWidget::includeUsers(std::vector<User> const& users)
{
    // This set grows during the loop while `added` stays fixed. With 5 listed, 7 added and the
    // users 5, 7, 9, 9 coming in, only the first 9 gets a row: 5 and the second 9 fail the insert,
    // and 7 is stopped by the check before it.
    std::unordered_set<std::uint32_t> listed = ListedIds<User>(*m_unselectedUsersListWidget);
    const std::unordered_set<std::uint32_t> added = ListedIds<User>(*m_selectedUsersListWidget);
    const ListFill fill(*m_unselectedUsersListWidget);
    for (User const& user : users) {
        if (added.count(user.user_id()) == 0 && listed.insert(user.user_id()).second) {
            includeUser(user);
        }
    }
}

void SelectUsersWidget::includeUser(User const& user)
{
    // Record type, text and icon match those in addUser, so a user looks the same in either list.
    AddRecordItem(*m_unselectedUsersListWidget, user, UserType, userText(user), m_userIcon);
}

bool SelectUsersWidget::isUserAdded(User const& user) const
{
    // The id set is rebuilt from the whole list on each call. That suits single additions;
    // includeUsers builds its sets once for the whole batch instead.
    return ListedIds<User>(*m_selectedUsersListWidget).count(user.user_id()) > 0;
}
