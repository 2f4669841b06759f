#ifndef QUORVANE_CLIENT_APPLICATION_APPLICATIONCOMPONENT_H
#define QUORVANE_CLIENT_APPLICATION_APPLICATIONCOMPONENT_H

#include "component/applicationcomponentbase.h"

#include <vector>

class ClockComponent;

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

#endif
