/*
 * Runs a scripted TLS peer on one background thread, which accepts a loopback connection, reads
 * one framed request, records it and then answers or breaks the exchange at a chosen point. Test
 * threads and the serving thread share scripts, session keys, recorded requests and fault settings
 * behind one mutex, while an atomic flag asks the thread to end. The connection settings are
 * copied once as serving begins, so a fault or serving mode must be set before the client
 * connects. Scripted replies and keys are looked up later, once the request has been read.
 */
#include "testserver/testserver.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testserver {

namespace {

// A request with this major opcode is recorded and then closed without a reply, even if a reply is
// scripted for it.
const std::uint32_t TerminateUserSessionOp = 43;
const std::uint32_t BadSessionIdEr = 32;
const std::uint32_t DecryptionAuthenticationEr = 37;
// Far above any frame a test sends; a larger announcement is garbage.
const std::uint32_t MaxRequestPartLength = 128u * 1024u * 1024u;
const std::uint32_t HugeLength = 0xFFFFFFF0u;
// Both waiting loops check the stop flag once per interval, so stop() waits about 50 ms for an
// idle or stalled thread.
const std::chrono::milliseconds PollInterval(50);

// Closes the accepted socket however serving it ends.
class SocketCloser
{
public:
    explicit SocketCloser(int socket)
        : m_socket(socket)
    {
    }
    ~SocketCloser() { close(m_socket); }
    SocketCloser(SocketCloser const&) = delete;
    SocketCloser& operator=(SocketCloser const&) = delete;

private:
    int const m_socket;
};

// An Untrusted identity still gets the localhost names, so its issuer is what sets it apart, not a
// name mismatch.
std::string AltNamesOf(TestServer::Identity identity)
{
    return identity == TestServer::Identity::WrongName ? "DNS:wrong.example,IP:192.0.2.1"
                                                       : "DNS:localhost,IP:127.0.0.1";
}

} // namespace

RefusingPort::RefusingPort()
{
    // Bound without SO_REUSEADDR and never listening: the kernel hands the
    // port to no other socket, and answers a connection with a reset.
    m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname() below reads back which one it
    // chose.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // The destructor does not run for an object whose constructor throws, so the descriptor
        // has to be closed here.
        if (m_socket >= 0) {
            close(m_socket);
        }
        throw std::runtime_error("no loopback port to refuse connections on");
    }
    m_port = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort()
{
    close(m_socket);
}

TestServer::TestServer(Identity identity, Protocols protocols)
    : m_identity(identity)
    , m_protocols(protocols)
{
}

TestServer::~TestServer()
{
    // Destroying a std::thread that is still joinable would terminate the process, so the thread
    // is joined first.
    stop();
}

// Builds the TLS context before opening a socket, so a refused context leaves no descriptor
// behind. The thread starts last because run() uses both. Call stop() before starting again:
// assigning to a thread that is still joinable terminates the process.
bool TestServer::start()
{
    testserver::Identity serverIdentity;
    if (m_identity == Identity::Untrusted) {
        TestAuthority stranger("Unknown Test Authority");
        serverIdentity = stranger.issueServerIdentity(AltNamesOf(m_identity));
    } else {
        serverIdentity = TestAuthority::trusted().issueServerIdentity(AltNamesOf(m_identity));
    }
    // The context takes its own references to the certificate and key, so serverIdentity may be
    // destroyed when start() returns.
    m_context = ServerContext(serverIdentity, m_protocols);
    if (!m_context) {
        return false;
    }

    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0) {
        return false;
    }
    int const on = 1;
    setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(m_listener, 16) != 0
        || getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(m_listener);
        m_listener = -1;
        return false;
    }
    m_port = ntohs(address.sin_port);
    // stop() leaves the flag set; without this reset a restarted run() would leave its loop at
    // once.
    m_stopping = false;
    m_thread = std::thread(&TestServer::run, this);
    return true;
}

// The listener is closed only after the join, because run() may still be polling it and a closed
// descriptor number can be reused by another socket. A second call, or one after a failed start(),
// finds nothing to do. An exchange in progress is not interrupted, so the join may wait for its
// socket operations to finish or time out.
void TestServer::stop()
{
    m_stopping = true;
    if (m_thread.joinable()) {
        m_thread.join();
    }
    if (m_listener >= 0) {
        close(m_listener);
        m_listener = -1;
    }
}

void TestServer::setReply(std::uint32_t majorOpcode, ScriptedReply const& reply)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_standingReplies[majorOpcode] = reply;
}

// An entry is used up only by a request that was opened under a known key; a request answered with
// 32 or 37 leaves the queue as it was.
void TestServer::queueReply(std::uint32_t majorOpcode, ScriptedReply const& reply)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queuedReplies[majorOpcode].push_back(reply);
}

// The fault stays in force for every later connection until another one is set,
// ConnectionFault::None included.
void TestServer::setConnectionFault(ConnectionFault fault)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_connectionFault = fault;
}

void TestServer::serveBareEchoes(std::size_t length)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bareEchoLength = length;
}

// Sealing and encoding happen before the lock is taken, so the serving thread is not held up by
// them. The frame is shared and constant: a connection that has already copied the pointer keeps
// its frame alive when a later call replaces it.
void TestServer::servePreparedReply(std::string const& reply)
{
    FrameHeader header;
    header.stampNow();
    std::string ivec = RandomString(16);
    std::string atag;
    std::string code;
    Seal(Key{}, ivec, reply, code, atag);
    header.ivecLength = std::uint32_t(ivec.size());
    header.atagLength = std::uint32_t(atag.size());
    header.codeLength = std::uint32_t(code.size());
    auto frame = std::make_shared<std::string const>(header.encode(false) + ivec + atag + code);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_preparedFrame = std::move(frame);
}

Key TestServer::issueSession(std::uint32_t sessionId)
{
    Key key;
    const std::string random = RandomString(key.size());
    std::copy(random.begin(), random.end(), key.begin());
    setSessionKey(sessionId, key);
    return key;
}

// Replaces an earlier key of the same session. A key stored for session 0 has no effect, since
// keyOf() answers for 0 before it looks in the map.
void TestServer::setSessionKey(std::uint32_t sessionId, Key const& key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sessionKeys[sessionId] = key;
}

// Returns a copy, so the caller can read it while the serving thread goes on recording.
std::vector<RecordedRequest> TestServer::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

bool TestServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The count is the total since the last clearRequests(), not the number of new arrivals: with
    // two requests recorded, waiting for 2 returns at once and waiting for the next one takes 3.
    // The predicate also covers a request recorded before the wait began.
    return m_recorded.wait_for(lock, timeout, [&] { return m_requests.size() >= count; });
}

void TestServer::clearRequests()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.clear();
}

// Only replies written in full by serve() leave a time; bare echoes and prepared frames do not.
// The time is stored after the write returns, so a client may hold the reply slightly before it
// shows here.
std::optional<std::chrono::steady_clock::time_point> TestServer::lastReplyWritten(std::uint32_t majorOpcode) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto const found = m_replyWritten.find(majorOpcode);
    if (found == m_replyWritten.end()) {
        return std::nullopt;
    }
    return found->second;
}

void TestServer::run()
{
    // A client that goes away mid-reply must not end the test process;
    // SIGPIPE is held back in this thread only, so the client's own
    // handling of it is still put to the test.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);

    // A test that runs long, slowed by the sanitizers, still talks to the
    // server all the while: only a server nobody has connected to for
    // lifetime() stops itself.
    auto deadline = std::chrono::steady_clock::now() + lifetime();
    while (!m_stopping && std::chrono::steady_clock::now() < deadline) {
        pollfd listening{m_listener, POLLIN, 0};
        // Polling with a timeout, rather than blocking in accept, lets the loop notice the stop
        // flag. A timeout and an error both lead back to the loop condition.
        if (poll(&listening, 1, int(PollInterval.count())) <= 0) {
            continue;
        }
        int const socket = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket >= 0) {
            serve(socket);
            // Counted from the end of the exchange, so time spent serving does not use up the idle
            // allowance.
            deadline = std::chrono::steady_clock::now() + lifetime();
        }
    }
}

void TestServer::serve(int socket)
{
    // Declared before the Ssl handle and so destroyed after it: SSL_free() runs while the
    // descriptor is still open. SSL_set_fd() does not hand over ownership, so this is the one
    // place that closes the socket.
    SocketCloser closer(socket);
    SetTimeouts(socket, ioTimeout());
    ConnectionFault fault;
    std::optional<std::size_t> bareEchoLength;
    std::shared_ptr<std::string const> preparedFrame;
    {
        // Held only for the copies; keeping it during socket I/O would block test threads that set
        // scripts or read requests.
        std::lock_guard<std::mutex> lock(m_mutex);
        fault = m_connectionFault;
        bareEchoLength = m_bareEchoLength;
        preparedFrame = m_preparedFrame;
    }
    if (fault == ConnectionFault::CloseBeforeHandshake) {
        return;
    }
    if (fault == ConnectionFault::StallBeforeHandshake) {
        stall();
        return;
    }
    Ssl ssl(SSL_new(m_context.get()));
    if (!ssl || SSL_set_fd(ssl.get(), socket) != 1 || SSL_accept(ssl.get()) != 1) {
        // A client that refuses the certificate ends up here. OpenSSL's error queue belongs to the
        // thread, so entries left in it could confuse the next connection.
        ERR_clear_error();
        return;
    }
    // The echo wins over a prepared frame, and both return before the faults below are looked at.
    // Only the two faults that act before the handshake affect these modes.
    if (bareEchoLength) {
        if (ReadExactly(ssl.get(), m_scratch, *bareEchoLength) && WriteAll(ssl.get(), m_scratch)) {
            // Sends close_notify without waiting for the client's. Paths that return without it
            // make the client see a cut connection instead of an orderly end.
            SSL_shutdown(ssl.get());
        }
        return;
    }
    if (preparedFrame) {
        if (servePrepared(ssl.get(), *preparedFrame)) {
            SSL_shutdown(ssl.get());
        }
        return;
    }
    if (fault == ConnectionFault::CloseAfterHandshake) {
        return;
    }
    if (fault == ConnectionFault::Stall) {
        stall();
        return;
    }

    RecordedRequest request;
    if (!ReadExactly(ssl.get(), request.rawHeader, FrameHeader::Size)) {
        return;
    }
    if (fault == ConnectionFault::CloseAfterHeader) {
        return;
    }
    request.header = FrameHeader::decode(request.rawHeader);
    FrameHeader const& in = request.header;
    // Checked before reading, because ReadExactly() allocates the full announced length up front.
    for (const std::uint32_t length : {in.hmacLength, in.ivecLength, in.atagLength, in.codeLength, in.bodyLength}) {
        if (length > MaxRequestPartLength) {
            return;
        }
    }
    // The parts follow in this order on the wire. A part of length 0 succeeds without a read, and
    // a request that breaks off is not recorded.
    if (!ReadExactly(ssl.get(), request.hmac, in.hmacLength) || !ReadExactly(ssl.get(), request.ivec, in.ivecLength)
        || !ReadExactly(ssl.get(), request.atag, in.atagLength) || !ReadExactly(ssl.get(), request.code, in.codeLength)
        || !ReadExactly(ssl.get(), request.plainBody, in.bodyLength)) {
        return;
    }
    const std::optional<Key> key = keyOf(in.sessionId);
    if (key) {
        // With no ciphertext there is nothing to open, so the request counts as opened and goes on
        // to its scripted reply.
        request.opened = in.codeLength == 0 ? true : Open(*key, request.ivec, request.code, request.atag, request.body);
    }
    // These values are copied out because `in` refers into request, which is moved away by
    // record().
    bool const opened = request.opened;
    const std::uint32_t majorOpcode = in.majorOpcode;
    const std::uint32_t minorOpcode = in.minorOpcode;
    const std::uint32_t sessionId = in.sessionId;
    // Recorded before any reply is written, so a client that has its reply can already find the
    // request in requests().
    record(std::move(request));

    if (majorOpcode == TerminateUserSessionOp) {
        return;
    }
    ScriptedReply script;
    if (!key) {
        script.majorErcode = BadSessionIdEr;
    } else if (!opened) {
        script.majorErcode = DecryptionAuthenticationEr;
    } else {
        script = replyFor(majorOpcode);
    }
    if (script.fault == ReplyFault::NoReply) {
        return;
    }

    FrameHeader out;
    out.sessionId = script.sessionId.value_or(sessionId);
    out.majorOpcode = majorOpcode;
    out.minorOpcode = minorOpcode;
    out.majorErcode = script.majorErcode;
    out.minorErcode = script.minorErcode;
    out.stampNow();
    std::string ivec = RandomString(16);
    // An empty record is not sealed: the reply then carries 16 zero bytes as its tag and a code
    // length of 0.
    std::string atag(16, '\0');
    std::string code;
    if (!script.reply.empty()) {
        // The fallback key is never used: without a key the script is an error reply whose record
        // is empty.
        Seal(key.value_or(Key{}), ivec, script.reply, code, atag);
    }
    std::string hmac;
    std::string body;
    // Faults are applied after sealing. A replaced IV therefore no longer matches the ciphertext,
    // even when faultLength is 16.
    switch (script.fault) {
    case ReplyFault::BadTag:
        atag[5] = char(atag[5] ^ 0x04);
        break;
    case ReplyFault::ZeroErcodes:
        out.majorErcode = 0;
        out.minorErcode = 0;
        break;
    case ReplyFault::IvecLength:
        ivec = RandomString(script.faultLength);
        break;
    case ReplyFault::AtagLength:
        // Shortens the tag or pads it with zeros: from 16 bytes, a faultLength of 12 keeps the
        // first 12 and one of 20 appends four.
        atag.resize(script.faultLength, '\0');
        break;
    case ReplyFault::HmacLength:
        hmac = RandomString(script.faultLength);
        break;
    case ReplyFault::PlainBody:
        body = "plain";
        break;
    default:
        break;
    }
    // Taken after the switch, so altered parts are announced with the length really sent. Only the
    // two code length faults below make header and content disagree: 32 ciphertext bytes are
    // announced as 42 under ShortCode.
    out.hmacLength = std::uint32_t(hmac.size());
    out.ivecLength = std::uint32_t(ivec.size());
    out.atagLength = std::uint32_t(atag.size());
    out.codeLength = std::uint32_t(code.size());
    out.bodyLength = std::uint32_t(body.size());
    if (script.fault == ReplyFault::ShortCode) {
        out.codeLength += 10;
    } else if (script.fault == ReplyFault::HugeCodeLength) {
        out.codeLength = HugeLength;
    }
    std::string header = out.encode(script.fault == ReplyFault::SwappedHeader);
    if (script.fault == ReplyFault::ShortHeader) {
        header.resize(FrameHeader::Size - 1);
        WriteAll(ssl.get(), header);
        return;
    }
    if (WriteAll(ssl.get(), header + hmac + ivec + atag) && WriteAll(ssl.get(), code) && WriteAll(ssl.get(), body)) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_replyWritten[majorOpcode] = std::chrono::steady_clock::now();
        }
        SSL_shutdown(ssl.get());
    }
}

// Reads every part of the request into the same buffer, each overwriting the last, and checks
// neither session nor tag. The request must be drained before the socket closes, since closing
// with unread data can reset the connection and cost the client its reply.
bool TestServer::servePrepared(SSL* ssl, std::string const& frame)
{
    if (!ReadExactly(ssl, m_scratch, FrameHeader::Size)) {
        return false;
    }
    FrameHeader const in = FrameHeader::decode(m_scratch);
    for (const std::uint32_t length : {in.hmacLength, in.ivecLength, in.atagLength, in.codeLength, in.bodyLength}) {
        if (length > MaxRequestPartLength || !ReadExactly(ssl, m_scratch, length)) {
            return false;
        }
    }
    return WriteAll(ssl, frame);
}

// Occupies the only serving thread, so further connections wait in the listen backlog until stop()
// is called or the time runs out.
void TestServer::stall() const
{
    auto const deadline = std::chrono::steady_clock::now() + lifetime();
    while (!m_stopping && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(PollInterval);
    }
}

// With A and B queued and C standing, four requests get A, B, C and C. With neither, the default
// ScriptedReply is returned.
ScriptedReply TestServer::replyFor(std::uint32_t majorOpcode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::deque<ScriptedReply>& queued = m_queuedReplies[majorOpcode];
    if (!queued.empty()) {
        // Copied before pop_front(), which destroys the element that front() refers to.
        ScriptedReply reply = queued.front();
        queued.pop_front();
        return reply;
    }
    auto const standing = m_standingReplies.find(majorOpcode);
    return standing != m_standingReplies.end() ? standing->second : ScriptedReply();
}

std::optional<Key> TestServer::keyOf(std::uint32_t sessionId) const
{
    if (sessionId == 0) {
        return Key{};
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    auto const found = m_sessionKeys.find(sessionId);
    if (found == m_sessionKeys.end()) {
        // No key means an unknown session, which serve() keeps apart from a key that fails to open
        // the request.
        return std::nullopt;
    }
    return found->second;
}

void TestServer::record(RecordedRequest request)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(std::move(request));
    }
    // Notified after the lock is released, so a woken waiter does not run straight into a held
    // mutex.
    m_recorded.notify_all();
}

} // namespace testserver
