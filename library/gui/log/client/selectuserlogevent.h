/*
 * Declares the user select event, pairing the reply handling of ReplyLogEvent with success and
 * failure counters kept under this class's name.
 */
#ifndef QUORVANE_GUI_LOG_CLIENT_SELECTUSERLOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_SELECTUSERLOGEVENT_H

#include "gui/log/client/outcomecounters.h"
#include "gui/log/client/replylogevent.h"

// Audit record of a select user reply, listing the ids of the rows returned.
class SelectUserLogEvent : public ReplyLogEvent, public OutcomeCounters<SelectUserLogEvent>
{
    Q_OBJECT

public:
    SelectUserLogEvent(common::Opcode majorOpcode,
                       common::Opcode minorOpcode,
                       std::string const& request,
                       common::Ercode majorErcode,
                       common::Ercode minorErcode,
                       std::string const& reply,
                       QObject* parent = nullptr);
    ~SelectUserLogEvent() override;

protected:
    // Adds the id list alone; outcome, reason and message text are the work of operator().
    bool handleEvent() override;
};

#endif
