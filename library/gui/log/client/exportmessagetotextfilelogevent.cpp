/*
 * Builds the audit entry for exporting a message to a text file: the constructor describes the
 * event, and handleEvent turns the request into transfer keys.
 */
#include "gui/log/client/exportmessagetotextfilelogevent.h"

#include "gui/log/client/auditedrecord.h"

#include "logeventexportmessagetotextfilerequest.pb.h"

ExportMessageToTextFileLogEvent::ExportMessageToTextFileLogEvent(common::Opcode majorOpcode,
                                                                 common::Opcode minorOpcode,
                                                                 std::string const& request,
                                                                 QObject* parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    // Keeps the same severity as the other exports, so the file format does not alter the ranking.
    describe(22, tr("Name"), cef::Severity(7), m_Cnt);
}

ExportMessageToTextFileLogEvent::~ExportMessageToTextFileLogEvent() = default;

bool ExportMessageToTextFileLogEvent::handleEvent()
{
    vesk::LogEventExportMessageToTextFileRequest request;
    // Either step failing makes the whole event report false.
    return parse(request, m_request)
        && addTransferKeys(AuditedRecord::from(request.message()), Outbound, request.size());
}
