#ifndef QUORVANE_CLIENT_COMPONENT_SERVERREPLIES_H
#define QUORVANE_CLIENT_COMPONENT_SERVERREPLIES_H

#include "authenticateuserreply.pb.h"
#include "authenticateuserrequest.pb.h"
#include "messageuser.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// What the server component makes of the bytes of a reply, apart from the
// exchanges that bring them: nothing here talks to the server or touches
// the registry, so every reply the server could send can be tried on it.
namespace serverreplies {

// A log-on that makes a session: the reply and the request it answers.
// They carry the session key, the encoded password and the password hash,
// and are wiped when the log-on is dropped.
struct LogOn
{
    LogOn() = default;
    ~LogOn();
    LogOn(LogOn&&) = default;
    LogOn& operator=(LogOn&&) = default;

    AuthenticateUserReply reply;
    AuthenticateUserRequest request;
};

// The log-on, when both parse, the reply's header named a session (the
// session id) and the reply carries a whole session key, the user's id and
// encoded password, and the request names the user. Anything less would
// leave a half logged-on client behind: nothing, with a warning in the log.
std::optional<LogOn> SessionOfLogOn(std::uint32_t sessionId, std::string const& reply, std::string const& request);

// The user's own recipient row of another author's message, from the
// reply of its select: only when the reply parses and holds exactly one.
std::optional<MessageUser> SoleRecipientRow(std::string const& reply);

// Looks up the user's recipient row of another author's message.
using RecipientRowLookup = std::function<std::optional<MessageUser>(std::uint32_t messageId)>;

// Turns the select message reply into the reply as the user sees it: the
// user's own messages as they are, another author's as the user filed and
// marked it, and only while the user still has a recipient row for it; the
// SQL diagnostics kept. A reply of the user's own messages alone, with no
// field this client does not know, stays as the server sent it, unwritten:
// it may list a hundred thousand. False (with a warning in the log), and the
// reply as it was, when the reply does not parse.
bool MergeRecipientRows(std::string& reply, std::uint32_t userId, RecipientRowLookup const& recipientRow);

// A recipient row reply dressed as the reply of the message request it
// served: of the row reply only the SQL diagnostics. Empty when the row
// reply does not parse.
template <typename RowReply, typename MessageReply>
std::string DressedAsMessageReply(std::string const& rowReply)
{
    RowReply row;
    if (!row.ParseFromString(rowReply)) {
        return std::string();
    }
    MessageReply message;
    if (row.has_sql_diag_rec()) {
        *message.mutable_sql_diag_rec() = row.sql_diag_rec();
    }
    return message.SerializeAsString();
}

} // namespace serverreplies

#endif
