#ifndef QUORVANE_TESTS_CLIENT_EDITOR_MESSAGETESTING_H
#define QUORVANE_TESTS_CLIENT_EDITOR_MESSAGETESTING_H

#include "support/testsession.h"
#include "testserver/testserver.h"

#include "message.pb.h"
#include "selectuserreply.pb.h"
#include "sqlclauses.pb.h"
#include "user.pb.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// What the message text and chain tests share: a logged-on user whose
// direct exchanges go over TLS to the loopback test server, and the records
// they script its replies with.
namespace messagetesting {

const std::uint32_t LoggedOnUserId = 100001;
const std::uint32_t SessionId = 27;

// Starts a test server and logs the user on to it.
inline std::unique_ptr<testserver::TestServer> LogOnToTestServer()
{
    auto server = std::make_unique<testserver::TestServer>();
    if (!server->start() || !testsupport::LogOnToTestServer(*server, LoggedOnUserId, SessionId)) {
        return nullptr;
    }
    return server;
}

template <typename Reply>
testserver::ScriptedReply Succeeding(Reply const& reply)
{
    testserver::ScriptedReply scripted;
    scripted.reply = reply.SerializeAsString();
    return scripted;
}

inline testserver::ScriptedReply Refused()
{
    testserver::ScriptedReply scripted;
    scripted.majorErcode = 3;
    return scripted;
}

inline testserver::ScriptedReply Unparsable()
{
    testserver::ScriptedReply scripted;
    scripted.reply = std::string("\xff\xff\xff", 3);
    return scripted;
}

inline User MakeUser(std::uint32_t id,
                     std::string const& last,
                     std::string const& first,
                     std::string const& middle = {})
{
    User user;
    user.set_user_id(id);
    user.set_user_last_name(last);
    user.set_user_first_name(first);
    if (!middle.empty()) {
        user.set_user_middle_name(middle);
    }
    return user;
}

inline SelectUserReply UsersReply(std::vector<User> const& users)
{
    SelectUserReply reply;
    for (User const& user : users) {
        *reply.add_user() = user;
    }
    return reply;
}

// The requests of one operation that the server received, parsed, with
// their minor opcodes.
template <typename Request>
std::vector<std::pair<std::uint32_t, Request>> Received(testserver::TestServer const& server, std::uint32_t major)
{
    std::vector<std::pair<std::uint32_t, Request>> received;
    for (testserver::RecordedRequest const& recorded : server.requests()) {
        if (recorded.header.majorOpcode == major) {
            Request request;
            request.ParseFromString(recorded.body);
            received.emplace_back(recorded.header.minorOpcode, request);
        }
    }
    return received;
}

inline QStringList WhereClauses(SqlClauses const& clauses)
{
    QStringList texts;
    for (std::string const& clause : clauses.where_clause()) {
        texts << QString::fromStdString(clause);
    }
    return texts;
}

} // namespace messagetesting

#endif
