/*
 * Answers questions about one region's zone rules by looking the region up in the shared table of
 * TheTimeZoneDatabase. The lookup happens once, at construction, so the table must be loaded
 * first, and a later change of the default region leaves existing objects as they are. Queries
 * about the rules go through zone(), which is where a region the table lacks is caught.
 */
#include "core/lib/timezone.h"

#include "core/lib/i18n.h"
#include "core/lib/timezonedatabase.h"

#include <ace/Assert.h>

namespace {
char const* const UniversalRegionName = "Atlantic/Reykjavik";
char const* const PeriodDateFormat = "%m/%d/%y";
char const* const PeriodSeparator = " - ";

std::string RegionName(TimeZone::Region region)
{
    return region == TimeZone::UniversalRegion ? std::string(UniversalRegionName)
                                               : TheTimeZoneDatabase::instance()->getDefaultTimeZoneRegion();
}

int CurrentLocalYear()
{
    return boost::gregorian::day_clock::local_day().year();
}
} // namespace

TimeZone::TimeZone(Region region)
    : TimeZone(RegionName(region))
{
}

TimeZone::TimeZone(std::string const& region)
    : m_region(region)
    , m_timeZone(TheTimeZoneDatabase::instance()->getTimeZoneDatabase().time_zone_from_region(region))
{
}

std::string TimeZone::getRegion() const
{
    return m_region;
}

boost::local_time::time_zone_ptr TimeZone::getTimeZone() const
{
    return m_timeZone;
}

std::string TimeZone::getTimeZoneStandardAbbrev() const
{
    return zone().std_zone_abbrev();
}

std::string TimeZone::getTimeZoneDaylightSavingTimeAbbrev() const
{
    return zone().dst_zone_abbrev();
}

bool TimeZone::hasDaylightSavingTime() const
{
    return zone().has_dst();
}

std::string TimeZone::getDaylightSavingTimePeriod() const
{
    if (!hasDaylightSavingTime()) {
        return std::string();
    }
    int const year = CurrentLocalYear();
    const boost::posix_time::ptime start = zone().dst_local_start_time(year);
    const boost::posix_time::ptime end = zone().dst_local_end_time(year);
    // A period is null when its end is not after its start: a start in October and an end in April
    // of the same year give no text.
    if (boost::posix_time::time_period(start, end).is_null()) {
        return std::string();
    }
    return i18n::FormatTime(start, PeriodDateFormat) + PeriodSeparator + i18n::FormatTime(end, PeriodDateFormat);
}

std::string TimeZone::getTimeZoneAbbrev() const
{
    // A ptime made from a date alone is 00:00, so one answer holds for the whole UTC day.
    const boost::posix_time::ptime todayUtc(boost::gregorian::day_clock::universal_day());
    return daylightSavingTimeContains(todayUtc) ? getTimeZoneDaylightSavingTimeAbbrev() : getTimeZoneStandardAbbrev();
}

bool TimeZone::daylightSavingTimeContains(boost::posix_time::ptime const& time) const
{
    if (!hasDaylightSavingTime()) {
        return false;
    }
    // The bounds are taken for the year of the given time, not the current one.
    int const year = time.date().year();
    const boost::posix_time::ptime start = zone().dst_local_start_time(year);
    const boost::posix_time::ptime end = zone().dst_local_end_time(year);
    // The start itself counts as inside, the end no longer does.
    return start < end && start <= time && time < end;
}

boost::local_time::time_zone const& TimeZone::zone() const
{
    ACE_ASSERT(m_timeZone);
    return *m_timeZone;
}
