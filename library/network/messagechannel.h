#ifndef QUORVANE_NETWORK_MESSAGECHANNEL_H
#define QUORVANE_NETWORK_MESSAGECHANNEL_H

#include "network/bytesource.h"

#include <ace/SSL/SSL_SOCK_Connector.h>
#include <ace/SSL/SSL_SOCK_Stream.h>
#include <ace/Time_Value.h>

#include <cstdint>
#include <string>

// The TLS connection of one frame, TLS 1.2 at least. The server's
// certificate chain is verified against the system's trust store (which
// honours SSL_CERT_FILE and SSL_CERT_DIR) and its name against the host
// name, so that nobody in between can read the log-on or the session.
// Closed on destruction.
class MessageChannel : public ByteSource
{
public:
    MessageChannel(std::uint16_t port, std::string const& host);
    ~MessageChannel() override;

    MessageChannel(MessageChannel const&) = delete;
    MessageChannel& operator=(MessageChannel const&) = delete;

    std::uint16_t getPort() const { return m_port; }
    std::string getHost() const { return m_host; }
    ACE_SSL_SOCK_Connector& getSockConnector() { return m_sockConnector; }
    ACE_SSL_SOCK_Stream& getSockStream() { return m_sockStream; }

    // Resolves the host, connects and completes the verified handshake; a
    // server that offers nothing newer than TLS 1.1 is refused.
    // Returns 0 on success, -1 on failure.
    int connect();

    // Reads from the TLS stream, giving up after timeout() without
    // progress.
    int receiveExactly(void* buffer, std::size_t length) override;
    // Writes the whole buffer to the TLS stream, giving up after timeout()
    // without progress: 0, or -1 with errno telling why.
    int sendExactly(void const* buffer, std::size_t length);

    // Connecting, the handshake and every read and write give up after
    // this long without progress, so a silent server cannot freeze the
    // program: 60 s, for every channel of the process. Tests shorten it.
    static ACE_Time_Value const& timeout();
    static void setTimeout(ACE_Time_Value const& timeout);

private:
    bool requireCurrentTls();
    bool expectServerName();
    void readAhead();
    bool awaitSocket(int sslError) const;

    const std::uint16_t m_port;
    const std::string m_host;
    ACE_SSL_SOCK_Connector m_sockConnector;
    ACE_SSL_SOCK_Stream m_sockStream;
};

#endif // QUORVANE_NETWORK_MESSAGECHANNEL_H
