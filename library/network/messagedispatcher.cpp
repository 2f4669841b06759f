/*
 * Carries out one exchange with the server through a Message that lives only as long as
 * dispatch(). The shared server name, port and session id go into the frame, the request is moved
 * in and encrypted, and the major opcode chooses the path: a log-off is only sent, while other
 * requests also wait for a reply and decrypt it. A successful log-on stores the session id that
 * later exchanges send, so it has to come before requests that rely on a session.
 */
#include "network/messagedispatcher.h"

#include "core/lib/isvalidport.h"
#include "core/lib/secretwipe.h"
#include "network/cryptographer.h"
#include "network/message.h"

std::string MessageDispatcher::m_serverName;
std::int32_t MessageDispatcher::m_serverPort = 0;
std::uint32_t MessageDispatcher::m_sessionId = 0;

MessageDispatcher::MessageDispatcher(common::Opcode majorOpcode, common::Opcode minorOpcode, std::string request)
    : m_majorOpcode(majorOpcode)
    , m_minorOpcode(minorOpcode)
    , m_request(std::move(request))
{
}

MessageDispatcher::~MessageDispatcher()
{
    // dispatch() moves the request out, so this matters most for a dispatcher that was never
    // dispatched.
    secret::Wipe(m_request);
    secret::Wipe(m_reply);
}

std::string MessageDispatcher::takeReply()
{
    std::string reply;
    reply.swap(m_reply);
    return reply;
}

bool MessageDispatcher::dispatch()
{
    Message message(static_cast<std::uint16_t>(m_serverPort), m_serverName);
    message.setMajorOpcode(m_majorOpcode);
    message.setMinorOpcode(m_minorOpcode);
    message.setSessionId(m_sessionId);
    message.setBody(std::move(m_request));
    message.encrypt(TheCryptographer::instance()->getEkey());
    if (m_majorOpcode == common::TerminateUserSessionOp) {
        return dispatchMessageWithoutReply(message);
    }
    return dispatchMessageWithReply(message);
}

bool MessageDispatcher::dispatchMessageWithReply(Message& message)
{
    // The chain stops at the first failing step, so nothing is sent without a connection or
    // awaited without a sent request.
    if (message.connect() != 0 || message.send() < 0 || message.receive() != 0) {
        takeErcodes(message);
        return false;
    }
    // The key is read again: it is the one in force when the reply came.
    if (message.decrypt(TheCryptographer::instance()->getEkey()) < 0) {
        // The codes keep their initial 0, so those in the header of a reply that did not open are
        // not reported.
        return false;
    }
    takeErcodes(message);
    // Has to follow takeErcodes(), whose stored codes it tests.
    takeSessionId(message);
    m_reply = message.takeBody();
    return true;
}

bool MessageDispatcher::dispatchMessageWithoutReply(Message& message)
{
    if (message.connect() != 0 || message.send() < 0) {
        takeErcodes(message);
        return false;
    }
    // No reply brings codes, so success is set here for callers that test for (1, 1).
    m_majorErcode = common::NoEr;
    m_minorErcode = common::NoEr;
    return true;
}

void MessageDispatcher::takeErcodes(Message const& message)
{
    m_majorErcode = message.getMajorErcode();
    m_minorErcode = message.getMinorErcode();
}

void MessageDispatcher::takeSessionId(Message const& message)
{
    // Only a successful log-on opens a session. A refused log-on names no
    // session of this user, and any other reply belongs to the session its
    // request was sent in: a reply naming another one must not move the
    // process into it.
    if (m_majorOpcode == common::AuthenticateUserOp && m_majorErcode == common::NoEr && m_minorErcode == common::NoEr) {
        m_sessionId = message.getSessionId();
    }
}

void MessageDispatcher::setServerName(std::string const& serverName)
{
    m_serverName = serverName;
}

std::string MessageDispatcher::getServerName()
{
    return m_serverName;
}

bool MessageDispatcher::setServerPort(std::int32_t serverPort)
{
    // Checked as a signed 32-bit value, before dispatch() narrows it to 16 bits; a refused port
    // leaves the former one in place.
    if (!network::IsValidPort(serverPort)) {
        return false;
    }
    m_serverPort = serverPort;
    return true;
}

std::int32_t MessageDispatcher::getServerPort()
{
    return m_serverPort;
}

void MessageDispatcher::setSessionId(std::uint32_t sessionId)
{
    m_sessionId = sessionId;
}

std::uint32_t MessageDispatcher::getSessionId()
{
    return m_sessionId;
}
