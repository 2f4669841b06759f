#ifndef QUORVANE_CORE_PROXY_KEYREADER_H
#define QUORVANE_CORE_PROXY_KEYREADER_H

#include <string>

// A 24-hour time of day ("hh:mm:ss", or hours and minutes alone) on a 12-hour
// clock, "08:00 AM" for 08:00:00 and "05:30 PM" for 17:30:00; seconds are
// dropped and 24:00:00 or more rolls over past midnight. Throws the parser's
// error (std::out_of_range for the empty text, the number parser's error for
// a field that is not a number) when the text is not a time.
std::string GetFormattedTime(std::string const& time);

#endif // QUORVANE_CORE_PROXY_KEYREADER_H
