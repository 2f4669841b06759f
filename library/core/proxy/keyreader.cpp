#include "core/proxy/keyreader.h"

#include "core/lib/datetimetext.h"
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/format.hpp>

#include <locale>
#include <sstream>

std::string GetFormattedTime(std::string const& time)
{
    // Any date serves: only the time of day is printed.
    const std::string dateTime = (boost::format("%1% %2%") % "2001-01-01" % time).str();
    datetimetext::RequireReadableParts(time);
    const boost::posix_time::ptime parsed = boost::posix_time::time_from_string(dateTime);

    // The classic locale keeps "AM"/"PM" whatever the user's locale says.
    std::ostringstream stream;
    stream.imbue(std::locale(std::locale::classic(), new boost::posix_time::time_facet("%I:%M %p")));
    stream << parsed;
    return stream.str();
}
