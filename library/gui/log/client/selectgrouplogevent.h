/*
 * Declares the group select event; ReplyLogEvent is the first base, as moc expects of the QObject
 * side, and OutcomeCounters follows with the counts.
 */
#ifndef QUORVANE_GUI_LOG_CLIENT_SELECTGROUPLOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_SELECTGROUPLOGEVENT_H

#include "gui/log/client/outcomecounters.h"
#include "gui/log/client/replylogevent.h"

// Audit record of a select group reply, listing the ids of the rows returned.
class SelectGroupLogEvent : public ReplyLogEvent, public OutcomeCounters<SelectGroupLogEvent>
{
    Q_OBJECT

public:
    SelectGroupLogEvent(common::Opcode majorOpcode,
                        common::Opcode minorOpcode,
                        std::string const& request,
                        common::Ercode majorErcode,
                        common::Ercode minorErcode,
                        std::string const& reply,
                        QObject* parent = nullptr);
    ~SelectGroupLogEvent() override;

protected:
    // Runs for failed replies as well as successful ones, before the failure reason is added.
    bool handleEvent() override;
};

#endif
