#ifndef QUORVANE_GUI_LOG_LOGGER_H
#define QUORVANE_GUI_LOG_LOGGER_H

#include <ace/Log_Priority.h>

// The program's logger is ACE's, opened once at start-up on the system log.
// Everything the program writes to its log passes through it; the priority
// mask keeps debug and trace chatter out of the system log.
namespace logger
{
// Info, notice, warning and error pass; nothing else reaches the log.
constexpr unsigned long PriorityMask = LM_INFO | LM_NOTICE | LM_WARNING | LM_ERROR;

// Opens the logger on the system log under the given program name and sets
// the process-wide priority mask. Returns false when ACE refuses to open.
bool Open(const char* programName);

// Writes the failed assertion (file, line, expression) at error priority and
// ends the program. Called through QUORVANE_ASSERT only.
[[noreturn]] void AssertionFailed(const char* file, int line, const char* expression);
}

// Guards states that the program itself guarantees. Unlike ACE_ASSERT it is
// compiled in every build type, because a broken invariant must never be
// carried on silently. Never use it on data from the server or the user.
#define QUORVANE_ASSERT(expression) \
    ((expression) ? static_cast<void>(0) : ::logger::AssertionFailed(__FILE__, __LINE__, #expression))

#endif
