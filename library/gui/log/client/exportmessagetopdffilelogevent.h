#ifndef QUORVANE_GUI_LOG_CLIENT_EXPORTMESSAGETOPDFFILELOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_EXPORTMESSAGETOPDFFILELOGEVENT_H

#include "gui/log/client/requestcounter.h"
#include "gui/log/client/requestlogevent.h"

// Audit record of a local export message to pdf file: the text leaving the client.
class ExportMessageToPdfFileLogEvent : public RequestLogEvent, public RequestCounter<ExportMessageToPdfFileLogEvent>
{
    Q_OBJECT

public:
    ExportMessageToPdfFileLogEvent(common::Opcode majorOpcode,
                                   common::Opcode minorOpcode,
                                   std::string const& request,
                                   QObject* parent = nullptr);
    ~ExportMessageToPdfFileLogEvent() override;

protected:
    bool handleEvent() override;
};

#endif
