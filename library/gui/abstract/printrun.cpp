#include "gui/abstract/printrun.h"

#include "gui/abstract/keptinput.h"
#include "gui/abstract/modalchild.h"
#include "gui/abstract/printprogress.h"
#include "gui/abstract/printprogressdialog.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace printing {

Outcome Run(Work const& work, PrintProgress& progress, QWidget* parent, bool shown)
{
    QFutureWatcher<Outcome> watcher;
    bool started = false;
    auto const start = [&] {
        if (!started) {
            started = true;
            watcher.setFuture(QtConcurrent::run([&work, &progress] { return work(progress); }));
        }
    };
    if (shown) {
        ModalChild<PrintProgressDialog> dialog(new PrintProgressDialog(progress, parent));
        KeptInput const kept(dialog.get());
        QObject::connect(&watcher, &QFutureWatcherBase::finished, dialog.get(), &QDialog::accept);
        // From the dialog's loop, once the dialog is shown: whatever follows
        // the print through its dialog sees it from its first step.
        QObject::connect(dialog.get(), &PrintProgressDialog::shown, dialog.get(), start, Qt::QueuedConnection);
        dialog.exec();
    } else {
        QEventLoop loop;
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        start();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!started) {
        // The dialog went with its parent's window before the print began.
        return Outcome::Cancelled;
    }
    // The dialog goes with its parent's window; the print still has the
    // device until it ends.
    watcher.waitForFinished();
    return watcher.result();
}

Outcome OnPrinter(Outcome outcome, PrintProgress const& progress)
{
    return outcome == Outcome::Cancelled && progress.step().painting ? Outcome::Printed : outcome;
}

} // namespace printing
