/*
 * Declares the event for the reply to a document deletion. Unlike the clipboard events it takes
 * error codes and a reply, and it derives from OutcomeCounters, instantiated with this class, to
 * count successes and failures separately.
 */
#ifndef QUORVANE_GUI_LOG_CLIENT_DELETEDOCUMENTLOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_DELETEDOCUMENTLOGEVENT_H

#include "gui/log/client/outcomecounters.h"
#include "gui/log/client/replylogevent.h"

// Audit record of a delete document reply, naming the record of the request.
class DeleteDocumentLogEvent : public ReplyLogEvent, public OutcomeCounters<DeleteDocumentLogEvent>
{
    Q_OBJECT

public:
    DeleteDocumentLogEvent(common::Opcode majorOpcode,
                           common::Opcode minorOpcode,
                           std::string const& request,
                           common::Ercode majorErcode,
                           common::Ercode minorErcode,
                           std::string const& reply,
                           QObject* parent = nullptr);
    ~DeleteDocumentLogEvent() override;

protected:
    bool handleEvent() override;
};

#endif
