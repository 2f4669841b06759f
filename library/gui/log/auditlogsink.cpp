/*
 * Delivers one finished record to whichever of the system log, the callback and stderr the flags
 * of ACE's logger enable. write() checks the priority mask first, then tests each flag on its own,
 * so a record may reach several destinations or none.
 */
#include "gui/log/auditlogsink.h"

#include <ace/Log_Msg.h>
#include <ace/Log_Msg_Callback.h>
#include <ace/Log_Record.h>
#include <ace/OS_NS_stdio.h>
#include <ace/OS_NS_sys_time.h>
#include <ace/OS_NS_unistd.h>

#include <syslog.h>

namespace {
// ACE priorities are separate bits while syslog levels run from 0 to 7, so they are matched case
// by case. Whatever is not listed, such as LM_DEBUG or LM_TRACE, becomes LOG_DEBUG.
int SyslogPriority(ACE_Log_Priority priority)
{
    switch (priority) {
    case LM_EMERGENCY:
        return LOG_EMERG;
    case LM_ALERT:
        return LOG_ALERT;
    case LM_CRITICAL:
        return LOG_CRIT;
    case LM_ERROR:
        return LOG_ERR;
    case LM_WARNING:
        return LOG_WARNING;
    case LM_NOTICE:
        return LOG_NOTICE;
    case LM_INFO:
        return LOG_INFO;
    default:
        return LOG_DEBUG;
    }
}
} // namespace

void AuditLogSink::write(ACE_Log_Priority priority, std::string const& record)
{
    ACE_Log_Msg* const log = ACE_LOG_MSG;
    if (!log->log_priority_enabled(priority)) {
        return;
    }
    unsigned long const flags = log->flags();
    if (flags & ACE_Log_Msg::SYSLOG) {
        writeToSystemLog(priority, record);
    }
    if (flags & ACE_Log_Msg::MSG_CALLBACK) {
        writeToCallback(priority, record);
    }
    if (flags & ACE_Log_Msg::STDERR) {
        ACE_OS::fprintf(stderr, "%s\n", record.c_str());
    }
}

void AuditLogSink::writeToSystemLog(ACE_Log_Priority priority, std::string const& record)
{
    // ACE opened the system log under the program name (openlog), so the
    // record lands in the same stream as everything else the program logs.
    ::syslog(SyslogPriority(priority), "%s", record.c_str());
}

void AuditLogSink::writeToCallback(ACE_Log_Priority priority, std::string const& record)
{
    ACE_Log_Msg_Callback* const callback = ACE_LOG_MSG->msg_callback();
    if (!callback) {
        // The flag can be set while no callback is registered; this destination is then skipped.
        return;
    }
    ACE_Log_Record entry(priority, ACE_OS::gettimeofday(), static_cast<long>(ACE_OS::getpid()));
    entry.msg_data(record.c_str());
    callback->log(entry);
}
