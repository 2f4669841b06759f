#ifndef QUORVANE_CORE_LIB_TIMEZONE_H
#define QUORVANE_CORE_LIB_TIMEZONE_H

#include <boost/date_time/local_time/local_time.hpp>

#include <string>

// The zone of one region of the time-zone table, with its abbreviations and
// this year's daylight-saving period.
class TimeZone
{
public:
    // Any value other than UniversalRegion stands for the default region;
    // the fixed underlying type makes every int a value of the type.
    enum Region : int
    {
        UniversalRegion = 0, // "Atlantic/Reykjavik": UTC, no daylight saving
        DefaultRegion = 1 // the region the user chose at log-on
    };

    explicit TimeZone(Region region);
    explicit TimeZone(std::string const& region);

    std::string getRegion() const;
    boost::local_time::time_zone_ptr getTimeZone() const;
    std::string getTimeZoneStandardAbbrev() const;
    std::string getTimeZoneDaylightSavingTimeAbbrev() const;
    bool hasDaylightSavingTime() const;

    // "%m/%d/%y - %m/%d/%y" for this year; empty without daylight saving or
    // when the period runs over the new year.
    std::string getDaylightSavingTimePeriod() const;

    // The daylight-saving abbreviation when today (UTC) lies in this year's
    // period, else the standard one.
    std::string getTimeZoneAbbrev() const;
    bool daylightSavingTimeContains(boost::posix_time::ptime const& time) const;

private:
    // The zone of a region missing from the table is a programming error.
    boost::local_time::time_zone const& zone() const;

    std::string m_region;
    boost::local_time::time_zone_ptr m_timeZone;
};

#endif
