/*
 * Builds the audit entry for adding a document key: the constructor describes the event, and
 * handleEvent decodes the request to identify the key's record and user.
 */
#include "gui/log/client/insertdocumentkeylogevent.h"

#include "gui/log/client/auditedkey.h"

#include "insertdocumentkeyrequest.pb.h"

InsertDocumentKeyLogEvent::InsertDocumentKeyLogEvent(common::Opcode majorOpcode,
                                                     common::Opcode minorOpcode,
                                                     std::string const& request,
                                                     common::Ercode majorErcode,
                                                     common::Ercode minorErcode,
                                                     std::string const& reply,
                                                     QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    // Severity 4 is shared with the other insert events, one below the deletes.
    describe(25, tr("Name"), cef::Severity(4), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

InsertDocumentKeyLogEvent::~InsertDocumentKeyLogEvent() = default;

bool InsertDocumentKeyLogEvent::handleEvent()
{
    InsertDocumentKeyRequest request;
    // The request already holds the document key entry, so the reply is not consulted; a failed
    // parse adds nothing.
    return parse(request, m_request) && addKeyKeys(AuditedKey::from(request.document_key()));
}
