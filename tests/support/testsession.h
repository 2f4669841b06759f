#ifndef QUORVANE_TESTS_SUPPORT_TESTSESSION_H
#define QUORVANE_TESTS_SUPPORT_TESTSESSION_H

#include "core/lib/registry.h"
#include "network/cryptographer.h"
#include "network/messagedispatcher.h"
#include "testserver/testserver.h"

#include <algorithm>
#include <cstdint>

namespace testsupport {

// Logs `userId` on to a started test server, as a successful log-on would:
// the dispatcher's server, port, session id and key become the server's.
// False when the server's port is refused.
inline bool LogOnToTestServer(testserver::TestServer& server, std::uint32_t userId, std::uint32_t sessionId)
{
    MessageDispatcher::setServerName("localhost");
    if (!MessageDispatcher::setServerPort(server.port())) {
        return false;
    }
    testserver::Key const key = server.issueSession(sessionId);
    std::copy(key.begin(), key.end(), TheCryptographer::instance()->getEkey());
    MessageDispatcher::setSessionId(sessionId);
    TheRegistry::instance()->setUserId(userId);
    return true;
}

} // namespace testsupport

#endif
