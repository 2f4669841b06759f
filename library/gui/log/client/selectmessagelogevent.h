/*
 * Declares the message select event, which supplies its own handleEvent and leaves the outcome,
 * the failure reason and the final text to ReplyLogEvent.
 */
#ifndef QUORVANE_GUI_LOG_CLIENT_SELECTMESSAGELOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_SELECTMESSAGELOGEVENT_H

#include "gui/log/client/outcomecounters.h"
#include "gui/log/client/replylogevent.h"

// Audit record of a select message reply, listing the ids of the rows returned.
class SelectMessageLogEvent : public ReplyLogEvent, public OutcomeCounters<SelectMessageLogEvent>
{
    Q_OBJECT

public:
    SelectMessageLogEvent(common::Opcode majorOpcode,
                          common::Opcode minorOpcode,
                          std::string const& request,
                          common::Ercode majorErcode,
                          common::Ercode minorErcode,
                          std::string const& reply,
                          QObject* parent = nullptr);
    ~SelectMessageLogEvent() override;

protected:
    // Returning false drops the event, even a failed one, if its reply cannot be parsed.
    bool handleEvent() override;
};

#endif
