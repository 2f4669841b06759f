#include "view/webengineurlrequestinterceptor.h"

#include <QSet>
#include <QString>
#include <QWebEngineUrlRequestInfo>

namespace {

// The schemes a secure page may use: https and secure web sockets, and
// contents that travel inside the page itself (data, blob, about:blank).
// Everything else is refused: http, ftp, file, javascript and any scheme a
// handler may register. The engine's own pages (its error page) are shown
// without a request, so they never come here.
bool IsSecureScheme(QString const& scheme)
{
    static QSet<QString> const secureSchemes{
        QStringLiteral("https"), QStringLiteral("wss"),   QStringLiteral("data"),
        QStringLiteral("blob"),  QStringLiteral("about"),
    };
    // QUrl keeps schemes in lower case, so "HTTPS://a" is https here.
    return secureSchemes.contains(scheme);
}

bool IsInvalid(QUrl const& url)
{
    return !url.isEmpty() && !url.isValid();
}

bool IsInsecure(QUrl const& url)
{
    return !url.isEmpty() && !IsSecureScheme(url.scheme());
}

} // namespace

WebEngineUrlRequestInterceptor::WebEngineUrlRequestInterceptor(QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent)
{
}

WebEngineUrlRequestInterceptor::Verdict WebEngineUrlRequestInterceptor::classify(QUrl const& firstPartyUrl,
                                                                                 QUrl const& requestUrl)
{
    if (IsInvalid(firstPartyUrl)) {
        return Verdict::FirstPartyUrlInvalid;
    }
    if (IsInsecure(firstPartyUrl)) {
        return Verdict::FirstPartyUrlInvalidScheme;
    }
    if (IsInvalid(requestUrl)) {
        return Verdict::RequestUrlInvalid;
    }
    if (IsInsecure(requestUrl)) {
        return Verdict::RequestUrlInvalidScheme;
    }
    return Verdict::Accept;
}

void WebEngineUrlRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& info)
{
    QUrl const firstPartyUrl = info.firstPartyUrl();
    QUrl const requestUrl = info.requestUrl();
    Verdict const verdict = classify(firstPartyUrl, requestUrl);
    info.block(verdict != Verdict::Accept);
    switch (verdict) {
    case Verdict::FirstPartyUrlInvalid:
        emit firstPartyUrlInvalid(firstPartyUrl);
        break;
    case Verdict::FirstPartyUrlInvalidScheme:
        emit firstPartyUrlInvalidScheme(firstPartyUrl);
        break;
    case Verdict::RequestUrlInvalid:
        emit requestUrlInvalid(requestUrl);
        break;
    case Verdict::RequestUrlInvalidScheme:
        emit requestUrlInvalidScheme(requestUrl);
        break;
    case Verdict::Accept:
        emit acceptRequest(firstPartyUrl, requestUrl);
        break;
    }
}
