#ifndef QUORVANE_CLIENT_MANAGER_APPLICATIONVIEWMANAGER_H
#define QUORVANE_CLIENT_MANAGER_APPLICATIONVIEWMANAGER_H

#include "gui/abstract/abstractviewmanager.h"

class AbstractViewWindow;
class ApplicationComponent;

// A view manager of the program: a child of the application component, which
// it keeps (without owning it) to attach the windows it creates to the bus.
class ApplicationViewManager : public AbstractViewManager
{
    Q_OBJECT

public:
    explicit ApplicationViewManager(ApplicationComponent* component);

protected:
    // Attaches a window this manager has just created; see ConnectView.
    bool connectView(AbstractViewWindow* window) const;

private:
    ApplicationComponent* const m_component;
};

#endif
