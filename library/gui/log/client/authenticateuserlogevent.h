#ifndef QUORVANE_GUI_LOG_CLIENT_AUTHENTICATEUSERLOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_AUTHENTICATEUSERLOGEVENT_H

#include "gui/log/client/outcomecounters.h"
#include "gui/log/client/replylogevent.h"

// Audit record of an authenticate user reply; it names no record and keeps
// neither the request nor the reply.
class AuthenticateUserLogEvent : public ReplyLogEvent, public OutcomeCounters<AuthenticateUserLogEvent>
{
    Q_OBJECT

public:
    AuthenticateUserLogEvent(common::Opcode majorOpcode,
                             common::Opcode minorOpcode,
                             std::string const& request,
                             common::Ercode majorErcode,
                             common::Ercode minorErcode,
                             std::string const& reply,
                             QObject* parent = nullptr);
    ~AuthenticateUserLogEvent() override;
};

#endif
