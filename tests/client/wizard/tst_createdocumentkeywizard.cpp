#include "wizard/createdocumentkeyconfirmationwizardpage.h"
#include "wizard/createdocumentkeyintroductionwizardpage.h"
#include "wizard/createdocumentkeywizard.h"
#include "wizard/selectactivedayswizardpage.h"
#include "wizard/selectactivehourswizardpage.h"
#include "wizard/selectactivemonthswizardpage.h"
#include "wizard/selectactivestatuswizardpage.h"
#include "wizard/selectdocumentkeypermissionswizardpage.h"
#include "wizard/selectdocumentkeyuserwizardpage.h"
#include "wizard/selectdocumentversionwizardpage.h"
#include "wizard/selectexpirationdatewizardpage.h"
#include "wizard/selectpasscodewizardpage.h"
#include "wizard/selectsessiondurationwizardpage.h"

#include "client/wizard/keywizardtesting.h"
#include "gui/dialog/selectuserswidget.h"
#include "support/consoletesting.h"
#include "support/logcapture.h"
#include "support/modalboxcloser.h"

#include "insertdocumentkeyrequest.pb.h"
#include "selectdocumentreply.pb.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLocale>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>
#include <vector>

using namespace keywizardtesting;
using pickertesting::Received;
using pickertesting::Succeeding;

namespace {

unsigned const DocumentId = 7;
char const* const DocumentName = "Budget <2026> & %1";

char const* const NewestRevision = "2024-05-14 09:31:07.123456789012";
char const* const OlderRevision = "2023-01-02 03:04:05.000000000000";

User const Doe = MakeUser(100002, "Doe", "Jane", "Q");
User const Roe = MakeUser(100003, "Roe", "Rick", "");
// A name written to look like markup and like place markers.
// Read as markup, the last name would read /dev/zero without end.
User const OBrien = MakeUser(100004, "<b>O'Brien & %1</b><img src=\"/dev/zero\">", "Ann", "%2");

using Adjustment = std::function<void(SecurityDescriptor&)>;
using UserList = std::vector<User>;

// The permission boxes, in the order of the page.
QStringList const PermissionBoxes{"Allow the contents of the document to be viewed",
                                  "Allow the contents of the document to be updated",
                                  "Allow the contents of the document to be copied from the clipboard",
                                  "Allow the contents of the document to be copied to the clipboard",
                                  "Allow the contents of the document to be exported to a text file",
                                  "Allow the contents of the document to be exported to a PDF file",
                                  "Allow the contents of the document to be printed",
                                  "Allow the contents of the document to be searched"};

Driver const PreviousVersion = ClickOn("SelectDocumentVersionWizardPage", {"&Previous version"});

SelectDocumentReply Revisions(std::vector<char const*> const& sysStarts)
{
    SelectDocumentReply reply;
    for (char const* const sysStart : sysStarts) {
        Document* const document = reply.add_document();
        document->set_document_id(DocumentId);
        document->set_sys_start(sysStart);
    }
    return reply;
}

// The key the server should receive for the user: the template's settings
// as adjusted, without audits and expiration action.
DocumentKey ExpectedKey(User const& user, QString const& revision, Adjustment const& adjust)
{
    DocumentKey key;
    key.set_document_key_document_id(DocumentId);
    key.set_document_key_user_id(user.user_id());
    key.set_document_key_user_last_name(user.user_last_name());
    key.set_document_key_user_first_name(user.user_first_name());
    key.set_document_key_user_middle_name(user.user_middle_name());
    key.set_document_key_document_name(DocumentName);
    key.set_document_key_document_revision(revision.toStdString());
    SecurityDescriptor descriptor = DefaultDescriptor();
    adjust(descriptor);
    *key.mutable_document_key_security_descriptor() = descriptor;
    return key;
}

QString UserEntries(UserList const& users)
{
    QString entries;
    for (User const& user : users) {
        entries += QString("<li>%1, %2 %3</li>")
                       .arg(QString::fromStdString(user.user_last_name()).toHtmlEscaped(),
                            QString::fromStdString(user.user_first_name()).toHtmlEscaped(),
                            QString::fromStdString(user.user_middle_name()).toHtmlEscaped());
    }
    return entries;
}

// The summary's sections for a wizard left as it opens, in order: version,
// permissions, status, months, days, hours, session, expiration, passcode,
// users.
QStringList DefaultSections(UserList const& users)
{
    QDate const expiry = UtcToday().addYears(1);
    return {"The document key will access the current version of the document.<br /><br/>",
            "The document key will have the following permissions associated with it: <ul><li>Allow the contents "
            "of the document to be viewed</li></ul>",
            "The document key will have an active status.<br /><br />",
            "The document key will be active during the following months:<ul><li>January</li><li>February</li>"
            "<li>March</li><li>April</li><li>May</li><li>June</li><li>July</li><li>August</li><li>September</li>"
            "<li>October</li><li>November</li><li>December</li></ul>",
            "The document key will be active on the following days:<ul><li>Monday</li><li>Tuesday</li>"
            "<li>Wednesday</li><li>Thursday</li><li>Friday</li><li>Saturday</li><li>Sunday</li></ul>",
            "The document key will not be restricted to a time interval during the day.<br />",
            "The document key will not have a session duration associated with it.<br />",
            QString("The document key's expiration date will be %1, in %2 days.<br />")
                .arg(DayText(expiry), QString::number(UtcToday().daysTo(expiry))),
            "The document key will not have a passcode.<br />",
            "A document key with these selections will be created for each of the following users:<ul>"
                + UserEntries(users) + "</ul>"};
}

enum Section
{
    VersionSection,
    PermissionsSection,
    StatusSection,
    MonthsSection,
    DaysSection,
    HoursSection,
    DurationSection,
    ExpirationSection,
    PasscodeSection,
    UsersSection
};

using SectionChanges = std::map<int, QString>;

} // namespace

Q_DECLARE_METATYPE(Adjustment)
Q_DECLARE_METATYPE(UserList)
Q_DECLARE_METATYPE(SectionChanges)

// The create-document-key wizard as its openers use it: the keys it makes
// for the chosen users as the loopback server receives them, its summary,
// and the choices for which it refuses to finish.
class TestCreateDocumentKeyWizard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pagesInOrder();
    void keysAsTheServerReceivesThem_data();
    void keysAsTheServerReceivesThem();
    void keysLeaveAuditsAndExpirationActionAbsent();
    void summary_data();
    void summary();
    void summaryFollowsChangedChoices();
    void finishIsRefusedForIncompleteChoices_data();
    void finishIsRefusedForIncompleteChoices();
    void passcodeIsOnlyStoredEncoded();

private:
    void open(UserList const& users);
    void confirm(Driver const& driver);

    QTranslator m_translator;
    std::unique_ptr<testserver::TestServer> m_server;
    std::unique_ptr<CreateDocumentKeyWizard> m_wizard;
};

void TestCreateDocumentKeyWizard::initTestCase()
{
    // Texts shown to the user follow the default locale; texts stored in a
    // key never do (this test also runs under an Arabic system locale).
    m_server = SetUpKeyWizards(m_translator);
    QVERIFY(m_server);
}

void TestCreateDocumentKeyWizard::init()
{
    m_server->clearRequests();
    m_server->setReply(common::SelectDocumentOp, Succeeding(Revisions({NewestRevision, OlderRevision})));
}

void TestCreateDocumentKeyWizard::cleanup()
{
    m_wizard.reset();
}

// The wizard shown, with the users pre-selected as the message editor
// pre-selects a message's addressees.
void TestCreateDocumentKeyWizard::open(UserList const& users)
{
    m_wizard = std::make_unique<CreateDocumentKeyWizard>(DocumentId, DocumentName, nullptr);
    for (User const& user : users) {
        m_wizard->getSelectDocumentKeyUserWizardPage()->getSelectUsersWidget()->addUser(user);
    }
    m_wizard->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_wizard.get()));
}

void TestCreateDocumentKeyWizard::confirm(Driver const& driver)
{
    driver(*m_wizard);
    GoToPage(*m_wizard, "CreateDocumentKeyConfirmationWizardPage");
}

void TestCreateDocumentKeyWizard::pagesInOrder()
{
    open({});
    CreateDocumentKeyWizard const& wizard = *m_wizard;
    QCOMPARE(wizard.windowTitle(), QString("Create Document Key Wizard"));
    QVERIFY(!wizard.windowIcon().isNull());
    QCOMPARE(wizard.minimumSize(), QSize(800, 600));
    QCOMPARE(wizard.wizardStyle(), QWizard::ModernStyle);
    QCOMPARE(wizard.getDocumentId(), DocumentId);
    QCOMPARE(wizard.getDocumentName(), QString(DocumentName));

    QList<QWizardPage*> const pages{wizard.getCreateDocumentKeyIntroductionWizardPage(),
                                    wizard.getSelectDocumentVersionWizardPage(),
                                    wizard.getSelectDocumentKeyPermissionsWizardPage(),
                                    wizard.getSelectActiveStatusWizardPage(),
                                    wizard.getSelectActiveMonthsWizardPage(),
                                    wizard.getSelectActiveDaysWizardPage(),
                                    wizard.getSelectActiveHoursWizardPage(),
                                    wizard.getSelectSessionDurationWizardPage(),
                                    wizard.getSelectExpirationDateWizardPage(),
                                    wizard.getSelectPasscodeWizardPage(),
                                    wizard.getSelectDocumentKeyUserWizardPage(),
                                    wizard.getCreateDocumentKeyConfirmationWizardPage()};
    QCOMPARE(wizard.pageIds().size(), pages.size());
    for (int id = 0; id < pages.size(); ++id) {
        QCOMPARE(wizard.page(id), pages.at(id));
    }

    QWizardPage const* const intro = pages.first();
    QCOMPARE(intro->title(), QString("Introduction"));
    QCOMPARE(intro->subTitle(), QString("This wizard will guide you through the creation of a document key."));
    QVERIFY(!intro->pixmap(QWizard::WatermarkPixmap).isNull());
    QVERIFY(!intro->pixmap(QWizard::LogoPixmap).isNull());
    QWizardPage const* const last = pages.last();
    QCOMPARE(last->title(), QString("Confirmation"));
    QCOMPARE(last->subTitle(), QString("Please confirm your selections."));
    QVERIFY(!last->pixmap(QWizard::LogoPixmap).isNull());
    QTextEdit const* const view = last->findChild<QTextEdit*>();
    QVERIFY(view->isReadOnly());
    QCOMPARE(view->focusPolicy(), Qt::NoFocus);
    QCOMPARE(view->textInteractionFlags(), Qt::NoTextInteraction);
}

void TestCreateDocumentKeyWizard::keysAsTheServerReceivesThem_data()
{
    QTest::addColumn<Driver>("driver");
    QTest::addColumn<UserList>("users");
    QTest::addColumn<QString>("revision");
    QTest::addColumn<Adjustment>("adjust");
    QTest::addColumn<QString>("passcode");

    Driver const none = [](QWizard&) {};
    Adjustment const unchanged = [](SecurityDescriptor&) {};
    QString const current = "9999-12-31 00:00:00.000000000000";

    QTest::newRow("defaults") << none << UserList{Doe} << current << unchanged << QString();
    QTest::newRow("three users, in the list's order")
        << none << UserList{Roe, Doe, OBrien} << current << unchanged << QString();
    QTest::newRow("every permission, previous version")
        << Steps({PreviousVersion, ClickOn("SelectDocumentKeyPermissionsWizardPage", PermissionBoxes.mid(1))})
        << UserList{Doe} << NewestRevision << Adjustment([](SecurityDescriptor& d) { d.set_permissions(0xFC3); })
        << QString();
    // The search box is the page's last, but bit 6.
    QTest::newRow("search only") << ClickOn("SelectDocumentKeyPermissionsWizardPage",
                                            {PermissionBoxes.first(), PermissionBoxes.last()})
                                 << UserList{Doe} << current
                                 << Adjustment([](SecurityDescriptor& d) { d.set_permissions(0x40); }) << QString();
    QTest::newRow("no permission") << ClickOn("SelectDocumentKeyPermissionsWizardPage", {PermissionBoxes.first()})
                                   << UserList{Doe} << current
                                   << Adjustment([](SecurityDescriptor& d) { d.set_permissions(0); }) << QString();
    QTest::newRow("inactive, not in March, December, on Sundays and Wednesdays")
        << Steps({ClickOn("SelectActiveStatusWizardPage", {"Enable active status"}),
                  ClickOn("SelectActiveMonthsWizardPage", {"March", "December"}),
                  ClickOn("SelectActiveDaysWizardPage", {"Sunday", "Wednesday"})})
        << UserList{Doe} << current << Adjustment([](SecurityDescriptor& d) { d.set_active(0xECFF6); }) << QString();
    QTest::newRow("restricted hours") << Hours(QTime(9, 30), QTime(17, 0)) << UserList{Doe} << current
                                      << Adjustment([](SecurityDescriptor& d) {
                                             d.set_active_from("09:30:00");
                                             d.set_active_to("17:00:00");
                                             d.set_active_region("America/New_York");
                                         })
                                      << QString();
    QTest::newRow("90 minutes, tomorrow, passcode")
        << Steps({Duration(90, false), Expiration(UtcToday().addDays(1)), Passcode("2580")}) << UserList{Doe, Roe}
        << current << Adjustment([](SecurityDescriptor& d) {
               d.set_session_duration(5400);
               d.set_expiration_date(UtcToday().addDays(1).toString(Qt::ISODate).toStdString()
                                     + " 00:00:00.000000000000");
               d.set_password("encoded");
           })
        << "2580";
    QTest::newRow("8 hours, one week")
        << Steps({Duration(8, true), ClickOn("SelectExpirationDateWizardPage", {"1 Week"})}) << UserList{Doe} << current
        << Adjustment([](SecurityDescriptor& d) {
               d.set_session_duration(28800);
               d.set_expiration_date(UtcToday().addDays(7).toString(Qt::ISODate).toStdString()
                                     + " 00:00:00.000000000000");
           })
        << QString();
}

void TestCreateDocumentKeyWizard::keysAsTheServerReceivesThem()
{
    QFETCH(Driver, driver);
    QFETCH(UserList, users);
    QFETCH(QString, revision);
    QFETCH(Adjustment, adjust);
    QFETCH(QString, passcode);

    // The opener: construct, pre-select, exec, insert one key per user.
    CreateDocumentKeyWizard wizard(DocumentId, DocumentName, nullptr);
    for (User const& user : users) {
        wizard.getSelectDocumentKeyUserWizardPage()->getSelectUsersWidget()->addUser(user);
    }
    QCOMPARE(ExecAnswered(wizard, driver), int(QDialog::Accepted));
    m_server->clearRequests();
    SendInserts<InsertDocumentKeyRequest>(
        common::InsertDocumentKeyOp, wizard.documentKeys(),
        [](InsertDocumentKeyRequest& request) { return request.mutable_document_key(); });

    std::vector<InsertDocumentKeyRequest> const received =
        Received<InsertDocumentKeyRequest>(*m_server, common::InsertDocumentKeyOp);
    // One key per user of the selected list, in the list's order.
    UserList const listed = ListedUsers(wizard.getSelectDocumentKeyUserWizardPage()->selectedItems(), users);
    QCOMPARE(listed.size(), users.size());
    QCOMPARE(received.size(), users.size());
    for (testserver::RecordedRequest const& request : m_server->requests()) {
        QCOMPARE(request.header.minorOpcode, common::NoOp);
    }
    for (std::size_t index = 0; index < users.size(); ++index) {
        DocumentKey key = received.at(index).document_key();
        CheckPasscode(*key.mutable_document_key_security_descriptor(), passcode);
        CompareSerialized(key, ExpectedKey(listed.at(index), revision, adjust));
    }
}

void TestCreateDocumentKeyWizard::keysLeaveAuditsAndExpirationActionAbsent()
{
    open({Doe, Roe});
    DocumentKey const keyTemplate = m_wizard->documentKey();
    SecurityDescriptor const& template_ = keyTemplate.document_key_security_descriptor();
    QVERIFY(template_.has_audits() && template_.audits() == 0);
    QVERIFY(template_.has_expiration_action() && template_.expiration_action() == 0);
    QVERIFY(!m_wizard->documentKey().has_document_key_document_id());
    QVERIFY(!m_wizard->documentKey().has_document_key_user_id());
    for (DocumentKey const& key : m_wizard->documentKeys()) {
        QVERIFY(!key.document_key_security_descriptor().has_audits());
        QVERIFY(!key.document_key_security_descriptor().has_expiration_action());
        QVERIFY(!key.document_key_security_descriptor().has_session_date());
        QVERIFY(!key.has_document_key_properties());
        QVERIFY(!key.has_document_key_creation_date());
        QVERIFY(!key.has_document_key_description());
    }
}

void TestCreateDocumentKeyWizard::summary_data()
{
    QTest::addColumn<Driver>("driver");
    QTest::addColumn<SectionChanges>("changes");

    QDate const tomorrow = UtcToday().addDays(1);
    QTest::newRow("defaults") << Driver([](QWizard&) {}) << SectionChanges{};
    QTest::newRow("previous version")
        << PreviousVersion
        << SectionChanges{
               {VersionSection,
                "The document key will access version <u>2024-05-14 09:31:07.123456</u> of the document.<br /><br/>"}};
    QTest::newRow("no permission") << ClickOn("SelectDocumentKeyPermissionsWizardPage", {PermissionBoxes.first()})
                                   << SectionChanges{
                                          {PermissionsSection,
                                           "<FONT COLOR=\"RED\">The document key does not have any permissions "
                                           "associated with it.</FONT><br />"}};
    QTest::newRow("every permission, in the summary's order")
        << ClickOn("SelectDocumentKeyPermissionsWizardPage", PermissionBoxes.mid(1))
        << SectionChanges{{PermissionsSection,
                           "The document key will have the following permissions associated with it: <ul>"
                           "<li>Allow the contents of the document to be viewed</li>"
                           "<li>Allow the contents of the document to be exported to a text file</li>"
                           "<li>Allow the contents of the document to be exported to a PDF file</li>"
                           "<li>Allow the contents of the document to be updated</li>"
                           "<li>Allow the contents of the document to be copied to the clipboard</li>"
                           "<li>Allow the contents of the document to be copied from the clipboard</li>"
                           "<li>Allow the contents of the document to be printed</li>"
                           "<li>Allow the contents of the document to be searched</li></ul>"}};
    QTest::newRow("never active")
        << Steps({ClickOn("SelectActiveStatusWizardPage", {"Enable active status"}),
                  UncheckGroup("SelectActiveMonthsWizardPage"), UncheckGroup("SelectActiveDaysWizardPage")})
        << SectionChanges{
               {StatusSection, "<FONT COLOR=\"RED\">The document key will not have an active status.</FONT><br />"},
               {MonthsSection,
                "<FONT COLOR=\"RED\">The document key will not be active during any months.</FONT><br />"},
               {DaysSection, "<FONT COLOR=\"RED\">The document key will not be active on any days.</FONT><br />"}};
    QTest::newRow("some months and days")
        << Steps({ClickOn("SelectActiveMonthsWizardPage",
                          {"January", "March", "April", "May", "June", "July", "August", "September", "October",
                           "November"}),
                  ClickOn("SelectActiveDaysWizardPage", {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday"})})
        << SectionChanges{{MonthsSection,
                           "The document key will be active during the following months:<ul>"
                           "<li>February</li><li>December</li></ul>"},
                          {DaysSection,
                           "The document key will be active on the following days:<ul>"
                           "<li>Saturday</li><li>Sunday</li></ul>"}};
    QTest::newRow("restricted hours")
        << Hours(QTime(9, 30), QTime(17, 0))
        << SectionChanges{{HoursSection,
                           "The document key will be active during the time interval from 9:30 AM to "
                           "5:00 PM.<br />"}};
    QTest::newRow("90 minutes") << Duration(90, false)
                                << SectionChanges{{DurationSection,
                                                   "The document key will have a session duration "
                                                   "of 90 minutes.<br />"}};
    QTest::newRow("8 hours") << Duration(8, true)
                             << SectionChanges{{DurationSection,
                                                "The document key will have a session duration of 8 "
                                                "hours.<br />"}};
    QTest::newRow("tomorrow") << Expiration(tomorrow)
                              << SectionChanges{{ExpirationSection,
                                                 QString("The document key's expiration date will be %1, "
                                                         "tommorrow.<br />")
                                                     .arg(DayText(tomorrow))}};
    QTest::newRow("passcode") << Passcode("2580")
                              << SectionChanges{{PasscodeSection,
                                                 "The document key has a passcode that has been "
                                                 "entered and validated.<br />"}};
}

void TestCreateDocumentKeyWizard::summary()
{
    QFETCH(Driver, driver);
    QFETCH(SectionChanges, changes);

    UserList const users{OBrien, Doe};
    open(users);
    ModalBoxCloser const warnings;
    confirm(driver);
    QStringList sections = DefaultSections(users);
    for (auto const& change : changes) {
        sections[change.first] = change.second;
    }
    QTextEdit const* const view = m_wizard->currentPage()->findChild<QTextEdit*>();
    QCOMPARE(view->document()->toHtml(), Rendered(view, sections.join(QString())));
    // A user's name is shown as typed, never read as markup or markers.
    QVERIFY(view->toPlainText().contains("<b>O'Brien & %1</b><img src=\"/dev/zero\">, Ann %2"));
    QVERIFY(warnings.texts().isEmpty());
}

void TestCreateDocumentKeyWizard::summaryFollowsChangedChoices()
{
    open({Doe});
    confirm(Duration(90, false));
    QVERIFY(Sentence(m_wizard->currentPage()).contains("session duration of 90 minutes."));

    while (!m_wizard->currentPage()->inherits("SelectSessionDurationWizardPage")) {
        Back(*m_wizard);
    }
    // Going back keeps the choice.
    QVERIFY(m_wizard->field("restrictedDuration").toBool());
    ChooseDuration(*m_wizard, 3, true);
    confirm([](QWizard&) {});
    QVERIFY(Sentence(m_wizard->currentPage()).contains("session duration of 3 hours."));
    QCOMPARE(m_wizard->documentKey().document_key_security_descriptor().session_duration(), 10800u);
}

void TestCreateDocumentKeyWizard::finishIsRefusedForIncompleteChoices_data()
{
    QTest::addColumn<QTime>("from");
    QTest::addColumn<QTime>("to");

    // Such hours would be stored as a key active all day.
    QTest::newRow("equal times") << QTime(9, 0) << QTime(9, 0);
    QTest::newRow("whole day") << QTime(0, 0) << QTime(0, 0);
}

void TestCreateDocumentKeyWizard::finishIsRefusedForIncompleteChoices()
{
    QFETCH(QTime, from);
    QFETCH(QTime, to);

    open({});
    GoToPage(*m_wizard, "SelectDocumentKeyUserWizardPage");
    // No user chosen: the wizard cannot go on.
    QVERIFY(!m_wizard->button(QWizard::NextButton)->isEnabled());
    m_wizard->getSelectDocumentKeyUserWizardPage()->getSelectUsersWidget()->addUser(Doe);
    QTRY_VERIFY(m_wizard->button(QWizard::NextButton)->isEnabled());

    while (!m_wizard->currentPage()->inherits("SelectActiveHoursWizardPage")) {
        Back(*m_wizard);
    }
    ChooseHours(*m_wizard, from, to, "America/New_York");
    QVERIFY(!m_wizard->button(QWizard::NextButton)->isEnabled());
    ChooseHours(*m_wizard, QTime(9, 0), QTime(17, 0), "America/New_York");
    confirm([](QWizard&) {});
    QVERIFY(FinishEnabled(*m_wizard));
}

void TestCreateDocumentKeyWizard::passcodeIsOnlyStoredEncoded()
{
    QStringList messages;
    static QStringList* captured = nullptr;
    captured = &messages;
    QtMessageHandler const previous = qInstallMessageHandler(
        [](QtMsgType, QMessageLogContext const&, QString const& message) { captured->append(message); });
    LogCapture const log;

    open({Doe, Roe});
    confirm(Passcode("97531"));
    QVector<DocumentKey> const keys = m_wizard->documentKeys();
    std::string const first = m_wizard->documentKey().document_key_security_descriptor().password();
    std::string const second = m_wizard->documentKey().document_key_security_descriptor().password();
    qInstallMessageHandler(previous);

    Cryptographer const* const cryptographer = TheCryptographer::instance();
    std::string const hash = cryptographer->hashPassword("97531");
    // Every template is encoded under a fresh salt...
    QVERIFY(first != second);
    QVERIFY(cryptographer->decodePassword(hash, first));
    QVERIFY(cryptographer->decodePassword(hash, second));
    // ...and the keys of one run share one encoding.
    QCOMPARE(keys.size(), 2);
    QCOMPARE(keys.at(0).document_key_security_descriptor().password(),
             keys.at(1).document_key_security_descriptor().password());
    QVERIFY(cryptographer->decodePassword(hash, keys.at(0).document_key_security_descriptor().password()));
    for (DocumentKey const& key : keys) {
        QVERIFY(key.SerializeAsString().find(hash) == std::string::npos);
    }
    QVERIFY(!m_wizard->currentPage()->findChild<QTextEdit*>()->toHtml().contains("97531"));
    QVERIFY(log.text().find("97531") == std::string::npos);
    QVERIFY(!messages.join('\n').contains("97531"));
}

QTEST_MAIN(TestCreateDocumentKeyWizard)
#include "tst_createdocumentkeywizard.moc"
