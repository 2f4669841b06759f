/*
 * Builds the select requests and WHERE texts behind the message browser's listings, and turns the
 * bytes of replies and echoed requests back into folders and messages. A Listing ties the two
 * halves together: it shapes the WHERE text before sending and, through holds(), filters the
 * messages that come back. Bytes go through Parsed(), whose empty result is handed on to the
 * caller, except for the message listing, which is read entry by entry. The functions share no
 * state and need no order of calls, but a ListedMessage is usable only as long as the reply it was
 * read from.
 */
#include "view/messagebrowserreplies.h"

#include "core/proto/db2sql_cast.h"
#include "core/proto/replyentries.h"
#include "core/proxy/defaultrequests.h"

#include "deletemessagefolderrequest.pb.h"
#include "deletemessagerequest.pb.h"
#include "insertmessagefolderreply.pb.h"
#include "insertmessagereply.pb.h"
#include "selectmessagefolderreply.pb.h"
#include "selectmessagereply.pb.h"
#include "updatemessagefolderrequest.pb.h"
#include "updatemessagereply.pb.h"
#include "updatemessagerequest.pb.h"

#include <QtGlobal>

#include <boost/format.hpp>

namespace messagebrowserreplies {

namespace {

// Message must be a generated protobuf type; its own type name goes into the warning, so one
// template serves replies and requests alike. Success says only that the bytes were well formed:
// an id that was left unset still reads as 0, which is why the insert functions test for it
// themselves.
template <typename Message>
std::optional<Message> Parsed(std::string const& bytes)
{
    Message message;
    if (!message.ParseFromString(bytes)) {
        qWarning("The message browser dropped a %s that does not parse.", message.GetTypeName().c_str());
        return std::nullopt;
    }
    return message;
}

// Joins two id comparisons with AND. For user 7, TopLevelMessageFoldersWhere gets
// "message_folder_user_id = 7 AND message_folder_parent_id = 0", provided the casts write plain
// digits. The column names go into the text as they are, so pass only fixed names.
std::string IdsEqual(char const* column, std::uint32_t id, char const* otherColumn, std::uint32_t otherId)
{
    return (boost::format("%1% = %2% AND %3% = %4%") % column % db2sql_cast<Db2Type::INTEGER>(id) % otherColumn
            % db2sql_cast<Db2Type::INTEGER>(otherId))
        .str();
}

// Both message listings share the projection and the order: the newest
// first, with the author's names from the user table.
vesk::SelectMessageRequest MessageRequest(std::string const& where, std::string const& tableName)
{
    vesk::SelectMessageRequest request = DefaultSelectMessageRequest(
        where, (boost::format("%1% %2%") % "message_creation_date" % "DESC").str(), tableName);
    vesk::MessageColumns& columns = *request.mutable_message_columns();
    columns.set_message_parent_relation("message_parent_relation");
    columns.set_message_modification_date("message_modification_date");
    return request;
}

} // namespace

// Both kinds carry folder id 0, and that value is used: MessagesToUserWhere writes it into the
// text for unfiled messages, and operator== compares it.
Listing Listing::Messages(bool unfiledOnly)
{
    return {unfiledOnly ? UnfiledMessages : AllMessages, 0};
}

Listing Listing::Folder(std::uint32_t messageFolderId)
{
    return {MessageFolderMessages, messageFolderId};
}

// Goes by the folder id on the message itself, where 0 means filed nowhere. Folder(5) holds a
// message filed in 5 but not one with 0 or 6.
bool Listing::holds(vesk::Message const& message) const
{
    switch (kind) {
    case AllMessages:
        return true;
    case UnfiledMessages:
        return message.message_message_folder_id() == 0;
    case MessageFolderMessages:
        return message.message_message_folder_id() == messageFolderId;
    }
    // Reached only when kind has a value outside the enum; such a listing holds nothing.
    return false;
}

// The kind counts as well as the id: Folder(0) and Messages(true) hold the same messages but are
// not equal.
bool Listing::operator==(Listing const& other) const
{
    return kind == other.kind && messageFolderId == other.messageFolderId;
}

SelectMessageFolderRequest MessageFolderRequest(std::string const& where)
{
    SelectMessageFolderRequest request;
    request.add_table_name((boost::format("%1%") % "vesk_message_folder").str());
    request.mutable_sql_clauses()->add_where_clause(where);
    MessageFolderColumns& columns = *request.mutable_message_folder_columns();
    // The side pane's tree works from the id, the parent id and the name: it finds items by id,
    // turns away folders with a parent and shows the name.
    columns.set_message_folder_id("message_folder_id");
    columns.set_message_folder_user_id("message_folder_user_id");
    columns.set_message_folder_parent_id("message_folder_parent_id");
    columns.set_message_folder_name("message_folder_name");
    columns.set_message_folder_description("message_folder_description");
    columns.set_message_folder_properties("message_folder_properties");
    columns.set_message_folder_creation_date("message_folder_creation_date");
    SelectDescriptorFields(*columns.mutable_message_folder_security_descriptor(), "message_folder_security_descriptor",
                           {"active", "active_from", "active_to", "audits", "password", "permissions",
                            "session_duration", "expiration_date", "expiration_action"});
    return request;
}

// The table text becomes "vesk_message JOIN vesk_user ON message_user_id = user_id". It is an
// inner join, so a message whose author has no row in the user table is not listed.
vesk::SelectMessageRequest MessageJoinUserRequest(std::string const& where)
{
    return MessageRequest(
        where,
        (boost::format("%1% JOIN %2% ON %3% = %4%") % "vesk_message" % "vesk_user" % "message_user_id" % "user_id")
            .str());
}

// Goes through vesk_message_user, which links messages to recipients. A message with three
// recipients joins to three rows, so the WHERE text has to name one recipient, as
// MessagesToUserWhere does. The similar column names differ in meaning: message_user_id is joined
// to the author, message_user_user_id is compared with the recipient.
vesk::SelectMessageRequest MessageJoinMessageUserRequest(std::string const& where)
{
    return MessageRequest(where,
                          (boost::format("%1% JOIN %2% ON %3% = %4% JOIN %5% ON %6% = %7%") % "vesk_message"
                           % "vesk_message_user" % "message_id" % "message_user_message_id" % "vesk_user"
                           % "message_user_id" % "user_id")
                              .str());
}

std::string TopLevelMessageFoldersWhere(std::uint32_t userId)
{
    return IdsEqual("message_folder_user_id", userId, "message_folder_parent_id", 0);
}

std::string MessagesToUserWhere(std::uint32_t userId, Listing const& listing)
{
    if (listing.kind == Listing::AllMessages) {
        return db2sql::idEquals("message_user_user_id", userId);
    }
    // Serves unfiled messages and folders alike, since an unfiled listing carries folder id 0. The
    // filing tested is the one in the recipient columns, not the message_message_folder_id that
    // MessagesByUserWhere uses.
    return IdsEqual("message_user_user_id", userId, "message_user_message_folder_id", listing.messageFolderId);
}

std::string MessagesByUserWhere(std::uint32_t userId, Listing const& listing)
{
    switch (listing.kind) {
    case Listing::AllMessages:
        return db2sql::idEquals("message_user_id", userId);
    case Listing::UnfiledMessages:
        return IdsEqual("message_user_id", userId, "message_message_folder_id", 0);
    case Listing::MessageFolderMessages:
        // The author's own messages filed in the folder; the folder is the
        // user's, so its messages are too.
        return db2sql::idEquals("message_message_folder_id", listing.messageFolderId);
    }
    return std::string();
}

std::optional<Records<MessageFolder>> ListedMessageFolders(std::string const& reply)
{
    std::optional<SelectMessageFolderReply> parsed = Parsed<SelectMessageFolderReply>(reply);
    if (!parsed) {
        return std::nullopt;
    }
    Records<MessageFolder> folders;
    // Swapping takes the rows over from the parsed reply, which is about to be destroyed, instead
    // of copying each folder.
    folders.Swap(parsed->mutable_message_folder());
    return folders;
}

// The reply must outlive the returned vector and stay unchanged, because the bytes of each entry
// point into it.
std::optional<std::vector<ListedMessage>> ListedMessages(std::string const& reply, Listing const& listing)
{
    vesk::Message message;
    SQLDiagRec diagnostics;
    std::vector<ListedMessage> listed;
    bool const read =
        replyentries::Read(reply,
                           {{vesk::SelectMessageReply::kMessageFieldNumber, &message},
                            {vesk::SelectMessageReply::kSqlDiagRecFieldNumber, &diagnostics}},
                           replyentries::OtherFields::Skip, [&](int field, std::string_view bytes) {
                               // The same message object is read into again for each entry, so the
                               // filter and the copy of the id have to happen here, before the
                               // next one replaces it. Diagnostic records come through the
                               // callback too and are passed over.
                               if (field == vesk::SelectMessageReply::kMessageFieldNumber && listing.holds(message)) {
                                   listed.push_back({message.message_id(), bytes});
                               }
                               return true;
                           });
    // A failure part way through also discards the messages gathered so far, so a partial listing
    // is never returned.
    if (!read) {
        qWarning("The message browser dropped a %s that does not parse.",
                 vesk::SelectMessageReply::default_instance().GetTypeName().c_str());
        return std::nullopt;
    }
    return listed;
}

std::optional<MessageFolder> InsertedMessageFolder(std::string const& reply)
{
    std::optional<InsertMessageFolderReply> const parsed = Parsed<InsertMessageFolderReply>(reply);
    if (!parsed) {
        return std::nullopt;
    }
    if (parsed->message_folder().message_folder_id() == 0) {
        qWarning("The message browser dropped an inserted message folder without an id.");
        return std::nullopt;
    }
    return parsed->message_folder();
}

std::optional<vesk::Message> InsertedMessage(std::string const& reply)
{
    std::optional<vesk::InsertMessageReply> const parsed = Parsed<vesk::InsertMessageReply>(reply);
    if (!parsed) {
        return std::nullopt;
    }
    vesk::Message const& message = parsed->message();
    if (message.message_id() == 0 || message.message_user_id() == 0) {
        qWarning("The message browser dropped an inserted message without an id or an author.");
        return std::nullopt;
    }
    return message;
}

std::optional<MessageFolder> UpdatedMessageFolder(std::string const& request)
{
    std::optional<UpdateMessageFolderRequest> const parsed = Parsed<UpdateMessageFolderRequest>(request);
    // The explicit optional is needed because a folder and std::nullopt have no common type for
    // the conditional operator.
    return parsed ? std::optional<MessageFolder>(parsed->message_folder()) : std::nullopt;
}

std::optional<MessageFolder> DeletedMessageFolder(std::string const& request)
{
    std::optional<DeleteMessageFolderRequest> const parsed = Parsed<DeleteMessageFolderRequest>(request);
    return parsed ? std::optional<MessageFolder>(parsed->message_folder()) : std::nullopt;
}

std::optional<vesk::Message> DeletedMessage(std::string const& request)
{
    std::optional<vesk::DeleteMessageRequest> const parsed = Parsed<vesk::DeleteMessageRequest>(request);
    return parsed ? std::optional<vesk::Message>(parsed->message()) : std::nullopt;
}

std::optional<vesk::Message> MovedMessage(std::string const& request)
{
    std::optional<vesk::UpdateMessageRequest> const parsed = Parsed<vesk::UpdateMessageRequest>(request);
    return parsed ? std::optional<vesk::Message>(parsed->message()) : std::nullopt;
}

std::optional<vesk::Message> UpdatedMessage(std::string const& request, std::string const& reply)
{
    std::optional<vesk::UpdateMessageRequest> const parsedRequest = Parsed<vesk::UpdateMessageRequest>(request);
    std::optional<vesk::UpdateMessageReply> const parsedReply = Parsed<vesk::UpdateMessageReply>(reply);
    // Both are parsed before the test, so two bad inputs leave two warnings in the log. Either one
    // failing is enough to give nothing.
    if (!parsedRequest || !parsedReply) {
        return std::nullopt;
    }
    vesk::Message message = parsedRequest->message();
    message.set_message_modification_date(parsedReply->message_modification_date());
    return message;
}

} // namespace messagebrowserreplies
