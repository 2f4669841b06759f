#include "core/lib/i18n.h"

#include "core/lib/timezone.h"

#include <boost/date_time/posix_time/posix_time_io.hpp>

#include <locale>
#include <sstream>

namespace i18n {
namespace {
// The stream owns the facet through its locale.
template <typename Value>
std::string Format(Value const& value, boost::posix_time::time_facet* facet)
{
    std::ostringstream stream;
    stream.imbue(std::locale(std::locale(GetLocale().c_str()), facet));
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
    return Format(time, new boost::posix_time::time_facet(format));
}

std::string FormatDuration(boost::posix_time::time_duration const& duration, char const* format)
{
    auto* facet = new boost::posix_time::time_facet();
    facet->time_duration_format(format);
    return Format(duration, facet);
}
} // namespace i18n
