#include "editor/answeraddressees.h"

#include "editor/messagetext.h"

#include "core/lib/common.h"
#include "core/proto/db2sql_cast.h"
#include "core/proxy/defaultrequests.h"
#include "core/proxy/messagereader.h"
#include "gui/dialog/lookupfailure.h"
#include "gui/lib/directexchange.h"

#include "selectmessagereply.pb.h"

#include <QtGlobal>

#include <boost/format.hpp>

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

namespace {

vesk::SelectMessageRequest MessageByIdRequest(std::uint32_t messageId)
{
    return DefaultSelectMessageRequest(
        db2sql::idEquals("message_id", messageId), "message_subject",
        (boost::format("%1% JOIN %2% ON %3% = %4%") % "vesk_message" % "vesk_user" % "message_user_id" % "user_id")
            .str());
}

// Nothing when the look-up failed, did not find exactly one, or found
// another message than the one asked for, whose author, rights and parent
// would be taken for those of the message asked for; each is written to the
// log.
std::optional<vesk::Message> SelectOneMessage(std::uint32_t messageId, vesk::SelectMessageRequest const& request)
{
    vesk::SelectMessageReply reply;
    if (!DirectExchange(common::SelectMessageOp, common::NoOp, request, reply, LogFailedLookUp)) {
        return std::nullopt;
    }
    if (reply.message_size() != 1) {
        qWarning("The look-up of message %u found %d messages instead of one.", messageId, reply.message_size());
        return std::nullopt;
    }
    if (reply.message(0).message_id() != messageId) {
        qWarning("The look-up of message %u found message %u instead.", messageId, reply.message(0).message_id());
        return std::nullopt;
    }
    return reply.message(0);
}

// A message of a chain as far as the chain's addressees depend on it: its
// author, what it allows and the message above it. Its body, which may be
// megabytes long, is not asked for.
std::optional<vesk::Message> SelectChainMessage(std::uint32_t messageId)
{
    vesk::SelectMessageRequest request = MessageByIdRequest(messageId);
    request.mutable_message_columns()->clear_message_body();
    request.mutable_message_columns()->clear_message_body_format();
    return SelectOneMessage(messageId, request);
}

} // namespace

std::optional<vesk::Message> SelectParentMessage(vesk::Message const& message)
{
    return SelectOneMessage(message.message_parent_id(), MessageByIdRequest(message.message_parent_id()));
}

std::optional<AnswerAddressees> AnswerAddressees::LookUp(vesk::Message const& message)
{
    // A reply or a forward without the message it answers has a chain that
    // could not be read: who reads it is unknown, not nobody.
    if (message.message_parent_id() == 0
        && message.message_parent_relation() != vesk::Message::PARENT_RELATION_DEFAULT) {
        qWarning("Answer addressees: message %u answers or forwards a message it does not name; nobody is added.",
                 message.message_id());
        return std::nullopt;
    }
    // The parent ids come from the server: a chain that comes back to a
    // message already walked would never end.
    std::set<std::uint32_t> walked{message.message_id()};
    // The author of each message that may not be forwarded, by its id.
    std::map<std::uint32_t, std::uint32_t> authors;
    int length = 0;
    for (std::uint32_t id = message.message_parent_id(); id != 0;) {
        if (!walked.insert(id).second) {
            qWarning("Answer addressees: the chain above message %u comes back to message %u; nobody is added.",
                     message.message_id(), id);
            return std::nullopt;
        }
        if (++length > MaximumChainLength) {
            qWarning("Answer addressees: the chain above message %u is longer than %d messages; nobody is added.",
                     message.message_id(), MaximumChainLength);
            return std::nullopt;
        }
        std::optional<vesk::Message> const above = SelectChainMessage(id);
        if (!above) {
            return std::nullopt;
        }
        MessageReader const reader(*above);
        if (!reader.permission(MessageProxy::Forward)) {
            authors.emplace(id, reader.userId());
        }
        id = above->message_parent_id();
    }
    // The recipients of the messages that may not be forwarded, all at once
    // (none to look up, no exchange): the same people write to each other
    // all along a chain, and each exchange holds the writer's window.
    std::vector<std::uint32_t> ids;
    ids.reserve(authors.size());
    for (auto const& [id, author] : authors) {
        ids.push_back(id);
    }
    std::optional<std::map<std::uint32_t, MessageRecipients>> const recipients = SelectRecipients(ids);
    if (!recipients) {
        return std::nullopt;
    }
    AnswerAddressees addressees;
    for (auto const& [id, author] : authors) {
        // The blind-copy recipients stay hidden: the answer may not name
        // them, and SelectRecipients never asks for them.
        std::set<std::uint32_t> readers{author};
        MessageRecipients const& fields = recipients->at(id);
        for (Users const* const field : {&fields.to, &fields.copied}) {
            for (User const& user : field->user()) {
                readers.insert(user.user_id());
            }
        }
        addressees.limitTo(std::move(readers));
    }
    return addressees;
}

void AnswerAddressees::limitTo(std::set<std::uint32_t> readers)
{
    if (m_anyone) {
        m_anyone = false;
        m_readers = std::move(readers);
        return;
    }
    std::set<std::uint32_t> readersOfBoth;
    std::set_intersection(m_readers.begin(), m_readers.end(), readers.begin(), readers.end(),
                          std::inserter(readersOfBoth, readersOfBoth.end()));
    m_readers = std::move(readersOfBoth);
}

bool AnswerAddressees::mayAdd(std::uint32_t userId) const
{
    return m_anyone || m_readers.count(userId) != 0;
}
