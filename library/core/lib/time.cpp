#include "core/lib/time.h"

#include "core/lib/i18n.h"

namespace
{
const char* const TimeOfDayFormat = "%I:%M %p";
const char* const UniversalTimeFormat = "%H:%M:%S";
const char* const DifferenceFormat = "%H:%M";
}

Time::Time(int hours, int minutes, int seconds, const TimeZone& zone)
    : Time(boost::posix_time::time_duration(hours, minutes, seconds), zone)
{
}

Time::Time(const std::string& text, const TimeZone& zone)
    : Time(boost::posix_time::duration_from_string(text), zone)
{
}

Time::Time(const boost::posix_time::time_duration& timeDuration, const TimeZone& zone)
    : m_timeDuration(timeDuration)
    , m_timeZone(zone)
    , m_localDate(boost::gregorian::day_clock::local_day())
    , m_dateTime(m_localDate, m_timeDuration)
    , m_localDateTime(m_localDate, m_timeDuration, m_timeZone.getTimeZone(),
          boost::local_time::local_date_time::NOT_DATE_TIME_ON_ERROR)
{
}

boost::posix_time::time_duration Time::getTimeDuration() const
{
    return m_timeDuration;
}

const TimeZone& Time::getTimeZone() const
{
    return m_timeZone;
}

std::string Time::getLocalTime() const
{
    return i18n::FormatTime(m_localDateTime.local_time(), TimeOfDayFormat);
}

std::string Time::getLocalTime(const TimeZone& other) const
{
    return i18n::FormatTime(m_localDateTime.local_time_in(other.getTimeZone()).local_time(),
        TimeOfDayFormat);
}

std::string Time::getUniversalTime() const
{
    return i18n::FormatTime(m_localDateTime.utc_time(), UniversalTimeFormat);
}

std::string Time::operator-(const Time& other) const
{
    const boost::posix_time::time_period period(m_dateTime, other.m_dateTime);
    return i18n::FormatDuration(period.length(), DifferenceFormat);
}

bool Time::operator==(const Time& other) const
{
    return m_timeDuration == other.m_timeDuration;
}

bool Time::operator!=(const Time& other) const
{
    return !(*this == other);
}
