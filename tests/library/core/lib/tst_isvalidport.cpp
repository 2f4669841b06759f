/*
 * Checks that a port is accepted from 1024 to 65535, both ends included, with rows on either side
 * of each limit.
 */
#include "core/lib/isvalidport.h"

#include <QtTest>

#include <limits>

class TestIsValidPort : public QObject
{
    Q_OBJECT

private slots:
    void acceptsOnlyUnprivilegedPorts_data();
    void acceptsOnlyUnprivilegedPorts();
};

void TestIsValidPort::acceptsOnlyUnprivilegedPorts_data()
{
    QTest::addColumn<qint32>("port");
    QTest::addColumn<bool>("valid");

    // The extremes of the type show that negative and very large numbers are refused rather than
    // wrapped into the valid range.
    QTest::newRow("lowest int") << std::numeric_limits<qint32>::min() << false;
    QTest::newRow("-1") << -1 << false;
    QTest::newRow("0") << 0 << false;
    // This row and the next differ by one and fix the lower limit; 65535 and 65536 do the same for
    // the upper.
    QTest::newRow("1023") << 1023 << false;
    QTest::newRow("1024") << 1024 << true;
    QTest::newRow("8443") << 8443 << true;
    QTest::newRow("65535") << 65535 << true;
    QTest::newRow("65536") << 65536 << false;
    QTest::newRow("highest int") << std::numeric_limits<qint32>::max() << false;
}

void TestIsValidPort::acceptsOnlyUnprivilegedPorts()
{
    QFETCH(qint32, port);
    QFETCH(bool, valid);
    QCOMPARE(network::IsValidPort(port), valid);
}

QTEST_APPLESS_MAIN(TestIsValidPort)
#include "tst_isvalidport.moc"
