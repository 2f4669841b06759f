/*
 * Tests a session count-down without waiting for real minutes, by moving a settable clock and
 * delivering the timer event by hand. Before each test the clock is put at a fixed start and a
 * count-down is built on a fresh window. A test then sets the limit, ticks at chosen seconds and
 * reads the status bar label, the window's visibility and the number of close requests. The clock
 * is shared by the whole process, so it is handed back to the system after each test. Together the
 * tests pin the closing rule: under a minute left ends the session, but the window's open dialogs
 * are rejected first and the window closes on a later tick.
 */
#include "view/sessionduration.h"

#include "core/lib/common.h"
#include "core/proxy/keyclock.h"
#include "support/consoletesting.h"

#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QtTest>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <memory>

namespace {

// Compared with the label's style sheet as whole strings, so the odd spacing has to match the
// widget's text exactly.
char const* const Red = "QLabel { color : red}";
char const* const Gray = "QLabel { color : gray}";

boost::posix_time::ptime Start()
{
    return boost::posix_time::time_from_string("2026-03-04 12:00:00");
}

// A window whose close can be refused, as an editor with unsaved changes
// refuses it.
class Window : public QMainWindow
{
public:
    bool refuseClose = false;
    // Counts requests, not closes: a refused one is included.
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closeRequests;
        if (refuseClose) {
            // An ignored close event makes Qt keep the window open.
            event->ignore();
        } else {
            QMainWindow::closeEvent(event);
        }
    }
};

} // namespace

class TestSessionDuration : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void labelSitsInTheStatusBar();
    void fullDurationShownAtStart_data();
    void fullDurationShownAtStart();
    void minuteTick_data();
    void minuteTick();
    void stoppedCountDownNeverCloses_data();
    void stoppedCountDownNeverCloses();
    void startingAgainCountsFromNow();
    void windowThatRefusesIsAskedOnEveryTick();
    void dialogOpenWhenTheLastMinuteEnds();
    void nestedDialogsAreAllRejected();
    void anotherWindowsDialogIsLeftOpen();

private:
    void tickAt(int secondsAfterStart);
    QLabel* label() const;

    std::unique_ptr<Window> m_window;
    std::unique_ptr<SessionDuration> m_sessionDuration;
};

void TestSessionDuration::init()
{
    // Set before the count-down is built and started, so that any time it reads is the fixed
    // start.
    KeyClock::setUniversalTime(Start());
    m_window = std::make_unique<Window>();
    m_sessionDuration = std::make_unique<SessionDuration>(m_window.get());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestSessionDuration::cleanup()
{
    // The count-down was given the window as a raw pointer, so it goes first.
    m_sessionDuration.reset();
    m_window.reset();
    KeyClock::useSystemClock();
}

// Seconds are counted from Start(), not from the previous tick: tickAt(40) followed by tickAt(100)
// moves the clock on by 60 seconds.
void TestSessionDuration::tickAt(int secondsAfterStart)
{
    KeyClock::setUniversalTime(Start() + boost::posix_time::seconds(secondsAfterStart));
    m_sessionDuration->timeoutEventHandler(common::NoEv, std::string());
}

QLabel* TestSessionDuration::label() const
{
    // The search gives null when the bar holds no label, which labelSitsInTheStatusBar checks.
    return m_window->statusBar()->findChild<QLabel*>();
}

void TestSessionDuration::labelSitsInTheStatusBar()
{
    QVERIFY(label());
    QVERIFY(label()->isVisible());
    QCOMPARE(label()->text(), QString());
}

void TestSessionDuration::fullDurationShownAtStart_data()
{
    QTest::addColumn<unsigned>("seconds");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("styleSheet");

    // A limit of 0 means no count-down, and the label stays empty.
    QTest::newRow("no limit") << 0u << QString() << QString();
    QTest::newRow("59 seconds") << 59u << "Session Duration [00:00]" << Red;
    // Whole minutes are shown and the rest is cut off, not rounded: 90 seconds read 00:01, and 59
    // seconds read 00:00.
    QTest::newRow("90 seconds") << 90u << "Session Duration [00:01]" << Red;
    QTest::newRow("59 minutes 59 seconds") << 3599u << "Session Duration [00:59]" << Red;
    // The colour changes at the hour: 3599 seconds are still red, 3600 are gray.
    QTest::newRow("one hour") << 3600u << "Session Duration [01:00]" << Gray;
    QTest::newRow("ten hours and a half") << 37800u << "Session Duration [10:30]" << Gray;
    // Hours neither wrap into days nor stop at two digits. The product, 103,680,000 seconds, fits
    // an unsigned int.
    QTest::newRow("28,800 hours") << 28800u * 3600u << "Session Duration [28800:00]" << Gray;
}

void TestSessionDuration::fullDurationShownAtStart()
{
    QFETCH(unsigned, seconds);
    QFETCH(QString, text);
    QFETCH(QString, styleSheet);

    m_sessionDuration->initializeStatus(seconds);

    QCOMPARE(label()->text(), text);
    // With no text there is nothing to colour, so the style is left unchecked.
    if (!text.isEmpty()) {
        QCOMPARE(label()->styleSheet(), styleSheet);
    }
}

void TestSessionDuration::minuteTick_data()
{
    QTest::addColumn<unsigned>("seconds");
    QTest::addColumn<int>("tickAfter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("styleSheet");
    QTest::addColumn<bool>("closed");

    // 3600 - 60 leaves 3540 seconds, which is 59 minutes, so the tick also turns the label from
    // gray to red.
    QTest::newRow("an hour, a minute on") << 3600u << 60 << "Session Duration [00:59]" << Red << false;
    QTest::newRow("two hours, a minute on") << 7200u << 60 << "Session Duration [01:59]" << Gray << false;
    // 7261 - 61 leaves exactly 7200 seconds; a limit cut to whole minutes at the start would show
    // 01:58 instead.
    QTest::newRow("seconds are dropped") << 7261u << 61 << "Session Duration [02:00]" << Gray << false;
    QTest::newRow("70 seconds left") << 90u << 20 << "Session Duration [00:01]" << Red << false;
    // 90 - 30 leaves 60 seconds, the smallest remainder that keeps the window open; the next row,
    // with 59, closes it.
    QTest::newRow("exactly a minute left") << 90u << 30 << "Session Duration [00:01]" << Red << false;
    // The label is not brought up to date when the window closes.
    QTest::newRow("59 seconds left") << 90u << 31 << "Session Duration [00:01]" << Red << true;
    // The limit was passed 510 seconds ago. The remainder must count as over, not wrap round to a
    // huge unsigned number.
    QTest::newRow("past the end") << 90u << 600 << "Session Duration [00:01]" << Red << true;
    // Ticks at the very start: a limit under a minute closes the window at the first tick.
    QTest::newRow("less than a minute from the start") << 59u << 0 << "Session Duration [00:00]" << Red << true;
    QTest::newRow("28,800 hours, a minute on")
        << 28800u * 3600u << 60 << "Session Duration [28799:59]" << Gray << false;
}

void TestSessionDuration::minuteTick()
{
    QFETCH(unsigned, seconds);
    QFETCH(int, tickAfter);
    QFETCH(QString, text);
    QFETCH(QString, styleSheet);
    QFETCH(bool, closed);
    m_sessionDuration->initializeStatus(seconds);

    tickAt(tickAfter);

    QCOMPARE(label()->text(), text);
    QCOMPARE(label()->styleSheet(), styleSheet);
    QCOMPARE(m_window->isVisible(), !closed);
    // The window learns the session's end from the same rule that closes it.
    QCOMPARE(m_sessionDuration->isOver(), closed);
}

void TestSessionDuration::stoppedCountDownNeverCloses_data()
{
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("reset");

    QTest::newRow("never started") << false << false;
    QTest::newRow("started without a limit") << true << false;
    QTest::newRow("reset while counting") << true << true;
}

void TestSessionDuration::stoppedCountDownNeverCloses()
{
    QFETCH(bool, started);
    QFETCH(bool, reset);
    if (started) {
        // The row that is reset gets a real limit of 120 seconds, so that there is a running
        // count-down to stop; the other started row gets 0.
        m_sessionDuration->initializeStatus(reset ? 120 : 0);
    }
    if (reset) {
        m_sessionDuration->reset();
    }

    // An hour on is far past the 120 seconds, so a count-down still running would close the window
    // here.
    tickAt(3600);
    // Also called without a tick, since this way in must not write the label or close the window
    // either.
    m_sessionDuration->updateStatus();

    QCOMPARE(label()->text(), QString());
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_window->closeRequests, 0);
    QVERIFY(!m_sessionDuration->isOver());
}

void TestSessionDuration::startingAgainCountsFromNow()
{
    m_sessionDuration->initializeStatus(120);
    KeyClock::setUniversalTime(Start() + boost::posix_time::seconds(100));
    m_sessionDuration->initializeStatus(120);

    // Measured from the second start, 60 of 120 seconds are used and 00:01 is left. Measured from
    // the first, 160 seconds would be past the limit and the window would close.
    tickAt(160);

    QVERIFY(m_window->isVisible());
    QCOMPARE(label()->text(), QStringLiteral("Session Duration [00:01]"));
}

void TestSessionDuration::windowThatRefusesIsAskedOnEveryTick()
{
    m_window->refuseClose = true;
    m_sessionDuration->initializeStatus(90);

    // 50 seconds are left here and none at the next two ticks, so each of the three finds the
    // session over and asks again.
    tickAt(40);
    tickAt(100);
    tickAt(160);

    QCOMPARE(m_window->closeRequests, 3);
    QVERIFY(m_window->isVisible());
}

void TestSessionDuration::dialogOpenWhenTheLastMinuteEnds()
{
    m_sessionDuration->initializeStatus(90);
    QDialog dialog(m_window.get());
    bool windowOpenAfterTick = false;
    // Should the count-down leave the dialog open, the test fails rather
    // than hangs.
    auto const ticking = consoletesting::answerNextModal<QDialog>([&](QDialog*) {
        // Runs inside the dialog's own event loop, with 50 seconds left. The tick must end the
        // dialog and leave the window alone.
        tickAt(40);
        windowOpenAfterTick = m_window->isVisible();
    });

    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(windowOpenAfterTick);
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_window->closeRequests, 0);

    // No dialog is in the way any more, so this tick brings the one close request.
    tickAt(100);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_window->closeRequests, 1);
}

void TestSessionDuration::nestedDialogsAreAllRejected()
{
    m_sessionDuration->initializeStatus(90);
    QDialog search(m_window.get());
    // Differs from Rejected, which is 0, so a box that never returned cannot pass for a rejected
    // one.
    int boxResult = -1;
    // Should the count-down leave either open, the test fails rather than
    // hangs.
    auto const asking = consoletesting::answerNextModal<QDialog>([&](QDialog*) {
        // The box is a child of the search dialog, itself a child of the window, so two nested
        // event loops are running when the tick comes.
        QMessageBox box(QMessageBox::Question, QStringLiteral("Search"), QStringLiteral("Go on?"),
                        QMessageBox::Yes | QMessageBox::No, &search);
        auto const ticking = consoletesting::answerNextModal<QMessageBox>([&](QMessageBox*) { tickAt(40); });
        boxResult = box.exec();
    });

    QCOMPARE(search.exec(), int(QDialog::Rejected));
    // A click on Yes or No would return that button's value, so Rejected shows that the box was
    // ended, not answered.
    QCOMPARE(boxResult, int(QDialog::Rejected));
    QVERIFY(m_window->isVisible());

    tickAt(100);
    QVERIFY(!m_window->isVisible());
}

void TestSessionDuration::anotherWindowsDialogIsLeftOpen()
{
    QMainWindow other;
    other.show();
    QDialog othersDialog(&other);
    // Unlike exec(), open() returns at once, so the test can deliver the tick itself while the
    // dialog is showing.
    othersDialog.open();
    m_sessionDuration->initializeStatus(90);

    tickAt(40);

    // Closing at the first tick shows that a dialog of another window does not hold this one back.
    QVERIFY(!m_window->isVisible());
    QVERIFY(othersDialog.isVisible());
}

QTEST_MAIN(TestSessionDuration)

#include "tst_sessionduration.moc"
