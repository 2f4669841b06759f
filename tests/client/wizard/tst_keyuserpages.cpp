/*
 * Opens a create-key wizard, clicks through to the page that picks users, and compares what is
 * listed, when Next is enabled and what the server was asked. One logged-on server is shared by
 * the whole run, so init() clears its record and sets the standing replies before each row. open()
 * then queues the reply about the holders, builds the wizard named by the row's "kind" column and
 * shows it, and goToUserPage() clicks on to the page. The tests read the page's three lists by
 * position, and cleanup() drops the wizard so that no selection carries over.
 */
#include "wizard/createdocumentkeywizard.h"
#include "wizard/createfolderkeywizard.h"
#include "wizard/selectdocumentkeyuserwizardpage.h"
#include "wizard/selectfolderkeyuserwizardpage.h"

#include "gui/dialog/selectuserswidget.h"
#include "gui/lib/itemdata.h"
#include "library/gui/dialog/pickertesting.h"
#include "support/modalboxcloser.h"

#include "keypagetesting.h"

#include "selectdocumentreply.pb.h"
#include "selectgroupreply.pb.h"
#include "selectuserreply.pb.h"
#include "selectuserrequest.pb.h"

#include <QListWidget>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include <memory>

using namespace pickertesting;

namespace {

char const* const LookUpFailedText = "The list could not be read from the server. Please try again.";

// Already holds a key for the document or folder.
const std::uint32_t HolderId = 200002;
// A second holder, so that the exclusion is seen to take in every row of the reply and not just
// the first.
const std::uint32_t OtherHolderId = 200005;

// The pages list a user as "Last, First": MakeUser(200003, "Ann", "Lee") is looked for as "Lee,
// Ann".
User MakeUser(std::uint32_t id, char const* first, char const* last)
{
    User user;
    user.set_user_id(id);
    user.set_user_first_name(first);
    user.set_user_last_name(last);
    return user;
}

SelectUserReply UsersReply(std::vector<User> const& users)
{
    SelectUserReply reply;
    for (User const& user : users) {
        *reply.add_user() = user;
    }
    return reply;
}

SelectGroupReply SalesGroup()
{
    SelectGroupReply reply;
    // The reply owns the group that add_group() returns, so filling it in here changes the reply
    // and nothing has to be freed.
    Group* const group = reply.add_group();
    group->set_group_id(20);
    group->set_group_name("Sales");
    return reply;
}

testserver::ScriptedReply Holders()
{
    return Succeeding(UsersReply({MakeUser(HolderId, "Bo", "Holder"), MakeUser(OtherHolderId, "Cy", "Holder")}));
}

// A create-key wizard of either kind and its user page.
struct KeyWizard
{
    std::unique_ptr<QWizard> wizard;
    // Points into the wizard, which owns its pages, so it must not be used once the wizard is
    // gone.
    KeyUserWizardPage* page;
};

// Any kind other than "document" gives the folder wizard. The ids 7 and 40 come back in the where
// clauses that holdersAreQueriedOnce() expects.
KeyWizard OpenKeyWizard(QString const& kind)
{
    if (kind == "document") {
        auto wizard = std::make_unique<CreateDocumentKeyWizard>(7, "Plan", nullptr);
        // Fetched before the move: the braces below are evaluated from left to right, so the local
        // pointer would already be null when the page was asked for.
        KeyUserWizardPage* const page = wizard->getSelectDocumentKeyUserWizardPage();
        return {std::move(wizard), page};
    }
    auto wizard = std::make_unique<CreateFolderKeyWizard>(40, "Projects", nullptr);
    KeyUserWizardPage* const page = wizard->getSelectFolderKeyUserWizardPage();
    return {std::move(wizard), page};
}

} // namespace

// The user pages of the create-key wizards against the loopback test server:
// the query for the users who already hold a key as the server receives it,
// the holders and the logged-on user never offered, Next that follows the
// selected list, and a failed query that keeps the page incomplete.
class TestKeyUserPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pageShowsItsHeader_data();
    void pageShowsItsHeader();
    void holdersAreQueriedOnce_data();
    void holdersAreQueriedOnce();
    void holdersAndLoggedOnUserAreNotOffered_data();
    void holdersAndLoggedOnUserAreNotOffered();
    void nextFollowsTheSelectedList_data();
    void nextFollowsTheSelectedList();
    void preselectedUsersMakeThePageComplete_data();
    void preselectedUsersMakeThePageComplete();
    void failedHoldersQueryKeepsThePageIncomplete_data();
    void failedHoldersQueryKeepsThePageIncomplete();
    void selectionSurvivesGoingBack_data();
    void selectionSurvivesGoingBack();

private:
    // Adds the "kind" column that open() fetches. A test with a table of its own has to add that
    // column itself.
    void addKinds() const;
    // Opens the wizard of the row's kind, whose user page is answered the
    // holders; the user, if any, comes pre-selected.
    void open(testserver::ScriptedReply const& holders = Holders(), User const* preselected = nullptr);
    // Clicks Next until the user page shows; the boxes seen on the way.
    QStringList goToUserPage();
    // Includes the Sales group and adds every user it lists.
    void addEveryoneFromSales();
    // By position on the page: 0 holds the groups, 1 the users on offer, 2 the selected users. An
    // index past the end gives null.
    QListWidget* list(int index) const { return m_keyWizard.page->findChildren<QListWidget*>().value(index); }
    // Finds the button by its English text, so it depends on the translator installed in
    // initTestCase().
    QPushButton* button(char const* text) const { return ButtonWithText<QPushButton>(*m_keyWizard.page, text); }
    bool nextEnabled() const { return m_keyWizard.wizard->button(QWizard::NextButton)->isEnabled(); }

    QTranslator m_translator;
    std::unique_ptr<testserver::TestServer> m_server;
    KeyWizard m_keyWizard;
    // Declared after the wizard, so that it is also destroyed before the models it was made for.
    std::unique_ptr<ModelTesters> m_modelTesters;
};

void TestKeyUserPages::initTestCase()
{
    testserver::trustTestAuthority();
    QVERIFY(keypagetesting::InstallEnglishUnderArabicLocale(m_translator));
    m_server = LogOnToTestServer();
    QVERIFY(m_server);
}

void TestKeyUserPages::init()
{
    m_server->clearRequests();
    m_server->setReply(common::SelectDocumentOp, Succeeding(SelectDocumentReply()));
    m_server->setReply(common::SelectGroupOp, Succeeding(SalesGroup()));
    // Answers the user look-ups that come after the queued one, such as the one made by Include.
    // Neither user is a holder.
    m_server->setReply(common::SelectUserOp,
                       Succeeding(UsersReply({MakeUser(200003, "Ann", "Lee"), MakeUser(200004, "Eve", "Young")})));
}

void TestKeyUserPages::cleanup()
{
    // The testers go first, while the page they were built on still exists. Assigning an empty
    // KeyWizard then deletes the wizard and nulls the page pointer with it.
    m_modelTesters.reset();
    m_keyWizard = KeyWizard();
}

void TestKeyUserPages::addKinds() const
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("document") << "document";
    QTest::newRow("folder") << "folder";
}

void TestKeyUserPages::open(testserver::ScriptedReply const& holders, User const* preselected)
{
    QFETCH(QString, kind);
    // The first look-up of users is the page's: who holds a key already.
    m_server->queueReply(common::SelectUserOp, holders);
    m_keyWizard = OpenKeyWizard(kind);
    QVERIFY(m_keyWizard.page);
    // Added before the wizard is shown, so the user is already selected when the page is first
    // reached.
    if (preselected) {
        m_keyWizard.page->getSelectUsersWidget()->addUser(*preselected);
    }
    m_modelTesters = std::make_unique<ModelTesters>(*m_keyWizard.page);
    m_keyWizard.wizard->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_keyWizard.wizard.get()));
}

QStringList TestKeyUserPages::goToUserPage()
{
    // Has to exist before the first click: a message box runs its own event loop, and Click()
    // would not return until something closed the box.
    ModalBoxCloser closer;
    // The kinds may have different pages before this one, so it clicks until the page is current.
    // The limit of 12 ends the loop if an earlier page never lets Next through.
    for (int step = 0; step < 12 && m_keyWizard.wizard->currentPage() != m_keyWizard.page; ++step) {
        Click(m_keyWizard.wizard->button(QWizard::NextButton));
    }
    // On failure QCOMPARE returns without a value, which a function returning QStringList does not
    // allow, hence the lambda.
    [&] { QCOMPARE(m_keyWizard.wizard->currentPage(), m_keyWizard.page); }();
    return closer.texts();
}

// Include works on the group clicked in list 0 and fills list 1; Add All then moves those users to
// list 2. The three steps only work in this order.
void TestKeyUserPages::addEveryoneFromSales()
{
    ClickItem(list(0), "Sales");
    Click(button("Include"));
    Click(button("Add All"));
}

void TestKeyUserPages::pageShowsItsHeader_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("subTitle");
    QTest::newRow("document") << "document"
                              << "Please select the users for whom a copy of the document key is to be created.";
    QTest::newRow("folder") << "folder"
                            << "Please select the users for whom a copy of the folder key is to be created.";
}

void TestKeyUserPages::pageShowsItsHeader()
{
    open();
    QCOMPARE(m_keyWizard.page->title(), QString("Select User"));
    QTEST(m_keyWizard.page->subTitle(), "subTitle");
    // The picker's controls sit on the page itself.
    QCOMPARE(m_keyWizard.page->layout(), m_keyWizard.page->getSelectUsersWidget()->getLayout());
    // Read without going to the page, so the groups have to be listed as soon as the wizard is
    // open.
    QCOMPARE(Texts(list(0)), QStringList({"Sales"}));
}

void TestKeyUserPages::holdersAreQueriedOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("where");
    QTest::newRow("document")
        << "document"
        << "(user_id IN (SELECT document_key_user_id FROM vesk_document_key WHERE document_key_document_id = 7))";
    QTest::newRow("folder") << "folder"
                            << "(user_id IN (SELECT folder_key_user_id FROM vesk_folder_key WHERE folder_key_folder_id "
                               "= 40))";
}

void TestKeyUserPages::holdersAreQueriedOnce()
{
    open();
    // Reaching the page before counting means that a second query made on entering it would be
    // caught too.
    goToUserPage();
    std::vector<testserver::RecordedRequest> sent;
    for (testserver::RecordedRequest const& request : m_server->requests()) {
        // The server also records the look-ups of groups and documents, so only those of users are
        // kept.
        if (request.header.majorOpcode == common::SelectUserOp) {
            sent.push_back(request);
        }
    }
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent[0].header.minorOpcode, common::NoOp);
    SelectUserRequest request;
    QVERIFY(request.ParseFromString(sent[0].body));
    QCOMPARE(request.table_name_size(), 1);
    QCOMPARE(request.table_name(0), std::string("vesk_user"));
    QCOMPARE(request.sql_clauses().where_clause_size(), 1);
    QTEST(QString::fromStdString(request.sql_clauses().where_clause(0)), "where");
    QCOMPARE(request.sql_clauses().order_by_clause_size(), 1);
    QCOMPARE(request.sql_clauses().order_by_clause(0), std::string("user_last_name"));
    QVERIFY(request.user_columns().has_user_id());
}

void TestKeyUserPages::holdersAndLoggedOnUserAreNotOffered_data()
{
    addKinds();
}

void TestKeyUserPages::holdersAndLoggedOnUserAreNotOffered()
{
    open();
    goToUserPage();
    // Forgets the holders query, so that the only user look-up left to find is the one made by
    // Include.
    m_server->clearRequests();
    ClickItem(list(0), "Sales");
    Click(button("Include"));

    const std::vector<SelectUserRequest> included = Received<SelectUserRequest>(*m_server, common::SelectUserOp);
    QCOMPARE(included.size(), std::size_t(1));
    QCOMPARE(included[0].sql_clauses().where_clause_size(), 2);
    // 100001 is the logged-on user; 200002 and 200005 are the two holders from the queued reply.
    // The exclusion is part of the query, so the server is asked to leave them out.
    QCOMPARE(included[0].sql_clauses().where_clause(1), std::string("(user_id NOT IN (0, 1, 100001, 200002, 200005))"));
    QCOMPARE(Texts(list(1)), QStringList({"Lee, Ann", "Young, Eve"}));
}

void TestKeyUserPages::nextFollowsTheSelectedList_data()
{
    addKinds();
}

void TestKeyUserPages::nextFollowsTheSelectedList()
{
    open();
    QCOMPARE(goToUserPage(), QStringList());
    QVERIFY(!nextEnabled());
    QVERIFY(m_keyWizard.page->selectedItems().isEmpty());

    ClickItem(list(0), "Sales");
    Click(button("Include"));
    // Users merely on offer do not count; Next waits for list 2.
    QVERIFY(!nextEnabled());
    ClickItem(list(1), "Young, Eve");
    Click(button("Add"));
    QVERIFY(nextEnabled());
    QList<QListWidgetItem*> const chosen = m_keyWizard.page->selectedItems();
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen[0]->type(), int(UserType));
    // The item carries the whole User record and not just the text shown, so the wizard can tell
    // users of the same name apart.
    QCOMPARE(chosen[0]->data(UserRole).value<User>().user_id(), 200004u);

    ClickItem(list(2), "Young, Eve");
    Click(button("Remove"));
    QVERIFY(!nextEnabled());
    // Works after the removal because Young is on offer again, beside Lee.
    Click(button("Add All"));
    QVERIFY(nextEnabled());
    Click(button("Remove All"));
    QVERIFY(!nextEnabled());
}

void TestKeyUserPages::preselectedUsersMakeThePageComplete_data()
{
    addKinds();
}

void TestKeyUserPages::preselectedUsersMakeThePageComplete()
{
    // As the message editor does for addressees who lack a key.
    const User addressee = MakeUser(200007, "Di", "Addressee");
    open(Holders(), &addressee);
    QCOMPARE(goToUserPage(), QStringList());
    // Nothing was clicked on the page: the user added before it was shown is enough.
    QVERIFY(nextEnabled());
    QCOMPARE(Texts(list(2)), QStringList({"Addressee, Di"}));
}

void TestKeyUserPages::failedHoldersQueryKeepsThePageIncomplete_data()
{
    addKinds();
}

void TestKeyUserPages::failedHoldersQueryKeepsThePageIncomplete()
{
    open(Failing(common::DatabaseEr));
    QVERIFY(!m_keyWizard.page->areKeyHoldersExcluded());
    // The one warning turns up between opening the wizard and reaching the page, and
    // goToUserPage() collects it.
    QCOMPARE(goToUserPage(), QStringList({LookUpFailedText}));
    addEveryoneFromSales();
    QCOMPARE(Texts(list(2)), QStringList({"Lee, Ann", "Young, Eve"}));
    // The same selection enables Next in the other tests. Here it stays off because the page does
    // not know who already holds a key.
    QVERIFY(!nextEnabled());
}

void TestKeyUserPages::selectionSurvivesGoingBack_data()
{
    addKinds();
}

void TestKeyUserPages::selectionSurvivesGoingBack()
{
    open();
    goToUserPage();
    addEveryoneFromSales();
    Click(m_keyWizard.wizard->button(QWizard::NextButton));
    // Makes sure that the page was really left; otherwise the checks after Back would prove
    // nothing.
    QVERIFY(m_keyWizard.wizard->currentPage() != m_keyWizard.page);
    Click(m_keyWizard.wizard->button(QWizard::BackButton));
    QCOMPARE(m_keyWizard.wizard->currentPage(), m_keyWizard.page);
    QCOMPARE(Texts(list(2)), QStringList({"Lee, Ann", "Young, Eve"}));
    QVERIFY(nextEnabled());
}

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included below, after
// the definition.
QTEST_MAIN(TestKeyUserPages)
#include "tst_keyuserpages.moc"
