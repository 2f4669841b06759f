#include "gui/dialog/keyaccess.h"
#include "support/applicationidentity.h"
#include "support/heapwatch.h"
#include "support/keytesting.h"
#include "support/modalboxcloser.h"
#include "support/passcodekeypad.h"
#include "support/testsession.h"

#include "component/applicationcomponentbase.h"
#include "core/proxy/documentkeywriter.h"
#include "core/proxy/folderkeywriter.h"
#include "core/proxy/keyclock.h"
#include "gui/abstract/abstractviewwindow.h"
#include "resources/translations/translations.h"
#include "testserver/testserver.h"

#include <QTranslator>
#include <QtTest>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace {

const std::uint32_t UserId = 100001;
const std::uint32_t SessionId = 5151;

enum class KeyKind
{
    Document,
    Folder,
};

// How the holder answers the keypad: the digits to type, then Enter or
// Escape.
struct Answer
{
    QString digits;
    bool enter;
};

// Types the digits where they stand, and closes any other window (the
// warning of a wrong passcode).
ModalBoxCloser::Answer Answering(Answer const& answer)
{
    return [answer](QWidget* window) {
        PasscodeDialog* const keypad = qobject_cast<PasscodeDialog*>(window);
        if (!keypad) {
            window->close();
            return;
        }
        passcodekeypad::press(keypad, answer.digits);
        if (answer.enter) {
            passcodekeypad::press(keypad, QString(QLatin1Char(passcodekeypad::Enter)));
        } else {
            QTest::keyClick(keypad, Qt::Key_Escape);
        }
    };
}

} // namespace

Q_DECLARE_METATYPE(KeyKind)
Q_DECLARE_METATYPE(Answer)

// A key's passcode typed on the keypad and checked when the key opens a
// document or a folder, while the heap is watched (support/heapwatch: a
// test program of its own): no block given back, nor any handed out
// meanwhile and still held, may hold a run of the digits typed, at any
// distance.
class TestKeyAccessSecrets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void typedPasscodeLeavesNothingBehind_data();
    void typedPasscodeLeavesNothingBehind();

private:
    QTranslator m_translator;
    std::unique_ptr<testserver::TestServer> m_server;
    std::unique_ptr<ApplicationComponentBase> m_bus;
    std::unique_ptr<AbstractViewWindow> m_window;
};

void TestKeyAccessSecrets::initTestCase()
{
    testserver::trustTestAuthority();
    testsupport::SetApplicationIdentity();
    QVERIFY(translations::Install(m_translator));
    qputenv("TZ", "UTC0");
    tzset();
    KeyClock::setUniversalTime(boost::posix_time::time_from_string(keytesting::Now));

    m_server = std::make_unique<testserver::TestServer>();
    QVERIFY(m_server->start());
    QVERIFY(testsupport::LogOnToTestServer(*m_server, UserId, SessionId));
    m_bus = std::make_unique<ApplicationComponentBase>();
    m_window = std::make_unique<AbstractViewWindow>(nullptr);
    QVERIFY(ConnectView(m_bus.get(), m_window.get()));
}

void TestKeyAccessSecrets::cleanupTestCase()
{
    m_window.reset();
    m_bus.reset();
    KeyClock::useSystemClock();
}

void TestKeyAccessSecrets::typedPasscodeLeavesNothingBehind_data()
{
    QTest::addColumn<KeyKind>("kind");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("opened");

    // Made before watching, as the test's own copies.
    QString const passcode = keytesting::TypedPasscode.toString();
    QString const other = keytesting::OtherTypedPasscode.toString();
    QTest::newRow("document opened") << KeyKind::Document << Answer{passcode, true} << true;
    QTest::newRow("folder opened") << KeyKind::Folder << Answer{passcode, true} << true;
    QTest::newRow("wrong passcode") << KeyKind::Document << Answer{other, true} << false;
    QTest::newRow("keypad closed") << KeyKind::Folder << Answer{other, false} << false;
}

void TestKeyAccessSecrets::typedPasscodeLeavesNothingBehind()
{
    QFETCH(KeyKind, kind);
    QFETCH(Answer, answer);
    QFETCH(bool, opened);
    // The key as its holder has it, made before watching: the test's own
    // copies of the digits, to encode them, are not the program's.
    std::string const encoded = keytesting::EncodedPasscode(keytesting::TypedPasscode.toString().toStdString());
    DocumentKey documentKey;
    *documentKey.mutable_document_key_security_descriptor() = keytesting::UsableDescriptor();
    DocumentKeyWriter(documentKey).setDocumentId(7);
    DocumentKeyWriter(documentKey).setPassword(encoded);
    FolderKey folderKey;
    *folderKey.mutable_folder_key_security_descriptor() = keytesting::UsableDescriptor();
    FolderKeyWriter(folderKey).setFolderId(9);
    FolderKeyWriter(folderKey).setPassword(encoded);

    heapwatch::Watch watch;
    watch.addTyped("passcode", keytesting::TypedPasscode, keytesting::TypedPasscodeRun);
    watch.addTyped("other passcode", keytesting::OtherTypedPasscode, keytesting::TypedPasscodeRun);
    bool confirmed = false;
    {
        ModalBoxCloser const closer(Answering(answer));
        confirmed = kind == KeyKind::Document ? OpenDocumentThroughKey(m_window.get(), documentKey)
                                              : ConfirmKeyAccess(m_window.get(), folderKey);
    }
    heapwatch::Findings const findings = watch.finish();

    QCOMPARE(confirmed, opened);
    QVERIFY(findings.blocksLookedAt > 0);
    QVERIFY(findings.heldBlocksLookedAt > 0);
    QVERIFY(!findings.heldOverflowed);
    QVERIFY2(findings.names.isEmpty(), qPrintable(findings.runs.join('\n')));
}

QTEST_MAIN(TestKeyAccessSecrets)
#include "tst_keyaccesssecrets.moc"
