/*
 * Builds the audit entry for attaching a document to a message: the constructor describes the
 * event, and handleEvent decodes the request and records the link between the two.
 */
#include "gui/log/client/insertmessagedocumentlogevent.h"

#include "gui/log/client/auditedlink.h"

#include "insertmessagedocumentrequest.pb.h"

InsertMessageDocumentLogEvent::InsertMessageDocumentLogEvent(common::Opcode majorOpcode,
                                                             common::Opcode minorOpcode,
                                                             std::string const& request,
                                                             common::Ercode majorErcode,
                                                             common::Ercode minorErcode,
                                                             std::string const& reply,
                                                             QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    // Severity 4 ranks attaching a document just below removing one, which uses 5.
    describe(31, tr("Name"), cef::Severity(4), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

InsertMessageDocumentLogEvent::~InsertMessageDocumentLogEvent() = default;

bool InsertMessageDocumentLogEvent::handleEvent()
{
    InsertMessageDocumentRequest request;
    // Both ends of the link are in the request, so no reply is needed, unlike
    // InsertMessageLogEvent; a failed parse adds no keys.
    return parse(request, m_request) && addLinkKeys(AuditedLink::from(request.message_document()));
}
