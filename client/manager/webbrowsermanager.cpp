#include "manager/webbrowsermanager.h"

#include "view/webbrowserview.h"

#include "gui/lib/url.h"

#include <QApplication>
#include <QWebEngineProfile>

#include <memory>

WebBrowserManager::WebBrowserManager(ApplicationComponentBase* component)
    : ApplicationViewManager(component)
{
}

WebBrowserManager::~WebBrowserManager()
{
    // Their pages must go before the web engine does at the end of the
    // program.
    for (WebBrowserView* view : openViews()) {
        delete view;
    }
}

void WebBrowserManager::receiveRequest(common::Opcode const majorOpcode,
                                       common::Opcode const,
                                       std::string const& request)
{
    switch (majorOpcode) {
    case common::UpdateWebBrowserOptionsOp:
        emit deliverEvent(common::UpdateWebBrowserOptionsEv, common::NoEv, std::string());
        break;
    case common::LoadUrlOp:
        loadUrl(request);
        break;
    case common::NewWebBrowserOp:
        openView();
        break;
    default:
        break;
    }
}

void WebBrowserManager::loadUrl(std::string const& request)
{
    // The address is the text up to the first zero byte.
    Url const url(QString::fromUtf8(request.c_str()));
    if (!url.isSecure()) {
        qWarning("The web browser manager opened no window for an address that is not https.");
        return;
    }
    for (WebBrowserView* view : openViews()) {
        // A closed window still waiting to be deleted is no longer shown.
        if (view->isVisible() && view->url() == url) {
            view->activateWindow();
            view->raise();
            return;
        }
    }
    if (WebBrowserView* const view = openView()) {
        view->setUrl(url);
    }
}

WebBrowserView* WebBrowserManager::openView()
{
    auto view = std::make_unique<WebBrowserView>(profile(), nullptr);
    // A window the bus cannot reach is of no use and is not kept.
    if (!connectView(view.get())) {
        qWarning("A new web browser window could not be attached to the bus.");
        return nullptr;
    }
    view->show();
    return view.release();
}

QWebEngineProfile* WebBrowserManager::profile()
{
    // Made only when a window needs it: a profile starts the web engine.
    if (!m_profile) {
        // Without a storage name a profile is off the record.
        m_profile = new QWebEngineProfile(this);
    }
    return m_profile;
}

QList<WebBrowserView*> WebBrowserManager::openViews()
{
    QList<WebBrowserView*> views;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* const view = qobject_cast<WebBrowserView*>(widget)) {
            views.append(view);
        }
    }
    return views;
}
