/*
 * Declares the event for removing a user from a message, which has the same shape as the document
 * variant but separate counters, because OutcomeCounters is instantiated with this class.
 */
#ifndef QUORVANE_GUI_LOG_CLIENT_DELETEMESSAGEUSERLOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_DELETEMESSAGEUSERLOGEVENT_H

#include "gui/log/client/outcomecounters.h"
#include "gui/log/client/replylogevent.h"

// Audit record of a delete message user reply, naming the message and its member.
class DeleteMessageUserLogEvent : public ReplyLogEvent, public OutcomeCounters<DeleteMessageUserLogEvent>
{
    Q_OBJECT

public:
    DeleteMessageUserLogEvent(common::Opcode majorOpcode,
                              common::Opcode minorOpcode,
                              std::string const& request,
                              common::Ercode majorErcode,
                              common::Ercode minorErcode,
                              std::string const& reply,
                              QObject* parent = nullptr);
    ~DeleteMessageUserLogEvent() override;

protected:
    // Reads the user link from the request, not the reply; false reports a failed step.
    bool handleEvent() override;
};

#endif
