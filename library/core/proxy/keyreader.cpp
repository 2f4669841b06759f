#include "core/proxy/keyreader.h"

#include "core/lib/datetimetext.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdio>
#include <optional>

namespace {

// The seconds since midnight of an "hh:mm:ss" text, the form the key wizards
// write; nothing for any other form. Its fields are taken as the date
// library takes them: minutes and seconds past 59 carry over.
std::optional<unsigned> CanonicalTime(std::string const& time)
{
    auto const digit = [&time](std::size_t at) { return time[at] >= '0' && time[at] <= '9'; };
    if (time.size() != 8 || time[2] != ':' || time[5] != ':') {
        return std::nullopt;
    }
    for (std::size_t at : {0, 1, 3, 4, 6, 7}) {
        if (!digit(at)) {
            return std::nullopt;
        }
    }
    auto const field = [&time](std::size_t at) { return unsigned(time[at] - '0') * 10 + unsigned(time[at + 1] - '0'); };
    return field(0) * 3600 + field(3) * 60 + field(6);
}

} // namespace

std::string GetFormattedTime(std::string const& time)
{
    // "%I:%M %p" as the classic locale writes it, with "AM" and "PM" whatever
    // the user's locale says. Written here rather than through a stream with
    // its own locale: a key list writes two of these for each of a hundred
    // thousand keys.
    unsigned hours = 0;
    unsigned minutes = 0;
    if (std::optional<unsigned> const seconds = CanonicalTime(time)) {
        hours = *seconds / 3600 % 24;
        minutes = *seconds / 60 % 60;
    } else {
        datetimetext::RequireReadableParts(time);
        // Any date serves: only the time of day is printed.
        boost::posix_time::time_duration const ofDay =
            boost::posix_time::time_from_string("2001-01-01 " + time).time_of_day();
        hours = unsigned(ofDay.hours());
        minutes = unsigned(ofDay.minutes());
    }
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u %s", hours % 12 == 0 ? 12 : hours % 12, minutes,
                  hours < 12 ? "AM" : "PM");
    return text;
}
