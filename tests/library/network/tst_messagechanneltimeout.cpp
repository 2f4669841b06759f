#include "network/messagechannel.h"
#include "network/messagedispatcher.h"

#include "testserver.h"

#include <QtTest>

using testserver::ConnectionFault;
using testserver::TestServer;

Q_DECLARE_METATYPE(ConnectionFault)

// A server that stops answering fails the exchange after the channel's
// time-out instead of freezing the program. Each case waits the full 60 s.
class TestMessageChannelTimeout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void silentServerTimesOut_data();
    void silentServerTimesOut();
};

void TestMessageChannelTimeout::initTestCase()
{
    testserver::trustTestAuthority();
    QCOMPARE(MessageChannel::timeout().sec(), time_t(60));
}

void TestMessageChannelTimeout::silentServerTimesOut_data()
{
    QTest::addColumn<ConnectionFault>("fault");
    QTest::newRow("no handshake") << ConnectionFault::StallBeforeHandshake;
    QTest::newRow("no reply") << ConnectionFault::Stall;
}

void TestMessageChannelTimeout::silentServerTimesOut()
{
    QFETCH(ConnectionFault, fault);
    TestServer server;
    QVERIFY(server.start());
    server.setConnectionFault(fault);
    MessageDispatcher::setServerName("localhost");
    QVERIFY(MessageDispatcher::setServerPort(server.port()));

    QElapsedTimer timer;
    timer.start();
    MessageDispatcher dispatcher(common::SelectUserOp, common::NoOp, "request");
    QVERIFY(!dispatcher.dispatch());
    const qint64 elapsed = timer.elapsed();
    QCOMPARE(dispatcher.getMajorErcode(), 0u);
    QCOMPARE(dispatcher.getMinorErcode(), 0u);
    QVERIFY2(elapsed >= 59000 && elapsed < 90000, qPrintable(QString::number(elapsed)));
}

QTEST_GUILESS_MAIN(TestMessageChannelTimeout)
#include "tst_messagechanneltimeout.moc"
