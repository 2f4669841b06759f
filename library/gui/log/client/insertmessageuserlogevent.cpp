/*
 * Builds the audit entry for adding a user to a message: the constructor describes the event, and
 * handleEvent decodes the request and records the message and user as a link.
 */
#include "gui/log/client/insertmessageuserlogevent.h"

#include "gui/log/client/auditedlink.h"

#include "insertmessageuserrequest.pb.h"

InsertMessageUserLogEvent::InsertMessageUserLogEvent(common::Opcode majorOpcode,
                                                     common::Opcode minorOpcode,
                                                     std::string const& request,
                                                     common::Ercode majorErcode,
                                                     common::Ercode minorErcode,
                                                     std::string const& reply,
                                                     QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    // The static counters are shared by all events of this class, not reset per object.
    describe(33, tr("Name"), cef::Severity(4), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

InsertMessageUserLogEvent::~InsertMessageUserLogEvent() = default;

bool InsertMessageUserLogEvent::handleEvent()
{
    InsertMessageUserRequest request;
    // Short-circuiting keeps the order: parse fills request first, then the link is built from it.
    return parse(request, m_request) && addLinkKeys(AuditedLink::from(request.message_user()));
}
