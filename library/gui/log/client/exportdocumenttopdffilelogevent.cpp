/*
 * Builds the audit entry for exporting a document to a PDF file, a local action with a request but
 * no reply or error codes.
 */
#include "gui/log/client/exportdocumenttopdffilelogevent.h"

#include "gui/log/client/auditedrecord.h"

#include "logeventexportdocumenttopdffilerequest.pb.h"

ExportDocumentToPdfFileLogEvent::ExportDocumentToPdfFileLogEvent(common::Opcode majorOpcode,
                                                                 common::Opcode minorOpcode,
                                                                 std::string const& request,
                                                                 QObject* parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    // One counter is enough here, as there is no success or failure outcome to tell apart.
    describe(19, tr("Name"), cef::Severity(7), m_Cnt);
}

ExportDocumentToPdfFileLogEvent::~ExportDocumentToPdfFileLogEvent() = default;

bool ExportDocumentToPdfFileLogEvent::handleEvent()
{
    LogEventExportDocumentToPdfFileRequest request;
    // The size is the one stated in the request; the exported file is not measured.
    return parse(request, m_request)
        && addTransferKeys(AuditedRecord::from(request.document()), Outbound, request.size());
}
