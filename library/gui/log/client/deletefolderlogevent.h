/*
 * Declares the folder deletion event, which takes its audit behaviour from ReplyLogEvent and its
 * own pair of counters from OutcomeCounters. ReplyLogEvent stays first among the bases because
 * Qt's moc expects the QObject side there.
 */
#ifndef QUORVANE_GUI_LOG_CLIENT_DELETEFOLDERLOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_DELETEFOLDERLOGEVENT_H

#include "gui/log/client/outcomecounters.h"
#include "gui/log/client/replylogevent.h"

// Audit record of a delete folder reply, naming the record of the request.
class DeleteFolderLogEvent : public ReplyLogEvent, public OutcomeCounters<DeleteFolderLogEvent>
{
    Q_OBJECT

public:
    DeleteFolderLogEvent(common::Opcode majorOpcode,
                         common::Opcode minorOpcode,
                         std::string const& request,
                         common::Ercode majorErcode,
                         common::Ercode minorErcode,
                         std::string const& reply,
                         QObject* parent = nullptr);
    ~DeleteFolderLogEvent() override;

protected:
    // Returns false when the request cannot be parsed or its keys cannot be added.
    bool handleEvent() override;
};

#endif
