/*
 * Builds the audit entry for a message deletion: the constructor describes the event, and
 * handleEvent reads the message back out of the serialized request to add its record keys.
 */
#include "gui/log/client/deletemessagelogevent.h"

#include "gui/log/client/auditedrecord.h"

#include "deletemessagerequest.pb.h"

DeleteMessageLogEvent::DeleteMessageLogEvent(common::Opcode majorOpcode,
                                             common::Opcode minorOpcode,
                                             std::string const& request,
                                             common::Ercode majorErcode,
                                             common::Ercode minorErcode,
                                             std::string const& reply,
                                             QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    // Passes 13, while removing a document or a user from a message uses 14 or 16.
    describe(13, tr("Name"), cef::Severity(5), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

DeleteMessageLogEvent::~DeleteMessageLogEvent() = default;

bool DeleteMessageLogEvent::handleEvent()
{
    vesk::DeleteMessageRequest request;
    // Parsing must come first, since it fills request; on failure the message is never read.
    return parse(request, m_request) && addRecordKeys(AuditedRecord::from(request.message()));
}
