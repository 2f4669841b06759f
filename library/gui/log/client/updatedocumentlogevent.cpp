/*
 * Audits the reply to a document update by reading the request which that reply answers. The
 * constructor hands both serialised messages to ReplyLogEvent and sets the fixed header values;
 * handleEvent() later takes the record keys from the request's document.
 */
#include "gui/log/client/updatedocumentlogevent.h"

#include "gui/log/client/auditedrecord.h"

#include "updatedocumentrequest.pb.h"

UpdateDocumentLogEvent::UpdateDocumentLogEvent(common::Opcode majorOpcode,
                                               common::Opcode minorOpcode,
                                               std::string const& request,
                                               common::Ercode majorErcode,
                                               common::Ercode minorErcode,
                                               std::string const& reply,
                                               QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    describe(56, tr("Name"), cef::Severity(4), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

UpdateDocumentLogEvent::~UpdateDocumentLogEvent() = default;

bool UpdateDocumentLogEvent::handleEvent()
{
    UpdateDocumentRequest request;
    // The && keeps the order: a request that fails to parse adds no record keys and returns false.
    return parse(request, m_request) && addRecordKeys(AuditedRecord::from(request.document()));
}
