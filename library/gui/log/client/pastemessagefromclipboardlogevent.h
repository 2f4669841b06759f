/*
 * Declares the paste event on two bases: RequestLogEvent drives the call and holds the request,
 * while RequestCounter gives this class a count of its own. RequestLogEvent stays first because
 * Qt's moc expects the QObject base to lead the list.
 */
#ifndef QUORVANE_GUI_LOG_CLIENT_PASTEMESSAGEFROMCLIPBOARDLOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_PASTEMESSAGEFROMCLIPBOARDLOGEVENT_H

#include "gui/log/client/requestcounter.h"
#include "gui/log/client/requestlogevent.h"

// Audit record of a local paste message from clipboard: the text entering the client.
class PasteMessageFromClipboardLogEvent : public RequestLogEvent,
                                          public RequestCounter<PasteMessageFromClipboardLogEvent>
{
    Q_OBJECT

public:
    PasteMessageFromClipboardLogEvent(common::Opcode majorOpcode,
                                      common::Opcode minorOpcode,
                                      std::string const& request,
                                      QObject* parent = nullptr);
    ~PasteMessageFromClipboardLogEvent() override;

protected:
    // Returns false when the request does not parse or its message gives no id keys, and then no
    // record is made.
    bool handleEvent() override;
};

#endif
