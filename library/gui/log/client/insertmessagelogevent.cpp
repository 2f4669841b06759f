/*
 * Builds the audit entry for storing a new message, giving the shared addNewRecordKeys helper the
 * reply and request types and an accessor for the message.
 */
#include "gui/log/client/insertmessagelogevent.h"

#include "insertmessagereply.pb.h"
#include "insertmessagerequest.pb.h"

InsertMessageLogEvent::InsertMessageLogEvent(common::Opcode majorOpcode,
                                             common::Opcode minorOpcode,
                                             std::string const& request,
                                             common::Ercode majorErcode,
                                             common::Ercode minorErcode,
                                             std::string const& reply,
                                             QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    describe(30, tr("Name"), cef::Severity(4), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

InsertMessageLogEvent::~InsertMessageLogEvent() = default;

bool InsertMessageLogEvent::handleEvent()
{
    // In message.message(), the first name is the lambda's parameter, a reply or request, and the
    // second is the record inside it, returned by reference to avoid a copy.
    return addNewRecordKeys<vesk::InsertMessageReply, vesk::InsertMessageRequest>(
        [](auto const& message) -> vesk::Message const& { return message.message(); });
}
