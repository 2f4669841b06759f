#ifndef QUORVANE_CORE_LIB_TIME_H
#define QUORVANE_CORE_LIB_TIME_H

#include "core/lib/timezone.h"

#include <boost/date_time/local_time/local_time.hpp>

#include <string>

// A time of day on today's local date, read as local time in a zone: the
// active hours of a key, shown in other zones and measured.
class Time
{
public:
    // When any part is negative the whole duration is negative, made of the
    // absolute values.
    Time(int hours, int minutes, int seconds, TimeZone const& zone);
    // "hh:mm[:ss]"
    Time(std::string const& text, TimeZone const& zone);

    boost::posix_time::time_duration getTimeDuration() const;
    TimeZone const& getTimeZone() const;

    // "%I:%M %p" in the own zone, or the same instant in another zone.
    std::string getLocalTime() const;
    std::string getLocalTime(TimeZone const& other) const;
    // "%H:%M:%S" in UTC.
    std::string getUniversalTime() const;

    // The length between the two times of day as "%H:%M", without sign; the
    // zones play no part.
    std::string operator-(Time const& other) const;

    // Compare the times of day alone.
    bool operator==(Time const& other) const;
    bool operator!=(Time const& other) const;

private:
    Time(boost::posix_time::time_duration const& timeDuration, TimeZone const& zone);

    boost::posix_time::time_duration m_timeDuration;
    // A copy: callers pass temporaries.
    TimeZone m_timeZone;
    boost::gregorian::date m_localDate;
    boost::posix_time::ptime m_dateTime;
    boost::local_time::local_date_time m_localDateTime;
};

#endif
