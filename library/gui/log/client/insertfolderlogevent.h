/*
 * Declares the event for storing a folder, combining ReplyLogEvent with static counters of its
 * own. ReplyLogEvent has to remain the first base for Qt's moc to accept the class.
 */
#ifndef QUORVANE_GUI_LOG_CLIENT_INSERTFOLDERLOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_INSERTFOLDERLOGEVENT_H

#include "gui/log/client/outcomecounters.h"
#include "gui/log/client/replylogevent.h"

// Audit record of an insert folder reply, naming the newly stored record.
class InsertFolderLogEvent : public ReplyLogEvent, public OutcomeCounters<InsertFolderLogEvent>
{
    Q_OBJECT

public:
    InsertFolderLogEvent(common::Opcode majorOpcode,
                         common::Opcode minorOpcode,
                         std::string const& request,
                         common::Ercode majorErcode,
                         common::Ercode minorErcode,
                         std::string const& reply,
                         QObject* parent = nullptr);
    ~InsertFolderLogEvent() override;

protected:
    // Passes on the result of addNewRecordKeys, so a false there becomes this event's result.
    bool handleEvent() override;
};

#endif
