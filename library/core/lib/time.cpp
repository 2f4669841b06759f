/*
 * Places a time of day on today's date in a zone and writes it as text for that zone, another zone
 * or UTC. The public constructors all end in the private one, which computes every field once; the
 * methods only read them.
 */
#include "core/lib/time.h"

#include "core/lib/datetimetext.h"
#include "core/lib/i18n.h"

namespace {
char const* const TimeOfDayFormat = "%I:%M %p";
char const* const UniversalTimeFormat = "%H:%M:%S";
char const* const DifferenceFormat = "%H:%M";

boost::posix_time::time_duration ReadDuration(std::string const& text)
{
    datetimetext::RequireReadableParts(text);
    return boost::posix_time::duration_from_string(text);
}
} // namespace

Time::Time(int hours, int minutes, int seconds, TimeZone const& zone)
    : Time(boost::posix_time::time_duration(hours, minutes, seconds), zone)
{
}

Time::Time(std::string const& text, TimeZone const& zone)
    : Time(ReadDuration(text), zone)
{
}

// Each field is built from those declared before it, so their order in the class matters. The date
// is the computer's local one, not the zone's. A time that a clock change skips or repeats becomes
// not-a-date-time instead of throwing.
Time::Time(boost::posix_time::time_duration const& timeDuration, TimeZone const& zone)
    : m_timeDuration(timeDuration)
    , m_timeZone(zone)
    , m_localDate(boost::gregorian::day_clock::local_day())
    , m_dateTime(m_localDate, m_timeDuration)
    , m_localDateTime(m_localDate,
                      m_timeDuration,
                      m_timeZone.getTimeZone(),
                      boost::local_time::local_date_time::NOT_DATE_TIME_ON_ERROR)
{
}

boost::posix_time::time_duration Time::getTimeDuration() const
{
    return m_timeDuration;
}

TimeZone const& Time::getTimeZone() const
{
    return m_timeZone;
}

std::string Time::getLocalTime() const
{
    return i18n::FormatTime(m_localDateTime.local_time(), TimeOfDayFormat);
}

std::string Time::getLocalTime(TimeZone const& other) const
{
    return i18n::FormatTime(m_localDateTime.local_time_in(other.getTimeZone()).local_time(), TimeOfDayFormat);
}

std::string Time::getUniversalTime() const
{
    return i18n::FormatTime(m_localDateTime.utc_time(), UniversalTimeFormat);
}

// Both times normally lie on one date: 09:00 and 17:30 give "08:30" in either order, and 22:00 and
// 06:00 give "16:00".
std::string Time::operator-(Time const& other) const
{
    const boost::posix_time::time_period period(m_dateTime, other.m_dateTime);
    return i18n::FormatDuration(period.length(), DifferenceFormat);
}

// 09:00 in two zones compares equal, though the instants differ.
bool Time::operator==(Time const& other) const
{
    return m_timeDuration == other.m_timeDuration;
}

bool Time::operator!=(Time const& other) const
{
    return !(*this == other);
}
