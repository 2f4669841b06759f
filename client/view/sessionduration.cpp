/*
 * Turns a length in seconds into a fixed end moment and works out the time left from it at each
 * tick, so late or missed ticks cause no drift. The end moment is also the running flag: while it
 * is not_a_date_time, ticks change nothing. A tick with a minute or more left refreshes the label;
 * a later one rejects the open modal dialogs or, if there are none, closes the window.
 */
#include "view/sessionduration.h"

#include "core/proxy/keyclock.h"

#include <QDialog>
#include <QLabel>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <algorithm>

namespace {

std::int64_t const MicrosecondsPerMinute = 60LL * 1000 * 1000;
std::int64_t const MicrosecondsPerHour = 60 * MicrosecondsPerMinute;

QString TwoDigits(std::int64_t value)
{
    // The width is a minimum: 5 becomes "05", while 123 stays "123".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

SessionDuration::SessionDuration(QMainWindow* mainWindow)
    : m_mainWindow(mainWindow)
    , m_statusLabel(new QLabel(mainWindow))
{
    mainWindow->statusBar()->addPermanentWidget(m_statusLabel, 0);
}

SessionDuration::~SessionDuration() = default;

void SessionDuration::initializeStatus(unsigned seconds)
{
    if (seconds == 0) {
        reset();
        return;
    }
    m_sessionEnd = KeyClock::universalTime() + boost::posix_time::seconds(seconds);
    // Widened before multiplying, since 5400 seconds are already 5,400,000,000 microseconds, more
    // than 32 bits hold.
    showSpan(std::int64_t(seconds) * 1000 * 1000);
}

void SessionDuration::reset()
{
    m_sessionEnd = boost::posix_time::ptime();
    m_statusLabel->clear();
}

void SessionDuration::updateStatus()
{
    if (m_sessionEnd.is_not_a_date_time()) {
        return;
    }
    // Past the end the label stands at zero rather than counting below it.
    showSpan(std::max<std::int64_t>(microsecondsLeft(), 0));
}

bool SessionDuration::isOver() const
{
    // Exactly 60 seconds left is not over yet, 59 is.
    return !m_sessionEnd.is_not_a_date_time() && microsecondsLeft() < MicrosecondsPerMinute;
}

void SessionDuration::timeoutEventHandler(unsigned, std::string const&)
{
    if (m_sessionEnd.is_not_a_date_time()) {
        return;
    }
    if (!isOver()) {
        updateStatus();
        return;
    }
    // The count-down keeps running: a window that refuses to close, or
    // that had a dialog open, is asked again on the next tick.
    if (!rejectOpenDialogs()) {
        m_mainWindow->close();
    }
}

void SessionDuration::showSpan(std::int64_t microseconds)
{
    std::int64_t const hours = microseconds / MicrosecondsPerHour;
    // For 5430 seconds this is 90 - 60 = 30, shown as [01:30]; the odd seconds are dropped.
    std::int64_t const minutes = microseconds / MicrosecondsPerMinute - hours * 60;
    m_statusLabel->setText(QStringLiteral("Session Duration [%1:%2]").arg(TwoDigits(hours), TwoDigits(minutes)));
    m_statusLabel->setStyleSheet(microseconds < MicrosecondsPerHour ? QStringLiteral("QLabel { color : red}")
                                                                    : QStringLiteral("QLabel { color : gray}"));
}

std::int64_t SessionDuration::microsecondsLeft() const
{
    return (m_sessionEnd - KeyClock::universalTime()).total_microseconds();
}

bool SessionDuration::rejectOpenDialogs()
{
    // Rejecting one dialog may destroy another, whose guarded pointer then reads null instead of
    // dangling.
    QList<QPointer<QDialog>> open;
    for (QDialog* const dialog : m_mainWindow->findChildren<QDialog*>()) {
        if (dialog->isVisible() && dialog->windowModality() != Qt::NonModal) {
            open << dialog;
        }
    }
    // Inner dialogs, found after the dialogs that run them, go first.
    for (auto dialog = open.rbegin(); dialog != open.rend(); ++dialog) {
        if (*dialog) {
            (*dialog)->reject();
        }
    }
    // Tells whether dialogs were open before the loop, so the caller leaves closing to a later
    // tick.
    return !open.isEmpty();
}
