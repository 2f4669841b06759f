#include "gui/abstract/printrun.h"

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
    auto const start = [&] { watcher.setFuture(QtConcurrent::run([&work, &progress] { return work(progress); })); };
    if (shown) {
        ModalChild<PrintProgressDialog> dialog(new PrintProgressDialog(progress, parent));
        QObject::connect(&watcher, &QFutureWatcherBase::finished, dialog.get(), &QDialog::accept);
        start();
        dialog.exec();
    } else {
        QEventLoop loop;
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        start();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // The dialog goes with its parent's window; the print still has the
    // device until it ends.
    watcher.waitForFinished();
    return watcher.result();
}

} // namespace printing
