/*
 * Drives a SelectUsersDialog by clicks against a test server with scripted replies, and checks the
 * requests sent, the lists shown and the modes emitted. Groups come from one of two sources,
 * chosen by the Home Groups and My Groups radio buttons, and including a group asks for its users.
 * init() scripts a good answer for each of the three look-ups, and single tests replace or queue
 * others. Since the replies do not depend on the SQL sent, exclusions are checked on the request
 * text, while sorting and duplicates are checked on the lists.
 */
#include "gui/dialog/selectusersdialog.h"
#include "gui/dialog/selectuserswidget.h"
#include "gui/lib/itemdata.h"
#include "library/gui/dialog/pickertesting.h"
#include "resources/translations/translations.h"
#include "support/failedchange.h"
#include "support/logcapture.h"
#include "support/modalboxcloser.h"

#include "selectgroupreply.pb.h"
#include "selectgrouprequest.pb.h"
#include "selectusergroupreply.pb.h"
#include "selectusergrouprequest.pb.h"
#include "selectuserreply.pb.h"
#include "selectuserrequest.pb.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTranslator>
#include <QtTest>

using namespace pickertesting;

// Lets a ScriptedReply pass through the QVariant-based test columns of
// aFailedIncludeShowsNoneOfItsUsers().
Q_DECLARE_METATYPE(testserver::ScriptedReply)

namespace {

// The middle name comes last because it is optional, although it is shown after the first name:
// (100004, "Ann", "Lee", "B.") is listed as "Lee, Ann B.", and without a middle name as "Lee,
// Ann".
User MakeUser(std::uint32_t id, char const* first, char const* last, char const* middle = "")
{
    User user;
    user.set_user_id(id);
    user.set_user_first_name(first);
    user.set_user_middle_name(middle);
    user.set_user_last_name(last);
    return user;
}

SelectGroupReply GroupsReply(std::initializer_list<std::pair<std::uint32_t, char const*>> groups)
{
    SelectGroupReply reply;
    for (auto const& group : groups) {
        Group* const added = reply.add_group();
        added->set_group_id(group.first);
        added->set_group_name(group.second);
    }
    return reply;
}

SelectUserGroupReply UserGroupsReply(std::initializer_list<std::pair<std::uint32_t, char const*>> groups)
{
    SelectUserGroupReply reply;
    for (auto const& group : groups) {
        UserGroup* const added = reply.add_user_group();
        added->set_user_group_group_id(group.first);
        added->set_user_group_user_id(LoggedOnUserId);
        added->set_user_group_name(group.second);
    }
    return reply;
}

SelectUserReply UsersReply(std::initializer_list<User> users)
{
    SelectUserReply reply;
    for (User const& user : users) {
        *reply.add_user() = user;
    }
    return reply;
}

// Copies the repeated protobuf field into a vector, so that one QCOMPARE covers the number, the
// text and the order of the clauses.
std::vector<std::string> WhereClauses(SqlClauses const& clauses)
{
    return {clauses.where_clause().begin(), clauses.where_clause().end()};
}

std::vector<std::string> OrderByClauses(SqlClauses const& clauses)
{
    return {clauses.order_by_clause().begin(), clauses.order_by_clause().end()};
}

// Home Groups, My Groups (checked), then Include, Include All, Add, Add All,
// Remove, Remove All (enabled).
using ControlStates = QVector<bool>;

} // namespace

class TestSelectUsersDialog : public QObject
{
    Q_OBJECT

private:
    QTranslator m_translator;
    std::unique_ptr<testserver::TestServer> m_server;
    std::unique_ptr<SelectUsersDialog> m_dialog;
    std::unique_ptr<ModelTesters> m_modelTesters;

    // The numbers follow the order of the QListWidgets in the dialog: groups, unselected users,
    // selected users. A list inserted before one of them shifts the accessors below.
    QListWidget* list(int index) const { return m_dialog->findChildren<QListWidget*>().at(index); }
    QListWidget* groups() const { return list(0); }
    QListWidget* unselected() const { return list(1); }
    QListWidget* selected() const { return list(2); }
    QPushButton* button(char const* text) const { return ButtonWithText<QPushButton>(*m_dialog, text); }
    QRadioButton* radio(char const* text) const { return ButtonWithText<QRadioButton>(*m_dialog, text); }
    SelectUsersWidget* widget() const { return m_dialog->findChild<SelectUsersWidget*>(); }
    // Two different properties share one row: the first two values tell whether a radio button is
    // checked, the other six whether a push button is enabled. Index 3 is thus Include All. Ok is
    // left out, as this dialog accepts an empty choice.
    ControlStates controlStates() const
    {
        ControlStates states{radio("Home Groups")->isChecked(), radio("My Groups")->isChecked()};
        for (char const* const text : {"Include", "Include All", "Add", "Add All", "Remove", "Remove All"}) {
            states << button(text)->isEnabled();
        }
        return states;
    }

    // Turns one text step into one click or call. The target is what follows the first space, so
    // "unselected Lee, Ann B." keeps the spaces in "Lee, Ann B.". The radio labels need their own
    // branch, because the last branch looks for a push button of that name.
    void runStep(QString const& step)
    {
        const QString target = step.section(' ', 1);
        if (step == "init") {
            m_dialog->init();
        } else if (step == "Home Groups" || step == "My Groups") {
            Click(radio(qPrintable(step)));
        } else if (step.startsWith("group ")) {
            ClickItem(groups(), target);
        } else if (step.startsWith("unselected ")) {
            ClickItem(unselected(), target);
        } else if (step.startsWith("selected ")) {
            ClickItem(selected(), target);
        } else {
            Click(button(qPrintable(step)));
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(translations::Install(m_translator));
        testserver::trustTestAuthority();
    }

    // Runs before each test and each data row. These standing replies answer as often as they are
    // asked, so both home groups return the same two users. Eve comes before Ann and Sales before
    // Audit, the reverse of the order expected on screen. With ExcludeUser, the logged-on user
    // must appear among the excluded ids of the user requests.
    void init()
    {
        m_server = LogOnToTestServer();
        QVERIFY(m_server);
        m_server->setReply(common::SelectGroupOp, Succeeding(GroupsReply({{20, "Sales"}, {21, "Audit"}})));
        m_server->setReply(common::SelectUserGroupOp, Succeeding(UserGroupsReply({{30, "Friends"}})));
        m_server->setReply(
            common::SelectUserOp,
            Succeeding(UsersReply({MakeUser(100005, "Eve", "Young"), MakeUser(100004, "Ann", "Lee", "B.")})));
        m_dialog.reset(new SelectUsersDialog(nullptr));
        m_dialog->setUserId(LoggedOnUserId, SelectUsersWidget::ExcludeUser);
        m_modelTesters.reset(new ModelTesters(*m_dialog));
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }

    // Undoes init() in reverse order, so the testers let go before the dialog and the dialog goes
    // before its server.
    void cleanup()
    {
        m_modelTesters.reset();
        m_dialog.reset();
        m_server.reset();
    }

    // Looks at the dialog before its init(): neither radio button is checked and no push button is
    // enabled, but Ok already is. The label heights are real ones, because the fixture has shown
    // the dialog.
    void isLaidOutAsADialog()
    {
        QCOMPARE(m_dialog->windowTitle(), QString("Select Users"));
        QVERIFY(m_dialog->minimumWidth() >= 800 && m_dialog->minimumHeight() >= 600);
        QStringList headings;
        for (QLabel const* const label : m_dialog->findChildren<QLabel*>()) {
            headings << label->text();
            QCOMPARE(label->height(), 20);
        }
        QCOMPARE(headings, (QStringList{"Unselected users:", "Selected users:"}));
        QVERIFY(radio("Home Groups") && radio("My Groups"));
        QCOMPARE(controlStates(), (ControlStates{false, false, false, false, false, false, false, false}));
        QVERIFY(m_dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
    }

    // The exclusion works through the query alone: 21 must appear in the NOT IN condition after
    // the fixed 0 and 1, yet Audit, whose id is 21, is still listed because the scripted reply
    // contains it. The order also shows the sorting, as the reply has Sales first and row 0 must
    // be Audit.
    void initListsTheHomeGroups()
    {
        widget()->addExcludedHomeGroup(21);
        m_dialog->init();

        const std::vector<SelectGroupRequest> requests = Received<SelectGroupRequest>(*m_server, common::SelectGroupOp);
        QCOMPARE(requests.size(), std::size_t(1));
        SelectGroupRequest const& request = requests.at(0);
        QCOMPARE(request.table_name_size(), 1);
        QCOMPARE(request.table_name(0), std::string("vesk_group join vesk_group_key on group_id = group_key_group_id"));
        GroupColumns columns;
        columns.set_group_id("group_id");
        columns.set_group_name("group_name");
        columns.set_group_description("group_description");
        // Comparing the serialized messages covers the column set as a whole, so a column that is
        // missing, extra or differently named fails the test.
        QCOMPARE(request.group_columns().SerializeAsString(), columns.SerializeAsString());
        QCOMPARE(WhereClauses(request.sql_clauses()),
                 (std::vector<std::string>{"(group_key_user_id = 100001)", "(group_id NOT IN (0, 1, 21))"}));
        QCOMPARE(OrderByClauses(request.sql_clauses()), std::vector<std::string>{"group_name"});
        QCOMPARE(m_server->requests().at(0).header.minorOpcode, common::NoOp);

        QCOMPARE(Texts(groups()), (QStringList{"Audit", "Sales"}));
        QCOMPARE(groups()->item(0)->type(), int(GroupType));
        QCOMPARE(groups()->item(0)->data(GroupRole).value<Group>().group_id(), 21u);
        QCOMPARE(controlStates(), (ControlStates{true, false, false, true, false, false, false, false}));
    }

    // Home groups and personal groups keep separate exclusions: 31 is added for the personal ones
    // and must turn up in this request. The dialog's init() has already listed the home groups, so
    // the test counts requests by operation and not in total.
    void myGroupsListsThePersonalGroups()
    {
        widget()->addExcludedUserGroup(31);
        m_dialog->init();
        runStep("My Groups");

        const std::vector<SelectUserGroupRequest> requests =
            Received<SelectUserGroupRequest>(*m_server, common::SelectUserGroupOp);
        QCOMPARE(requests.size(), std::size_t(1));
        SelectUserGroupRequest const& request = requests.at(0);
        QCOMPARE(request.table_name(0), std::string("vesk_user_group"));
        UserGroupColumns columns;
        columns.set_user_group_group_id("user_group_group_id");
        columns.set_user_group_user_id("user_group_user_id");
        columns.set_user_group_name("user_group_name");
        columns.set_user_group_description("user_group_description");
        columns.set_user_group_creation_date("user_group_creation_date");
        QCOMPARE(request.user_group_columns().SerializeAsString(), columns.SerializeAsString());
        QCOMPARE(
            WhereClauses(request.sql_clauses()),
            (std::vector<std::string>{"(user_group_user_id = 100001)", "(user_group_group_id NOT IN (0, 1, 31))"}));
        QCOMPARE(OrderByClauses(request.sql_clauses()), std::vector<std::string>{"user_group_name"});

        QCOMPARE(Texts(groups()), QStringList{"Friends"});
        QCOMPARE(groups()->item(0)->type(), int(UserGroupType));
        QCOMPARE(controlStates(), (ControlStates{false, true, false, true, false, false, false, false}));

        // Home Groups again lists afresh and empties the unselected list.
        runStep("group Friends");
        // Gives the unselected list two users, so that the switch back to Home Groups has
        // something to empty.
        runStep("Include");
        QCOMPARE(unselected()->count(), 2);
        runStep("Home Groups");
        QCOMPARE(Texts(groups()), (QStringList{"Audit", "Sales"}));
        QCOMPARE(unselected()->count(), 0);
    }

    // The two kinds of group find their users in different ways. A home group is a column of the
    // user row, so 20 is compared with user_group_id; a personal group needs the join table, where
    // 30 is compared with the group column.
    void includingAGroupAsksForItsUsers_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("groupCondition");

        QTest::newRow("home group") << "Home Groups"
                                    << "Sales"
                                    << "vesk_user"
                                    << "(user_group_id = 20)";
        QTest::newRow("personal group") << "My Groups"
                                        << "Friends"
                                        << "vesk_user join vesk_user_group_user on user_id = user_group_user_user_id"
                                        << "(user_group_user_user_group_group_id = 30)";
    }

    // The parameter radio hides the method of that name inside this test. The excluded ids show
    // both sources: 100001 comes from ExcludeUser in init() and 100009 from addExcludedUser(),
    // after the fixed 0 and 1. The included group must then be gone from the list.
    void includingAGroupAsksForItsUsers()
    {
        QFETCH(QString, radio);
        QFETCH(QString, group);
        QFETCH(QString, table);
        QFETCH(QString, groupCondition);

        widget()->addExcludedUser(100009);
        runStep("init");
        runStep(radio);
        runStep("group " + group);
        runStep("Include");

        const std::vector<SelectUserRequest> requests = Received<SelectUserRequest>(*m_server, common::SelectUserOp);
        QCOMPARE(requests.size(), std::size_t(1));
        SelectUserRequest const& request = requests.at(0);
        QCOMPARE(QString::fromStdString(request.table_name(0)), table);
        UserColumns columns;
        columns.set_user_id("user_id");
        columns.set_user_group_id("user_group_id");
        columns.set_user_last_name("user_last_name");
        columns.set_user_first_name("user_first_name");
        columns.set_user_middle_name("user_middle_name");
        columns.set_user_description("user_description");
        QCOMPARE(request.user_columns().SerializeAsString(), columns.SerializeAsString());
        QCOMPARE(WhereClauses(request.sql_clauses()),
                 (std::vector<std::string>{groupCondition.toStdString(), "(user_id NOT IN (0, 1, 100001, 100009))"}));
        QCOMPARE(OrderByClauses(request.sql_clauses()),
                 (std::vector<std::string>{"user_last_name", "user_middle_name", "user_first_name"}));

        QCOMPARE(Texts(unselected()), (QStringList{"Lee, Ann B.", "Young, Eve"}));
        QCOMPARE(unselected()->item(0)->type(), int(UserType));
        QCOMPARE(unselected()->item(0)->data(UserRole).value<User>().user_id(), 100004u);
        QVERIFY(groups()->findItems(group, Qt::MatchExactly).isEmpty());
    }

    // In these rows Include, Add and Remove need a picked item, while the three All buttons need
    // something left in their list. Including Sales leaves Audit, so Include All stays on and the
    // two users turn Add All on. The radio buttons change with My Groups and with nothing else
    // here.
    void buttonsFollowTheModes_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<ControlStates>("states");

        // Home, My; Include, Include All, Add, Add All, Remove, Remove All.
        const QStringList included{"init", "group Sales", "Include"};
        QTest::newRow("home groups") << QStringList{"init"}
                                     << ControlStates{true, false, false, true, false, false, false, false};
        QTest::newRow("my groups") << QStringList{"init", "My Groups"}
                                   << ControlStates{false, true, false, true, false, false, false, false};
        QTest::newRow("a group picked") << QStringList{"init", "group Sales"}
                                        << ControlStates{true, false, true, true, false, false, false, false};
        QTest::newRow("included, a group left")
            << included << ControlStates{true, false, false, true, false, true, false, false};
        QTest::newRow("all included") << QStringList{"init", "Include All"}
                                      << ControlStates{true, false, false, false, false, true, false, false};
        // Include All empties the group list and Add All selects both users. Removing Ann puts her
        // back, and picking her there turns Add on next to Add All. Eve is still selected, which
        // keeps Remove All on, while Include and Include All are off for lack of groups.
        QTest::newRow("a user picked enables Add and Add All")
            << QStringList{"init", "Include All", "Add All", "selected Lee, Ann B.", "Remove", "unselected Lee, Ann B."}
            << ControlStates{true, false, false, false, true, true, false, true};
        QTest::newRow("one added") << included + QStringList{"unselected Young, Eve", "Add"}
                                   << ControlStates{true, false, false, true, false, true, false, true};
        QTest::newRow("all added") << included + QStringList{"Add All"}
                                   << ControlStates{true, false, false, true, false, false, false, true};
        QTest::newRow("a selected user picked enables Remove and Remove All")
            << included + QStringList{"Add All", "selected Young, Eve"}
            << ControlStates{true, false, false, true, false, false, true, true};
        QTest::newRow("one removed, one left") << included + QStringList{"Add All", "selected Young, Eve", "Remove"}
                                               << ControlStates{true, false, false, true, false, true, false, true};
        QTest::newRow("all removed") << included + QStringList{"Add All", "Remove All"}
                                     << ControlStates{true, false, false, true, false, true, false, false};
    }

    void buttonsFollowTheModes()
    {
        QFETCH(QStringList, steps);
        QFETCH(ControlStates, states);

        for (QString const& step : steps) {
            runStep(step);
        }
        QCOMPARE(controlStates(), states);
    }

    // A dash marks a control the mode is not expected to change. Modes 1 and 2 belong to the two
    // listings: they set the radio buttons and clear Add and Add All but leave the remove buttons
    // alone, which fits a selection that outlives a new listing. Modes 10 and 14 turn on a button
    // together with its All partner.
    void eachModeSetsItsControls_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("radios");
        QTest::addColumn<QString>("buttons");

        // Home Groups, My Groups; Include, Include All, Add, Add All, Remove, Remove All.
        QTest::newRow("0") << 0 << "off off"
                           << "off off off off off off";
        QTest::newRow("1") << 1 << "on off"
                           << "off on off off - -";
        QTest::newRow("2") << 2 << "off on"
                           << "off on off off - -";
        QTest::newRow("3") << 3 << "- -"
                           << "off - - - - -";
        QTest::newRow("4") << 4 << "- -"
                           << "on - - - - -";
        QTest::newRow("5") << 5 << "- -"
                           << "off - - - - -";
        QTest::newRow("6") << 6 << "- -"
                           << "off off - - - -";
        QTest::newRow("7") << 7 << "- -"
                           << "- - off off - -";
        QTest::newRow("8") << 8 << "- -"
                           << "- - - on - -";
        QTest::newRow("9") << 9 << "- -"
                           << "- - off - - -";
        QTest::newRow("10") << 10 << "- -"
                            << "- - on on - -";
        QTest::newRow("11") << 11 << "- -"
                            << "- - - - off off";
        QTest::newRow("12") << 12 << "- -"
                            << "- - - - - on";
        QTest::newRow("13") << 13 << "- -"
                            << "- - - - off -";
        QTest::newRow("14") << 14 << "- -"
                            << "- - - - on on";
    }

    // Emits each mode directly, without clicks. The same action is measured twice, once for the
    // checked state of the radio buttons and once for the enabled state of the push buttons.
    void eachModeSetsItsControls()
    {
        QFETCH(int, mode);
        QFETCH(QString, radios);
        QFETCH(QString, buttons);

        auto const enter = [this, mode] { emit widget()->setMode(mode); };
        QList<QRadioButton*> radioButtons{radio("Home Groups"), radio("My Groups")};
        // Radio buttons of one group exclude each other; the table sets each alone.
        for (QRadioButton* const radioButton : radioButtons) {
            radioButton->setAutoExclusive(false);
        }
        QCOMPARE(ModeEffect(radioButtons, "checked", enter), radios);
        QList<QPushButton*> pushButtons;
        for (char const* const text : {"Include", "Include All", "Add", "Add All", "Remove", "Remove All"}) {
            pushButtons << button(text);
        }
        QCOMPARE(ModeEffect(pushButtons, "enabled", enter), buttons);
    }

    // Users of the widget can follow its setMode signal, so the order of the modes matters. The
    // listings give 1, 2 and 1 again, Add All gives 12 and Remove All gives 11. Modes outside
    // these four, such as those around Include All, are filtered out and may change without
    // failing this test.
    void aWizardPageSeesTheListingAndSelectionModes()
    {
        QSignalSpy modes(widget(), &SelectUsersWidget::setMode);
        for (QString const& step : {"init", "My Groups", "Home Groups", "Include All", "Add All", "Remove All"}) {
            runStep(step);
        }
        QList<int> seen;
        for (QList<QVariant> const& mode : modes) {
            if (QList<int>{1, 2, 11, 12}.contains(mode.at(0).toInt())) {
                seen << mode.at(0).toInt();
            }
        }
        QCOMPARE(seen, (QList<int>{1, 2, 1, 12, 11}));
        QVERIFY(widget()->selectedItems().isEmpty());
    }

    // Sales and Audit both answer with Ann and Eve, which makes four users for two requests. Ann
    // was selected beforehand and Eve came with the first group, so one unselected row remains.
    void aUserInTwoGroupsIsListedOnce()
    {
        m_dialog->addUser(MakeUser(100004, "Ann", "Lee", "B."));
        runStep("init");
        runStep("Include All");
        // Both groups list Ann and Eve; Ann is selected already.
        QCOMPARE(Received<SelectUserRequest>(*m_server, common::SelectUserOp).size(), std::size_t(2));
        QCOMPARE(Texts(unselected()), QStringList{"Young, Eve"});
        QCOMPARE(Texts(selected()), QStringList{"Lee, Ann B."});
    }

    // The second call names the same user and is ignored as a whole, including its ExcludeUser.
    // The request therefore lists just 0 and 1 as excluded, without 100001. A separate dialog is
    // needed because the fixture's already has this user set.
    void setUserIdIgnoresTheSameUser()
    {
        SelectUsersDialog dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.setUserId(LoggedOnUserId, SelectUsersWidget::DoNotExcludeUser);
        dialog.setUserId(LoggedOnUserId, SelectUsersWidget::ExcludeUser);
        dialog.init();
        ClickItem(dialog.findChildren<QListWidget*>().at(0), "Sales");
        Click(ButtonWithText<QPushButton>(dialog, "Include"));
        const std::vector<SelectUserRequest> requests = Received<SelectUserRequest>(*m_server, common::SelectUserOp);
        QCOMPARE(requests.size(), std::size_t(1));
        QCOMPARE(requests.at(0).sql_clauses().where_clause(1), std::string("(user_id NOT IN (0, 1))"));
    }

    void aSystemUserListsNoGroups_data()
    {
        QTest::addColumn<unsigned>("userId");
        QTest::newRow("nobody") << 0u;
        QTest::newRow("the highest system user") << 99999u;
    }

    // Nothing may be asked for such a user, neither by init() nor by the click on My Groups. The
    // modes 1 and 2 must still be emitted, so the radio buttons and whoever listens to the signal
    // follow the choice even though no group is listed.
    void aSystemUserListsNoGroups()
    {
        QFETCH(unsigned, userId);

        SelectUsersDialog dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.setUserId(userId, SelectUsersWidget::ExcludeUser);
        SelectUsersWidget* const picker = dialog.findChild<SelectUsersWidget*>();
        QSignalSpy modes(picker, &SelectUsersWidget::setMode);
        dialog.init();
        Click(ButtonWithText<QRadioButton>(dialog, "My Groups"));
        QCOMPARE(m_server->requests().size(), std::size_t(0));
        QCOMPARE(modes.count(), 2);
        QCOMPARE(modes.at(0).at(0).toInt(), 1);
        QCOMPARE(modes.at(1).at(0).toInt(), 2);
    }

    // The id alone decides: the second 100004 is refused although the last name differs, and the
    // first entry stays as it was. The single setMode signal shows that a refused user leaves the
    // controls untouched.
    void addUserRefusesADuplicate()
    {
        QSignalSpy modes(widget(), &SelectUsersWidget::setMode);
        m_dialog->addUser(MakeUser(100004, "Ann", "Lee"));
        m_dialog->addUser(MakeUser(100004, "Ann", "Lee-Smith"));
        QCOMPARE(modes.count(), 1);
        QCOMPARE(Texts(selected()), QStringList{"Lee, Ann"});
    }

    // Unlike the documents dialog, this one lets the user confirm without a choice, and the result
    // is then an empty Users message.
    void okAcceptsAnEmptyChoice()
    {
        m_dialog->init();
        Click(m_dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QCOMPARE(m_dialog->selectedUsers().user_size(), 0);
    }

    // The reply has Eve (100005) before Ann (100004), but the result starts with Ann: it follows
    // the sorted rows of the selected list. Two groups bring each user twice, and still there are
    // two entries.
    void selectedUsersAreTheSelectedListInItsOrder()
    {
        runStep("init");
        runStep("Include All");
        runStep("Add All");
        const Users users = m_dialog->selectedUsers();
        QCOMPARE(users.user_size(), 2);
        QCOMPARE(users.user(0).user_id(), 100004u);
        QCOMPARE(users.user(1).user_id(), 100005u);
        QCOMPARE(widget()->selectedItems().size(), 2);
    }

    // Reset has to return from My Groups to Home Groups and list those afresh. Ann, left
    // unselected, disappears with the old listing, while Eve, already added, stays.
    void resetListsTheHomeGroupsAgainAndKeepsTheSelection()
    {
        for (QString const& step : {"init", "My Groups", "Include All", "unselected Young, Eve", "Add"}) {
            runStep(step);
        }
        Click(m_dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Reset));
        QVERIFY(radio("Home Groups")->isChecked());
        QCOMPARE(Texts(groups()), (QStringList{"Audit", "Sales"}));
        QCOMPARE(unselected()->count(), 0);
        QCOMPARE(Texts(selected()), QStringList{"Young, Eve"});
    }

    // The number is the zero-based place of the group whose reply goes wrong, and equally the
    // count of good replies before it. The rows cover both kinds of group and three ways of
    // failing.
    void aFailedIncludeShowsNoneOfItsUsers_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<int>("failing");
        QTest::addColumn<testserver::ScriptedReply>("failure");

        testserver::ScriptedReply const none = testsupport::NoReply();
        testserver::ScriptedReply const brokenOff = testsupport::BrokenOffReply();
        QTest::newRow("home groups: the first without reply") << "Home Groups" << 0 << none;
        QTest::newRow("home groups: the second refused") << "Home Groups" << 1 << Failing(common::DatabaseEr);
        QTest::newRow("my groups: the second broken off after the header") << "My Groups" << 1 << brokenOff;
    }

    // Including several groups in one click is one result: when one of them
    // cannot be read, no user of the others is shown and every group stays,
    // so that a part never passes for the whole and the user can try again;
    // no later group is asked for.
    void aFailedIncludeShowsNoneOfItsUsers()
    {
        QFETCH(QString, radio);
        QFETCH(int, failing);
        QFETCH(testserver::ScriptedReply, failure);

        // Adds a second personal group, so that the My Groups row also has a first group that
        // succeeds and a second that fails.
        m_server->setReply(common::SelectUserGroupOp, Succeeding(UserGroupsReply({{30, "Friends"}, {31, "Team"}})));
        runStep("init");
        runStep(radio);
        QStringList const listed = Texts(groups());
        QCOMPARE(listed.size(), 2);
        // The good replies name Dan, who is not in the standing reply from init(). If a part of
        // the failed attempt were kept, he would turn up either in the check for an empty list or
        // next to Ann and Eve after the retry.
        for (int group = 0; group < failing; ++group) {
            m_server->queueReply(common::SelectUserOp, Succeeding(UsersReply({MakeUser(100006, "Dan", "Moss")})));
        }
        m_server->queueReply(common::SelectUserOp, failure);
        // Has to exist before the click, as the warning is a modal box and would hold up the test
        // if nothing closed it.
        ModalBoxCloser closer;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Look-up 42 failed"));
        runStep("Include All");

        QCOMPARE(Received<SelectUserRequest>(*m_server, common::SelectUserOp).size(), std::size_t(failing + 1));
        QCOMPARE(closer.texts(), QStringList{"The list could not be read from the server. Please try again."});
        QCOMPARE(Texts(groups()), listed);
        QCOMPARE(unselected()->count(), 0);
        QVERIFY(button("Include All")->isEnabled());

        // Every group read: their users once each, and no group left.
        runStep("Include All");
        // The queue is used up, so the standing reply answers this time: both groups return Ann
        // and Eve, and each is listed once. The box count stays at one, the one from the failed
        // try.
        QCOMPARE(Texts(unselected()), (QStringList{"Lee, Ann B.", "Young, Eve"}));
        QCOMPARE(groups()->count(), 0);
        QCOMPARE(closer.texts().size(), 1);
    }

    // The first listing succeeds, so there are groups on screen that the failed one has to clear.
    // Home Groups stays checked, and the controls are those of mode 1.
    void aFailedGroupListingWarns()
    {
        runStep("init");
        m_server->setReply(common::SelectGroupOp, Failing(common::DatabaseEr));
        ModalBoxCloser closer;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Look-up 35 failed"));
        runStep("Home Groups");
        QCOMPARE(closer.texts(), QStringList{"The list could not be read from the server. Please try again."});
        QCOMPARE(groups()->count(), 0);
        QCOMPARE(controlStates(), (ControlStates{true, false, false, true, false, false, false, false}));
    }

    // Include looks at the type of each picked item. The stranger leads to a log entry and no
    // request, and Sales, picked along with it, is still asked for. Audit alone remains
    // afterwards, so both picked items have left the list.
    void anItemOfAnUnknownTypeIsSkippedAndLogged()
    {
        runStep("init");
        // The item adds itself to the list given as its parent, which then owns it. UserType is a
        // type the dialog gives to its users, not to either kind of group.
        new QListWidgetItem(QStringLiteral("Stranger"), groups(), UserType);
        LogCapture log;
        runStep("group Stranger");
        runStep("group Sales");
        runStep("Include");
        QVERIFY(log.text().find("QListWidgetItem type unknown.") != std::string::npos);
        QCOMPARE(Received<SelectUserRequest>(*m_server, common::SelectUserOp).size(), std::size_t(1));
        QCOMPARE(Texts(groups()), QStringList{"Audit"});
    }
};

// Supplies main() with the application object the widgets need. The .moc include goes with it,
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSelectUsersDialog)
#include "tst_selectusersdialog.moc"
