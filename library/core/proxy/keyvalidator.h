#ifndef QUORVANE_CORE_PROXY_KEYVALIDATOR_H
#define QUORVANE_CORE_PROXY_KEYVALIDATOR_H

#include "core/proxy/keycondition.h"

#include <boost/date_time/local_time/tz_database.hpp>
#include <boost/date_time/posix_time/ptime.hpp>

#include <bitset>

// Judges, once and at the moment it is built, which conditions of a key's
// security descriptor stop it from being used now; the answer is a word of
// KeyCondition bits. The present moment is read once, from KeyClock: month
// and weekday by the computer's local date, active hours by the wall clock of
// the key's region (UTC for a region the zone table does not hold), session
// and expiration by UTC. A value that cannot be read (absent descriptor,
// malformed date or time) never throws: it sets the bit of its condition and
// logs a warning, so such a key is refused.
template <class Reader>
class KeyValidator
{
public:
    KeyValidator(Reader const& reader, boost::local_time::tz_database const& timeZoneDatabase);
    virtual ~KeyValidator();

    unsigned conditions() const { return static_cast<unsigned>(m_conditions.to_ulong()); }

protected:
    void setCondition(KeyCondition condition);

private:
    void checkActive(Reader const& reader);
    void checkMonthAndDay(Reader const& reader, boost::posix_time::ptime const& now);
    void checkHours(Reader const& reader, boost::posix_time::ptime const& now);
    void checkSession(Reader const& reader, boost::posix_time::ptime const& now);
    void checkExpiration(Reader const& reader, boost::posix_time::ptime const& now);

    std::bitset<7> m_conditions;
    boost::local_time::tz_database const& m_timeZoneDatabase;
};

#endif // QUORVANE_CORE_PROXY_KEYVALIDATOR_H
