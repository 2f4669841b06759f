/*
 * Declares the event for removing a document from a message; naming itself as the template
 * argument of OutcomeCounters keeps its counts apart from those of DeleteMessageLogEvent, which
 * concerns the whole message.
 */
#ifndef QUORVANE_GUI_LOG_CLIENT_DELETEMESSAGEDOCUMENTLOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_DELETEMESSAGEDOCUMENTLOGEVENT_H

#include "gui/log/client/outcomecounters.h"
#include "gui/log/client/replylogevent.h"

// Audit record of a delete message document reply, naming the message and its member.
class DeleteMessageDocumentLogEvent : public ReplyLogEvent, public OutcomeCounters<DeleteMessageDocumentLogEvent>
{
    Q_OBJECT

public:
    DeleteMessageDocumentLogEvent(common::Opcode majorOpcode,
                                  common::Opcode minorOpcode,
                                  std::string const& request,
                                  common::Ercode majorErcode,
                                  common::Ercode minorErcode,
                                  std::string const& reply,
                                  QObject* parent = nullptr);
    ~DeleteMessageDocumentLogEvent() override;

protected:
    // Works from the request alone; false means that parsing or adding the link keys failed.
    bool handleEvent() override;
};

#endif
