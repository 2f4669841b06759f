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
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("timestamp") << QByteArray("2019-05-01 10:00:00.000000000000") << "05/01/19";
    QTest::newRow("date alone") << QByteArray("2031-12-31") << "12/31/31";
    QTest::newRow("slashes and short parts") << QByteArray("2019/5/1") << "05/01/19";
    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("words") << QByteArray("not a date") << "";
    QTest::newRow("month 13") << QByteArray("2019-13-01 00:00:00") << "";
    QTest::newRow("day missing") << QByteArray("2026-07- 50:9011:00") << "";
    QTest::newRow("long day") << QByteArray("2019-05-0199999999999999999999") << "";
    QTest::newRow("long year") << QByteArray("99999999999999999999-05-01") << "";
    QTest::newRow("no separators") << QByteArray("20190501") << "";
    QTest::newRow("control characters") << QByteArray("2019\x01-05-01") << "";
}

void TestDisplayText::date()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, shown);

    if (shown.isEmpty() && !text.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Date text \"[^\\x00-\\x1f]*\" cannot be displayed"));
    }
    QCOMPARE(QString::fromStdString(displaytext::Date(text.toStdString(), "%m/%d/%y")), shown);
}

QTEST_GUILESS_MAIN(TestDisplayText)
#include "tst_displaytext.moc"
