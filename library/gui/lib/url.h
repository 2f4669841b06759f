#ifndef QUORVANE_GUI_LIB_URL_H
#define QUORVANE_GUI_LIB_URL_H

#include <QMetaType>
#include <QString>
#include <QUrl>

#include <string>

// One web-page attachment: an address with the document it belongs to and
// the author's description of it. Every place that accepts an address asks
// isSecure() first, so only https pages are stored or opened.
class Url : public QUrl
{
public:
    Url() = default;
    Url(QUrl const& url);
    Url(QString const& text);
    virtual ~Url();

    Url(Url const&) = default;
    Url& operator=(Url const&) = default;

    // Not empty, valid, and of the https scheme in any letter case.
    bool isSecure() const;

    // Rewrites any scheme that is not exactly "https" (a missing one too) to
    // https. Returns isSecure() of the result; an empty or invalid address is
    // left alone and reported as not secure.
    bool trySecure(bool& changed);

    unsigned int getDocumentId() const;
    void setDocumentId(unsigned int documentId);

    QString const& getDescription() const;
    void setDescription(QString const& description);

    // The address as text in UTF-8, as it is stored and sent.
    operator std::string() const;

private:
    unsigned int m_documentId = 0;
    QString m_description;
};

Q_DECLARE_METATYPE(Url)

#endif
