/*
 * Diverts ACE's log messages from their usual outputs into a list in memory, by installing itself
 * as the message callback; destruction puts the earlier callback and flags back.
 */
#include "support/logcapture.h"

#include "gui/log/logger.h"

#include <ace/Log_Msg.h>
#include <ace/Log_Record.h>

LogCapture::LogCapture()
{
    ACE_Log_Msg* const log = ACE_LOG_MSG;
    m_previousFlags = log->flags();
    m_previousCallback = log->msg_callback(this);
    log->clr_flags(ACE_Log_Msg::STDERR | ACE_Log_Msg::SYSLOG | ACE_Log_Msg::OSTREAM | ACE_Log_Msg::LOGGER);
    log->set_flags(ACE_Log_Msg::MSG_CALLBACK);
    log->priority_mask(logger::PriorityMask, ACE_Log_Msg::PROCESS);
}

LogCapture::~LogCapture()
{
    ACE_Log_Msg* const log = ACE_LOG_MSG;
    log->msg_callback(m_previousCallback);
    // set_flags only adds bits, so the current ones are cleared first; otherwise MSG_CALLBACK
    // would stay set.
    log->clr_flags(log->flags());
    log->set_flags(m_previousFlags);
}

void LogCapture::log(ACE_Log_Record& record)
{
    m_entries.push_back({static_cast<ACE_Log_Priority>(record.type()), record.msg_data()});
}

std::string LogCapture::text() const
{
    std::string text;
    for (Entry const& entry : m_entries) {
        text += entry.text;
    }
    return text;
}
