#include "gui/log/client/insertdocumentlogevent.h"

#include "insertdocumentrequest.pb.h"
#include "insertdocumentreply.pb.h"

InsertDocumentLogEvent::InsertDocumentLogEvent(common::Opcode majorOpcode,
                                               common::Opcode minorOpcode,
                                               const std::string& request,
                                               common::Ercode majorErcode,
                                               common::Ercode minorErcode,
                                               const std::string& reply,
                                               QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    describe(24, tr("Name"), cef::Severity(4), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

InsertDocumentLogEvent::~InsertDocumentLogEvent() = default;

bool InsertDocumentLogEvent::handleEvent()
{
    return addNewRecordKeys<InsertDocumentReply, InsertDocumentRequest>(
        [](const auto& message) -> const Document& { return message.document(); });
}
