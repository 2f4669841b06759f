/*
 * Records that a message's text was copied to the clipboard. The request stays serialized until
 * handleEvent() decodes it and reports the message, by id and subject, as an outbound transfer.
 */
#include "gui/log/client/copymessagetoclipboardlogevent.h"

#include "gui/log/client/auditedrecord.h"

#include "logeventcopymessagetoclipboardrequest.pb.h"

CopyMessageToClipboardLogEvent::CopyMessageToClipboardLogEvent(common::Opcode majorOpcode,
                                                               common::Opcode minorOpcode,
                                                               std::string const& request,
                                                               QObject* parent)
    : RequestLogEvent(majorOpcode, minorOpcode, request, parent)
{
    // The cast is needed because cef::Severity names only its null value; cef::logPriority() maps
    // 7 to LM_WARNING.
    describe(5, tr("Name"), cef::Severity(7), m_Cnt);
}

CopyMessageToClipboardLogEvent::~CopyMessageToClipboardLogEvent() = default;

bool CopyMessageToClipboardLogEvent::handleEvent()
{
    vesk::LogEventCopyMessageToClipboardRequest request;
    // The parse has to come first, since the message and the size are both read from the decoded
    // request.
    return parse(request, m_request)
        && addTransferKeys(AuditedRecord::from(request.message()), Outbound, request.size());
}
