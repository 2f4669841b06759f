#ifndef QUORVANE_CLIENT_VIEW_SESSIONDURATION_H
#define QUORVANE_CLIENT_VIEW_SESSIONDURATION_H

#include <boost/date_time/posix_time/ptime.hpp>

#include <cstdint>
#include <string>

class QLabel;
class QMainWindow;

// The status-bar count-down of the session a key allows. It has no timer:
// its window passes it the clock's minute tick, and on the first tick that
// finds less than a minute left it closes the window. The present moment
// is read from KeyClock, the clock the key checks read, so tests can set it.
class SessionDuration
{
public:
    // Adds an empty label to the window's status bar, which owns it.
    explicit SessionDuration(QMainWindow* mainWindow);
    virtual ~SessionDuration();

    SessionDuration(SessionDuration const&) = delete;
    SessionDuration& operator=(SessionDuration const&) = delete;

    // Starts, or starts again, a count-down of the given length from now;
    // 0 stops it and empties the label.
    void initializeStatus(unsigned seconds);
    // Stops the count-down and empties the label.
    void reset();
    // Shows the time left, unless stopped.
    void updateStatus();
    // True while running with less than a minute left: the next tick closes
    // the window.
    bool isOver() const;
    // One clock tick; its codes and text are not read.
    void timeoutEventHandler(unsigned minorEvcode, std::string const& event);

private:
    // Shows a span as whole hours and minutes, red under an hour.
    void showSpan(std::int64_t microseconds);
    std::int64_t microsecondsLeft() const;
    // Rejects the modal dialogs the window runs; false when none was open.
    // The window is never closed under a dialog of its own.
    bool rejectOpenDialogs();

    QMainWindow* const m_mainWindow;
    QLabel* const m_statusLabel;
    // not_a_date_time while stopped.
    boost::posix_time::ptime m_sessionEnd;
};

#endif
