/*
 * Puts ACE's logger on the system log and makes outside text fit for a single log line.
 * SanitizedText() walks the bytes once, trying ASCII controls first and then the multi-byte
 * controls that UnicodeControlAt() recognises; what matches neither is copied byte by byte. Failed
 * assertions go out through the same logger before the program aborts.
 */
#include "gui/log/logger.h"

#include <ace/Log_Msg.h>

#include <cstdio>
#include <cstdlib>

namespace logger {
namespace {
bool IsAsciiControl(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

std::string AsciiControlEscape(unsigned char c)
{
    switch (c) {
    case '\r':
        return "\\r";
    case '\n':
        return "\\n";
    case '\t':
        return "\\t";
    default:
        break;
    }
    // sizeof counts the terminator, so this is 5 bytes: backslash, x, two digits and the zero.
    char escape[sizeof "\\xHH"];
    std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned int>(c));
    return escape;
}

std::string CodePointEscape(unsigned int codePoint)
{
    char escape[sizeof "\\uHHHH"];
    std::snprintf(escape, sizeof escape, "\\u%04X", codePoint);
    return escape;
}

// A C1 control (U+0080 to U+009F) or a line or paragraph separator (U+2028,
// U+2029) in UTF-8: its code point and its length in bytes.
struct UnicodeControl
{
    std::size_t length;
    unsigned int codePoint;
};

// The Unicode control that starts at the position; of length 0 when none
// does.
UnicodeControl UnicodeControlAt(std::string_view text, std::size_t position)
{
    auto const byte = [&text](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const std::size_t left = text.size() - position;
    // After 0xC2 the second byte equals the code point, so C2 85 yields U+0085. Checking `left`
    // first keeps a text cut off mid-sequence from being read past its end.
    if (left >= 2 && byte(position) == 0xC2 && byte(position + 1) >= 0x80 && byte(position + 1) <= 0x9F) {
        return {2, byte(position + 1)};
    }
    if (left >= 3 && byte(position) == 0xE2 && byte(position + 1) == 0x80
        && (byte(position + 2) == 0xA8 || byte(position + 2) == 0xA9)) {
        // E2 80 A8 gives 0x2000 + 0xA8 - 0x80 = 0x2028.
        return {3, 0x2000u + byte(position + 2) - 0x80u};
    }
    return {0, 0};
}
} // namespace

bool Open(char const* programName)
{
    ACE_Log_Msg* const log = ACE_LOG_MSG;
    if (log->open(programName, ACE_Log_Msg::SYSLOG) != 0) {
        return false;
    }
    log->priority_mask(PriorityMask, ACE_Log_Msg::PROCESS);
    return true;
}

std::string SanitizedText(std::string_view text)
{
    std::string sanitized;
    sanitized.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        // A plain char may be signed; the cast keeps bytes of 0x80 and above from comparing as
        // less than 0x20.
        unsigned char const c = static_cast<unsigned char>(text[position]);
        if (IsAsciiControl(c)) {
            sanitized += AsciiControlEscape(c);
            ++position;
            continue;
        }
        const UnicodeControl control = UnicodeControlAt(text, position);
        if (control.length != 0) {
            sanitized += CodePointEscape(control.codePoint);
            position += control.length;
        } else {
            sanitized += static_cast<char>(c);
            ++position;
        }
    }
    return sanitized;
}

void AssertionFailed(char const* file, int line, char const* expression)
{
    ACE_ERROR((LM_ERROR, ACE_TEXT("ASSERT: file %C, line %d assertion failed for '%C'.\n"), file, line, expression));
    std::abort();
}
} // namespace logger
