#include "fuzz/fuzzinput.h"

#include "component/serverreplies.h"

#include "deletemessagereply.pb.h"
#include "deletemessageuserreply.pb.h"
#include "selectmessagereply.pb.h"
#include "updatemessagereply.pb.h"
#include "updatemessageuserreply.pb.h"

#include <QtGlobal>

#include <cstdlib>
#include <set>

// The server component's reading of reply bytes: the log-on, the select
// of messages merged with the user's recipient rows, and the recipient row
// replies dressed as message replies. The fuzz input names the reply and
// carries its parts (see fuzzinput.h).

namespace {

void Require(bool holds)
{
    if (!holds) {
        std::abort();
    }
}

// The refusals are logged as warnings; a run would print millions.
void Quiet(QtMsgType, QMessageLogContext const&, QString const&)
{
}

void LogOn(fuzzinput::Parts& parts)
{
    std::string const reply = parts.next();
    std::string const request = parts.next();
    // A reply whose header named no session never makes one.
    Require(!serverreplies::SessionOfLogOn(0, reply, request));
    std::optional<serverreplies::LogOn> const logOn =
        serverreplies::SessionOfLogOn(fuzzinput::SessionId, reply, request);
    if (logOn) {
        // The key is copied element by element into the 16-byte session key.
        Require(logOn->reply.ekey_size() == 16);
        Require(logOn->reply.user().user_id() != 0);
        Require(!logOn->request.user().user_name().empty());
    }
}

void SelectMessage(fuzzinput::Parts& parts)
{
    std::string const reply = parts.next();
    std::set<std::uint32_t> withRow;
    auto const lookUp = [&parts, &withRow](std::uint32_t messageId) -> std::optional<MessageUser> {
        if (parts.atEnd()) {
            return std::nullopt;
        }
        std::optional<MessageUser> row = serverreplies::SoleRecipientRow(parts.next());
        if (row) {
            withRow.insert(messageId);
        }
        return row;
    };
    std::string merged = reply;
    if (!serverreplies::MergeRecipientRows(merged, fuzzinput::UserId, lookUp)) {
        Require(merged == reply);
        return;
    }
    // What goes up the bus parses, and holds no message of another author
    // without the user's recipient row.
    vesk::SelectMessageReply mergedReply;
    Require(mergedReply.ParseFromString(merged));
    Require(mergedReply.unknown_fields().empty());
    for (vesk::Message const& message : mergedReply.message()) {
        Require(message.message_user_id() == fuzzinput::UserId || withRow.count(message.message_id()) != 0);
    }
}

template <typename RowReply, typename MessageReply>
void RecipientRow(fuzzinput::Parts& parts)
{
    std::string const dressed = serverreplies::DressedAsMessageReply<RowReply, MessageReply>(parts.next());
    MessageReply messageReply;
    Require(messageReply.ParseFromString(dressed));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(Quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0 || data[0] >= static_cast<std::uint8_t>(fuzzinput::ReplyKind::Count)) {
        return 0;
    }
    fuzzinput::Parts parts(data + 1, size - 1);
    switch (static_cast<fuzzinput::ReplyKind>(data[0])) {
    case fuzzinput::ReplyKind::LogOn:
        LogOn(parts);
        break;
    case fuzzinput::ReplyKind::SelectMessage:
        SelectMessage(parts);
        break;
    case fuzzinput::ReplyKind::UpdateRecipient:
        RecipientRow<UpdateMessageUserReply, vesk::UpdateMessageReply>(parts);
        break;
    case fuzzinput::ReplyKind::DeleteRecipient:
        RecipientRow<DeleteMessageUserReply, vesk::DeleteMessageReply>(parts);
        break;
    case fuzzinput::ReplyKind::Count:
        break;
    }
    return 0;
}
