/*
 * Reports a failed look-up by log line, warning box or status-bar message, TellFailedLookUp
 * choosing between the last two.
 */
#include "gui/dialog/lookupfailure.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>

void LogFailedLookUp(common::Opcode majorOpcode, ServerExchange const& outcome)
{
    qWarning("Look-up %u failed: exchanged %d, error codes (%u, %u).", majorOpcode, outcome.dispatched ? 1 : 0,
             outcome.majorErcode, outcome.minorErcode);
}

void WarnFailedLookUp(QWidget* parent)
{
    QMessageBox::warning(parent, QMessageBox::tr("LookUpFailedTitle"), QMessageBox::tr("LookUpFailed"),
                         QMessageBox::Ok);
}

void ShowFailedLookUp(QStatusBar* statusBar)
{
    // Translated in QMessageBox's context, so that the box's catalogue entry serves here too.
    statusBar->showMessage(QMessageBox::tr("LookUpFailed"));
}

void TellFailedLookUp(QMainWindow* window, FailureNotice notice)
{
    if (notice == FailureNotice::Box) {
        WarnFailedLookUp(window);
    } else {
        ShowFailedLookUp(window->statusBar());
    }
}
