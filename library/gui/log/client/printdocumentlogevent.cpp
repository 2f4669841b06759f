/*
 * Builds the audit record of a printed document: the constructor sets class id, name, severity and
 * count, and handleEvent turns the stored request into outbound transfer keys.
 */
#include "gui/log/client/printdocumentlogevent.h"

#include "gui/log/client/auditedrecord.h"

#include "logeventprintdocumentrequest.pb.h"

PrintDocumentLogEvent::PrintDocumentLogEvent(common::Opcode majorOpcode,
                                             common::Opcode minorOpcode,
                                             std::string const& request,
                                             QObject* parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    // Severity 7 ranks a print well above the 2 given to a pasted message.
    describe(38, tr("Name"), cef::Severity(7), m_Cnt);
}

PrintDocumentLogEvent::~PrintDocumentLogEvent() = default;

bool PrintDocumentLogEvent::handleEvent()
{
    LogEventPrintDocumentRequest request;
    // The && keeps an unparsed request from being read: a failed parse ends the event without a
    // record.
    return parse(request, m_request)
        && addTransferKeys(AuditedRecord::from(request.document()), Outbound, request.size());
}
