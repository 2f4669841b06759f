#ifndef QUORVANE_NETWORK_MESSAGEDISPATCHER_H
#define QUORVANE_NETWORK_MESSAGEDISPATCHER_H

#include "core/lib/common.h"

#include <cstdint>
#include <string>

class Message;

// One synchronous exchange with the server over a connection of its own:
// build it with the operation codes and the serialized request, call
// dispatch() once, then test both the result and the error codes (1, 1)
// before parsing takeReply(). The request and the reply may carry secrets
// (the log-on's password hash and session key, a new encoded password): the
// dispatcher wipes its copies when it is destroyed.
//
// | outcome                                  | result | error codes    | reply  | session id |
// | log-on reply received, opened, (1, 1)    | true   | (1, 1)         | opened | header's   |
// | any other reply received and opened      | true   | reply header's | opened | unchanged  |
// | log-off sent (no reply is read)          | true   | (1, 1)         | empty  | unchanged  |
// | no connection, failed send, short header | false  | (0, 0)         | empty  | unchanged  |
// | a reply part after the header was short  | false  | reply header's | empty  | unchanged  |
// | tag did not verify, or a malformed reply | false  | (0, 0)         | empty  | unchanged  |
//
// The server name, port and session id are shared by every exchange of the
// process; only the GUI thread uses them.
class MessageDispatcher
{
public:
    MessageDispatcher(common::Opcode majorOpcode, common::Opcode minorOpcode, std::string request);
    ~MessageDispatcher();

    MessageDispatcher(MessageDispatcher const&) = delete;
    MessageDispatcher& operator=(MessageDispatcher const&) = delete;

    // Blocks for the whole exchange. The request is sealed where it lies
    // rather than copied, so it is sent once. Cipher failures are thrown
    // as OpenSSLRuntimeError.
    bool dispatch();

    common::Ercode getMajorErcode() const { return m_majorErcode; }
    common::Ercode getMinorErcode() const { return m_minorErcode; }
    // Hands the opened reply over without copying it; empty afterwards.
    std::string takeReply();

    bool dispatchMessageWithReply(Message& message);
    bool dispatchMessageWithoutReply(Message& message);

    static void setServerName(std::string const& serverName);
    static std::string getServerName();
    // Stores the port only when network::IsValidPort accepts it.
    static bool setServerPort(std::int32_t serverPort);
    static std::int32_t getServerPort();
    static void setSessionId(std::uint32_t sessionId);
    static std::uint32_t getSessionId();

private:
    void takeErcodes(Message const& message);
    void takeSessionId(Message const& message);

    const common::Opcode m_majorOpcode;
    const common::Opcode m_minorOpcode;
    // Owned, so that a temporary request cannot dangle.
    std::string m_request;
    common::Ercode m_majorErcode = 0;
    common::Ercode m_minorErcode = 0;
    std::string m_reply;

    static std::string m_serverName;
    static std::int32_t m_serverPort;
    static std::uint32_t m_sessionId;
};

#endif // QUORVANE_NETWORK_MESSAGEDISPATCHER_H
