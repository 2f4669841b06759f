/*
 * Declares the message deletion event, pairing ReplyLogEvent with counters that belong to this
 * class alone. The counters are static, so they outlive each event object and span all of them.
 */
#ifndef QUORVANE_GUI_LOG_CLIENT_DELETEMESSAGELOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_DELETEMESSAGELOGEVENT_H

#include "gui/log/client/outcomecounters.h"
#include "gui/log/client/replylogevent.h"

// Audit record of a delete message reply, naming the record of the request.
class DeleteMessageLogEvent : public ReplyLogEvent, public OutcomeCounters<DeleteMessageLogEvent>
{
    Q_OBJECT

public:
    DeleteMessageLogEvent(common::Opcode majorOpcode,
                          common::Opcode minorOpcode,
                          std::string const& request,
                          common::Ercode majorErcode,
                          common::Ercode minorErcode,
                          std::string const& reply,
                          QObject* parent = nullptr);
    ~DeleteMessageLogEvent() override;

protected:
    // Succeeds only if the request parses and the message's record keys are added.
    bool handleEvent() override;
};

#endif
