/*
 * Declares the event for attaching a document to a message, the counterpart of
 * DeleteMessageDocumentLogEvent; each has its own counters, so insertions and removals are tallied
 * separately.
 */
#ifndef QUORVANE_GUI_LOG_CLIENT_INSERTMESSAGEDOCUMENTLOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_INSERTMESSAGEDOCUMENTLOGEVENT_H

#include "gui/log/client/outcomecounters.h"
#include "gui/log/client/replylogevent.h"

// Audit record of an insert message document reply, naming the message and its member.
class InsertMessageDocumentLogEvent : public ReplyLogEvent, public OutcomeCounters<InsertMessageDocumentLogEvent>
{
    Q_OBJECT

public:
    InsertMessageDocumentLogEvent(common::Opcode majorOpcode,
                                  common::Opcode minorOpcode,
                                  std::string const& request,
                                  common::Ercode majorErcode,
                                  common::Ercode minorErcode,
                                  std::string const& reply,
                                  QObject* parent = nullptr);
    ~InsertMessageDocumentLogEvent() override;

protected:
    // Gives false if the request does not parse or the link keys are not added.
    bool handleEvent() override;
};

#endif
