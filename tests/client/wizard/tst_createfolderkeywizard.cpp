#include "wizard/createfolderkeyconfirmationwizardpage.h"
#include "wizard/createfolderkeywizard.h"
#include "wizard/selectfolderkeyuserwizardpage.h"

#include "client/wizard/keywizardtesting.h"
#include "gui/dialog/selectuserswidget.h"
#include "support/modalboxcloser.h"

#include "insertfolderkeyrequest.pb.h"

#include <QLocale>
#include <QTranslator>
#include <QtTest>

#include <memory>
#include <vector>

using namespace keywizardtesting;
using pickertesting::Received;

namespace {

unsigned const FolderId = 40;
char const* const FolderName = "Projects <2026> & %1";

User const Doe = MakeUser(100002, "Doe", "Jane", "Q");
User const Roe = MakeUser(100003, "Roe", "Rick", "");
User const OBrien = MakeUser(100004, "<b>O'Brien & %1</b>", "Ann", "%2");

using Adjustment = std::function<void(SecurityDescriptor&)>;
using UserList = std::vector<User>;

char const* const View = "Allow the contents of the folder to be viewed";
char const* const Search = "Allow the contents of the folder to be searched";

Driver ClickPermissions(QStringList const& boxes)
{
    return ClickOn("SelectFolderKeyPermissionsWizardPage", boxes);
}

FolderKey ExpectedKey(User const& user, Adjustment const& adjust)
{
    FolderKey key;
    key.set_folder_key_folder_id(FolderId);
    key.set_folder_key_user_id(user.user_id());
    key.set_folder_key_user_last_name(user.user_last_name());
    key.set_folder_key_user_first_name(user.user_first_name());
    key.set_folder_key_user_middle_name(user.user_middle_name());
    key.set_folder_key_folder_name(FolderName);
    SecurityDescriptor descriptor = DefaultDescriptor();
    adjust(descriptor);
    *key.mutable_folder_key_security_descriptor() = descriptor;
    return key;
}

} // namespace

Q_DECLARE_METATYPE(Adjustment)
Q_DECLARE_METATYPE(UserList)

// The create-folder-key wizard as its opener uses it: the keys it makes for
// the chosen users as the loopback server receives them, and its summary,
// which differs from a document key's in its permissions and its words.
class TestCreateFolderKeyWizard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void pagesInOrder();
    void keysAsTheServerReceivesThem_data();
    void keysAsTheServerReceivesThem();
    void summary_data();
    void summary();
    void hoursAKeyCannotStoreAreRefused();

private:
    void open(UserList const& users);

    QTranslator m_translator;
    std::unique_ptr<testserver::TestServer> m_server;
    std::unique_ptr<CreateFolderKeyWizard> m_wizard;
};

void TestCreateFolderKeyWizard::initTestCase()
{
    m_server = SetUpKeyWizards(m_translator);
    QVERIFY(m_server);
}

void TestCreateFolderKeyWizard::cleanup()
{
    m_wizard.reset();
}

void TestCreateFolderKeyWizard::open(UserList const& users)
{
    m_wizard = std::make_unique<CreateFolderKeyWizard>(FolderId, FolderName, nullptr);
    for (User const& user : users) {
        m_wizard->getSelectFolderKeyUserWizardPage()->getSelectUsersWidget()->addUser(user);
    }
    m_wizard->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_wizard.get()));
}

void TestCreateFolderKeyWizard::pagesInOrder()
{
    open({});
    CreateFolderKeyWizard const& wizard = *m_wizard;
    QCOMPARE(wizard.windowTitle(), QString("Create Folder Key Wizard"));
    QVERIFY(!wizard.windowIcon().isNull());
    QCOMPARE(wizard.minimumSize(), QSize(800, 600));
    QCOMPARE(wizard.getFolderId(), FolderId);
    QCOMPARE(wizard.getFolderName(), QString(FolderName));

    QStringList classes;
    for (int id : wizard.pageIds()) {
        classes << wizard.page(id)->metaObject()->className();
    }
    QCOMPARE(classes,
             QStringList({"CreateFolderKeyIntroductionWizardPage", "SelectFolderKeyPermissionsWizardPage",
                          "SelectActiveStatusWizardPage", "SelectActiveMonthsWizardPage", "SelectActiveDaysWizardPage",
                          "SelectActiveHoursWizardPage", "SelectSessionDurationWizardPage",
                          "SelectExpirationDateWizardPage", "SelectPasscodeWizardPage", "SelectFolderKeyUserWizardPage",
                          "CreateFolderKeyConfirmationWizardPage"}));
    QCOMPARE(static_cast<QObject*>(wizard.page(9)), static_cast<QObject*>(wizard.getSelectFolderKeyUserWizardPage()));
    QCOMPARE(static_cast<QObject*>(wizard.page(10)),
             static_cast<QObject*>(wizard.getCreateFolderKeyConfirmationWizardPage()));

    QWizardPage const* const intro = wizard.page(0);
    QCOMPARE(intro->subTitle(), QString("This wizard will guide you through the creation of a folder key."));
    QVERIFY(!intro->pixmap(QWizard::WatermarkPixmap).isNull());
    QCOMPARE(wizard.page(10)->title(), QString("Confirmation"));
    QCOMPARE(wizard.page(10)->subTitle(), QString("Please confirm your selections."));
}

void TestCreateFolderKeyWizard::keysAsTheServerReceivesThem_data()
{
    QTest::addColumn<Driver>("driver");
    QTest::addColumn<UserList>("users");
    QTest::addColumn<Adjustment>("adjust");
    QTest::addColumn<QString>("passcode");

    Adjustment const unchanged = [](SecurityDescriptor&) {};
    QTest::newRow("defaults, two users") << Driver([](QWizard&) {}) << UserList{Roe, Doe} << unchanged << QString();
    QTest::newRow("search only") << ClickPermissions({View, Search}) << UserList{Doe}
                                 << Adjustment([](SecurityDescriptor& d) { d.set_permissions(0x40); }) << QString();
    QTest::newRow("view and search") << ClickPermissions({Search}) << UserList{Doe}
                                     << Adjustment([](SecurityDescriptor& d) { d.set_permissions(0x41); }) << QString();
    QTest::newRow("no permission") << ClickPermissions({View}) << UserList{Doe}
                                   << Adjustment([](SecurityDescriptor& d) { d.set_permissions(0); }) << QString();
    QTest::newRow("hours, session, expiry, passcode") << Steps(
        {Hours(QTime(22, 0), QTime(23, 30)), Duration(45, false),
         ClickOn("SelectExpirationDateWizardPage", {"2 Weeks"}),
         Passcode("13")}) << UserList{Doe} << Adjustment([](SecurityDescriptor& d) {
        d.set_active_from("22:00:00");
        d.set_active_to("23:30:00");
        d.set_active_region("America/New_York");
        d.set_session_duration(2700);
        d.set_expiration_date(UtcToday().addDays(14).toString(Qt::ISODate).toStdString() + " 00:00:00.000000000000");
        d.set_password("encoded");
    }) << "13";
}

void TestCreateFolderKeyWizard::keysAsTheServerReceivesThem()
{
    QFETCH(Driver, driver);
    QFETCH(UserList, users);
    QFETCH(Adjustment, adjust);
    QFETCH(QString, passcode);

    CreateFolderKeyWizard wizard(FolderId, FolderName, nullptr);
    for (User const& user : users) {
        wizard.getSelectFolderKeyUserWizardPage()->getSelectUsersWidget()->addUser(user);
    }
    QCOMPARE(ExecAnswered(wizard, driver), int(QDialog::Accepted));
    m_server->clearRequests();
    SendInserts<InsertFolderKeyRequest>(common::InsertFolderKeyOp, wizard.folderKeys(),
                                        [](InsertFolderKeyRequest& request) { return request.mutable_folder_key(); });

    std::vector<InsertFolderKeyRequest> const received =
        Received<InsertFolderKeyRequest>(*m_server, common::InsertFolderKeyOp);
    // One key per user of the selected list, in the list's order.
    UserList const listed = ListedUsers(wizard.getSelectFolderKeyUserWizardPage()->selectedItems(), users);
    QCOMPARE(listed.size(), users.size());
    QCOMPARE(received.size(), users.size());
    for (std::size_t index = 0; index < users.size(); ++index) {
        FolderKey key = received.at(index).folder_key();
        // Neither audits nor an expiration action: the server sets them.
        QVERIFY(!key.folder_key_security_descriptor().has_audits());
        QVERIFY(!key.folder_key_security_descriptor().has_expiration_action());
        CheckPasscode(*key.mutable_folder_key_security_descriptor(), passcode);
        CompareSerialized(key, ExpectedKey(listed.at(index), adjust));
    }
    FolderKey const keyTemplate = wizard.folderKey();
    QVERIFY(keyTemplate.folder_key_security_descriptor().has_audits());
    QVERIFY(!keyTemplate.has_folder_key_folder_id());
}

void TestCreateFolderKeyWizard::summary_data()
{
    QTest::addColumn<Driver>("driver");
    QTest::addColumn<QString>("permissions");

    QTest::newRow("view") << Driver([](QWizard&) {})
                          << "The folder key will have the following permissions associated with it:<ul><li>Allow "
                             "the contents of the folder to be viewed</li></ul>";
    QTest::newRow("search only") << ClickPermissions({View, Search})
                                 << "The folder key will have the following permissions associated with it:<ul><li>"
                                    "Allow the contents of the folder to be searched</li></ul>";
    QTest::newRow("both") << ClickPermissions({Search})
                          << "The folder key will have the following permissions associated with it:<ul><li>Allow "
                             "the contents of the folder to be viewed</li><li>Allow the contents of the folder to be "
                             "searched</li></ul>";
    QTest::newRow("none") << ClickPermissions({View})
                          << "<FONT COLOR=\"RED\">The folder key does not have any permissions associated with "
                             "it.</FONT><br />";
}

void TestCreateFolderKeyWizard::summary()
{
    QFETCH(Driver, driver);
    QFETCH(QString, permissions);

    open({OBrien});
    ModalBoxCloser const warnings;
    driver(*m_wizard);
    Steps({UncheckGroup("SelectActiveDaysWizardPage"), Duration(2, true), Passcode("4711")})(*m_wizard);
    GoToPage(*m_wizard, "CreateFolderKeyConfirmationWizardPage");

    QDate const expiry = UtcToday().addYears(1);
    QString const html = permissions + "The folder key will have an active status.<br /><br />"
        + "The folder key will be active during the following months:<ul><li>January</li><li>February</li>"
          "<li>March</li><li>April</li><li>May</li><li>June</li><li>July</li><li>August</li><li>September</li>"
          "<li>October</li><li>November</li><li>December</li></ul>"
        + "<FONT COLOR=\"RED\">The folder key will not be active on any days.</FONT><br />"
        + "The folder key will not be restricted to a time interval during the day.<br />"
        + "The folder key will have a session duration of 2 hours.<br />"
        + QString("The folder key's expiration date will be %1, in %2 days.<br />")
              .arg(DayText(expiry), QString::number(UtcToday().daysTo(expiry)))
        + "The folder key has a passcode that has been entered and validated.<br />"
        + "A folder key with these selections will be created for each of the following users:<ul>"
          "<li>&lt;b&gt;O'Brien &amp; %1&lt;/b&gt;, Ann %2</li></ul>";
    QTextEdit const* const view = m_wizard->currentPage()->findChild<QTextEdit*>();
    QCOMPARE(view->document()->toHtml(), Rendered(view, html));
    QVERIFY(warnings.texts().isEmpty());
}

void TestCreateFolderKeyWizard::hoursAKeyCannotStoreAreRefused()
{
    open({Doe});
    Hours(QTime(12, 0), QTime(12, 0))(*m_wizard);
    QVERIFY(!m_wizard->button(QWizard::NextButton)->isEnabled());
}

QTEST_MAIN(TestCreateFolderKeyWizard)
#include "tst_createfolderkeywizard.moc"
