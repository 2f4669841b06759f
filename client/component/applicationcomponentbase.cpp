/*
 * Attaches managers and windows to the fixed parts. A manager is linked on both sides, a window
 * only downwards, because nothing lies above it.
 */
#include "component/applicationcomponentbase.h"

#include "gui/abstract/abstractviewmanager.h"
#include "gui/abstract/abstractviewwindow.h"
#include "gui/abstract/linkcomponent.h"

bool ConnectViewManager(ApplicationComponentBase* component, AbstractViewManager* viewManager)
{
    return LinkComponent(component->executiveConnector(), viewManager, component->serviceConnector());
}

bool ConnectView(ApplicationComponentBase* component, AbstractViewWindow* window)
{
    return LinkToLower(window, component->executiveConnector());
}
