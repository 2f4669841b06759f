/*
 * Builds the audit entry for exporting a message to a PDF file, driven wholly by the request since
 * a local export has no reply.
 */
#include "gui/log/client/exportmessagetopdffilelogevent.h"

#include "gui/log/client/auditedrecord.h"

#include "logeventexportmessagetopdffilerequest.pb.h"

ExportMessageToPdfFileLogEvent::ExportMessageToPdfFileLogEvent(common::Opcode majorOpcode,
                                                               common::Opcode minorOpcode,
                                                               std::string const& request,
                                                               QObject* parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    // Passes 21 and a single counter; the text file variant passes 22.
    describe(21, tr("Name"), cef::Severity(7), m_Cnt);
}

ExportMessageToPdfFileLogEvent::~ExportMessageToPdfFileLogEvent() = default;

bool ExportMessageToPdfFileLogEvent::handleEvent()
{
    vesk::LogEventExportMessageToPdfFileRequest request;
    // Transfer keys are added only once parsing has filled in both the message and the size.
    return parse(request, m_request)
        && addTransferKeys(AuditedRecord::from(request.message()), Outbound, request.size());
}
