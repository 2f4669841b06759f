#include "core/lib/i18n.h"

#include "core/lib/timezone.h"

#include <boost/date_time/posix_time/posix_time_io.hpp>

#include <locale>
#include <map>
#include <sstream>
#include <tuple>
#include <utility>

namespace i18n {
namespace {
enum class Written
{
    Time,
    Duration
};

// The locale that writes values of that kind in that format. Building the
// facet and its locale costs far more than writing one value, and a table
// of zones writes a thousand times in a row: each thread keeps the locale of
// every locale name and format it has written with (the program's own few
// constants), so that a change of the locale name takes effect at once.
std::locale const& LocaleFor(Written written, char const* format)
{
    using Key = std::tuple<Written, std::string, std::string>;
    thread_local std::map<Key, std::locale> locales;
    Key key(written, GetLocale(), format);
    auto found = locales.find(key);
    if (found == locales.end()) {
        // The locale owns the facet.
        auto* const facet =
            written == Written::Time ? new boost::posix_time::time_facet(format) : new boost::posix_time::time_facet();
        if (written == Written::Duration) {
            facet->time_duration_format(format);
        }
        std::locale const named(std::get<1>(key).c_str());
        found = locales.emplace(std::move(key), std::locale(named, facet)).first;
    }
    return found->second;
}

template <typename Value>
std::string Format(Value const& value, Written written, char const* format)
{
    std::ostringstream stream;
    stream.imbue(LocaleFor(written, format));
    stream << value;
    return stream.str();
}
} // namespace

std::string GetLocale()
{
    return "C";
}

std::string GetTimeZoneAbbrev()
{
    return TimeZone(TimeZone::DefaultRegion).getTimeZoneAbbrev();
}

std::string FormatTime(boost::posix_time::ptime const& time, char const* format)
{
    return Format(time, Written::Time, format);
}

std::string FormatDuration(boost::posix_time::time_duration const& duration, char const* format)
{
    return Format(duration, Written::Duration, format);
}
} // namespace i18n
