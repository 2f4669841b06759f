/*
 * Opens group windows from the console, works them with clicks, triggered actions and answered
 * dialogs, and compares both the requests the loopback server recorded and what each open window
 * then shows. One server, one application component and one console serve all the tests; the
 * windows are made and deleted per test. A test queues the server's answers in the order the code
 * will ask for them, arranges the answer to a modal dialog, and only then triggers the action,
 * because look-up and dialog both run inside that call.
 */
#include "support/applicationidentity.h"
#include "support/consoletesting.h"
#include "support/failedchange.h"
#include "support/hostiletext.h"
#include "support/modalboxcloser.h"
#include "support/testsession.h"

#include "application/applicationcomponent.h"
#include "view/consoleview.h"
#include "view/usergroupbrowserview.h"
#include "view/usergroupmainpanelistwidget.h"
#include "view/usergroupsidepanetreewidget.h"

#include "core/lib/registry.h"
#include "gui/dialog/creategroupdialog.h"
#include "gui/dialog/editgroupdialog.h"
#include "gui/dialog/selectusersdialog.h"
#include "gui/lib/itemdata.h"
#include "network/cryptographer.h"
#include "network/messagedispatcher.h"
#include "resources/translations/translations.h"
#include "testserver/testserver.h"

#include "deleteusergrouprequest.pb.h"
#include "insertusergroupreply.pb.h"
#include "insertusergrouprequest.pb.h"
#include "selectgroupreply.pb.h"
#include "selectusergroupreply.pb.h"
#include "selectusergrouprequest.pb.h"
#include "selectuserreply.pb.h"
#include "selectuserrequest.pb.h"
#include "updateusergroupreply.pb.h"
#include "updateusergrouprequest.pb.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QTranslator>
#include <QTreeWidget>
#include <QtTest>

#include <memory>
#include <vector>

using namespace consoletesting;
using testserver::ScriptedReply;

namespace {

// The expected SQL texts below spell this id out as 100001, so a change here has to be made in
// those strings too.
const std::uint32_t UserId = 100001;
const std::uint32_t SessionId = 4711;

// These tips are the keys by which action() finds an action. They are compared whole with
// QAction::statusTip(), so they have to follow the window's wording to the letter.
char const* const NewUserGroupTip = "Create a new group";
char const* const NewUserTip = "Add one or more users to the selected group";
char const* const EditUserGroupTip = "Edit the properties of a group";
char const* const DeleteUserGroupTip = "Delete the selected group";
char const* const DeleteUserTip = "Remove the selected user from the group";

// Fills all five columns, so that comparing serialized records later covers each of them. The
// owner is UserId, the user who is logged on.
UserGroup group(std::uint32_t id, char const* name, char const* description)
{
    UserGroup record;
    record.set_user_group_group_id(id);
    record.set_user_group_user_id(UserId);
    record.set_user_group_name(name);
    record.set_user_group_description(description);
    record.set_user_group_creation_date("2026-01-02 03:04:05.000000000000");
    return record;
}

// An empty middle name is allowed and leaves no trace in the list: Ada shows as "Lovelace, Ada",
// Alan as "Turing, Alan Mathison".
User user(std::uint32_t id, char const* first, char const* middle, char const* last)
{
    User record;
    record.set_user_id(id);
    record.set_user_first_name(first);
    record.set_user_middle_name(middle);
    record.set_user_last_name(last);
    return record;
}

// The ids 7 and 8 return in the expected where clauses.
const UserGroup Team = group(7, "Team", "Our team");
const UserGroup Board = group(8, "Board", "The board");
const User Ada = user(100002, "Ada", "", "Lovelace");
const User Alan = user(100003, "Alan", "Mathison", "Turing");
// Grace has a higher id than Alan but sorts before him by last name, which lets a test tell name
// order (100004, 100003) from id order.
const User Grace = user(100004, "Grace", "Brewster", "Hopper");

// QVERIFY expands to a plain return and so cannot be used in a function that returns a value. A
// body that does not parse is only warned about here, and it is left to the caller's comparisons
// to fail.
template <typename Record>
Record parsed(std::string const& bytes)
{
    Record record;
    if (!record.ParseFromString(bytes)) {
        qWarning("A recorded request does not parse.");
    }
    return record;
}

// Keeps the row order, so a comparison with the result checks order and count as well as the
// texts. An empty list gives an empty result.
QStringList texts(QListWidget const* list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row) {
        result << list->item(row)->text();
    }
    return result;
}

// Reads column 0 of the top-level items only; child items would not show up in the result.
QStringList texts(QTreeWidget const* tree)
{
    QStringList result;
    for (int index = 0; index < tree->topLevelItemCount(); ++index) {
        result << tree->topLevelItem(index)->text(0);
    }
    return result;
}

// The widget type cannot be deduced from the arguments and has to be named, as in
// withText<QPushButton>(dialog, "Include"). The text must match in full; the first match wins, and
// without one the result is null.
template <typename Widget>
Widget* withText(QWidget const* parent, QString const& text)
{
    for (Widget* const candidate : parent->findChildren<Widget*>()) {
        if (candidate->text() == text) {
            return candidate;
        }
    }
    return nullptr;
}

// The picker's list that shows an item of that text.
QListWidget* listShowing(QWidget const* picker, QString const& text)
{
    // The picker holds several lists, so the wanted one is told by its content. It has to be
    // filled already when this is called; otherwise the result is null.
    for (QListWidget* const list : picker->findChildren<QListWidget*>()) {
        if (!list->findItems(text, Qt::MatchExactly).isEmpty()) {
            return list;
        }
    }
    return nullptr;
}

// Clicks the real button instead of calling accept(), so whatever the dialog has tied to its OK
// button runs too.
void clickOk(QWidget const* dialog)
{
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

// Finds the input by the label the user reads, through the label's buddy. The result is null if no
// label has that text, or if its buddy is missing or is not a line edit.
QLineEdit* field(QWidget const* dialog, QString const& labelText)
{
    for (QLabel* const label : dialog->findChildren<QLabel*>()) {
        if (label->text() == labelText) {
            return qobject_cast<QLineEdit*>(label->buddy());
        }
    }
    return nullptr;
}

// The enabled state of the five group and member actions, in the order
// New User Group, New User, Edit User Group, Delete User Group, Remove User.
using Enabled = std::vector<bool>;

// Creating a group needs no selection. Choosing one switches on the next three actions, and Remove
// User also needs a chosen member, so the three states differ only in the last four places.
const Enabled NoGroupChosen = {true, false, false, false, false};
const Enabled GroupChosen = {true, true, true, true, false};
const Enabled MemberChosen = {true, true, true, true, true};

} // namespace

// "My Groups" windows opened from the console on the whole bus, every
// exchange going to the loopback test server: the windows' own look-ups
// directly, their changes down the bus. The session is set up as a log-on
// leaves it.
Q_DECLARE_METATYPE(ScriptedReply)

class TestUserGroupBrowser : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() and cleanupTestCase() once around the whole run, and init() and
    // cleanup() around each test and each data row.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void consoleActionOpensOneMoreWindowEachTime();
    void windowListsTheUsersGroupsAsTheServerOrdersThem();
    void failedGroupQueryLeavesTreeEmptyAndSaysSo();
    void menusAndToolBarHoldTheActions();
    void choosingGroupListsItsMembers();
    void choosingAnotherGroupReplacesTheMembers();
    void failedMemberQueryListsNobodyAndSaysSo();
    void createdGroupIsAddedToEveryWindow();
    void createSendsNothing_data();
    void createSendsNothing();
    void editRenamesGroupInEveryWindowWithoutReloadingMembers();
    void editWithEmptyNameSendsNothing();
    void deleteAsksFirstAndRemovesGroupFromEveryWindow();
    void removingMemberSendsWholeGroupAndUpdatesEveryWindow();
    void removeMemberCancelSendsNothing();
    void addedMembersAreLookedUpAndListedInEveryWindow();
    void pickerOffersNeitherUserNorMembersNorTheGroup();
    void failedMemberQueryOpensNoPicker();
    void failedReplyChangesNothing_data();
    void failedReplyChangesNothing();
    void memberListIgnoresDuplicatesAndUnknownIds();

private:
    void setUpSession();
    UserGroupBrowserView* openWindow(std::vector<UserGroup> const& groups);
    // Opens a window on whatever reply the server was given for its groups.
    UserGroupBrowserView* openWindow();
    void scriptGroups(std::vector<UserGroup> const& groups);
    void scriptUsers(std::vector<User> const& users);
    std::vector<testserver::RecordedRequest> requestsOf(std::uint32_t majorOpcode) const;
    // Clicks a group, its members given as the server's answer.
    void choose(UserGroupBrowserView* window, int groupRow, std::vector<User> const& members);
    void clickGroup(UserGroupBrowserView* window, int groupRow);
    void chooseMember(UserGroupBrowserView* window, int row);

    static UserGroupSidePaneTreeWidget* tree(UserGroupBrowserView const* window);
    static UserGroupMainPaneListWidget* members(UserGroupBrowserView const* window);
    static QAction* action(UserGroupBrowserView const* window, char const* statusTip);
    static Enabled enabled(UserGroupBrowserView const* window);

    // The application keeps only a pointer to an installed translator, so this has to live as long
    // as texts are looked up.
    QTranslator m_translator;
    // Declared before the component and therefore destroyed after it, so the server is there for
    // as long as the component can talk to it.
    std::unique_ptr<testserver::TestServer> m_server;
    std::unique_ptr<ApplicationComponent> m_component;
    // The console is not owned here; the QPointer turns null by itself when the window is
    // destroyed.
    QPointer<ConsoleView> m_console;
    // Two testers for each window opened, one on the tree's model and one on the member list's.
    // They watch every later change to those models.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_modelTesters;
};

// The order counts: the application's identity decides which store QSettings() opens, and the
// server has to be running before the log-on is made against it. The component, and with it the
// console, comes last and finds a session in place.
void TestUserGroupBrowser::initTestCase()
{
    testserver::trustTestAuthority();
    testsupport::SetApplicationIdentity();
    // Windows are closed and deleted throughout the run; the last visible one to go must not ask
    // the application to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(translations::Install(m_translator));
    // Drops values left by an earlier run, so that the windows start from their defaults. One test
    // checks an exact size and position.
    QSettings().clear();

    m_server = std::make_unique<testserver::TestServer>();
    QVERIFY(m_server->start());
    setUpSession();

    m_component = std::make_unique<ApplicationComponent>(nullptr);
    // value(0) yields null when no console was opened, so the check below fails cleanly instead of
    // reading past the end of an empty list.
    m_console = openWindows<ConsoleView>().value(0);
    QVERIFY(m_console);
}

void TestUserGroupBrowser::setUpSession()
{
    QVERIFY(testsupport::LogOnToTestServer(*m_server, UserId, SessionId));
}

void TestUserGroupBrowser::init()
{
    // Forgets the log-on's exchanges and those of the test before, so that each test counts only
    // its own.
    m_server->clearRequests();
}

void TestUserGroupBrowser::cleanup()
{
    // The testers go first, since they refer to models that are destroyed along with the windows.
    m_modelTesters.clear();
    for (UserGroupBrowserView* window : openWindows<UserGroupBrowserView>()) {
        // Deletes at once. close() would leave the deletion to the event loop, and the next test
        // could still find the window when it counts the open ones.
        delete window;
    }
}

void TestUserGroupBrowser::cleanupTestCase()
{
    // The component goes while the server still runs; cleanup() has already deleted the group
    // windows by now.
    m_component.reset();
}

UserGroupBrowserView* TestUserGroupBrowser::openWindow(std::vector<UserGroup> const& groups)
{
    // The answer has to be queued before the window opens, as the window asks for its groups while
    // opening.
    scriptGroups(groups);
    return openWindow();
}

// Triggers the console's action and finds the new window by comparing the open windows before and
// after. That works however many are open already. The result is null if the action is not found
// or no window was added, which the tests check before they go on.
UserGroupBrowserView* TestUserGroupBrowser::openWindow()
{
    QList<UserGroupBrowserView*> const before = openWindows<UserGroupBrowserView>();
    QAction* const open = findAction(m_console, "My User Groups...");
    if (!open) {
        return nullptr;
    }
    // Enabled by the log-on, which this test leaves out.
    open->setEnabled(true);
    open->trigger();
    for (UserGroupBrowserView* window : openWindows<UserGroupBrowserView>()) {
        if (!before.contains(window)) {
            // The QtTest mode turns a breach of the model rules, such as a row removed without
            // notice, into a test failure. The testers start on the filled window, so they check
            // its first content and then each change.
            m_modelTesters.push_back(std::make_unique<QAbstractItemModelTester>(
                tree(window)->model(), QAbstractItemModelTester::FailureReportingMode::QtTest));
            m_modelTesters.push_back(std::make_unique<QAbstractItemModelTester>(
                members(window)->model(), QAbstractItemModelTester::FailureReportingMode::QtTest));
            return window;
        }
    }
    return nullptr;
}

// Queues one accepted answer to one group query. The records keep the order given, and the same
// answer serves a window that opens or the picker's "My Groups" page.
void TestUserGroupBrowser::scriptGroups(std::vector<UserGroup> const& groups)
{
    SelectUserGroupReply reply;
    for (UserGroup const& userGroup : groups) {
        *reply.add_user_group() = userGroup;
    }
    ScriptedReply scripted;
    scripted.reply = reply.SerializeAsString();
    m_server->queueReply(common::SelectUserGroupOp, scripted);
}

// Queues one answer to one user query. Four different look-ups use this opcode: a group's members
// on a click, the members before the picker opens, the users the picker offers, and the users just
// added. The answers are used up in the order queued, so a test has to call this in the order of
// the look-ups.
void TestUserGroupBrowser::scriptUsers(std::vector<User> const& users)
{
    SelectUserReply reply;
    for (User const& member : users) {
        *reply.add_user() = member;
    }
    ScriptedReply scripted;
    scripted.reply = reply.SerializeAsString();
    m_server->queueReply(common::SelectUserOp, scripted);
}

// Keeps the order in which the requests arrived, so an index into the result is a position in
// time. The entries are copies and stay valid after clearRequests().
std::vector<testserver::RecordedRequest> TestUserGroupBrowser::requestsOf(std::uint32_t majorOpcode) const
{
    std::vector<testserver::RecordedRequest> found;
    for (testserver::RecordedRequest const& request : m_server->requests()) {
        if (request.header.majorOpcode == majorOpcode) {
            found.push_back(request);
        }
    }
    return found;
}

void TestUserGroupBrowser::choose(UserGroupBrowserView* window, int groupRow, std::vector<User> const& users)
{
    // The click below sends the member query at once, so its answer has to be waiting.
    scriptUsers(users);
    clickGroup(window, groupRow);
}

// Makes the click without queuing an answer, for the test whose exchange is to fail. The click
// goes to the viewport because an item view takes its mouse input there, and visualItemRect() is
// given in the viewport's coordinates.
void TestUserGroupBrowser::clickGroup(UserGroupBrowserView* window, int groupRow)
{
    UserGroupSidePaneTreeWidget* const groups = tree(window);
    const QRect rect = groups->visualItemRect(groups->topLevelItem(groupRow));
    QTest::mouseClick(groups->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

// Sends no query and needs no scripted answer: choosing a member only decides whether Remove User
// is enabled. The row counts from 0 in the list as shown.
void TestUserGroupBrowser::chooseMember(UserGroupBrowserView* window, int row)
{
    UserGroupMainPaneListWidget* const list = members(window);
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

// Searches the whole depth of the window, so the tree is found whatever splitter or pane it sits
// in. The result is null if there is none.
UserGroupSidePaneTreeWidget* TestUserGroupBrowser::tree(UserGroupBrowserView const* window)
{
    return window->findChild<UserGroupSidePaneTreeWidget*>();
}

UserGroupMainPaneListWidget* TestUserGroupBrowser::members(UserGroupBrowserView const* window)
{
    return window->findChild<UserGroupMainPaneListWidget*>();
}

// "User Group..." names both New and Edit User Group; the status tips tell
// them apart.
QAction* TestUserGroupBrowser::action(UserGroupBrowserView const* window, char const* statusTip)
{
    for (QAction* candidate : window->findChildren<QAction*>()) {
        if (candidate->statusTip() == statusTip) {
            return candidate;
        }
    }
    return nullptr;
}

Enabled TestUserGroupBrowser::enabled(UserGroupBrowserView const* window)
{
    Enabled result;
    // The order here has to be that of the Enabled constants: the fifth value of MemberChosen, for
    // instance, is the state of the action with DeleteUserTip.
    for (char const* tip : {NewUserGroupTip, NewUserTip, EditUserGroupTip, DeleteUserGroupTip, DeleteUserTip}) {
        result.push_back(action(window, tip)->isEnabled());
    }
    return result;
}

// Triggering the action again must open a second window and not raise the first. The total of 2
// holds because cleanup() left no window over from the test before.
void TestUserGroupBrowser::consoleActionOpensOneMoreWindowEachTime()
{
    UserGroupBrowserView* const first = openWindow({Team});
    QVERIFY(first);
    UserGroupBrowserView* const second = openWindow({Team});
    QVERIFY(second);
    QVERIFY(first != second);
    QCOMPARE(openWindows<UserGroupBrowserView>().size(), 2);

    for (UserGroupBrowserView* window : {first, second}) {
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QString("My Groups [localhost]"));
        QCOMPARE(window->size(), QSize(640, 480));
        QCOMPARE(window->pos(), QPoint(64, 48));
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        // A new window starts in mode 0 whether or not the user has groups.
        QCOMPARE(enabled(window), NoGroupChosen);
        // No group is chosen yet, so there is nobody to list, although a group is in the tree.
        QVERIFY(texts(members(window)).isEmpty());
    }
}

void TestUserGroupBrowser::windowListsTheUsersGroupsAsTheServerOrdersThem()
{
    // Deliberately out of alphabetical order: the server's order stands.
    UserGroupBrowserView* const window = openWindow({Team, Board});
    QVERIFY(window);
    QCOMPARE(texts(tree(window)), QStringList({"Team", "Board"}));
    QVERIFY(tree(window)->isHeaderHidden());
    QVERIFY(!tree(window)->rootIsDecorated());
    QCOMPARE(tree(window)->selectionMode(), QAbstractItemView::SingleSelection);
    // type() returns a plain int and QCOMPARE wants the same type on both sides, hence the cast of
    // the enumerator.
    QCOMPARE(tree(window)->topLevelItem(0)->type(), int(UserGroupType));
    const std::optional<UserGroup> stored = ItemRecord<UserGroup>(*tree(window)->topLevelItem(1));
    QVERIFY(stored);
    // Protobuf messages have no equality operator, so the serialized bytes are compared. Equal
    // bytes mean that the item holds the whole record, with the owner and the creation date that
    // the tree does not show.
    QCOMPARE(stored->SerializeAsString(), Board.SerializeAsString());
    QCOMPARE(tree(window)->selectedItems().size(), 0);

    const std::vector<testserver::RecordedRequest> sent = requestsOf(common::SelectUserGroupOp);
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent.front().header.minorOpcode, std::uint32_t(common::NoOp));
    auto const request = parsed<SelectUserGroupRequest>(sent.front().body);
    QCOMPARE(request.table_name_size(), 1);
    QCOMPARE(request.table_name(0), std::string("vesk_user_group"));
    // Each column field of the request carries the name of the column to be read.
    UserGroupColumns const& columns = request.user_group_columns();
    QCOMPARE(columns.user_group_group_id(), std::string("user_group_group_id"));
    QCOMPARE(columns.user_group_user_id(), std::string("user_group_user_id"));
    QCOMPARE(columns.user_group_name(), std::string("user_group_name"));
    QCOMPARE(columns.user_group_description(), std::string("user_group_description"));
    QCOMPARE(columns.user_group_creation_date(), std::string("user_group_creation_date"));
    QCOMPARE(request.sql_clauses().where_clause_size(), 1);
    // Asks for the logged-on user's groups alone: 100001 is UserId.
    QCOMPARE(request.sql_clauses().where_clause(0), std::string("user_group_user_id = 100001"));
    QCOMPARE(request.sql_clauses().order_by_clause_size(), 1);
    // The server is asked to sort by name. The scripted answer is not sorted, which is how the
    // check on the tree above shows that the window does no sorting of its own.
    QCOMPARE(request.sql_clauses().order_by_clause(0), std::string("user_group_name"));
    // A direct look-up: nothing else went to the server.
    QCOMPARE(m_server->requests().size(), std::size_t(1));
}

void TestUserGroupBrowser::failedGroupQueryLeavesTreeEmptyAndSaysSo()
{
    ScriptedReply refused;
    refused.majorErcode = 3;
    // The body is a valid, empty reply, so it is the error code and not an unreadable answer that
    // has to bring up the message.
    refused.reply = SelectUserGroupReply().SerializeAsString();
    m_server->queueReply(common::SelectUserGroupOp, refused);
    // The failure does not keep the window from opening. It opens with an empty tree and tells the
    // user in the status bar.
    UserGroupBrowserView* const window = openWindow();
    QVERIFY(window);
    QCOMPARE(tree(window)->topLevelItemCount(), 0);
    QCOMPARE(window->statusBar()->currentMessage(), QString("Your groups could not be read from the server."));
    QCOMPARE(enabled(window), NoGroupChosen);
    m_server->clearRequests();
}

void TestUserGroupBrowser::menusAndToolBarHoldTheActions()
{
    UserGroupBrowserView* const window = openWindow({Team});
    QVERIFY(window);
    // Writes a separator as "|", so that its place among the entries is compared as well.
    auto const textsOf = [](QList<QAction*> const& actions) {
        QStringList result;
        for (const QAction* entry : actions) {
            result << (entry->isSeparator() ? QString("|") : entry->text());
        }
        return result;
    };
    QStringList menuBar;
    QMenu* file = nullptr;
    QMenu* edit = nullptr;
    QMenu* help = nullptr;
    for (QAction* entry : window->menuBar()->actions()) {
        // A hidden menu bar entry is left out of the compared texts, but its menu would still be
        // picked up below.
        if (entry->isVisible()) {
            menuBar << entry->text();
        }
        if (entry->text() == "File") {
            file = entry->menu();
        } else if (entry->text() == "Edit") {
            edit = entry->menu();
        } else if (entry->text() == "Help") {
            help = entry->menu();
        }
    }
    QCOMPARE(menuBar, QStringList({"File", "Edit", "Help"}));
    QCOMPARE(textsOf(file->actions()), QStringList({"New"}));
    // "New" is a submenu, reached through the action that stands for it in the File menu.
    QMenu* const newMenu = file->actions().front()->menu();
    QCOMPARE(textsOf(newMenu->actions()), QStringList({"User Group...", "User..."}));
    QCOMPARE(textsOf(edit->actions()), QStringList({"User Group...", "|", "Delete User Group...", "Remove User..."}));
    QCOMPARE(textsOf(help->actions()), QStringList({"About Quorvane..."}));
    // The same text "User Group..." stands in both menus, so only the tip proves that creating is
    // under New and editing under Edit.
    QCOMPARE(newMenu->actions().front()->statusTip(), QString(NewUserGroupTip));
    QCOMPARE(edit->actions().front()->statusTip(), QString(EditUserGroupTip));

    // Looked up by object name, so the tool bar has to keep that name.
    QToolBar* const toolBar = window->findChild<QToolBar*>("StandardToolBar");
    QVERIFY(toolBar);
    QCOMPARE(
        textsOf(toolBar->actions()),
        QStringList({"User Group...", "User...", "|", "User Group...", "|", "Delete User Group...", "Remove User..."}));
    // A tool tip is made of a title and, in small print, the action's status tip with a full stop
    // added.
    QCOMPARE(action(window, NewUserGroupTip)->toolTip(), QString("New Group<p><small>Create a new group.</small></p>"));
    QCOMPARE(action(window, DeleteUserTip)->toolTip(),
             QString("Remove User<p><small>Remove the selected user from the group.</small></p>"));
    for (char const* tip : {NewUserGroupTip, NewUserTip, EditUserGroupTip, DeleteUserGroupTip, DeleteUserTip}) {
        QVERIFY(action(window, tip)->isIconVisibleInMenu());
        QVERIFY(action(window, tip)->shortcut().isEmpty());
    }
}

// Row 1 is Board with id 8, so a query built from the wrong row would ask for 7 and fail the where
// clause below.
void TestUserGroupBrowser::choosingGroupListsItsMembers()
{
    UserGroupBrowserView* const window = openWindow({Team, Board});
    QVERIFY(window);
    m_server->clearRequests();
    choose(window, 1, {Ada, Alan});

    QCOMPARE(texts(members(window)), QStringList({"Lovelace, Ada", "Turing, Alan Mathison"}));
    QCOMPARE(members(window)->item(0)->type(), int(UserType));
    QCOMPARE(enabled(window), GroupChosen);

    const std::vector<testserver::RecordedRequest> sent = requestsOf(common::SelectUserOp);
    QCOMPARE(sent.size(), std::size_t(1));
    // Nothing but the member query went out: choosing a group does not read the groups again.
    QCOMPARE(m_server->requests().size(), std::size_t(1));
    auto const request = parsed<SelectUserRequest>(sent.front().body);
    QCOMPARE(request.table_name_size(), 1);
    QCOMPARE(request.table_name(0),
             std::string("vesk_user join vesk_user_group_user on user_id = user_group_user_user_id"));
    QCOMPARE(request.sql_clauses().where_clause_size(), 1);
    QCOMPARE(request.sql_clauses().where_clause(0), std::string("(user_group_user_user_group_group_id = 8)"));
    QCOMPARE(request.sql_clauses().order_by_clause_size(), 3);
    // Sorted by last, middle and then first name, all by the server; the list shows the answer as
    // it comes.
    QCOMPARE(request.sql_clauses().order_by_clause(0), std::string("user_last_name"));
    QCOMPARE(request.sql_clauses().order_by_clause(1), std::string("user_middle_name"));
    QCOMPARE(request.sql_clauses().order_by_clause(2), std::string("user_first_name"));
    QCOMPARE(request.user_columns().user_id(), std::string("user_id"));

    // Remove User follows the member selection.
    chooseMember(window, 1);
    QCOMPARE(enabled(window), MemberChosen);
    // Dropping the member selection has to switch off Remove User only. The group is still chosen,
    // so the other four actions stay on.
    members(window)->clearSelection();
    QCOMPARE(enabled(window), GroupChosen);
}

void TestUserGroupBrowser::choosingAnotherGroupReplacesTheMembers()
{
    UserGroupBrowserView* const window = openWindow({Team, Board});
    QVERIFY(window);
    choose(window, 0, {Ada, Alan});
    // A member is chosen before the switch, so that GroupChosen at the end proves the old member
    // selection went with the old list and Remove User is off again.
    chooseMember(window, 0);
    choose(window, 1, {Grace});
    QCOMPARE(texts(members(window)), QStringList({"Hopper, Grace Brewster"}));
    QCOMPARE(enabled(window), GroupChosen);
}

void TestUserGroupBrowser::failedMemberQueryListsNobodyAndSaysSo()
{
    UserGroupBrowserView* const window = openWindow({Team, Board});
    QVERIFY(window);
    choose(window, 0, {Ada, Alan});
    // The connection breaks before any reply can be sent. Hence clickGroup() and not choose(): an
    // answer queued here would go unused and wait for a later query.
    m_server->setConnectionFault(testserver::ConnectionFault::CloseBeforeHandshake);
    clickGroup(window, 1);
    // The fault belongs to the server, which all tests share, so it is lifted as soon as the click
    // has returned.
    m_server->setConnectionFault(testserver::ConnectionFault::None);
    // The members of the first group do not stand under the second.
    QVERIFY(texts(members(window)).isEmpty());
    QCOMPARE(window->statusBar()->currentMessage(),
             QString("The users of the group could not be read from the server."));
    m_server->clearRequests();
}

// One window has no group chosen and the other has one with its members listed, so the test sees
// the new group arrive in both states.
void TestUserGroupBrowser::createdGroupIsAddedToEveryWindow()
{
    UserGroupBrowserView* const first = openWindow({Team, Board});
    UserGroupBrowserView* const second = openWindow({Team, Board});
    QVERIFY(first && second);
    choose(second, 0, {Ada});
    m_server->clearRequests();

    // The server's stored record, with the id 9 that only it can give. The markup in the name has
    // to show up as typed and not as bold text.
    const UserGroup stored = group(9, "Night <b>shift</b>", "Late ones");
    InsertUserGroupReply reply;
    *reply.mutable_user_group() = stored;
    ScriptedReply scripted;
    scripted.reply = reply.SerializeAsString();
    m_server->queueReply(common::InsertUserGroupOp, scripted);

    // The answer is arranged before the trigger and kept in a variable until afterwards, because
    // the dialog opens and closes inside trigger().
    auto const answering = answerNextModal<CreateGroupDialog>([](CreateGroupDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QString("Create Group"));
        // The blanks around both texts are there to be trimmed: the request below has to carry
        // "Night <b>shift</b>" and "Late ones". Blanks inside the name stay.
        field(dialog, "Group name:")->setText("  Night <b>shift</b> ");
        field(dialog, "Group description:")->setText(" Late ones");
        dialog->accept();
    });
    action(first, NewUserGroupTip)->trigger();

    const std::vector<testserver::RecordedRequest> sent = requestsOf(common::InsertUserGroupOp);
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent.front().header.minorOpcode, std::uint32_t(common::NoOp));
    auto const request = parsed<InsertUserGroupRequest>(sent.front().body);
    QCOMPARE(request.user_group().user_group_user_id(), UserId);
    QCOMPARE(request.user_group().user_group_name(), std::string("Night <b>shift</b>"));
    QCOMPARE(request.user_group().user_group_description(), std::string("Late ones"));
    // The id is left unset and not sent as 0; the new group gets it from the server's reply.
    QVERIFY(!request.user_group().has_user_group_group_id());

    // Added at the end of both trees, unselected; the second window keeps
    // its chosen group and members.
    for (UserGroupBrowserView* window : {first, second}) {
        QCOMPARE(texts(tree(window)), QStringList({"Team", "Board", "Night <b>shift</b>"}));
        const std::optional<UserGroup> added = ItemRecord<UserGroup>(*tree(window)->topLevelItem(2));
        QVERIFY(added);
        // The trees hold the record the server returned, with its id and creation date, and not
        // the one that was sent.
        QCOMPARE(added->SerializeAsString(), stored.SerializeAsString());
        QVERIFY(!tree(window)->topLevelItem(2)->isSelected());
    }
    QCOMPARE(enabled(first), NoGroupChosen);
    QCOMPARE(enabled(second), GroupChosen);
    QCOMPARE(texts(members(second)), QStringList({"Lovelace, Ada"}));
}

// The first two rows accept the dialog with a name that is empty once trimmed. The third has a
// usable name but cancels, so there it is the cancelling alone that holds the request back.
void TestUserGroupBrowser::createSendsNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("empty name") << "" << true;
    QTest::newRow("blank name") << "   " << true;
    QTest::newRow("cancelled") << "Team" << false;
}

void TestUserGroupBrowser::createSendsNothing()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);

    UserGroupBrowserView* const window = openWindow({Team});
    QVERIFY(window);
    m_server->clearRequests();
    auto const answering = answerNextModal<CreateGroupDialog>([&](CreateGroupDialog* dialog) {
        field(dialog, "Group name:")->setText(name);
        field(dialog, "Group description:")->setText("Something");
        accepted ? dialog->accept() : dialog->reject();
    });
    // Watches for a message box from before the trigger on, so that one opened at any point of the
    // action is noticed.
    auto const seen = answerNextMessageBox();
    action(window, NewUserGroupTip)->trigger();

    QVERIFY(m_server->requests().empty());
    QCOMPARE(texts(tree(window)), QStringList({"Team"}));
    // No message either.
    QTest::qWait(50);
    QVERIFY(!seen->shown);
}

void TestUserGroupBrowser::editRenamesGroupInEveryWindowWithoutReloadingMembers()
{
    UserGroupBrowserView* const first = openWindow({Team, Board});
    UserGroupBrowserView* const second = openWindow({Team, Board});
    QVERIFY(first && second);
    choose(first, 0, {Ada, Alan});
    choose(second, 0, {Ada, Alan});
    m_server->clearRequests();
    // An accepted answer that lists no members added or removed, as fits a change of name and
    // description alone.
    m_server->queueReply(common::UpdateUserGroupOp, ScriptedReply{1, 1, UpdateUserGroupReply().SerializeAsString()});

    // The dialog's texts are carried out of the lambda and compared after the trigger, where a
    // failed comparison ends the test itself; inside, it would only leave the lambda.
    QString shownName;
    QString shownDescription;
    auto const answering = answerNextModal<EditGroupDialog>([&](EditGroupDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QString("Edit Group"));
        shownName = field(dialog, "Group name:")->text();
        shownDescription = field(dialog, "Group description:")->text();
        // "%1" is what QString::arg() would replace, so the name survives only if it is never used
        // as a format. The trailing blank is trimmed.
        field(dialog, "Group name:")->setText("Crew %1 ");
        field(dialog, "Group description:")->setText("Our crew");
        dialog->accept();
    });
    action(first, EditUserGroupTip)->trigger();
    QCOMPARE(shownName, QString("Team"));
    QCOMPARE(shownDescription, QString("Our team"));

    // The update is the only request. With both windows showing the group, a member query from
    // either would make the count 2 or more.
    QCOMPARE(m_server->requests().size(), std::size_t(1));
    const std::vector<testserver::RecordedRequest> sent = requestsOf(common::UpdateUserGroupOp);
    QCOMPARE(sent.size(), std::size_t(1));
    auto const request = parsed<UpdateUserGroupRequest>(sent.front().body);
    QCOMPARE(request.user_group().user_group_group_id(), Team.user_group_group_id());
    QCOMPARE(request.user_group().user_group_name(), std::string("Crew %1"));
    QCOMPARE(request.user_group().user_group_description(), std::string("Our crew"));
    // Both lists stay empty: an edit leaves the membership alone.
    QCOMPARE(request.insert_user_id_size(), 0);
    QCOMPARE(request.delete_user_id_size(), 0);

    for (UserGroupBrowserView* window : {first, second}) {
        QCOMPARE(texts(tree(window)), QStringList({"Crew %1", "Board"}));
        QCOMPARE(texts(members(window)), QStringList({"Lovelace, Ada", "Turing, Alan Mathison"}));
        QCOMPARE(enabled(window), GroupChosen);
    }
}

void TestUserGroupBrowser::editWithEmptyNameSendsNothing()
{
    UserGroupBrowserView* const window = openWindow({Team});
    QVERIFY(window);
    // Editing needs a chosen group. The empty answer gives it no members, which is enough here.
    choose(window, 0, {});
    m_server->clearRequests();
    auto const answering = answerNextModal<EditGroupDialog>([](EditGroupDialog* dialog) {
        // A single blank is an empty name after trimming, so accepting the dialog has to send
        // nothing and leave the tree as it was.
        field(dialog, "Group name:")->setText(" ");
        dialog->accept();
    });
    action(window, EditUserGroupTip)->trigger();
    QVERIFY(m_server->requests().empty());
    QCOMPARE(texts(tree(window)), QStringList({"Team"}));
}

// The three windows stand for three states: the doomed group chosen, another group chosen, and
// nothing selected while the doomed group is still the tree's current row. The user first cancels
// and then confirms, with the same action in the same window.
void TestUserGroupBrowser::deleteAsksFirstAndRemovesGroupFromEveryWindow()
{
    UserGroupBrowserView* const first = openWindow({Team, Board});
    UserGroupBrowserView* const second = openWindow({Team, Board});
    UserGroupBrowserView* const third = openWindow({Team, Board});
    QVERIFY(first && second && third);
    choose(first, 0, {Ada});
    choose(second, 1, {Grace});
    // Chosen once, then unchosen: the group stays the tree's current row.
    choose(third, 0, {Ada});
    tree(third)->clearSelection();
    m_server->clearRequests();

    // Declared outside the block, because the comparisons follow after the block has ended the
    // first arrangement. The second is made only then, so the two cannot both answer the same box.
    ModalBoxCloser::Seen asked;
    {
        auto const cancelling = answerNextModal<QMessageBox>([&](QMessageBox* box) {
            asked = {box->windowTitle(), box->text(), box->informativeText(), QString()};
            QCOMPARE(box->icon(), QMessageBox::Question);
            // defaultButton() and button() return different pointer types, and QCOMPARE needs one,
            // hence the cast. Cancel as the default means that a stray Enter deletes nothing.
            QCOMPARE(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Cancel));
            QVERIFY(box->button(QMessageBox::Ok));
            box->button(QMessageBox::Cancel)->click();
        });
        action(first, DeleteUserGroupTip)->trigger();
    }
    QCOMPARE(asked.title, QString("Delete User Group"));
    QCOMPARE(asked.text, QString("Are you sure you want to delete this user group?"));
    QCOMPARE(asked.informativeText, QString("Team"));
    QVERIFY(m_server->requests().empty());
    QCOMPARE(texts(tree(first)), QStringList({"Team", "Board"}));

    auto const confirming =
        answerNextModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
    action(first, DeleteUserGroupTip)->trigger();

    const std::vector<testserver::RecordedRequest> sent = requestsOf(common::DeleteUserGroupOp);
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent.front().header.minorOpcode, std::uint32_t(common::NoOp));
    auto const request = parsed<DeleteUserGroupRequest>(sent.front().body);
    // A record with the id alone. Comparing the bytes shows that the request names the group by id
    // and sends no other field along.
    UserGroup onlyId;
    onlyId.set_user_group_group_id(Team.user_group_group_id());
    QCOMPARE(request.user_group().SerializeAsString(), onlyId.SerializeAsString());

    // Where it was chosen: nothing chosen, no members, only New User Group.
    QCOMPARE(texts(tree(first)), QStringList({"Board"}));
    // When a tree loses its current row, Qt moves on to another one. That must not turn into a
    // selection, or Board would be chosen here without a click.
    QVERIFY(tree(first)->selectedItems().isEmpty());
    QVERIFY(texts(members(first)).isEmpty());
    QCOMPARE(enabled(first), NoGroupChosen);
    // Elsewhere the chosen group and its members stay.
    QCOMPARE(texts(tree(second)), QStringList({"Board"}));
    // The second window had Board at row 1. The selection stays with the group as it moves up to
    // row 0.
    QVERIFY(tree(second)->topLevelItem(0)->isSelected());
    QCOMPARE(texts(members(second)), QStringList({"Hopper, Grace Brewster"}));
    QCOMPARE(enabled(second), GroupChosen);
    // No window chose the next group by itself, nor loaded its members.
    QCOMPARE(texts(tree(third)), QStringList({"Board"}));
    QVERIFY(tree(third)->selectedItems().isEmpty());
    QCOMPARE(enabled(third), NoGroupChosen);
    // The requests were cleared after the choices above, so any member query found here would have
    // been caused by the deletion.
    QVERIFY(requestsOf(common::SelectUserOp).empty());
}

// Two windows show the group that changes and the third shows another, so the test sees both the
// update and the window that has to stay as it is. It ends by opening the edit dialog in each
// window to see which record that window now holds.
void TestUserGroupBrowser::removingMemberSendsWholeGroupAndUpdatesEveryWindow()
{
    // The group's name is shown as typed, in the tree and in the question.
    const std::string name = testsupport::HostileName.toStdString();
    // group() copies the text into the record, so the pointer into the local string is needed only
    // for the call.
    const UserGroup markup = group(11, name.c_str(), "Our team");
    UserGroupBrowserView* const first = openWindow({markup, Board});
    UserGroupBrowserView* const second = openWindow({markup, Board});
    UserGroupBrowserView* const third = openWindow({markup, Board});
    QVERIFY(first && second && third);
    QCOMPARE(texts(tree(first)), QStringList({testsupport::HostileName, "Board"}));
    choose(first, 0, {Ada, Alan});
    choose(second, 0, {Ada, Alan});
    choose(third, 1, {Grace});
    chooseMember(first, 1);
    m_server->clearRequests();

    UpdateUserGroupReply reply;
    // The reply names the member who was removed, and the lists below have to lose exactly that
    // one.
    reply.add_delete_user_id(Alan.user_id());
    m_server->queueReply(common::UpdateUserGroupOp, ScriptedReply{1, 1, reply.SerializeAsString()});
    ModalBoxCloser::Seen asked;
    QString shown;
    auto const confirming = answerNextModal<QMessageBox>([&](QMessageBox* box) {
        asked = {box->windowTitle(), box->text(), box->informativeText(), QString()};
        shown = testsupport::ShownText(*box);
        // Left to itself, a message box guesses whether its text is rich text and would render
        // markup in the name. Plain text shows it as typed.
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Cancel));
        box->button(QMessageBox::Ok)->click();
    });
    action(first, DeleteUserTip)->trigger();

    QCOMPARE(asked.title, QString("Remove User"));
    QCOMPARE(asked.text, "Remove this user from " + testsupport::HostileName + "?");
    // The member is named as in the list. Row 1 was chosen, which is Alan.
    QCOMPARE(asked.informativeText, QString("Turing, Alan Mathison"));
    QCOMPARE(shown, asked.text + "\nTuring, Alan Mathison");

    const std::vector<testserver::RecordedRequest> sent = requestsOf(common::UpdateUserGroupOp);
    QCOMPARE(sent.size(), std::size_t(1));
    auto const request = parsed<UpdateUserGroupRequest>(sent.front().body);
    // The whole stored group goes with the change, description included.
    QCOMPARE(request.user_group().user_group_group_id(), markup.user_group_group_id());
    QCOMPARE(request.user_group().user_group_name(), markup.user_group_name());
    QCOMPARE(request.user_group().user_group_description(), std::string("Our team"));
    // The change goes as a difference: the one id to remove and none to add, not the list of those
    // who stay.
    QCOMPARE(request.delete_user_id_size(), 1);
    QCOMPARE(request.delete_user_id(0), Alan.user_id());
    QCOMPARE(request.insert_user_id_size(), 0);

    QCOMPARE(texts(members(first)), QStringList({"Lovelace, Ada"}));
    QCOMPARE(texts(members(second)), QStringList({"Lovelace, Ada"}));
    QCOMPARE(texts(members(third)), QStringList({"Hopper, Grace Brewster"}));

    // No window now holds the group without its description.
    for (UserGroupBrowserView* window : {first, second, third}) {
        // Declared anew in each pass, so a description read in one window cannot pass for
        // another's.
        QString shownDescription;
        auto const answering = answerNextModal<EditGroupDialog>([&](EditGroupDialog* dialog) {
            shownDescription = field(dialog, "Group description:")->text();
            dialog->reject();
        });
        // The third window still has Board chosen, and the dialog edits the chosen group. It is
        // switched to row 0 first, with an empty answer queued for the member query this sends.
        if (!tree(window)->topLevelItem(0)->isSelected()) {
            choose(window, 0, {});
        }
        action(window, EditUserGroupTip)->trigger();
        QCOMPARE(shownDescription, QString("Our team"));
    }
}

void TestUserGroupBrowser::removeMemberCancelSendsNothing()
{
    UserGroupBrowserView* const window = openWindow({Team});
    QVERIFY(window);
    choose(window, 0, {Ada});
    // Remove User is enabled only with a member chosen, so without this click the test would not
    // reach the question at all.
    chooseMember(window, 0);
    m_server->clearRequests();
    auto const cancelling =
        answerNextModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Cancel)->click(); });
    action(window, DeleteUserTip)->trigger();
    QVERIFY(m_server->requests().empty());
    QCOMPARE(texts(members(window)), QStringList({"Lovelace, Ada"}));
}

// The longest path of the class: the action reads the members, opens the picker, sends the update,
// and each window that shows the group then looks up the added users. The answers are queued in
// that order before the trigger, since all of it runs inside that one call. The third window shows
// Board and has to stay empty.
void TestUserGroupBrowser::addedMembersAreLookedUpAndListedInEveryWindow()
{
    UserGroupBrowserView* const first = openWindow({Team, Board});
    UserGroupBrowserView* const second = openWindow({Team, Board});
    UserGroupBrowserView* const third = openWindow({Team, Board});
    QVERIFY(first && second && third);
    choose(first, 0, {Ada});
    choose(second, 0, {Ada});
    choose(third, 1, {});
    m_server->clearRequests();

    // The members, for the picker to leave out; the home groups the picker
    // lists first; the users of the group included there; the members the
    // server added; the look-up of them.
    scriptUsers({Ada});
    // The group has to be listed for the picker's user to have something to include; the handler
    // below finds it by the name "Staff".
    SelectGroupReply homeGroups;
    Group* const staff = homeGroups.add_group();
    staff->set_group_id(50);
    staff->set_group_name("Staff");
    m_server->queueReply(common::SelectGroupOp, ScriptedReply{1, 1, homeGroups.SerializeAsString()});
    scriptUsers({Grace, Alan});
    UpdateUserGroupReply added;
    added.add_insert_user_id(Grace.user_id());
    added.add_insert_user_id(Alan.user_id());
    m_server->queueReply(common::UpdateUserGroupOp, ScriptedReply{1, 1, added.SerializeAsString()});
    // Each window where the group is chosen looks them up.
    scriptUsers({Grace, Alan});
    scriptUsers({Grace, Alan});

    // Selects the group, includes it so that its users are offered, takes them all over and
    // confirms. Each click depends on the one before.
    auto const picking = answerNextModal<SelectUsersDialog>([](SelectUsersDialog* dialog) {
        QListWidget* const groups = listShowing(dialog, "Staff");
        QVERIFY(groups);
        groups->findItems("Staff", Qt::MatchExactly).front()->setSelected(true);
        withText<QPushButton>(dialog, "Include")->click();
        withText<QPushButton>(dialog, "Add All")->click();
        clickOk(dialog);
    });
    action(first, NewUserTip)->trigger();

    auto const userQueries = requestsOf(common::SelectUserOp);
    // One query for the members, one for the users on offer, and one look-up each from the first
    // and second windows. The third asks nothing, or there would be five.
    QCOMPARE(userQueries.size(), std::size_t(4));
    auto const memberQuery = parsed<SelectUserRequest>(userQueries[0].body);
    QCOMPARE(memberQuery.sql_clauses().where_clause(0), std::string("(user_group_user_user_group_group_id = 7)"));
    auto const offered = parsed<SelectUserRequest>(userQueries[1].body);
    QCOMPARE(offered.sql_clauses().where_clause_size(), 2);
    // Besides 0 and 1, the list leaves out the logged-on user, 100001, and Ada, 100002, who was
    // returned as a member just before.
    QCOMPARE(offered.sql_clauses().where_clause(1), std::string("(user_id NOT IN (0, 1, 100001, 100002))"));

    auto const updates = requestsOf(common::UpdateUserGroupOp);
    QCOMPARE(updates.size(), std::size_t(1));
    QCOMPARE(updates.front().header.minorOpcode, std::uint32_t(common::NoOp));
    auto const update = parsed<UpdateUserGroupRequest>(updates.front().body);
    // The whole stored group goes with the change, description included.
    QCOMPARE(update.user_group().user_group_group_id(), Team.user_group_group_id());
    QCOMPARE(update.user_group().user_group_name(), Team.user_group_name());
    QCOMPARE(update.user_group().user_group_description(), Team.user_group_description());
    // In the picker's order: its selected list sorts by name.
    QCOMPARE(update.insert_user_id_size(), 2);
    // Hopper sorts before Turing, so 100004 comes before 100003. Sorted by id it would be the
    // other way round.
    QCOMPARE(update.insert_user_id(0), Grace.user_id());
    QCOMPARE(update.insert_user_id(1), Alan.user_id());
    QCOMPARE(update.delete_user_id_size(), 0);

    // Positions 2 and 3 are the look-ups made by the two windows. Both name the ids in the order
    // of the server's reply, and they read the user table alone, without the join that the member
    // query needs.
    for (std::size_t index : {2, 3}) {
        auto const lookUp = parsed<SelectUserRequest>(userQueries[index].body);
        QCOMPARE(lookUp.table_name(0), std::string("vesk_user"));
        QCOMPARE(lookUp.sql_clauses().where_clause_size(), 1);
        QCOMPARE(lookUp.sql_clauses().where_clause(0), std::string("(user_id IN (100004,100003))"));
        QCOMPARE(lookUp.sql_clauses().order_by_clause_size(), 3);
        QCOMPARE(lookUp.sql_clauses().order_by_clause(2), std::string("user_first_name"));
    }

    // The new members go to the end in the order of the answer. Were the list sorted again, Hopper
    // would stand before Lovelace.
    const QStringList listed = {"Lovelace, Ada", "Hopper, Grace Brewster", "Turing, Alan Mathison"};
    QCOMPARE(texts(members(first)), listed);
    QCOMPARE(texts(members(second)), listed);
    QVERIFY(texts(members(third)).isEmpty());
}

// Opens the picker on Board, id 8, and switches it to the user's own groups to see what it asks
// for. The excluded users are checked in the test above; here it is the group itself that has to
// be left out.
void TestUserGroupBrowser::pickerOffersNeitherUserNorMembersNorTheGroup()
{
    UserGroupBrowserView* const window = openWindow({Team, Board});
    QVERIFY(window);
    choose(window, 1, {Ada, Alan});
    m_server->clearRequests();
    // The first answer is for the member query made before the picker opens, the second for the
    // group query sent once "My Groups" is clicked.
    scriptUsers({Ada, Alan});
    scriptGroups({Team});

    auto const picking = answerNextModal<SelectUsersDialog>([](SelectUsersDialog* dialog) {
        withText<QRadioButton>(dialog, "My Groups")->click();
        // Nobody picked.
        clickOk(dialog);
    });
    action(window, NewUserTip)->trigger();

    auto const groupQueries = requestsOf(common::SelectUserGroupOp);
    QCOMPARE(groupQueries.size(), std::size_t(1));
    auto const myGroups = parsed<SelectUserGroupRequest>(groupQueries.front().body);
    QCOMPARE(myGroups.sql_clauses().where_clause_size(), 2);
    // Besides 0 and 1, the list holds Board's id 8: including a group in itself would add nobody
    // new.
    QCOMPARE(myGroups.sql_clauses().where_clause(1), std::string("(user_group_group_id NOT IN (0, 1, 8))"));
    auto const homeGroups = requestsOf(common::SelectGroupOp);
    // The picker still reads the home groups once, as it does so before the user can turn to
    // another page.
    QCOMPARE(homeGroups.size(), std::size_t(1));
    // An empty pick sends nothing.
    QVERIFY(requestsOf(common::UpdateUserGroupOp).empty());
    QCOMPARE(texts(members(window)), QStringList({"Lovelace, Ada", "Turing, Alan Mathison"}));
}

void TestUserGroupBrowser::failedMemberQueryOpensNoPicker()
{
    UserGroupBrowserView* const window = openWindow({Team});
    QVERIFY(window);
    choose(window, 0, {Ada});
    m_server->clearRequests();
    m_server->queueReply(common::SelectUserOp, ScriptedReply{3, 1, std::string()});
    // Would record and close any modal window that did open, so a failure shows up in seen() and
    // does not leave the test waiting on a dialog.
    ModalBoxCloser closer;
    action(window, NewUserTip)->trigger();
    QTest::qWait(50);
    // Without the members the picker would offer them again.
    QVERIFY(closer.seen().isEmpty());
    // The refused member query is the only request; the picker would have sent more for its own
    // lists.
    QCOMPARE(m_server->requests().size(), std::size_t(1));
    QCOMPARE(window->statusBar()->currentMessage(),
             QString("The users of the group could not be read from the server."));
}

// Each row: the change the user makes, the server's answer to it, and the
// text that tells the user.
void TestUserGroupBrowser::failedReplyChangesNothing_data()
{
    // The text picks the steps in the test and is the key into its table of tips, so a new kind of
    // change needs an entry there too.
    QTest::addColumn<QString>("change");
    // Qt Test checks the type of each value against its column, hence the casts of the opcodes to
    // std::uint32_t in the rows.
    QTest::addColumn<std::uint32_t>("serverOpcode");
    QTest::addColumn<ScriptedReply>("failure");
    QTest::addColumn<QString>("text");

    ScriptedReply const refused = testsupport::RefusedReply();
    ScriptedReply const brokenOff = testsupport::BrokenOffReply();
    ScriptedReply const none = testsupport::NoReply();
    QString const refusedText = testsupport::RefusedChangeText();
    // Used for both the reply that breaks off and the one that never comes: in either case the
    // user is told that there was no answer, and not that the change was refused.
    QString const unanswered = testsupport::UnansweredChangeText();

    QTest::newRow("group deleted, refused")
        << "delete group" << std::uint32_t(common::DeleteUserGroupOp) << refused << refusedText;
    QTest::newRow("group created, refused")
        << "create group" << std::uint32_t(common::InsertUserGroupOp) << refused << refusedText;
    QTest::newRow("group edited, broken off after the header")
        << "edit group" << std::uint32_t(common::UpdateUserGroupOp) << brokenOff << unanswered;
    QTest::newRow("member removed, no reply")
        << "remove member" << std::uint32_t(common::UpdateUserGroupOp) << none << unanswered;
}

// A change the server refuses, or does not answer, changes no window and is
// told once, in a box over the window that asked for it.
void TestUserGroupBrowser::failedReplyChangesNothing()
{
    QFETCH(QString, change);
    QFETCH(std::uint32_t, serverOpcode);
    QFETCH(ScriptedReply, failure);
    QFETCH(QString, text);

    UserGroupBrowserView* const first = openWindow({Team, Board});
    UserGroupBrowserView* const second = openWindow({Team, Board});
    QVERIFY(first && second);
    choose(first, 0, {Ada, Alan});
    choose(second, 0, {Ada, Alan});
    // Remove User stays disabled without a chosen member; the other three changes need only the
    // chosen group or nothing.
    if (change == "remove member") {
        chooseMember(first, 1);
    }
    m_server->clearRequests();
    m_server->queueReply(serverOpcode, failure);
    // The failure is also written out as a warning that starts with "Change", the opcode and a
    // blank. Qt Test fails the test if that warning does not come, so this line is a check as
    // well.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Change %1 ").arg(serverOpcode)));

    QList<QWidget*> parents;
    // Called for each modal window that opens: first the dialog or question that starts the
    // change, then the box with the result. The two name dialogs are filled in and accepted. A
    // message box with a Cancel button is a question and gets OK; anything else, the result box
    // included, is closed.
    ModalBoxCloser const closer([&parents](QWidget* shown) {
        parents << shown->parentWidget();
        if (auto* const create = qobject_cast<CreateGroupDialog*>(shown)) {
            field(create, "Group name:")->setText("Night shift");
            create->accept();
        } else if (auto* const edit = qobject_cast<EditGroupDialog*>(shown)) {
            field(edit, "Group name:")->setText("Crew");
            edit->accept();
        } else if (auto* const box = qobject_cast<QMessageBox*>(shown); box && box->button(QMessageBox::Cancel)) {
            box->button(QMessageBox::Ok)->click();
        } else {
            shown->close();
        }
    });
    QMap<QString, char const*> const tips{{"delete group", DeleteUserGroupTip},
                                          {"create group", NewUserGroupTip},
                                          {"edit group", EditUserGroupTip},
                                          {"remove member", DeleteUserTip}};
    action(first, tips.value(change))->trigger();

    QCOMPARE(requestsOf(serverOpcode).size(), std::size_t(1));
    QVERIFY(!closer.seen().isEmpty());
    QCOMPARE(closer.seen().last().title, QString("Server Change"));
    QCOMPARE(closer.seen().last().text, text);
    // The box belongs to the window that asked, although the second one shows the same group.
    QCOMPARE(parents.last(), first);
    // Runs over all windows seen but the last. None of them may have the result's title, so the
    // user is told exactly once.
    for (int index = 0; index + 1 < closer.seen().size(); ++index) {
        QVERIFY(closer.seen().at(index).title != "Server Change");
    }
    for (UserGroupBrowserView* window : {first, second}) {
        QCOMPARE(texts(tree(window)), QStringList({"Team", "Board"}));
        QCOMPARE(texts(members(window)), QStringList({"Lovelace, Ada", "Turing, Alan Mathison"}));
    }
    QCOMPARE(enabled(second), GroupChosen);
    // When a member was to be removed, one was chosen in the first window beforehand, so
    // GroupChosen is not its expected state there.
    if (change != "remove member") {
        QCOMPARE(enabled(first), GroupChosen);
    }
}

// Works the member list through the window's own signals, with no server exchange beyond the first
// listing.
void TestUserGroupBrowser::memberListIgnoresDuplicatesAndUnknownIds()
{
    UserGroupBrowserView* const window = openWindow({Team});
    QVERIFY(window);
    choose(window, 0, {Ada, Alan});
    // A member added again, here by a reply that lists him once more, is not
    // listed twice; an id nobody has is ignored.
    User renamed = Ada;
    renamed.set_user_last_name("Byron");
    emit window->addUserItem(renamed);
    emit window->removeUserItem(424242);
    QCOMPARE(texts(members(window)), QStringList({"Lovelace, Ada", "Turing, Alan Mathison"}));
    emit window->removeUserItem(Ada.user_id());
    // With the id gone from the list the same record is accepted, and it goes to the end: Turing
    // first, then "Byron, Ada".
    emit window->addUserItem(renamed);
    QCOMPARE(texts(members(window)), QStringList({"Turing, Alan Mathison", "Byron, Ada"}));
}

// Creates the QApplication before the test object and runs its private slots. The class is
// declared in a source file, so the moc output has to be included after it.
QTEST_MAIN(TestUserGroupBrowser)
#include "tst_usergroupbrowser.moc"
