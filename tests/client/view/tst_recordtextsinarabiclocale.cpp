/*
 * Compares texts built for records, requests and SQL with their expected C locale form while the
 * process runs in an Arabic locale. One test first proves that the locale is in force, by having
 * Qt itself write other digits. The formatting calls run while the data rows are filled, so the
 * data-driven test has nothing left to do but compare two strings.
 */
#include "core/lib/i18n.h"
#include "core/proto/db2sql_cast.h"
#include "core/proxy/displaytext.h"
#include "view/eventlog.h"

#include <QtTest>

#include <boost/date_time/posix_time/posix_time.hpp>

// Runs under LC_ALL=ar_EG.UTF-8 (see CMakeLists.txt), where Qt 5's own
// QDate/QTime/QDateTime::toString(format) write Arabic-Indic digits. Every
// text that goes into a record, a request or SQL must still come out in the
// C locale, as the validators and the server read it.
class TestRecordTextsInArabicLocale : public QObject
{
    Q_OBJECT

private slots:
    void theLocaleWritesOtherDigits();
    void textsAreWrittenInTheCLocale_data();
    void textsAreWrittenInTheCLocale();
};

void TestRecordTextsInArabicLocale::theLocaleWritesOtherDigits()
{
    // Without this the test below would pass whatever the code does.
    QCOMPARE(QLocale::system().name(), QStringLiteral("ar_EG"));
    // The escapes are the Arabic-Indic digits two, zero, two and four, the year 2024 as this
    // locale writes it.
    QCOMPARE(QDate(2024, 3, 5).toString(QStringLiteral("yyyy")), QString::fromUtf8("\u0662\u0660\u0662\u0664"));
}

void TestRecordTextsInArabicLocale::textsAreWrittenInTheCLocale_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const boost::posix_time::ptime evening(boost::gregorian::date(2024, 3, 5),
                                           boost::posix_time::time_duration(19, 5, 9));
    QTest::newRow("event log line") << EventLog::formatLine(
        QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)), "node1",
        "CEF:0|a") << QStringLiteral("<span style=\"white-space:pre\">Mar 05 07:08:09 node1 CEF:0|a</span>");
    // The largest 32-bit unsigned value: passed through a signed 32-bit integer it would come out
    // as -1, and with digit grouping it would hold separators.
    QTest::newRow("integer literal") << QString::fromStdString(db2sql_cast<Db2Type::INTEGER>(4294967295u))
                                     << QStringLiteral("4294967295");
    QTest::newRow("timestamp literal") << QString::fromStdString(
        db2sql_cast<Db2Type::TIMESTAMP>("2024-03-05 07:08:09.000000000000"))
                                       << QStringLiteral("TIMESTAMP('2024-03-05 07:08:09.000000000000')");
    QTest::newRow("time of day") << QString::fromStdString(i18n::FormatTime(evening, "%I:%M %p"))
                                 << QStringLiteral("07:05 PM");
    QTest::newRow("universal time") << QString::fromStdString(i18n::FormatTime(evening, "%H:%M:%S"))
                                    << QStringLiteral("19:05:09");
    QTest::newRow("length of hours") << QString::fromStdString(
        i18n::FormatDuration(boost::posix_time::time_duration(9, 30, 0), "%H:%M"))
                                     << QStringLiteral("09:30");
    // The time part of the input is dropped, and the year is cut to two digits.
    QTest::newRow("key date") << QString::fromStdString(displaytext::Date("2024-03-05 07:08:09", "%m/%d/%y"))
                              << QStringLiteral("03/05/24");
    QTest::newRow("active hours") << QString::fromStdString(displaytext::ActiveHours("19:05:00", "07:30:00"))
                                  << QStringLiteral("07:05 PM - 07:30 AM");
    // 36000 seconds divided by 3600 is exactly 10 hours.
    QTest::newRow("session duration") << QString::fromStdString(displaytext::SessionDuration(36000))
                                      << QStringLiteral("10 hours");
}

void TestRecordTextsInArabicLocale::textsAreWrittenInTheCLocale()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

QTEST_MAIN(TestRecordTextsInArabicLocale)
#include "tst_recordtextsinarabiclocale.moc"
