#ifndef QUORVANE_TESTS_CLIENT_EDITOR_MESSAGETESTING_H
#define QUORVANE_TESTS_CLIENT_EDITOR_MESSAGETESTING_H

#include "library/gui/dialog/pickertesting.h"
#include "resources/translations/translations.h"
#include "testserver/testserver.h"

#include "message.pb.h"
#include "messageuser.pb.h"
#include "selectmessageuserreply.pb.h"
#include "selectuserreply.pb.h"
#include "sqlclauses.pb.h"
#include "user.pb.h"

#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QtTest>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <time.h>

// What the message text and chain tests share besides the pickers' logged-on
// user and scripted replies: the records they script the server with, the
// requests it received, and the start of a test whose dates are shown in a
// zone two hours ahead of UTC all year.
namespace messagetesting {

using pickertesting::LogOnToTestServer;
using pickertesting::Succeeding;

inline void StartMessageTest(QTranslator& translator)
{
    QVERIFY(translations::Install(translator));
    testserver::trustTestAuthority();
    qputenv("TZ", "UTC-2");
    tzset();
}

// The server's refusal (3, 1), with no reply record.
inline testserver::ScriptedReply Refused()
{
    return pickertesting::Failing(3);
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

// One recipient row: a user named in a field of a message.
struct Row
{
    std::uint32_t messageId;
    MessageUser_ufield field;
    std::uint32_t userId;
};

// The recipient rows as the server answers a look-up of them, with the
// ids alone.
inline SelectMessageUserReply RowsReply(std::vector<Row> const& rows)
{
    SelectMessageUserReply reply;
    for (Row const& row : rows) {
        MessageUser* const added = reply.add_message_user();
        added->set_message_user_message_id(row.messageId);
        added->set_message_user_field(row.field);
        added->set_message_user_user_id(row.userId);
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
