/*
 * Builds the audit record of a pasted message: construction sets the fixed fields and takes a
 * count, and handleEvent later reads the stored request and adds the message's keys as an inbound
 * transfer.
 */
#include "gui/log/client/pastemessagefromclipboardlogevent.h"

#include "gui/log/client/auditedrecord.h"

#include "logeventpastemessagefromclipboardrequest.pb.h"

PasteMessageFromClipboardLogEvent::PasteMessageFromClipboardLogEvent(common::Opcode majorOpcode,
                                                                     common::Opcode minorOpcode,
                                                                     std::string const& request,
                                                                     QObject* parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    // The count is taken at construction, so an event that later yields no record still uses up a
    // number.
    describe(37, tr("Name"), cef::Severity(2), m_Cnt);
}

PasteMessageFromClipboardLogEvent::~PasteMessageFromClipboardLogEvent() = default;

bool PasteMessageFromClipboardLogEvent::handleEvent()
{
    // The size is the one the request states; it is not measured here.
    vesk::LogEventPasteMessageFromClipboardRequest request;
    return parse(request, m_request)
        && addTransferKeys(AuditedRecord::from(request.message()), Inbound, request.size());
}
