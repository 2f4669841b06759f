/*
 * Drives the clock component by calling its request slot directly and watches the single timer it
 * owns and the tick events it emits. The tests reach into that timer to shorten its minute,
 * because waiting for a real one would take too long. Such a change lasts until the next start
 * request, which sets 60000 ms again, so the interval also tells whether a start took place.
 */
#include "component/clockcomponent.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

// The signal spy keeps arguments as variants, and reading a std::string back from one needs this
// declaration.
Q_DECLARE_METATYPE(std::string)

class TestClockComponent : public QObject
{
    Q_OBJECT

private:
    // Gives null when the component has no timer or more than one, so a second timer would not go
    // unnoticed.
    static QTimer* timerOf(ClockComponent const& clock)
    {
        QList<QTimer*> const timers = clock.findChildren<QTimer*>();
        return timers.size() == 1 ? timers.first() : nullptr;
    }

private slots:
    void initTestCase()
    {
        // The spy looks argument types up by the names written in the signal's signature, so they
        // are registered under exactly those names.
        qRegisterMetaType<common::Evcode>("common::Evcode");
        qRegisterMetaType<std::string>("std::string");
    }

    void startsStoppedAndRunsOnceAMinuteAfterTheStartRequest()
    {
        ClockComponent clock;
        QTimer* const timer = timerOf(clock);
        QVERIFY(timer);
        QVERIFY(!timer->isActive());

        clock.receiveRequest(common::StartClockOp);

        QVERIFY(timer->isActive());
        QVERIFY(!timer->isSingleShot());
        QCOMPARE(timer->interval(), 60000);
        QVERIFY(timer->remainingTime() > 59000);
    }

    void stopRequestStopsTheTimer()
    {
        ClockComponent clock;
        clock.receiveRequest(common::StartClockOp);
        // The minor opcode and the body are filled in to show that they have no say in a stop.
        clock.receiveRequest(common::StopClockOp, 7, "ignored");
        QVERIFY(!timerOf(clock)->isActive());

        clock.receiveRequest(common::StopClockOp);
        QVERIFY(!timerOf(clock)->isActive());
    }

    void startWhileRunningRestartsTheMinute()
    {
        ClockComponent clock;
        QSignalSpy ticks(&clock, SIGNAL(deliverEvent(common::Evcode, common::Evcode, std::string)));
        clock.receiveRequest(common::StartClockOp);
        // Shorten the minute so a tick would be due soon unless the start
        // request begins a new minute.
        timerOf(clock)->setInterval(200);
        QTest::qWait(100);
        // On a busy machine the wait may outlast the shortened minute; a
        // tick before the second start is no fault.
        ticks.clear();

        clock.receiveRequest(common::StartClockOp);

        QVERIFY(timerOf(clock)->isActive());
        QCOMPARE(timerOf(clock)->interval(), 60000);
        // Twice the shortened interval: had the second start kept the 200 ms, a tick would fall
        // within this wait.
        QTest::qWait(400);
        QCOMPARE(ticks.count(), 0);
    }

    void otherRequestsLeaveTheTimerAlone_data()
    {
        QTest::addColumn<common::Opcode>("majorOpcode");
        QTest::newRow("select document") << common::SelectDocumentOp;
        QTest::newRow("neutral") << common::NoOp;
        QTest::newRow("print document") << common::LogEventPrintDocumentOp;
        QTest::newRow("new web browser") << common::NewWebBrowserOp;
    }

    void otherRequestsLeaveTheTimerAlone()
    {
        QFETCH(common::Opcode, majorOpcode);

        ClockComponent stopped;
        // The start opcode is passed as the minor one and "start" as the body, so a component that
        // looked at either would start its timer here.
        stopped.receiveRequest(majorOpcode, common::StartClockOp, "start");
        QVERIFY(!timerOf(stopped)->isActive());

        ClockComponent running;
        QSignalSpy ticks(&running, SIGNAL(deliverEvent(common::Evcode, common::Evcode, std::string)));
        running.receiveRequest(common::StartClockOp);
        timerOf(running)->setInterval(200);
        QTest::qWait(100);
        running.receiveRequest(majorOpcode, common::StopClockOp, "stop");

        QVERIFY(timerOf(running)->isActive());
        // Still 200, so the request did not restart the timer either, which would have brought
        // back 60000.
        QCOMPARE(timerOf(running)->interval(), 200);
        QVERIFY(ticks.wait(1000));
    }

    void timeoutSendsTheTickUpAndStopEndsTheTicks()
    {
        ClockComponent clock;
        QSignalSpy ticks(&clock, SIGNAL(deliverEvent(common::Evcode, common::Evcode, std::string)));
        clock.receiveRequest(common::StartClockOp);
        // Shorten the minute so the test need not wait for it.
        timerOf(clock)->setInterval(20);

        QVERIFY(ticks.wait(1000));
        QCOMPARE(ticks.first().at(0).value<common::Evcode>(), common::ClockTickEv);
        QCOMPARE(ticks.first().at(1).value<common::Evcode>(), common::NoEv);
        QCOMPARE(ticks.first().at(2).value<std::string>(), std::string());

        clock.receiveRequest(common::StopClockOp);
        // Ticks from before the stop are dropped first; the wait then spans five intervals of 20
        // ms.
        ticks.clear();
        QTest::qWait(100);
        QCOMPARE(ticks.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestClockComponent)
#include "tst_clockcomponent.moc"
