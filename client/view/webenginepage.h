#ifndef QUORVANE_CLIENT_VIEW_WEBENGINEPAGE_H
#define QUORVANE_CLIENT_VIEW_WEBENGINEPAGE_H

#include <QString>
#include <QUrl>
#include <QWebEnginePage>

class QWebEngineProfile;
class QWidget;

// The page of a browser window, in the profile the browser windows share
// (which must outlive it). It carries a request filter of its own for its
// whole life, so closing another window
// never leaves this one unfiltered. A link or script that asks for a new tab
// gets a filtered temporary page whose first address is loaded here instead;
// every other kind of new window is refused. Console output of the page's
// scripts becomes signals.
class WebEnginePage : public QWebEnginePage
{
    Q_OBJECT

public:
    WebEnginePage(QWebEngineProfile* profile, QWidget* parent);

signals:
    // Relays of the request filter's reports, blocked requests and accepted.
    void firstPartyUrlInvalid(QUrl url);
    void firstPartyUrlInvalidScheme(QUrl url);
    void requestUrlInvalid(QUrl url);
    void requestUrlInvalidScheme(QUrl url);
    void acceptRequest(QUrl firstPartyUrl, QUrl requestUrl);

    void javaScriptInfoMessage(QString message, int lineNumber, QString sourceID);
    void javaScriptWarningMessage(QString message, int lineNumber, QString sourceID);
    void javaScriptErrorMessage(QString message, int lineNumber, QString sourceID);

public slots:
    void back();
    void forward();
    void reload();
    void goToUrl(QUrl url);
    // The first address of a temporary new-tab page: loaded here, and the
    // temporary page goes.
    void urlChangedWebBrowserTab(QUrl url);

protected:
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                  QString const& message,
                                  int lineNumber,
                                  QString const& sourceID) override;

private:
    // Gives `page` a filter of its own whose reports this page relays.
    void installFilter(QWebEnginePage* page);
};

#endif
