#ifndef QUORVANE_TESTS_SUPPORT_HTTPSFIXTURE_H
#define QUORVANE_TESTS_SUPPORT_HTTPSFIXTURE_H

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

namespace testsupport {

// A web server on the loopback interface that serves a few fixed pages, over
// TLS or in plain http, and records every path asked of it, so a test can
// tell a blocked request (never asked) from a failed one. It answers one
// request per connection on the thread that made it; the test's event loop
// drives it.
class WebPageServer : public QTcpServer
{
    Q_OBJECT

public:
    enum class Transport
    {
        Plain,
        Tls,
        // TLS with a certificate that nothing trusts.
        TlsWithUnknownCertificate
    };

    explicit WebPageServer(Transport transport);

    // Serves `body` at `path` ("/page.html"); any other path gets 404.
    void addPage(QString const& path,
                 QByteArray const& body,
                 QByteArray const& contentType = QByteArrayLiteral("text/html; charset=utf-8"));

    // The address of `path` on this server: https or http, 127.0.0.1 and the
    // server's port.
    QUrl url(QString const& path) const;

    // Every path asked, in order, served or not.
    QStringList const& requestedPaths() const;

signals:
    void requested(QString path);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    void answer(QTcpSocket* socket);

    Transport const m_transport;
    QHash<QString, QPair<QByteArray, QByteArray>> m_pages;
    QStringList m_requestedPaths;
};

// Sets up the process for the web engine in a test, before QApplication is
// made: shared GL contexts and the engine's flags below.
void PrepareWebEngineForTests();

// The engine's flags in a test: no sandbox (tests run as root), no GPU, no
// background traffic, and trust in the certificate of the TLS web page
// servers, and only in it: the engine is told to overlook certificate errors
// for that one public key. Nothing in the program itself does this.
void SetWebEngineFlagsForTests();

} // namespace testsupport

#endif
