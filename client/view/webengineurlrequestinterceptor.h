#ifndef QUORVANE_CLIENT_VIEW_WEBENGINEURLREQUESTINTERCEPTOR_H
#define QUORVANE_CLIENT_VIEW_WEBENGINEURLREQUESTINTERCEPTOR_H

#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

class QWebEngineUrlRequestInfo;

// The request filter of one page: every request the page makes, the page's
// own navigations, its sub-resources and the pages it opens, is judged by
// classify() and blocked unless it is accepted. Exactly one signal reports
// each decision. Installed per page, so it runs on the GUI thread and its
// signals reach the page directly.
class WebEngineUrlRequestInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    // The decision on one request, the first rule that applies in this order.
    enum class Verdict
    {
        FirstPartyUrlInvalid,
        FirstPartyUrlInvalidScheme,
        RequestUrlInvalid,
        RequestUrlInvalidScheme,
        Accept
    };

    explicit WebEngineUrlRequestInterceptor(QObject* parent);

    // An empty URL is neither invalid nor insecure; any other URL must be
    // valid and of a scheme that keeps the page on secure ground: https, wss,
    // data, blob or about. Every other scheme is refused, not only http.
    static Verdict classify(QUrl const& firstPartyUrl, QUrl const& requestUrl);

    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

signals:
    void firstPartyUrlInvalid(QUrl url);
    void firstPartyUrlInvalidScheme(QUrl url);
    void requestUrlInvalid(QUrl url);
    void requestUrlInvalidScheme(QUrl url);
    void acceptRequest(QUrl firstPartyUrl, QUrl requestUrl);
};

#endif
