#include "manager/applicationviewmanager.h"

#include "component/applicationcomponent.h"

ApplicationViewManager::ApplicationViewManager(ApplicationComponent* component)
    : AbstractViewManager(component)
    , m_component(component)
{
}

bool ApplicationViewManager::connectView(AbstractViewWindow* window) const
{
    return ConnectView(m_component, window);
}
