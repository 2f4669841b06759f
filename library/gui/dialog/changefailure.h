#ifndef QUORVANE_GUI_DIALOG_CHANGEFAILURE_H
#define QUORVANE_GUI_DIALOG_CHANGEFAILURE_H

#include "core/lib/common.h"
#include "gui/abstract/sentchange.h"

#include <optional>

class QStatusBar;
class QWidget;

// Writes a change the server refused, or did not answer, to the log with its
// opcode and error codes.
void LogFailedChange(common::Opcode majorOpcode, SentChange const& change);

// Tells the user in a window's status bar that a change was refused or may
// not have been made, for a change sent while the bus was delivering, where
// no box may open; it stands until the next message.
void ShowFailedChange(QStatusBar* statusBar, SentChange const& change);

// True when the server made the change. Otherwise the failure is written to
// the log and the user is told once, in a box over the window, that the
// server refused it, or that it may not have been made for want of an
// answer; a deletion refused because other records still refer to the
// deleted one says so. For a window's own change, once the bus has returned.
bool ConfirmChange(QWidget* window, common::Opcode majorOpcode, SentChange const& change);

// The changes that one action of the user's sends one after the other, such
// as a save of every edited row: each failure is written to the log as it
// comes, and the user is told once, of the first, when the action is over.
class ChangeReport
{
public:
    void note(common::Opcode majorOpcode, SentChange const& change);
    // Tells of the first failure noted since the last time, in a box over
    // the window, and starts afresh; true when there was none.
    bool tell(QWidget* window);

private:
    struct Failure
    {
        common::Opcode majorOpcode;
        SentChange change;
    };
    std::optional<Failure> m_failure;
};

#endif
