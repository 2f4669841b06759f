#ifndef QUORVANE_CLIENT_MANAGER_WEBBROWSERMODULEENTRY_H
#define QUORVANE_CLIENT_MANAGER_WEBBROWSERMODULEENTRY_H

#include "component/applicationcomponentbase.h"

class AbstractViewManager;

// The name under which the web browser module exports its entry point.
inline constexpr char const* WebBrowserModuleEntryName = "QuorvaneNewWebBrowserManager";

// The entry point's type: makes the web browser manager, a child of
// `component`.
using WebBrowserModuleEntry = AbstractViewManager* (*)(ApplicationComponentBase* component);

#endif
