/*
 * Declares the event for a document copied to the clipboard. It is built from a request alone,
 * with no error codes or reply, and passes itself to RequestCounter, which gives it a counter base
 * shared with no other event class.
 */
#ifndef QUORVANE_GUI_LOG_CLIENT_COPYDOCUMENTTOCLIPBOARDLOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_COPYDOCUMENTTOCLIPBOARDLOGEVENT_H

#include "gui/log/client/requestcounter.h"
#include "gui/log/client/requestlogevent.h"

// Audit record of a local copy document to clipboard: the text leaving the client.
class CopyDocumentToClipboardLogEvent : public RequestLogEvent, public RequestCounter<CopyDocumentToClipboardLogEvent>
{
    Q_OBJECT

public:
    CopyDocumentToClipboardLogEvent(common::Opcode majorOpcode,
                                    common::Opcode minorOpcode,
                                    std::string const& request,
                                    QObject* parent = nullptr);
    ~CopyDocumentToClipboardLogEvent() override;

protected:
    bool handleEvent() override;
};

#endif
