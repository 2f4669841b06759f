#include "core/proxy/displaytext.h"

#include "core/proxy/keyreader.h"

#include <QtGlobal>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/format.hpp>

#include <exception>
#include <locale>
#include <sstream>

namespace displaytext {

namespace {

constexpr unsigned SecondsPerMinute = 60;
constexpr unsigned SecondsPerHour = 3600;

std::string Formatted(char const* pattern, unsigned value)
{
    return (boost::format(pattern) % value).str();
}

} // namespace

std::string PersonName(std::string const& first, std::string const& middle, bool hasMiddle, std::string const& last)
{
    return hasMiddle ? (boost::format("%1% %2% %3%") % first % middle % last).str()
                     : (boost::format("%1% %2%") % first % last).str();
}

std::string PersonNameAlphabetical(std::string const& first,
                                   std::string const& middle,
                                   bool hasMiddle,
                                   std::string const& last)
{
    return hasMiddle ? (boost::format("%1%, %2% %3%") % last % first % middle).str()
                     : (boost::format("%1%, %2%") % last % first).str();
}

std::string Date(std::string const& text, char const* pattern)
{
    if (text.empty()) {
        return std::string();
    }
    try {
        const boost::gregorian::date date = boost::gregorian::from_string(text);
        std::ostringstream stream;
        stream.imbue(std::locale(std::locale::classic(), new boost::gregorian::date_facet(pattern)));
        stream << date;
        return stream.str();
    } catch (std::exception const& error) {
        qWarning("Date text \"%s\" cannot be displayed: %s", text.c_str(), error.what());
        return std::string();
    }
}

std::string ActiveHours(std::string const& from, std::string const& to)
{
    if (from == to) {
        return std::string();
    }
    try {
        return (boost::format("%1% - %2%") % GetFormattedTime(from) % GetFormattedTime(to)).str();
    } catch (std::exception const& error) {
        qWarning("Active hours \"%s\" to \"%s\" cannot be displayed: %s", from.c_str(), to.c_str(), error.what());
        return std::string();
    }
}

std::string SessionDuration(unsigned seconds)
{
    if (seconds == 0) {
        return std::string();
    }
    if (seconds % SecondsPerHour != 0) {
        bool const oneMinute = seconds >= SecondsPerMinute && seconds < 2 * SecondsPerMinute;
        return Formatted(oneMinute ? "%1% minute" : "%1% minutes", seconds / SecondsPerMinute);
    }
    return Formatted(seconds == SecondsPerHour ? "%1% hour" : "%1% hours", seconds / SecondsPerHour);
}

} // namespace displaytext
