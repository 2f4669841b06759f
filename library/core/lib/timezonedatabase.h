#ifndef QUORVANE_CORE_LIB_TIMEZONEDATABASE_H
#define QUORVANE_CORE_LIB_TIMEZONEDATABASE_H

#include <boost/date_time/local_time/local_time.hpp>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include <string>

// The table of every region the client knows, with its zone rules, plus the
// region the user chose at log-on. Keys and their active hours name regions
// of this table, so it must be the one table the whole client looks up.
class TimeZoneDatabase
{
public:
    TimeZoneDatabase() = default;
    virtual ~TimeZoneDatabase() = default;

    TimeZoneDatabase(TimeZoneDatabase const&) = delete;
    TimeZoneDatabase& operator=(TimeZoneDatabase const&) = delete;

    // Loads a zone-spec CSV file (header line, then one region per line).
    // Throws boost::local_time::data_not_accessible when the file cannot be
    // opened.
    void loadFromFile(std::string const& fileName);

    boost::local_time::tz_database const& getTimeZoneDatabase() const;

    // Remembers the region even when the table lacks it; the zone pointer is
    // then empty and the result false.
    bool setDefaultTimeZone(std::string const& region);
    std::string getDefaultTimeZoneRegion() const;
    boost::local_time::time_zone_ptr getDefaultTimeZonePtr() const;

private:
    boost::local_time::tz_database m_timeZoneDatabase;
    std::string m_defaultTimeZoneRegion;
    boost::local_time::time_zone_ptr m_defaultTimeZonePtr;
};

using TheTimeZoneDatabase = ACE_Singleton<TimeZoneDatabase, ACE_Null_Mutex>;

#endif
