#ifndef QUORVANE_CLIENT_APPLICATION_WEBENGINESTART_H
#define QUORVANE_CLIENT_APPLICATION_WEBENGINESTART_H

namespace application {

// Prepares what the web engine of the browser windows needs before the
// application object exists: its GL contexts shared with the windows'. As
// root, where Chromium cannot start its sandbox and so refuses to show any
// page, the sandbox is switched off, with a warning in the log, unless the
// environment already decides about it. Anyone else keeps the sandbox.
void PrepareWebEngine(bool runsAsRoot);

} // namespace application

#endif
