/*
 * Extends QUrl with a document id and a description, and tests or upgrades the address to https.
 * trySecure() changes the scheme in place and then lets isSecure() judge the result.
 */
#include "url.h"

namespace {
QString const SecureScheme = QStringLiteral("https");
}

Url::Url(QUrl const& url)
    : QUrl(url)
{
}

Url::Url(QString const& text)
    : QUrl(text, QUrl::TolerantMode)
{
}

Url::~Url() = default;

bool Url::isSecure() const
{
    if (isEmpty() || !isValid()) {
        return false;
    }
    return scheme().toLower() == SecureScheme;
}

bool Url::trySecure(bool& changed)
{
    changed = false;
    if (isEmpty() || !isValid()) {
        return false;
    }
    // "http" becomes "https" and sets `changed`; an address already on "https" is left as it is
    // and `changed` stays false.
    if (scheme() != SecureScheme) {
        setScheme(SecureScheme);
        changed = true;
    }
    return isSecure();
}

unsigned int Url::getDocumentId() const
{
    return m_documentId;
}

void Url::setDocumentId(unsigned int documentId)
{
    m_documentId = documentId;
}

QString const& Url::getDescription() const
{
    return m_description;
}

void Url::setDescription(QString const& description)
{
    m_description = description;
}

Url::operator std::string() const
{
    return toString().toStdString();
}
