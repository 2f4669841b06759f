/*
 * Records that a server answered a request to end a user session. The constructor does all the
 * work done here: it stores the reply through the base and describes the event; neither request
 * nor reply is parsed.
 */
#include "gui/log/client/terminateusersessionlogevent.h"

TerminateUserSessionLogEvent::TerminateUserSessionLogEvent(common::Opcode majorOpcode,
                                                           common::Opcode minorOpcode,
                                                           std::string const& request,
                                                           common::Ercode majorErcode,
                                                           common::Ercode minorErcode,
                                                           std::string const& reply,
                                                           QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    // Severity 4 places this above the selects, at 1, and below the prints, at 7.
    describe(54, tr("Name"), cef::Severity(4), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

TerminateUserSessionLogEvent::~TerminateUserSessionLogEvent() = default;
