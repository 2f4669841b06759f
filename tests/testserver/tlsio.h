#ifndef QUORVANE_TESTS_TESTSERVER_TLSIO_H
#define QUORVANE_TESTS_TESTSERVER_TLSIO_H

#include "testserver/testauthority.h"

#include <openssl/ssl.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

// What the loopback server and the bare TLS client share: owned OpenSSL
// handles, the server's context and whole reads and writes.
namespace testserver {

struct SslContextDeleter
{
    void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
};
struct SslDeleter
{
    void operator()(SSL* ssl) const { SSL_free(ssl); }
};
using SslContext = std::unique_ptr<SSL_CTX, SslContextDeleter>;
using Ssl = std::unique_ptr<SSL, SslDeleter>;

// The TLS versions a server offers.
enum class Protocols
{
    Current, // OpenSSL's defaults: TLS 1.2 and 1.3
    OnlyTls11, // TLS 1.1 alone, at security level 0 so that the server
               // itself accepts it and only the client can refuse
};

// A server context that presents the identity and offers the protocols;
// null when OpenSSL refuses any part of it.
SslContext ServerContext(Identity const& identity, Protocols protocols);

// Every read and write on the socket gives up after the timeout; Nagle is
// off, as in the client.
void SetTimeouts(int socket, std::chrono::seconds timeout);

bool ReadExactly(SSL* ssl, std::string& into, std::size_t length);
bool WriteAll(SSL* ssl, std::string const& bytes);

} // namespace testserver

#endif // QUORVANE_TESTS_TESTSERVER_TLSIO_H
