/*
 * Makes the browser manager directly, with no module loaded at run time.
 */
#include "manager/webbrowsermanager.h"
#include "manager/webbrowsermanagerfactory.h"

AbstractViewManager* NewWebBrowserManager(ApplicationComponentBase* component)
{
    return new WebBrowserManager(component);
}
