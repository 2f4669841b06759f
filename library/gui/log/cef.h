#ifndef QUORVANE_GUI_LOG_CEF_H
#define QUORVANE_GUI_LOG_CEF_H

#include <ace/Log_Priority.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The Common Event Format: the vocabulary of an audit record.
namespace cef {
// CEF severity scale 1 to 10 (10 most severe); 0 means "not set".
enum Severity : std::int32_t
{
    NullSeverity = 0
};

constexpr std::int32_t NullClassId = 0;

enum Outcome
{
    FailureOutcome = 0,
    SuccessOutcome = 1,
    NoOutcome = 2
};

// The severities that audit classes may carry.
constexpr std::int32_t MinSeverity = 1;
constexpr std::int32_t MaxSeverity = 10;

// The longest record written. Common system-log transports keep messages of
// up to 8 KiB, frame included (priority, time stamp, host, program name and
// pid), and cut or drop longer ones; the rest of the 8 KiB is left for the
// frame.
constexpr std::size_t MaxRecordBytes = 8 * 1024 - 256;

// Escapes one extension value: "\" -> "\\", then "=" -> "\=", then every
// control character as logger::SanitizedText replaces it (carriage return and
// line feed -> "\r" and "\n"), so a value written by another user can never
// start a line of its own in the system log.
std::string extension(std::string const& value);

// Ends a value that was cut to keep its record within MaxRecordBytes.
constexpr char CutMarker[] = "[cut]";

// The escaped value (as extension() writes it) cut to at most `length`
// bytes, CutMarker included, at the end of a whole character or escape, so
// that the record holds no broken character and no half escape; the marker
// alone when `length` leaves no room beside it, and nothing when `length`
// is shorter than the marker: a beginning without the marker would pass
// for the whole value.
std::string cutExtension(std::string const& escaped, std::size_t length);

// The log priority of a record of the given severity; none for a severity
// outside the scale.
std::optional<ACE_Log_Priority> logPriority(Severity severity);
} // namespace cef

#endif
