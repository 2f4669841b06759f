#include "network/messagechannel.h"
#include "network/messagedispatcher.h"

#include "support/logcapture.h"
#include "testserver/testserver.h"

#include <QtTest>

using testserver::ConnectionFault;
using testserver::TestServer;

Q_DECLARE_METATYPE(ConnectionFault)

// A server that stops answering fails the exchange after the channel's
// time-out instead of freezing the program. The time-out is 60 s; the
// cases run with a shortened one so that they wait seconds, not minutes.
class TestMessageChannelTimeout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void silentServerTimesOut_data();
    void silentServerTimesOut();
};

namespace {

int const ShortTimeoutSeconds = 1;
int const DefaultTimeoutSeconds = 60;

} // namespace

void TestMessageChannelTimeout::initTestCase()
{
    testserver::trustTestAuthority();
    QCOMPARE(MessageChannel::timeout(), ACE_Time_Value(DefaultTimeoutSeconds));
    MessageChannel::setTimeout(ACE_Time_Value(ShortTimeoutSeconds));
    QCOMPARE(MessageChannel::timeout(), ACE_Time_Value(ShortTimeoutSeconds));
}

void TestMessageChannelTimeout::silentServerTimesOut_data()
{
    QTest::addColumn<ConnectionFault>("fault");
    QTest::addColumn<int>("requestSize");
    QTest::addColumn<bool>("sendFails");
    QTest::newRow("no handshake") << ConnectionFault::StallBeforeHandshake << 7 << false;
    QTest::newRow("no reply") << ConnectionFault::Stall << 7 << false;
    // Far more than the socket buffers hold, so the write itself stalls.
    QTest::newRow("request not read") << ConnectionFault::Stall << 32 * 1024 * 1024 << true;
}

void TestMessageChannelTimeout::silentServerTimesOut()
{
    QFETCH(ConnectionFault, fault);
    QFETCH(int, requestSize);
    QFETCH(bool, sendFails);
    const LogCapture log;
    TestServer server;
    QVERIFY(server.start());
    server.setConnectionFault(fault);
    MessageDispatcher::setServerName("localhost");
    QVERIFY(MessageDispatcher::setServerPort(server.port()));

    QElapsedTimer timer;
    timer.start();
    MessageDispatcher dispatcher(common::SelectUserOp, common::NoOp, std::string(std::size_t(requestSize), 'r'));
    QVERIFY(!dispatcher.dispatch());
    const qint64 elapsed = timer.elapsed();
    QCOMPARE(dispatcher.getMajorErcode(), 0u);
    QCOMPARE(dispatcher.getMinorErcode(), 0u);
    QVERIFY(dispatcher.takeReply().empty());
    // Bounds far from both sides, so that neither a busy machine nor the
    // coarseness of the clocks fails the run: the exchange waited for a
    // time-out rather than failing at once, and the short one, not the
    // default.
    QVERIFY2(elapsed >= ShortTimeoutSeconds * 1000 / 2 && elapsed < DefaultTimeoutSeconds * 1000 / 2,
             qPrintable(QString::number(elapsed)));
    QCOMPARE(log.text().find("Message::send()") != std::string::npos, sendFails);
}

QTEST_GUILESS_MAIN(TestMessageChannelTimeout)
#include "tst_messagechanneltimeout.moc"
