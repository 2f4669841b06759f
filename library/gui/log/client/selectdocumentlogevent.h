/*
 * Declares the document select event, with ReplyLogEvent supplying the flow from reply to records
 * and OutcomeCounters, named with this class, the success and failure counts passed to describe.
 */
#ifndef QUORVANE_GUI_LOG_CLIENT_SELECTDOCUMENTLOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_SELECTDOCUMENTLOGEVENT_H

#include "gui/log/client/outcomecounters.h"
#include "gui/log/client/replylogevent.h"

// Audit record of a select document reply, listing the ids of the rows returned.
class SelectDocumentLogEvent : public ReplyLogEvent, public OutcomeCounters<SelectDocumentLogEvent>
{
    Q_OBJECT

public:
    SelectDocumentLogEvent(common::Opcode majorOpcode,
                           common::Opcode minorOpcode,
                           std::string const& request,
                           common::Ercode majorErcode,
                           common::Ercode minorErcode,
                           std::string const& reply,
                           QObject* parent = nullptr);
    ~SelectDocumentLogEvent() override;

protected:
    // False when the reply does not parse, or when a successful select returned no rows.
    bool handleEvent() override;
};

#endif
