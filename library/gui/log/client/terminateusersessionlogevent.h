/*
 * Declares the session termination event, which adds a constructor and counters to ReplyLogEvent
 * and has no handleEvent of its own, so the inherited one decides whether a record is made.
 */
#ifndef QUORVANE_GUI_LOG_CLIENT_TERMINATEUSERSESSIONLOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_TERMINATEUSERSESSIONLOGEVENT_H

#include "gui/log/client/outcomecounters.h"
#include "gui/log/client/replylogevent.h"

// Audit record of a terminate user session reply; it names no record.
class TerminateUserSessionLogEvent : public ReplyLogEvent, public OutcomeCounters<TerminateUserSessionLogEvent>
{
    Q_OBJECT

public:
    // The arguments match those of the other reply events, though the request and reply texts are
    // merely stored.
    TerminateUserSessionLogEvent(common::Opcode majorOpcode,
                                 common::Opcode minorOpcode,
                                 std::string const& request,
                                 common::Ercode majorErcode,
                                 common::Ercode minorErcode,
                                 std::string const& reply,
                                 QObject* parent = nullptr);
    ~TerminateUserSessionLogEvent() override;
};

#endif
