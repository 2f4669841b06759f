#ifndef QUORVANE_CORE_PROXY_KEYCLOCK_H
#define QUORVANE_CORE_PROXY_KEYCLOCK_H

#include <boost/date_time/posix_time/ptime.hpp>

// The one place from which the key validators read the present moment, in
// UTC and whole seconds. The program leaves it on the system clock; tests fix
// it to a chosen instant, so that a judgement over months, days, hours,
// sessions and expiry is repeatable.
class KeyClock
{
public:
    KeyClock() = delete;

    static boost::posix_time::ptime universalTime();

    static void setUniversalTime(boost::posix_time::ptime const& fixed);
    static void useSystemClock();
};

#endif // QUORVANE_CORE_PROXY_KEYCLOCK_H
