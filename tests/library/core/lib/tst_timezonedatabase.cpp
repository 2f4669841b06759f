/*
 * Checks the time zone database, both the shared instance and its loading from a file. The tests
 * build on one another: Qt Test runs the slots in the order of declaration, the first looks at the
 * shared instance before any load, and loadsFromCompiledInResource fills it for those that follow.
 * The last test uses a database of its own to see what a failed load leaves behind.
 */
#include "core/lib/timezonedatabase.h"
#include "resources/data/dataresources.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using boost::gregorian::date;
using boost::posix_time::hours;
using boost::posix_time::ptime;

class TestTimeZoneDatabase : public QObject
{
    Q_OBJECT

private slots:
    // Has to stay first, since the shared instance keeps its default region from test to test.
    void defaultRegionIsEmptyBeforeLoading();
    void compiledInTableIsBoostsOwn();
    void loadsFromCompiledInResource();
    void regionListIsTheWholeTableInByteOrder();
    void newYorkCarriesItsRules();
    void setDefaultTimeZone_data();
    void setDefaultTimeZone();
    void missingFileThrowsWithItsName();
};

void TestTimeZoneDatabase::defaultRegionIsEmptyBeforeLoading()
{
    QVERIFY(TheTimeZoneDatabase::instance()->getDefaultTimeZoneRegion().empty());
}

void TestTimeZoneDatabase::compiledInTableIsBoostsOwn()
{
    resources::InitializeDataResources();
    QFile table(":resources/resource.tmz");
    QVERIFY(table.open(QIODevice::ReadOnly));
    // The digest covers every byte, so replacing the table calls for a new value here and perhaps
    // a new region count below.
    QCOMPARE(QCryptographicHash::hash(table.readAll(), QCryptographicHash::Md5).toHex(),
             QByteArray("ffd156feeb7b3971e7e8e8f407a9b09a"));
}

void TestTimeZoneDatabase::loadsFromCompiledInResource()
{
    QVERIFY(resources::LoadTimeZoneDatabase());
}

void TestTimeZoneDatabase::regionListIsTheWholeTableInByteOrder()
{
    const std::vector<std::string> regions = TheTimeZoneDatabase::instance()->getTimeZoneDatabase().region_list();
    QCOMPARE(regions.size(), std::size_t(519));
    QCOMPARE(regions.front(), std::string("Africa/Abidjan"));
    QCOMPARE(regions.back(), std::string("Pacific/Yap"));
    QVERIFY(std::is_sorted(regions.cbegin(), regions.cend()));
}

void TestTimeZoneDatabase::newYorkCarriesItsRules()
{
    const boost::local_time::time_zone_ptr zone =
        TheTimeZoneDatabase::instance()->getTimeZoneDatabase().time_zone_from_region("America/New_York");
    // Ends the test on a null pointer, before the lines below dereference it.
    QVERIFY(zone);
    QCOMPARE(zone->std_zone_abbrev(), std::string("EST"));
    QCOMPARE(zone->std_zone_name(), std::string("Eastern Standard Time"));
    QCOMPARE(zone->dst_zone_abbrev(), std::string("EDT"));
    QCOMPARE(zone->dst_zone_name(), std::string("Eastern Daylight Time"));
    // The base offset leaves saving out: in summer the two add up to -5 + 1 = -4 hours.
    QVERIFY(zone->base_utc_offset() == hours(-5));
    QVERIFY(zone->dst_offset() == hours(1));
    // The rules are worked out for the year asked for; in 2020 the second Sunday of March is the
    // 8th and the first Sunday of November is the 1st.
    QVERIFY(zone->dst_local_start_time(2020) == ptime(date(2020, 3, 8), hours(2)));
    QVERIFY(zone->dst_local_end_time(2020) == ptime(date(2020, 11, 1), hours(2)));
}

void TestTimeZoneDatabase::setDefaultTimeZone_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("daylightSaving");
    QTest::newRow("Reykjavik") << "Atlantic/Reykjavik" << true << false;
    QTest::newRow("New York") << "America/New_York" << true << true;
    QTest::newRow("not in the table") << "Europe/Atlantis" << false << false;
}

void TestTimeZoneDatabase::setDefaultTimeZone()
{
    QFETCH(QString, region);
    QFETCH(bool, found);
    QFETCH(bool, daylightSaving);
    TimeZoneDatabase* database = TheTimeZoneDatabase::instance();

    QCOMPARE(database->setDefaultTimeZone(region.toStdString()), found);
    // The name is kept even when the lookup fails, so after Europe/Atlantis the region reads
    // Europe/Atlantis although the call returned false.
    QCOMPARE(database->getDefaultTimeZoneRegion(), region.toStdString());
    if (found) {
        QCOMPARE(database->getDefaultTimeZonePtr()->has_dst(), daylightSaving);
    }
}

void TestTimeZoneDatabase::missingFileThrowsWithItsName()
{
    QTemporaryDir directory;
    // A new temporary directory is empty, so the file is sure to be absent.
    const std::string fileName = directory.filePath("absent.tmz").toStdString();
    TimeZoneDatabase database;
    try {
        database.loadFromFile(fileName);
        QFAIL("a missing file was loaded");
    } catch (boost::local_time::data_not_accessible const& error) {
        QCOMPARE(std::string(error.what()), "Unable to locate or access the required datafile. Filespec: " + fileName);
    }
    QVERIFY(database.getTimeZoneDatabase().region_list().empty());
}

QTEST_GUILESS_MAIN(TestTimeZoneDatabase)
#include "tst_timezonedatabase.moc"
