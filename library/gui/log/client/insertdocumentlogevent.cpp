/*
 * Builds the audit entry for storing a new document, supplying both the reply and request types
 * because a new record is not described by the request alone.
 */
#include "gui/log/client/insertdocumentlogevent.h"

#include "insertdocumentreply.pb.h"
#include "insertdocumentrequest.pb.h"

InsertDocumentLogEvent::InsertDocumentLogEvent(common::Opcode majorOpcode,
                                               common::Opcode minorOpcode,
                                               std::string const& request,
                                               common::Ercode majorErcode,
                                               common::Ercode minorErcode,
                                               std::string const& reply,
                                               QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    describe(24, tr("Name"), cef::Severity(4), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

InsertDocumentLogEvent::~InsertDocumentLogEvent() = default;

bool InsertDocumentLogEvent::handleEvent()
{
    // The generic lambda serves both message types, as each has a document() accessor. The
    // explicit reference return type matters: plain auto deduction would copy the Document.
    return addNewRecordKeys<InsertDocumentReply, InsertDocumentRequest>(
        [](auto const& message) -> Document const& { return message.document(); });
}
