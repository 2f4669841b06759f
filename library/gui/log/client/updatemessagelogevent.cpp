/*
 * Audits the reply to a message update by way of the request kept in m_request. The constructor
 * passes the opcodes, error codes and both serialised messages on and describes the event;
 * handleEvent() then parses the request and adds the keys of its message.
 */
#include "gui/log/client/updatemessagelogevent.h"

#include "gui/log/client/auditedrecord.h"

#include "updatemessagerequest.pb.h"

UpdateMessageLogEvent::UpdateMessageLogEvent(common::Opcode majorOpcode,
                                             common::Opcode minorOpcode,
                                             std::string const& request,
                                             common::Ercode majorErcode,
                                             common::Ercode minorErcode,
                                             std::string const& reply,
                                             QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    describe(62, tr("Name"), cef::Severity(4), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

UpdateMessageLogEvent::~UpdateMessageLogEvent() = default;

bool UpdateMessageLogEvent::handleEvent()
{
    vesk::UpdateMessageRequest request;
    // The result is true only if both steps succeed, and the message is read only after a
    // successful parse.
    return parse(request, m_request) && addRecordKeys(AuditedRecord::from(request.message()));
}
