#ifndef QUORVANE_GUI_LOG_CLIENT_EXPORTMESSAGETOTEXTFILELOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_EXPORTMESSAGETOTEXTFILELOGEVENT_H

#include "gui/log/client/requestcounter.h"
#include "gui/log/client/requestlogevent.h"

// Audit record of a local export message to text file: the text leaving the client.
class ExportMessageToTextFileLogEvent : public RequestLogEvent, public RequestCounter<ExportMessageToTextFileLogEvent>
{
    Q_OBJECT

public:
    ExportMessageToTextFileLogEvent(common::Opcode majorOpcode,
                                    common::Opcode minorOpcode,
                                    std::string const& request,
                                    QObject* parent = nullptr);
    ~ExportMessageToTextFileLogEvent() override;

protected:
    bool handleEvent() override;
};

#endif
