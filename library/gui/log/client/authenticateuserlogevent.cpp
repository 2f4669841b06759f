#include "gui/log/client/authenticateuserlogevent.h"

AuthenticateUserLogEvent::AuthenticateUserLogEvent(common::Opcode majorOpcode,
                                                   common::Opcode minorOpcode,
                                                   std::string const& request,
                                                   common::Ercode majorErcode,
                                                   common::Ercode minorErcode,
                                                   std::string const& reply,
                                                   QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply, parent)
{
    describe(1, tr("Name"), cef::Severity(4), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

AuthenticateUserLogEvent::~AuthenticateUserLogEvent() = default;
