#ifndef QUORVANE_TESTS_TESTSERVER_TESTSERVER_H
#define QUORVANE_TESTS_TESTSERVER_TESTSERVER_H

#include "testserver/testauthority.h"
#include "testserver/testframe.h"
#include "testserver/tlsio.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// A loopback TLS server that speaks the client's frame protocol, for tests.
//
//   testserver::trustTestAuthority();          // once, before any exchange
//   testserver::TestServer server;
//   QVERIFY(server.start());
//   MessageDispatcher::setServerName("localhost");
//   MessageDispatcher::setServerPort(server.port());
//   server.setReply(common::SelectUserOp, {common::NoEr, common::NoEr, replyBytes});
//   ... dispatch ...
//   server.requests().back().body              // the opened request record
//
// It listens on 127.0.0.1 on an ephemeral port in a thread of its own and
// serves one exchange per connection, in order. It opens a request with the
// key of the request's session id: 16 zero bytes for session 0 (the
// log-on), the key issued by issueSession() otherwise; a request of an
// unknown session is answered (32, 1), one whose tag fails (37, 1), both
// without a body. The log-off (43) is read and answered with nothing.
// Every other request is answered from the scripted replies of its major
// opcode, else with (1, 1) and an empty record. Replies are sealed with the
// request's key and carry the request's session id unless the script says
// otherwise.
//
// Its life is bounded: every socket operation gives up after ioTimeout()
// and the server stops itself once no connection has come for lifetime(),
// as a stall ends after lifetime() at the latest, so no test can hang on it.
namespace testserver {

// Ways to break an exchange before a reply is written.
enum class ConnectionFault
{
    None,
    CloseBeforeHandshake, // accept the TCP connection and close it
    CloseAfterHandshake, // finish the handshake, read nothing, close
    CloseAfterHeader, // read the request header only, then close
    StallBeforeHandshake, // accept the TCP connection and never answer
    Stall, // finish the handshake, then read and answer nothing
};

// Ways to break the reply itself.
enum class ReplyFault
{
    None,
    NoReply, // read the request, close without a reply
    ShortHeader, // only 91 header bytes
    ShortCode, // the header announces more ciphertext than follows
    BadTag, // one bit of the tag flipped
    SwappedHeader, // byte order word 0, every later field swapped
    ZeroErcodes, // error codes (0, 0) on the wire
    IvecLength, // announce and send faultLength IV bytes
    AtagLength, // announce and send faultLength tag bytes
    HmacLength, // announce and send faultLength HMAC bytes
    HugeCodeLength, // announce 0xFFFFFFF0 ciphertext bytes
    PlainBody, // a non-empty plain body after the ciphertext
};

struct ScriptedReply
{
    std::uint32_t majorErcode = 1;
    std::uint32_t minorErcode = 1;
    // The serialized reply record, sealed before it is sent.
    std::string reply;
    // The reply header's session id; the request's when unset.
    std::optional<std::uint32_t> sessionId;
    ReplyFault fault = ReplyFault::None;
    std::uint32_t faultLength = 0;
};

struct RecordedRequest
{
    FrameHeader header;
    std::string rawHeader; // the 92 bytes as received
    std::string hmac;
    std::string ivec;
    std::string atag;
    std::string code; // the ciphertext as received
    std::string plainBody; // the plain body part as received (always empty from the client)
    std::string body; // the opened request record
    bool opened = false; // the tag verified under the session's key
};

// A loopback port on which nothing listens and that no other socket can
// take while the object lives, so connecting to it is refused at once. The
// port of a stopped server is no such port: a server of another test
// running at the same time may be given it.
class RefusingPort
{
public:
    RefusingPort();
    ~RefusingPort();

    RefusingPort(RefusingPort const&) = delete;
    RefusingPort& operator=(RefusingPort const&) = delete;

    std::uint16_t port() const { return m_port; }

private:
    int m_socket = -1;
    std::uint16_t m_port = 0;
};

class TestServer
{
public:
    enum class Identity
    {
        Trusted, // signed by the trusted test authority for localhost/127.0.0.1
        Untrusted, // signed by an authority the client does not know
        WrongName, // trusted, but issued for another host name
    };

    explicit TestServer(Identity identity = Identity::Trusted, Protocols protocols = Protocols::Current);
    ~TestServer();

    TestServer(TestServer const&) = delete;
    TestServer& operator=(TestServer const&) = delete;

    // Listens and serves in its own thread; false when it cannot listen.
    bool start();
    // Stops serving and closes the listening socket; the port then
    // refuses connections. Called by the destructor.
    void stop();
    std::uint16_t port() const { return m_port; }

    // The standing reply of an operation, used whenever no queued one is
    // left.
    void setReply(std::uint32_t majorOpcode, ScriptedReply const& reply);
    // A reply used once, before the standing one; several queue in order.
    void queueReply(std::uint32_t majorOpcode, ScriptedReply const& reply);
    void setConnectionFault(ConnectionFault fault);
    // Serves every later connection as a bare TLS echo instead of the
    // protocol: after the handshake it reads length bytes and writes them
    // back, with no frame and no sealing, and records nothing. The cost of
    // TLS alone, to set the exchange's cost against.
    void serveBareEchoes(std::size_t length);
    // Serves every later connection with one reply frame, sealed now under
    // the key of session 0 with error codes (1, 1): it reads the request
    // frame and writes the prepared frame back, without opening, recording
    // or sealing anything. What an exchange costs the client, without the
    // server's own work.
    void servePreparedReply(std::string const& reply);

    // Issues a random session key for the session id (as a log-on reply
    // would carry it in `ekey`); later requests of that session are opened
    // and answered with it.
    Key issueSession(std::uint32_t sessionId);
    void setSessionKey(std::uint32_t sessionId, Key const& key);

    // The requests read so far, in order of arrival.
    std::vector<RecordedRequest> requests() const;
    // Waits until at least count requests were read (the log-off is read
    // after the client has already returned).
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    void clearRequests();
    // When the last byte of the latest full reply to an operation was
    // written, for a benchmark that times what the client does after it;
    // empty before any.
    std::optional<std::chrono::steady_clock::time_point> lastReplyWritten(std::uint32_t majorOpcode) const;

    static std::chrono::seconds ioTimeout() { return std::chrono::seconds(10); }
    static std::chrono::seconds lifetime() { return std::chrono::seconds(240); }

private:
    void run();
    void serve(int socket);
    bool servePrepared(SSL* ssl, std::string const& frame);
    void stall() const;
    ScriptedReply replyFor(std::uint32_t majorOpcode);
    std::optional<Key> keyOf(std::uint32_t sessionId) const;
    void record(RecordedRequest request);

    const Identity m_identity;
    const Protocols m_protocols;
    SslContext m_context;
    int m_listener = -1;
    std::uint16_t m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_recorded;
    std::map<std::uint32_t, ScriptedReply> m_standingReplies;
    std::map<std::uint32_t, std::deque<ScriptedReply>> m_queuedReplies;
    std::map<std::uint32_t, Key> m_sessionKeys;
    std::map<std::uint32_t, std::chrono::steady_clock::time_point> m_replyWritten;
    ConnectionFault m_connectionFault = ConnectionFault::None;
    std::optional<std::size_t> m_bareEchoLength;
    std::shared_ptr<std::string const> m_preparedFrame;
    // The bare echoes and prepared replies read into this buffer, reused from
    // one connection to the next, so that the server's own allocations
    // weigh on neither side of a comparison. Only the serving thread uses it.
    std::string m_scratch;
    std::vector<RecordedRequest> m_requests;
};

} // namespace testserver

#endif // QUORVANE_TESTS_TESTSERVER_TESTSERVER_H
