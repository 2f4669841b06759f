/*
 * Declares the event for update message replies, whose own part is the parsing in handleEvent().
 * Its counters come from an OutcomeCounters base named after the class, so a copy of this class
 * for another event must change that argument too.
 */
#ifndef QUORVANE_GUI_LOG_CLIENT_UPDATEMESSAGELOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_UPDATEMESSAGELOGEVENT_H

#include "gui/log/client/outcomecounters.h"
#include "gui/log/client/replylogevent.h"

// Audit record of an update message reply, naming the record of the request.
class UpdateMessageLogEvent : public ReplyLogEvent, public OutcomeCounters<UpdateMessageLogEvent>
{
    Q_OBJECT

public:
    UpdateMessageLogEvent(common::Opcode majorOpcode,
                          common::Opcode minorOpcode,
                          std::string const& request,
                          common::Ercode majorErcode,
                          common::Ercode minorErcode,
                          std::string const& reply,
                          QObject* parent = nullptr);
    ~UpdateMessageLogEvent() override;

protected:
    bool handleEvent() override;
};

#endif
