/*
 * Turns requests coming down the bus into blocking server exchanges and sends the outcomes back
 * up. Listed operations pass through unchanged, while log-on and three message operations have
 * their own handlers. Log-on fills the process-wide cryptographer, registry and session id; the
 * message handlers later read the user id from that registry to tell a message's author from a
 * recipient. For a recipient, update and delete are redirected to that user's own recipient row,
 * and select merges such rows into the reply, so windows use the same message operations in both
 * cases.
 */
#include "component/servercomponent.h"

#include "component/serverreplies.h"

#include "core/lib/registry.h"
#include "core/lib/secretwipe.h"
#include "core/proto/db2sql_cast.h"
#include "gui/lib/serverexchange.h"
#include "network/cryptographer.h"
#include "network/messagedispatcher.h"

#include "authenticateuserreply.pb.h"
#include "authenticateuserrequest.pb.h"
#include "deletemessagereply.pb.h"
#include "deletemessagerequest.pb.h"
#include "deletemessageuserreply.pb.h"
#include "deletemessageuserrequest.pb.h"
#include "selectmessageuserrequest.pb.h"
#include "updatemessagereply.pb.h"
#include "updatemessagerequest.pb.h"
#include "updatemessageuserreply.pb.h"
#include "updatemessageuserrequest.pb.h"

#include <boost/format.hpp>

#include <QtGlobal>

#include <optional>
#include <set>

namespace {

// The server operations that windows send down the bus and that need nothing
// but the exchange itself. The others are sent only in direct exchanges, or
// by nobody, and get no answer on the bus.
bool IsServedByPlainExchange(common::Opcode const majorOpcode)
{
    // Built once, on the first call. An operation that a window sends must be listed here or have
    // its own case in receiveRequest, otherwise its request is dropped without a reply.
    // InsertMessageOp is listed because inserting needs no distinction between author and
    // recipient; the select, update and delete of messages do.
    static std::set<common::Opcode> const operations{common::DeleteDictionaryOp,
                                                     common::DeleteDocumentKeyOp,
                                                     common::DeleteDocumentOp,
                                                     common::DeleteFolderKeyOp,
                                                     common::DeleteFolderOp,
                                                     common::DeleteMessageDocumentOp,
                                                     common::DeleteMessageFolderOp,
                                                     common::DeleteMessageUserOp,
                                                     common::DeleteUserGroupOp,
                                                     common::InsertDictionaryOp,
                                                     common::InsertDocumentKeyOp,
                                                     common::InsertDocumentOp,
                                                     common::InsertFolderKeyOp,
                                                     common::InsertFolderOp,
                                                     common::InsertMessageDocumentOp,
                                                     common::InsertMessageFolderOp,
                                                     common::InsertMessageOp,
                                                     common::InsertMessageUserOp,
                                                     common::InsertUserGroupOp,
                                                     common::SelectDictionaryOp,
                                                     common::SelectDocumentKeyOp,
                                                     common::SelectDocumentOp,
                                                     common::SelectFolderKeyOp,
                                                     common::SelectFolderOp,
                                                     common::SelectGroupKeyOp,
                                                     common::SelectGroupOp,
                                                     common::SelectMessageFolderOp,
                                                     common::SelectUserGroupOp,
                                                     common::SelectUserOp,
                                                     common::TerminateUserSessionOp,
                                                     common::UpdateDictionaryOp,
                                                     common::UpdateDocumentKeyOp,
                                                     common::UpdateDocumentOp,
                                                     common::UpdateFolderKeyOp,
                                                     common::UpdateFolderOp,
                                                     common::UpdateMessageFolderOp,
                                                     common::UpdateUserGroupOp,
                                                     common::InsertDocumentWebpageOp,
                                                     common::UpdateDocumentWebpageOp,
                                                     common::DeleteDocumentWebpageOp};
    return operations.count(majorOpcode) != 0;
}

// Publishes a successful log-on to the process-wide objects. The key bytes go straight into the
// cryptographer's own buffer, the user data into the registry.
void StoreSession(serverreplies::LogOn const& logOn)
{
    AuthenticateUserReply const& reply = logOn.reply;
    unsigned char* const key = TheCryptographer::instance()->getEkey();
    for (int i = 0; i < reply.ekey_size(); ++i) {
        // One element of the reply holds one key byte; the mask keeps the low eight bits, so 0x1A3
        // would be stored as 0xA3.
        key[i] = static_cast<unsigned char>(reply.ekey(i) & 0xFF);
    }
    Registry* const registry = TheRegistry::instance();
    registry->setUserId(reply.user().user_id());
    registry->setUserPassword(reply.user().user_security_descriptor().password());
    registry->setUserAudits(reply.user().user_security_descriptor().audits());
    // The name is taken from the request, unlike the id, password and audits, which come from the
    // reply.
    registry->setUserName(logOn.request.user().user_name());
}

std::uint32_t LoggedOnUserId()
{
    return TheRegistry::instance()->getUserId();
}

// The user's own recipient row of another author's message, when the server
// holds exactly one.
std::optional<MessageUser> RecipientRow(std::uint32_t const messageId)
{
    SelectMessageUserRequest request;
    request.add_table_name("vesk_message_user");
    // Names the two columns wanted back: the folder and the properties, the same two values that a
    // recipient may change in updateMessageRequestHandler.
    MessageUserColumns* const columns = request.mutable_message_user_columns();
    columns->set_message_user_message_folder_id("message_user_message_folder_id");
    columns->set_message_user_properties("message_user_properties");
    // Both conditions are needed: for message 12 and user 7, the first alone would also match the
    // rows of the message's other recipients.
    request.mutable_sql_clauses()->add_where_clause(boost::str(
        boost::format("%1% = %2% AND %3% = %4%") % "message_user_message_id" % db2sql_cast<Db2Type::INTEGER>(messageId)
        % "message_user_user_id" % db2sql_cast<Db2Type::INTEGER>(LoggedOnUserId())));

    ServerExchange const outcome =
        ServerExchange::run(common::SelectMessageUserOp, common::NoOp, request.SerializeAsString());
    // Gives the same empty result as a reply without exactly one row, so the caller cannot tell
    // the two apart.
    if (!outcome.dispatched) {
        return std::nullopt;
    }
    return serverreplies::SoleRecipientRow(outcome.reply);
}

// What goes up the bus for a message request that was served through the
// user's recipient row.
struct RecipientRowAnswer
{
    common::Ercode majorErcode = 0;
    common::Ercode minorErcode = 0;
    std::string reply;
};

// Exchanges the recipient-row request and dresses its answer as the reply
// type of the message request: the codes of the exchange, and of its reply
// only the SQL diagnostics.
template <typename RowReply, typename MessageReply>
RecipientRowAnswer ExchangeRecipientRow(common::Opcode const rowOpcode, std::string const& rowRequest)
{
    RecipientRowAnswer answer;
    ServerExchange const outcome = ServerExchange::run(rowOpcode, common::NoOp, rowRequest);
    if (!outcome.dispatched) {
        return answer;
    }
    answer.majorErcode = outcome.majorErcode;
    answer.minorErcode = outcome.minorErcode;
    // The sender of a message request expects that operation's reply type, so the row reply cannot
    // go up as it came.
    answer.reply = serverreplies::DressedAsMessageReply<RowReply, MessageReply>(outcome.reply);
    return answer;
}

} // namespace

ServerComponent::ServerComponent(QObject* parent)
    : AbstractServerComponent(parent)
{
}

void ServerComponent::receiveRequest(common::Opcode const majorOpcode,
                                     common::Opcode const minorOpcode,
                                     std::string const& request)
{
    // The cases shown need more than an exchange: log-on changes the session state, and the
    // message operations depend on who wrote the message.
    switch (majorOpcode) {
    case common::AuthenticateUserOp:
        authenticateUserRequestHandler(majorOpcode, minorOpcode, request);
        break;
    case common::DeleteMessageOp:
        deleteMessageRequestHandler(majorOpcode, minorOpcode, request);
        break;
    case common::SelectMessageOp:
        selectMessageRequestHandler(majorOpcode, minorOpcode, request);
        break;
    case common::UpdateMessageOp:
        updateMessageRequestHandler(majorOpcode, minorOpcode, request);
        break;
    default:
        // An operation that is not listed ends here silently: no exchange, no reply and no log
        // entry.
        if (IsServedByPlainExchange(majorOpcode)) {
            AbstractServerComponent::receiveRequest(majorOpcode, minorOpcode, request);
        }
        break;
    }
}

void ServerComponent::authenticateUserRequestHandler(common::Opcode const majorOpcode,
                                                     common::Opcode const minorOpcode,
                                                     std::string const& request)
{
    // The log-on is sealed under the cleared key, and nobody is logged on
    // until it has succeeded.
    TheRegistry::instance()->clear();
    TheCryptographer::instance()->clear();
    // Starting from zero means that the session id read after the exchange cannot be one left over
    // from an earlier log-on.
    MessageDispatcher::setSessionId(0);

    ServerExchange outcome = ServerExchange::run(majorOpcode, minorOpcode, request);
    // The reply carries the session key and the encoded password.
    secret::WipeOnExit const wipe(outcome.reply);
    outcome.logIfRefused<AuthenticateUserReply>("Log-on");
    if (outcome.succeeded()) {
        // Combines the session id now held by the dispatcher, the reply and the original request;
        // an empty result means that they do not make up a usable session.
        std::optional<serverreplies::LogOn> const logOn =
            serverreplies::SessionOfLogOn(MessageDispatcher::getSessionId(), outcome.reply, request);
        if (!logOn) {
            // The server accepted the log-on but the session cannot be used, so the id is dropped
            // again and the windows are told that there was no reply. The wipe set up above covers
            // this early return too.
            MessageDispatcher::setSessionId(0);
            deliverNoReply(majorOpcode, minorOpcode, request);
            return;
        }
        // Must come before the reply is delivered, so that a receiver reacting to the reply
        // already finds the key and the user id in place.
        StoreSession(*logOn);
    }
    // Reached after a refused or failed log-on as well; the registry and the key then stay
    // cleared, and the previous user is not restored.
    deliverExchange(majorOpcode, minorOpcode, request, outcome);
}

// Fetches the messages, then completes the reply with the user's own recipient rows before
// anything goes up the bus.
void ServerComponent::selectMessageRequestHandler(common::Opcode const majorOpcode,
                                                  common::Opcode const minorOpcode,
                                                  std::string const& request)
{
    ServerExchange outcome = ServerExchange::run(majorOpcode, minorOpcode, request);
    // There is nothing to merge into a refused or failed select, so its outcome goes up unchanged.
    if (!outcome.succeeded()) {
        deliverExchange(majorOpcode, minorOpcode, request, outcome);
        return;
    }
    // Changes the reply in place. RecipientRow is handed over as the lookup and runs an exchange
    // of its own when called, so one select can block for several round trips. If the merge fails,
    // the windows get the no-reply pair instead of a partly merged reply.
    if (!serverreplies::MergeRecipientRows(outcome.reply, LoggedOnUserId(), RecipientRow)) {
        deliverNoReply(majorOpcode, minorOpcode, request);
        return;
    }
    emit deliverReply(majorOpcode, minorOpcode, request, outcome.majorErcode, outcome.minorErcode, outcome.reply);
}

// Chooses by authorship: the author's request is forwarded unchanged, while a recipient's is
// rebuilt as an update of the own recipient row.
void ServerComponent::updateMessageRequestHandler(common::Opcode const majorOpcode,
                                                  common::Opcode const minorOpcode,
                                                  std::string const& request)
{
    vesk::UpdateMessageRequest update;
    // Without a parsed message its author is unknown, so no exchange is made and nothing goes up
    // the bus; the log entry is the only trace.
    if (!update.ParseFromString(request)) {
        qWarning("Update message request does not parse");
        return;
    }
    vesk::Message const& message = update.message();
    // Compares the author id carried in the request with the user stored at log-on.
    if (message.message_user_id() == LoggedOnUserId()) {
        defaultRequestHandler(majorOpcode, minorOpcode, request);
        return;
    }

    // A recipient may file or mark another author's message, nothing more.
    RecipientRowAnswer answer;
    // Tests presence, not value: a folder id explicitly set to 0 still counts. Other fields of the
    // message are ignored, so a request with a new folder and a changed text only files the
    // message.
    if (message.has_message_message_folder_id() || message.has_message_properties()) {
        UpdateMessageUserRequest rowRequest;
        MessageUser* const row = rowRequest.mutable_message_user();
        row->set_message_user_message_id(message.message_id());
        // The row is addressed by the logged-on user, not by the id in the message, which is the
        // author's.
        row->set_message_user_user_id(LoggedOnUserId());
        // Fields that are absent stay unset in the row request. Filing message 12 into folder 5
        // sends the message id, the user id and folder 5, but no properties.
        if (message.has_message_message_folder_id()) {
            row->set_message_user_message_folder_id(message.message_message_folder_id());
        }
        if (message.has_message_properties()) {
            row->set_message_user_properties(message.message_properties());
        }
        answer = ExchangeRecipientRow<UpdateMessageUserReply, vesk::UpdateMessageReply>(common::UpdateMessageUserOp,
                                                                                        rowRequest.SerializeAsString());
    } else {
        // Neither permitted field is present, so the request is refused here without asking the
        // server. The reply is an empty message of the expected type, which the receiver can parse
        // as usual.
        answer.majorErcode = common::ServiceBadMessageFolderIdEr;
        answer.minorErcode = common::NoEr;
        answer.reply = vesk::UpdateMessageReply().SerializeAsString();
    }
    // Goes up under the message operation with the original request, not the row operation, so the
    // sender recognises the answer to what it sent.
    emit deliverReply(common::UpdateMessageOp, minorOpcode, request, answer.majorErcode, answer.minorErcode,
                      answer.reply);
}

// Follows the same split as the update: the author's request goes to the server as it is, a
// recipient's becomes the deletion of one recipient row.
void ServerComponent::deleteMessageRequestHandler(common::Opcode const majorOpcode,
                                                  common::Opcode const minorOpcode,
                                                  std::string const& request)
{
    vesk::DeleteMessageRequest deletion;
    // As with an update, a request that cannot be parsed is logged and gets no reply.
    if (!deletion.ParseFromString(request)) {
        qWarning("Delete message request does not parse");
        return;
    }
    vesk::Message const& message = deletion.message();
    if (message.message_user_id() == LoggedOnUserId()) {
        defaultRequestHandler(majorOpcode, minorOpcode, request);
        return;
    }

    // A recipient deletes only the own recipient row of another author's
    // message.
    DeleteMessageUserRequest rowRequest;
    MessageUser* const row = rowRequest.mutable_message_user();
    // Both ids are set to single out one row; the message itself and the rows of its other
    // recipients are not named in the request.
    row->set_message_user_message_id(message.message_id());
    row->set_message_user_user_id(LoggedOnUserId());
    // The template arguments pair the reply type that the server sends with the one that the
    // window expects.
    RecipientRowAnswer const answer = ExchangeRecipientRow<DeleteMessageUserReply, vesk::DeleteMessageReply>(
        common::DeleteMessageUserOp, rowRequest.SerializeAsString());
    emit deliverReply(common::DeleteMessageOp, minorOpcode, request, answer.majorErcode, answer.minorErcode,
                      answer.reply);
}
