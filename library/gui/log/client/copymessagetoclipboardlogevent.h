/*
 * Declares the event for a message copied to the clipboard, a local action and so without error
 * codes or a reply. The counter base is instantiated with this class, which keeps it apart from
 * that of the document event.
 */
#ifndef QUORVANE_GUI_LOG_CLIENT_COPYMESSAGETOCLIPBOARDLOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_COPYMESSAGETOCLIPBOARDLOGEVENT_H

#include "gui/log/client/requestcounter.h"
#include "gui/log/client/requestlogevent.h"

// Audit record of a local copy message to clipboard: the text leaving the client.
class CopyMessageToClipboardLogEvent : public RequestLogEvent, public RequestCounter<CopyMessageToClipboardLogEvent>
{
    Q_OBJECT

public:
    CopyMessageToClipboardLogEvent(common::Opcode majorOpcode,
                                   common::Opcode minorOpcode,
                                   std::string const& request,
                                   QObject* parent = nullptr);
    ~CopyMessageToClipboardLogEvent() override;

protected:
    // False when the request does not parse or addTransferKeys() fails.
    bool handleEvent() override;
};

#endif
