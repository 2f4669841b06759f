/*
 * Checks LocalTimeTexts against a table in which each row names a zone, a moment in UTC and the
 * text expected for it in Western and in Arabic-Indic digits. The test puts the row's zone into
 * TZ, builds a fresh LocalTimeTexts and compares one text. The zone belongs to the whole process,
 * so it is put back after each row. Most rows sit at the edges of the calendar or of a clock
 * change, where adding a fixed offset to UTC would go wrong.
 */
#include "gui/lib/localtimetexts.h"

#include <QtTest>

// The texts are those the toolkit's own conversion, utc.toLocalTime()
// .toString(format), writes for the same times; they pin its quirks too:
// no daylight saving before 1970 and the rules of 2037 after it. Run once
// more under LC_ALL=ar_EG.UTF-8 (see CMakeLists.txt), whose digits the
// toolkit writes in Arabic-Indic.
class TestLocalTimeTexts : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void matchesTheToolkitsConversion_data();
    void matchesTheToolkitsConversion();

private:
    // Read when the test object is constructed, before a row has changed TZ, so it holds the zone
    // the process started with.
    const QByteArray m_testZone = qgetenv("TZ");
};

// Qt Test calls this after each data row, also when a check failed and left the test function
// early, so a row's zone can't leak into what runs next.
void TestLocalTimeTexts::cleanup()
{
    qputenv("TZ", m_testZone);
}

void TestLocalTimeTexts::matchesTheToolkitsConversion_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("utc");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("arabicText");
    // Qt::UTC matters here: without it the numbers would be taken as local time of whatever zone
    // is set while the table is built.
    auto const utc = [](int y, int mo, int d, int h, int mi, int s) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
    };
    const QByteArray newYork("America/New_York");
    QTest::newRow("winter") << newYork << utc(2020, 1, 15, 12, 0, 0) << "2020-01-15 07:00:00"
                            << "٢٠٢٠-٠١-١٥ ٠٧:٠٠:٠٠";
    QTest::newRow("summer") << newYork << utc(2020, 7, 1, 12, 0, 0) << "2020-07-01 08:00:00"
                            << "٢٠٢٠-٠٧-٠١ ٠٨:٠٠:٠٠";
    // New York goes from UTC-5 to UTC-4 at 07:00 UTC on this day. One second earlier the old
    // offset still holds: 06:59:59 less five hours is 01:59:59.
    QTest::newRow("last second before clocks go forward")
        << newYork << utc(2020, 3, 8, 6, 59, 59) << "2020-03-08 01:59:59"
        << "٢٠٢٠-٠٣-٠٨ ٠١:٥٩:٥٩";
    // One second after the row above, 07:00:00 less four hours is 03:00:00, so no text shows an
    // hour of 02 on this day.
    QTest::newRow("clocks gone forward") << newYork << utc(2020, 3, 8, 7, 0, 0) << "2020-03-08 03:00:00"
                                         << "٢٠٢٠-٠٣-٠٨ ٠٣:٠٠:٠٠";
    // 05:30 UTC still falls under UTC-4 and gives 01:30.
    QTest::newRow("repeated hour, first") << newYork << utc(2020, 11, 1, 5, 30, 0) << "2020-11-01 01:30:00"
                                          << "٢٠٢٠-١١-٠١ ٠١:٣٠:٠٠";
    // An hour later UTC-5 applies and 06:30 gives 01:30 again. Two different moments share one
    // text, so a text can't be turned back into its moment.
    QTest::newRow("repeated hour, second") << newYork << utc(2020, 11, 1, 6, 30, 0) << "2020-11-01 01:30:00"
                                           << "٢٠٢٠-١١-٠١ ٠١:٣٠:٠٠";
    // 03:00 less five hours crosses midnight backwards, and the day before is February 28.
    QTest::newRow("leap day back to the day before") << newYork << utc(2020, 2, 29, 3, 0, 0) << "2020-02-28 22:00:00"
                                                     << "٢٠٢٠-٠٢-٢٨ ٢٢:٠٠:٠٠";
    QTest::newRow("epoch") << newYork << utc(1970, 1, 1, 0, 0, 0) << "1969-12-31 19:00:00"
                           << "١٩٦٩-١٢-٣١ ١٩:٠٠:٠٠";
    QTest::newRow("last second before the epoch") << newYork << utc(1969, 12, 31, 23, 59, 59) << "1969-12-31 18:59:59"
                                                  << "١٩٦٩-١٢-٣١ ١٨:٥٩:٥٩";
    // With summer time this would read 08:00; the expected 07:00 is the plain UTC-5.
    QTest::newRow("summer before 1970 in standard time")
        << newYork << utc(1969, 7, 1, 12, 0, 0) << "1969-07-01 07:00:00"
        << "١٩٦٩-٠٧-٠١ ٠٧:٠٠:٠٠";
    QTest::newRow("null date") << newYork << utc(1753, 1, 1, 0, 0, 0) << "1752-12-31 19:00:00"
                               << "١٧٥٢-١٢-٣١ ١٩:٠٠:٠٠";
    // The calendar has no year 0, so the day before January 1 of year 1 lies in year -1, written
    // as a minus sign and four digits.
    QTest::newRow("first day of the calendar") << newYork << utc(1, 1, 1, 0, 0, 0) << "-0001-12-31 19:00:00"
                                               << "-٠٠٠١-١٢-٣١ ١٩:٠٠:٠٠";
    QTest::newRow("last second by the C library") << newYork << utc(2037, 12, 31, 23, 59, 59) << "2037-12-31 18:59:59"
                                                  << "٢٠٣٧-١٢-٣١ ١٨:٥٩:٥٩";
    // Summer time began on March 8 in 2037, on March 14 in 2038.
    QTest::newRow("after 2037 by the rules of 2037") << newYork << utc(2038, 3, 9, 12, 0, 0) << "2038-03-09 08:00:00"
                                                     << "٢٠٣٨-٠٣-٠٩ ٠٨:٠٠:٠٠";
    QTest::newRow("leap day after 2037") << newYork << utc(2040, 2, 29, 12, 0, 0) << "2040-02-29 07:00:00"
                                         << "٢٠٤٠-٠٢-٢٩ ٠٧:٠٠:٠٠";
    // Tokyo is nine hours ahead, so the local time passes the end of 9999. The year then takes
    // five digits although the format asks for yyyy.
    QTest::newRow("into the year 10000") << QByteArray("Asia/Tokyo") << utc(9999, 12, 31, 23, 59, 59)
                                         << "10000-01-01 08:59:59"
                                         << "١٠٠٠٠-٠١-٠١ ٠٨:٥٩:٥٩";
    QTest::newRow("half-hour offset") << QByteArray("Asia/Kolkata") << utc(2019, 5, 6, 13, 45, 10)
                                      << "2019-05-06 19:15:10"
                                      << "٢٠١٩-٠٥-٠٦ ١٩:١٥:١٠";
    // Lord Howe moves its clocks by half an hour only: UTC+11 in January, which is its summer, and
    // UTC+10:30 in July.
    QTest::newRow("half-hour summer time, summer")
        << QByteArray("Australia/Lord_Howe") << utc(2020, 1, 15, 12, 0, 0) << "2020-01-15 23:00:00"
        << "٢٠٢٠-٠١-١٥ ٢٣:٠٠:٠٠";
    QTest::newRow("half-hour summer time, winter")
        << QByteArray("Australia/Lord_Howe") << utc(2020, 7, 15, 12, 0, 0) << "2020-07-15 22:30:00"
        << "٢٠٢٠-٠٧-١٥ ٢٢:٣٠:٠٠";
    QTest::newRow("UTC") << QByteArray("UTC") << utc(2019, 5, 6, 13, 45, 10) << "2019-05-06 13:45:10"
                         << "٢٠١٩-٠٥-٠٦ ١٣:٤٥:١٠";
    // An invalid time must give an empty text under either locale.
    QTest::newRow("invalid time") << newYork << QDateTime() << QString() << QString();
}

void TestLocalTimeTexts::matchesTheToolkitsConversion()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, utc);
    QFETCH(QString, text);
    QFETCH(QString, arabicText);
    // Each row's object is made after the zone changed: it must read the new
    // one.
    qputenv("TZ", zone);
    const LocalTimeTexts texts(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // LC_ALL picks the column: under ar_EG.UTF-8 the Arabic-Indic text is expected, otherwise the
    // one in Western digits.
    QCOMPARE(texts.text(utc), qgetenv("LC_ALL").startsWith("ar_") ? arabicText : text);
}

QTEST_MAIN(TestLocalTimeTexts)
#include "tst_localtimetexts.moc"
