#ifndef QUORVANE_GUI_LOG_AUDITLOGSINK_H
#define QUORVANE_GUI_LOG_AUDITLOGSINK_H

#include <ace/Log_Priority.h>

#include <string>

// Hands audit records to the destinations of the program's logger whole.
// ACE's own formatter cuts every message at ACE_MAXLOGMSGLEN bytes, and a
// record may be longer (up to cef::MaxRecordBytes); an audit trail with cut
// records is worthless, so records bypass the formatter. The logger's
// priority mask is honoured all the same.
class AuditLogSink
{
public:
    AuditLogSink() = delete;

    // The record is always passed as data, never as a format, so "%" in a
    // name cannot be read as a conversion.
    static void write(ACE_Log_Priority priority, std::string const& record);

private:
    static void writeToSystemLog(ACE_Log_Priority priority, std::string const& record);
    static void writeToCallback(ACE_Log_Priority priority, std::string const& record);
};

#endif
