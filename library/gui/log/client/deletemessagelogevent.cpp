#include "gui/log/client/deletemessagelogevent.h"

#include "gui/log/client/auditedrecord.h"

#include "deletemessagerequest.pb.h"

DeleteMessageLogEvent::DeleteMessageLogEvent(common::Opcode majorOpcode,
                                             common::Opcode minorOpcode,
                                             const std::string& request,
                                             common::Ercode majorErcode,
                                             common::Ercode minorErcode,
                                             const std::string& reply,
                                             QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    describe(13, tr("Name"), cef::Severity(5), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

DeleteMessageLogEvent::~DeleteMessageLogEvent() = default;

bool DeleteMessageLogEvent::handleEvent()
{
    vesk::DeleteMessageRequest request;
    return parse(request, m_request) && addRecordKeys(AuditedRecord::from(request.message()));
}
