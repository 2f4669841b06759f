/*
 * Declares the event for storing a document. Unlike the delete events, its implementation involves
 * the reply type as well as the request type, while the counting through OutcomeCounters is the
 * same.
 */
#ifndef QUORVANE_GUI_LOG_CLIENT_INSERTDOCUMENTLOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_INSERTDOCUMENTLOGEVENT_H

#include "gui/log/client/outcomecounters.h"
#include "gui/log/client/replylogevent.h"

// Audit record of an insert document reply, naming the newly stored record.
class InsertDocumentLogEvent : public ReplyLogEvent, public OutcomeCounters<InsertDocumentLogEvent>
{
    Q_OBJECT

public:
    InsertDocumentLogEvent(common::Opcode majorOpcode,
                           common::Opcode minorOpcode,
                           std::string const& request,
                           common::Ercode majorErcode,
                           common::Ercode minorErcode,
                           std::string const& reply,
                           QObject* parent = nullptr);
    ~InsertDocumentLogEvent() override;

protected:
    // Returns whatever addNewRecordKeys reports, with no further check of its own.
    bool handleEvent() override;
};

#endif
