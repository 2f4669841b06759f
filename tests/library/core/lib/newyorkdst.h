#ifndef QUORVANE_TESTS_NEWYORKDST_H
#define QUORVANE_TESTS_NEWYORKDST_H

#include <QDate>
#include <QDateTime>

// New York's daylight-saving rule, counted on the calendar independently of
// the zone table: from the second Sunday of March to the first Sunday of
// November, 02:00 local time.
namespace newyorkdst {
inline QDate NthSunday(int year, int month, int n)
{
    QDate day(year, month, 1);
    while (day.dayOfWeek() != Qt::Sunday) {
        day = day.addDays(1);
    }
    return day.addDays(7 * (n - 1));
}

inline QDate Start(int year)
{
    return NthSunday(year, 3, 2);
}

inline QDate End(int year)
{
    return NthSunday(year, 11, 1);
}

// Whether 08:00 New York time on the date falls in daylight saving.
inline bool IsSummerAtEight(QDate const& date)
{
    return Start(date.year()) <= date && date < End(date.year());
}

// Whether midnight at the start of the date falls in daylight saving.
inline bool IsSummerAtMidnight(QDate const& date)
{
    return Start(date.year()) < date && date <= End(date.year());
}
} // namespace newyorkdst

#endif
