#include "core/proxy/keyvalidator.h"

#include "core/lib/datetimetext.h"
#include "core/proxy/documentkeyreader.h"
#include "core/proxy/folderkeyreader.h"
#include "core/proxy/keyclock.h"

#include <QtGlobal>

#include <boost/date_time/c_local_time_adjustor.hpp>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/local_time/local_time.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <exception>
#include <stdexcept>
#include <string>

namespace {

using boost::posix_time::ptime;
using boost::posix_time::time_duration;

// An "hh:mm:ss" text as the time since midnight.
time_duration ReadTimeOfDay(std::string const& text)
{
    datetimetext::RequireReadableParts(text);
    const time_duration time = boost::posix_time::duration_from_string(text);
    if (time.is_special()) {
        throw std::invalid_argument("not a time of day");
    }
    return time;
}

void WarnUnreadable(char const* what, std::string const& text, std::exception const& error)
{
    qWarning("Key refused: its %s \"%s\" cannot be read (%s).", what, datetimetext::Printable(text).c_str(),
             error.what());
}

} // namespace

template <class Reader>
KeyValidator<Reader>::KeyValidator(Reader const& reader, boost::local_time::tz_database const& timeZoneDatabase)
    : m_timeZoneDatabase(timeZoneDatabase)
{
    checkActive(reader);

    // One reading serves every check, so no judgement straddles a midnight.
    ptime now;
    try {
        now = KeyClock::universalTime();
    } catch (std::exception const& error) {
        qWarning("Key refused: the present time cannot be read (%s).", error.what());
        setCondition(NotActiveMonth);
        setCondition(NotActiveDay);
        setCondition(NotActiveNow);
        setCondition(HasExpiredDate);
        return;
    }
    checkMonthAndDay(reader, now);
    checkHours(reader, now);
    checkSession(reader, now);
    checkExpiration(reader, now);
}

template <class Reader>
KeyValidator<Reader>::~KeyValidator() = default;

template <class Reader>
void KeyValidator<Reader>::setCondition(KeyCondition condition)
{
    m_conditions |= std::bitset<7>(condition);
}

template <class Reader>
void KeyValidator<Reader>::checkActive(Reader const& reader)
{
    if (!reader.active()) {
        setCondition(NotActive);
    }
}

template <class Reader>
void KeyValidator<Reader>::checkMonthAndDay(Reader const& reader, ptime const& now)
{
    using Getter = bool (Reader::*)() const;
    static const Getter months[] = {
        &Reader::activeDuringJanuary, &Reader::activeDuringFebruary, &Reader::activeDuringMarch,
        &Reader::activeDuringApril,   &Reader::activeDuringMay,      &Reader::activeDuringJune,
        &Reader::activeDuringJuly,    &Reader::activeDuringAugust,   &Reader::activeDuringSeptember,
        &Reader::activeDuringOctober, &Reader::activeDuringNovember, &Reader::activeDuringDecember};
    static const Getter weekdays[] = {&Reader::activeOnSunday,    &Reader::activeOnMonday,   &Reader::activeOnTuesday,
                                      &Reader::activeOnWednesday, &Reader::activeOnThursday, &Reader::activeOnFriday,
                                      &Reader::activeOnSaturday};

    boost::gregorian::date today;
    try {
        today = boost::date_time::c_local_adjustor<ptime>::utc_to_local(now).date();
    } catch (std::exception const& error) {
        qWarning("Key refused: the local date cannot be read (%s).", error.what());
        setCondition(NotActiveMonth);
        setCondition(NotActiveDay);
        return;
    }
    if (!(reader.*months[today.month() - 1])()) {
        setCondition(NotActiveMonth);
    }
    if (!(reader.*weekdays[today.day_of_week()])()) {
        setCondition(NotActiveDay);
    }
}

template <class Reader>
void KeyValidator<Reader>::checkHours(Reader const& reader, ptime const& now)
{
    using boost::local_time::local_date_time;

    const std::string from = reader.activeFrom();
    const std::string to = reader.activeTo();
    const std::string region = reader.activeRegion();
    // Equal texts, "00:00:00" twice as the key wizards write it, or no
    // region: the hours are not restricted.
    if (from == to || region.empty()) {
        return;
    }

    // Any text the date library cannot turn into a window (not a time, or a
    // time so far past midnight that the window leaves the calendar) refuses
    // the key.
    try {
        const time_duration start = ReadTimeOfDay(from);
        const time_duration end = ReadTimeOfDay(to);

        // Without a zone the wall clock is UTC.
        const boost::local_time::time_zone_ptr zone = m_timeZoneDatabase.time_zone_from_region(region);
        const ptime wallNow = local_date_time(now, zone).local_time();

        // The window lies on the region's own date, so a key is usable during
        // its hours there whatever the date in UTC is at that moment. A start
        // or end that the region's clock skips or repeats on that date is no
        // instant at all: a start like that leaves the key unusable all day,
        // an end like that never ends the window.
        const boost::gregorian::date anchor = wallNow.date();
        const local_date_time windowStart(anchor, start, zone, local_date_time::NOT_DATE_TIME_ON_ERROR);
        const local_date_time windowEnd(anchor, end, zone, local_date_time::NOT_DATE_TIME_ON_ERROR);

        if (windowStart.is_not_a_date_time() || wallNow < windowStart.local_time()) {
            setCondition(NotActiveNow);
        } else if (!windowEnd.is_not_a_date_time() && windowEnd.local_time() < wallNow) {
            setCondition(NotActiveNow);
        }
    } catch (std::exception const& error) {
        WarnUnreadable("active hours", from + " - " + to, error);
        setCondition(NotActiveNow);
    }
}

template <class Reader>
void KeyValidator<Reader>::checkSession(Reader const& reader, ptime const& now)
{
    unsigned const duration = reader.sessionDuration();
    const std::string sessionDate = reader.sessionDate();
    if (duration == 0 || sessionDate.empty()) {
        return;
    }
    try {
        datetimetext::RequireReadableParts(sessionDate);
        const ptime sessionStart = boost::posix_time::time_from_string(sessionDate);
        if (sessionStart.is_special()) {
            throw std::invalid_argument("not a date and time");
        }
        // A session that ends exactly now has not elapsed.
        if (sessionStart + boost::posix_time::seconds(duration) < now) {
            setCondition(SessionElapsed);
        }
    } catch (std::exception const& error) {
        WarnUnreadable("session date", sessionDate, error);
        setCondition(SessionElapsed);
    }
}

template <class Reader>
void KeyValidator<Reader>::checkExpiration(Reader const& reader, ptime const& now)
{
    const std::string expirationDate = reader.expirationDate();
    try {
        // The key is unusable from 00:00 UTC of its expiration date on.
        datetimetext::RequireReadableParts(expirationDate);
        if (now.date() >= boost::gregorian::from_string(expirationDate)) {
            setCondition(HasExpiredDate);
        }
    } catch (std::exception const& error) {
        WarnUnreadable("expiration date", expirationDate, error);
        setCondition(HasExpiredDate);
    }
}

template class KeyValidator<DocumentKeyReader>;
template class KeyValidator<FolderKeyReader>;
