#ifndef QUORVANE_TESTS_TESTSERVER_RAWTLSCLIENT_H
#define QUORVANE_TESTS_TESTSERVER_RAWTLSCLIENT_H

#include "testserver/tlsio.h"

#include <cstdint>
#include <string>

namespace testserver {

// A bare TLS client on OpenSSL's own defaults, and so on whatever the
// process's OpenSSL configuration allows, with none of the client's channel
// settings. It trusts the test authority alone and checks the name
// "localhost", as the client does: what a TLS exchange costs and offers
// without the client's protocol on top.
class RawTlsClient
{
public:
    RawTlsClient();

    // One connection to 127.0.0.1: the verified handshake, the request
    // written, replyLength bytes read into reply, and a clean close.
    // Returns the TLS version agreed (TLS1_1_VERSION, TLS1_3_VERSION, ...),
    // or 0 when the connection, the handshake or a read or write failed.
    int exchange(std::uint16_t port, std::string const& request, std::size_t replyLength, std::string& reply);

private:
    SslContext m_context;
};

} // namespace testserver

#endif // QUORVANE_TESTS_TESTSERVER_RAWTLSCLIENT_H
