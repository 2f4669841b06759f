#ifndef QUORVANE_CLIENT_MANAGER_APPLICATIONVIEWMANAGER_H
#define QUORVANE_CLIENT_MANAGER_APPLICATIONVIEWMANAGER_H

#include "component/applicationcomponentbase.h"
#include "gui/abstract/abstractviewmanager.h"

class AbstractViewWindow;

// A view manager of the program: a child of the bus it is linked into, which
// it keeps (without owning it) to attach the windows it creates.
class ApplicationViewManager : public AbstractViewManager
{
    Q_OBJECT

public:
    explicit ApplicationViewManager(ApplicationComponentBase* component);

protected:
    // Attaches a window this manager has just created; see ConnectView.
    bool connectView(AbstractViewWindow* window) const;

private:
    ApplicationComponentBase* const m_component;
};

#endif
