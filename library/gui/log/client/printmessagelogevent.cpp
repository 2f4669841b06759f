/*
 * Builds the audit record of a printed message, in the same two steps as a printed document: fixed
 * fields and count at construction, then outbound keys from the request when the event is called.
 */
#include "gui/log/client/printmessagelogevent.h"

#include "gui/log/client/auditedrecord.h"

#include "logeventprintmessagerequest.pb.h"

PrintMessageLogEvent::PrintMessageLogEvent(common::Opcode majorOpcode,
                                           common::Opcode minorOpcode,
                                           std::string const& request,
                                           QObject* parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    // Class id 39 sets this event apart from the document print, which uses 38 with the same
    // severity.
    describe(39, tr("Name"), cef::Severity(7), m_Cnt);
}

PrintMessageLogEvent::~PrintMessageLogEvent() = default;

bool PrintMessageLogEvent::handleEvent()
{
    // The message requests live in namespace vesk, unlike the document one.
    vesk::LogEventPrintMessageRequest request;
    return parse(request, m_request)
        && addTransferKeys(AuditedRecord::from(request.message()), Outbound, request.size());
}
