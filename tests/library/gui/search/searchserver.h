/*
 * Gives a search test a started test server with a session already open on it. Scripted replies go
 * in through queue before the search, and the requests the search sent come back out through
 * received, already parsed.
 */
#ifndef QUORVANE_TESTS_LIBRARY_GUI_SEARCH_SEARCHSERVER_H
#define QUORVANE_TESTS_LIBRARY_GUI_SEARCH_SEARCHSERVER_H

#include "support/testsession.h"
#include "testserver/testserver.h"

#include <memory>
#include <string>
#include <vector>

// A logged-on user with id 42 and the loopback server the searches go to.
class SearchServer
{
public:
    static const std::uint32_t UserId = 42;

    SearchServer()
    {
        // The server must be started before the log-on, which is made to it.
        m_server.start();
        testsupport::LogOnToTestServer(m_server, UserId, SessionId);
    }

    testserver::TestServer& server() { return m_server; }

    // The request records received, parsed as the given type.
    template <typename Request>
    std::vector<Request> received() const
    {
        std::vector<Request> requests;
        for (testserver::RecordedRequest const& recorded : m_server.requests()) {
            Request request;
            request.ParseFromString(recorded.body);
            requests.push_back(request);
        }
        return requests;
    }

    // Scripts the next answer to one opcode; a majorErcode other than the default lets a test play
    // a server error.
    template <typename Reply>
    void queue(std::uint32_t majorOpcode, Reply const& reply, std::uint32_t majorErcode = 1)
    {
        testserver::ScriptedReply scripted;
        scripted.majorErcode = majorErcode;
        scripted.reply = reply.SerializeAsString();
        m_server.queueReply(majorOpcode, scripted);
    }

private:
    static const std::uint32_t SessionId = 5;
    testserver::TestServer m_server;
};

#endif
