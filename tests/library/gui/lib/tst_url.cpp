/*
 * Checks Url, a QUrl that also carries a document id and a description. The table tests cover how
 * the scheme decides whether an address counts as secure and how trySecure() turns an address into
 * https in place, reporting through its return value and its reference argument. The others cover
 * copying and the conversion to std::string.
 */
#include "gui/lib/url.h"

#include <QtTest>

class TestUrl : public QObject
{
    Q_OBJECT

private slots:
    void isSecure_data();
    void isSecure();
    void trySecure_data();
    void trySecure();
    void copyKeepsIdAndDescription();
    void convertsToUtf8Text();
};

void TestUrl::isSecure_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("secure");

    QTest::newRow("https") << "https://example.org/a?b=c" << true;
    // QUrl lowers the scheme's letters when it parses the text, so the case typed doesn't matter.
    QTest::newRow("upper-case scheme") << "HTTPS://example.org/" << true;
    QTest::newRow("http") << "http://example.org/" << false;
    QTest::newRow("ftp") << "ftp://example.org/" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("no scheme") << "example.org" << false;
    QTest::newRow("empty") << "" << false;
    // Starting with "https" is not enough: the space in the host and a port above 65535 make the
    // whole address invalid.
    QTest::newRow("invalid") << "https://exa mple.org:99999999/" << false;
}

void TestUrl::isSecure()
{
    QFETCH(QString, text);
    QFETCH(bool, secure);
    QCOMPARE(Url(text).isSecure(), secure);
}

// "result" says whether the address is https after the call, "changed" whether the call had to
// alter it. An address that was https already gives true and false.
void TestUrl::trySecure_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("after");

    QTest::newRow("already https") << "https://example.org/" << true << false << "https://example.org/";
    QTest::newRow("http") << "http://example.org/x" << true << true << "https://example.org/x";
    QTest::newRow("no scheme") << "//example.org/x" << true << true << "https://example.org/x";
    // Without an address there is nothing to upgrade, and the text must stay empty rather than
    // become a bare "https:".
    QTest::newRow("empty") << "" << false << false << "";
}

void TestUrl::trySecure()
{
    QFETCH(QString, text);
    QFETCH(bool, result);
    QFETCH(bool, changed);
    QFETCH(QString, after);

    Url url(text);
    // Starts as the opposite of the expected value, so the check passes only if trySecure() writes
    // the argument in every case.
    bool wasChanged = !changed;
    QCOMPARE(url.trySecure(wasChanged), result);
    QCOMPARE(wasChanged, changed);
    QCOMPARE(url.toString(), after);
}

// The id and description are not part of QUrl, so a copy that only carried the base class over
// would lose them.
void TestUrl::copyKeepsIdAndDescription()
{
    Url url(QStringLiteral("https://example.org/"));
    url.setDocumentId(42);
    url.setDescription(QStringLiteral("Intranet"));

    Url const copy = url;
    QCOMPARE(copy.getDocumentId(), 42u);
    QCOMPARE(copy.getDescription(), QStringLiteral("Intranet"));
    QCOMPARE(QUrl(copy), QUrl(url));

    // Built from a plain QUrl, which has neither, so the id starts at 0 and the description empty.
    Url const fresh(QUrl(QStringLiteral("https://example.org/")));
    QCOMPARE(fresh.getDocumentId(), 0u);
    QVERIFY(fresh.getDescription().isEmpty());
}

void TestUrl::convertsToUtf8Text()
{
    Url const url(QStringLiteral("https://example.org/Müller"));
    std::string const text = url;
    QCOMPARE(QString::fromStdString(text), url.toString());
    // The umlaut may appear as its two UTF-8 bytes or percent-encoded; both are valid UTF-8 forms
    // of the address.
    QVERIFY(text.find("M\xc3\xbc") != std::string::npos || text.find("M%C3%BC") != std::string::npos);
}

QTEST_APPLESS_MAIN(TestUrl)
#include "tst_url.moc"
