/*
 * Builds the audit entry for taking a user off a message: the constructor describes the event, and
 * handleEvent decodes the request and records the message and user as a link.
 */
#include "gui/log/client/deletemessageuserlogevent.h"

#include "gui/log/client/auditedlink.h"

#include "deletemessageuserrequest.pb.h"

DeleteMessageUserLogEvent::DeleteMessageUserLogEvent(common::Opcode majorOpcode,
                                                     common::Opcode minorOpcode,
                                                     std::string const& request,
                                                     common::Ercode majorErcode,
                                                     common::Ercode minorErcode,
                                                     std::string const& reply,
                                                     QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    // tr runs at construction, so the name uses the translator installed at that moment.
    describe(16, tr("Name"), cef::Severity(5), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

DeleteMessageUserLogEvent::~DeleteMessageUserLogEvent() = default;

bool DeleteMessageUserLogEvent::handleEvent()
{
    DeleteMessageUserRequest request;
    // A failed parse short-circuits to false, so no link keys come from a half-read request.
    return parse(request, m_request) && addLinkKeys(AuditedLink::from(request.message_user()));
}
