#include "fuzz/fuzzinput.h"

#include "view/messagebrowserreplies.h"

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

#include <cstdlib>
#include <optional>

// The message browser's reading of replies and of the requests they echo:
// the folder and message listings as the server (through the server
// component) may send them, and the changes every browser window applies.
// The fuzz input names the reply and carries the echoed request, the reply
// and what the window lists (see fuzzinput.h).

namespace {

using messagebrowserreplies::Listing;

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

bool Same(google::protobuf::MessageLite const& a, google::protobuf::MessageLite const& b)
{
    return a.SerializeAsString() == b.SerializeAsString();
}

Listing ListingOf(std::string const& part)
{
    if (part.size() < 5) {
        return Listing::Messages(false);
    }
    std::uint32_t folderId = 0;
    for (int index = 4; index >= 1; --index) {
        folderId = (folderId << 8) | static_cast<unsigned char>(part[static_cast<std::size_t>(index)]);
    }
    switch (static_cast<unsigned char>(part[0]) % 3) {
    case 0:
        return Listing::Messages(false);
    case 1:
        return Listing::Messages(true);
    default:
        return Listing::Folder(folderId);
    }
}

// A folder listing shows every folder the server sent, in its order; a
// reply that does not parse is no listing at all.
void Folders(std::string const& reply)
{
    std::optional<messagebrowserreplies::Records<MessageFolder>> const listed =
        messagebrowserreplies::ListedMessageFolders(reply);
    SelectMessageFolderReply parsed;
    Require(listed.has_value() == parsed.ParseFromString(reply));
    if (!listed) {
        return;
    }
    messagebrowserreplies::Records<MessageFolder> const& folders = *listed;
    Require(folders.size() == parsed.message_folder_size());
    for (int index = 0; index < folders.size(); ++index) {
        Require(Same(folders.Get(index), parsed.message_folder(index)));
    }
}

// A message listing shows, in the server's order, exactly the messages that
// belong in what the window lists.
void Messages(std::string const& reply, Listing const& listing)
{
    std::optional<std::vector<messagebrowserreplies::ListedMessage>> const shown =
        messagebrowserreplies::ListedMessages(reply, listing);
    vesk::SelectMessageReply parsed;
    Require(shown.has_value() == parsed.ParseFromString(reply));
    if (!shown) {
        return;
    }
    std::vector<messagebrowserreplies::ListedMessage> const& messages = *shown;
    std::size_t listed = 0;
    for (vesk::Message const& message : parsed.message()) {
        bool const belongs = listing.kind == Listing::AllMessages
            || (listing.kind == Listing::UnfiledMessages && message.message_message_folder_id() == 0)
            || (listing.kind == Listing::MessageFolderMessages
                && message.message_message_folder_id() == listing.messageFolderId);
        if (belongs) {
            Require(listed < messages.size());
            vesk::Message read;
            std::string_view const bytes = messages[listed].bytes;
            Require(read.ParseFromArray(bytes.data(), int(bytes.size())));
            Require(Same(read, message) && messages[listed].messageId == message.message_id());
            ++listed;
        }
    }
    Require(listed == messages.size());
}

void InsertedFolder(std::string const& reply)
{
    std::optional<MessageFolder> const folder = messagebrowserreplies::InsertedMessageFolder(reply);
    InsertMessageFolderReply parsed;
    bool const stored = parsed.ParseFromString(reply) && parsed.message_folder().message_folder_id() != 0;
    Require(folder.has_value() == stored);
    Require(!folder || Same(*folder, parsed.message_folder()));
}

// A new message is added and opened only with its id and author.
void InsertedMessage(std::string const& reply)
{
    std::optional<vesk::Message> const message = messagebrowserreplies::InsertedMessage(reply);
    vesk::InsertMessageReply parsed;
    bool const stored =
        parsed.ParseFromString(reply) && parsed.message().message_id() != 0 && parsed.message().message_user_id() != 0;
    Require(message.has_value() == stored);
    Require(!message || Same(*message, parsed.message()));
}

// An echoed request gives its record as sent, or nothing when it does not
// parse.
template <typename Request, typename Record>
void Echoed(std::optional<Record> const& record, std::string const& request, Record const& (Request::*field)() const)
{
    Request parsed;
    bool const parses = parsed.ParseFromString(request);
    Require(record.has_value() == parses);
    Require(!record || Same(*record, (parsed.*field)()));
}

// An updated message is the request's record with the reply's modification
// date, an empty one when the reply has none.
void Updated(std::string const& request, std::string const& reply)
{
    std::optional<vesk::Message> const message = messagebrowserreplies::UpdatedMessage(request, reply);
    vesk::UpdateMessageRequest parsedRequest;
    vesk::UpdateMessageReply parsedReply;
    bool const parses = parsedRequest.ParseFromString(request) && parsedReply.ParseFromString(reply);
    Require(message.has_value() == parses);
    if (message) {
        Require(message->message_modification_date() == parsedReply.message_modification_date());
        vesk::Message expected = parsedRequest.message();
        expected.set_message_modification_date(parsedReply.message_modification_date());
        Require(Same(*message, expected));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(Quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0 || data[0] >= static_cast<std::uint8_t>(fuzzinput::MessageReplyKind::Count)) {
        return 0;
    }
    fuzzinput::Parts parts(data + 1, size - 1);
    std::string const request = parts.next();
    std::string const reply = parts.next();
    Listing const listing = ListingOf(parts.next());
    using Kind = fuzzinput::MessageReplyKind;
    switch (static_cast<Kind>(data[0])) {
    case Kind::MessageFolders:
        Folders(reply);
        break;
    case Kind::Messages:
        Messages(reply, listing);
        break;
    case Kind::InsertMessageFolder:
        InsertedFolder(reply);
        break;
    case Kind::InsertMessage:
        InsertedMessage(reply);
        break;
    case Kind::UpdateMessageFolder:
        Echoed(messagebrowserreplies::UpdatedMessageFolder(request), request,
               &UpdateMessageFolderRequest::message_folder);
        break;
    case Kind::DeleteMessageFolder:
        Echoed(messagebrowserreplies::DeletedMessageFolder(request), request,
               &DeleteMessageFolderRequest::message_folder);
        break;
    case Kind::DeleteMessage:
        Echoed(messagebrowserreplies::DeletedMessage(request), request, &vesk::DeleteMessageRequest::message);
        break;
    case Kind::MoveMessage:
        Echoed(messagebrowserreplies::MovedMessage(request), request, &vesk::UpdateMessageRequest::message);
        break;
    case Kind::UpdateMessage:
        Updated(request, reply);
        break;
    case Kind::Count:
        break;
    }
    return 0;
}
