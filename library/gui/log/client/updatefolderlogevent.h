/*
 * Declares the event for update folder replies, which overrides handleEvent() alone and leaves the
 * rest to ReplyLogEvent. Passing the class to OutcomeCounters gives it a counter base of its own
 * type, and the QObject-derived base has to stay first for moc.
 */
#ifndef QUORVANE_GUI_LOG_CLIENT_UPDATEFOLDERLOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_UPDATEFOLDERLOGEVENT_H

#include "gui/log/client/outcomecounters.h"
#include "gui/log/client/replylogevent.h"

// Audit record of an update folder reply, naming the record of the request.
class UpdateFolderLogEvent : public ReplyLogEvent, public OutcomeCounters<UpdateFolderLogEvent>
{
    Q_OBJECT

public:
    UpdateFolderLogEvent(common::Opcode majorOpcode,
                         common::Opcode minorOpcode,
                         std::string const& request,
                         common::Ercode majorErcode,
                         common::Ercode minorErcode,
                         std::string const& reply,
                         QObject* parent = nullptr);
    ~UpdateFolderLogEvent() override;

protected:
    bool handleEvent() override;
};

#endif
