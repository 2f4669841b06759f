/*
 * Declares the message print event; naming itself as the argument of RequestCounter is what gives
 * it a static count not shared with the other request events.
 */
#ifndef QUORVANE_GUI_LOG_CLIENT_PRINTMESSAGELOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_PRINTMESSAGELOGEVENT_H

#include "gui/log/client/requestcounter.h"
#include "gui/log/client/requestlogevent.h"

// Audit record of a local print message: the text leaving the client.
class PrintMessageLogEvent : public RequestLogEvent, public RequestCounter<PrintMessageLogEvent>
{
    Q_OBJECT

public:
    PrintMessageLogEvent(common::Opcode majorOpcode,
                         common::Opcode minorOpcode,
                         std::string const& request,
                         QObject* parent = nullptr);
    ~PrintMessageLogEvent() override;

protected:
    // Adds the message's keys to the record, or returns false to drop the record altogether.
    bool handleEvent() override;
};

#endif
