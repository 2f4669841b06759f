#ifndef QUORVANE_CLIENT_MANAGER_WEBBROWSERMANAGERFACTORY_H
#define QUORVANE_CLIENT_MANAGER_WEBBROWSERMANAGERFACTORY_H

#include "component/applicationcomponentbase.h"

class AbstractViewManager;

// The manager of the web browser windows that the bus lists, a child of
// `component`. Two libraries define it: quorvane_client_linkedwebbrowser
// makes the manager itself, linked in with the web engine (the tests, which
// look into the windows); quorvane_client_loadedwebbrowser makes one that
// loads the manager and the web engine from a module of their own when the
// first window is asked for (the program, which so starts without them).
AbstractViewManager* NewWebBrowserManager(ApplicationComponentBase* component);

#endif
