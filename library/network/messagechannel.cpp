#include "network/messagechannel.h"

#include <ace/ACE.h>
#include <ace/INET_Addr.h>
#include <ace/OS_NS_signal.h>
#include <ace/SSL/SSL_Context.h>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>

#include <cerrno>
#include <csignal>
#include <mutex>

namespace {

int const MaxCertificateChainDepth = 10;

// With read-ahead, one read from the socket takes in as many TLS records as
// this holds, rather than one read for each record's header and another for
// its body.
std::size_t const ReadAheadLength = 256 * 1024;

// The process-wide TLS context, set up once before the first stream is
// made on it: each stream takes its verify mode from the context when it
// is created.
ACE_SSL_Context* VerifyingContext()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // A server that closes while a frame is written must fail the
        // write, not end the program with SIGPIPE.
        ACE_OS::signal(SIGPIPE, SIG_IGN);
        ACE_SSL_Context* context = ACE_SSL_Context::instance();
        context->set_verify_peer(1, 0, MaxCertificateChainDepth);
        SSL_CTX_set_default_verify_paths(context->context());
    });
    return ACE_SSL_Context::instance();
}

ACE_Time_Value& ChannelTimeout()
{
    static ACE_Time_Value timeout(60);
    return timeout;
}

} // namespace

MessageChannel::MessageChannel(std::uint16_t port, std::string const& host)
    : m_port(port)
    , m_host(host)
    , m_sockStream(VerifyingContext())
{
}

MessageChannel::~MessageChannel()
{
    if (m_sockStream.get_handle() != ACE_INVALID_HANDLE) {
        m_sockStream.close_reader();
        // The socket does not block: when the close notification cannot go
        // out at once, the stream leaves the socket open, and it is closed
        // without the notification.
        if (m_sockStream.close() != 0) {
            m_sockStream.peer().close();
        }
    }
}

ACE_Time_Value const& MessageChannel::timeout()
{
    return ChannelTimeout();
}

void MessageChannel::setTimeout(ACE_Time_Value const& timeout)
{
    ChannelTimeout() = timeout;
}

int MessageChannel::connect()
{
    if (m_host.empty()) {
        return -1;
    }
    ACE_INET_Addr address;
    if (address.set(m_port, m_host.c_str(), 1, AF_UNSPEC) != 0) {
        return -1;
    }
    if (!requireCurrentTls() || !expectServerName()) {
        return -1;
    }
    readAhead();
    if (m_sockConnector.connect(m_sockStream, address, &timeout()) != 0) {
        return -1;
    }
    // Reads and writes wait in poll() only when TLS asks for it, with the
    // time-out; the socket need not switch modes around every call.
    if (ACE::set_flags(m_sockStream.get_handle(), ACE_NONBLOCK) != 0) {
        return -1;
    }
    // A frame goes out in more than one write; waiting for the server's
    // acknowledgement of the first would delay every exchange.
    int const noDelay = 1;
    m_sockStream.peer().set_option(IPPROTO_TCP, TCP_NODELAY, const_cast<int*>(&noDelay), sizeof noDelay);
    return 0;
}

bool MessageChannel::requireCurrentTls()
{
    // Set on the connection itself rather than left to the system's OpenSSL
    // configuration, which may still allow TLS 1.0 and 1.1, or to the shared
    // context, which other code of the process could change.
    return SSL_set_min_proto_version(m_sockStream.ssl(), TLS1_2_VERSION) == 1;
}

void MessageChannel::readAhead()
{
    SSL_set_read_ahead(m_sockStream.ssl(), 1);
    SSL_set_default_read_buffer_len(m_sockStream.ssl(), ReadAheadLength);
}

int MessageChannel::receiveExactly(void* buffer, std::size_t length)
{
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < length) {
        std::size_t read = 0;
        // A stale error of an earlier call would be taken for this one's.
        ERR_clear_error();
        int const result = SSL_read_ex(m_sockStream.ssl(), bytes + done, length - done, &read);
        if (result == 1) {
            done += read;
        } else if (!awaitSocket(SSL_get_error(m_sockStream.ssl(), result))) {
            return -1;
        }
    }
    return 0;
}

int MessageChannel::sendExactly(void const* buffer, std::size_t length)
{
    auto const* bytes = static_cast<char const*>(buffer);
    std::size_t done = 0;
    while (done < length) {
        std::size_t written = 0;
        ERR_clear_error();
        // After a wait, the write is repeated with the same arguments, as
        // TLS requires.
        int const result = SSL_write_ex(m_sockStream.ssl(), bytes + done, length - done, &written);
        if (result == 1) {
            done += written;
        } else if (!awaitSocket(SSL_get_error(m_sockStream.ssl(), result))) {
            return -1;
        }
    }
    return 0;
}

bool MessageChannel::awaitSocket(int sslError) const
{
    short events = 0;
    if (sslError == SSL_ERROR_WANT_READ) {
        events = POLLIN;
    } else if (sslError == SSL_ERROR_WANT_WRITE) {
        events = POLLOUT;
    } else {
        return false;
    }
    pollfd socket{m_sockStream.get_handle(), events, 0};
    int ready = 0;
    do {
        ready = poll(&socket, 1, static_cast<int>(timeout().msec()));
    } while (ready < 0 && errno == EINTR);
    if (ready == 0) {
        errno = ETIMEDOUT;
    }
    return ready > 0;
}

bool MessageChannel::expectServerName()
{
    SSL* ssl = m_sockStream.ssl();
    // An address is checked against the certificate's IP entries, a name
    // against its DNS entries; only a name is sent for server name
    // indication.
    if (X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), m_host.c_str()) == 1) {
        return true;
    }
    return SSL_set1_host(ssl, m_host.c_str()) == 1 && SSL_set_tlsext_host_name(ssl, m_host.c_str()) == 1;
}
