/*
 * Declares the clipboard paste event. It derives from RequestLogEvent rather than ReplyLogEvent,
 * so its constructor takes no error codes or reply.
 */
#ifndef QUORVANE_GUI_LOG_CLIENT_PASTEDOCUMENTFROMCLIPBOARDLOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_PASTEDOCUMENTFROMCLIPBOARDLOGEVENT_H

#include "gui/log/client/requestcounter.h"
#include "gui/log/client/requestlogevent.h"

// Audit record of a local paste document from clipboard: the text entering the client.
class PasteDocumentFromClipboardLogEvent : public RequestLogEvent,
                                           public RequestCounter<PasteDocumentFromClipboardLogEvent>
{
    Q_OBJECT

public:
    PasteDocumentFromClipboardLogEvent(common::Opcode majorOpcode,
                                       common::Opcode minorOpcode,
                                       std::string const& request,
                                       QObject* parent = nullptr);
    ~PasteDocumentFromClipboardLogEvent() override;

protected:
    // Returns true only when the request parses and the transfer keys are added.
    bool handleEvent() override;
};

#endif
