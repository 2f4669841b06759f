#ifndef QUORVANE_CORE_PROXY_DISPLAYTEXT_H
#define QUORVANE_CORE_PROXY_DISPLAYTEXT_H

#include <string>

// The display texts that the key and message readers share. None of them
// throws: a listing of keys or messages must never stop half-filled because
// one record carries an absent or malformed value.
namespace displaytext {

// First name first: "first middle last" when the record has a middle name
// (even an empty one), otherwise "first last".
std::string PersonName(std::string const& first, std::string const& middle, bool hasMiddle, std::string const& last);

// Last name first: "last, first middle" or "last, first".
std::string PersonNameAlphabetical(std::string const& first,
                                   std::string const& middle,
                                   bool hasMiddle,
                                   std::string const& last);

// The date at the start of a date or timestamp text (year, month and day
// separated by any of ",-. /") printed with a date pattern of %Y, %m, %d and
// %y as the classic locale writes them ("%Y-%m-%d"). Empty when the text is
// empty or does not begin with a valid date.
std::string Date(std::string const& text, char const* pattern);

// "08:00 AM - 05:00 PM"; empty when the two texts are equal (no restriction
// of hours) or when either is not a time.
std::string ActiveHours(std::string const& from, std::string const& to);

// "" for 0; whole hours as "1 hour" / "%1% hours", anything else as whole
// minutes, "1 minute" / "%1% minutes".
std::string SessionDuration(unsigned seconds);

} // namespace displaytext

#endif // QUORVANE_CORE_PROXY_DISPLAYTEXT_H
