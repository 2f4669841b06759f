/*
 * Checks the length test that guards date and time parsing, and the helper that makes such text
 * printable. Each row of the table goes through both forms of the length test, the one that
 * answers with a bool and the one that throws, so the two cannot drift apart.
 */
#include "core/lib/datetimetext.h"

#include <QtTest>

#include <stdexcept>
#include <string>

// The texts the server stores must pass; a part longer than a date or time
// part ever is must not reach the parsers.
class TestDateTimeText : public QObject
{
    Q_OBJECT

private slots:
    void readableParts_data();
    void readableParts();
    void printable();
};

void TestDateTimeText::readableParts_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("readable");

    QTest::newRow("timestamp") << QByteArray("9999-12-31 00:00:00.000000000000") << true;
    QTest::newRow("session date") << QByteArray("2019-05-01 10:00:00") << true;
    QTest::newRow("time of day") << QByteArray("17:30:00") << true;
    QTest::newRow("date") << QByteArray("2019/5/1") << true;
    QTest::newRow("month name") << QByteArray("2019-Jan-01") << true;
    // No part means no part that is too long. Readable speaks of lengths only, not of a valid
    // date.
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("long day") << QByteArray("2026-07-0199999999999") << false;
    QTest::newRow("long year") << QByteArray("99999-01-01") << false;
    QTest::newRow("long hours") << QByteArray("12345:00:00") << false;
    // One digit more than the twelve of the timestamp row, which pass.
    QTest::newRow("thirteen fraction digits") << QByteArray("2019-05-01 10:00:00.0000000000000") << false;
    QTest::newRow("fraction without a time") << QByteArray("2019.05.0100000") << false;
    // The explicit length of 18, eight characters and ten nulls, is needed because the array would
    // otherwise end at the first null.
    QTest::newRow("control characters in a part") << QByteArray("2026-07-\0\0\0\0\0\0\0\0\0\0", 18) << false;
}

void TestDateTimeText::readableParts()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, readable);

    // Built from pointer and size so that embedded nulls survive the conversion.
    std::string const value(text.constData(), std::size_t(text.size()));
    QCOMPARE(datetimetext::HasReadableParts(value), readable);
    if (readable) {
        // Returning without an exception is the whole check.
        datetimetext::RequireReadableParts(value);
    } else {
        QVERIFY_EXCEPTION_THROWN(datetimetext::RequireReadableParts(value), std::invalid_argument);
    }
}

void TestDateTimeText::printable()
{
    // The literal is split because a hex escape takes in every hex digit after it, and c is one.
    QCOMPARE(datetimetext::Printable(std::string("a\nb\x1b"
                                                 "c\x7f",
                                                 6)),
             std::string("a?b?c?"));
    // The bytes of ü lie above 0x7F and must not be taken for control characters.
    QCOMPARE(datetimetext::Printable("Müller 2019-05-01"), std::string("Müller 2019-05-01"));
}

QTEST_GUILESS_MAIN(TestDateTimeText)
#include "tst_datetimetext.moc"
