/*
 * Checks how ConfirmKeyAccess and OpenDocumentThroughKey accept or refuse a key, and what the
 * latter sends to the server. Keys are built to meet chosen conditions at a fixed moment, a
 * ModalBoxCloser answers the windows that appear and records them, and the tests compare the
 * return value, the windows shown and the requests received. One server, one session and one bus
 * serve the whole run, while each data row gets a fresh window and an emptied request list. The
 * closer has to exist before the call under test, since the call waits for its windows to be
 * answered.
 */
#include "gui/dialog/keyaccess.h"
#include "support/applicationidentity.h"
#include "support/keytesting.h"
#include "support/modalboxcloser.h"
#include "support/passcodekeypad.h"
#include "support/testsession.h"

#include "component/applicationcomponentbase.h"
#include "core/lib/common.h"
#include "core/proxy/documentkeywriter.h"
#include "core/proxy/folderkeywriter.h"
#include "core/proxy/keyclock.h"
#include "core/proxy/keycondition.h"
#include "gui/abstract/abstractviewwindow.h"
#include "resources/translations/translations.h"
#include "testserver/testserver.h"

#include "selectdocumentrequest.pb.h"
#include "updatedocumentkeyrequest.pb.h"

#include <QTranslator>
#include <QtTest>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

namespace {

const std::uint32_t UserId = 100001;
const std::uint32_t SessionId = 5150;
// Also written out as 7 in the expected where clauses and in the expected warning about the
// revision, so a change here has to be made there too.
unsigned const DocumentId = 7;
unsigned const FolderId = 9;

// As a key's revision this stands for the current version, and the select is then the same as with
// no revision at all.
char const* const Never = "9999-12-31 00:00:00.000000000000";
char const* const Revision = "2026-03-04 05:06:07.123456789012";
// Starts with a zero on purpose: a check that compared numbers instead of digits would accept 425
// as well.
char const* const Passcode = "0425";

// Bits of a descriptor's active mask. The fixed moment falls in this month and on this weekday, so
// clearing either bit makes the key inactive at that moment.
constexpr std::uint32_t July = 1u << 7;
constexpr std::uint32_t Wednesday = 1u << 16;

char const* const AccessDenied = "Access Denied";
char const* const SetPasscode = "Set Passcode";
// These texts are compared character for character with what the message boxes show, so any change
// of wording in the program has to be repeated here.
char const* const IncorrectPassword = "The user name or password you have entered is invalid. Please try again.";
char const* const NotActiveText = "The key is not active.";
char const* const NotActiveMonthText = "The key is not active during this month.";
char const* const NotActiveDayText = "The key is not active today.";
char const* const NotActiveNowText = "The key is not active at this time.";
char const* const HasExpiredDateText = "The expiration date of the key is invalid.";
char const* const ViewPermissionDeniedText = "The view pemission of the key has been disabled.";
char const* const RevisionInvalidText = "The document revision of the key is invalid.";

// A key's descriptor usable at the fixed moment, then made to meet each
// condition named in `conditions`.
SecurityDescriptor Descriptor(unsigned conditions)
{
    // Each branch changes its own bit or its own fields, so conditions can be combined freely:
    // NotActiveMonth | NotActiveDay clears bits 7 and 16 of the same mask and leaves the others
    // set.
    SecurityDescriptor descriptor = keytesting::UsableDescriptor();
    if (conditions & NotActive) {
        // Clears bit 0 alone; the month and weekday bits stay, so this condition does not bring on
        // the next two.
        descriptor.set_active(descriptor.active() & ~1u);
    }
    if (conditions & NotActiveMonth) {
        descriptor.set_active(descriptor.active() & ~July);
    }
    if (conditions & NotActiveDay) {
        descriptor.set_active(descriptor.active() & ~Wednesday);
    }
    if (conditions & NotActiveNow) {
        // A region the (empty) zone table does not hold: hours on UTC.
        descriptor.set_active_from("08:00:00");
        // The fixed moment has to lie outside 08:00:00 to 11:59:59 UTC for this condition to be
        // met.
        descriptor.set_active_to("11:59:59");
        descriptor.set_active_region("Etc/Unlisted");
    }
    if (conditions & SessionElapsed) {
        // Does not refuse a key by itself: the "session elapsed alone" row still reaches the
        // keypad.
        descriptor.set_session_duration(60);
        descriptor.set_session_date("2026-07-15 11:00:00");
    }
    if (conditions & HasExpiredDate) {
        // Midnight at the start of 15 July, which the fixed moment has to be past for the key to
        // count as expired.
        descriptor.set_expiration_date("2026-07-15 00:00:00.000000000000");
    }
    if (conditions & ViewPermissionDenied) {
        // Sets bits 1 to 11 and leaves bit 0 clear, so viewing is withheld while the other
        // permissions remain.
        descriptor.set_permissions(0xFFE);
    }
    return descriptor;
}

// Builds a key through the writer, which fills in the key it was given. The password is stored as
// passed, already encoded or not; an empty one gives a key that is accepted without a keypad.
DocumentKey MakeDocumentKey(unsigned conditions, std::string const& password)
{
    DocumentKey key;
    *key.mutable_document_key_security_descriptor() = Descriptor(conditions);
    DocumentKeyWriter writer(key);
    writer.setDocumentId(DocumentId);
    writer.setUserId(UserId);
    writer.setDocumentName("Plan");
    writer.setPassword(password);
    return key;
}

// The folder counterpart, with the same descriptor for the same conditions, so one expected
// outcome can be checked against both kinds of key.
FolderKey MakeFolderKey(unsigned conditions, std::string const& password)
{
    FolderKey key;
    *key.mutable_folder_key_security_descriptor() = Descriptor(conditions);
    FolderKeyWriter writer(key);
    writer.setFolderId(FolderId);
    writer.setUserId(UserId);
    writer.setFolderName("Projects");
    writer.setPassword(password);
    return key;
}

// What the user was shown, one entry per window: its title and, for a
// message box, its text.
using Shown = QList<QPair<QString, QString>>;

// Keeps the order in which the windows appeared, which the comparisons rely on: a keypad followed
// by a warning differs from a warning alone.
Shown ShownBy(ModalBoxCloser const& closer)
{
    Shown shown;
    for (ModalBoxCloser::Seen const& seen : closer.seen()) {
        shown << qMakePair(seen.title, seen.text);
    }
    return shown;
}

// The keypad is not a message box, so its text is recorded as empty.
Shown Keypad()
{
    return {qMakePair(QString(SetPasscode), QString())};
}

// Holds the refusal box alone, so a match also proves that the keypad did not appear.
Shown Refused(char const* text)
{
    return {qMakePair(QString(AccessDenied), QString(text))};
}

// The warning bears the same title as the keypad; its text is what tells the two entries apart.
Shown WrongPasscode()
{
    return Keypad() << qMakePair(QString(SetPasscode), QString(IncorrectPassword));
}

// How the test answers the keypad: the keys to press, Enter included, or
// nothing to close it.
using KeypadAnswer = std::optional<QString>;

// One answer serves every window of a call: the keypad gets the keys, and whatever else appears,
// such as the warning after a wrong passcode, is closed. The keys are captured by value because
// the returned function outlives this call.
ModalBoxCloser::Answer Answering(KeypadAnswer const& keys)
{
    return [keys](QWidget* window) {
        PasscodeDialog* const keypad = qobject_cast<PasscodeDialog*>(window);
        if (keypad && keys) {
            passcodekeypad::press(keypad, *keys);
        } else {
            window->close();
        }
    };
}

// Typed("") is still one key press, Enter on an empty keypad, unlike an empty KeypadAnswer, which
// closes the keypad.
QString Typed(char const* digits)
{
    return QString(digits) + QLatin1Char(passcodekeypad::Enter);
}

} // namespace

// Lets the test tables hold these types and QFETCH read them back. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(KeypadAnswer)
Q_DECLARE_METATYPE(Shown)

// Accepting a key at the moment it is used, in its document-key and
// folder-key forms, answered as a user would answer its boxes and keypad;
// and opening a document through a key, with the requests as the loopback
// server receives them from a window on the real bus.
class TestKeyAccess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void conditions_data();
    void conditions();
    void passcode_data();
    void passcode();

    void openingSendsSelectThroughKey_data();
    void openingSendsSelectThroughKey();
    void refusedOpeningSendsNothing_data();
    void refusedOpeningSendsNothing();

private:
    std::vector<testserver::RecordedRequest> received() const;

    QTranslator m_translator;
    // Members are destroyed in reverse order, so the window goes before the bus and the bus before
    // the server.
    std::unique_ptr<testserver::TestServer> m_server;
    std::unique_ptr<ApplicationComponentBase> m_bus;
    std::unique_ptr<AbstractViewWindow> m_window;
};

void TestKeyAccess::initTestCase()
{
    testserver::trustTestAuthority();
    testsupport::SetApplicationIdentity();
    QVERIFY(translations::Install(m_translator));
    // Gives local time a zero offset from UTC whatever the machine's zone; tzset() makes the C
    // library read the changed variable.
    qputenv("TZ", "UTC0");
    tzset();
    // Freezes the clock the keys are judged by, so that month, weekday, hours and expiry give the
    // same result on whatever day the tests run.
    KeyClock::setUniversalTime(boost::posix_time::time_from_string(keytesting::Now));

    m_server = std::make_unique<testserver::TestServer>();
    QVERIFY(m_server->start());
    QVERIFY(testsupport::LogOnToTestServer(*m_server, UserId, SessionId));
    // Made after the logon has succeeded. If a check above fails, QtTest runs none of the tests,
    // so they can rely on the bus being there.
    m_bus = std::make_unique<ApplicationComponentBase>();
}

// Runs before each data row, not just before each test function, so every row starts with a new
// window.
void TestKeyAccess::init()
{
    m_window = std::make_unique<AbstractViewWindow>(nullptr);
    QVERIFY(ConnectView(m_bus.get(), m_window.get()));
    // Comes last, so that the requests of the logon, of earlier rows and of connecting the window
    // are not counted.
    m_server->clearRequests();
}

void TestKeyAccess::cleanup()
{
    // The window is destroyed while the bus it was connected to still exists.
    m_window.reset();
}

void TestKeyAccess::cleanupTestCase()
{
    m_bus.reset();
    KeyClock::useSystemClock();
}

// Picks out the two kinds of request that opening a document can send, in the order they arrived,
// so other traffic on the session does not upset the counts or the indexes.
std::vector<testserver::RecordedRequest> TestKeyAccess::received() const
{
    std::vector<testserver::RecordedRequest> found;
    for (testserver::RecordedRequest const& request : m_server->requests()) {
        if (request.header.majorOpcode == common::SelectDocumentOp
            || request.header.majorOpcode == common::UpdateDocumentKeyOp) {
            found.push_back(request);
        }
    }
    return found;
}

void TestKeyAccess::conditions_data()
{
    QTest::addColumn<unsigned>("conditions");
    QTest::addColumn<Shown>("shown");

    QTest::newRow("usable") << 0u << Keypad();
    // An elapsed session is no reason for refusal; combined with another condition, as further
    // down, that other one names the refusal.
    QTest::newRow("session elapsed alone") << unsigned(SessionElapsed) << Keypad();
    QTest::newRow("not active") << unsigned(NotActive) << Refused(NotActiveText);
    QTest::newRow("not this month") << unsigned(NotActiveMonth) << Refused(NotActiveMonthText);
    QTest::newRow("not today") << unsigned(NotActiveDay) << Refused(NotActiveDayText);
    QTest::newRow("outside its hours") << unsigned(NotActiveNow) << Refused(NotActiveNowText);
    QTest::newRow("expired") << unsigned(HasExpiredDate) << Refused(HasExpiredDateText);
    QTest::newRow("viewing not granted") << unsigned(ViewPermissionDenied) << Refused(ViewPermissionDeniedText);

    // The first condition in the refusal order names the refusal.
    QTest::newRow("session elapsed, not today") << unsigned(SessionElapsed | NotActiveDay) << Refused(NotActiveDayText);
    // Taken together, these pairs fix the order: month before weekday, weekday before hours, hours
    // before expiry, expiry before viewing. The last row puts "not active" ahead of them all.
    QTest::newRow("not active, expired") << unsigned(NotActive | HasExpiredDate) << Refused(NotActiveText);
    QTest::newRow("not this month, not today")
        << unsigned(NotActiveMonth | NotActiveDay) << Refused(NotActiveMonthText);
    QTest::newRow("not today, outside its hours") << unsigned(NotActiveDay | NotActiveNow) << Refused(NotActiveDayText);
    QTest::newRow("outside its hours, expired") << unsigned(NotActiveNow | HasExpiredDate) << Refused(NotActiveNowText);
    QTest::newRow("expired, viewing not granted")
        << unsigned(HasExpiredDate | ViewPermissionDenied) << Refused(HasExpiredDateText);
    // Sets the low seven bits, as many as the conditions Descriptor tests for.
    QTest::newRow("every condition") << 0x7Fu << Refused(NotActiveText);
}

// Keys with a passcode, typed correctly: a refused key never asks for it.
void TestKeyAccess::conditions()
{
    QFETCH(unsigned, conditions);
    QFETCH(Shown, shown);
    // The right passcode is typed each time, so a key that gets as far as the keypad is accepted
    // and one that does not is refused. The expected windows therefore settle the result.
    bool const accepted = shown == Keypad();
    std::string const encoded = keytesting::EncodedPasscode(Passcode);

    {
        // Each form has its own block and its own closer, so the windows of the document key are
        // not counted again for the folder key.
        ModalBoxCloser const closer(Answering(Typed(Passcode)));
        QCOMPARE(ConfirmKeyAccess(m_window.get(), MakeDocumentKey(conditions, encoded)), accepted);
        QCOMPARE(ShownBy(closer), shown);
    }
    {
        ModalBoxCloser const closer(Answering(Typed(Passcode)));
        QCOMPARE(ConfirmKeyAccess(m_window.get(), MakeFolderKey(conditions, encoded)), accepted);
        QCOMPARE(ShownBy(closer), shown);
    }
}

void TestKeyAccess::passcode_data()
{
    // Goes into the key exactly as written, so rows can hold a password that is not properly
    // encoded.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<KeypadAnswer>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<Shown>("shown");
    QTest::addColumn<QString>("warning");

    QString const encoded = QString::fromStdString(keytesting::EncodedPasscode(Passcode));
    // No window appears, so the answer goes unused.
    QTest::newRow("no passcode") << QString() << KeypadAnswer() << true << Shown() << QString();
    QTest::newRow("right passcode") << encoded << KeypadAnswer(Typed(Passcode)) << true << Keypad() << QString();
    // 425 and 0425 are equal as numbers but not as passcodes.
    QTest::newRow("leading zero left out")
        << encoded << KeypadAnswer(Typed("425")) << false << WrongPasscode() << QString();
    // Closing the keypad and pressing Enter on nothing both refuse the key without the wrong
    // passcode warning.
    QTest::newRow("keypad closed") << encoded << KeypadAnswer() << false << Keypad() << QString();
    QTest::newRow("Enter on nothing") << encoded << KeypadAnswer(Typed("")) << false << Keypad() << QString();
    // The digits typed equal the stored text, yet the key is refused, because the stored text is
    // not in encoded form. The user sees the ordinary wrong passcode message; the reason goes to
    // the log.
    QTest::newRow("stored passcode not encoded")
        << QString(Passcode) << KeypadAnswer(Typed(Passcode)) << false << WrongPasscode()
        << "Key refused: its passcode cannot be checked (bad key size).";
    QTest::newRow("stored passcode cut short")
        << encoded.left(encoded.size() - 1) << KeypadAnswer(Typed(Passcode)) << false << WrongPasscode()
        << "Key refused: its passcode cannot be checked (bad key size).";
}

void TestKeyAccess::passcode()
{
    QFETCH(QString, stored);
    QFETCH(KeypadAnswer, answer);
    QFETCH(bool, accepted);
    QFETCH(Shown, shown);
    QFETCH(QString, warning);

    // Form 0 is the document key, form 1 the folder key.
    for (int form = 0; form < 2; ++form) {
        if (!warning.isEmpty()) {
            // Each call uses up one expected message, so it is announced anew for each form. The
            // test fails if the warning does not come.
            QTest::ignoreMessage(QtWarningMsg, warning.toUtf8().constData());
        }
        ModalBoxCloser const closer([this, answer](QWidget* window) {
            // Both the keypad and the warning have to belong to the window the key was used from.
            QCOMPARE(window->parentWidget(), static_cast<QWidget*>(m_window.get()));
            Answering(answer)(window);
        });
        bool const confirmed = form == 0 ? ConfirmKeyAccess(m_window.get(), MakeDocumentKey(0, stored.toStdString()))
                                         : ConfirmKeyAccess(m_window.get(), MakeFolderKey(0, stored.toStdString()));
        QCOMPARE(confirmed, accepted);
        QCOMPARE(ShownBy(closer), shown);
    }
}

void TestKeyAccess::openingSendsSelectThroughKey_data()
{
    // A null string leaves the key's revision unset, which is different from setting it to an
    // empty one.
    QTest::addColumn<QString>("revision");
    QTest::addColumn<bool>("unopened");
    QTest::addColumn<QString>("forClause");
    QTest::addColumn<QString>("where");

    QString const current = "document_id = 7";
    // A pinned version is found by its exact start, and its end must differ from the Never
    // timestamp, which excludes the current version.
    QString const pinned = "document_id = 7 AND sys_start = TIMESTAMP('2026-03-04 05:06:07.123456789012') "
                           "AND sys_end <> '9999-12-31 00:00:00.000000000000'";
    // Widens the select to the table's history, where the superseded versions are; the plain form
    // reads the current version alone.
    QString const history = "system_time FROM '1753-01-01 00:00:00.000000000000' "
                            "TO '9999-12-31 00:00:00.000000000000'";
    QTest::newRow("no revision") << QString() << false << QString() << current;
    QTest::newRow("revision of the current version") << QString(Never) << false << QString() << current;
    QTest::newRow("pinned revision") << QString(Revision) << false << history << pinned;
    // Opening a new key changes nothing in the select; it adds a second request that updates the
    // key.
    QTest::newRow("new key") << QString() << true << QString() << current;
    QTest::newRow("new key, pinned revision") << QString(Revision) << true << history << pinned;
}

void TestKeyAccess::openingSendsSelectThroughKey()
{
    QFETCH(QString, revision);
    QFETCH(bool, unopened);
    QFETCH(QString, forClause);
    QFETCH(QString, where);

    // Without a passcode there is no keypad, so the closer below must have seen no window at all.
    DocumentKey key = MakeDocumentKey(0, std::string());
    DocumentKeyWriter writer(key);
    if (!revision.isNull()) {
        writer.setDocumentRevision(revision.toStdString());
    }
    // Bit 2 stands for every other property, which the update keeps.
    key.set_document_key_properties((unopened ? 1u : 0u) | 4u);

    ModalBoxCloser const closer;
    QVERIFY(OpenDocumentThroughKey(m_window.get(), key));
    QVERIFY(closer.seen().isEmpty());

    std::vector<testserver::RecordedRequest> const requests = received();
    // Checked before indexing: a new key gives a select and an update, any other key just the
    // select.
    QCOMPARE(requests.size(), std::size_t(unopened ? 2 : 1));
    QCOMPARE(requests[0].header.majorOpcode, std::uint32_t(common::SelectDocumentOp));
    QCOMPARE(requests[0].header.minorOpcode, std::uint32_t(common::OpenDocumentKeyOp));
    SelectDocumentRequest const select = keytesting::Parsed<SelectDocumentRequest>(requests[0].body);
    QCOMPARE(select.table_name_size(), 1);
    QCOMPARE(select.table_name(0), std::string("vesk_document"));
    // The select carries the key as it was handed in; for a new key its unopened bit is still set
    // at this point.
    QCOMPARE(select.document_key().SerializeAsString(), key.SerializeAsString());
    QCOMPARE(select.sql_clauses().where_clause_size(), 1);
    QCOMPARE(QString::fromStdString(select.sql_clauses().where_clause(0)), where);
    // An unset protobuf string reads as empty, so comparing the text could not tell a missing
    // clause from an empty one. Presence is checked separately.
    QCOMPARE(select.sql_clauses().has_for_clause(), !forClause.isNull());
    QCOMPARE(QString::fromStdString(select.sql_clauses().for_clause()), forClause);
    QCOMPARE(select.sql_clauses().order_by_clause_size(), 0);

    // The document's columns named after themselves, body included; no
    // format and no descriptor: the editor takes the key's.
    DocumentColumns expected;
    for (char const* column : {"document_id", "document_user_id", "document_folder_id", "document_name",
                               "document_description", "sys_start", "sys_end", "document_body"}) {
        expected.GetReflection()->SetString(&expected, expected.GetDescriptor()->FindFieldByName(column), column);
    }
    // Comparing whole messages also catches a column requested beyond the eight listed, which
    // checking them one by one would miss.
    QCOMPARE(select.document_columns().SerializeAsString(), expected.SerializeAsString());

    if (unopened) {
        QCOMPARE(requests[1].header.majorOpcode, std::uint32_t(common::UpdateDocumentKeyOp));
        QCOMPARE(requests[1].header.minorOpcode, std::uint32_t(common::OpenDocumentKeyOp));
        DocumentKey opened = key;
        // The properties go from 5 to 4: bit 0 is cleared and bit 2 stays. The rest of the key has
        // to come back unchanged.
        opened.set_document_key_properties(4u);
        QCOMPARE(keytesting::Parsed<UpdateDocumentKeyRequest>(requests[1].body).document_key().SerializeAsString(),
                 opened.SerializeAsString());
    }
}

void TestKeyAccess::refusedOpeningSendsNothing_data()
{
    QTest::addColumn<QString>("revision");
    QTest::addColumn<unsigned>("conditions");
    QTest::addColumn<KeypadAnswer>("answer");
    QTest::addColumn<Shown>("shown");

    // The right passcode, so that a refusal in the rows using it cannot be due to the digits.
    KeypadAnswer const right(Typed(Passcode));
    // Unlike a null revision, an empty one is written into the key, and it is refused rather than
    // taken as the current version.
    QTest::newRow("empty revision") << QString("") << 0u << right << Refused(RevisionInvalidText);
    QTest::newRow("revision without its fraction")
        << QString("2026-03-04 05:06:07") << 0u << right << Refused(RevisionInvalidText);
    // A revision is placed between the quotes of a TIMESTAMP literal in the where clause, so one
    // that contains a quote has to be refused before a request is made.
    QTest::newRow("revision that ends the literal")
        << QString("2026-03-04 05:06:07.12345') OR ('1'='1") << 0u << right << Refused(RevisionInvalidText);
    QTest::newRow("revision in another form")
        << QString("04/03/2026 05:06:07.123456789012") << 0u << right << Refused(RevisionInvalidText);
    QTest::newRow("not active") << QString(Revision) << unsigned(NotActive) << right << Refused(NotActiveText);
    QTest::newRow("wrong passcode") << QString(Revision) << 0u << KeypadAnswer(Typed("1234")) << WrongPasscode();
    QTest::newRow("keypad closed") << QString() << 0u << KeypadAnswer() << Keypad();
}

// A new key with a passcode each time: neither its select nor its update
// goes out when the key is refused.
void TestKeyAccess::refusedOpeningSendsNothing()
{
    QFETCH(QString, revision);
    QFETCH(unsigned, conditions);
    QFETCH(KeypadAnswer, answer);
    QFETCH(Shown, shown);

    // The key has a passcode, yet the rows with a bad revision or an inactive key expect no
    // keypad: both are refused before the passcode is asked for.
    DocumentKey key = MakeDocumentKey(conditions, keytesting::EncodedPasscode(Passcode));
    DocumentKeyWriter writer(key);
    if (!revision.isNull()) {
        writer.setDocumentRevision(revision.toStdString());
    }
    writer.setProperty(DocumentKeyProxy::Unopened, true);
    // The expected refusal text tells which rows must also log a warning. The pattern is anchored
    // at its start only, leaving the rest of the message open.
    if (shown == Refused(RevisionInvalidText)) {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Key refused: the revision of document 7 is not a timestamp"));
    }

    ModalBoxCloser const closer(Answering(answer));
    QVERIFY(!OpenDocumentThroughKey(m_window.get(), key));
    QCOMPARE(ShownBy(closer), shown);
    QVERIFY(received().empty());
}

QTEST_MAIN(TestKeyAccess)
#include "tst_keyaccess.moc"
