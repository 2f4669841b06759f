#include "gui/log/client/authenticateuserlogevent.h"

// The record names nothing of the request or the reply, and the two carry
// the password hash, the encoded password and the session key: the event
// keeps no copy of them.
AuthenticateUserLogEvent::AuthenticateUserLogEvent(common::Opcode majorOpcode,
                                                   common::Opcode minorOpcode,
                                                   std::string const&,
                                                   common::Ercode majorErcode,
                                                   common::Ercode minorErcode,
                                                   std::string const&,
                                                   QObject* parent)
    : ReplyLogEvent(majorOpcode, minorOpcode, std::string(), majorErcode, minorErcode, std::string(), parent)
{
    describe(1, tr("Name"), cef::Severity(4), m_SuccessOutcomeCnt, m_FailureOutcomeCnt);
}

AuthenticateUserLogEvent::~AuthenticateUserLogEvent() = default;
