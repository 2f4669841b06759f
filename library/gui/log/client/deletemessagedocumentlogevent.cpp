/*
 * Builds the audit entry for taking a document off a message: the constructor describes the event,
 * and handleEvent decodes the request and records the link between the two.
 */
#include "gui/log/client/deletemessagedocumentlogevent.h"

#include "gui/log/client/auditedlink.h"

#include "deletemessagedocumentrequest.pb.h"

DeleteMessageDocumentLogEvent::DeleteMessageDocumentLogEvent(common::Opcode majorOpcode,
                                                             common::Opcode minorOpcode,
                                                             std::string const& request,
                                                             common::Ercode majorErcode,
                                                             common::Ercode minorErcode,
                                                             std::string const& reply,
                                                             QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    // Severity 5 matches the other delete events and sits above the 4 used by the insert events.
    describe(14, tr("Name"), cef::Severity(5), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

DeleteMessageDocumentLogEvent::~DeleteMessageDocumentLogEvent() = default;

bool DeleteMessageDocumentLogEvent::handleEvent()
{
    DeleteMessageDocumentRequest request;
    // The request carries a link rather than a single record, hence addLinkKeys; it runs only
    // after a successful parse.
    return parse(request, m_request) && addLinkKeys(AuditedLink::from(request.message_document()));
}
