/*
 * Builds the audit entry for exporting a document to a text file; it differs from the PDF variant
 * in its request type and event number.
 */
#include "gui/log/client/exportdocumenttotextfilelogevent.h"

#include "gui/log/client/auditedrecord.h"

#include "logeventexportdocumenttotextfilerequest.pb.h"

ExportDocumentToTextFileLogEvent::ExportDocumentToTextFileLogEvent(common::Opcode majorOpcode,
                                                                   common::Opcode minorOpcode,
                                                                   std::string const& request,
                                                                   QObject* parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    // Severity 7 puts exports above the delete events at 5 and the insert events at 4.
    describe(20, tr("Name"), cef::Severity(7), m_Cnt);
}

ExportDocumentToTextFileLogEvent::~ExportDocumentToTextFileLogEvent() = default;

bool ExportDocumentToTextFileLogEvent::handleEvent()
{
    LogEventExportDocumentToTextFileRequest request;
    // Outbound marks content leaving the client; pasting passes Inbound instead.
    return parse(request, m_request)
        && addTransferKeys(AuditedRecord::from(request.document()), Outbound, request.size());
}
