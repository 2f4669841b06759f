#ifndef QUORVANE_CLIENT_APPLICATION_WEBENGINESTART_H
#define QUORVANE_CLIENT_APPLICATION_WEBENGINESTART_H

namespace application {

// Prepares what the web engine of the browser windows needs before the
// application object exists. As root, where Chromium cannot start its
// sandbox and so refuses to show any page, the sandbox is switched off, with
// a warning in the log, unless the environment already decides about it.
// Anyone else keeps the sandbox. (The engine's GL contexts shared with the
// windows' are set up only when the engine is loaded, see
// LoadingWebBrowserManager: at start-up they would load the OpenGL driver
// before the console shows.)
void PrepareWebEngine(bool runsAsRoot);

} // namespace application

#endif
