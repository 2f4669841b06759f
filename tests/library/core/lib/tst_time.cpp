/*
 * Checks arithmetic, conversion and comparison of Time values, which pair a time of day with a
 * zone. Zones are looked up by region name, so initTestCase loads the time zone table before the
 * other tests run. Conversion results for New York shift by an hour with the season, and the tests
 * that expect them ask newyorkdst about today's date. Reykjavik keeps the same offset all year and
 * serves as the fixed partner.
 */
#include "core/lib/time.h"
#include "newyorkdst.h"
#include "resources/data/dataresources.h"

#include <QtTest>

class TestTime : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void difference_data();
    void difference();
    void newYorkEightInReykjavik();
    void localTimeInOwnZone_data();
    void localTimeInOwnZone();
    void universalTime_data();
    void universalTime();
    void equalityIgnoresZones();
    void negativePartMakesWholeDurationNegative();
    void parsesDurationText();
    void keepsItsOwnZone();
};

namespace {
const std::string NewYork = "America/New_York";
const std::string Reykjavik = "Atlantic/Reykjavik";

bool NewYorkIsInDaylightSavingToday()
{
    return newyorkdst::IsSummerAtEight(QDate::currentDate());
}
} // namespace

void TestTime::initTestCase()
{
    // Qt Test skips the other tests when this one fails, so none of them runs without the table.
    QVERIFY(resources::LoadTimeZoneDatabase());
}

void TestTime::difference_data()
{
    QTest::addColumn<QTime>("first");
    QTest::addColumn<QTime>("second");
    QTest::addColumn<QString>("length");
    QTest::newRow("8 to 17") << QTime(8, 0) << QTime(17, 0) << "09:00";
    QTest::newRow("17 to 8") << QTime(17, 0) << QTime(8, 0) << "09:00";
    // The length is the plain distance on one day, 22 - 6 = 16 hours, not the 8 hours across
    // midnight.
    QTest::newRow("22 to 6 is not over midnight") << QTime(22, 0) << QTime(6, 0) << "16:00";
    QTest::newRow("minutes") << QTime(8, 30) << QTime(9, 15) << "00:45";
    QTest::newRow("same") << QTime(12, 0) << QTime(12, 0) << "00:00";
}

void TestTime::difference()
{
    QFETCH(QTime, first);
    QFETCH(QTime, second);
    QFETCH(QString, length);
    // The zones play no part in the length.
    const Time from(first.hour(), first.minute(), 0, TimeZone(NewYork));
    const Time to(second.hour(), second.minute(), 0, TimeZone(Reykjavik));
    // The difference is text without a sign: 8 to 17 and 17 to 8 both give 09:00.
    QCOMPARE(QString::fromStdString(from - to), length);
}

void TestTime::newYorkEightInReykjavik()
{
    const Time eight(8, 0, 0, TimeZone(NewYork));
    // Eight in New York is 12:00 in UTC at offset -4 and 13:00 at offset -5, and Reykjavik's clock
    // shows UTC.
    const std::string expected = NewYorkIsInDaylightSavingToday() ? "12:00 PM" : "01:00 PM";
    QCOMPARE(eight.getLocalTime(TimeZone(Reykjavik)), expected);
}

void TestTime::localTimeInOwnZone_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("morning") << QTime(8, 0) << "08:00 AM";
    QTest::newRow("afternoon") << QTime(17, 5) << "05:05 PM";
    QTest::newRow("noon") << QTime(12, 0) << "12:00 PM";
}

void TestTime::localTimeInOwnZone()
{
    QFETCH(QTime, time);
    QFETCH(QString, text);
    const Time local(time.hour(), time.minute(), 0, TimeZone(Reykjavik));
    QCOMPARE(QString::fromStdString(local.getLocalTime()), text);
    // Converting to the value's own zone must change nothing, so both forms share one expected
    // text.
    QCOMPARE(QString::fromStdString(local.getLocalTime(TimeZone(Reykjavik))), text);
}

void TestTime::universalTime_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("utc");
    QTest::newRow("Reykjavik") << QString::fromStdString(Reykjavik) << "08:00:00";
    QTest::newRow("New York") << QString::fromStdString(NewYork)
                              << (NewYorkIsInDaylightSavingToday() ? "12:00:00" : "13:00:00");
}

void TestTime::universalTime()
{
    QFETCH(QString, region);
    QFETCH(QString, utc);
    QCOMPARE(QString::fromStdString(Time(8, 0, 0, TimeZone(region.toStdString())).getUniversalTime()), utc);
}

void TestTime::equalityIgnoresZones()
{
    const Time newYork(8, 0, 0, TimeZone(NewYork));
    // 8:00 in each zone is a different instant, yet the two are equal: the clock reading decides.
    QVERIFY(newYork == Time(8, 0, 0, TimeZone(Reykjavik)));
    QVERIFY(!(newYork != Time(8, 0, 0, TimeZone(Reykjavik))));
    QVERIFY(newYork != Time(8, 0, 1, TimeZone(NewYork)));
    QVERIFY(!(newYork == Time(8, 0, 1, TimeZone(NewYork))));
}

void TestTime::negativePartMakesWholeDurationNegative()
{
    // One negative part negates the sum of all parts: -1, 30, 0 is -(1:30:00), not -1 hour plus 30
    // minutes, which would be -0:30.
    const Time time(-1, 30, 0, TimeZone(Reykjavik));
    QVERIFY(time.getTimeDuration() == -boost::posix_time::time_duration(1, 30, 0));
}

void TestTime::parsesDurationText()
{
    const Time parsed("08:30:15", TimeZone(NewYork));
    QVERIFY(parsed.getTimeDuration() == boost::posix_time::time_duration(8, 30, 15));
}

void TestTime::keepsItsOwnZone()
{
    // The zone is a temporary that ends with the full expression.
    const Time time(8, 0, 0, TimeZone(NewYork));
    QCOMPARE(time.getTimeZone().getRegion(), NewYork);
    // This is the standard abbreviation, so EST holds in summer too.
    QCOMPARE(time.getTimeZone().getTimeZoneStandardAbbrev(), std::string("EST"));
}

QTEST_GUILESS_MAIN(TestTime)
#include "tst_time.moc"
