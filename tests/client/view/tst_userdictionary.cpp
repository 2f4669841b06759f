/*
 * Runs the two dictionary exchanges, loading a user's words and storing newly added ones, against
 * a test server that refuses them, and checks the log entry each leaves. initTestCase() gives the
 * spell checker its files once. init() then resets the shared singletons and starts a fresh server
 * for every test, to which the dispatcher is pointed. Each test scripts the refusal first, opens
 * the log capture, makes one call and then reads the recorded requests and the captured entries.
 */
#include "view/userdictionary.h"

#include "core/lib/common.h"
#include "core/lib/registry.h"
#include "gui/lib/dictionaryentry.h"
#include "gui/lib/spellchecker.h"
#include "network/cryptographer.h"
#include "network/messagedispatcher.h"

#include "support/forgeddiagnostics.h"
#include "support/logcapture.h"
#include "testserver/testserver.h"

#include "selectdictionaryreply.pb.h"

#include <hunspell/hunspell.hxx>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// A server's refusal of the dictionary exchanges is written to the log as
// data: whatever the server's texts hold, they stay inside one entry.
class TestUserDictionary : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void refusedSelectIsLoggedAsOneEntry();
    void refusedInsertionIsLoggedWithItsCodes();

private:
    static constexpr std::uint32_t UserId = 7;

    // Removed with its files when the test object goes, so it outlives every use of the spell
    // checker here.
    QTemporaryDir m_dictionaryDir;
    std::unique_ptr<testserver::TestServer> m_server;
};

void TestUserDictionary::initTestCase()
{
    testserver::trustTestAuthority();
    // A tiny dictionary keeps the engine quick to build.
    const QString dictionary = m_dictionaryDir.filePath("tiny.dic");
    const QString affix = m_dictionaryDir.filePath("tiny.aff");
    // The first line of a .dic file is its word count, here 1. The QFile closes at the end of each
    // pass, which flushes the content to disk.
    for (auto const& [path, content] : {std::pair<QString, QByteArray>(dictionary, "1\nhello\n"),
                                        std::pair<QString, QByteArray>(affix, "SET UTF-8\n")}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    }
    TheSpellChecker::instance()->setDictionaryFile(dictionary.toStdString());
    TheSpellChecker::instance()->setAffixFile(affix.toStdString());
}

void TestUserDictionary::init()
{
    TheSpellChecker::instance()->reset();
    // The exchanges go in the log-on's session, sealed under the cleared key.
    TheRegistry::instance()->clear();
    TheCryptographer::instance()->clear();
    MessageDispatcher::setSessionId(0);
    // A new server has recorded nothing, so a count of 1 in a test is that test's own exchange.
    m_server = std::make_unique<testserver::TestServer>();
    QVERIFY(m_server->start());
    MessageDispatcher::setServerName("localhost");
    QVERIFY(MessageDispatcher::setServerPort(m_server->port()));
}

void TestUserDictionary::cleanup()
{
    // Frees the old server before init() builds the next; assigning there alone would construct
    // the new one first.
    m_server.reset();
}

void TestUserDictionary::refusedSelectIsLoggedAsOneEntry()
{
    SelectDictionaryReply reply;
    *reply.mutable_sql_diag_rec() = forgeddiagnostics::Forging();
    // The refusal carries a word all the same. It is not in tiny.dic, so spell() accepts it only
    // if load() took words from a refused reply.
    reply.add_dictionary()->set_dictionary_word("quorvanex");
    testserver::ScriptedReply refusal;
    refusal.majorErcode = 3;
    refusal.reply = reply.SerializeAsString();
    m_server->setReply(common::SelectDictionaryOp, refusal);
    LogCapture const capture;

    UserDictionary::load(UserId);

    QCOMPARE(m_server->requests().size(), std::size_t(1));
    QVERIFY(!TheSpellChecker::instance()->getSpellChecker()->spell(std::string("quorvanex")));
    forgeddiagnostics::VerifyOneRefusal(capture, "Dictionary selection");
}

void TestUserDictionary::refusedInsertionIsLoggedWithItsCodes()
{
    TheSpellChecker::instance()->addDictionaryEntry(
        DictionaryEntry("zephyrix", std::string(), DictionaryEntry::Access(0)));
    testserver::ScriptedReply refusal;
    refusal.majorErcode = 3;
    m_server->setReply(common::InsertDictionaryOp, refusal);
    // Opened after the set-up, so that only entries written by the call below are counted.
    LogCapture const capture;

    UserDictionary::storeAddedWords(UserId);

    QCOMPARE(m_server->requests().size(), std::size_t(1));
    QCOMPARE(capture.entries().size(), std::size_t(1));
    QCOMPARE(capture.entries().front().priority, LM_WARNING);
    // The 3 is the major code scripted above and the 1 the minor code left at its default. No
    // reply body was scripted, so the diagnostics are zero and empty.
    QCOMPARE(capture.entries().front().text,
             std::string("Dictionary word insertion refused by the server: error codes (3, 1), SQLCODE 0, "
                         "SQLSTATE \"\", message \"\"\n"));
}

QTEST_MAIN(TestUserDictionary)
#include "tst_userdictionary.moc"
