/*
 * Reports which documents a select reply returned. The constructor counts the reply under its
 * outcome, and handleEvent hands the reply to addListedIdKeys, which collects the document ids;
 * the request is not read.
 */
#include "gui/log/client/selectdocumentlogevent.h"

#include "selectdocumentreply.pb.h"

SelectDocumentLogEvent::SelectDocumentLogEvent(common::Opcode majorOpcode,
                                               common::Opcode minorOpcode,
                                               std::string const& request,
                                               common::Ercode majorErcode,
                                               common::Ercode minorErcode,
                                               std::string const& reply,
                                               QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    // An empty but successful select is counted here too, although it produces no record.
    describe(41, tr("Name"), cef::Severity(1), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

SelectDocumentLogEvent::~SelectDocumentLogEvent() = default;

bool SelectDocumentLogEvent::handleEvent()
{
    // The two member pointers tell the template which reply type to parse, which rows to walk and
    // which id to take from each.
    return addListedIdKeys(&SelectDocumentReply::document, &Document::document_id,
                           QT_TRANSLATE_NOOP("ClientLogEvent", "documentIdList"));
}
