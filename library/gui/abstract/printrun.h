#ifndef QUORVANE_GUI_ABSTRACT_PRINTRUN_H
#define QUORVANE_GUI_ABSTRACT_PRINTRUN_H

#include "gui/abstract/pagepainter.h"

#include <functional>

class PrintProgress;
class QWidget;

namespace printing {

// A print's layout and painting, on the device it was given: a print of
// thousands of pages takes seconds.
using Work = std::function<Outcome(PrintProgress&)>;

// Runs `work` in a thread of its own and the event loop meanwhile, so that
// the window answers while it prints: under a PrintProgressDialog, a modal
// child of `parent`, that tells how far it got and can cancel it, what the
// user types meanwhile given to the window after it (KeptInput), or, for a
// print that cannot take long (`shown` false), with the user's input held
// back until it ends. Under the dialog, the work starts once the dialog is
// shown, and not at all where the dialog went first (Cancelled). Returns
// its outcome once it has ended, whatever closed the dialog: the device is
// the caller's again, and `progress` says how far it got.
Outcome Run(Work const& work, PrintProgress& progress, QWidget* parent, bool shown);

// What a print on a printer (not a preview, nor a file) that ended so, as
// `progress` says how far it got, comes to: a printer takes no job back
// (Qt's print engines refuse abort()), so one cancelled once a page was
// painted has printed the pages painted, and counts as printed.
Outcome OnPrinter(Outcome outcome, PrintProgress const& progress);

} // namespace printing

#endif
