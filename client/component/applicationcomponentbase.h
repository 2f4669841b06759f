#ifndef QUORVANE_CLIENT_COMPONENT_APPLICATIONCOMPONENTBASE_H
#define QUORVANE_CLIENT_COMPONENT_APPLICATIONCOMPONENTBASE_H

#include "component/abstractapplicationcomponent.h"
#include "component/executiveconnector.h"
#include "component/servercomponent.h"
#include "component/serviceconnector.h"
#include "component/servicerouter.h"
#include "component/systemconnector.h"
#include "component/systemrouter.h"

class AbstractViewManager;
class AbstractViewWindow;

// The six fixed parts of the program's bus. The view managers and their
// windows attach to these parts only, so they need nothing of the component
// that assembles the whole bus around them.
using ApplicationComponentBase = AbstractApplicationComponent<SystemConnector,
                                                              SystemRouter,
                                                              ServerComponent,
                                                              ServiceConnector,
                                                              ServiceRouter,
                                                              ExecutiveConnector>;

// Links a view manager beside the service router: between the executive
// connector above and the service connector below.
bool ConnectViewManager(ApplicationComponentBase* component, AbstractViewManager* viewManager);

// Attaches a window to the top of the bus: it receives every event and reply
// that reaches the windows, and its requests enter the executive connector.
bool ConnectView(ApplicationComponentBase* component, AbstractViewWindow* window);

#endif
