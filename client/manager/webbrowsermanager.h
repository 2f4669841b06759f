#ifndef QUORVANE_CLIENT_MANAGER_WEBBROWSERMANAGER_H
#define QUORVANE_CLIENT_MANAGER_WEBBROWSERMANAGER_H

#include "manager/applicationviewmanager.h"

#include <QList>

class QUrl;
class QWebEngineProfile;
class WebBrowserView;

// Opens web browser windows: on the home page when the console asks for a
// browser, and on a document's web page when an editor asks to show it,
// where a window already showing that address is raised instead. When one
// window's options change it tells every window. The windows share one
// off-the-record profile, so nothing of their pages (cache, cookies,
// storage) is written to disk; it is made with the first window. The
// windows delete themselves when they are closed; those still open when the
// bus is taken down go with this manager, before their profile and the web
// engine do.
class WebBrowserManager : public ApplicationViewManager
{
    Q_OBJECT

public:
    explicit WebBrowserManager(ApplicationComponentBase* component);
    ~WebBrowserManager() override;

public slots:
    void receiveRequest(common::Opcode const majorOpcode,
                        common::Opcode const minorOpcode = common::NoOp,
                        std::string const& request = std::string()) override;

private:
    // Raises the first window whose address field shows the address of
    // `request`, else opens one there; an address that is not https opens
    // nothing.
    void loadUrl(std::string const& request);
    // A new window on the bus, shown; null when it could not be attached.
    WebBrowserView* openView();
    // The browser windows that exist, in the toolkit's order of top-level
    // widgets; the manager keeps no list of its own.
    static QList<WebBrowserView*> openViews();
    // The windows' profile, made with the first window.
    QWebEngineProfile* profile();

    // A child of this manager, so that it goes after the windows.
    QWebEngineProfile* m_profile = nullptr;
};

#endif
