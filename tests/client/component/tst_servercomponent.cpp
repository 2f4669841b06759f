/*
 * Calls the server component's request slot and checks both ends: what the loopback server
 * received and what the component sent up the bus. Most operations are one exchange passed through
 * unchanged. The log-on also fills the registry, the key and the session, and message operations
 * depend on the author, since a message by someone else is handled through the user's recipient
 * row. Registry, cryptographer and dispatcher are shared by the whole process, so they are reset
 * before each test. A scripted reply must be set before the request is sent, because sending
 * blocks until the exchange is over.
 */
#include "component/servercomponent.h"
#include "core/lib/registry.h"
#include "network/cryptographer.h"
#include "network/messagedispatcher.h"

#include "authenticateuserreply.pb.h"
#include "authenticateuserrequest.pb.h"
#include "deletemessagereply.pb.h"
#include "deletemessagerequest.pb.h"
#include "deletemessageuserreply.pb.h"
#include "deletemessageuserrequest.pb.h"
#include "selectmessagereply.pb.h"
#include "selectmessagerequest.pb.h"
#include "selectmessageuserreply.pb.h"
#include "selectmessageuserrequest.pb.h"
#include "updatemessagereply.pb.h"
#include "updatemessagerequest.pb.h"
#include "updatemessageuserreply.pb.h"
#include "updatemessageuserrequest.pb.h"

#include "support/forgeddiagnostics.h"
#include "support/logcapture.h"
#include "testserver/testserver.h"

#include <QApplication>
#include <QtTest>

#include <memory>
#include <optional>
#include <vector>

using testserver::ReplyFault;
using testserver::ScriptedReply;
using testserver::TestServer;

// Lets the data tables hold these types as columns and the tests fetch them again.
Q_DECLARE_METATYPE(ReplyFault)
Q_DECLARE_METATYPE(std::optional<std::uint32_t>)

namespace {

// One reply the component sent up the bus, and whether the wait cursor was
// already gone when it did.
struct DeliveredReply
{
    common::Opcode majorOpcode;
    common::Opcode minorOpcode;
    std::string request;
    common::Ercode majorErcode;
    common::Ercode minorErcode;
    std::string reply;
    // Noted while the reply is being delivered. Afterwards it would be too late to tell whether
    // the cursor was restored before or after it.
    bool cursorRestored;
};

// Leaves the session of the reply at its default; the log-on tests set it on the result.
ScriptedReply Scripted(common::Ercode major,
                       common::Ercode minor,
                       std::string const& reply,
                       ReplyFault fault = ReplyFault::None)
{
    ScriptedReply scripted;
    scripted.majorErcode = major;
    scripted.minorErcode = minor;
    scripted.reply = reply;
    scripted.fault = fault;
    return scripted;
}

SQLDiagRec Diagnostics(int sqlCode, std::string const& state)
{
    SQLDiagRec diagnostics;
    diagnostics.set_sqlc(sqlCode);
    diagnostics.set_sqls(state);
    // The text is derived from the state, so diagnostics of different states differ in their
    // message as well.
    diagnostics.set_sqlm("message of " + state);
    return diagnostics;
}

// Folder and properties have values that no recipient row in these tests uses: message 512 lies in
// folder 1512 with properties 0x100. A value taken over from a row can thus be told from the
// message's own.
vesk::Message MessageBy(std::uint32_t id, std::uint32_t author)
{
    vesk::Message message;
    message.set_message_id(id);
    message.set_message_user_id(author);
    message.set_message_subject("subject " + std::to_string(id));
    message.set_message_message_folder_id(1000 + id);
    message.set_message_properties(0x100);
    return message;
}

// Takes pairs of folder and properties, one for each row, and fills just these two columns, the
// ones the component asks for in its lookup.
SelectMessageUserReply RecipientRows(std::vector<std::pair<std::uint32_t, std::uint32_t>> const& rows)
{
    SelectMessageUserReply reply;
    for (auto const& [folderId, properties] : rows) {
        MessageUser* const row = reply.add_message_user();
        row->set_message_user_message_folder_id(folderId);
        row->set_message_user_properties(properties);
    }
    return reply;
}

std::string LogOnRequest(std::string const& userName)
{
    AuthenticateUserRequest request;
    request.mutable_user()->set_user_name(userName);
    request.mutable_user()->mutable_user_security_descriptor()->set_password("hashed password");
    return request.SerializeAsString();
}

// Carries no user name, so the name that ends up in the registry has to come from the request.
AuthenticateUserReply LogOnReply(testserver::Key const& key, std::uint32_t userId)
{
    AuthenticateUserReply reply;
    reply.mutable_user()->set_user_id(userId);
    reply.mutable_user()->mutable_user_security_descriptor()->set_password("encoded password");
    reply.mutable_user()->mutable_user_security_descriptor()->set_audits(0x8030);
    // Each key byte becomes one element with extra bits above it, so 0x42 is sent as 0xA542. A
    // client that kept the whole element would not end up with the right key.
    for (unsigned char const byte : key) {
        // Only the low byte of each element belongs to the key.
        reply.add_ekey(0xA500u | byte);
    }
    return reply;
}

} // namespace

// Every bus exchange of the server component goes through the real
// dispatcher and TLS to the loopback test server.
class TestServerComponent : public QObject
{
    Q_OBJECT

private:
    // Declared before the component, so the component is destroyed first even when cleanup did not
    // run.
    std::unique_ptr<TestServer> m_server;
    std::unique_ptr<ServerComponent> m_component;
    std::vector<DeliveredReply> m_replies;

    static constexpr std::uint32_t UserId = 7;

    // Calls the slot as the bus would. The reply, if there is one, is in the list of delivered
    // replies when this returns.
    void send(common::Opcode majorOpcode, common::Opcode minorOpcode, std::string const& request)
    {
        m_component->receiveRequest(majorOpcode, minorOpcode, request);
    }

    std::vector<testserver::RecordedRequest> received() const { return m_server->requests(); }

    static void logOnAs(std::uint32_t userId) { TheRegistry::instance()->setUserId(userId); }

    // Compares as many bytes as the test server's key has with the start of the client's key
    // buffer.
    static bool keyIsEqualTo(testserver::Key const& key)
    {
        return std::equal(key.begin(), key.end(), TheCryptographer::instance()->getEkey());
    }

    // Checks for the answer to an exchange that brought no usable reply: the request handed back
    // as it was, with ServiceNoReplyEr, a minor code of 0 and an empty body. The 0 differs from
    // NoEr, which is 1. A failed comparison leaves just this helper, and the calling test goes on.
    void verifyNoReplyPair(common::Opcode majorOpcode, common::Opcode minorOpcode, std::string const& request)
    {
        QCOMPARE(m_replies.size(), std::size_t(1));
        DeliveredReply const& delivered = m_replies.front();
        QCOMPARE(delivered.majorOpcode, majorOpcode);
        QCOMPARE(delivered.minorOpcode, minorOpcode);
        QCOMPARE(delivered.request, request);
        QCOMPARE(delivered.majorErcode, common::ServiceNoReplyEr);
        QCOMPARE(delivered.minorErcode, common::Ercode(0));
        QCOMPARE(delivered.reply, std::string());
    }

    // Checks all the places a log-on writes to, except the audits, so a log-on that failed halfway
    // would show here.
    void verifyLoggedOff()
    {
        QCOMPARE(TheRegistry::instance()->getUserId(), std::uint32_t(0));
        QCOMPARE(TheRegistry::instance()->getUserName(), std::string());
        QCOMPARE(TheRegistry::instance()->getUserPassword(), std::string());
        QVERIFY(TheCryptographer::instance()->isClear());
        QCOMPARE(MessageDispatcher::getSessionId(), std::uint32_t(0));
    }

private slots:
    // Must come before the first exchange, as the loopback server is reached over TLS.
    void initTestCase() { testserver::trustTestAuthority(); }

    void init()
    {
        // These three hold their state for the whole process; without the reset a log-on in one
        // test would carry its user, key and session into the next.
        TheRegistry::instance()->clear();
        TheCryptographer::instance()->clear();
        MessageDispatcher::setSessionId(0);
        m_server = std::make_unique<TestServer>();
        QVERIFY(m_server->start());
        MessageDispatcher::setServerName("localhost");
        QVERIFY(MessageDispatcher::setServerPort(m_server->port()));

        m_replies.clear();
        m_component = std::make_unique<ServerComponent>();
        // Connected anew for each test, since each has its own component. The cursor is read
        // inside the handler, at the moment of delivery.
        connect(m_component.get(), &Component::deliverReply, this,
                [this](common::Opcode major, common::Opcode minor, std::string const& request, common::Ercode majorEr,
                       common::Ercode minorEr, std::string const& reply) {
                    m_replies.push_back(
                        {major, minor, request, majorEr, minorEr, reply, QApplication::overrideCursor() == nullptr});
                });
    }

    void cleanup()
    {
        // The component goes first, so it never outlives the server it talks to.
        m_component.reset();
        m_server.reset();
    }

    void plainExchangeServesTheOperationsWindowsSend_data()
    {
        // Each row is named after its opcode, so a failure tells the operation by number.
        QTest::addColumn<common::Opcode>("majorOpcode");
        for (common::Opcode const op : {3,  4,  5,  6,  7,  10, 11, 13, 14, 16, 17, 18, 19, 20, 23, 24, 25, 26, 27, 29,
                                        30, 31, 32, 33, 34, 35, 38, 41, 42, 44, 45, 46, 47, 48, 52, 55, 57, 58, 59}) {
            QTest::newRow(qPrintable(QString::number(op))) << op;
        }
    }

    void plainExchangeServesTheOperationsWindowsSend()
    {
        QFETCH(common::Opcode, majorOpcode);
        std::string const request = "request of " + std::to_string(majorOpcode);
        // Codes 3 and 9 are neither success nor equal, so a component that interpreted them or
        // swapped them would be caught.
        m_server->setReply(majorOpcode, Scripted(3, 9, "server reply"));

        send(majorOpcode, common::OpenFolderOp, request);

        // No wait is needed: the reply has already come back, so the server must have recorded the
        // request.
        QCOMPARE(received().size(), std::size_t(1));
        QCOMPARE(received()[0].header.majorOpcode, majorOpcode);
        QCOMPARE(received()[0].header.minorOpcode, common::OpenFolderOp);
        QCOMPARE(received()[0].body, request);
        QCOMPARE(m_replies.size(), std::size_t(1));
        DeliveredReply const& delivered = m_replies.front();
        QCOMPARE(delivered.majorOpcode, majorOpcode);
        QCOMPARE(delivered.minorOpcode, common::OpenFolderOp);
        QCOMPARE(delivered.request, request);
        QCOMPARE(delivered.majorErcode, common::Ercode(3));
        QCOMPARE(delivered.minorErcode, common::Ercode(9));
        QCOMPARE(delivered.reply, std::string("server reply"));
        QVERIFY(delivered.cursorRestored);
    }

    void logOffIsAnsweredAsSuccessWithoutAReply()
    {
        send(common::TerminateUserSessionOp, common::NoOp, std::string());

        // Waits here, unlike the exchanges with a reply: the component reports success without an
        // answer from the server, so its call may return before the request is recorded.
        QVERIFY(m_server->waitForRequests(1));
        QCOMPARE(m_replies.size(), std::size_t(1));
        QCOMPARE(m_replies.front().majorOpcode, common::TerminateUserSessionOp);
        QCOMPARE(m_replies.front().majorErcode, common::NoEr);
        QCOMPARE(m_replies.front().minorErcode, common::NoEr);
        QCOMPARE(m_replies.front().reply, std::string());
    }

    void operationsNotSentDownTheBusAreIgnored_data()
    {
        QTest::addColumn<common::Opcode>("majorOpcode");
        // These numbers do not appear in the table of plain exchanges. The component neither sends
        // them nor answers them.
        for (common::Opcode const op : {1, 8, 9, 15, 21, 22, 28, 36, 37, 40, 49, 50, 51, 54, 56, 60, 61}) {
            QTest::newRow(qPrintable(QString::number(op))) << op;
        }
        QTest::newRow("print document") << common::LogEventPrintDocumentOp;
        QTest::newRow("start clock") << common::StartClockOp;
        QTest::newRow("new web browser") << common::NewWebBrowserOp;
    }

    void operationsNotSentDownTheBusAreIgnored()
    {
        QFETCH(common::Opcode, majorOpcode);

        send(majorOpcode, common::NoOp, "request");

        QVERIFY(m_replies.empty());
        // The server would have answered anything that reached it at once.
        QVERIFY(!m_server->waitForRequests(1, std::chrono::milliseconds(100)));
    }

    void failedExchange_data()
    {
        // A missing reply header and a reply that does not open both give the no-reply pair. A
        // reply broken off after its header gives nothing at all: the request stays unanswered on
        // the bus.
        QTest::addColumn<common::Opcode>("majorOpcode");
        QTest::addColumn<ReplyFault>("fault");
        QTest::addColumn<bool>("noReplyPair");

        // The log-on and the message select fail as the plain exchange does.
        for (common::Opcode const op : {common::SelectFolderOp, common::SelectMessageOp, common::AuthenticateUserOp}) {
            QByteArray const name = QByteArray::number(op);
            QTest::newRow(name + " no reply header") << op << ReplyFault::NoReply << true;
            QTest::newRow(name + " reply that does not open") << op << ReplyFault::BadTag << true;
            QTest::newRow(name + " reply broken off after its header") << op << ReplyFault::ShortCode << false;
        }
    }

    void failedExchange()
    {
        QFETCH(common::Opcode, majorOpcode);
        QFETCH(ReplyFault, fault);
        QFETCH(bool, noReplyPair);
        logOnAs(UserId);
        // The codes say success, so the failure can come from the fault alone.
        m_server->setReply(majorOpcode, Scripted(1, 1, "reply", fault));
        // The same body serves all rows. It has to be a complete log-on request, because a log-on
        // without a user name fails for that reason already.
        std::string const request = LogOnRequest("name");

        send(majorOpcode, common::OpenFolderOp, request);

        if (noReplyPair) {
            verifyNoReplyPair(majorOpcode, common::OpenFolderOp, request);
            QVERIFY(m_replies.front().cursorRestored);
        } else {
            QVERIFY(m_replies.empty());
        }
        // Exactly one request: a failed exchange is not repeated, and a failed message select
        // leads to no lookups.
        QCOMPARE(received().size(), std::size_t(1));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void unreachableServerGivesTheNoReplyPair()
    {
        // Kept as a named object so that it lasts until the request has been sent. Its port
        // replaces that of the running server set before the test.
        testserver::RefusingPort const nobody;
        QVERIFY(MessageDispatcher::setServerPort(nobody.port()));

        send(common::InsertFolderOp, common::NoOp, "insert");

        // To the caller this looks the same as a server that was reached but gave no reply.
        verifyNoReplyPair(common::InsertFolderOp, common::NoOp, "insert");
    }

    void logOnFillsRegistryKeyAndSession()
    {
        // A session of an earlier log-on must not seal this one.
        TheRegistry::instance()->setUserId(99);
        // A key byte left from before, together with user 99 and session 12, makes the client look
        // logged on already.
        TheCryptographer::instance()->getEkey()[0] = 0x55;
        MessageDispatcher::setSessionId(12);
        // The server keeps this key for session 4711, and the reply has to carry the same one, or
        // the exchanges after the log-on would not open.
        testserver::Key const key = m_server->issueSession(4711);
        std::string const reply = LogOnReply(key, UserId).SerializeAsString();
        ScriptedReply scripted = Scripted(1, 1, reply);
        scripted.sessionId = 4711;
        m_server->setReply(common::AuthenticateUserOp, scripted);
        std::string const request = LogOnRequest("hashed user name");

        send(common::AuthenticateUserOp, common::NoOp, request);

        QCOMPARE(received().size(), std::size_t(1));
        // 0 and not 12: the log-on request leaves the earlier session behind before it is sent.
        QCOMPARE(received()[0].header.sessionId, std::uint32_t(0));
        QVERIFY(received()[0].opened);
        QCOMPARE(m_replies.size(), std::size_t(1));
        QCOMPARE(m_replies.front().majorOpcode, common::AuthenticateUserOp);
        QCOMPARE(m_replies.front().request, request);
        QCOMPARE(m_replies.front().majorErcode, common::NoEr);
        QCOMPARE(m_replies.front().reply, reply);
        QCOMPARE(TheRegistry::instance()->getUserId(), UserId);
        // The name comes from the request, whereas the password below is the one from the reply,
        // "encoded password", and not the "hashed password" that was sent.
        QCOMPARE(TheRegistry::instance()->getUserName(), std::string("hashed user name"));
        QCOMPARE(TheRegistry::instance()->getUserPassword(), std::string("encoded password"));
        QCOMPARE(TheRegistry::instance()->getUserAudits(), std::uint32_t(0x8030));
        QVERIFY(keyIsEqualTo(key));
        QCOMPARE(MessageDispatcher::getSessionId(), std::uint32_t(4711));

        // The next exchange is sealed under the new key, in the new session,
        // and a reply that names another session does not move the client
        // into it.
        ScriptedReply otherSession = Scripted(1, 1, "users");
        otherSession.sessionId = 4712;
        // Issued by the server as well, so the client cannot be refusing it merely because the
        // server does not know it.
        m_server->issueSession(4712);
        m_server->setReply(common::SelectUserOp, otherSession);
        send(common::SelectUserOp, common::NoOp, "users");
        QCOMPARE(received().size(), std::size_t(2));
        QCOMPARE(received()[1].header.sessionId, std::uint32_t(4711));
        QVERIFY(received()[1].opened);
        QCOMPARE(MessageDispatcher::getSessionId(), std::uint32_t(4711));

        // A further exchange checks the session that is really sent and not just the one the
        // dispatcher reports.
        send(common::SelectUserOp, common::NoOp, "users");
        QCOMPARE(received().size(), std::size_t(3));
        QCOMPARE(received()[2].header.sessionId, std::uint32_t(4711));
    }

    void logOnRefusedByTheServerPassesItsCodesUp_data()
    {
        QTest::addColumn<common::Ercode>("majorErcode");
        // An empty value stands for a reply in which the test names no session.
        QTest::addColumn<std::optional<std::uint32_t>>("sessionId");

        QTest::newRow("unknown user") << common::ServiceNoUserFoundEr << std::optional<std::uint32_t>();
        // A refusal that names a session must not open it.
        QTest::newRow("unknown user naming a session")
            << common::ServiceNoUserFoundEr << std::optional<std::uint32_t>(4711);
        QTest::newRow("bad password naming a session")
            << common::ServiceBadPasswordEr << std::optional<std::uint32_t>(4711);
        QTest::newRow("database error naming a session") << common::DatabaseEr << std::optional<std::uint32_t>(4711);
    }

    void logOnRefusedByTheServerPassesItsCodesUp()
    {
        QFETCH(common::Ercode, majorErcode);
        QFETCH(std::optional<std::uint32_t>, sessionId);
        // User 99 and session 12 stand for an earlier log-on. They must be gone afterwards, as a
        // refused log-on does not fall back to the user before it.
        TheRegistry::instance()->setUserId(99);
        MessageDispatcher::setSessionId(12);
        ScriptedReply scripted = Scripted(majorErcode, 1, std::string());
        scripted.sessionId = sessionId;
        m_server->setReply(common::AuthenticateUserOp, scripted);

        // The minor opcode is the caller's own mark; it has to come back unchanged even with a
        // refusal.
        send(common::AuthenticateUserOp, 0x7FFFFFF0, LogOnRequest("name"));

        QCOMPARE(m_replies.size(), std::size_t(1));
        QCOMPARE(m_replies.front().minorOpcode, common::Opcode(0x7FFFFFF0));
        // The server's own code goes up, not the no-reply pair, so the caller can tell an unknown
        // user from a bad password.
        QCOMPARE(m_replies.front().majorErcode, majorErcode);
        QCOMPARE(m_replies.front().minorErcode, common::Ercode(1));
        verifyLoggedOff();
    }

    void logOnRefusalIsLoggedAsOneEntry()
    {
        AuthenticateUserReply refusal;
        *refusal.mutable_sql_diag_rec() = forgeddiagnostics::Forging();
        m_server->setReply(common::AuthenticateUserOp, Scripted(3, 1, refusal.SerializeAsString()));
        // Starts after the reply is scripted and before the request is sent, so it covers the
        // log-on itself.
        LogCapture const capture;

        send(common::AuthenticateUserOp, common::NoOp, LogOnRequest("name"));

        forgeddiagnostics::VerifyOneRefusal(capture, "Log-on");
    }

    void logOnToAnUnreachableServerLeavesEverythingClear()
    {
        TheRegistry::instance()->setUserId(99);
        TheRegistry::instance()->setUserName("earlier user");
        // Gives the key something to be cleared of; otherwise the check for a clear key would pass
        // without the component doing anything.
        TheCryptographer::instance()->getEkey()[3] = 1;
        testserver::RefusingPort const nobody;
        QVERIFY(MessageDispatcher::setServerPort(nobody.port()));
        std::string const request = LogOnRequest("name");

        send(common::AuthenticateUserOp, common::NoOp, request);

        verifyNoReplyPair(common::AuthenticateUserOp, common::NoOp, request);
        // Holds although no server was reached, so clearing the old log-on does not depend on a
        // reply.
        verifyLoggedOff();
    }

    void incompleteLogOnIsAFailedLogOn_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<quint32>("sessionId");

        testserver::Key key;
        key.fill(0x42);
        std::string const request = LogOnRequest("name");
        // Builds a reply that is complete but for the number of key elements. With 15 and 17 both
        // refused, a key that is one element short or long is neither padded nor cut.
        auto withKeyLength = [&key](int length) {
            AuthenticateUserReply reply = LogOnReply(key, UserId);
            reply.clear_ekey();
            for (int i = 0; i < length; ++i) {
                reply.add_ekey(0x42);
            }
            return QByteArray::fromStdString(reply.SerializeAsString());
        };
        QTest::newRow("no key") << withKeyLength(0) << QByteArray::fromStdString(request) << 4711u;
        QTest::newRow("15 key elements") << withKeyLength(15) << QByteArray::fromStdString(request) << 4711u;
        QTest::newRow("17 key elements") << withKeyLength(17) << QByteArray::fromStdString(request) << 4711u;

        AuthenticateUserReply noUser = LogOnReply(key, UserId);
        noUser.mutable_user()->clear_user_id();
        QTest::newRow("no user id") << QByteArray::fromStdString(noUser.SerializeAsString())
                                    << QByteArray::fromStdString(request) << 4711u;
        AuthenticateUserReply noPassword = LogOnReply(key, UserId);
        noPassword.mutable_user()->mutable_user_security_descriptor()->clear_password();
        QTest::newRow("no password") << QByteArray::fromStdString(noPassword.SerializeAsString())
                                     << QByteArray::fromStdString(request) << 4711u;
        // All three bytes say that another byte follows, so the first tag never ends and parsing
        // fails. The length is given explicitly to the byte array.
        QTest::newRow("reply that does not parse")
            << QByteArray("\xff\xff\xff", 3) << QByteArray::fromStdString(request) << 4711u;
        // Here the reply is complete and the fault lies in the request: the registry takes the
        // user name from it, and an empty one will not do.
        QTest::newRow("request without a user name")
            << QByteArray::fromStdString(LogOnReply(key, UserId).SerializeAsString())
            << QByteArray::fromStdString(LogOnRequest(std::string())) << 4711u;
        // A session of 0 is what a client has before it logs on, so a reply that names it opens no
        // session.
        QTest::newRow("no session id") << QByteArray::fromStdString(LogOnReply(key, UserId).SerializeAsString())
                                       << QByteArray::fromStdString(request) << 0u;
    }

    void incompleteLogOnIsAFailedLogOn()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, request);
        QFETCH(quint32, sessionId);
        // The server reports success with codes 1 and 1 in every row. It is the client that judges
        // the log-on incomplete.
        ScriptedReply scripted = Scripted(1, 1, reply.toStdString());
        scripted.sessionId = sessionId;
        m_server->setReply(common::AuthenticateUserOp, scripted);

        send(common::AuthenticateUserOp, common::NoOp, request.toStdString());

        verifyNoReplyPair(common::AuthenticateUserOp, common::NoOp, request.toStdString());
        // Nothing of the parts that were present, such as a valid user id beside a missing key,
        // may stay behind.
        verifyLoggedOff();
    }

    void messageSelectMergesTheUsersRecipientRows()
    {
        // The merge compares this id, 7, with the author of each message, so it has to be set
        // before the select.
        logOnAs(UserId);
        vesk::SelectMessageReply serverReply;
        *serverReply.mutable_sql_diag_rec() = Diagnostics(0, "00000");
        *serverReply.add_message() = MessageBy(510, UserId); // the user's own
        *serverReply.add_message() = MessageBy(512, 8); // one recipient row
        *serverReply.add_message() = MessageBy(514, 9); // no recipient row
        *serverReply.add_message() = MessageBy(516, 9); // two recipient rows
        *serverReply.add_message() = MessageBy(518, UserId); // the user's own, after two dropped
        // The lookups below are answered from a queue, so their replies stand in the order of the
        // messages looked up: 512, 514, 516.
        m_server->setReply(common::SelectMessageOp, Scripted(1, 1, serverReply.SerializeAsString()));
        // A lookup counts by its one row alone, whatever its error codes.
        m_server->queueReply(common::SelectMessageUserOp,
                             Scripted(3, 1, RecipientRows({{77, 0x3}}).SerializeAsString()));
        // No row for 514 and two for 516: both messages are left out, because a message by someone
        // else stays only when exactly one row is found.
        m_server->queueReply(common::SelectMessageUserOp, Scripted(42, 1, RecipientRows({}).SerializeAsString()));
        m_server->queueReply(common::SelectMessageUserOp,
                             Scripted(1, 1, RecipientRows({{1, 1}, {2, 2}}).SerializeAsString()));
        vesk::SelectMessageRequest selectRequest;
        selectRequest.mutable_sql_clauses()->add_where_clause("message_id > 0");
        std::string const request = selectRequest.SerializeAsString();

        send(common::SelectMessageOp, common::OpenFolderOp, request);

        QCOMPARE(m_replies.size(), std::size_t(1));
        DeliveredReply const& delivered = m_replies.front();
        QCOMPARE(delivered.majorOpcode, common::SelectMessageOp);
        QCOMPARE(delivered.minorOpcode, common::OpenFolderOp);
        QCOMPARE(delivered.request, request);
        // Success although two lookups came back with codes 3 and 42: the codes are those of the
        // select itself.
        QCOMPARE(delivered.majorErcode, common::NoEr);
        QCOMPARE(delivered.minorErcode, common::NoEr);
        vesk::SelectMessageReply merged;
        QVERIFY(merged.ParseFromString(delivered.reply));
        QCOMPARE(merged.sql_diag_rec().sqls(), std::string("00000"));
        // Five messages came and two were dropped, which leaves 510, 512 and 518 in their original
        // order.
        QCOMPARE(merged.message_size(), 3);
        QCOMPARE(merged.message(0).SerializeAsString(), MessageBy(510, UserId).SerializeAsString());
        vesk::Message expected = MessageBy(512, 8);
        // Folder 1512 becomes 77 and properties 0x100 become 0x3; subject and author stay as the
        // server sent them.
        expected.set_message_message_folder_id(77);
        expected.set_message_properties(0x3);
        QCOMPARE(merged.message(1).SerializeAsString(), expected.SerializeAsString());
        QCOMPARE(merged.message(2).SerializeAsString(), MessageBy(518, UserId).SerializeAsString());

        std::vector<testserver::RecordedRequest> const requests = received();
        // One select and three lookups. The two messages by the user cost no request.
        QCOMPARE(requests.size(), std::size_t(4));
        QCOMPARE(requests[0].header.majorOpcode, common::SelectMessageOp);
        std::uint32_t const lookedUp[] = {512, 514, 516};
        for (std::size_t i = 1; i < requests.size(); ++i) {
            QCOMPARE(requests[i].header.majorOpcode, common::SelectMessageUserOp);
            QCOMPARE(requests[i].header.minorOpcode, common::NoOp);
            SelectMessageUserRequest lookup;
            QVERIFY(lookup.ParseFromString(requests[i].body));
            QCOMPARE(lookup.table_name_size(), 1);
            QCOMPARE(lookup.table_name(0), std::string("vesk_message_user"));
            // The lookup asks for just the two columns that the merge takes over; comparing the
            // serialized form would reveal any further one.
            MessageUserColumns expectedColumns;
            expectedColumns.set_message_user_message_folder_id("message_user_message_folder_id");
            expectedColumns.set_message_user_properties("message_user_properties");
            QCOMPARE(lookup.message_user_columns().SerializeAsString(), expectedColumns.SerializeAsString());
            QCOMPARE(lookup.sql_clauses().where_clause_size(), 1);
            // The 7 is the logged-on user, so the rows of other recipients of the same message do
            // not count.
            QCOMPARE(QString::fromStdString(lookup.sql_clauses().where_clause(0)),
                     QStringLiteral("message_user_message_id = %1 AND message_user_user_id = 7").arg(lookedUp[i - 1]));
        }
    }

    // A listing of the user's own messages needs no recipient row: it goes
    // up as the server sent it, but for a field this client does not know
    // beside the messages, which the merge leaves out as ever.
    void messageSelectOfOwnMessagesGoesUpAsItCame_data()
    {
        QTest::addColumn<bool>("unknownField");

        QTest::newRow("known fields only") << false;
        QTest::newRow("with an unknown field") << true;
    }

    void messageSelectOfOwnMessagesGoesUpAsItCame()
    {
        QFETCH(bool, unknownField);
        logOnAs(UserId);
        vesk::SelectMessageReply serverReply;
        *serverReply.mutable_sql_diag_rec() = Diagnostics(0, "00000");
        *serverReply.add_message() = MessageBy(510, UserId);
        *serverReply.add_message() = MessageBy(518, UserId);
        // An unknown field inside a message must survive in both rows, unlike one beside the
        // messages.
        serverReply.mutable_message(1)->mutable_unknown_fields()->AddVarint(9999, 1);
        // Copied before the outer unknown field is added, so both rows expect the same bytes: the
        // reply without that field.
        vesk::SelectMessageReply expected = serverReply;
        if (unknownField) {
            serverReply.mutable_unknown_fields()->AddVarint(9998, 2);
        }
        m_server->setReply(common::SelectMessageOp, Scripted(1, 1, serverReply.SerializeAsString()));

        send(common::SelectMessageOp, common::OpenFolderOp, "select");

        QCOMPARE(m_replies.size(), std::size_t(1));
        QCOMPARE(m_replies.front().majorErcode, common::NoEr);
        QCOMPARE(m_replies.front().reply, expected.SerializeAsString());
        // A single request shows that no recipient row was looked up.
        QCOMPARE(received().size(), std::size_t(1));
    }

    void messageSelectFailedAtTheServerPassesUnchanged()
    {
        // The reply holds a message by user 8, which after a successful select would call for a
        // lookup. With code 3 none is made and the reply goes up byte for byte.
        logOnAs(UserId);
        vesk::SelectMessageReply serverReply;
        *serverReply.mutable_sql_diag_rec() = Diagnostics(-204, "42704");
        *serverReply.add_message() = MessageBy(512, 8);
        m_server->setReply(common::SelectMessageOp, Scripted(3, 1, serverReply.SerializeAsString()));

        send(common::SelectMessageOp, common::NoOp, "select");

        QCOMPARE(m_replies.size(), std::size_t(1));
        QCOMPARE(m_replies.front().majorErcode, common::Ercode(3));
        QCOMPARE(m_replies.front().reply, serverReply.SerializeAsString());
        QCOMPARE(received().size(), std::size_t(1));
    }

    // Replies of the user's own messages that a parser refuses somewhere
    // along them.
    void messageSelectReplyThatDoesNotParseGivesTheNoReplyPair_data()
    {
        QTest::addColumn<QByteArray>("reply");

        // Field 11 (a message), length-delimited.
        QByteArray const own = QByteArray::fromStdString(MessageBy(510, UserId).SerializeAsString());
        // Builds one entry by hand: the tag 0x5A is 11 * 8 + 2, then comes the length, then the
        // body. The length is passed separately so that a row can claim more bytes than it
        // supplies.
        auto const entry = [](QByteArray const& body, int length) {
            return QByteArray(1, char(0x5A)) + char(length) + body;
        };
        // The length is written as a single byte, which holds lengths up to 127. Below 100 there
        // is room for the few bytes the rows add.
        QVERIFY(own.size() < 100);
        QTest::newRow("no tag") << QByteArray("\xff\xff", 2);
        // The stated length includes the added zero, so the entry is whole from the outside and
        // the fault lies within the message. A tag of 0 names no valid field.
        QTest::newRow("a message ended by a zero tag") << entry(own + '\0', own.size() + 1);
        QTest::newRow("a message longer than the reply") << entry(own, own.size() + 5);
        QTest::newRow("a zero tag after a message") << entry(own, own.size()) + '\0';
        // The first entry is good. The second ends in a field that announces 5 bytes and has 2;
        // the 4 added to the length are its tag, its length and those two bytes. The literal is
        // split because "ab" would otherwise be read as part of the hex escape.
        QTest::newRow("a field longer than its message")
            << entry(own, own.size()) + entry(own + "\x12\x05" + "ab", own.size() + 4);
    }

    void messageSelectReplyThatDoesNotParseGivesTheNoReplyPair()
    {
        QFETCH(QByteArray, reply);
        logOnAs(UserId);
        m_server->setReply(common::SelectMessageOp, Scripted(1, 1, reply.toStdString()));

        send(common::SelectMessageOp, common::OpenFolderOp, "select");

        // Messages before the broken place are not delivered: either the whole reply parses or
        // none of it counts.
        verifyNoReplyPair(common::SelectMessageOp, common::OpenFolderOp, "select");
        QCOMPARE(received().size(), std::size_t(1));
    }

    void updateOfOwnMessageIsThePlainExchange()
    {
        logOnAs(UserId);
        vesk::UpdateMessageRequest update;
        *update.mutable_message() = MessageBy(512, UserId);
        std::string const request = update.SerializeAsString();
        // The body is no serialized reply, yet it goes up as it is, so this road does not parse
        // it.
        m_server->setReply(common::UpdateMessageOp, Scripted(1, 1, "updated"));

        send(common::UpdateMessageOp, 0x7FFFFFE6, request);

        QCOMPARE(received().size(), std::size_t(1));
        QCOMPARE(received()[0].header.majorOpcode, common::UpdateMessageOp);
        QCOMPARE(received()[0].body, request);
        QCOMPARE(m_replies.size(), std::size_t(1));
        QCOMPARE(m_replies.front().reply, std::string("updated"));
    }

    void updateOfAnotherAuthorsMessageUpdatesTheRecipientRow_data()
    {
        QTest::addColumn<bool>("setsFolder");
        QTest::addColumn<bool>("setsProperties");

        QTest::newRow("folder") << true << false;
        QTest::newRow("properties") << false << true;
        QTest::newRow("folder and properties") << true << true;
    }

    void updateOfAnotherAuthorsMessageUpdatesTheRecipientRow()
    {
        QFETCH(bool, setsFolder);
        QFETCH(bool, setsProperties);
        logOnAs(UserId);
        vesk::UpdateMessageRequest update;
        update.mutable_message()->set_message_id(512);
        update.mutable_message()->set_message_user_id(8);
        // Set in every row, but it must not reach the server, since a recipient may change just
        // folder and properties.
        update.mutable_message()->set_message_subject("not the recipient's to change");
        if (setsFolder) {
            update.mutable_message()->set_message_message_folder_id(33);
        }
        if (setsProperties) {
            update.mutable_message()->set_message_properties(0x5);
        }
        std::string const request = update.SerializeAsString();
        UpdateMessageUserReply rowReply;
        *rowReply.mutable_sql_diag_rec() = Diagnostics(-530, "23503");
        // Codes 3 and 2 differ from each other and from success, so both can be followed through
        // to the caller.
        m_server->setReply(common::UpdateMessageUserOp, Scripted(3, 2, rowReply.SerializeAsString()));

        send(common::UpdateMessageOp, 0x7FFFFFE6, request);

        QCOMPARE(received().size(), std::size_t(1));
        QCOMPARE(received()[0].header.majorOpcode, common::UpdateMessageUserOp);
        // The caller's minor opcode does not go along with the row update; it returns only in the
        // reply to the caller.
        QCOMPARE(received()[0].header.minorOpcode, common::NoOp);
        UpdateMessageUserRequest rowRequest;
        QVERIFY(rowRequest.ParseFromString(received()[0].body));
        MessageUser expectedRow;
        expectedRow.set_message_user_message_id(512);
        expectedRow.set_message_user_user_id(UserId);
        // Fields the update did not set must be absent from the row and not sent as 0, which would
        // overwrite the stored value. The serialized comparison tells the two apart.
        if (setsFolder) {
            expectedRow.set_message_user_message_folder_id(33);
        }
        if (setsProperties) {
            expectedRow.set_message_user_properties(0x5);
        }
        QCOMPARE(rowRequest.message_user().SerializeAsString(), expectedRow.SerializeAsString());

        QCOMPARE(m_replies.size(), std::size_t(1));
        DeliveredReply const& delivered = m_replies.front();
        // The caller gets its own opcodes and request back and learns nothing of the exchange with
        // the recipient row that took their place.
        QCOMPARE(delivered.majorOpcode, common::UpdateMessageOp);
        QCOMPARE(delivered.minorOpcode, common::Opcode(0x7FFFFFE6));
        QCOMPARE(delivered.request, request);
        QCOMPARE(delivered.majorErcode, common::Ercode(3));
        QCOMPARE(delivered.minorErcode, common::Ercode(2));
        // The diagnostics are moved from the reply for the row into one of the type the caller
        // expects for its opcode.
        vesk::UpdateMessageReply expectedReply;
        *expectedReply.mutable_sql_diag_rec() = Diagnostics(-530, "23503");
        QCOMPARE(delivered.reply, expectedReply.SerializeAsString());
        QVERIFY(delivered.cursorRestored);
    }

    void updateOfAnotherAuthorsMessageChangingNothingIsRefusedWithoutExchange()
    {
        logOnAs(UserId);
        vesk::UpdateMessageRequest update;
        update.mutable_message()->set_message_id(512);
        update.mutable_message()->set_message_user_id(8);
        // Neither folder nor properties are set, so nothing remains that could be written to the
        // recipient row.
        update.mutable_message()->set_message_subject("new subject");
        std::string const request = update.SerializeAsString();

        send(common::UpdateMessageOp, common::NoOp, request);

        QCOMPARE(m_replies.size(), std::size_t(1));
        QCOMPARE(m_replies.front().majorOpcode, common::UpdateMessageOp);
        // The component answers this by itself; the caller still gets a reply, with a minor code
        // of NoEr.
        QCOMPARE(m_replies.front().majorErcode, common::ServiceBadMessageFolderIdEr);
        QCOMPARE(m_replies.front().minorErcode, common::NoEr);
        vesk::UpdateMessageReply reply;
        QVERIFY(reply.ParseFromString(m_replies.front().reply));
        // The reply parses but has no diagnostics, as no database was asked.
        QVERIFY(!reply.has_sql_diag_rec());
        QVERIFY(!m_server->waitForRequests(1, std::chrono::milliseconds(100)));
    }

    void recipientRowExchangeWithoutReply_data()
    {
        QTest::addColumn<common::Opcode>("majorOpcode");
        QTest::addColumn<QByteArray>("request");

        vesk::UpdateMessageRequest update;
        update.mutable_message()->set_message_id(512);
        update.mutable_message()->set_message_user_id(8);
        // The update needs a folder or properties, or it would be refused before any exchange; the
        // delete needs just the two ids.
        update.mutable_message()->set_message_properties(1);
        vesk::DeleteMessageRequest deletion;
        deletion.mutable_message()->set_message_id(512);
        deletion.mutable_message()->set_message_user_id(8);
        QTest::newRow("update") << common::UpdateMessageOp << QByteArray::fromStdString(update.SerializeAsString());
        QTest::newRow("delete") << common::DeleteMessageOp << QByteArray::fromStdString(deletion.SerializeAsString());
    }

    void recipientRowExchangeWithoutReply()
    {
        QFETCH(common::Opcode, majorOpcode);
        QFETCH(QByteArray, request);
        logOnAs(UserId);
        testserver::RefusingPort const nobody;
        QVERIFY(MessageDispatcher::setServerPort(nobody.port()));

        send(majorOpcode, common::NoOp, request.toStdString());

        QCOMPARE(m_replies.size(), std::size_t(1));
        QCOMPARE(m_replies.front().majorOpcode, majorOpcode);
        // Both codes are 0 here, not the ServiceNoReplyEr that the plain exchange gives when there
        // is no reply. Callers of these two operations have to reckon with both forms.
        QCOMPARE(m_replies.front().majorErcode, common::Ercode(0));
        QCOMPARE(m_replies.front().minorErcode, common::Ercode(0));
        QCOMPARE(m_replies.front().reply, std::string());
    }

    // Uses the same two requests; what differs is that the server is reached and its reply cannot
    // be read.
    void recipientRowReplyThatDoesNotParseKeepsItsCodes_data() { recipientRowExchangeWithoutReply_data(); }

    void recipientRowReplyThatDoesNotParseKeepsItsCodes()
    {
        QFETCH(common::Opcode, majorOpcode);
        QFETCH(QByteArray, request);
        logOnAs(UserId);
        // The server sees the opcode for the recipient row, so the reply has to be scripted under
        // that one and not under the one that is sent.
        common::Opcode const rowOpcode =
            majorOpcode == common::UpdateMessageOp ? common::UpdateMessageUserOp : common::DeleteMessageUserOp;
        m_server->setReply(rowOpcode, Scripted(3, 2, std::string("\xff\xff", 2)));

        send(majorOpcode, common::NoOp, request.toStdString());

        QCOMPARE(received().size(), std::size_t(1));
        QCOMPARE(received()[0].header.majorOpcode, rowOpcode);
        QCOMPARE(m_replies.size(), std::size_t(1));
        QCOMPARE(m_replies.front().majorOpcode, majorOpcode);
        // The codes arrive apart from the body, so they are still known when the body does not
        // parse; the caller gets them with an empty reply.
        QCOMPARE(m_replies.front().majorErcode, common::Ercode(3));
        QCOMPARE(m_replies.front().minorErcode, common::Ercode(2));
        QCOMPARE(m_replies.front().reply, std::string());
    }

    void messageRequestsThatDoNotParseAreDropped_data()
    {
        QTest::addColumn<common::Opcode>("majorOpcode");
        QTest::newRow("update") << common::UpdateMessageOp;
        QTest::newRow("delete") << common::DeleteMessageOp;
    }

    void messageRequestsThatDoNotParseAreDropped()
    {
        QFETCH(common::Opcode, majorOpcode);
        logOnAs(UserId);

        // Two bytes that both announce a further one, so not even the first tag is complete.
        // Without the author the component cannot choose between the message and the recipient
        // row.
        send(majorOpcode, common::NoOp, std::string("\xff\xff", 2));

        // No reply goes up at all, not even the no-reply pair.
        QVERIFY(m_replies.empty());
        QVERIFY(!m_server->waitForRequests(1, std::chrono::milliseconds(100)));
    }

    void deleteOfAnotherAuthorsMessageDeletesTheRecipientRow()
    {
        logOnAs(UserId);
        vesk::DeleteMessageRequest deletion;
        *deletion.mutable_message() = MessageBy(512, 8);
        std::string const request = deletion.SerializeAsString();
        DeleteMessageUserReply rowReply;
        *rowReply.mutable_sql_diag_rec() = Diagnostics(100, "02000");
        // Code 42 and an SQL code of 100 go up as they are; the component does not turn them into
        // success or into an error of its own.
        m_server->setReply(common::DeleteMessageUserOp, Scripted(42, 1, rowReply.SerializeAsString()));

        send(common::DeleteMessageOp, 0x7FFFFFD5, request);

        QCOMPARE(received().size(), std::size_t(1));
        QCOMPARE(received()[0].header.majorOpcode, common::DeleteMessageUserOp);
        QCOMPARE(received()[0].header.minorOpcode, common::NoOp);
        DeleteMessageUserRequest rowRequest;
        QVERIFY(rowRequest.ParseFromString(received()[0].body));
        // Message and user id together name the row. The subject, folder and properties in the
        // request are left out.
        MessageUser expectedRow;
        expectedRow.set_message_user_message_id(512);
        expectedRow.set_message_user_user_id(UserId);
        QCOMPARE(rowRequest.message_user().SerializeAsString(), expectedRow.SerializeAsString());

        QCOMPARE(m_replies.size(), std::size_t(1));
        DeliveredReply const& delivered = m_replies.front();
        QCOMPARE(delivered.majorOpcode, common::DeleteMessageOp);
        QCOMPARE(delivered.minorOpcode, common::Opcode(0x7FFFFFD5));
        QCOMPARE(delivered.request, request);
        QCOMPARE(delivered.majorErcode, common::Ercode(42));
        QCOMPARE(delivered.minorErcode, common::Ercode(1));
        // As with the update, the diagnostics come back in a reply of the type that belongs to the
        // caller's opcode.
        vesk::DeleteMessageReply expectedReply;
        *expectedReply.mutable_sql_diag_rec() = Diagnostics(100, "02000");
        QCOMPARE(delivered.reply, expectedReply.SerializeAsString());
    }

    void deleteOfOwnMessageIsThePlainExchange()
    {
        logOnAs(UserId);
        vesk::DeleteMessageRequest deletion;
        *deletion.mutable_message() = MessageBy(512, UserId);
        std::string const request = deletion.SerializeAsString();
        // A refusal with an arbitrary body shows that code and body pass through unchanged on this
        // road as well.
        m_server->setReply(common::DeleteMessageOp, Scripted(3, 1, "refused"));

        send(common::DeleteMessageOp, common::NoOp, request);

        QCOMPARE(received().size(), std::size_t(1));
        QCOMPARE(received()[0].header.majorOpcode, common::DeleteMessageOp);
        QCOMPARE(received()[0].body, request);
        QCOMPARE(m_replies.size(), std::size_t(1));
        QCOMPARE(m_replies.front().majorErcode, common::Ercode(3));
        QCOMPARE(m_replies.front().reply, std::string("refused"));
    }
};

// The tests ask QApplication for the override cursor, so an application object with a GUI is
// needed.
QTEST_MAIN(TestServerComponent)
#include "tst_servercomponent.moc"
