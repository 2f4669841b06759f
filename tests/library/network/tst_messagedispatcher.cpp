/*
 * Scripts a local TLS server, sends requests through MessageDispatcher and compares both ends:
 * what dispatch(), the two error codes, takeReply() and the session id tell the caller, and what
 * the server recorded. Server name, port, session id and cryptographer key are shared by the whole
 * process, so init() sets them afresh before each test and each data row, and a test that needs
 * other values changes them afterwards. Each _data function supplies the rows its namesake fetches
 * by column name. An answer that carries an error code still counts as a completed exchange;
 * dispatch() returns false when the exchange itself broke down.
 */
#include "network/cryptographer.h"
#include "network/messagedispatcher.h"

#include "support/logcapture.h"
#include "testserver/rawtlsclient.h"
#include "testserver/testserver.h"

#include <QtTest>

#include <memory>

using testserver::ConnectionFault;
using testserver::Protocols;
using testserver::ReplyFault;
using testserver::ScriptedReply;
using testserver::TestServer;

// QTest::addColumn() and QFETCH need a metatype for each column's type, and the macro has to stand
// at global scope, before the first use.
Q_DECLARE_METATYPE(ConnectionFault)
Q_DECLARE_METATYPE(ReplyFault)
Q_DECLARE_METATYPE(TestServer::Identity)
Q_DECLARE_METATYPE(Protocols)

namespace {

// Builds a body whose bytes follow from their positions, so that a piece lost, repeated or shifted
// on the way shows up when the two ends are compared.
std::string Record(std::size_t size)
{
    std::string record(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        // The low byte of i * 131 repeats every 256 bytes; the XOR with i >> 8 makes neighbouring
        // stretches differ. Byte 0 is 0 and byte 256 is 0 ^ 1 = 1. The whole pattern starts again
        // after 64 KiB.
        record[i] = char((i * 131) ^ (i >> 8));
    }
    return record;
}

// Fills a ScriptedReply in one expression, ready for setReply(). The codes go in as major, then
// minor; faultLength is the false length for faults such as IvecLength, and a plain reply leaves
// the last three arguments out.
ScriptedReply Reply(common::Ercode major,
                    common::Ercode minor,
                    std::string const& reply,
                    std::optional<std::uint32_t> sessionId = std::nullopt,
                    ReplyFault fault = ReplyFault::None,
                    std::uint32_t faultLength = 0)
{
    ScriptedReply scripted;
    scripted.majorErcode = major;
    scripted.minorErcode = minor;
    scripted.reply = reply;
    scripted.sessionId = sessionId;
    scripted.fault = fault;
    scripted.faultLength = faultLength;
    return scripted;
}

} // namespace

// Every outcome of an exchange, through the real dispatcher, ACE_SSL and
// TLS against the loopback server.
class TestMessageDispatcher : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void replyReceivedAndOpened_data();
    void replyReceivedAndOpened();
    void sessionIdIsTakenOnlyFromASuccessfulLogOn_data();
    void sessionIdIsTakenOnlyFromASuccessfulLogOn();
    void requestFrameOnTheWire();
    void failedExchanges_data();
    void failedExchanges();
    void logOffIsSentWithoutReadingAReply();
    void logOffToNoServerFails();
    void sessionIdAndKeyCarryIntoTheNextRequest();
    void requestSealedUnderAnotherKeyIsRefusedByTheServer();
    void bodiesRoundTrip_data();
    void bodiesRoundTrip();
    void noServerFailsWithZeroCodes();
    void serverNameAsAddressIsVerified();
    void processConfigurationAllowsTls11();
    void unverifiedServersAreRefused_data();
    void unverifiedServersAreRefused();
    void brokenPipeIsAFailedSendNotASignal();
    void portIsStoredOnlyWhenValid();

private:
    // Changes the process-wide name and port, so it affects the dispatches that come after it,
    // whichever server they were meant for.
    void pointAt(TestServer const& server, std::string const& host = "localhost");

    // Belongs to one test or data row: init() makes it and cleanup() destroys it, so no scripted
    // reply, fault or recorded request carries over.
    std::unique_ptr<TestServer> m_server;
};

// Runs once, before the first init(), so that the authority is in place before any handshake.
void TestMessageDispatcher::initTestCase()
{
    testserver::trustTestAuthority();
}

void TestMessageDispatcher::init()
{
    // Some tests write into the key or set a session id, and both outlive the test. Left alone,
    // they would seal the next test's request under a key its new server does not hold.
    TheCryptographer::instance()->clear();
    MessageDispatcher::setSessionId(0);
    m_server.reset(new TestServer);
    // The server has to be started before pointAt() reads its port.
    QVERIFY(m_server->start());
    pointAt(*m_server);
}

// QtTest calls this after a failed row too, so the old server is gone before init() makes the next
// one.
void TestMessageDispatcher::cleanup()
{
    m_server.reset();
}

void TestMessageDispatcher::pointAt(TestServer const& server, std::string const& host)
{
    MessageDispatcher::setServerName(host);
    // A failed QVERIFY returns from this helper only: the test is marked as failed, but the caller
    // runs on.
    QVERIFY(MessageDispatcher::setServerPort(server.port()));
}

// Exchanges that must succeed, with the codes the server is told to send beside those the caller
// must see. They differ only where the dispatcher changes them.
void TestMessageDispatcher::replyReceivedAndOpened_data()
{
    QTest::addColumn<quint32>("majorErcode");
    QTest::addColumn<quint32>("minorErcode");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<ReplyFault>("fault");
    QTest::addColumn<quint32>("expectedMajor");
    QTest::addColumn<quint32>("expectedMinor");

    QTest::newRow("success") << 1u << 1u << QByteArray("\x52\x02\x50\x01", 4) << ReplyFault::None << 1u << 1u;
    QTest::newRow("server error with a valid tag") << 3u << 1u << QByteArray("diag") << ReplyFault::None << 3u << 1u;
    // The scripted codes are 7 so that the expected 1 cannot come from the script; with 1
    // scripted, the row would pass even if the fault did nothing.
    QTest::newRow("zero codes read as one") << 7u << 7u << QByteArray("r") << ReplyFault::ZeroErcodes << 1u << 1u;
    // Both codes change when their bytes are reversed, so a missed swap shows: 42 would be read as
    // 704643072.
    QTest::newRow("swapped header") << 42u << 9u << QByteArray("swapped") << ReplyFault::SwappedHeader << 42u << 9u;
    // 64 is the longest HMAC length tried that is accepted; failedExchanges_data() has 65 refused.
    QTest::newRow("HMAC of 64, never compared") << 1u << 1u << QByteArray("r") << ReplyFault::HmacLength << 1u << 1u;
    // The same fault on a reply with a body fails the exchange in failedExchanges_data(). Here
    // there is nothing to open, so the codes come through.
    QTest::newRow("empty reply, no tag check") << 42u << 1u << QByteArray() << ReplyFault::BadTag << 42u << 1u;
}

void TestMessageDispatcher::replyReceivedAndOpened()
{
    QFETCH(quint32, majorErcode);
    QFETCH(quint32, minorErcode);
    QFETCH(QByteArray, reply);
    QFETCH(ReplyFault, fault);
    QFETCH(quint32, expectedMajor);
    QFETCH(quint32, expectedMinor);

    // Every row passes 64 as the false length, though only the HMAC row is about a length.
    m_server->setReply(common::SelectUserOp,
                       Reply(majorErcode, minorErcode, reply.toStdString(), std::nullopt, fault, 64));
    MessageDispatcher dispatcher(common::SelectUserOp, common::OpenUserOp, "select");
    QVERIFY(dispatcher.dispatch());
    QCOMPARE(dispatcher.getMajorErcode(), expectedMajor);
    QCOMPARE(dispatcher.getMinorErcode(), expectedMinor);
    QCOMPARE(dispatcher.takeReply(), reply.toStdString());
}

// The session id may change in one case only: the request was a log-on and both codes of the reply
// are 1. Each other row breaks one or both of these conditions and expects the id it started with.
void TestMessageDispatcher::sessionIdIsTakenOnlyFromASuccessfulLogOn_data()
{
    QTest::addColumn<common::Opcode>("majorOpcode");
    QTest::addColumn<quint32>("currentSession");
    QTest::addColumn<quint32>("majorErcode");
    QTest::addColumn<quint32>("minorErcode");
    QTest::addColumn<quint32>("expectedSession");

    // Every reply below names session 7 in its header.
    QTest::newRow("successful log-on") << common::AuthenticateUserOp << 0u << 1u << 1u << 7u;
    QTest::newRow("log-on with a bad password")
        << common::AuthenticateUserOp << 0u << common::ServiceBadPasswordEr << 1u << 0u;
    QTest::newRow("log-on of an unknown user")
        << common::AuthenticateUserOp << 0u << common::ServiceNoUserFoundEr << 1u << 0u;
    QTest::newRow("log-on with a minor error")
        << common::AuthenticateUserOp << 0u << 1u << common::ServiceInsertSessionRecordEr << 0u;
    // Starting from 12 tells keeping the session apart from resetting it to 0 and from taking the
    // 7 in the reply.
    QTest::newRow("refused log-on in a session")
        << common::AuthenticateUserOp << 12u << common::ServiceBadPasswordEr << 1u << 12u;
    QTest::newRow("successful reply of another session") << common::SelectUserOp << 12u << 1u << 1u << 12u;
    QTest::newRow("failed reply of another session") << common::SelectUserOp << 12u << common::DatabaseEr << 1u << 12u;
    QTest::newRow("reply outside a session") << common::SelectUserOp << 0u << 1u << 1u << 0u;
}

void TestMessageDispatcher::sessionIdIsTakenOnlyFromASuccessfulLogOn()
{
    QFETCH(common::Opcode, majorOpcode);
    QFETCH(quint32, currentSession);
    QFETCH(quint32, majorErcode);
    QFETCH(quint32, minorErcode);
    QFETCH(quint32, expectedSession);

    // The cleared key seals both ways, in session 0 and in the current one.
    m_server->setSessionKey(currentSession, testserver::Key{});
    MessageDispatcher::setSessionId(currentSession);
    m_server->setReply(majorOpcode, Reply(majorErcode, minorErcode, "reply", 7));
    MessageDispatcher dispatcher(majorOpcode, common::NoOp, "request");
    // A refused log-on is a completed exchange as well, so success has to be judged by the codes
    // and not by this result.
    QVERIFY(dispatcher.dispatch());
    QCOMPARE(dispatcher.getMajorErcode(), majorErcode);
    QCOMPARE(dispatcher.getMinorErcode(), minorErcode);
    QCOMPARE(dispatcher.takeReply(), std::string("reply"));
    QCOMPARE(MessageDispatcher::getSessionId(), expectedSession);
}

// Checks the request as the server received it, field by field. No reply is scripted for this
// opcode, so dispatch() succeeds on what the server answers by itself.
void TestMessageDispatcher::requestFrameOnTheWire()
{
    MessageDispatcher::setSessionId(0);
    const std::string request = Record(300);
    MessageDispatcher dispatcher(common::UpdateDocumentOp, common::RenameDocumentOp, request);
    QVERIFY(dispatcher.dispatch());

    const std::vector<testserver::RecordedRequest> requests = m_server->requests();
    QCOMPARE(requests.size(), std::size_t(1));
    testserver::RecordedRequest const& seen = requests.front();
    QCOMPARE(seen.header.byteOrder, 1u);
    QCOMPARE(seen.header.sessionId, 0u);
    QCOMPARE(seen.header.messageId, 0u);
    QCOMPARE(seen.header.majorProtocol, 1000u);
    QCOMPARE(seen.header.minorProtocol, 1u);
    QCOMPARE(seen.header.majorOpcode, common::UpdateDocumentOp);
    QCOMPARE(seen.header.minorOpcode, common::RenameDocumentOp);
    QCOMPARE(seen.header.majorErcode, 0u);
    QCOMPARE(seen.header.minorErcode, 0u);
    const QDate today = QDateTime::currentDateTimeUtc().date();
    // The date is read after the exchange, so midnight UTC may fall in between: a request stamped
    // 23:59:59 and checked a second later is one day off.
    QVERIFY(qAbs(QDate(int(seen.header.year), int(seen.header.month), int(seen.header.day)).daysTo(today)) <= 1);
    QVERIFY(seen.header.hour < 24 && seen.header.minute < 60 && seen.header.second < 60);
    QCOMPARE(seen.header.hmacLength, 0u);
    QCOMPARE(seen.header.ivecLength, 16u);
    QCOMPARE(seen.header.atagLength, 16u);
    // The ciphertext is exactly as long as the request, 300 bytes: the cipher adds no padding, and
    // the tag has its own field.
    QCOMPARE(seen.header.codeLength, quint32(request.size()));
    QCOMPARE(seen.header.bodyLength, 0u);
    QVERIFY(seen.plainBody.empty());
    QVERIFY(seen.opened);
    QCOMPARE(seen.body, request);
    // The opened body matching is not enough, since it would also match if the request had
    // travelled unencrypted.
    QVERIFY(seen.code != request);
}

// Exchanges that must fail, ordered roughly by how far they get: no handshake, no reply, a broken
// header, then a header whose lengths or body are not accepted.
void TestMessageDispatcher::failedExchanges_data()
{
    QTest::addColumn<ConnectionFault>("connectionFault");
    QTest::addColumn<ReplyFault>("replyFault");
    QTest::addColumn<quint32>("faultLength");
    QTest::addColumn<quint32>("expectedMajor");
    QTest::addColumn<quint32>("expectedMinor");

    // The server's scripted codes are (5, 2) throughout: they reach the
    // caller only when the reply header was read and accepted.
    QTest::newRow("closed before handshake")
        << ConnectionFault::CloseBeforeHandshake << ReplyFault::None << 0u << 0u << 0u;
    QTest::newRow("closed after handshake")
        << ConnectionFault::CloseAfterHandshake << ReplyFault::None << 0u << 0u << 0u;
    QTest::newRow("no reply") << ConnectionFault::None << ReplyFault::NoReply << 0u << 0u << 0u;
    QTest::newRow("91 header bytes") << ConnectionFault::None << ReplyFault::ShortHeader << 0u << 0u << 0u;
    // The header arrived whole before the ciphertext broke off, so its codes are kept although
    // dispatch() fails.
    QTest::newRow("short ciphertext") << ConnectionFault::None << ReplyFault::ShortCode << 0u << 5u << 2u;
    // Here the header is whole too, yet the caller sees zeros: a reply that fails its tag check
    // passes on none of its codes.
    QTest::newRow("bad tag") << ConnectionFault::None << ReplyFault::BadTag << 0u << 0u << 0u;
    // Requests carry 16 bytes each of IV and tag. Lengths on both sides of that are refused: 12
    // and 4096 for the IV, 8 and 17 for the tag.
    QTest::newRow("IV of 12") << ConnectionFault::None << ReplyFault::IvecLength << 12u << 0u << 0u;
    QTest::newRow("IV of 4096") << ConnectionFault::None << ReplyFault::IvecLength << 4096u << 0u << 0u;
    QTest::newRow("tag of 8") << ConnectionFault::None << ReplyFault::AtagLength << 8u << 0u << 0u;
    QTest::newRow("tag of 17") << ConnectionFault::None << ReplyFault::AtagLength << 17u << 0u << 0u;
    QTest::newRow("HMAC of 65") << ConnectionFault::None << ReplyFault::HmacLength << 65u << 0u << 0u;
    QTest::newRow("huge ciphertext") << ConnectionFault::None << ReplyFault::HugeCodeLength << 0u << 0u << 0u;
    QTest::newRow("plain body") << ConnectionFault::None << ReplyFault::PlainBody << 0u << 0u << 0u;
}

void TestMessageDispatcher::failedExchanges()
{
    QFETCH(ConnectionFault, connectionFault);
    QFETCH(ReplyFault, replyFault);
    QFETCH(quint32, faultLength);
    QFETCH(quint32, expectedMajor);
    QFETCH(quint32, expectedMinor);

    MessageDispatcher::setSessionId(0);
    m_server->setConnectionFault(connectionFault);
    // The reply names session 99, so the last check below would notice if a failed exchange
    // touched the session id.
    m_server->setReply(common::SelectDocumentOp, Reply(5, 2, "a reply record", 99, replyFault, faultLength));
    MessageDispatcher dispatcher(common::SelectDocumentOp, common::OpenFolderOp, "request");
    QVERIFY(!dispatcher.dispatch());
    QCOMPARE(dispatcher.getMajorErcode(), expectedMajor);
    QCOMPARE(dispatcher.getMinorErcode(), expectedMinor);
    // Nothing of a broken reply is handed on, not even the part of a short ciphertext that did
    // arrive.
    QVERIFY(dispatcher.takeReply().empty());
    QCOMPARE(MessageDispatcher::getSessionId(), 0u);
}

// A log-off counts as done once it is sent: dispatch() reports NoEr for both codes without waiting
// for the server. It leaves the session id at 12, so ending the session locally is up to the
// caller.
void TestMessageDispatcher::logOffIsSentWithoutReadingAReply()
{
    MessageDispatcher::setSessionId(12);
    m_server->setSessionKey(12, testserver::Key{});
    MessageDispatcher dispatcher(common::TerminateUserSessionOp, common::NoOp, std::string());
    QVERIFY(dispatcher.dispatch());
    QCOMPARE(dispatcher.getMajorErcode(), common::NoEr);
    QCOMPARE(dispatcher.getMinorErcode(), common::NoEr);
    QVERIFY(dispatcher.takeReply().empty());
    QCOMPARE(MessageDispatcher::getSessionId(), 12u);

    // Since dispatch() reads no reply, it can return before the server has recorded the request;
    // reading the list at once would be a race.
    QVERIFY(m_server->waitForRequests(1));
    const testserver::RecordedRequest seen = m_server->requests().front();
    QCOMPARE(seen.header.majorOpcode, common::TerminateUserSessionOp);
    QCOMPARE(seen.header.sessionId, 12u);
    QCOMPARE(seen.header.codeLength, 0u);
    QCOMPARE(seen.header.bodyLength, 0u);
    // An empty request has nothing to encrypt, but the IV and tag still take up their 16 bytes
    // each, filled with zeros.
    QCOMPARE(seen.ivec, std::string(16, '\0'));
    QCOMPARE(seen.atag, std::string(16, '\0'));
}

// Not reading a reply does not hide a failed connection: the log-off still returns false, with
// codes of 0 instead of NoEr.
void TestMessageDispatcher::logOffToNoServerFails()
{
    const testserver::RefusingPort nobody;
    QVERIFY(MessageDispatcher::setServerPort(nobody.port()));
    MessageDispatcher::setSessionId(12);
    MessageDispatcher dispatcher(common::TerminateUserSessionOp, common::NoOp, std::string());
    QVERIFY(!dispatcher.dispatch());
    QCOMPARE(dispatcher.getMajorErcode(), 0u);
    QCOMPARE(dispatcher.getMinorErcode(), 0u);
    QCOMPARE(MessageDispatcher::getSessionId(), 12u);
}

// Follows a log-on into the next request. The order matters: the issued key may replace the old
// one only after the log-on reply has been opened, because that reply is still sealed under the
// old key.
void TestMessageDispatcher::sessionIdAndKeyCarryIntoTheNextRequest()
{
    // The log-on goes out and comes back under the zero key.
    const testserver::Key issued = m_server->issueSession(7);
    const std::string keyRecord(issued.begin(), issued.end());
    m_server->setReply(common::AuthenticateUserOp, Reply(1, 1, keyRecord, 7));
    MessageDispatcher logOn(common::AuthenticateUserOp, common::NoOp, "log-on");
    QVERIFY(logOn.dispatch());
    QCOMPARE(logOn.takeReply(), keyRecord);
    QCOMPARE(MessageDispatcher::getSessionId(), 7u);

    // As the log-on handler does once dispatch has returned.
    std::copy(issued.begin(), issued.end(), TheCryptographer::instance()->getEkey());

    m_server->setReply(common::SelectFolderOp, Reply(1, 1, "folders"));
    MessageDispatcher select(common::SelectFolderOp, common::OpenFolderOp, "select");
    QVERIFY(select.dispatch());
    // The scripted 1 compares equal to NoEr, so success is 1, while 0 stands for an exchange that
    // gave no code.
    QCOMPARE(select.getMajorErcode(), common::NoEr);
    QCOMPARE(select.takeReply(), std::string("folders"));
    QCOMPARE(MessageDispatcher::getSessionId(), 7u);

    const std::vector<testserver::RecordedRequest> requests = m_server->requests();
    QCOMPARE(requests.size(), std::size_t(2));
    // The first request left before there was a session, so it carries 0. The second must show
    // both halves of the change: 7 in its header, and a body the server could open with the key it
    // issued.
    QCOMPARE(requests[0].header.sessionId, 0u);
    QVERIFY(requests[0].opened);
    QCOMPARE(requests[0].body, std::string("log-on"));
    QCOMPARE(requests[1].header.sessionId, 7u);
    QVERIFY(requests[1].opened);
    QCOMPARE(requests[1].body, std::string("select"));
}

// Only the client's key is changed, so the server cannot open the request. Its refusal still
// arrives as an answer: dispatch() returns true and the major code tells what went wrong.
void TestMessageDispatcher::requestSealedUnderAnotherKeyIsRefusedByTheServer()
{
    TheCryptographer::instance()->getEkey()[0] = 0x5A;
    MessageDispatcher dispatcher(common::SelectUserOp, common::NoOp, "request");
    QVERIFY(dispatcher.dispatch());
    QCOMPARE(dispatcher.getMajorErcode(), common::ServiceDecryptionAuthenticationEr);
    QCOMPARE(dispatcher.getMinorErcode(), common::NoEr);
    QVERIFY(!m_server->requests().front().opened);
}

void TestMessageDispatcher::bodiesRoundTrip_data()
{
    QTest::addColumn<int>("requestSize");
    QTest::addColumn<int>("replySize");

    // A ciphertext of up to one TLS record (16 KiB) goes out in the same
    // write as the header, a larger one in a write of its own.
    QTest::newRow("one byte") << 1 << 1;
    // These three rows are 16383, 16384 and 16385 bytes, one on each side of the switch between
    // one write and two, and one right at it. The arithmetic binds tighter than <<, so each
    // product and sum is a single value.
    QTest::newRow("one record less a byte") << 16 * 1024 - 1 << 16 * 1024 - 1;
    QTest::newRow("one record") << 16 * 1024 << 16 * 1024;
    QTest::newRow("one record and a byte") << 16 * 1024 + 1 << 16 * 1024 + 1;
    QTest::newRow("small request, larger reply") << 10 << 1024 * 1024;
    // The reply is 8388611 bytes, no multiple of the record size, so reading it has to end on a
    // partial record.
    QTest::newRow("8 MiB") << 8 * 1024 * 1024 << 8 * 1024 * 1024 + 3;
}

void TestMessageDispatcher::bodiesRoundTrip()
{
    QFETCH(int, requestSize);
    QFETCH(int, replySize);
    const std::string request = Record(std::size_t(requestSize));
    const std::string reply = Record(std::size_t(replySize));
    m_server->setReply(common::InsertDocumentOp, Reply(1, 1, reply));
    MessageDispatcher dispatcher(common::InsertDocumentOp, common::NoOp, request);
    QVERIFY(dispatcher.dispatch());
    QVERIFY(dispatcher.takeReply() == reply);
    // The first call hands the reply over and leaves the dispatcher without it, so a caller that
    // needs it twice has to keep it.
    QVERIFY(dispatcher.takeReply().empty());
    QCOMPARE(m_server->requests().size(), std::size_t(1));
    QVERIFY(m_server->requests().front().opened);
    QVERIFY(m_server->requests().front().body == request);
    QCOMPARE(m_server->requests().front().header.codeLength, std::uint32_t(requestSize));
}

void TestMessageDispatcher::noServerFailsWithZeroCodes()
{
    MessageDispatcher::setServerName("");
    MessageDispatcher noName(common::SelectUserOp, common::NoOp, "request");
    QVERIFY(!noName.dispatch());
    QCOMPARE(noName.getMajorErcode(), 0u);
    QCOMPARE(noName.getMinorErcode(), 0u);

    // Puts a usable name back after the first half, so that the second failure can come only from
    // the port set next.
    pointAt(*m_server);
    const testserver::RefusingPort nobody;
    QVERIFY(MessageDispatcher::setServerPort(nobody.port()));
    MessageDispatcher refused(common::SelectUserOp, common::NoOp, "request");
    QVERIFY(!refused.dispatch());
    QCOMPARE(refused.getMajorErcode(), 0u);
    QCOMPARE(refused.getMinorErcode(), 0u);
    QCOMPARE(MessageDispatcher::getSessionId(), 0u);
}

// The address has to match the server's certificate just as a name does; the "other address" row
// below is the same connection with a certificate that does not match.
void TestMessageDispatcher::serverNameAsAddressIsVerified()
{
    pointAt(*m_server, "127.0.0.1");
    MessageDispatcher dispatcher(common::SelectUserOp, common::NoOp, "request");
    QVERIFY(dispatcher.dispatch());
    QCOMPARE(dispatcher.getMajorErcode(), common::NoEr);
}

void TestMessageDispatcher::processConfigurationAllowsTls11()
{
    // This test runs under an OpenSSL configuration that allows TLS 1.0 and
    // security level 0 (see CMakeLists.txt), so a TLS 1.1 server is refused
    // below by the channel's own floor, not by the system's defaults.
    TestServer server(TestServer::Identity::Trusted, Protocols::OnlyTls11);
    QVERIFY(server.start());
    // The server answers with as many bytes as it is sent here, the four of "ping".
    server.serveBareEchoes(4);
    testserver::RawTlsClient client;
    std::string echo;
    // The raw client does not go through the channel, so this shows what OpenSSL itself permits in
    // this process. If it failed, the "TLS 1.1 only" row below would no longer prove anything
    // about the channel.
    QCOMPARE(client.exchange(server.port(), "ping", 4, echo), TLS1_1_VERSION);
    QCOMPARE(echo, std::string("ping"));
}

// Each row spoils one thing and keeps the rest in order, so that a refusal has a single cause: the
// authority, the name, the address or the protocol version.
void TestMessageDispatcher::unverifiedServersAreRefused_data()
{
    QTest::addColumn<TestServer::Identity>("identity");
    QTest::addColumn<Protocols>("protocols");
    QTest::addColumn<QByteArray>("host");
    QTest::newRow("unknown authority") << TestServer::Identity::Untrusted << Protocols::Current
                                       << QByteArray("localhost");
    QTest::newRow("other host name") << TestServer::Identity::WrongName << Protocols::Current
                                     << QByteArray("localhost");
    QTest::newRow("other address") << TestServer::Identity::WrongName << Protocols::Current << QByteArray("127.0.0.1");
    QTest::newRow("TLS 1.1 only") << TestServer::Identity::Trusted << Protocols::OnlyTls11 << QByteArray("localhost");
}

void TestMessageDispatcher::unverifiedServersAreRefused()
{
    QFETCH(TestServer::Identity, identity);
    QFETCH(Protocols, protocols);
    QFETCH(QByteArray, host);
    // Runs beside m_server; pointAt() then turns the dispatcher away from that one and towards
    // this.
    TestServer impostor(identity, protocols);
    QVERIFY(impostor.start());
    pointAt(impostor, host.toStdString());
    MessageDispatcher dispatcher(common::AuthenticateUserOp, common::NoOp, "log-on");
    QVERIFY(!dispatcher.dispatch());
    QCOMPARE(dispatcher.getMajorErcode(), 0u);
    QCOMPARE(dispatcher.getMinorErcode(), 0u);
    // Stopped before the list is read, so that no request can be added after the check.
    impostor.stop();
    // Returning false is not enough: the log-on must not have been sent before the server was
    // found wanting.
    QVERIFY(impostor.requests().empty());
}

void TestMessageDispatcher::brokenPipeIsAFailedSendNotASignal()
{
    // Has to exist before dispatch() so that it catches the line logged by the failing send.
    const LogCapture log;
    // The server goes away while a large request is still being written.
    m_server->setConnectionFault(ConnectionFault::CloseAfterHandshake);
    // The request must be larger than the socket buffers hold. A small one could be written in
    // full before the close is noticed, and the exchange would then fail at reading the reply
    // instead.
    MessageDispatcher dispatcher(common::InsertDocumentOp, common::NoOp, Record(32 * 1024 * 1024));

    // Writing to a closed socket raises SIGPIPE, which by default ends the process, so merely
    // reaching the next line is part of the test.
    QVERIFY(!dispatcher.dispatch());
    QCOMPARE(dispatcher.getMajorErcode(), 0u);
    QCOMPARE(dispatcher.getMinorErcode(), 0u);
    // The log tells a failed send from a failed read, which look the same in the result and the
    // codes.
    QVERIFY2(log.text().find("Message::send()") != std::string::npos, log.text().c_str());
}

void TestMessageDispatcher::portIsStoredOnlyWhenValid()
{
    QVERIFY(MessageDispatcher::setServerPort(4433));
    // 1023 is the last of the well-known ports and 65536 is one more than 16 bits can hold. Both
    // are refused, and a refused port leaves the stored 4433 as it was.
    QVERIFY(!MessageDispatcher::setServerPort(1023));
    QVERIFY(!MessageDispatcher::setServerPort(65536));
    QCOMPARE(MessageDispatcher::getServerPort(), 4433);
    MessageDispatcher::setServerName("server.example");
    QCOMPARE(MessageDispatcher::getServerName(), std::string("server.example"));
}

// Runs the tests under a QCoreApplication, with no display needed. The class is declared in this
// source file, so moc's output has to be included after it, or its meta-object would be missing at
// link time.
QTEST_GUILESS_MAIN(TestMessageDispatcher)
#include "tst_messagedispatcher.moc"
