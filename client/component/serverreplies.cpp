#include "component/serverreplies.h"

#include "core/lib/secretwipe.h"
#include "core/proto/replyentries.h"
#include "network/cryptoconstants.h"

#include "selectmessagereply.pb.h"
#include "selectmessageuserreply.pb.h"

#include <QtGlobal>

#include <google/protobuf/arena.h>

namespace serverreplies {

namespace {

bool MakesSession(std::uint32_t const sessionId,
                  AuthenticateUserReply const& reply,
                  AuthenticateUserRequest const& request)
{
    if (sessionId == 0) {
        qWarning("Log-on reply without a session id refused");
        return false;
    }
    if (reply.ekey_size() != static_cast<int>(crypto::KeyLength)) {
        qWarning("Log-on reply with a session key of %d elements refused", reply.ekey_size());
        return false;
    }
    if (reply.user().user_id() == 0 || reply.user().user_security_descriptor().password().empty()) {
        qWarning("Log-on reply without a user id or password refused");
        return false;
    }
    if (request.user().user_name().empty()) {
        qWarning("Log-on request without a user name");
        return false;
    }
    return true;
}

// Whether the reply parses, lists only messages by the user and holds
// nothing this client does not know beside them: the merge would change
// nothing.
bool OnlyOwnMessages(std::string const& reply, std::uint32_t userId)
{
    vesk::Message message;
    SQLDiagRec diagnostics;
    return replyentries::Read(reply,
                              {{vesk::SelectMessageReply::kMessageFieldNumber, &message},
                               {vesk::SelectMessageReply::kSqlDiagRecFieldNumber, &diagnostics}},
                              replyentries::OtherFields::Refuse, [&message, userId](int field, std::string_view) {
                                  return field != vesk::SelectMessageReply::kMessageFieldNumber
                                      || message.message_user_id() == userId;
                              });
}

} // namespace

LogOn::~LogOn()
{
    secret::Wipe(reply);
    secret::Wipe(request);
}

std::optional<LogOn> SessionOfLogOn(std::uint32_t sessionId, std::string const& reply, std::string const& request)
{
    LogOn logOn;
    // Room for the whole key before it is read: a field that grows while
    // it is read leaves a part of the key in the block it grew out of.
    logOn.reply.mutable_ekey()->Reserve(static_cast<int>(crypto::KeyLength));
    if (!logOn.reply.ParseFromString(reply) || !logOn.request.ParseFromString(request)) {
        qWarning("Log-on reply or request does not parse");
        return std::nullopt;
    }
    if (!MakesSession(sessionId, logOn.reply, logOn.request)) {
        return std::nullopt;
    }
    return logOn;
}

std::optional<MessageUser> SoleRecipientRow(std::string const& reply)
{
    SelectMessageUserReply rows;
    if (!rows.ParseFromString(reply) || rows.message_user_size() != 1) {
        return std::nullopt;
    }
    return rows.message_user(0);
}

bool MergeRecipientRows(std::string& reply, std::uint32_t userId, RecipientRowLookup const& recipientRow)
{
    if (OnlyOwnMessages(reply, userId)) {
        return true;
    }
    // The reply is read into a few large blocks that go at once: a listing
    // of a hundred thousand messages would otherwise allocate, and free
    // again, each field of each message on its own.
    google::protobuf::Arena arena;
    auto& serverReply = *google::protobuf::Arena::CreateMessage<vesk::SelectMessageReply>(&arena);
    if (!serverReply.ParseFromString(reply)) {
        qWarning("Select message reply does not parse");
        return false;
    }
    // Merged in place: a listing of a hundred thousand messages is not
    // copied message by message. What goes on is the diagnostics and the
    // messages kept, in their order, as a new reply of those would be.
    google::protobuf::RepeatedPtrField<vesk::Message>& messages = *serverReply.mutable_message();
    int kept = 0;
    bool merged = false;
    for (int index = 0; index < messages.size(); ++index) {
        vesk::Message& message = *messages.Mutable(index);
        if (message.message_user_id() != userId) {
            merged = true;
            std::optional<MessageUser> const row = recipientRow(message.message_id());
            if (!row) {
                continue;
            }
            message.set_message_message_folder_id(row->message_user_message_folder_id());
            message.set_message_properties(row->message_user_properties());
        }
        if (index != kept) {
            messages.SwapElements(index, kept);
        }
        ++kept;
    }
    if (!merged && serverReply.unknown_fields().empty()) {
        return true;
    }
    messages.DeleteSubrange(kept, messages.size() - kept);
    serverReply.mutable_unknown_fields()->Clear();
    reply = serverReply.SerializeAsString();
    return true;
}

} // namespace serverreplies
