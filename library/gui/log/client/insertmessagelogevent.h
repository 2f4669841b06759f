/*
 * Declares the event for storing a message, with the reply handling inherited from ReplyLogEvent
 * and the counters kept per class through OutcomeCounters.
 */
#ifndef QUORVANE_GUI_LOG_CLIENT_INSERTMESSAGELOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_INSERTMESSAGELOGEVENT_H

#include "gui/log/client/outcomecounters.h"
#include "gui/log/client/replylogevent.h"

// Audit record of an insert message reply, naming the newly stored record.
class InsertMessageLogEvent : public ReplyLogEvent, public OutcomeCounters<InsertMessageLogEvent>
{
    Q_OBJECT

public:
    InsertMessageLogEvent(common::Opcode majorOpcode,
                          common::Opcode minorOpcode,
                          std::string const& request,
                          common::Ercode majorErcode,
                          common::Ercode minorErcode,
                          std::string const& reply,
                          QObject* parent = nullptr);
    ~InsertMessageLogEvent() override;

protected:
    // Delegates to addNewRecordKeys with both message types, where the delete event parses just
    // the request.
    bool handleEvent() override;
};

#endif
