#ifndef QUORVANE_CORE_LIB_I18N_H
#define QUORVANE_CORE_LIB_I18N_H

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <string>

// Zone and time texts are written in one fixed locale, so that they read the
// same on every machine whatever the user's own locale.
namespace i18n {
std::string GetLocale();

// The abbreviation that applies today in the user's default region.
std::string GetTimeZoneAbbrev();

// A date and time written with a Boost time-facet format ("%I:%M %p").
std::string FormatTime(boost::posix_time::ptime const& time, char const* format);

// A duration written with a Boost duration format ("%H:%M").
std::string FormatDuration(boost::posix_time::time_duration const& duration, char const* format);
} // namespace i18n

#endif
