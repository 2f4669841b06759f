/*
 * Declares the document print event, which takes its control flow from RequestLogEvent and a
 * separate count from RequestCounter, so printed documents and printed messages are numbered
 * apart.
 */
#ifndef QUORVANE_GUI_LOG_CLIENT_PRINTDOCUMENTLOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_PRINTDOCUMENTLOGEVENT_H

#include "gui/log/client/requestcounter.h"
#include "gui/log/client/requestlogevent.h"

// Audit record of a local print document: the text leaving the client.
class PrintDocumentLogEvent : public RequestLogEvent, public RequestCounter<PrintDocumentLogEvent>
{
    Q_OBJECT

public:
    PrintDocumentLogEvent(common::Opcode majorOpcode,
                          common::Opcode minorOpcode,
                          std::string const& request,
                          QObject* parent = nullptr);
    ~PrintDocumentLogEvent() override;

protected:
    // Called by the inherited operator() after auditEvent() has agreed; false means no record.
    bool handleEvent() override;
};

#endif
