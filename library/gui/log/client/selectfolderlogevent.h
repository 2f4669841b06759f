/*
 * Declares the folder select event, a ReplyLogEvent that differs from the other selects in its
 * class id, its counters and the rows it lists.
 */
#ifndef QUORVANE_GUI_LOG_CLIENT_SELECTFOLDERLOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_SELECTFOLDERLOGEVENT_H

#include "gui/log/client/outcomecounters.h"
#include "gui/log/client/replylogevent.h"

// Audit record of a select folder reply, listing the ids of the rows returned.
class SelectFolderLogEvent : public ReplyLogEvent, public OutcomeCounters<SelectFolderLogEvent>
{
    Q_OBJECT

public:
    SelectFolderLogEvent(common::Opcode majorOpcode,
                         common::Opcode minorOpcode,
                         std::string const& request,
                         common::Ercode majorErcode,
                         common::Ercode minorErcode,
                         std::string const& reply,
                         QObject* parent = nullptr);
    ~SelectFolderLogEvent() override;

protected:
    // A failed select with no rows still returns true, so the failure is recorded without an id
    // list.
    bool handleEvent() override;
};

#endif
