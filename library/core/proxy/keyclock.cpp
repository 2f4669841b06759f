/*
 * Keeps one process-wide instant which, while set, replaces the system clock for each reading.
 */
#include "core/proxy/keyclock.h"

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace {

// not_a_date_time while the system clock is in use.
boost::posix_time::ptime fixedTime;

} // namespace

boost::posix_time::ptime KeyClock::universalTime()
{
    return fixedTime.is_not_a_date_time() ? boost::posix_time::second_clock::universal_time() : fixedTime;
}

// Passing not_a_date_time has the same effect as useSystemClock().
void KeyClock::setUniversalTime(boost::posix_time::ptime const& fixed)
{
    fixedTime = fixed;
}

void KeyClock::useSystemClock()
{
    fixedTime = boost::posix_time::ptime();
}
