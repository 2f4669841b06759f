/*
 * Checks what TimeZone reports for a region: abbreviations, this year's daylight saving period,
 * and whether a moment lies inside it. Zones come from the shared time zone database, which
 * initTestCase must load first. regionConstructor and abbrevFollowsTodaysSeason change the default
 * region of that shared instance, and each sets the region it needs before relying on it. New
 * York, Sydney and Reykjavik stand for three cases: saving within one calendar year, saving across
 * the new year, and no saving.
 */
#include "core/lib/i18n.h"
#include "core/lib/timezone.h"
#include "core/lib/timezonedatabase.h"
#include "newyorkdst.h"
#include "resources/data/dataresources.h"

#include <QtTest>

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::ptime;
using boost::posix_time::seconds;

class TestTimeZone : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void abbreviations_data();
    void abbreviations();
    void regionConstructor_data();
    void regionConstructor();
    void newYorkPeriodIsThisYears();
    void periodIsEmpty_data();
    void periodIsEmpty();
    void daylightSavingTimeContains_data();
    void daylightSavingTimeContains();
    void abbrevFollowsTodaysSeason();
};

void TestTimeZone::initTestCase()
{
    QVERIFY(resources::LoadTimeZoneDatabase());
}

void TestTimeZone::abbreviations_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("standard");
    QTest::addColumn<QString>("daylightSaving");
    QTest::addColumn<bool>("hasDaylightSaving");
    QTest::newRow("New York") << "America/New_York"
                              << "EST"
                              << "EDT" << true;
    QTest::newRow("Reykjavik") << "Atlantic/Reykjavik"
                               << "GMT"
                               << "" << false;
    QTest::newRow("Sydney") << "Australia/Sydney"
                            << "AEST"
                            << "AEDT" << true;
}

void TestTimeZone::abbreviations()
{
    QFETCH(QString, region);
    QFETCH(QString, standard);
    QFETCH(QString, daylightSaving);
    QFETCH(bool, hasDaylightSaving);
    const TimeZone zone(region.toStdString());
    QCOMPARE(zone.getRegion(), region.toStdString());
    // A null pointer here would mean that the region was not found in the table.
    QVERIFY(zone.getTimeZone());
    QCOMPARE(QString::fromStdString(zone.getTimeZoneStandardAbbrev()), standard);
    QCOMPARE(QString::fromStdString(zone.getTimeZoneDaylightSavingTimeAbbrev()), daylightSaving);
    QCOMPARE(zone.hasDaylightSavingTime(), hasDaylightSaving);
}

void TestTimeZone::regionConstructor_data()
{
    QTest::addColumn<int>("region");
    QTest::addColumn<QString>("defaultRegion");
    QTest::addColumn<QString>("expected");
    // The universal zone is Atlantic/Reykjavik whatever the default is; a different default is set
    // here to tell the two apart.
    QTest::newRow("universal") << int(TimeZone::UniversalRegion) << "America/New_York"
                               << "Atlantic/Reykjavik";
    QTest::newRow("default") << int(TimeZone::DefaultRegion) << "Asia/Tokyo"
                             << "Asia/Tokyo";
    // The number 7 gives the default region, just as DefaultRegion does.
    QTest::newRow("other value") << 7 << "Europe/Paris"
                                 << "Europe/Paris";
}

void TestTimeZone::regionConstructor()
{
    QFETCH(int, region);
    QFETCH(QString, defaultRegion);
    QFETCH(QString, expected);
    // The default has to be in place before the zone is built, because two of the rows expect the
    // constructor to pick it up.
    QVERIFY(TheTimeZoneDatabase::instance()->setDefaultTimeZone(defaultRegion.toStdString()));
    const TimeZone zone(static_cast<TimeZone::Region>(region));
    QCOMPARE(zone.getRegion(), expected.toStdString());
    // Compares pointers, so the zone must hold the database's own entry; an equal copy would fail.
    QVERIFY(zone.getTimeZone()
            == TheTimeZoneDatabase::instance()->getTimeZoneDatabase().time_zone_from_region(expected.toStdString()));
}

void TestTimeZone::newYorkPeriodIsThisYears()
{
    int const year = QDate::currentDate().year();
    // The period depends on the year of the run, so the expected text is computed; for 2020 it is
    // 03/08/20 - 11/01/20.
    const QString expected =
        newyorkdst::Start(year).toString("MM/dd/yy") + " - " + newyorkdst::End(year).toString("MM/dd/yy");
    QCOMPARE(QString::fromStdString(TimeZone("America/New_York").getDaylightSavingTimePeriod()), expected);
}

void TestTimeZone::periodIsEmpty_data()
{
    QTest::addColumn<QString>("region");
    QTest::newRow("no daylight saving") << "Atlantic/Reykjavik";
    // Sydney's saving starts in October and ends in April, so within one calendar year the end
    // comes before the start, and the text is empty as for a zone without saving.
    QTest::newRow("period over the new year") << "Australia/Sydney";
}

void TestTimeZone::periodIsEmpty()
{
    QFETCH(QString, region);
    QVERIFY(TimeZone(region.toStdString()).getDaylightSavingTimePeriod().empty());
}

void TestTimeZone::daylightSavingTimeContains_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<bool>("contained");
    auto const at = [](int y, int mo, int d, int h, int mi, int s) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
    };
    QTest::newRow("NY winter") << "America/New_York" << at(2020, 1, 15, 12, 0, 0) << false;
    QTest::newRow("NY summer") << "America/New_York" << at(2020, 7, 1, 12, 0, 0) << true;
    // The period is half open in local clock time: 02:00:00 on the start day is inside, and
    // 02:00:00 on the end day is already outside.
    QTest::newRow("NY before start") << "America/New_York" << at(2020, 3, 8, 1, 59, 59) << false;
    QTest::newRow("NY at start") << "America/New_York" << at(2020, 3, 8, 2, 0, 0) << true;
    QTest::newRow("NY before end") << "America/New_York" << at(2020, 11, 1, 1, 59, 59) << true;
    QTest::newRow("NY at end") << "America/New_York" << at(2020, 11, 1, 2, 0, 0) << false;
    // Both Sydney rows expect false, in line with the empty period text for saving that runs over
    // the new year.
    QTest::newRow("Sydney January") << "Australia/Sydney" << at(2020, 1, 15, 12, 0, 0) << false;
    QTest::newRow("Sydney July") << "Australia/Sydney" << at(2020, 7, 15, 12, 0, 0) << false;
    QTest::newRow("Reykjavik") << "Atlantic/Reykjavik" << at(2020, 7, 1, 12, 0, 0) << false;
}

void TestTimeZone::daylightSavingTimeContains()
{
    QFETCH(QString, region);
    QFETCH(QDateTime, time);
    QFETCH(bool, contained);
    const ptime moment(date(time.date().year(), time.date().month(), time.date().day()),
                       hours(time.time().hour()) + boost::posix_time::minutes(time.time().minute())
                           + seconds(time.time().second()));
    QCOMPARE(TimeZone(region.toStdString()).daylightSavingTimeContains(moment), contained);
}

void TestTimeZone::abbrevFollowsTodaysSeason()
{
    // The season comes from the UTC date, not from the machine's local date, which can differ by a
    // day.
    bool const summer = newyorkdst::IsSummerAtMidnight(QDateTime::currentDateTimeUtc().date());
    QCOMPARE(TimeZone("America/New_York").getTimeZoneAbbrev(), std::string(summer ? "EDT" : "EST"));
    // AEST is expected all year, January included.
    QCOMPARE(TimeZone("Australia/Sydney").getTimeZoneAbbrev(), std::string("AEST"));
    QCOMPARE(TimeZone("Atlantic/Reykjavik").getTimeZoneAbbrev(), std::string("GMT"));

    // GetTimeZoneAbbrev takes no zone and follows the default region, so that is set first.
    QVERIFY(TheTimeZoneDatabase::instance()->setDefaultTimeZone("Australia/Sydney"));
    QCOMPARE(i18n::GetTimeZoneAbbrev(), std::string("AEST"));
}

QTEST_GUILESS_MAIN(TestTimeZone)
#include "tst_timezone.moc"
