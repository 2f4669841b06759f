/*
 * Declares the event for adding a user to a message, the counterpart of DeleteMessageUserLogEvent,
 * with separate counters because each class names itself to OutcomeCounters.
 */
#ifndef QUORVANE_GUI_LOG_CLIENT_INSERTMESSAGEUSERLOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_INSERTMESSAGEUSERLOGEVENT_H

#include "gui/log/client/outcomecounters.h"
#include "gui/log/client/replylogevent.h"

// Audit record of an insert message user reply, naming the message and its member.
class InsertMessageUserLogEvent : public ReplyLogEvent, public OutcomeCounters<InsertMessageUserLogEvent>
{
    Q_OBJECT

public:
    InsertMessageUserLogEvent(common::Opcode majorOpcode,
                              common::Opcode minorOpcode,
                              std::string const& request,
                              common::Ercode majorErcode,
                              common::Ercode minorErcode,
                              std::string const& reply,
                              QObject* parent = nullptr);
    ~InsertMessageUserLogEvent() override;

protected:
    // Takes the link from the request; false means parsing or adding its keys failed.
    bool handleEvent() override;
};

#endif
