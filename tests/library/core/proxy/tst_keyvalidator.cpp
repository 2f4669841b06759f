/*
 * Checks which refusal flags the document and folder key validators report for a given descriptor
 * at a given moment. A row starts from a descriptor that is usable at every moment, applies one
 * change, fixes the clock and the computer's zone, and compares the combined flags, where 0 means
 * usable. Clock and zone are state of the whole process, so they have to be set before a validator
 * is asked and are put back after each test. The zone database is loaded once, ahead of all tests.
 */
#include "core/lib/timezonedatabase.h"
#include "core/proxy/documentkeyvalidator.h"
#include "core/proxy/folderkeyvalidator.h"
#include "core/proxy/keyclock.h"
#include "resources/data/dataresources.h"

#include <QRegularExpression>
#include <QtTest>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdlib>
#include <ctime>
#include <functional>

namespace {

using DescriptorChange = std::function<void(SecurityDescriptor&)>;

// POSIX zone rules for the computer's own clock, so the month and weekday
// checks need no zone files: UTC, nine hours east (Tokyo), and New York.
char const* const Utc = "UTC0";
// In a POSIX rule the number is what must be added to local time to reach UTC, so a zone east of
// Greenwich has a negative one.
char const* const NineEast = "JST-9";

// Bits 1 to 19. EveryMonth (bits 1 to 12) and EveryDay (bits 13 to 19) split the same range:
// 0x01FFE | 0xFE000 = 0xFFFFE.
constexpr std::uint32_t EveryMonthAndDay = 0xFFFFE;
// The number of the month is its bit index, so July is bit 7.
constexpr std::uint32_t July = 1u << 7;
constexpr std::uint32_t June = 1u << 6;
// Weekdays count up from Sunday at bit 13, which puts Monday at bit 14.
constexpr std::uint32_t Sunday = 1u << 13;
constexpr std::uint32_t Monday = 1u << 14;
constexpr std::uint32_t EveryMonth = 0x01FFE;
constexpr std::uint32_t EveryDay = 0xFE000;

// A key usable at every moment: active in every month and on every day, no
// hours, no session, never expires, viewing granted.
void MakeUsable(SecurityDescriptor& descriptor)
{
    // Bit 0 switches the key on as a whole. The month and day bits cannot make up for it, as the
    // row "not active" shows.
    descriptor.set_active(0x1 | EveryMonthAndDay);
    descriptor.set_active_from("00:00:00");
    descriptor.set_active_to("00:00:00");
    descriptor.set_active_region("");
    descriptor.set_permissions(0x1);
    descriptor.set_session_duration(0);
    descriptor.set_expiration_date("9999-12-31 00:00:00.000000000000");
}

// The returned function copies the pointers, not the text behind them, and runs after the data
// function has returned. Pass string literals or other text that lives that long; the same holds
// for Session and Expires.
DescriptorChange Hours(char const* from, char const* to, char const* region)
{
    return [=](SecurityDescriptor& d) {
        d.set_active_from(from);
        d.set_active_to(to);
        d.set_active_region(region);
    };
}

DescriptorChange Active(std::uint32_t word)
{
    return [=](SecurityDescriptor& d) { d.set_active(word); };
}

DescriptorChange Session(unsigned seconds, char const* start)
{
    return [=](SecurityDescriptor& d) {
        d.set_session_duration(seconds);
        d.set_session_date(start);
    };
}

DescriptorChange Expires(char const* date)
{
    return [=](SecurityDescriptor& d) { d.set_expiration_date(date); };
}

const DescriptorChange NoChange = [](SecurityDescriptor&) {};

// tzset makes the C library read TZ again; setting the variable alone could leave the earlier zone
// in effect.
void SetLocalZone(char const* rule)
{
    qputenv("TZ", rule);
    tzset();
}

} // namespace

Q_DECLARE_METATYPE(DescriptorChange)

class TestKeyValidator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void conditions_data();
    void conditions();
    void keyWithoutDescriptorIsRefused();
    void unreadableValuesFailClosed_data();
    void unreadableValuesFailClosed();
    void clockFollowsTheSystemUnlessFixed();

private:
    void addRow(
        char const* name, DescriptorChange const& change, char const* now, char const* localZone, unsigned expected);
};

// QTest runs this before the other tests and skips them when it fails, so no region row is judged
// without its zones.
void TestKeyValidator::initTestCase()
{
    QVERIFY(resources::LoadTimeZoneDatabase());
}

// QTest calls this after each test function and after each row of a table. Without it, a time
// fixed by one row would still hold in the next test.
void TestKeyValidator::cleanup()
{
    KeyClock::useSystemClock();
    SetLocalZone(Utc);
}

// QTest matches streamed values to columns by position and type, so a change to the columns of
// conditions_data has to be repeated here.
void TestKeyValidator::addRow(
    char const* name, DescriptorChange const& change, char const* now, char const* localZone, unsigned expected)
{
    QTest::newRow(name) << change << QString(now) << QString(localZone) << expected;
}

void TestKeyValidator::conditions_data()
{
    QTest::addColumn<DescriptorChange>("change");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("localZone");
    QTest::addColumn<unsigned>("expected");

    // The baseline for the rows below. 1 July 2024 is a Monday, which is why the next rows take
    // away July and Monday.
    addRow("usable key", NoChange, "2024-07-01 12:00:00", Utc, 0);

    // Each condition alone.
    addRow("not active", Active(EveryMonthAndDay), "2024-07-01 12:00:00", Utc, NotActive);
    addRow("not in July", Active(0x1 | EveryDay | (EveryMonth & ~July)), "2024-07-01 12:00:00", Utc, NotActiveMonth);
    addRow("not on Monday", Active(0x1 | EveryMonth | (EveryDay & ~Monday)), "2024-07-01 12:00:00", Utc, NotActiveDay);
    addRow(
        "view permission denied", [](SecurityDescriptor& d) { d.set_permissions(0xFFFFFFFE); }, "2024-07-01 12:00:00",
        Utc, ViewPermissionDenied);

    // Month and weekday follow the computer's local date: 2024-06-30 15:30 UTC
    // is already Monday 1 July just after midnight nine hours east.
    addRow("local July while UTC is in June", Active(0x1 | EveryDay | July), "2024-06-30 15:30:00", NineEast, 0);
    addRow("local month is no longer June", Active(0x1 | EveryDay | June), "2024-06-30 15:30:00", NineEast,
           NotActiveMonth);
    addRow("local Monday while UTC is on Sunday", Active(0x1 | EveryMonth | Monday), "2024-06-30 15:30:00", NineEast,
           0);
    addRow("local day is no longer Sunday", Active(0x1 | EveryMonth | Sunday), "2024-06-30 15:30:00", NineEast,
           NotActiveDay);
    // The same instant as in the rows above gives the opposite date only because the local zone
    // differs.
    addRow("same instant judged in UTC: June and Sunday", Active(0x1 | June | Sunday), "2024-06-30 15:30:00", Utc, 0);

    // Active hours in the key's region, both ends inside the window.
    const DescriptorChange newYorkOffice = Hours("08:00:00", "17:00:00", "America/New_York");
    // New York is 4 hours behind UTC in July, so 11:59:59 UTC is 07:59:59 there, one second too
    // early.
    addRow("New York 07:59:59 EDT", newYorkOffice, "2024-07-01 11:59:59", Utc, NotActiveNow);
    addRow("New York 08:00:00 EDT", newYorkOffice, "2024-07-01 12:00:00", Utc, 0);
    addRow("New York 17:00:00 EDT", newYorkOffice, "2024-07-01 21:00:00", Utc, 0);
    addRow("New York 17:00:01 EDT", newYorkOffice, "2024-07-01 21:00:01", Utc, NotActiveNow);
    // In January the distance is 5 hours and 12:30 UTC is 07:30. With the summer offset it would
    // be 08:30 and the key would pass.
    addRow("New York 07:30 EST in winter", newYorkOffice, "2024-01-15 12:30:00", Utc, NotActiveNow);
    addRow("New York 08:00 EST in winter", newYorkOffice, "2024-01-15 13:00:00", Utc, 0);
    addRow("no region: hours not restricted", Hours("08:00:00", "17:00:00", ""), "2024-07-01 03:00:00", Utc, 0);
    // 03:00 UTC is 23:00 in New York and the key still passes: equal times mean no limit, not a
    // window of a single instant.
    addRow("equal times: hours not restricted", Hours("00:00:00", "00:00:00", "America/New_York"),
           "2024-07-01 03:00:00", Utc, 0);
    // Both ends are placed on the same date, so the end lies before the start. Here it is 23:00 in
    // New York, past the 06:00 end; in the next row it is 03:00, before the 22:00 start.
    addRow("window past midnight never opens, late", Hours("22:00:00", "06:00:00", "America/New_York"),
           "2024-07-02 03:00:00", Utc, NotActiveNow);
    addRow("window past midnight never opens, early", Hours("22:00:00", "06:00:00", "America/New_York"),
           "2024-07-01 07:00:00", Utc, NotActiveNow);
    // A region that the zone database does not know is not refused outright. Its hours are judged
    // in UTC instead.
    addRow("unknown region: UTC before the window", Hours("08:00:00", "17:00:00", "Mars/Olympus"),
           "2024-07-01 07:59:59", Utc, NotActiveNow);
    addRow("unknown region: UTC inside the window", Hours("08:00:00", "17:00:00", "Mars/Olympus"),
           "2024-07-01 08:00:00", Utc, 0);

    // East of UTC near local midnight: the window lies on the region's date.
    const DescriptorChange tokyoOffice = Hours("08:00:00", "17:00:00", "Asia/Tokyo");
    // 23:30 UTC on 1 July is 08:30 on 2 July in Tokyo. A window laid on the UTC date would have
    // closed hours ago.
    addRow("Tokyo 08:30 while UTC is on the day before", tokyoOffice, "2024-07-01 23:30:00", Utc, 0);
    addRow("Tokyo 07:59:59", tokyoOffice, "2024-07-01 22:59:59", Utc, NotActiveNow);
    addRow("Tokyo 17:00:01", tokyoOffice, "2024-07-02 08:00:01", Utc, NotActiveNow);

    // Daylight-saving changes in New York: a start that the clock skips or
    // repeats that day refuses the key all day; an end like that never ends
    // the window.
    addRow("start in the skipped hour", Hours("02:30:00", "23:00:00", "America/New_York"), "2024-03-10 16:00:00", Utc,
           NotActiveNow);
    // On 10 March the clock jumps from 02:00 to 03:00, so 02:30 never comes. On 11 March it exists
    // again, and 16:00 UTC is noon in New York, well inside the window.
    addRow("same start the next day", Hours("02:30:00", "23:00:00", "America/New_York"), "2024-03-11 16:00:00", Utc, 0);
    // 20:00 UTC is 16:00 in New York, long after 02:30, yet the key passes because the skipped end
    // sets no limit.
    addRow("end in the skipped hour", Hours("01:00:00", "02:30:00", "America/New_York"), "2024-03-10 20:00:00", Utc, 0);
    // On 3 November 01:30 comes twice, first in summer and then in winter time. It is noon in New
    // York at 17:00 UTC, after both, and the ambiguous start still refuses the key.
    addRow("start in the repeated hour", Hours("01:30:00", "23:00:00", "America/New_York"), "2024-11-03 17:00:00", Utc,
           NotActiveNow);
    addRow("same start the next day, winter time", Hours("01:30:00", "23:00:00", "America/New_York"),
           "2024-11-04 17:00:00", Utc, 0);

    // Session and expiry in UTC.
    addRow("session ends exactly now", Session(3600, "2024-07-01 11:00:00"), "2024-07-01 12:00:00", Utc, 0);
    // 3600 seconds from 11:00:00 end at 12:00:00. That instant still belongs to the session, so
    // refusal begins one second later.
    addRow("session ended a second ago", Session(3600, "2024-07-01 11:00:00"), "2024-07-01 12:00:01", Utc,
           SessionElapsed);
    addRow("fraction of the session date counts", Session(3600, "2024-07-01 11:00:00.999999999999"),
           "2024-07-01 12:00:00", Utc, 0);
    addRow("no session limit", Session(0, "2024-07-01 11:00:00"), "2024-07-02 12:00:00", Utc, 0);
    addRow("no session started", Session(3600, ""), "2024-07-02 12:00:00", Utc, 0);
    // The expiration date is the first day of refusal, counted from its first second. A key that
    // expires tomorrow works until 23:59:59 today.
    addRow("expires today", Expires("2024-07-01 00:00:00.000000000000"), "2024-07-01 00:00:00", Utc, HasExpiredDate);
    addRow("expires tomorrow", Expires("2024-07-02 00:00:00.000000000000"), "2024-07-01 23:59:59", Utc, 0);
    addRow("expired long ago", Expires("2019-05-01 00:00:00.000000000000"), "2024-07-01 12:00:00", Utc, HasExpiredDate);
    // The local date is already 1 July while UTC is still on 30 June. Unlike month and weekday,
    // expiry follows UTC.
    addRow("expiry by the UTC date, not the local one", Expires("2024-07-01 00:00:00.000000000000"),
           "2024-06-30 15:30:00", NineEast, 0);

    // Everything at once.
    addRow(
        "every condition",
        [](SecurityDescriptor& d) {
            // All seven conditions fail together, and 0x7F has seven bits set, so no check may
            // stop at the first failure. At 03:00 UTC it is 23:00 in New York, after the window,
            // and the session of 60 seconds ended at 00:01.
            d.set_active(0);
            d.set_active_from("08:00:00");
            d.set_active_to("17:00:00");
            d.set_active_region("America/New_York");
            d.set_session_duration(60);
            d.set_session_date("2024-07-01 00:00:00");
            d.set_expiration_date("2024-07-01 00:00:00.000000000000");
            d.set_permissions(0);
        },
        "2024-07-01 03:00:00", Utc, 0x7F);
}

void TestKeyValidator::conditions()
{
    QFETCH(DescriptorChange, change);
    QFETCH(QString, now);
    QFETCH(QString, localZone);
    QFETCH(unsigned, expected);

    SetLocalZone(localZone.toLatin1().constData());
    // Zone and clock are both fixed before either validator is built, so the result does not
    // depend on when or where the test runs.
    KeyClock::setUniversalTime(boost::posix_time::time_from_string(now.toStdString()));
    boost::local_time::tz_database const& zones = TheTimeZoneDatabase::instance()->getTimeZoneDatabase();

    DocumentKey documentKey;
    MakeUsable(*documentKey.mutable_document_key_security_descriptor());
    // The change comes after the baseline because it overwrites parts of it. In the other order
    // MakeUsable would undo the change.
    change(*documentKey.mutable_document_key_security_descriptor());
    QCOMPARE(DocumentKeyValidator(documentKey, zones).conditions(), expected);

    FolderKey folderKey;
    MakeUsable(*folderKey.mutable_folder_key_security_descriptor());
    change(*folderKey.mutable_folder_key_security_descriptor());
    // Both kinds of key get the same descriptor and must yield the same flags, so a rule changed
    // in one validator only fails here.
    QCOMPARE(FolderKeyValidator(folderKey, zones).conditions(), expected);
}

void TestKeyValidator::keyWithoutDescriptorIsRefused()
{
    KeyClock::setUniversalTime(boost::posix_time::time_from_string("2024-07-01 12:00:00"));
    boost::local_time::tz_database const& zones = TheTimeZoneDatabase::instance()->getTimeZoneDatabase();
    // The hours and session flags are not expected: with no region and no session date there is
    // nothing to judge. The active word and the permissions read as 0, which fails the other
    // checks.
    unsigned const expected = NotActive | NotActiveMonth | NotActiveDay | HasExpiredDate | ViewPermissionDenied;

    // One call covers one message, and the test fails if that message does not appear. It is
    // therefore repeated for the second validator.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("expiration date"));
    QCOMPARE(DocumentKeyValidator(DocumentKey(), zones).conditions(), expected);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("expiration date"));
    QCOMPARE(FolderKeyValidator(FolderKey(), zones).conditions(), expected);
}

// Each row spoils one text and expects only the flag of the condition that reads it. The remaining
// conditions still pass on the usable baseline.
void TestKeyValidator::unreadableValuesFailClosed_data()
{
    QTest::addColumn<DescriptorChange>("change");
    QTest::addColumn<unsigned>("expected");
    QTest::newRow("expiration date not a date") << Expires("someday") << unsigned(HasExpiredDate);
    QTest::newRow("expiration date empty") << Expires("") << unsigned(HasExpiredDate);
    // The form of this text is right, but February 2024 ends on the 29th.
    QTest::newRow("expiration day that does not exist")
        << Expires("2024-02-30 00:00:00.000000000000") << unsigned(HasExpiredDate);
    QTest::newRow("session date not a date") << Session(60, "yesterday") << unsigned(SessionElapsed);
    QTest::newRow("session date without time") << Session(60, "2024-07-01") << unsigned(SessionElapsed);
    QTest::newRow("active from not a time")
        << Hours("ab:00:00", "17:00:00", "America/New_York") << unsigned(NotActiveNow);
    // At 12:00 UTC it is 08:00 in New York, so the start is already reached and the refusal comes
    // from the end alone.
    QTest::newRow("active to empty") << Hours("08:00:00", "", "America/New_York") << unsigned(NotActiveNow);
    // 99999999 hours are about 11,400 years, which leads past the year 9999, where Boost's
    // calendar ends.
    QTest::newRow("active from beyond the calendar")
        << Hours("99999999:00:00", "17:00:00", "America/New_York") << unsigned(NotActiveNow);
    QTest::newRow("active to beyond the calendar, unknown region")
        << Hours("08:00:00", "99999999:00:00", "Mars/Olympus") << unsigned(NotActiveNow);
}

void TestKeyValidator::unreadableValuesFailClosed()
{
    QFETCH(DescriptorChange, change);
    QFETCH(unsigned, expected);
    KeyClock::setUniversalTime(boost::posix_time::time_from_string("2024-07-01 12:00:00"));
    DocumentKey key;
    MakeUsable(*key.mutable_document_key_security_descriptor());
    change(*key.mutable_document_key_security_descriptor());

    // Besides the flag, a warning that begins with these words must be logged, or the test fails.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Key refused"));
    QCOMPARE(DocumentKeyValidator(key, TheTimeZoneDatabase::instance()->getTimeZoneDatabase()).conditions(), expected);
}

void TestKeyValidator::clockFollowsTheSystemUnlessFixed()
{
    const boost::posix_time::ptime fixed = boost::posix_time::time_from_string("2001-02-03 04:05:06");
    KeyClock::setUniversalTime(fixed);
    QVERIFY(KeyClock::universalTime() == fixed);

    KeyClock::useSystemClock();
    const boost::posix_time::ptime system = boost::posix_time::second_clock::universal_time();
    const boost::posix_time::time_duration difference = KeyClock::universalTime() - system;
    // The two clock readings are taken one after the other, so they may differ slightly. If the
    // fixed time of 2001 were still in force, the gap would be years.
    QVERIFY(difference.abs() <= boost::posix_time::seconds(2));
}

QTEST_GUILESS_MAIN(TestKeyValidator)
#include "tst_keyvalidator.moc"
