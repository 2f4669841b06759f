#include "support/applicationidentity.h"
#include "support/consoletesting.h"
#include "support/fixturedictionary.h"
#include "support/heapwatch.h"
#include "support/modalboxcloser.h"

#include "application/applicationcomponent.h"
#include "view/consoleview.h"

#include "core/lib/registry.h"
#include "core/lib/secretwipe.h"
#include "gui/dialog/logondialog.h"
#include "gui/dialog/resetpasswordwizard.h"
#include "network/cryptoconstants.h"
#include "network/cryptographer.h"
#include "resources/data/dataresources.h"
#include "resources/translations/translations.h"
#include "testserver/testserver.h"

#include "authenticateuserreply.pb.h"

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QSettings>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

using namespace consoletesting;

namespace {

const std::uint32_t UserId = 7;
const std::uint32_t SessionId = 4711;
const QString UserName = QStringLiteral("alice");
// Longer than a string keeps inside itself, so that its copies go to the
// heap, and than the block a password field starts with.
const QString TypedPassword = QStringLiteral("Correct-Horse-Battery-Staple-42");
const QString NewPassword = QStringLiteral("Newer-Horse-Battery-Staple-43!");

// As Qt's strings hold it.
std::string_view Utf16(QString const& text)
{
    return std::string_view(reinterpret_cast<char const*>(text.utf16()),
                            static_cast<std::size_t>(text.size()) * sizeof(QChar));
}

// Types into the field as the user does, key by key, with the blanks
// before and after it that the dialogs leave out. The text is typed where
// it stands, so that the test makes no copy of its own.
void Type(QLineEdit* field, QString const& text, QString const& before = QString(), QString const& after = QString())
{
    QVERIFY(field);
    QVERIFY(field->isEnabled());
    for (QString const* const part : {&before, &text, &after}) {
        QTest::keyClicks(field, *part);
    }
}

// The fields of a page that show masks for what is typed, in their order.
QList<QLineEdit*> PasswordFields(QWidget const* page)
{
    QList<QLineEdit*> fields;
    for (QLineEdit* field : page->findChildren<QLineEdit*>()) {
        if (field->echoMode() == QLineEdit::Password) {
            fields << field;
        }
    }
    return fields;
}

QLineEdit* FieldShowingText(QWidget const* page)
{
    for (QLineEdit* field : page->findChildren<QLineEdit*>()) {
        if (field->echoMode() == QLineEdit::Normal && field->isVisible()) {
            return field;
        }
    }
    return nullptr;
}

std::string HashedPassword(QString const& typed)
{
    return TheCryptographer::instance()->hashPassword(typed.toStdString());
}

// As the server keeps it: a salt, then the part derived from the hash.
std::string const& EncodedPassword()
{
    static std::string const encoded = TheCryptographer::instance()->encodePassword(HashedPassword(TypedPassword));
    return encoded;
}

// The part of an encoded password derived from the password; the salt in
// front of it is no secret.
std::string_view DerivedPart(std::string const& encoded)
{
    return std::string_view(encoded).substr(crypto::SaltTextLength);
}

// The session key as a parsed reply keeps it: one 32-bit number per byte.
std::string KeyAsRead(testserver::Key const& key)
{
    std::string record;
    for (unsigned char const byte : key) {
        std::uint32_t const element = byte;
        record.append(reinterpret_cast<char const*>(&element), sizeof element);
    }
    return record;
}

// Keeps the compiler from leaving out a copy that nothing reads.
void Keep(std::string const& text)
{
    asm volatile("" : : "g"(text.data()) : "memory");
}

// What typing a password may leave anywhere: this many of its characters in
// order, the same number of bytes apart (see heapwatch::Watch::addTyped).
// Eight consecutive characters of these passwords, capitals and hyphens
// included ("-Battery", "orse-Bat"), are not met by chance in the program's
// heap at any distance; fewer would start to match ordinary words.
std::size_t const PasswordRun = 8;

// How the password gets into the log-on dialog's field.
enum class Entry
{
    // Key by key, with blanks before and after it.
    Typed,
    // From the clipboard, with Ctrl+V.
    PastedWithControlV,
    // From the selection, with the middle button (X11 only).
    PastedWithMiddleButton,
};

// The clipboard or the selection the entry pastes from.
QClipboard::Mode PastedFrom(Entry entry)
{
    return entry == Entry::PastedWithMiddleButton ? QClipboard::Selection : QClipboard::Clipboard;
}

void Enter(QLineEdit* field, Entry entry)
{
    QVERIFY(field);
    field->setFocus();
    switch (entry) {
    case Entry::Typed:
        Type(field, TypedPassword, " ", " ");
        break;
    case Entry::PastedWithControlV:
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        break;
    case Entry::PastedWithMiddleButton:
        QTest::mouseClick(field, Qt::MiddleButton, Qt::NoModifier, QPoint(1, field->height() / 2));
        break;
    }
}

// What the watch found, to tell when a test fails.
QString Report(heapwatch::Findings const& findings)
{
    return "Left behind: " + findings.names.join(", ") + "\n" + findings.runs.join("\n");
}

} // namespace

Q_DECLARE_METATYPE(Entry)

// The log-on and the password change, typed into the console's real
// dialogs and sent through the bus to the loopback test server, while every
// block of the heap that the GUI thread gives back is looked into: none may
// still hold the typed password (as typed or as Qt's strings hold it), its
// hash, the encoded password or the session key, nor may a password change
// given up half-way. Nor may any block, given back or still held at the
// end, hold a run of the typed password's characters at any distance, as an
// undo history of the keys typed would. The tests run in order; those after
// the log-on need its session.
class TestLogOnSecrets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void watchFindsOnlyTheCopyLeftUnwiped();
    void watchFindsTypedCharactersAtAnyDistance_data();
    void watchFindsTypedCharactersAtAnyDistance();
    void logOnLeavesNoSecretBehind_data();
    void logOnLeavesNoSecretBehind();
    void abandonedPasswordChangeLeavesNoPasswordBehind();
    void passwordChangeLeavesNoSecretBehind();

private:
    QAction* action(QString const& text) const { return findAction(m_console, text); }
    void logOffEarlierSession();

    QTranslator m_translator;
    FixtureDictionary m_dictionary{QStringList{"hello"}};
    std::unique_ptr<testserver::TestServer> m_server;
    std::unique_ptr<ApplicationComponent> m_component;
    QPointer<ConsoleView> m_console;
};

void TestLogOnSecrets::initTestCase()
{
    testserver::trustTestAuthority();
    testsupport::SetApplicationIdentity();
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(translations::Install(m_translator));
    QVERIFY(resources::LoadTimeZoneDatabase());
    // The log-on loads the user's dictionary; a tiny one is quick.
    QVERIFY(m_dictionary.load());

    m_server = std::make_unique<testserver::TestServer>();
    QVERIFY(m_server->start());
    QSettings settings;
    settings.clear();
    settings.setValue("NetworkSettings/ServerName", "localhost");
    settings.setValue("NetworkSettings/ServerPort", m_server->port());

    m_component = std::make_unique<ApplicationComponent>(nullptr);
    m_console = openWindows<ConsoleView>().value(0);
    QVERIFY(m_console);
}

void TestLogOnSecrets::watchFindsOnlyTheCopyLeftUnwiped()
{
    std::string const secret = EncodedPassword();
    heapwatch::Watch watch;
    watch.add("secret", secret);
    {
        std::string wiped = secret;
        Keep(wiped);
        secret::Wipe(wiped);
    }
    {
        std::string const left = secret;
        Keep(left);
    }
    // Qt's strings are seen as well.
    QString const secretText = QString::fromStdString(secret);
    watch.add("secret in a QString", Utf16(secretText));
    {
        QString wiped = secretText;
        wiped.detach();
        secret::Wipe(wiped);
    }
    {
        QString left = secretText;
        left.detach();
    }
    heapwatch::Findings const findings = watch.finish();

    QCOMPARE(findings.names, (QStringList{"secret", "secret in a QString"}));
    QCOMPARE(std::count(findings.hexRuns.begin(), findings.hexRuns.end(), secret), 1);
    QVERIFY(!findings.runsOverflowed);
}

void TestLogOnSecrets::watchFindsTypedCharactersAtAnyDistance_data()
{
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("characters");
    QTest::addColumn<bool>("held");
    QTest::addColumn<bool>("wiped");
    QTest::addColumn<QString>("found");

    QTest::newRow("copied, let go") << 1 << 31 << false << false << "31 characters 1 bytes apart, in a freed";
    QTest::newRow("in a QString, let go") << 2 << 31 << false << false << "31 characters 2 bytes apart, in a freed";
    QTest::newRow("one in each record of 16 bytes, let go")
        << 16 << 30 << false << false << "30 characters 16 bytes apart, in a freed";
    QTest::newRow("one in each record of 64 bytes, let go")
        << 64 << 12 << false << false << "12 characters 64 bytes apart, in a freed";
    QTest::newRow("the shortest run, let go") << 16 << 8 << false << false << "8 characters 16 bytes apart, in a freed";
    QTest::newRow("one in each record of 16 bytes, held")
        << 16 << 30 << true << false << "30 characters 16 bytes apart, in a held";
    QTest::newRow("copied, held") << 1 << 31 << true << false << "31 characters 1 bytes apart, in a held";
    QTest::newRow("one short of a run") << 16 << 7 << false << false << QString();
    QTest::newRow("records of 65 bytes") << 65 << 31 << false << false << QString();
    QTest::newRow("wiped, then let go") << 16 << 31 << false << true << QString();
    QTest::newRow("wiped, held") << 16 << 31 << true << true << QString();
}

// Blocks handed out and let go, or still held, while the test watches, with
// the password's characters (the last ones when not all) written into them
// the given number of bytes apart.
void TestLogOnSecrets::watchFindsTypedCharactersAtAnyDistance()
{
    QFETCH(int, distance);
    QFETCH(int, characters);
    QFETCH(bool, held);
    QFETCH(bool, wiped);
    QFETCH(QString, found);

    QCOMPARE(TypedPassword.size(), 31);
    std::size_t const size = static_cast<std::size_t>(distance) * TypedPassword.size();
    std::string kept;
    heapwatch::Watch watch;
    watch.addTyped("typed", TypedPassword, PasswordRun);
    {
        std::string block(size, '\0');
        for (int i = 0; i < characters; ++i) {
            block[static_cast<std::size_t>(distance * i)] =
                TypedPassword.at(TypedPassword.size() - characters + i).toLatin1();
        }
        Keep(block);
        if (wiped) {
            secret::Wipe(block);
        }
        if (held) {
            kept = std::move(block);
        }
    }
    heapwatch::Findings const findings = watch.finish();

    QCOMPARE(findings.names, found.isEmpty() ? QStringList() : QStringList{"typed"});
    QCOMPARE(findings.runs.size(), found.isEmpty() ? 0 : 1);
    if (!found.isEmpty()) {
        QVERIFY2(findings.runs.first().startsWith("typed: " + found), qPrintable(findings.runs.first()));
    }
    QVERIFY(findings.heldBlocksLookedAt >= (held ? 1u : 0u));
    QVERIFY(!findings.heldOverflowed);
}

// Ends the session an earlier row logged on to, as the user does. Logging
// off quits the application: its event loop runs for that here, since a
// quit asked for while no loop runs stays pending and would end the next
// dialog at once.
void TestLogOnSecrets::logOffEarlierSession()
{
    if (TheRegistry::instance()->getUserId() == 0) {
        return;
    }
    QTimer::singleShot(0, action("Log Off"), &QAction::trigger);
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(TheRegistry::instance()->getUserId(), 0u);
}

void TestLogOnSecrets::logOnLeavesNoSecretBehind_data()
{
    QTest::addColumn<Entry>("entry");

    // The typed password's session stays for the tests after these.
    QTest::newRow("pasted with Ctrl+V") << Entry::PastedWithControlV;
    QTest::newRow("pasted with the middle button") << Entry::PastedWithMiddleButton;
    QTest::newRow("typed") << Entry::Typed;
}

// The password put on the clipboard (or the selection) while the heap is
// watched, so that every block the clipboard holds it in is followed: what
// the program holds of it when the log-on is done is found, held or given
// back, however the allocator reuses its blocks.
void TestLogOnSecrets::logOnLeavesNoSecretBehind()
{
    QFETCH(Entry, entry);
    QClipboard* const clipboard = QGuiApplication::clipboard();
    if (entry == Entry::PastedWithMiddleButton && !clipboard->supportsSelection()) {
        QSKIP("The offscreen platform has no selection: tst_logonsecrets_x11 runs this under X11.");
    }
    logOffEarlierSession();
    const testserver::Key key = m_server->issueSession(SessionId);
    AuthenticateUserReply reply;
    reply.mutable_user()->set_user_id(UserId);
    reply.mutable_user()->mutable_user_security_descriptor()->set_password(EncodedPassword());
    // Every audit record is made, the log-on's included.
    reply.mutable_user()->mutable_user_security_descriptor()->set_audits(0xFFFFFFFFu);
    for (unsigned char const byte : key) {
        reply.add_ekey(byte);
    }
    testserver::ScriptedReply scripted;
    scripted.reply = reply.SerializeAsString();
    scripted.sessionId = SessionId;
    m_server->queueReply(common::AuthenticateUserOp, scripted);

    std::string const hash = HashedPassword(TypedPassword);
    std::string const keyAsRead = KeyAsRead(key);
    std::string const typed = TypedPassword.toStdString();
    heapwatch::Watch watch;
    watch.add("typed password", typed);
    watch.add("typed password in a QString", Utf16(TypedPassword));
    watch.add("password hash", hash);
    watch.add("encoded password", DerivedPart(EncodedPassword()));
    watch.add("session key", std::string_view(reinterpret_cast<char const*>(key.data()), key.size()));
    watch.add("session key as read", keyAsRead);
    watch.addTyped("typed password, spread out", TypedPassword, PasswordRun);
    if (entry != Entry::Typed) {
        // A copy the clipboard alone holds, as one made in the program.
        clipboard->setText(QString::fromStdString(typed), PastedFrom(entry));
    }

    auto const answering = answerNextModal<LogonDialog>([entry](LogonDialog* dialog) {
        Type(qobject_cast<QLineEdit*>(dialog->focusWidget()), UserName);
        QList<QLineEdit*> const passwordFields = PasswordFields(dialog);
        QCOMPARE(passwordFields.size(), 1);
        Enter(passwordFields.first(), entry);
        dialog->accept();
    });
    action("Log On...")->trigger();
    QMimeData const* const offered = clipboard->mimeData(PastedFrom(entry));
    bool const stillOffered = entry != Entry::Typed && offered && offered->hasText();
    heapwatch::Findings const findings = watch.finish();

    QCOMPARE(TheRegistry::instance()->getUserId(), UserId);
    QVERIFY(findings.blocksLookedAt > 0);
    QVERIFY(findings.heldBlocksLookedAt > 0);
    QVERIFY(!findings.heldOverflowed);
    QVERIFY2(findings.names.isEmpty(), qPrintable(Report(findings)));
    // Wiped, what the program offered is offered no more.
    QVERIFY(!stillOffered);
}

void TestLogOnSecrets::abandonedPasswordChangeLeavesNoPasswordBehind()
{
    QCOMPARE(TheRegistry::instance()->getUserId(), UserId);
    std::string const typed = TypedPassword.toStdString();
    std::string const typedNew = NewPassword.toStdString();
    heapwatch::Watch watch;
    watch.add("typed password", typed);
    watch.add("typed password in a QString", Utf16(TypedPassword));
    watch.add("new typed password", typedNew);
    watch.add("new typed password in a QString", Utf16(NewPassword));
    watch.addTyped("typed password, spread out", TypedPassword, PasswordRun);
    watch.addTyped("new typed password, spread out", NewPassword, PasswordRun);

    // The current password typed, then back and forth; past it, a new one
    // typed and confirmed, then shortened until it breaks the rules, which
    // closes the confirmation; then back, and away.
    ModalBoxCloser closer([](QWidget* window) {
        if (qobject_cast<QMessageBox*>(window)) {
            window->close();
        }
    });
    int reachedPage = -1;
    bool confirmationClosed = false;
    auto const answering = answerNextModal<ResetPasswordWizard>([&](ResetPasswordWizard* wizard) {
        wizard->next();
        Type(FieldShowingText(wizard->currentPage()), UserName);
        Type(PasswordFields(wizard->currentPage()).value(0), TypedPassword);
        wizard->back();
        wizard->next();
        Type(FieldShowingText(wizard->currentPage()), UserName);
        Type(PasswordFields(wizard->currentPage()).value(0), TypedPassword);
        wizard->next();
        reachedPage = wizard->currentId();
        QList<QLineEdit*> const newFields = PasswordFields(wizard->currentPage());
        QCOMPARE(newFields.size(), 2);
        Type(newFields.first(), NewPassword);
        Type(newFields.last(), NewPassword);
        for (int left = NewPassword.size(); left > 5; --left) {
            QTest::keyClick(newFields.first(), Qt::Key_Backspace);
        }
        confirmationClosed = newFields.last()->text().isEmpty() && !newFields.last()->isEnabled();
        wizard->back();
        wizard->reject();
    });
    action("Reset Password...")->trigger();
    heapwatch::Findings const findings = watch.finish();

    QCOMPARE(reachedPage, 2);
    QVERIFY(confirmationClosed);
    QVERIFY(TheCryptographer::instance()->decodePassword(HashedPassword(TypedPassword),
                                                         TheRegistry::instance()->getUserPassword()));
    QVERIFY(findings.blocksLookedAt > 0);
    QVERIFY(findings.heldBlocksLookedAt > 0);
    QVERIFY(!findings.heldOverflowed);
    QVERIFY2(findings.names.isEmpty(), qPrintable(Report(findings)));
}

void TestLogOnSecrets::passwordChangeLeavesNoSecretBehind()
{
    QCOMPARE(TheRegistry::instance()->getUserId(), UserId);
    std::string const currentHash = HashedPassword(TypedPassword);
    std::string const newHash = HashedPassword(NewPassword);
    std::string const typed = TypedPassword.toStdString();
    std::string const typedNew = NewPassword.toStdString();
    heapwatch::Watch watch;
    watch.add("typed password", typed);
    watch.add("typed password in a QString", Utf16(TypedPassword));
    watch.add("password hash", currentHash);
    watch.add("encoded password", DerivedPart(EncodedPassword()));
    watch.add("new typed password", typedNew);
    watch.add("new typed password in a QString", Utf16(NewPassword));
    watch.add("new password hash", newHash);
    watch.addTyped("typed password, spread out", TypedPassword, PasswordRun);
    watch.addTyped("new typed password, spread out", NewPassword, PasswordRun);

    // Only a warning box would be closed: a refused step fails the test
    // below instead of blocking it.
    ModalBoxCloser closer([](QWidget* window) {
        if (qobject_cast<QMessageBox*>(window)) {
            window->close();
        }
    });
    auto const answering = answerNextModal<ResetPasswordWizard>([](ResetPasswordWizard* wizard) {
        wizard->next();
        Type(FieldShowingText(wizard->currentPage()), UserName);
        QList<QLineEdit*> const currentFields = PasswordFields(wizard->currentPage());
        QCOMPARE(currentFields.size(), 1);
        Type(currentFields.first(), TypedPassword, " ");
        wizard->next();
        QList<QLineEdit*> const newFields = PasswordFields(wizard->currentPage());
        QCOMPARE(newFields.size(), 2);
        Type(newFields.first(), NewPassword);
        Type(newFields.last(), NewPassword, QString(), " ");
        wizard->next();
        // A wizard held back on a page would not accept.
        if (wizard->currentPage()->isFinalPage()) {
            wizard->accept();
        } else {
            wizard->reject();
        }
    });
    action("Reset Password...")->trigger();
    heapwatch::Findings const findings = watch.finish();

    // The new encoded password is known only now, from the registry.
    std::string const newEncoded = TheRegistry::instance()->getUserPassword();
    QVERIFY2(TheCryptographer::instance()->decodePassword(newHash, newEncoded), qPrintable(closer.texts().join('\n')));
    QVERIFY(findings.blocksLookedAt > 0);
    QVERIFY(findings.heldBlocksLookedAt > 0);
    QVERIFY(!findings.heldOverflowed);
    QVERIFY2(findings.names.isEmpty(), qPrintable(Report(findings)));
    QVERIFY(!findings.runsOverflowed);
    std::string_view const derived = DerivedPart(newEncoded);
    for (std::size_t start = 0; start < derived.size(); start += 16) {
        std::string_view const piece = derived.substr(start, 16);
        for (std::string const& run : findings.hexRuns) {
            QVERIFY2(run.find(piece) == std::string::npos, run.c_str());
        }
    }
}

QTEST_MAIN(TestLogOnSecrets)
#include "tst_logonsecrets.moc"
