#include "core/proxy/keyreader.h"

#include "core/lib/datetimetext.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdio>

std::string GetFormattedTime(std::string const& time)
{
    datetimetext::RequireReadableParts(time);
    // Any date serves: only the time of day is printed.
    boost::posix_time::time_duration const ofDay =
        boost::posix_time::time_from_string("2001-01-01 " + time).time_of_day();
    // "%I:%M %p" as the classic locale writes it, with "AM" and "PM" whatever
    // the user's locale says. Written here rather than through a stream with
    // its own locale: a key list writes two of these for each of a hundred
    // thousand keys.
    int const hours = int(ofDay.hours());
    int const minutes = int(ofDay.minutes());
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d %s", hours % 12 == 0 ? 12 : hours % 12, minutes,
                  hours < 12 ? "AM" : "PM");
    return text;
}
