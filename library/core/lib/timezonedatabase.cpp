/*
 * Keeps the zone table and the default region chosen from it. The table has to be loaded before
 * setDefaultTimeZone, which looks the region up once and keeps the resulting pointer.
 */
#include "core/lib/timezonedatabase.h"

#include <ace/Assert.h>

void TimeZoneDatabase::loadFromFile(std::string const& fileName)
{
    ACE_ASSERT(!fileName.empty());
    m_timeZoneDatabase.load_from_file(fileName);
}

boost::local_time::tz_database const& TimeZoneDatabase::getTimeZoneDatabase() const
{
    return m_timeZoneDatabase;
}

bool TimeZoneDatabase::setDefaultTimeZone(std::string const& region)
{
    m_defaultTimeZoneRegion = region;
    m_defaultTimeZonePtr = m_timeZoneDatabase.time_zone_from_region(region);
    return static_cast<bool>(m_defaultTimeZonePtr);
}

std::string TimeZoneDatabase::getDefaultTimeZoneRegion() const
{
    return m_defaultTimeZoneRegion;
}

boost::local_time::time_zone_ptr TimeZoneDatabase::getDefaultTimeZonePtr() const
{
    // Holds only after a setDefaultTimeZone call that returned true.
    ACE_ASSERT(m_defaultTimeZonePtr);
    return m_defaultTimeZonePtr;
}
