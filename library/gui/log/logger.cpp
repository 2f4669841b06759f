#include "gui/log/logger.h"

#include <ace/Log_Msg.h>

#include <cstdlib>

namespace logger
{
bool Open(const char* programName)
{
    ACE_Log_Msg* const log = ACE_LOG_MSG;
    if (log->open(programName, ACE_Log_Msg::SYSLOG) != 0)
        return false;
    log->priority_mask(PriorityMask, ACE_Log_Msg::PROCESS);
    return true;
}

void AssertionFailed(const char* file, int line, const char* expression)
{
    ACE_ERROR((LM_ERROR, ACE_TEXT("ASSERT: file %C, line %d assertion failed for '%C'.\n"), file, line, expression));
    std::abort();
}
}
