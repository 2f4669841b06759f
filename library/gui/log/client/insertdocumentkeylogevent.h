#ifndef QUORVANE_GUI_LOG_CLIENT_INSERTDOCUMENTKEYLOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_INSERTDOCUMENTKEYLOGEVENT_H

#include "gui/log/client/outcomecounters.h"
#include "gui/log/client/replylogevent.h"

// Audit record of an insert document key reply, naming the record and the user the key is for.
class InsertDocumentKeyLogEvent : public ReplyLogEvent, public OutcomeCounters<InsertDocumentKeyLogEvent>
{
    Q_OBJECT

public:
    InsertDocumentKeyLogEvent(common::Opcode majorOpcode,
                              common::Opcode minorOpcode,
                              std::string const& request,
                              common::Ercode majorErcode,
                              common::Ercode minorErcode,
                              std::string const& reply,
                              QObject* parent = nullptr);
    ~InsertDocumentKeyLogEvent() override;

protected:
    bool handleEvent() override;
};

#endif
