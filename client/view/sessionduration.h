#ifndef QUORVANE_CLIENT_VIEW_SESSIONDURATION_H
#define QUORVANE_CLIENT_VIEW_SESSIONDURATION_H

#include <string>

class QLabel;
class QMainWindow;

// The status-bar count-down of a folder key's session. The clock's minute
// tick drives it; it closes its window once less than a minute is left.
class SessionDuration
{
public:
    explicit SessionDuration(QMainWindow* mainWindow);
    ~SessionDuration();

    SessionDuration(SessionDuration const&) = delete;
    SessionDuration& operator=(SessionDuration const&) = delete;

    // Starts a count-down of the given length from now; 0 stops it.
    void initializeStatus(unsigned seconds);
    void reset();
    void timeoutEventHandler(unsigned minorEvcode, std::string const& event);

private:
    QMainWindow* const m_mainWindow;
    QLabel* const m_label;
};

#endif
