#include "core/proxy/displaytext.h"

#include "core/lib/datetimetext.h"

#include "core/proxy/keyreader.h"

#include <QtGlobal>

#include <boost/date_time/gregorian/gregorian.hpp>

#include <cctype>
#include <exception>
#include <optional>
#include <string_view>

namespace displaytext {

namespace {

constexpr unsigned SecondsPerMinute = 60;
constexpr unsigned SecondsPerHour = 3600;

struct DateParts
{
    unsigned short year;
    unsigned short month;
    unsigned short day;
};

// The year, month and day that start a date text, or nothing when the text
// does not start so. No part has more digits than a date has: the date
// library overflows its integers on longer digit runs from the server.
std::optional<DateParts> LeadingDate(std::string const& text)
{
    auto const isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    std::size_t position = 0;
    unsigned short parts[3] = {};
    std::size_t const maximumDigits[3] = {4, 2, 2};
    for (std::size_t part = 0; part < 3; ++part) {
        if (part > 0) {
            if (position >= text.size() || std::string_view(",-. /").find(text[position]) == std::string_view::npos) {
                return std::nullopt;
            }
            ++position;
        }
        std::size_t const start = position;
        while (position < text.size() && isDigit(text[position])) {
            parts[part] = static_cast<unsigned short>(parts[part] * 10 + (text[position] - '0'));
            ++position;
        }
        if (position == start || position - start > maximumDigits[part]) {
            return std::nullopt;
        }
    }
    return DateParts{parts[0], parts[1], parts[2]};
}

// The date written by the pattern's %Y, %m, %d and %y, as the classic
// locale writes them; every other character of the pattern as it stands.
// Written here rather than through a stream with its own locale: a key list
// writes two dates for each of a hundred thousand keys.
std::string WrittenDate(boost::gregorian::date const& date, char const* pattern)
{
    auto const twoDigits = [](std::string& text, unsigned value) {
        text += char('0' + value / 10 % 10);
        text += char('0' + value % 10);
    };
    unsigned const year = date.year();
    std::string text;
    for (char const* at = pattern; *at != '\0'; ++at) {
        if (*at != '%' || at[1] == '\0') {
            text += *at;
            continue;
        }
        switch (*++at) {
        case 'Y':
            text += std::to_string(year);
            break;
        case 'y':
            twoDigits(text, year % 100);
            break;
        case 'm':
            twoDigits(text, date.month().as_number());
            break;
        case 'd':
            twoDigits(text, date.day().as_number());
            break;
        default:
            text += '%';
            text += *at;
            break;
        }
    }
    return text;
}

} // namespace

std::string PersonName(std::string const& first, std::string const& middle, bool hasMiddle, std::string const& last)
{
    return hasMiddle ? first + ' ' + middle + ' ' + last : first + ' ' + last;
}

std::string PersonNameAlphabetical(std::string const& first,
                                   std::string const& middle,
                                   bool hasMiddle,
                                   std::string const& last)
{
    return hasMiddle ? last + ", " + first + ' ' + middle : last + ", " + first;
}

std::string Date(std::string const& text, char const* pattern)
{
    if (text.empty()) {
        return std::string();
    }
    std::optional<DateParts> const parts = LeadingDate(text);
    if (!parts) {
        qWarning("Date text \"%s\" cannot be displayed: not a date", datetimetext::Printable(text).c_str());
        return std::string();
    }
    try {
        return WrittenDate(boost::gregorian::date(parts->year, parts->month, parts->day), pattern);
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
        return GetFormattedTime(from) + " - " + GetFormattedTime(to);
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
        unsigned const minutes = seconds / SecondsPerMinute;
        return std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
    }
    unsigned const hours = seconds / SecondsPerHour;
    return std::to_string(hours) + (hours == 1 ? " hour" : " hours");
}

} // namespace displaytext
