#ifndef QUORVANE_GUI_LOG_CLIENT_INSERTFOLDERKEYLOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_INSERTFOLDERKEYLOGEVENT_H

#include "gui/log/client/outcomecounters.h"
#include "gui/log/client/replylogevent.h"

// Audit record of an insert folder key reply, naming the record and the user the key is for.
class InsertFolderKeyLogEvent : public ReplyLogEvent, public OutcomeCounters<InsertFolderKeyLogEvent>
{
    Q_OBJECT

public:
    InsertFolderKeyLogEvent(common::Opcode majorOpcode,
                            common::Opcode minorOpcode,
                            std::string const& request,
                            common::Ercode majorErcode,
                            common::Ercode minorErcode,
                            std::string const& reply,
                            QObject* parent = nullptr);
    ~InsertFolderKeyLogEvent() override;

protected:
    bool handleEvent() override;
};

#endif
