/*
 * Records the outcome of deleting a document. The constructor hands both outcome counters to
 * describe() and passes the error codes on to ReplyLogEvent; handleEvent() takes the document's id
 * and name from the request and does not decode the reply.
 */
#include "gui/log/client/deletedocumentlogevent.h"

#include "gui/log/client/auditedrecord.h"

#include "deletedocumentrequest.pb.h"

DeleteDocumentLogEvent::DeleteDocumentLogEvent(common::Opcode majorOpcode,
                                               common::Opcode minorOpcode,
                                               std::string const& request,
                                               common::Ercode majorErcode,
                                               common::Ercode minorErcode,
                                               std::string const& reply,
                                               QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    describe(7, tr("Name"), cef::Severity(5), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

DeleteDocumentLogEvent::~DeleteDocumentLogEvent() = default;

bool DeleteDocumentLogEvent::handleEvent()
{
    DeleteDocumentRequest request;
    // addRecordKeys() runs only on a request that parsed, and its result becomes the result of the
    // event.
    return parse(request, m_request) && addRecordKeys(AuditedRecord::from(request.document()));
}
