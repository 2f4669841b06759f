/*
 * Prepares values for audit records and maps severities to log priorities. A value has to be
 * escaped by extension() before cutExtension() shortens it, because UnitLength(), which finds the
 * places where a cut is allowed, reads each backslash as the start of an escape.
 */
#include "gui/log/cef.h"

#include "gui/log/logger.h"

namespace cef {
namespace {
// The length of the escape or UTF-8 character that starts at `position` of
// an escaped value. Every backslash there starts an escape, a literal one
// being written doubled. Bytes that do not form a character stand alone.
std::size_t UnitLength(std::string const& escaped, std::size_t position)
{
    if (escaped[position] == '\\' && position + 1 < escaped.size()) {
        switch (escaped[position + 1]) {
        case 'x':
            return sizeof "\\xHH" - 1;
        case 'u':
            return sizeof "\\uHHHH" - 1;
        default:
            return 2;
        }
    }
    unsigned char const lead = static_cast<unsigned char>(escaped[position]);
    // A lead byte of 0xC3 announces 2 bytes and 0xE2 announces 3; ASCII, stray continuation bytes
    // and 0xF8 upwards count as 1.
    std::size_t const length = lead >= 0xF8 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    for (std::size_t i = 1; i < length; ++i) {
        if (position + i >= escaped.size() || (static_cast<unsigned char>(escaped[position + i]) & 0xC0) != 0x80) {
            // A broken sequence ends before the first byte that does not continue it: 0xE2
            // followed by "a" gives 1. The result is at least 1, which keeps the loop in
            // cutExtension() moving.
            return i;
        }
    }
    return length;
}
} // namespace

std::string extension(std::string const& value)
{
    std::string escaped;
    escaped.reserve(value.size());
    for (char const c : value) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '=':
            escaped += "\\=";
            break;
        default:
            escaped += c;
            break;
        }
    }
    // Runs last, so that the backslashes it adds are not doubled by the loop above.
    return logger::SanitizedText(escaped);
}

std::string cutExtension(std::string const& escaped, std::size_t length)
{
    std::size_t const markerLength = sizeof CutMarker - 1;
    if (length < markerLength) {
        return std::string();
    }
    // With `length` 10 the 5-byte marker leaves room for 5: "ab\=cd" is cut after "c", as "d"
    // would end at 6, giving "ab\=c[cut]". The marker is added even to a value that would have
    // fitted.
    std::size_t const room = length - markerLength;
    std::size_t end = 0;
    while (end < escaped.size()) {
        std::size_t const next = end + UnitLength(escaped, end);
        if (next > room) {
            break;
        }
        end = next;
    }
    return escaped.substr(0, end) + CutMarker;
}

std::optional<ACE_Log_Priority> logPriority(Severity severity)
{
    switch (static_cast<std::int32_t>(severity)) {
    case 1:
    case 4:
        return LM_NOTICE;
    case 2:
    case 5:
    case 7:
    case 9:
        return LM_WARNING;
    case 3:
    case 6:
    case 8:
    case 10:
        return LM_ERROR;
    default:
        return std::nullopt;
    }
}
} // namespace cef
