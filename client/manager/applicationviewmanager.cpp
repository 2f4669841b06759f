/*
 * Passes the component to the base class and keeps it for attaching windows through ConnectView.
 */
#include "manager/applicationviewmanager.h"

ApplicationViewManager::ApplicationViewManager(ApplicationComponentBase* component)
    : AbstractViewManager(component)
    , m_component(component)
{
}

bool ApplicationViewManager::connectView(AbstractViewWindow* window) const
{
    return ConnectView(m_component, window);
}
