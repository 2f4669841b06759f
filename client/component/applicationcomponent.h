#ifndef QUORVANE_CLIENT_COMPONENT_APPLICATIONCOMPONENT_H
#define QUORVANE_CLIENT_COMPONENT_APPLICATIONCOMPONENT_H

#include "component/abstractapplicationcomponent.h"
#include "component/executiveconnector.h"
#include "component/servercomponent.h"
#include "component/serviceconnector.h"
#include "component/servicerouter.h"
#include "component/systemconnector.h"
#include "component/systemrouter.h"

#include <vector>

class AbstractViewManager;
class AbstractViewWindow;
class ClockComponent;

using ApplicationComponentBase = AbstractApplicationComponent<SystemConnector, SystemRouter, ServerComponent,
                                                              ServiceConnector, ServiceRouter, ExecutiveConnector>;

// The whole bus of the program: the six fixed parts, the clock below them
// and the view managers beside the service router. Building it opens the
// console (through the start-up event) and starts the clock; deleting it
// stops the clock before any part goes.
class ApplicationComponent : public ApplicationComponentBase
{
    Q_OBJECT

public:
    explicit ApplicationComponent(QObject* parent);
    ~ApplicationComponent() override;

    // Attaches the clock below the system connector.
    bool connectClockComponent();

private:
    ClockComponent* const m_clockComponent;
    const std::vector<AbstractViewManager*> m_viewManagers;
};

// Links a view manager beside the service router: between the executive
// connector above and the service connector below.
bool ConnectViewManager(ApplicationComponent* component, AbstractViewManager* viewManager);

// Attaches a window to the top of the bus: it receives every event and reply
// that reaches the windows, and its requests enter the executive connector.
bool ConnectView(ApplicationComponent* component, AbstractViewWindow* window);

#endif
