#include "core/proxy/displaytext.h"

#include "core/lib/datetimetext.h"

#include "core/proxy/keyreader.h"

#include <QtGlobal>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/format.hpp>

#include <cctype>
#include <exception>
#include <locale>
#include <optional>
#include <sstream>

namespace displaytext {

namespace {

constexpr unsigned SecondsPerMinute = 60;
constexpr unsigned SecondsPerHour = 3600;

std::string Formatted(char const* pattern, unsigned value)
{
    return (boost::format(pattern) % value).str();
}

// The year, month and day that start a date text, or nothing when the text
// does not start so. The date parser is handed only that prefix, with no
// more digits than a date has: on longer digit runs from the server it
// overflows its integers.
std::optional<std::string> DatePrefix(std::string const& text)
{
    auto const isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    std::size_t position = 0;
    for (std::size_t const maximumDigits : {4, 2, 2}) {
        if (position > 0) {
            if (position >= text.size() || std::string(",-. /").find(text[position]) == std::string::npos) {
                return std::nullopt;
            }
            ++position;
        }
        std::size_t const start = position;
        while (position < text.size() && isDigit(text[position])) {
            ++position;
        }
        if (position == start || position - start > maximumDigits) {
            return std::nullopt;
        }
    }
    return text.substr(0, position);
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
    std::optional<std::string> const prefix = DatePrefix(text);
    if (!prefix) {
        qWarning("Date text \"%s\" cannot be displayed: not a date", datetimetext::Printable(text).c_str());
        return std::string();
    }
    try {
        const boost::gregorian::date date = boost::gregorian::from_string(*prefix);
        std::ostringstream stream;
        stream.imbue(std::locale(std::locale::classic(), new boost::gregorian::date_facet(pattern)));
        stream << date;
        return stream.str();
    } catch (std::exception const& error) {
        qWarning("Date text \"%s\" cannot be displayed: %s", datetimetext::Printable(text).c_str(), error.what());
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
