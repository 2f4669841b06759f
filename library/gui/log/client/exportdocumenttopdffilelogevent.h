#ifndef QUORVANE_GUI_LOG_CLIENT_EXPORTDOCUMENTTOPDFFILELOGEVENT_H
#define QUORVANE_GUI_LOG_CLIENT_EXPORTDOCUMENTTOPDFFILELOGEVENT_H

#include "gui/log/client/requestcounter.h"
#include "gui/log/client/requestlogevent.h"

// Audit record of a local export document to pdf file: the text leaving the client.
class ExportDocumentToPdfFileLogEvent : public RequestLogEvent, public RequestCounter<ExportDocumentToPdfFileLogEvent>
{
    Q_OBJECT

public:
    ExportDocumentToPdfFileLogEvent(common::Opcode majorOpcode,
                                    common::Opcode minorOpcode,
                                    std::string const& request,
                                    QObject* parent = nullptr);
    ~ExportDocumentToPdfFileLogEvent() override;

protected:
    bool handleEvent() override;
};

#endif
