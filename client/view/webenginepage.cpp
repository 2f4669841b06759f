/*
 * Drives one browser page and filters its requests through installFilter(), which runs once for
 * the page and once for each temporary new-tab page. A new-tab request goes from createWindow(),
 * which hands the engine a temporary page, to urlChangedWebBrowserTab(), which loads that page's
 * first address here, so the address meets this page's filter as well. Both kinds of filter report
 * through this page's signals, so a refusal in a temporary page looks like one of its own.
 */
#include "view/webenginepage.h"

#include "view/webengineurlrequestinterceptor.h"

#include <QWidget>

WebEnginePage::WebEnginePage(QWebEngineProfile* profile, QWidget* parent)
    : QWebEnginePage(profile, parent)
{
    // Done in the constructor so that even the first load is filtered.
    installFilter(this);
}

void WebEnginePage::back()
{
    triggerAction(QWebEnginePage::Back);
}

void WebEnginePage::forward()
{
    triggerAction(QWebEnginePage::Forward);
}

void WebEnginePage::reload()
{
    triggerAction(QWebEnginePage::Reload);
}

void WebEnginePage::goToUrl(QUrl url)
{
    load(url);
}

void WebEnginePage::urlChangedWebBrowserTab(QUrl url)
{
    load(url);
    // sender() is the temporary page when its signal made the call and null on a direct call; the
    // test also keeps this page from deleting itself.
    QWebEnginePage* const temporaryPage = qobject_cast<QWebEnginePage*>(sender());
    if (temporaryPage != nullptr && temporaryPage != this) {
        // Only its first address is wanted; whatever it loads after goes
        // nowhere.
        disconnect(temporaryPage, &QWebEnginePage::urlChanged, this, &WebEnginePage::urlChangedWebBrowserTab);
        // Deferred because the temporary page is still emitting urlChanged; deleting it at once
        // would destroy the sender in the middle of its own signal.
        temporaryPage->deleteLater();
    }
}

QWebEnginePage* WebEnginePage::createWindow(WebWindowType type)
{
    // Null tells the engine that no window opens. A background tab has a type of its own,
    // WebBrowserBackgroundTab, so it is refused too.
    if (type != QWebEnginePage::WebBrowserTab) {
        return nullptr;
    }
    // A child of this page, so that it goes with the page even if it never
    // reports an address; filtered before the engine loads anything into it.
    QWebEnginePage* const temporaryPage = new QWebEnginePage(profile(), this);
    installFilter(temporaryPage);
    connect(temporaryPage, &QWebEnginePage::urlChanged, this, &WebEnginePage::urlChangedWebBrowserTab);
    return temporaryPage;
}

void WebEnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                             QString const& message,
                                             int lineNumber,
                                             QString const& sourceID)
{
    switch (level) {
    case QWebEnginePage::InfoMessageLevel:
        emit javaScriptInfoMessage(message, lineNumber, sourceID);
        break;
    case QWebEnginePage::WarningMessageLevel:
        emit javaScriptWarningMessage(message, lineNumber, sourceID);
        break;
    case QWebEnginePage::ErrorMessageLevel:
        emit javaScriptErrorMessage(message, lineNumber, sourceID);
        break;
    }
}

void WebEnginePage::installFilter(QWebEnginePage* page)
{
    // Owned by the page it filters, so it lives exactly as long.
    WebEngineUrlRequestInterceptor* const interceptor = new WebEngineUrlRequestInterceptor(page);
    connect(interceptor, &WebEngineUrlRequestInterceptor::firstPartyUrlInvalid, this,
            &WebEnginePage::firstPartyUrlInvalid);
    connect(interceptor, &WebEngineUrlRequestInterceptor::firstPartyUrlInvalidScheme, this,
            &WebEnginePage::firstPartyUrlInvalidScheme);
    connect(interceptor, &WebEngineUrlRequestInterceptor::requestUrlInvalid, this, &WebEnginePage::requestUrlInvalid);
    connect(interceptor, &WebEngineUrlRequestInterceptor::requestUrlInvalidScheme, this,
            &WebEnginePage::requestUrlInvalidScheme);
    connect(interceptor, &WebEngineUrlRequestInterceptor::acceptRequest, this, &WebEnginePage::acceptRequest);
    page->setUrlRequestInterceptor(interceptor);
}
