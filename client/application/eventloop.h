#ifndef QUORVANE_CLIENT_APPLICATION_EVENTLOOP_H
#define QUORVANE_CLIENT_APPLICATION_EVENTLOOP_H

class AbstractApplication;

namespace application {

// Builds the bus (which opens the console and starts the clock), runs the
// event loop until the log-off or the last window ends it, and takes the bus
// down again, stopping the clock first. Returns the event loop's result, or
// 1 when an exception escaped.
int RunEventLoop(AbstractApplication& application);

} // namespace application

#endif
