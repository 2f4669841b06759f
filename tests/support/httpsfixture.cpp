#include "support/httpsfixture.h"

#include "testserver/testauthority.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>
#include <stdexcept>

namespace testsupport {

namespace {

struct BioDeleter
{
    void operator()(BIO* bio) const { BIO_free(bio); }
};

QByteArray ReadAll(BIO* bio)
{
    char* data = nullptr;
    // The pointer leads into the BIO's own buffer; the array built from it copies the bytes and so
    // outlives the BIO.
    long const size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, static_cast<int>(size));
}

// The certificate and key every TLS web page server of the process shows,
// issued once by the test authority for 127.0.0.1, with the hash of its
// public key as the engine's ignore list wants it.
struct ServerIdentity
{
    QSslCertificate certificate;
    QSslKey key;
    QByteArray publicKeyHash;
};

// Carries the identity from OpenSSL to Qt as PEM text held in memory. A failure throws out of the
// static initializer that called it, so the next call tries again.
ServerIdentity IssueServerIdentity(testserver::TestAuthority& authority)
{
    testserver::Identity const issued = authority.issueServerIdentity("IP:127.0.0.1,DNS:localhost");
    std::unique_ptr<BIO, BioDeleter> const certificate(BIO_new(BIO_s_mem()));
    std::unique_ptr<BIO, BioDeleter> const key(BIO_new(BIO_s_mem()));
    if (PEM_write_bio_X509(certificate.get(), issued.certificate.get()) != 1
        || PEM_write_bio_PrivateKey(key.get(), issued.key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1) {
        throw std::runtime_error("web page server: cannot write the server identity");
    }
    unsigned char* der = nullptr;
    // Given a null pointer, OpenSSL allocates the DER buffer itself, hence the OPENSSL_free once
    // it is copied.
    int const derSize = i2d_PUBKEY(issued.key.get(), &der);
    if (derSize <= 0) {
        throw std::runtime_error("web page server: cannot encode the public key");
    }
    QByteArray const publicKey(reinterpret_cast<char const*>(der), derSize);
    OPENSSL_free(der);
    return ServerIdentity{QSslCertificate(ReadAll(certificate.get()), QSsl::Pem),
                          QSslKey(ReadAll(key.get()), QSsl::Ec, QSsl::Pem),
                          QCryptographicHash::hash(publicKey, QCryptographicHash::Sha256).toBase64()};
}

ServerIdentity const& TheServerIdentity()
{
    static ServerIdentity const identity = IssueServerIdentity(testserver::TestAuthority::trusted());
    return identity;
}

// Comes from a separate authority with a key of its own, so its hash is not in the engine's flags
// and certificate errors still count.
ServerIdentity const& UnknownServerIdentity()
{
    static testserver::TestAuthority unknown("Unknown Test Authority");
    static ServerIdentity const identity = IssueServerIdentity(unknown);
    return identity;
}

QByteArray StatusLine(bool found)
{
    return found ? QByteArrayLiteral("HTTP/1.1 200 OK\r\n") : QByteArrayLiteral("HTTP/1.1 404 Not Found\r\n");
}

} // namespace

WebPageServer::WebPageServer(Transport transport)
    : m_transport(transport)
{
    // With no port named, the system picks a free one, which url() reads back; servers can thus
    // run side by side.
    if (!listen(QHostAddress::LocalHost)) {
        throw std::runtime_error("web page server: cannot listen on the loopback interface");
    }
}

void WebPageServer::addPage(QString const& path, QByteArray const& body, QByteArray const& contentType)
{
    m_pages.insert(path, qMakePair(contentType, body));
}

QUrl WebPageServer::url(QString const& path) const
{
    QUrl url;
    url.setScheme(m_transport == Transport::Plain ? QStringLiteral("http") : QStringLiteral("https"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(serverPort());
    url.setPath(path);
    return url;
}

QStringList const& WebPageServer::requestedPaths() const
{
    return m_requestedPaths;
}

void WebPageServer::incomingConnection(qintptr socketDescriptor)
{
    QSslSocket* const socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    connect(socket, &QSslSocket::readyRead, this, [this, socket]() { answer(socket); });
    // Frees each socket when its connection ends instead of holding it until the server goes.
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    if (m_transport != Transport::Plain) {
        ServerIdentity const& identity = m_transport == Transport::Tls ? TheServerIdentity() : UnknownServerIdentity();
        socket->setLocalCertificate(identity.certificate);
        socket->setPrivateKey(identity.key);
        socket->startServerEncryption();
    }
}

void WebPageServer::answer(QTcpSocket* socket)
{
    // Peeking leaves a partial head in the buffer: after "GET /a HT" nothing is consumed, and the
    // next readyRead sees the request from its start.
    QByteArray const head = socket->peek(socket->bytesAvailable());
    if (!head.contains("\r\n\r\n")) {
        return;
    }
    socket->readAll();
    // "GET /path?query HTTP/1.1"
    QList<QByteArray> const requestLine = head.left(head.indexOf("\r\n")).split(' ');
    // The query is dropped, so "/page.html?x=1" finds "/page.html"; a line with fewer than two
    // parts gives an empty path, which is recorded too.
    QString const path = requestLine.size() >= 2 ? QUrl(QString::fromLatin1(requestLine.at(1))).path() : QString();
    m_requestedPaths << path;

    auto const page = m_pages.constFind(path);
    bool const found = page != m_pages.constEnd();
    QByteArray const body = found ? page->second : QByteArrayLiteral("not found");
    QByteArray const contentType = found ? page->first : QByteArrayLiteral("text/plain");
    socket->write(StatusLine(found) + "Content-Type: " + contentType
                  + "\r\nContent-Length: " + QByteArray::number(body.size())
                  + "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + body);
    // Closes only after the pending bytes are written, so the answer is not cut short.
    socket->disconnectFromHost();
    emit requested(path);
}

void PrepareWebEngineForTests()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    SetWebEngineFlagsForTests();
}

void SetWebEngineFlagsForTests()
{
    QByteArray const flags = "--no-sandbox --disable-gpu --disable-dev-shm-usage --disable-background-networking"
                             " --ignore-certificate-errors-spki-list="
        + TheServerIdentity().publicKeyHash;
    // Replaces whatever the variable held before.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

} // namespace testsupport
