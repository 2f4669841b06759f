#include "gui/lib/localtimetexts.h"

#include <QLocale>

#include <ctime>
#include <utility>

namespace {
// The last second the toolkit converts by the C library's local time:
// 2037-12-31 23:59:59 UTC.
constexpr qint64 LastConvertedSecond = 2145916799;

// Reads the zone once for all the conversions of this object; the C
// library's localtime_r does not read it again.
long ReadZone()
{
    tzset();
    return timezone;
}

// The C library's local date and time of the second, with the milliseconds
// of msecs; invalid where it has none.
QDateTime LibraryLocalClock(qint64 msecs)
{
    std::time_t const seconds = std::time_t(msecs / 1000);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) {
        return QDateTime();
    }
    return QDateTime(QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                     QTime(local.tm_hour, local.tm_min, local.tm_sec, int(msecs % 1000)), Qt::UTC);
}
} // namespace

LocalTimeTexts::LocalTimeTexts(QString format)
    : m_format(std::move(format))
    , m_standardSecondsWest(ReadZone())
{
}

QString LocalTimeTexts::text(QDateTime const& utc) const
{
    if (!utc.isValid()) {
        return QString();
    }
    return m_locale.toString(localClock(utc), m_format);
}

QDateTime LocalTimeTexts::localClock(QDateTime const& utc) const
{
    QDateTime const moment = utc.toUTC();
    qint64 const msecs = moment.toMSecsSinceEpoch();
    if (msecs < 0) {
        return moment.addSecs(-qint64(m_standardSecondsWest));
    }
    if (msecs <= LastConvertedSecond * 1000) {
        return LibraryLocalClock(msecs);
    }
    // The same month, day and time of 2037 (not a leap year), moved back by
    // the days in between.
    QDate const date = moment.date();
    QDate const stand(2037, date.month(), date.month() == 2 && date.day() == 29 ? 28 : date.day());
    QDateTime const standClock = LibraryLocalClock(QDateTime(stand, moment.time(), Qt::UTC).toMSecsSinceEpoch());
    return standClock.isValid() ? standClock.addDays(stand.daysTo(date)) : standClock;
}
