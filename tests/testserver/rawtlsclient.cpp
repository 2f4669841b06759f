/*
 * Sends one request over a fresh TLS connection to the loopback address and reads a reply of known
 * length. The constructor loads the test authority's PEM file into a context; each exchange()
 * makes its own socket and session from that context and drops both on return.
 */
#include "testserver/rawtlsclient.h"

#include <openssl/err.h>
#include <openssl/x509_vfy.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testserver {

namespace {

const std::chrono::seconds IoTimeout(10);

// Closes the socket however the exchange ends.
class Socket
{
public:
    Socket()
        : m_socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
    }
    ~Socket()
    {
        if (m_socket >= 0) {
            close(m_socket);
        }
    }
    Socket(Socket const&) = delete;
    Socket& operator=(Socket const&) = delete;

    int get() const { return m_socket; }

private:
    int const m_socket;
};

} // namespace

RawTlsClient::RawTlsClient()
    : m_context(SSL_CTX_new(TLS_client_method()))
{
    if (!m_context
        || SSL_CTX_load_verify_locations(m_context.get(), TestAuthority::trusted().certificateFile().c_str(), nullptr)
            != 1) {
        throw std::runtime_error("raw TLS client: no context");
    }
    // Without this a client only records a bad certificate chain; with it the handshake fails.
    SSL_CTX_set_verify(m_context.get(), SSL_VERIFY_PEER, nullptr);
}

int RawTlsClient::exchange(std::uint16_t port, std::string const& request, std::size_t replyLength, std::string& reply)
{
    const Socket socket;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (socket.get() < 0 || connect(socket.get(), reinterpret_cast<sockaddr const*>(&address), sizeof address) != 0) {
        return 0;
    }
    SetTimeouts(socket.get(), IoTimeout);
    // Declared after the socket, so it is freed first, while the descriptor it uses is still open.
    const Ssl ssl(SSL_new(m_context.get()));
    if (!ssl || SSL_set_fd(ssl.get(), socket.get()) != 1 || SSL_set1_host(ssl.get(), "localhost") != 1
        || SSL_set_tlsext_host_name(ssl.get(), "localhost") != 1 || SSL_connect(ssl.get()) != 1
        || !WriteAll(ssl.get(), request) || !ReadExactly(ssl.get(), reply, replyLength)) {
        // OpenSSL's error queue belongs to the thread; entries left in it could make a later call
        // on another connection look failed.
        ERR_clear_error();
        return 0;
    }
    SSL_shutdown(ssl.get());
    return SSL_version(ssl.get());
}

} // namespace testserver
