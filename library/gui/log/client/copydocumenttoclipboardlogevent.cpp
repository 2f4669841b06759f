/*
 * Records that a document's text was copied to the clipboard. The constructor passes the event's
 * description and counter to describe(); handleEvent() later decodes the stored request and adds
 * the keys of an outbound transfer.
 */
#include "gui/log/client/copydocumenttoclipboardlogevent.h"

#include "gui/log/client/auditedrecord.h"

#include "logeventcopydocumenttoclipboardrequest.pb.h"

CopyDocumentToClipboardLogEvent::CopyDocumentToClipboardLogEvent(common::Opcode majorOpcode,
                                                                 common::Opcode minorOpcode,
                                                                 std::string const& request,
                                                                 QObject* parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    describe(4, tr("Name"), cef::Severity(7), m_Cnt);
}

CopyDocumentToClipboardLogEvent::~CopyDocumentToClipboardLogEvent() = default;

bool CopyDocumentToClipboardLogEvent::handleEvent()
{
    LogEventCopyDocumentToClipboardRequest request;
    // A request that does not parse stops here, before any transfer key is added. size() is a
    // field of the request, not the length of its serialized form.
    return parse(request, m_request)
        && addTransferKeys(AuditedRecord::from(request.document()), Outbound, request.size());
}
