#include "editor/answeraddressees.h"

#include "editor/messagetext.h"

#include "core/lib/common.h"
#include "core/proto/db2sql_cast.h"
#include "core/proxy/defaultrequests.h"
#include "core/proxy/messagereader.h"
#include "gui/dialog/lookupfailure.h"
#include "gui/lib/directexchange.h"

#include "selectmessagereply.pb.h"

#include <boost/format.hpp>

std::optional<vesk::Message> SelectParentMessage(vesk::Message const& message)
{
    vesk::SelectMessageRequest const request = DefaultSelectMessageRequest(
        db2sql::idEquals("message_id", message.message_parent_id()), "message_subject",
        (boost::format("%1% JOIN %2% ON %3% = %4%") % "vesk_message" % "vesk_user" % "message_user_id" % "user_id")
            .str());
    vesk::SelectMessageReply reply;
    if (!DirectExchange(common::SelectMessageOp, common::NoOp, request, reply, LogFailedLookUp)
        || reply.message_size() != 1) {
        return std::nullopt;
    }
    return reply.message(0);
}

std::optional<AnswerAddressees> AnswerAddressees::LookUp(vesk::Message const& message)
{
    AnswerAddressees addressees;
    if (message.message_parent_id() == 0) {
        return addressees;
    }
    std::optional<vesk::Message> const parent = SelectParentMessage(message);
    if (!parent) {
        return std::nullopt;
    }
    MessageReader const answered(*parent);
    if (answered.permission(MessageProxy::Forward)) {
        return addressees;
    }
    addressees.m_anyone = false;
    addressees.m_readers.insert(answered.userId());
    // The blind-copy recipients stay hidden: the answer may not name them.
    for (MessageUser_ufield const field : {MessageUser::TO, MessageUser::CC}) {
        std::optional<Users> const recipients = SelectMessageUsers(*parent, field, IncludeLoggedOnUser);
        if (!recipients) {
            return std::nullopt;
        }
        for (User const& user : recipients->user()) {
            addressees.m_readers.insert(user.user_id());
        }
    }
    return addressees;
}

bool AnswerAddressees::mayAdd(std::uint32_t userId) const
{
    return m_anyone || m_readers.count(userId) != 0;
}
