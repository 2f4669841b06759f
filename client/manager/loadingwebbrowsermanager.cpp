#include "manager/loadingwebbrowsermanager.h"

#include "manager/webbrowsermoduleentry.h"

#include <QLibrary>

LoadingWebBrowserManager::LoadingWebBrowserManager(ApplicationComponentBase* component, QString const& modulePath)
    : ApplicationViewManager(component)
    , m_component(component)
    , m_modulePath(modulePath)
{
}

void LoadingWebBrowserManager::receiveRequest(common::Opcode const majorOpcode,
                                              common::Opcode const minorOpcode,
                                              std::string const& request)
{
    // Only these two open a window; any other request the browser manager
    // acts on comes from a browser window, which exists only once the
    // manager does.
    bool const opensWindow = majorOpcode == common::NewWebBrowserOp || majorOpcode == common::LoadUrlOp;
    if (!m_manager && !(opensWindow && loadManager())) {
        return;
    }
    m_manager->receiveRequest(majorOpcode, minorOpcode, request);
}

bool LoadingWebBrowserManager::loadManager()
{
    QLibrary module(m_modulePath);
    // Every symbol is bound at once, so that a module that does not fit the
    // program fails here, with a message, instead of when a window calls
    // what it lacks. The module is never unloaded: the web engine cannot be
    // started twice in one process.
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    auto const entry = reinterpret_cast<WebBrowserModuleEntry>(module.resolve(WebBrowserModuleEntryName));
    if (!entry) {
        qWarning("The web browser could not be loaded: %s", qUtf8Printable(module.errorString()));
        return false;
    }
    m_manager = entry(m_component);
    m_manager->setParent(this);
    connect(m_manager, &AbstractViewManager::deliverEvent, this, &AbstractViewManager::deliverEvent);
    connect(m_manager, &AbstractViewManager::deliverReply, this, &AbstractViewManager::deliverReply);
    connect(m_manager, &AbstractViewManager::deliverRequest, this, &AbstractViewManager::deliverRequest);
    return true;
}
