/*
 * Ties the update document reply to the audit handling of ReplyLogEvent and takes its outcome
 * counters from a base instantiated on the class itself, a type distinct from the one
 * UpdateFolderLogEvent has. ReplyLogEvent stays first in the base list, as moc requires of the
 * QObject side.
 */
#ifndef QUORVANE_GUI_LOG_CLIENT_UPDATEDOCUMENTLOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_UPDATEDOCUMENTLOGEVENT_H

#include "gui/log/client/outcomecounters.h"
#include "gui/log/client/replylogevent.h"

// Audit record of an update document reply, naming the record of the request.
class UpdateDocumentLogEvent : public ReplyLogEvent, public OutcomeCounters<UpdateDocumentLogEvent>
{
    Q_OBJECT

public:
    UpdateDocumentLogEvent(common::Opcode majorOpcode,
                           common::Opcode minorOpcode,
                           std::string const& request,
                           common::Ercode majorErcode,
                           common::Ercode minorErcode,
                           std::string const& reply,
                           QObject* parent = nullptr);
    ~UpdateDocumentLogEvent() override;

protected:
    bool handleEvent() override;
};

#endif
