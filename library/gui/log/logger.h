#ifndef QUORVANE_GUI_LOG_LOGGER_H
#define QUORVANE_GUI_LOG_LOGGER_H

#include <ace/Log_Priority.h>

#include <string>
#include <string_view>

// The program's logger is ACE's, opened once at start-up on the system log.
// Everything the program writes to its log passes through it; the priority
// mask keeps debug and trace chatter out of the system log.
namespace logger {
// Info, notice, warning and error pass; nothing else reaches the log.
constexpr unsigned long PriorityMask = LM_INFO | LM_NOTICE | LM_WARNING | LM_ERROR;

// Opens the logger on the system log under the given program name and sets
// the process-wide priority mask. Returns false when ACE refuses to open.
bool Open(char const* programName);

// The text with every control character replaced by a visible escape, for
// data from outside the program (the server's SQL messages and names, another
// user's texts) that goes into the log: the system log starts a new entry at
// each line break, so an unreplaced one would split the message or forge an
// entry of its own. C0 controls and DEL become "\r", "\n", "\t" or "\xHH";
// the UTF-8 C1 controls and the line and paragraph separators become
// "\uHHHH". Everything else, '%' and '\' included, is kept as it is.
std::string SanitizedText(std::string_view text);

// Writes the failed assertion (file, line, expression) at error priority and
// ends the program. Called through QUORVANE_ASSERT only.
[[noreturn]] void AssertionFailed(char const* file, int line, char const* expression);
} // namespace logger

// Guards states that the program itself guarantees. Unlike ACE_ASSERT it is
// compiled in every build type, because a broken invariant must never be
// carried on silently. Never use it on data from the server or the user.
#define QUORVANE_ASSERT(expression)                                                                                    \
    ((expression) ? static_cast<void>(0) : ::logger::AssertionFailed(__FILE__, __LINE__, #expression))

#endif
