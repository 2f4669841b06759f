/*
 * Checks how log-on and log-off change the console's menu, title and event log, the registry, the
 * cryptographer and the spell checker, and which requests reach the server. initTestCase() starts
 * the server and builds the application once; a test then typically queues replies, arms a handler
 * for the dialog or box to come, triggers a menu action and reads the recorded requests and the
 * shared singletons. Between tests init() resets only the recorded requests and the connection
 * fault. The session opened by logOnEnablesSessionAndLoadsDictionary() is the one both log-off
 * tests work on, so these cannot run without it.
 */
#include "support/applicationidentity.h"
#include "support/consoletesting.h"

#include "application/applicationcomponent.h"
#include "view/consoleview.h"
#include "view/documentbrowserview.h"
#include "view/eventlog.h"
#include "view/messageeditorview.h"
#include "view/userdictionary.h"

#include "core/lib/registry.h"
#include "gui/abstract/abstractviewwindow.h"
#include "gui/dialog/logondialog.h"
#include "gui/lib/dictionaryentry.h"
#include "gui/lib/spellchecker.h"
#include "network/cryptographer.h"
#include "network/messagedispatcher.h"
#include "resources/data/dataresources.h"
#include "resources/translations/translations.h"
#include "testserver/testserver.h"

#include "authenticateuserreply.pb.h"
#include "authenticateuserrequest.pb.h"
#include "insertdictionaryrequest.pb.h"
#include "selectdictionaryreply.pb.h"
#include "selectdictionaryrequest.pb.h"

#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTranslator>
#include <QtTest>

#include <hunspell/hunspell.hxx>

#include <memory>
#include <set>

using namespace consoletesting;
using testserver::ScriptedReply;

namespace {

const std::uint32_t UserId = 7;
const std::uint32_t SessionId = 4711;
// Every bit is set, so whichever bit governs the log-on audit is on.
const std::uint32_t AllAudits = 0xFFFFFFFFu;
// Invented words that the tiny dictionary (hello, world) does not hold, so the engine can know
// them only from the server's reply. SessionWords are the other kind: added on the client and sent
// to the server at log-off.
const std::string StoredWords[] = {"quorvanex", "brantoriaq"};
char const* const SessionWords[] = {"zephyrix", "glimmerak", "trundlewick"};

// Actions that follow the session: disabled after a failed log-on and after log-off, enabled in
// between. "Log On..." and "Network Settings..." go the opposite way and are therefore checked
// apart.
const QStringList SessionActionTexts = {
    "My User Groups...",      "Message Browser...",   "Document Browser...",    "Web Browser",
    "My Document Keyring...", "My Folder Keyring...", "Picture Directories...", "Restore Document...",
    "Reset Password..."};

// Hashes with the application's own cryptographer, so the expected request is computed at run time
// and no literal hash has to be kept here.
std::string hashedUserName(char const* name)
{
    return TheCryptographer::instance()->hashUserName(name);
}

std::string hashedPassword(char const* password)
{
    return TheCryptographer::instance()->hashPassword(password);
}

// False when the file cannot be opened or fewer bytes are accepted than given. The QFile closes on
// return, so the content is out of its buffer before the spell checker reads the file.
bool writeFile(QString const& path, QByteArray const& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

// A message editor whose user answered Cancel to "save changes?".
class RefusingMessageEditor : public MessageEditorView
{
    Q_OBJECT

public:
    // Without a parent the editor is a top-level window, and the test's unique_ptr is its only
    // owner.
    explicit RefusingMessageEditor(vesk::Message const& message)
        : MessageEditorView(message, nullptr)
    {
    }

    // Set by the first close event and not reset, so the test can tell a refused close from one
    // that was not asked for.
    bool closeAsked = false;

protected:
    // An ignored close event makes QWidget::close() return false and leaves the window open. The
    // base handler is not called, so no question box can come up and block the test.
    void closeEvent(QCloseEvent* event) override
    {
        closeAsked = true;
        event->ignore();
    }
};

// The console on the whole bus, logging on to and off the loopback test
// server through its real dialogs. The tests run in order: failed log-ons,
// the one successful log-on of the run, then the log-offs; the last one
// ends the event loop.
class TestConsoleLogOn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void failedLogOnShowsTextOfItsCode_data();
    void failedLogOnShowsTextOfItsCode();
    void failedLogOnIsAuditedInRed();
    void emptyServerNameFailsLikeNoReply();
    void logOnEnablesSessionAndLoadsDictionary();
    void logOffIsRefusedWhileOtherWindowsAreOpen();
    void logOffStoresWordsEndsSessionAndQuits();

private:
    QAction* action(QString const& text) const { return findAction(m_console, text); }
    // Logs on through the dialog; a server name, when given, replaces the
    // stored one in the dialog.
    void logOnThroughDialog(QString const& userName, QString const& password, QString const& serverName = QString());
    void scriptSuccessfulLogOn();
    std::vector<testserver::RecordedRequest> requestsOf(std::uint32_t majorOpcode) const;

    // A member because Qt keeps only a pointer to an installed translator, which must therefore
    // live as long as the texts are needed.
    QTranslator m_translator;
    // The directory is deleted with this object, so it has to last for the whole run: the engine
    // is built from its files again after the start.
    QTemporaryDir m_dictionaryDir;
    // Declared before m_component, so it is destroyed after it and the server is still there while
    // the application is taken down.
    std::unique_ptr<testserver::TestServer> m_server;
    std::unique_ptr<ApplicationComponent> m_component;
    // Found among the open windows and not owned here; the QPointer turns null should the console
    // be deleted.
    QPointer<ConsoleView> m_console;
};

void TestConsoleLogOn::initTestCase()
{
    testserver::trustTestAuthority();
    // A default-constructed QSettings finds its store by the application's identity, so the
    // identity comes before the first settings access below.
    testsupport::SetApplicationIdentity();
    // Windows are closed during the tests. With Qt's default, closing the last one could end the
    // event loop, and the final test could no longer tell that from a quit by the log-off.
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(translations::Install(m_translator));
    QVERIFY(resources::LoadTimeZoneDatabase());

    // A tiny dictionary keeps the engine quick to rebuild.
    const QString dictionary = m_dictionaryDir.filePath("tiny.dic");
    const QString affix = m_dictionaryDir.filePath("tiny.aff");
    // A .dic file starts with its approximate word count, here 2 for the two words that follow.
    QVERIFY(writeFile(dictionary, "2\nhello\nworld\n"));
    QVERIFY(writeFile(affix, "SET UTF-8\n"));
    TheSpellChecker::instance()->setDictionaryFile(dictionary.toStdString());
    TheSpellChecker::instance()->setAffixFile(affix.toStdString());
    // Reset only after both paths are set, so that the engine is built from the matching pair.
    TheSpellChecker::instance()->reset();

    m_server = std::make_unique<testserver::TestServer>();
    // Started before the settings are written, because the port stored there is asked from the
    // running server.
    QVERIFY(m_server->start());
    QSettings settings;
    // Drops what an earlier run left in the store, so the server name and port are the only
    // settings the application finds.
    settings.clear();
    settings.setValue("NetworkSettings/ServerName", "localhost");
    settings.setValue("NetworkSettings/ServerPort", m_server->port());

    // Built after the settings are complete. It opens the console itself, which is why the window
    // is looked up next; value(0) gives null when there is none, and the QVERIFY catches that.
    m_component = std::make_unique<ApplicationComponent>(nullptr);
    m_console = openWindows<ConsoleView>().value(0);
    QVERIFY(m_console);
    // The audit checks read the EventLog they find beneath the console.
    action("View Log")->trigger();
}

// Qt Test runs this before each test function and each data row. Request counts thus start at
// zero, and the fault set by the "no reply" row does not reach the row after it.
void TestConsoleLogOn::init()
{
    m_server->clearRequests();
    m_server->setConnectionFault(testserver::ConnectionFault::None);
}

// The handler is armed first because the dialog is modal: trigger() comes back only after the
// dialog has been answered, so callers can check the outcome on the next line. The result of
// answerNextModal is held in a local for that whole time, and the lambda's references stay valid
// because the arguments outlive the trigger.
void TestConsoleLogOn::logOnThroughDialog(QString const& userName, QString const& password, QString const& serverName)
{
    auto const answering = answerNextModal<LogonDialog>([&](LogonDialog* dialog) {
        // The dialog opens with the focus in the user-name field; the other
        // two text fields of its own are the password and the server name
        // (the port spin box has one inside it too).
        auto* const userNameField = qobject_cast<QLineEdit*>(dialog->focusWidget());
        QVERIFY(userNameField);
        // The added blanks test trimming: "alice" is typed as "  alice ", while the log-on test
        // expects the hash of "alice".
        userNameField->setText("  " + userName + " ");
        for (QLineEdit* field : dialog->findChildren<QLineEdit*>()) {
            if (field == userNameField || qobject_cast<QAbstractSpinBox*>(field->parentWidget())) {
                continue;
            }
            if (field->echoMode() == QLineEdit::Password) {
                // The echo mode tells the two remaining fields apart, so neither needs a known
                // object name.
                field->setText(password);
            } else if (!serverName.isEmpty()) {
                field->setText(serverName);
            }
        }
        dialog->accept();
    });
    action("Log On...")->trigger();
}

// Queues the two replies a log-on consumes: the authentication with user, audit bits and session
// key, then the user's stored dictionary words. Call it directly before the log-on, since replies
// that stay queued would answer later requests.
void TestConsoleLogOn::scriptSuccessfulLogOn()
{
    // The key the server keeps for the session must be the one sent in the reply: the client seals
    // later requests under it, and the log-off test checks that the server could open them.
    const testserver::Key key = m_server->issueSession(SessionId);
    AuthenticateUserReply reply;
    reply.mutable_user()->set_user_id(UserId);
    SecurityDescriptor* const descriptor = reply.mutable_user()->mutable_user_security_descriptor();
    // Filler; no test here reads it back.
    descriptor->set_password(std::string(64, 'E'));
    // Gives the user the audit bits, on which the success line in the event log depends.
    descriptor->set_audits(AllAudits);
    // One list element per key byte. Going through unsigned char keeps high bytes positive: 0xF0
    // is added as 240, not as -16 sign-extended.
    for (unsigned char byte : key) {
        reply.add_ekey(byte);
    }
    ScriptedReply scripted;
    scripted.reply = reply.SerializeAsString();
    scripted.sessionId = SessionId;
    m_server->queueReply(common::AuthenticateUserOp, scripted);

    SelectDictionaryReply words;
    for (std::string const& word : StoredWords) {
        Dictionary* const row = words.add_dictionary();
        row->set_dictionary_user_id(UserId);
        row->set_dictionary_word(word);
    }
    ScriptedReply dictionary;
    dictionary.reply = words.SerializeAsString();
    m_server->queueReply(common::SelectDictionaryOp, dictionary);
}

// Returns copies in the order the server recorded them, so the result stays valid after
// clearRequests(). Empty when no request had the opcode.
std::vector<testserver::RecordedRequest> TestConsoleLogOn::requestsOf(std::uint32_t majorOpcode) const
{
    std::vector<testserver::RecordedRequest> found;
    for (testserver::RecordedRequest const& request : m_server->requests()) {
        if (request.header.majorOpcode == majorOpcode) {
            found.push_back(request);
        }
    }
    return found;
}

void TestConsoleLogOn::failedLogOnShowsTextOfItsCode_data()
{
    QTest::addColumn<common::Ercode>("majorErcode");
    QTest::addColumn<common::Ercode>("minorErcode");
    // True means the connection is closed before the handshake; such a row has no error code to
    // deliver, and its two codes are not used.
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QMessageBox::Icon>("icon");
    // The exact text, except in the two upgrade rows, where it is a regular expression; only there
    // are brackets and dots escaped.
    QTest::addColumn<QString>("text");
    // The reply ends after its header, which the bus answers with nothing at
    // all: the log-on still says that no reply came.
    QTest::addColumn<bool>("brokenOff");

    // The upgrade text ends in a remark holding a link whose address is also
    // its visible text; the address itself is the maker's.
    const QString upgrade = "Please uninstall this version of the program and install the latest version "
                            "\\(the latest version of the program can always be downloaded from "
                            "<a href=\"(https://[^\"]+)\">\\1</a>\\)\\.";
    const QString noReply = "No reply was received from the server; please verify the following:<ul>"
                            "<li>Your computer has network and Internet access</li>"
                            "<li>Your computer has the correct date and time settings</li>"
                            "<li>The correct Server Name is displayed in Network Settings</li>"
                            "<li>The correct Server Port number is displayed in Network Settings</li></ul>";
    auto const critical = QMessageBox::Critical;
    auto const warning = QMessageBox::Warning;
    // Rows are named after the major code. The minor code is 1 nearly throughout, as only the
    // fallback text shows it.
    QTest::newRow("4") << 4u << 1u << false << critical
                       << "Cannot execute a database statement; please contact your Quorvane Administrator." << false;
    QTest::newRow("5") << 5u << 1u << false << critical
                       << "Cannot prepare a database statement; please contact your Quorvane Administrator." << false;
    QTest::newRow("29") << 29u << 1u << false << warning << "Incorrect password; please try again." << false;
    QTest::newRow("30") << 30u << 1u << false << critical
                        << "Bad sequence value: please contact your Quorvane Administrator." << false;
    QTest::newRow("37") << 37u << 1u << false << critical
                        << "Decryption error: please contact your Quorvane Administrator." << false;
    QTest::newRow("38") << 38u << 1u << false << critical
                        << "Encryption error: please contact your Quorvane Administrator." << false;
    QTest::newRow("39") << 39u << 1u << false << critical
                        << "Cannot create a session; please contact your Quorvane Administrator." << false;
    QTest::newRow("40") << 40u << 1u << false << warning << upgrade << false;
    QTest::newRow("41") << 41u << 1u << false << warning << upgrade << false;
    QTest::newRow("43") << 43u << 1u << false << warning << "Incorrect user name; please try again." << false;
    QTest::newRow("no reply") << 0u << 0u << true << warning << noReply << false;
    // Carries the code of "Incorrect password" but expects the no-reply text, which shows that the
    // code of a cut-off reply is not reported.
    QTest::newRow("broken off after the header") << 29u << 1u << false << warning << noReply << true;
    // Codes without a text of their own get the fallback, which quotes both numbers. The second
    // such row uses minor code 9, so a fixed 1 in the text would be noticed.
    QTest::newRow("3 default") << 3u << 1u << false << critical
                               << "Authentication failed (with major error code 3 and minor error code 1); "
                                  "please contact your Quorvane Administrator."
                               << false;
    QTest::newRow("42 default") << 42u << 9u << false << critical
                                << "Authentication failed (with major error code 42 and minor error code 9); "
                                   "please contact your Quorvane Administrator."
                                << false;
}

void TestConsoleLogOn::failedLogOnShowsTextOfItsCode()
{
    QFETCH(common::Ercode, majorErcode);
    QFETCH(common::Ercode, minorErcode);
    QFETCH(bool, refused);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QString, text);
    QFETCH(bool, brokenOff);

    // A refused connection gets no queued reply: the request would not be read, and the reply
    // would be left for the next row.
    if (refused) {
        m_server->setConnectionFault(testserver::ConnectionFault::CloseBeforeHandshake);
    } else {
        ScriptedReply scripted;
        scripted.majorErcode = majorErcode;
        scripted.minorErcode = minorErcode;
        if (brokenOff) {
            scripted.fault = testserver::ReplyFault::ShortCode;
            // Announced before the log-on because Qt Test must know the message beforehand. It
            // also fails the test when the warning does not appear.
            QTest::ignoreMessage(QtWarningMsg, "The log-on got no answer from the server.");
        }
        m_server->queueReply(common::AuthenticateUserOp, scripted);
    }
    // Armed before the log-on, as the box opens and is answered while logOnThroughDialog() is
    // still running. The returned object then holds what was seen.
    auto const seen = answerNextMessageBox();
    logOnThroughDialog("alice", "secret");

    QVERIFY(seen->shown);
    QCOMPARE(seen->title, QString("Authenticate User"));
    QCOMPARE(seen->icon, icon);
    bool const isUpgrade =
        majorErcode == common::ServiceInvalidMajorProtocolEr || majorErcode == common::ServiceInvalidMinorProtocolEr;
    if (isUpgrade) {
        // anchoredPattern() demands that the whole text match, not just a part. The back reference
        // \1 requires the link's visible text to equal its address, whatever that address is.
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(text)).match(seen->text).hasMatch(),
                 qPrintable(seen->text));
    } else {
        QCOMPARE(seen->text, text);
    }
    QVERIFY(seen->hasParent);
    // User id 0 means that nobody is logged on. The checks that follow show the console ready for
    // another attempt.
    QCOMPARE(TheRegistry::instance()->getUserId(), 0u);
    QVERIFY(action("Log On...")->isEnabled());
    QVERIFY(action("Network Settings...")->isEnabled());
    QVERIFY(!action("Log Off")->isEnabled());
    for (QString const& sessionAction : SessionActionTexts) {
        QVERIFY2(!action(sessionAction)->isEnabled(), qPrintable(sessionAction));
    }
    QCOMPARE(m_console->windowTitle(), QString("Console"));
    // The dictionary is asked for only after a successful log-on.
    QVERIFY(requestsOf(common::SelectDictionaryOp).empty());
}

void TestConsoleLogOn::failedLogOnIsAuditedInRed()
{
    // The audit bits of an earlier session outlive its registry entry.
    TheRegistry::instance()->setUserAudits(AllAudits);
    EventLog const* const log = m_console->findChild<EventLog*>();
    // An empty QTextDocument already has a blockCount() of 1. Counted as 1, the first line ever
    // written would leave the count at 1 and go unnoticed; counted as 0, it reads as growth from 0
    // to 1.
    int const linesBefore = log->document()->isEmpty() ? 0 : log->document()->blockCount();
    ScriptedReply scripted;
    scripted.majorErcode = common::ServiceBadPasswordEr;
    m_server->queueReply(common::AuthenticateUserOp, scripted);
    auto const seen = answerNextMessageBox();
    logOnThroughDialog("alice", "wrong");
    QVERIFY(seen->shown);

    QVERIFY(log->document()->blockCount() > linesBefore);
    const QTextBlock line = log->document()->lastBlock();
    int const failure = line.text().indexOf("outcome=failure");
    // indexOf() gives -1 when the text is missing. Above 0 also means that the line has something
    // in front of the outcome.
    QVERIFY2(failure > 0, qPrintable(line.text()));
    QTextCursor cursor(log->document());
    // charFormat() describes the character before the cursor, hence the extra 1. For a block at
    // 100 and an index of 40 the cursor goes to 141 and reports the character at 140, the "o" of
    // "outcome".
    cursor.setPosition(line.position() + failure + 1);
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(Qt::red));
    // Takes back the bits set by hand, so that the next tests start without them.
    TheRegistry::instance()->setUserAudits(0);
}

void TestConsoleLogOn::emptyServerNameFailsLikeNoReply()
{
    // The name is emptied in the settings and not through the dialog, since logOnThroughDialog()
    // takes an empty argument to mean "leave the field as it is".
    QSettings().setValue("NetworkSettings/ServerName", QString());
    auto const seen = answerNextMessageBox();
    logOnThroughDialog("alice", "secret");
    // Restored before the checks: a failing QVERIFY returns from the function at once and would
    // otherwise leave the empty name for the tests that follow.
    QSettings().setValue("NetworkSettings/ServerName", "localhost");

    QVERIFY(seen->shown);
    QVERIFY2(seen->text.startsWith("No reply was received from the server"), qPrintable(seen->text));
    // No reply was queued, and none was needed: the attempt ended without a request reaching the
    // server.
    QVERIFY(m_server->requests().empty());
    QVERIFY(action("Log On...")->isEnabled());
}

void TestConsoleLogOn::logOnEnablesSessionAndLoadsDictionary()
{
    scriptSuccessfulLogOn();
    // Fetched before the log-on and used again after it, so the words must be added to this same
    // engine; rebuilding it in between would leave the pointer invalid.
    Hunspell* const engine = TheSpellChecker::instance()->getSpellChecker();
    // Rules out that the word was known beforehand; otherwise the check after the log-on would
    // prove nothing.
    QVERIFY(!engine->spell(StoredWords[0]));
    EventLog const* const log = m_console->findChild<EventLog*>();
    int const linesBefore = log->document()->isEmpty() ? 0 : log->document()->blockCount();

    // The server is named anew in the dialog: used for this log-on, not stored.
    logOnThroughDialog("alice", "secret", "127.0.0.1");

    QCOMPARE(TheRegistry::instance()->getUserId(), UserId);
    // Both names reach the loopback server but differ as text, so the title shows which one was
    // used.
    QCOMPARE(m_console->windowTitle(), QString("Console [127.0.0.1]"));
    QCOMPARE(QSettings().value("NetworkSettings/ServerName").toString(), QString("localhost"));
    QCOMPARE(m_console->statusBar()->currentMessage(), QString("You have been successfully authenticated."));
    QVERIFY(!action("Log On...")->isEnabled());
    QVERIFY(!action("Network Settings...")->isEnabled());
    QVERIFY(action("Log Off")->isEnabled());
    for (QString const& sessionAction : SessionActionTexts) {
        QVERIFY2(action(sessionAction)->isEnabled(), qPrintable(sessionAction));
    }

    // The log-on request carries the hashed name (typed blanks removed) and
    // the hashed password, and nothing else.
    const std::vector<testserver::RecordedRequest> logOns = requestsOf(common::AuthenticateUserOp);
    QCOMPARE(logOns.size(), std::size_t(1));
    AuthenticateUserRequest expectedLogOn;
    expectedLogOn.mutable_user()->set_user_name(hashedUserName("alice"));
    expectedLogOn.mutable_user()->mutable_user_security_descriptor()->set_password(hashedPassword("secret"));
    // Comparing the serialized bytes also catches an additional field, which checks field by field
    // would miss.
    QCOMPARE(logOns[0].body, expectedLogOn.SerializeAsString());

    // The dictionary select, exactly.
    const std::vector<testserver::RecordedRequest> selects = requestsOf(common::SelectDictionaryOp);
    QCOMPARE(selects.size(), std::size_t(1));
    QCOMPARE(selects[0].header.minorOpcode, common::NoOp);
    // The select already bears the new session id, so the session was taken over before the
    // dictionary was asked for.
    QCOMPARE(selects[0].header.sessionId, SessionId);
    SelectDictionaryRequest select;
    QVERIFY(select.ParseFromString(selects[0].body));
    QCOMPARE(select.table_name_size(), 1);
    QCOMPARE(select.table_name(0), std::string("vesk_dictionary"));
    QCOMPARE(select.dictionary_columns().dictionary_user_id(), std::string("dictionary_user_id"));
    QCOMPARE(select.dictionary_columns().dictionary_word(), std::string("dictionary_word"));
    QCOMPARE(select.dictionary_columns().dictionary_definition(), std::string("dictionary_definition"));
    QCOMPARE(select.dictionary_columns().dictionary_access(), std::string("dictionary_access"));
    QVERIFY(!select.dictionary_columns().has_dictionary_description());
    QCOMPARE(select.sql_clauses().where_clause_size(), 1);
    // The 7 is UserId; the clause limits the select to the user's own words.
    QCOMPARE(select.sql_clauses().where_clause(0), std::string("dictionary_user_id = 7"));
    QCOMPARE(select.sql_clauses().order_by_clause_size(), 1);
    QCOMPARE(select.sql_clauses().order_by_clause(0), std::string("dictionary_word"));
    // Compared with the request builder last: this alone would follow any change made to
    // selectRequest(), while the literal checks above pin down what it has to contain.
    QCOMPARE(selects[0].body, UserDictionary::selectRequest(UserId).SerializeAsString());

    // The stored words are known to the engine but are not the session's own.
    for (std::string const& word : StoredWords) {
        QVERIFY(engine->spell(word));
    }
    // The log-off sends an insert for each entry in this list, so a stored word found here would
    // be written to the server a second time.
    QVERIFY(TheSpellChecker::instance()->getDictionaryEntries().isEmpty());

    // The log-on's audit record reached the event log.
    QVERIFY(log->document()->blockCount() > linesBefore);
    QVERIFY(log->document()->lastBlock().text().contains("outcome=success"));
}

// Two attempts: first with one window that agrees to close and one that refuses, then with an
// agreeing window only. Both must leave the session as it was and send nothing.
void TestConsoleLogOn::logOffIsRefusedWhileOtherWindowsAreOpen()
{
    // Nothing here deletes the browser. Closing it does, and the QPointer turning null is how the
    // test sees that.
    QPointer<DocumentBrowserView> const browser = new DocumentBrowserView(nullptr);
    browser->show();
    vesk::Message draft;
    draft.set_message_id(512);
    draft.set_message_user_id(UserId);
    auto editor = std::make_unique<RefusingMessageEditor>(draft);
    // Minimized so that the test can see the log-off bring the refusing window back into view.
    editor->showMinimized();
    // Opening the editor looked up its addressees and attachments.
    m_server->clearRequests();

    action("Log Off")->trigger();

    QVERIFY(editor->closeAsked);
    QVERIFY(!editor->isMinimized());
    QVERIFY(editor->isVisible());
    // Objects given to deleteLater() are destroyed only by an event loop, and none runs here, so
    // their deferred deletions are delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(browser.isNull());
    QCOMPARE(TheRegistry::instance()->getUserId(), UserId);
    QVERIFY(action("Log Off")->isEnabled());
    QVERIFY(m_server->requests().empty());

    // A window that was found stops the log-off even when it agreed to close.
    editor.reset();
    // This one is not shown, and the log-off still finds and closes it.
    QPointer<DocumentBrowserView> const secondBrowser = new DocumentBrowserView(nullptr);
    action("Log Off")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(secondBrowser.isNull());
    QCOMPARE(TheRegistry::instance()->getUserId(), UserId);
    QVERIFY(m_server->requests().empty());
}

// Runs last, as it ends the session and quits. It adds words, observes the state at the moment the
// termination request is sent, lets the log-off end a local event loop, and then checks the
// server's record and the cleared client.
void TestConsoleLogOn::logOffStoresWordsEndsSessionAndQuits()
{
    for (char const* word : SessionWords) {
        TheSpellChecker::instance()->addDictionaryEntry(
            DictionaryEntry(word, std::string(), DictionaryEntry::Access(0)));
    }

    // What the termination request finds when it goes down the bus: the
    // added words already sent and forgotten, the user and key still there.
    struct
    {
        // The defaults are all failing values, so if the signal does not come, the checks on them
        // fail too.
        bool sent = false;
        bool wordsForgotten = false;
        std::uint32_t userId = 0;
        bool keyKept = false;
    } atTermination;
    // Context of the connection. It is declared after atTermination and so destroyed first, which
    // disconnects the lambda before the struct it refers to is gone.
    const QObject observing;
    connect(m_console, &AbstractViewWindow::deliverRequest, &observing,
            [&atTermination](common::Opcode majorOpcode, common::Opcode, std::string const&) {
                // The word inserts travel through the same signal and are passed over.
                if (majorOpcode != common::TerminateUserSessionOp) {
                    return;
                }
                atTermination.sent = true;
                atTermination.wordsForgotten = TheSpellChecker::instance()->getDictionaryEntries().isEmpty();
                atTermination.userId = TheRegistry::instance()->getUserId();
                atTermination.keyKept = !TheCryptographer::instance()->isClear();
            });

    QEventLoop eventLoop;
    // Triggered from within the running loop: a quit issued before exec() would find no loop to
    // end. Quitting the application ends this nested loop with code 0.
    QTimer::singleShot(0, action("Log Off"), &QAction::trigger);
    // After 20 seconds the loop ends with 1 and the comparison fails instead of hanging. With the
    // loop as context, the timer cannot fire once the loop is gone.
    QTimer::singleShot(20000, &eventLoop, [&eventLoop] { eventLoop.exit(1); });
    QCOMPARE(eventLoop.exec(), 0);

    const std::size_t words = std::size(SessionWords);
    // The client may have quit before the server has recorded everything, so the test waits for 3
    // words + 1 termination = 4 requests. The exact count below then catches one too many.
    QVERIFY(m_server->waitForRequests(words + 1));
    const std::vector<testserver::RecordedRequest> requests = m_server->requests();
    QCOMPARE(requests.size(), words + 1);
    // Every request of the log-off belongs to the session; the words are
    // sealed under its key.
    for (testserver::RecordedRequest const& request : requests) {
        QCOMPARE(request.header.sessionId, SessionId);
        QVERIFY(request.opened);
    }
    QVERIFY(atTermination.sent);
    QVERIFY(atTermination.wordsForgotten);
    QCOMPARE(atTermination.userId, UserId);
    QVERIFY(atTermination.keyKept);
    // A set, because the order of the inserts is left open. A word sent twice would still show:
    // the set would hold 2 words instead of 3.
    std::set<std::string> stored;
    for (std::size_t i = 0; i < words; ++i) {
        QCOMPARE(requests[i].header.majorOpcode, common::InsertDictionaryOp);
        QCOMPARE(requests[i].header.minorOpcode, common::NoOp);
        InsertDictionaryRequest insert;
        QVERIFY(insert.ParseFromString(requests[i].body));
        QCOMPARE(insert.dictionary().dictionary_user_id(), UserId);
        stored.insert(insert.dictionary().dictionary_word());
    }
    QCOMPARE(stored, std::set<std::string>(std::begin(SessionWords), std::end(SessionWords)));
    // The termination has to be the last request, at index 3, because the inserts before it need
    // the session. Its body is empty; the header's session id names what to end.
    QCOMPARE(requests[words].header.majorOpcode, common::TerminateUserSessionOp);
    QCOMPARE(requests[words].header.minorOpcode, common::NoOp);
    QVERIFY(requests[words].body.empty());

    QVERIFY(TheRegistry::instance()->isClear());
    QVERIFY(TheCryptographer::instance()->isClear());
    QVERIFY(TheSpellChecker::instance()->getDictionaryEntries().isEmpty());
    // The engine is fetched anew here, and no longer knowing a stored word shows that the user's
    // words do not outlast the session.
    QVERIFY(!TheSpellChecker::instance()->getSpellChecker()->spell(StoredWords[0]));
    QCOMPARE(m_console->windowTitle(), QString("Console"));
    QVERIFY(action("Log On...")->isEnabled());
    QVERIFY(!action("Log Off")->isEnabled());
    for (QString const& sessionAction : SessionActionTexts) {
        QVERIFY2(!action(sessionAction)->isEnabled(), qPrintable(sessionAction));
    }
}

QTEST_MAIN(TestConsoleLogOn)
#include "tst_consolelogon.moc"
