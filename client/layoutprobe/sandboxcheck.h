#ifndef QUORVANE_CLIENT_LAYOUTPROBE_SANDBOXCHECK_H
#define QUORVANE_CLIENT_LAYOUTPROBE_SANDBOXCHECK_H

#include "gui/layoutprobe/layoutrequest.h"

// The probe's self-check (QuorvaneLayoutProbe --check-sandbox), run in place
// of serving requests once the probe has closed itself off: it tries what a
// probe taken over by a body would try, and writes one line for each to
// standard output, "<what>: <what came of it>", where "refused" means the
// attempt failed with EACCES or EPERM. The last attempt executes a program:
// when that is not refused, its line is never written.
namespace sandboxcheck {

void Run(layoutprobe::ProbeReady const& sandbox);

} // namespace sandboxcheck

#endif
