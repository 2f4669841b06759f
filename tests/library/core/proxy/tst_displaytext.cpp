/*
 * Runs displaytext::Date on stored timestamps and on broken input, one case per row. A readable
 * date is printed through a strftime-style pattern, and other text must give an empty result.
 * Rejected text that is not empty must also cause a warning whose quoted part holds no control
 * characters.
 */
#include "core/proxy/displaytext.h"

#include <QtTest>

#include <string>

// Dates come from the server as stored timestamps; whatever else arrives in
// their place must come out empty, never as a wrong date or a crash.
class TestDisplayText : public QObject
{
    Q_OBJECT

private slots:
    void date_data();
    void date();
};

void TestDisplayText::date_data()
{
    // Cells for text and pattern are wrapped in QByteArray because a bare literal is stored as a
    // QString, which suits only the shown column.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<QString>("shown");

    QByteArray const us = "%m/%d/%y";
    QByteArray const iso = "%Y-%m-%d";
    QTest::newRow("timestamp") << QByteArray("2019-05-01 10:00:00.000000000000") << us << "05/01/19";
    QTest::newRow("timestamp, year first") << QByteArray("2019-05-01 10:00:00.000000000000") << iso << "2019-05-01";
    QTest::newRow("date alone") << QByteArray("2031-12-31") << us << "12/31/31";
    QTest::newRow("slashes and short parts") << QByteArray("2019/5/1") << us << "05/01/19";
    QTest::newRow("short parts, year first") << QByteArray("2019.5,1") << iso << "2019-05-01";
    // 1400 is the first year accepted, so the row with 1399 below must come out empty.
    QTest::newRow("first year of the calendar") << QByteArray("1400-01-01") << iso << "1400-01-01";
    QTest::newRow("its century in two digits") << QByteArray("1400-01-01") << us << "01/01/00";
    QTest::newRow("last day of the calendar") << QByteArray("9999-12-31 23:59:59") << iso << "9999-12-31";
    QTest::newRow("leap day") << QByteArray("2024-02-29") << iso << "2024-02-29";
    QTest::newRow("no leap day that year") << QByteArray("2023-02-29") << iso << "";
    QTest::newRow("year before the calendar") << QByteArray("1399-12-31") << iso << "";
    QTest::newRow("three-digit year") << QByteArray("999-01-01") << iso << "";
    QTest::newRow("month 0") << QByteArray("2019-00-01") << iso << "";
    QTest::newRow("day 0") << QByteArray("2019-01-00") << iso << "";
    QTest::newRow("empty") << QByteArray() << us << "";
    QTest::newRow("words") << QByteArray("not a date") << us << "";
    QTest::newRow("month 13") << QByteArray("2019-13-01 00:00:00") << us << "";
    QTest::newRow("day missing") << QByteArray("2026-07- 50:9011:00") << us << "";
    // The day here and the year in the next row are too long for a 32-bit integer; they must be
    // refused and not wrapped into a valid number.
    QTest::newRow("long day") << QByteArray("2019-05-0199999999999999999999") << us << "";
    QTest::newRow("long year") << QByteArray("99999999999999999999-05-01") << us << "";
    QTest::newRow("no separators") << QByteArray("20190501") << us << "";
    // The escape ends at the hyphen, which is no hex digit, so one character of value 1 follows
    // 2019.
    QTest::newRow("control characters") << QByteArray("2019\x01-05-01") << us << "";
}

void TestDisplayText::date()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, pattern);
    QFETCH(QString, shown);

    if (shown.isEmpty() && !text.isEmpty()) {
        // The warning has to be announced before the call, and the row fails if it does not
        // arrive.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Date text \"[^\\x00-\\x1f]*\" cannot be displayed"));
    }
    QCOMPARE(QString::fromStdString(displaytext::Date(text.toStdString(), pattern.constData())), shown);
}

QTEST_GUILESS_MAIN(TestDisplayText)
#include "tst_displaytext.moc"
