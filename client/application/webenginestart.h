#ifndef QUORVANE_CLIENT_APPLICATION_WEBENGINESTART_H
#define QUORVANE_CLIENT_APPLICATION_WEBENGINESTART_H

namespace application {

// Prepares what the web engine of the browser windows needs before the
// application object exists. As root, where Chromium cannot start its
// sandbox and so refuses to show any page, the sandbox is switched off, with
// a warning in the log, unless the environment already decides about it.
// Anyone else keeps the sandbox. Until the engine is loaded, windows draw
// without OpenGL (Qt::AA_ForceRasterWidgets): a window able to hold GL
// widgets has the OpenGL driver loaded when it is made, and the console would
// wait for it. The engine's GL contexts shared with the windows' are set up,
// and windows made able to hold its views, only when it is loaded (see
// LoadingWebBrowserManager).
void PrepareWebEngine(bool runsAsRoot);

} // namespace application

#endif
