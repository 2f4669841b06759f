#ifndef QUORVANE_GUI_LIB_LOCALTIMETEXTS_H
#define QUORVANE_GUI_LIB_LOCALTIMETEXTS_H

#include <QDateTime>
#include <QLocale>
#include <QString>

// Server times shown in the machine's local time, for one listing. The
// toolkit's own conversion re-reads the zone (a look at the zone file) on
// every call, and a listing shows two times per row; this reads it once,
// when the object is made, and then converts each time the way the toolkit
// does: times before 1970 by the zone's standard offset, times after 2037
// by the same day of 2037, the rest by the C library's local time. Make one
// per listing: a later one sees a changed zone or default locale.
class LocalTimeTexts
{
public:
    // The display format, as QDateTime::toString takes it. It names no zone:
    // the texts are written from a UTC time that shows the local clock.
    explicit LocalTimeTexts(QString format);

    // The same text as QLocale().toString(utc.toLocalTime(), format), in
    // the digits of the default locale as it was when the object was made;
    // empty for an invalid time.
    QString text(QDateTime const& utc) const;

private:
    // The local date and time of day of the moment, held in a UTC time.
    QDateTime localClock(QDateTime const& utc) const;

    const QString m_format;
    // The default locale when the object is made.
    QLocale const m_locale;
    // The zone's standard offset, in seconds west of UTC.
    long const m_standardSecondsWest;
};

#endif
