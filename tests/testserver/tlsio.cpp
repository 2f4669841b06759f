/*
 * Sets up the server side of TLS and moves whole byte strings over a blocking connection. A
 * context from ServerContext() yields the sessions that ReadExactly() and WriteAll() work on, and
 * SetTimeouts() on the socket beneath keeps each blocking call bounded. Failures come back as null
 * or false.
 */
#include "testserver/tlsio.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>

namespace testserver {

namespace {

// Larger pieces gain nothing and would overflow SSL_read's int length.
const std::size_t MaxChunk = 1 << 20;

} // namespace

SslContext ServerContext(Identity const& identity, Protocols protocols)
{
    SslContext context(SSL_CTX_new(TLS_server_method()));
    if (!context || SSL_CTX_use_certificate(context.get(), identity.certificate.get()) != 1
        || SSL_CTX_use_PrivateKey(context.get(), identity.key.get()) != 1) {
        return nullptr;
    }
    if (protocols == Protocols::OnlyTls11) {
        // OpenSSL 3 allows TLS 1.1 (MD5 and SHA-1 signatures) only at
        // security level 0.
        SSL_CTX_set_security_level(context.get(), 0);
        if (SSL_CTX_set_cipher_list(context.get(), "DEFAULT:@SECLEVEL=0") != 1
            || SSL_CTX_set_min_proto_version(context.get(), TLS1_1_VERSION) != 1
            || SSL_CTX_set_max_proto_version(context.get(), TLS1_1_VERSION) != 1) {
            return nullptr;
        }
    }
    return context;
}

void SetTimeouts(int socket, std::chrono::seconds timeout)
{
    // The limit applies to each receive or send, not to a whole transfer, so a peer that keeps
    // trickling bytes can take longer.
    timeval value{};
    value.tv_sec = static_cast<time_t>(timeout.count());
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &value, sizeof value);
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &value, sizeof value);
    int const on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// Loops because SSL_read() returns at most one TLS record, up to 16 KiB, per call. After a failure
// the string still has its full length, with zeros where nothing arrived.
bool ReadExactly(SSL* ssl, std::string& into, std::size_t length)
{
    into.assign(length, '\0');
    std::size_t done = 0;
    while (done < length) {
        int const chunk = SSL_read(ssl, &into[done], int(std::min(length - done, MaxChunk)));
        if (chunk <= 0) {
            return false;
        }
        done += std::size_t(chunk);
    }
    return true;
}

// An empty string succeeds without calling SSL_write(), whose behaviour for zero bytes is
// undefined.
bool WriteAll(SSL* ssl, std::string const& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        int const chunk = SSL_write(ssl, bytes.data() + done, int(std::min(bytes.size() - done, MaxChunk)));
        if (chunk <= 0) {
            return false;
        }
        done += std::size_t(chunk);
    }
    return true;
}

} // namespace testserver
