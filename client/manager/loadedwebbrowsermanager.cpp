#include "manager/loadingwebbrowsermanager.h"
#include "manager/webbrowsermanagerfactory.h"

#include <QCoreApplication>

namespace {
// Where the module lies from the program: bin/ and lib/ are siblings, in the
// build tree as after installation.
QString webBrowserModulePath()
{
    return QCoreApplication::applicationDirPath() + QLatin1String("/../lib/" QUORVANE_WEBBROWSER_MODULE);
}
} // namespace

AbstractViewManager* NewWebBrowserManager(ApplicationComponentBase* component)
{
    return new LoadingWebBrowserManager(component, webBrowserModulePath());
}
