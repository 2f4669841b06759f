#ifndef QUORVANE_GUI_LOG_CLIENT_EXPORTDOCUMENTTOTEXTFILELOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_EXPORTDOCUMENTTOTEXTFILELOGEVENT_H

#include "gui/log/client/requestcounter.h"
#include "gui/log/client/requestlogevent.h"

// Audit record of a local export document to text file: the text leaving the client.
class ExportDocumentToTextFileLogEvent : public RequestLogEvent, public RequestCounter<ExportDocumentToTextFileLogEvent>
{
    Q_OBJECT

public:
    ExportDocumentToTextFileLogEvent(common::Opcode majorOpcode,
                                     common::Opcode minorOpcode,
                                     std::string const& request,
                                     QObject* parent = nullptr);
    ~ExportDocumentToTextFileLogEvent() override;

protected:
    bool handleEvent() override;
};

#endif
