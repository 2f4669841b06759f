#ifndef QUORVANE_GUI_DIALOG_LOOKUPFAILURE_H
#define QUORVANE_GUI_DIALOG_LOOKUPFAILURE_H

#include "core/lib/common.h"
#include "gui/lib/serverexchange.h"

class QMainWindow;
class QStatusBar;
class QWidget;

// Writes a failed look-up to the log with its opcode, whether the exchange
// took place and the error codes; the failure log of the pickers' and the
// user group window's direct exchanges.
void LogFailedLookUp(common::Opcode majorOpcode, ServerExchange const& outcome);

// Tells the user that a list could not be read from the server, once for the
// action that failed.
void WarnFailedLookUp(QWidget* parent);

// The same in a window's status bar, where the look-up ran while the bus was
// delivering a request (a window opening, a listing it asked for), when no
// box may open; it stands until the next message.
void ShowFailedLookUp(QStatusBar* statusBar);

// Where a window tells of a list it could not read: in a box over it when no
// bus delivery is running (an action or a choice of the user's), in its
// status bar when one is (the window opening, or listing on the bus's behalf).
enum class FailureNotice
{
    StatusBar,
    Box,
};

// Tells of it once, where the notice says.
void TellFailedLookUp(QMainWindow* window, FailureNotice notice);

#endif
