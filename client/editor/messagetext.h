#ifndef QUORVANE_CLIENT_EDITOR_MESSAGETEXT_H
#define QUORVANE_CLIENT_EDITOR_MESSAGETEXT_H

#include "message.pb.h"
#include "messageuser.pb.h"
#include "user.pb.h"
#include "users.pb.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// The texts the message windows make of a message: its block in a chain,
// the subject of an answer, a line of user names, and the users in one
// field of its recipient list, or in the To and Cc fields of several
// messages at once. Every text of a record is read as UTF-8.

// Whether the logged-on user stays in a recipient look-up.
enum ExcludeUserOption
{
    IncludeLoggedOnUser = 0,
    ExcludeLoggedOnUser = 1
};

// The message as one block of a chain: the lines From, Created, Modified,
// Subject, To and, when the message has copy recipients, Cc, then the body,
// with the users looked up for its To and Cc fields. Names and the subject
// are escaped, the body stays rich text. A recipient field that could not
// be looked up (nothing in its place) says so instead of showing no one.
QString FormatMessageReplyContent(vesk::Message const& message,
                                  std::optional<Users> const& to,
                                  std::optional<Users> const& copied);

// "RE: " and the subject, for a reply, a reply to all and a forward alike.
QString FormatMessageReplySubject(vesk::Message const& message);

// "Last, First Middle; Last, First" in list order; empty for no users.
QString FormatUserNames(Users const& users);

// Orders users by id.
bool operator<(User const& left, User const& right);

// The active users (ids above 99999) in one recipient field of the message,
// in the server's order, without their log-on names. Nothing when the
// look-up failed (no exchange, a refusal or a reply that does not parse),
// so that a failure never reads as an empty field. A direct exchange,
// without an audit record or a wait cursor of its own.
std::optional<Users> SelectMessageUsers(vesk::Message const& message,
                                        MessageUser_ufield field,
                                        ExcludeUserOption option);

// The users in the To and in the Cc field of a message.
struct MessageRecipients
{
    Users to;
    Users copied;
};

// The To and Cc recipients of each message of `messageIds`, in two direct
// exchanges however many the messages are and however often their users
// recur: the messages' recipient rows, then each user they name, once. Each
// field as SelectMessageUsers gives it with the logged-on user included:
// the active users (ids above 99999) in the server's order, without their
// log-on names; blind copies are never asked for. Nothing when either
// look-up failed; no exchange for no message, and no look-up of users where
// the rows name none. Without an audit record or a wait cursor of its own.
std::optional<std::map<std::uint32_t, MessageRecipients>> SelectRecipients(
    std::vector<std::uint32_t> const& messageIds);

// The active users (ids above 99999) other than the logged-on user who are
// in no recipient field of the message; nothing when the look-up failed.
std::optional<Users> SelectNonMessageUsers(vesk::Message const& message);

#endif
