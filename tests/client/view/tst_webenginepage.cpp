/*
 * Tests which addresses a WebEnginePage loads, which it refuses and reports, how it answers
 * requests for new windows, what becomes of console output, and how the find dialog searches it.
 * The interceptor's classify() is checked by a table alone, while other tests run real loads.
 * init() gives each test new servers, a window and a page owned by that window, so the lists of
 * requested paths start empty and can be compared whole. A refusal is checked from two sides:
 * spies gather the page's signals, and the server that must not be reached must have seen no
 * request.
 */
#include "view/findtextdialog.h"
#include "view/webenginepage.h"
#include "view/webengineurlrequestinterceptor.h"
#include "view/webengineview.h"

#include "resources/translations/translations.h"
#include "support/httpsfixture.h"
#include "support/modalboxcloser.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWebEngineFindTextResult>
#include <QWebEngineProfile>
#include <QWidget>
#include <QtTest>

#include <memory>

using testsupport::WebPageServer;
using Verdict = WebEngineUrlRequestInterceptor::Verdict;

// Lets QVariant hold a Verdict, which addColumn() and QFETCH need for the verdict column.
Q_DECLARE_METATYPE(Verdict)

namespace {

int const LoadTimeout = 20000;

// A one-pixel PNG picture.
QByteArray Pixel()
{
    return QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
}

QByteArray Html(QByteArray const& title, QByteArray const& body)
{
    return "<!DOCTYPE html><html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

// Waits for the page's next load to end; its success.
bool LoadEnds(QWebEnginePage& page, std::function<void()> const& start)
{
    // The spy must exist before start() runs, or a quick end of the load could be missed. False
    // stands for a failed load and for one that did not end in time, so tests that expect a
    // refusal also look at the requests and reports.
    QSignalSpy finished(&page, &QWebEnginePage::loadFinished);
    start();
    if (!finished.wait(LoadTimeout)) {
        return false;
    }
    return finished.first().first().toBool();
}

// Expects spies on signals whose first argument is the address; the order of emission is kept.
QList<QUrl> ReportedUrls(QSignalSpy const& spy)
{
    QList<QUrl> urls;
    for (QList<QVariant> const& arguments : spy) {
        urls << arguments.first().toUrl();
    }
    return urls;
}

// The page's reports of refused schemes: a navigation of the page itself is
// reported by its first-party address, a request from a loaded page by its
// own address.
struct InsecureReports
{
    // Counts from construction on, so it is made after any secure page the test loads first.
    explicit InsecureReports(WebEnginePage* page)
        : firstParty(page, &WebEnginePage::firstPartyUrlInvalidScheme)
        , request(page, &WebEnginePage::requestUrlInvalidScheme)
    {
    }

    // First-party reports come first, then request reports, whatever order they were emitted in.
    // Tests that use this do not care which of the two signals spoke.
    QList<QUrl> urls() const { return ReportedUrls(firstParty) + ReportedUrls(request); }

    QSignalSpy firstParty;
    QSignalSpy request;
};

// Searches all descendants of type T and gives the first whose text matches exactly, or null if
// there is none.
template <typename T>
T* ChildWithText(QWidget& parent, QString const& text)
{
    for (T* const child : parent.findChildren<T*>()) {
        if (child->text() == text) {
            return child;
        }
    }
    return nullptr;
}

// The page as the engine sees it, asking for a new window itself.
class EnginePage : public WebEnginePage
{
public:
    using WebEnginePage::createWindow;
    using WebEnginePage::WebEnginePage;
};

} // namespace

class TestWebEnginePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void classify_data();
    void classify();

    void secureServerPageLoads();
    void unknownCertificateIsRefused();
    void insecureNavigationIsRefused_data();
    void insecureNavigationIsRefused();
    void insecureSubresourceIsBlocked();
    void filterOutlivesAnotherPage();
    void newTabRequest_data();
    void newTabRequest();
    void onlyNewTabsGetAPage_data();
    void onlyNewTabsGetAPage();
    void temporaryPageIsFilteredOnItsOwn();
    void consoleOutputBecomesSignals_data();
    void consoleOutputBecomesSignals();
    void findDialogFinds_data();
    void findDialogFinds();
    void findDialogRunsModallyUntilClosed();

private:
    // Loads the secure server's page at `path` into the page; its success.
    bool loadSecure(QString const& path);

    QTranslator m_translator;
    std::unique_ptr<WebPageServer> m_secureServer;
    std::unique_ptr<WebPageServer> m_plainServer;
    // Off the record, as the program's; it outlives the pages.
    QWebEngineProfile m_profile;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window through its parent; init() sets it and cleanup() clears it.
    WebEnginePage* m_page = nullptr;
};

void TestWebEnginePage::initTestCase()
{
    QVERIFY(translations::Install(m_translator));
}

void TestWebEnginePage::init()
{
    // New servers for each test and each row, unlike the translator, because the tests compare the
    // requests a server has seen.
    m_secureServer = std::make_unique<WebPageServer>(WebPageServer::Transport::Tls);
    m_plainServer = std::make_unique<WebPageServer>(WebPageServer::Transport::Plain);
    m_plainServer->addPage("/plain.html", Html("Plain", "<p>plain</p>"));
    m_plainServer->addPage("/pixel.png", Pixel(), "image/png");
    m_window = std::make_unique<QWidget>();
    m_page = new WebEnginePage(&m_profile, m_window.get());
}

void TestWebEnginePage::cleanup()
{
    // Deletes the page along with the window, so the pointer is cleared next. The servers go last,
    // when no page of the window can still be loading from them.
    m_window.reset();
    m_page = nullptr;
    m_plainServer.reset();
    m_secureServer.reset();
}

bool TestWebEnginePage::loadSecure(QString const& path)
{
    // Capturing the path by reference is fine here, because LoadEnds() calls the function before
    // it returns.
    return LoadEnds(*m_page, [this, &path]() { m_page->goToUrl(m_secureServer->url(path)); });
}

void TestWebEnginePage::classify_data()
{
    QTest::addColumn<QUrl>("firstPartyUrl");
    QTest::addColumn<QUrl>("requestUrl");
    QTest::addColumn<Verdict>("verdict");

    QUrl const page("https://example.com/index.html");
    // The unclosed bracket makes the host unparsable. The check below makes sure that QUrl agrees,
    // as the rows for invalid addresses would otherwise test something else.
    QUrl const invalid("http://[::1");
    QVERIFY(!invalid.isValid());

    QTest::newRow("https") << page << QUrl("https://example.com/app.js") << Verdict::Accept;
    // QUrl turns the scheme into lower case when it parses, so capitals must change nothing, here
    // or in the http row.
    QTest::newRow("https in capitals") << page << QUrl("HTTPS://example.com/") << Verdict::Accept;
    QTest::newRow("wss") << page << QUrl("wss://example.com/socket") << Verdict::Accept;
    QTest::newRow("data") << page << QUrl("data:text/plain,hello") << Verdict::Accept;
    QTest::newRow("blob") << page << QUrl("blob:https://example.com/0c4e5f1a") << Verdict::Accept;
    QTest::newRow("about") << page << QUrl("about:blank") << Verdict::Accept;
    QTest::newRow("http") << page << QUrl("http://example.com/app.js") << Verdict::RequestUrlInvalidScheme;
    QTest::newRow("http in capitals") << page << QUrl("HTTP://example.com/") << Verdict::RequestUrlInvalidScheme;
    QTest::newRow("ws") << page << QUrl("ws://example.com/socket") << Verdict::RequestUrlInvalidScheme;
    QTest::newRow("ftp") << page << QUrl("ftp://example.com/file") << Verdict::RequestUrlInvalidScheme;
    QTest::newRow("file") << page << QUrl("file:///etc/passwd") << Verdict::RequestUrlInvalidScheme;
    QTest::newRow("javascript") << page << QUrl("javascript:alert(1)") << Verdict::RequestUrlInvalidScheme;
    QTest::newRow("resource") << page << QUrl("qrc:/icons/32x32/compass.png") << Verdict::RequestUrlInvalidScheme;
    // QUrl reads this as a relative path. It is valid but has an empty scheme, so the verdict is
    // about the scheme and not about validity.
    QTest::newRow("no scheme") << page << QUrl("example.com/page") << Verdict::RequestUrlInvalidScheme;
    QTest::newRow("invalid request") << page << invalid << Verdict::RequestUrlInvalid;
    // The first party is judged before the request: its fault decides the verdict even if the
    // request is fine, as here, or is itself invalid, as in the next row.
    QTest::newRow("http first party, https request")
        << QUrl("http://example.com/") << QUrl("https://example.com/") << Verdict::FirstPartyUrlInvalidScheme;
    QTest::newRow("http first party, invalid request")
        << QUrl("http://example.com/") << invalid << Verdict::FirstPartyUrlInvalidScheme;
    QTest::newRow("invalid first party, http request")
        << invalid << QUrl("http://example.com/") << Verdict::FirstPartyUrlInvalid;
    // An empty QUrl also answers false to isValid(), yet it must count as absent and not as
    // invalid. Only the request is judged then.
    QTest::newRow("no first party, https") << QUrl() << QUrl("https://example.com/") << Verdict::Accept;
    QTest::newRow("no first party, http") << QUrl() << QUrl("http://example.com/") << Verdict::RequestUrlInvalidScheme;
    QTest::newRow("no first party, invalid") << QUrl() << invalid << Verdict::RequestUrlInvalid;
    // An empty request is let through too, unlike one that cannot be parsed.
    QTest::newRow("nothing") << QUrl() << QUrl() << Verdict::Accept;
}

void TestWebEnginePage::classify()
{
    QFETCH(QUrl, firstPartyUrl);
    QFETCH(QUrl, requestUrl);
    QFETCH(Verdict, verdict);

    // A static call that needs only the two addresses, so these rows load nothing.
    QCOMPARE(WebEngineUrlRequestInterceptor::classify(firstPartyUrl, requestUrl), verdict);
}

void TestWebEnginePage::secureServerPageLoads()
{
    m_secureServer->addPage("/index.html", Html("Secure page", "<p>hello</p>"));
    QSignalSpy accepted(m_page, &WebEnginePage::acceptRequest);

    QVERIFY(loadSecure("/index.html"));

    QCOMPARE(m_page->title(), QString("Secure page"));
    // Compared whole, so a second recorded request would fail the test as well.
    QCOMPARE(m_secureServer->requestedPaths(), QStringList{"/index.html"});
    QVERIFY(!accepted.isEmpty());
    // The second argument of acceptRequest is the address asked for.
    QCOMPARE(accepted.first().at(1).toUrl(), m_secureServer->url("/index.html"));
}

void TestWebEnginePage::unknownCertificateIsRefused()
{
    // The page accepts no certificate the engine does not trust: a server
    // with a certificate of an unknown authority gets no request through.
    WebPageServer unknown(WebPageServer::Transport::TlsWithUnknownCertificate);
    unknown.addPage("/index.html", Html("Unknown", "<p>unknown</p>"));

    // A failed load alone would not show where it stopped; the empty request list below shows that
    // it ended at the handshake, before any HTTP request.
    QVERIFY(!LoadEnds(*m_page, [&unknown, this]() { m_page->goToUrl(unknown.url("/index.html")); }));

    QVERIFY(unknown.requestedPaths().isEmpty());
    QVERIFY(m_page->title() != QString("Unknown"));
}

void TestWebEnginePage::insecureNavigationIsRefused_data()
{
    QTest::addColumn<QString>("how");

    QTest::newRow("loaded by the window") << "load";
    QTest::newRow("script of a secure page") << "script";
    QTest::newRow("link in a secure page") << "link";
}

void TestWebEnginePage::insecureNavigationIsRefused()
{
    QFETCH(QString, how);
    QUrl const target = m_plainServer->url("/plain.html");
    m_secureServer->addPage("/index.html",
                            Html("Secure page", "<a id='away' href='" + target.toEncoded() + "'>away</a>"));
    // The script and the link need a secure page to start from. The "load" row goes to the plain
    // address directly, with no page loaded before.
    if (how != "load") {
        QVERIFY(loadSecure("/index.html"));
    }
    // Made after the secure page has loaded, so only reports of the navigation under test are
    // gathered.
    InsecureReports refused(m_page);

    QVERIFY(!LoadEnds(*m_page, [this, &how, &target]() {
        if (how == "load") {
            m_page->goToUrl(target);
        } else if (how == "script") {
            m_page->runJavaScript("window.location.href = '" + target.toString() + "';");
        } else {
            m_page->runJavaScript("document.getElementById('away').click();");
        }
    }));

    // Under load the engine may ask about the same navigation twice; each
    // time it must be this address that is refused.
    QVERIFY(!refused.urls().isEmpty());
    for (QUrl const& url : refused.urls()) {
        QCOMPARE(url, target);
    }
    // The plain server does have this page, so an empty list means that the request was stopped
    // and not that it failed.
    QVERIFY(m_plainServer->requestedPaths().isEmpty());
    QVERIFY(m_page->title() != QString("Plain"));
}

void TestWebEnginePage::insecureSubresourceIsBlocked()
{
    // The loopback address counts as trustworthy to the engine, so its own
    // mixed-content rule lets these requests go: only the filter stops them.
    QUrl const insecurePixel = m_plainServer->url("/pixel.png");
    QUrl const securePixel = m_secureServer->url("/pixel.png");
    m_secureServer->addPage("/pixel.png", Pixel(), "image/png");
    // The secure picture is the control: it shows that the engine fetches the page's pictures at
    // all, so a missing request for the other one means something.
    m_secureServer->addPage(
        "/index.html",
        Html("Pictures", "<img src='" + insecurePixel.toEncoded() + "'><img src='" + securePixel.toEncoded() + "'>"));
    QSignalSpy refused(m_page, &WebEnginePage::requestUrlInvalidScheme);

    // The load must still succeed, as a blocked picture may not take the page down with it.
    QVERIFY(loadSecure("/index.html"));
    QTRY_VERIFY_WITH_TIMEOUT(m_secureServer->requestedPaths().contains("/pixel.png"), LoadTimeout);

    QCOMPARE(m_page->title(), QString("Pictures"));
    // The request signal is checked by itself here: the page is secure, so the fault lies with the
    // request and not with the first party. Exactly one report is expected.
    QCOMPARE(ReportedUrls(refused), QList<QUrl>{insecurePixel});
    QVERIFY(m_plainServer->requestedPaths().isEmpty());
}

void TestWebEnginePage::filterOutlivesAnotherPage()
{
    // Another browser window's page comes and goes; this page stays filtered.
    auto other = std::make_unique<QWidget>();
    // Both pages share m_profile. If the end of this one took away a filter the other relies on,
    // the load below would reach the plain server.
    new WebEnginePage(&m_profile, other.get());
    other.reset();
    InsecureReports refused(m_page);

    QVERIFY(!LoadEnds(*m_page, [this]() { m_page->goToUrl(m_plainServer->url("/plain.html")); }));

    QCOMPARE(refused.urls(), QList<QUrl>{m_plainServer->url("/plain.html")});
    QVERIFY(m_plainServer->requestedPaths().isEmpty());
}

// Rows with "%1" get the target's address put into the script; the others click the link with the
// id "tab" in the page, which already holds it.
void TestWebEnginePage::newTabRequest_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("secureTarget");
    QTest::addColumn<bool>("loadsHere");

    QTest::newRow("link to a new tab") << "document.getElementById('tab').click();" << true << true;
    QTest::newRow("script opens a tab") << "window.open('%1');" << true << true;
    QTest::newRow("insecure link to a new tab") << "document.getElementById('tab').click();" << false << false;
    QTest::newRow("script opens an insecure tab") << "window.open('%1');" << false << false;
    // The size features make the engine ask for a separate window instead of a tab. Even a secure
    // address must then load nowhere, and no report is demanded.
    QTest::newRow("script opens a window") << "window.open('%1', 'w', 'width=300,height=200');" << true << false;
}

void TestWebEnginePage::newTabRequest()
{
    QFETCH(QString, script);
    QFETCH(bool, secureTarget);
    QFETCH(bool, loadsHere);
    m_secureServer->addPage("/second.html", Html("Second", "<p>second</p>"));
    QUrl const target = secureTarget ? m_secureServer->url("/second.html") : m_plainServer->url("/plain.html");
    m_secureServer->addPage("/index.html",
                            Html("First", "<a id='tab' target='_blank' href='" + target.toEncoded() + "'>tab</a>"));
    QVERIFY(loadSecure("/index.html"));
    // Made after the first page has loaded, so that only the request for the new tab can be
    // reported.
    InsecureReports refused(m_page);

    m_page->runJavaScript(script.contains("%1") ? script.arg(target.toString()) : script);

    if (loadsHere) {
        // The new tab's address must end up in this very page. It arrives by way of a temporary
        // page, so both the address and the title are polled.
        QTRY_COMPARE_WITH_TIMEOUT(m_page->url(), target, LoadTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(m_page->title(), QString("Second"), LoadTimeout);
        QVERIFY(refused.urls().isEmpty());
    } else {
        if (!secureTarget) {
            QTRY_VERIFY_WITH_TIMEOUT(!refused.urls().isEmpty(), LoadTimeout);
            // The engine may ask more than once, so each report is compared and their number is
            // left open.
            for (QUrl const& reported : refused.urls()) {
                QCOMPARE(reported, target);
            }
        }
        // Time for a refused window to load what it would have loaded.
        QTest::qWait(1000);
        // Checks the secure target of the window row; the plain one is covered by the request list
        // further down.
        QVERIFY(!m_secureServer->requestedPaths().contains("/second.html"));
        QVERIFY(m_page->title() != QString("Plain"));
    }
    QVERIFY(m_plainServer->requestedPaths().isEmpty());
    if (loadsHere) {
        // The temporary page went once it had given its address.
        QTRY_VERIFY_WITH_TIMEOUT(m_page->findChildren<QWebEnginePage*>().isEmpty(), LoadTimeout);
    }
}

void TestWebEnginePage::onlyNewTabsGetAPage_data()
{
    QTest::addColumn<QWebEnginePage::WebWindowType>("type");
    QTest::addColumn<bool>("pageGiven");

    QTest::newRow("tab") << QWebEnginePage::WebBrowserTab << true;
    QTest::newRow("window") << QWebEnginePage::WebBrowserWindow << false;
    QTest::newRow("dialog") << QWebEnginePage::WebDialog << false;
    // Refused although it is a tab too: only the foreground tab type gets a page.
    QTest::newRow("background tab") << QWebEnginePage::WebBrowserBackgroundTab << false;
}

void TestWebEnginePage::onlyNewTabsGetAPage()
{
    QFETCH(QWebEnginePage::WebWindowType, type);
    QFETCH(bool, pageGiven);
    EnginePage page(&m_profile, m_window.get());

    // A null result tells the engine not to open anything, so it is the refusal itself.
    QCOMPARE(page.createWindow(type) != nullptr, pageGiven);
}

void TestWebEnginePage::temporaryPageIsFilteredOnItsOwn()
{
    // The engine may load into the temporary page before it gives its first
    // address; its filter must hold from the start, not only through this page.
    EnginePage page(&m_profile, m_window.get());
    // Called directly through EnginePage, which makes the function public, so that the temporary
    // page can be held and loaded by the test.
    QWebEnginePage* const temporaryPage = page.createWindow(QWebEnginePage::WebBrowserTab);
    QVERIFY(temporaryPage != nullptr);
    // Without this the temporary page would hand over its address and could go away during the
    // load. disconnect() gives false if there was no such connection, so the check also shows that
    // createWindow() had made it.
    QVERIFY(QObject::disconnect(temporaryPage, &QWebEnginePage::urlChanged, &page,
                                &WebEnginePage::urlChangedWebBrowserTab));
    // The spies sit on the opening page: what the temporary page's filter refuses has to be
    // reported there.
    InsecureReports refused(&page);

    QVERIFY(
        !LoadEnds(*temporaryPage, [this, temporaryPage]() { temporaryPage->load(m_plainServer->url("/plain.html")); }));

    // Exactly one report is expected, so the same refusal must not be passed on twice.
    QCOMPARE(refused.urls(), QList<QUrl>{m_plainServer->url("/plain.html")});
    QVERIFY(m_plainServer->requestedPaths().isEmpty());
}

void TestWebEnginePage::consoleOutputBecomesSignals_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("level");

    QTest::newRow("info") << "console.info"
                          << "info";
    // console.log has no signal of its own and must arrive as an info message.
    QTest::newRow("log") << "console.log"
                         << "info";
    QTest::newRow("warning") << "console.warn"
                             << "warning";
    QTest::newRow("error") << "console.error"
                           << "error";
}

void TestWebEnginePage::consoleOutputBecomesSignals()
{
    QFETCH(QString, call);
    QFETCH(QString, level);
    m_secureServer->addPage(
        "/index.html",
        Html("Console", "<p>console</p>\n<script>\n" + call.toUtf8() + "('said on line 3');\n</script>"));
    QSignalSpy info(m_page, &WebEnginePage::javaScriptInfoMessage);
    QSignalSpy warning(m_page, &WebEnginePage::javaScriptWarningMessage);
    QSignalSpy error(m_page, &WebEnginePage::javaScriptErrorMessage);

    QVERIFY(loadSecure("/index.html"));
    // Counts all three signals together, so a message sent at two levels would fail once both have
    // arrived.
    QTRY_COMPARE_WITH_TIMEOUT(info.count() + warning.count() + error.count(), 1, LoadTimeout);

    QSignalSpy const& said = level == "info" ? info : level == "warning" ? warning : error;
    QCOMPARE(said.count(), 1);
    // The arguments are the message, the line number and the address of the source, in this order.
    QCOMPARE(said.first().at(0).toString(), QString("said on line 3"));
    QCOMPARE(said.first().at(1).toInt(), 3);
    QCOMPARE(said.first().at(2).toString(), m_secureServer->url("/index.html").toString());
}

void TestWebEnginePage::findDialogFinds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("matches");
    QTest::addColumn<int>("activeMatch");

    // The page reads "apple Apple apple APPLE apple": five matches in any case, three for "apple"
    // and one for "APPLE" with case respected. A first search forward makes match 1 active; a
    // first search backward starts from the end, so the last one, 5 or 3, is active.
    QTest::newRow("forward, any case") << "apple" << false << false << 5 << 1;
    QTest::newRow("forward, case sensitive") << "apple" << false << true << 3 << 1;
    QTest::newRow("backward, any case") << "apple" << true << false << 5 << 5;
    QTest::newRow("backward, case sensitive") << "apple" << true << true << 3 << 3;
    QTest::newRow("capitals, case sensitive") << "APPLE" << false << true << 1 << 1;
    QTest::newRow("absent") << "pear" << false << false << 0 << 0;
}

void TestWebEnginePage::findDialogFinds()
{
    QFETCH(QString, text);
    QFETCH(bool, backward);
    QFETCH(bool, caseSensitive);
    QFETCH(int, matches);
    QFETCH(int, activeMatch);
    m_secureServer->addPage("/index.html", Html("Fruit", "<p>apple Apple apple APPLE apple</p>"));
    // Owned by the window, so cleanup() deletes it together with the page.
    WebEngineView* const view = new WebEngineView(m_window.get());
    view->setPage(m_page);
    (new QVBoxLayout(m_window.get()))->addWidget(view);
    m_window->resize(640, 480);
    m_window->show();
    QVERIFY(loadSecure("/index.html"));

    // The dialog must already exist as a child of the view; nothing here asks for it to be made.
    FindTextDialog* const dialog = view->findChild<FindTextDialog*>();
    QVERIFY(dialog != nullptr);
    // Shown directly instead of through the view's findText(), which does not return before the
    // dialog is closed and would leave no chance to type.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->windowTitle(), QString("Find Text"));
    QPushButton* const find = ChildWithText<QPushButton>(*dialog, "Find");
    // With no text to look for there must be nothing to press; typing below has to enable the
    // button, or the click would do nothing.
    QVERIFY(!find->isEnabled());
    QTest::keyClicks(dialog->findChild<QLineEdit*>(), text);
    if (backward) {
        QTest::mouseClick(ChildWithText<QRadioButton>(*dialog, "Search backward"), Qt::LeftButton);
    }
    if (caseSensitive) {
        QTest::mouseClick(ChildWithText<QRadioButton>(*dialog, "Case sensitive"), Qt::LeftButton);
    }
    QSignalSpy finished(m_page, &QWebEnginePage::findTextFinished);
    // Has to be in place before the click, since a message box may run its own event loop and hold
    // the test until it is closed. Only message boxes are closed, so the find dialog itself stays
    // open.
    ModalBoxCloser closer([](QWidget* window) {
        if (qobject_cast<QMessageBox*>(window) != nullptr) {
            window->close();
        }
    });

    QTest::mouseClick(find, Qt::LeftButton);

    // The search runs in the engine and its result comes later, so the click alone proves nothing
    // yet.
    QVERIFY(finished.wait(LoadTimeout));
    QWebEngineFindTextResult const result = finished.first().first().value<QWebEngineFindTextResult>();
    QCOMPARE(result.numberOfMatches(), matches);
    QCOMPARE(result.activeMatch(), activeMatch);
    if (matches == 0) {
        // The box may appear only after the result signal, so its text is polled.
        QTRY_COMPARE_WITH_TIMEOUT(closer.texts(), QStringList{"Text not found."}, LoadTimeout);
        QCOMPARE(closer.seen().first().title, QString());
    } else {
        // No signal marks a box that does not come, so a short time is given in which a wrong one
        // would appear.
        QTest::qWait(200);
        QVERIFY(closer.seen().isEmpty());
    }
    // Neither a hit nor a closed message box may close the dialog, so that the user can search on.
    QVERIFY(dialog->isVisible());
}

void TestWebEnginePage::findDialogRunsModallyUntilClosed()
{
    WebEngineView view(nullptr);
    // Set up before findText(), which would otherwise never return: nobody else presses Close.
    // Windows without such a button are left alone.
    ModalBoxCloser closer([](QWidget* window) {
        if (QPushButton* const close = ChildWithText<QPushButton>(*window, "Close")) {
            close->click();
        }
    });

    // Returns only once the dialog has closed, so the checks below need no wait.
    view.findText();

    QCOMPARE(closer.seen().size(), 1);
    // The dialog still exists after closing and keeps its result; Close must count as accepting,
    // not as rejecting.
    QCOMPARE(view.findChild<FindTextDialog*>()->result(), int(QDialog::Accepted));
}

int main(int argc, char** argv)
{
    // Has to come before the application object, while settings that are read at start-up can
    // still be made.
    testsupport::PrepareWebEngineForTests();
    QApplication application(argc, argv);
    // Holds a web engine profile, so it is made after the application and is destroyed before it.
    TestWebEnginePage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webenginepage.moc"
