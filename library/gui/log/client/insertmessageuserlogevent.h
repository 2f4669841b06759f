#ifndef QUORVANE_GUI_LOG_CLIENT_INSERTMESSAGEUSERLOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_INSERTMESSAGEUSERLOGEVENT_H

#include "gui/log/client/outcomecounters.h"
#include "gui/log/client/replylogevent.h"

// Audit record of an insert message user reply, naming the message and its member.
class InsertMessageUserLogEvent : public ReplyLogEvent, public OutcomeCounters<InsertMessageUserLogEvent>
{
    Q_OBJECT

public:
    InsertMessageUserLogEvent(common::Opcode majorOpcode,
                              common::Opcode minorOpcode,
                              const std::string& request,
                              common::Ercode majorErcode,
                              common::Ercode minorErcode,
                              const std::string& reply,
                              QObject* parent = nullptr);
    ~InsertMessageUserLogEvent() override;

protected:
    bool handleEvent() override;
};

#endif
