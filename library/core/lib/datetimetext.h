#ifndef QUORVANE_CORE_LIB_DATETIMETEXT_H
#define QUORVANE_CORE_LIB_DATETIMETEXT_H

#include <string>

// Date and time texts come from the server. The date and time parsers
// overflow their integers on long runs of characters in one part of such a
// text, so every text is looked at before it is parsed.
namespace datetimetext {

// True when every part between separators (" -/,.:") has at most four
// characters, except fractional seconds (the part after a '.' that follows
// a time) of up to twelve digits.
bool HasReadableParts(std::string const& text);

// Throws std::invalid_argument when the text has no readable parts.
void RequireReadableParts(std::string const& text);

// The text with its control characters made visible as '?', for log lines.
std::string Printable(std::string text);

} // namespace datetimetext

#endif
