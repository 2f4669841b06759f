/*
 * Checks the small helpers under the key classes: reading and writing single bits of a 32-bit
 * word, and turning a time text into a 12-hour display. Tables cover the ordinary values and the
 * edges of each range, and separate tests cover input that must throw. The helpers are called
 * directly with plain values, so the tests share no state and can run in any order.
 */
#include "core/proxy/bitword.h"
#include "core/proxy/keyreader.h"

#include <QtTest>

#include <cstdint>
#include <stdexcept>
#include <string>

class TestKeyVocabulary : public QObject
{
    Q_OBJECT

private slots:
    void testBit_data();
    void testBit();
    void setBit_data();
    void setBit();
    void indexOutsideTheWordIsRefusedWithItsText();
    void formattedTime_data();
    void formattedTime();
    void formattedTimeOfEmptyTextThrowsOutOfRange();
    void formattedTimeOfNonNumberThrows();
};

// Bits 0 and 31 are the two ends of the word. Each is tested once as the only set bit and once as
// the only clear bit, so an index that is off by one gives the wrong answer.
void TestKeyVocabulary::testBit_data()
{
    QTest::addColumn<quint32>("word");
    QTest::addColumn<uint>("index");
    QTest::addColumn<bool>("set");
    QTest::newRow("bit 0 set") << quint32(0x1) << 0u << true;
    QTest::newRow("bit 0 clear") << quint32(0xFFFFFFFE) << 0u << false;
    QTest::newRow("bit 31 set") << quint32(0x80000000) << 31u << true;
    QTest::newRow("bit 31 clear") << quint32(0x7FFFFFFF) << 31u << false;
    QTest::newRow("bit 5 of 0x20") << quint32(0x20) << 5u << true;
}

void TestKeyVocabulary::testBit()
{
    QFETCH(quint32, word);
    QFETCH(uint, index);
    QFETCH(bool, set);
    QCOMPARE(bitword::TestBit(word, index), set);
}

// SetBit returns the new word, and the result column holds all of it, so a neighbouring bit that
// changes is noticed too. For example, 0xF0F0F0F0 | 0x08 ends in F8, and clearing 0x10 makes it
// end in E0.
void TestKeyVocabulary::setBit_data()
{
    QTest::addColumn<quint32>("word");
    QTest::addColumn<uint>("index");
    QTest::addColumn<bool>("value");
    QTest::addColumn<quint32>("result");
    QTest::newRow("set bit 3, others stay") << quint32(0xF0F0F0F0) << 3u << true << quint32(0xF0F0F0F8);
    QTest::newRow("clear bit 4, others stay") << quint32(0xF0F0F0F0) << 4u << false << quint32(0xF0F0F0E0);
    QTest::newRow("set bit already set") << quint32(0x1) << 0u << true << quint32(0x1);
    QTest::newRow("clear bit already clear") << quint32(0x0) << 7u << false << quint32(0x0);
    QTest::newRow("set bit 31") << quint32(0x0) << 31u << true << quint32(0x80000000);
}

void TestKeyVocabulary::setBit()
{
    QFETCH(quint32, word);
    QFETCH(uint, index);
    QFETCH(bool, value);
    QFETCH(quint32, result);
    // The cast gives both sides the same type, as QCOMPARE expects.
    QCOMPARE(quint32(bitword::SetBit(word, index, value)), result);
}

void TestKeyVocabulary::indexOutsideTheWordIsRefusedWithItsText()
{
    try {
        bitword::TestBit(0xFFFFFFFF, 32);
        // QFAIL leaves the test function by returning, not by throwing, so the handler below
        // cannot swallow it.
        QFAIL("reading bit 32 did not throw");
    } catch (std::out_of_range const& error) {
        QCOMPARE(std::string(error.what()), std::string("bitset test argument out of range"));
    }
    try {
        bitword::SetBit(0, 32, true);
        QFAIL("writing bit 32 did not throw");
    } catch (std::out_of_range const& error) {
        // The text differs from the one for reading only in the word "set", and it tells which
        // operation was refused. Code that shows or compares these texts depends on both.
        QCOMPARE(std::string(error.what()), std::string("bitset set argument out of range"));
    }
}

void TestKeyVocabulary::formattedTime_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("formatted");
    QTest::newRow("morning") << "08:00:00"
                             << "08:00 AM";
    QTest::newRow("afternoon") << "17:30:00"
                               << "05:30 PM";
    QTest::newRow("midnight") << "00:00:00"
                              << "12:00 AM";
    QTest::newRow("noon") << "12:00:00"
                          << "12:00 PM";
    QTest::newRow("seconds dropped, not rounded") << "23:59:59"
                                                  << "11:59 PM";
    QTest::newRow("hours and minutes only") << "08:00"
                                            << "08:00 AM";
    // 24 hours are one full day, which leaves hour 0.
    QTest::newRow("24 hours rolls over") << "24:00:00"
                                         << "12:00 AM";
    QTest::newRow("half past midnight") << "00:30:00"
                                        << "12:30 AM";
    QTest::newRow("past noon") << "12:59:00"
                               << "12:59 PM";
    // One hour back from midnight is 23:00 of the day before.
    QTest::newRow("before midnight, counted back") << "-01:00:00"
                                                   << "11:00 PM";
    // 9999 = 416 * 24 + 15, so the time is 15:59.
    QTest::newRow("days ahead") << "9999:59:00"
                                << "03:59 PM";
    // 75 minutes are 1 hour 15, and 23 + 1 hours wrap to 0, which gives 00:15.
    QTest::newRow("minutes past the hour carry over") << "23:75:00"
                                                      << "12:15 AM";
    // 99 hours leave 3 after four full days, 99 minutes bring that to 04:39, and 99 seconds carry
    // one more minute, to 04:40:39.
    QTest::newRow("every field past its range") << "99:99:99"
                                                << "04:40 AM";
    QTest::newRow("one-digit fields") << "7:5:0"
                                      << "07:05 AM";
}

void TestKeyVocabulary::formattedTime()
{
    QFETCH(QString, time);
    QFETCH(QString, formatted);
    QCOMPARE(QString::fromStdString(GetFormattedTime(time.toStdString())), formatted);
}

// The exact exception type counts here: QVERIFY_EXCEPTION_THROWN fails for an exception that is
// not an std::out_of_range.
void TestKeyVocabulary::formattedTimeOfEmptyTextThrowsOutOfRange()
{
    QVERIFY_EXCEPTION_THROWN(GetFormattedTime(std::string()), std::out_of_range);
}

// Only the common base class is required, so a caller should not rely on a narrower type for text
// that is not a number.
void TestKeyVocabulary::formattedTimeOfNonNumberThrows()
{
    QVERIFY_EXCEPTION_THROWN(GetFormattedTime("ab:00:00"), std::exception);
}

QTEST_APPLESS_MAIN(TestKeyVocabulary)
#include "tst_keyvocabulary.moc"
