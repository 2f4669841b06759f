#ifndef QUORVANE_CLIENT_LAYOUTPROBE_REQUESTLOOP_H
#define QUORVANE_CLIENT_LAYOUTPROBE_REQUESTLOOP_H

// The probe's work once it is ready: reads request frames from standard
// input, lays each out and writes its report to standard output, until the
// program closes the pipe (exit status 0). Anything on standard input that
// is not a request ends the probe (status 2): nothing after it can be
// trusted. After a body that ran out of memory, the probe reports it and
// exits (status 0), its heap in any state.
namespace requestloop {

int Serve();

} // namespace requestloop

#endif
