/*
 * Builds the audit entry for pasting clipboard text into a document, a local action recorded from
 * its request alone.
 */
#include "gui/log/client/pastedocumentfromclipboardlogevent.h"

#include "gui/log/client/auditedrecord.h"

#include "logeventpastedocumentfromclipboardrequest.pb.h"

PasteDocumentFromClipboardLogEvent::PasteDocumentFromClipboardLogEvent(common::Opcode majorOpcode,
                                                                       common::Opcode minorOpcode,
                                                                       std::string const& request,
                                                                       QObject* parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    // Severity 2 is well below the 7 of the exports, so incoming text ranks lower than outgoing
    // text.
    describe(36, tr("Name"), cef::Severity(2), m_Cnt);
}

PasteDocumentFromClipboardLogEvent::~PasteDocumentFromClipboardLogEvent() = default;

bool PasteDocumentFromClipboardLogEvent::handleEvent()
{
    LogEventPasteDocumentFromClipboardRequest request;
    // Inbound is what sets this apart from the exports; the size again comes from the request.
    return parse(request, m_request)
        && addTransferKeys(AuditedRecord::from(request.document()), Inbound, request.size());
}
