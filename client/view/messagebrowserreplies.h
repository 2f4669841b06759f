#ifndef QUORVANE_CLIENT_VIEW_MESSAGEBROWSERREPLIES_H
#define QUORVANE_CLIENT_VIEW_MESSAGEBROWSERREPLIES_H

#include "message.pb.h"
#include "messagefolder.pb.h"
#include "selectmessagefolderrequest.pb.h"
#include "selectmessagerequest.pb.h"

#include <google/protobuf/repeated_field.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the message browser sends to list messages and folders, and what it
// makes of the bytes of a reply and of the request it echoes, apart from the
// panes that show it: nothing here touches a widget, so every reply the
// server could send can be tried on it. A reply or request that does not
// parse gives nothing, with a warning in the log.
namespace messagebrowserreplies {

template <typename Record>
using Records = google::protobuf::RepeatedPtrField<Record>;

// What a browser's main pane lists: the "Messages" entry, with every message
// of the user or only those filed in no folder, or one message folder.
struct Listing
{
    enum Kind
    {
        AllMessages,
        UnfiledMessages,
        MessageFolderMessages
    };
    Kind kind;
    std::uint32_t messageFolderId;

    static Listing Messages(bool unfiledOnly);
    static Listing Folder(std::uint32_t messageFolderId);

    // Whether a message of the user's, as the server component completed it,
    // belongs in this listing.
    bool holds(vesk::Message const& message) const;

    bool operator==(Listing const& other) const;
};

// The listings: the user's top-level message folders; the messages sent to
// the user; the messages written by the user (or, for a folder, filed in it).
// The WHERE text is the request's only where clause.
SelectMessageFolderRequest MessageFolderRequest(std::string const& where);
vesk::SelectMessageRequest MessageJoinUserRequest(std::string const& where);
vesk::SelectMessageRequest MessageJoinMessageUserRequest(std::string const& where);

// The WHERE texts of the three listings for the logged-on user.
std::string TopLevelMessageFoldersWhere(std::uint32_t userId);
std::string MessagesToUserWhere(std::uint32_t userId, Listing const& listing);
std::string MessagesByUserWhere(std::uint32_t userId, Listing const& listing);

// A message of a listing as the reply carries it: its id, and its bytes, a
// view into the reply.
struct ListedMessage
{
    std::uint32_t messageId;
    std::string_view bytes;
};

// The rows of a listing, in the server's order; messages only those that
// belong in the listing. Nothing when the reply does not parse, so that it
// never reads as a listing without rows. The messages are read one at a
// time and only their places in the reply kept: a listing of a hundred
// thousand would otherwise be held parsed, each field of each message in a
// block of its own.
std::optional<Records<MessageFolder>> ListedMessageFolders(std::string const& reply);
std::optional<std::vector<ListedMessage>> ListedMessages(std::string const& reply, Listing const& listing);

// A new folder or message as the server stored it; nothing when the reply
// names no id (or, for a message, no author).
std::optional<MessageFolder> InsertedMessageFolder(std::string const& reply);
std::optional<vesk::Message> InsertedMessage(std::string const& reply);

// The records of echoed requests: the folder renamed or deleted, the message
// deleted or moved (as the request carries it, whole).
std::optional<MessageFolder> UpdatedMessageFolder(std::string const& request);
std::optional<MessageFolder> DeletedMessageFolder(std::string const& request);
std::optional<vesk::Message> DeletedMessage(std::string const& request);
std::optional<vesk::Message> MovedMessage(std::string const& request);
// An updated message: the request's record with the modification date of
// the reply, empty when the reply carries none (a recipient's update).
std::optional<vesk::Message> UpdatedMessage(std::string const& request, std::string const& reply);

} // namespace messagebrowserreplies

#endif
