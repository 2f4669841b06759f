#include "support/applicationidentity.h"
#include "support/consoletesting.h"
#include "support/httpsfixture.h"

#include "application/applicationcomponent.h"
#include "application/program.h"
#include "dialog/webbrowseroptionsdialog.h"
#include "view/consoleview.h"
#include "view/webbrowserview.h"
#include "view/webenginepage.h"

#include "gui/abstract/abstractviewwindow.h"
#include "gui/abstract/linkcomponent.h"
#include "resources/data/dataresources.h"
#include "resources/translations/translations.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QtTest>

#include <memory>

using namespace consoletesting;
using testsupport::WebPageServer;

namespace {

// A bound, not a speed: the first page starts the web engine in a home of
// the test's own, where every cache (shaders included) starts cold, and the
// sanitizer build runs it several times slower.
int const LoadTimeout = 60000;

// Another window on the bus, such as a document editor that asks for a web
// page.
class OtherWindow : public AbstractViewWindow
{
    Q_OBJECT

public:
    OtherWindow()
        : AbstractViewWindow(nullptr)
    {
    }
};

WebEnginePage* Page(WebBrowserView const* window)
{
    return window->findChild<WebEnginePage*>();
}

bool JavaScriptRuns(WebBrowserView const* window)
{
    return Page(window)->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled);
}

// Waits until the window shows the page at `url` whose title is `title`.
bool Shows(WebBrowserView const* window, QUrl const& url, QString const& title)
{
    return QTest::qWaitFor([&] { return window->url() == url && window->windowTitle() == title; }, LoadTimeout);
}

} // namespace

class TestWebBrowserManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void consoleActionOpensWindowOnHomePage();
    void loadUrlOpensWindowOnTheAddress();
    void loadUrlRaisesTheFirstWindowShowingTheAddress();
    void loadUrlOpensAnotherWindowOnceTheFirstMovedOn();
    void loadUrlOfInsecureAddressOpensNothing_data();
    void loadUrlOfInsecureAddressOpensNothing();
    void optionsReachEveryOpenWindowButItsZoom();
    void logOffClosesTheWindows();
    void pagesLeaveNothingOnDisk();

private:
    // Asks for the address as a document editor does; the windows opened.
    QList<WebBrowserView*> loadUrl(QByteArray const& body);

    QTranslator m_translator;
    std::unique_ptr<WebPageServer> m_server;
    std::unique_ptr<ApplicationComponent> m_component;
    std::unique_ptr<OtherWindow> m_other;
};

void TestWebBrowserManager::initTestCase()
{
    testsupport::SetApplicationIdentity();
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(translations::Install(m_translator));
    QVERIFY(resources::LoadTimeZoneDatabase());
    m_server = std::make_unique<WebPageServer>(WebPageServer::Transport::Tls);
    m_server->addPage("/home.html", "<title>Home</title><p>home</p>");
    m_server->addPage("/first.html", "<title>First</title><p>first</p>");
    m_server->addPage("/second.html", "<title>Second</title><p>second</p>");

    m_component = std::make_unique<ApplicationComponent>(nullptr);
    m_other = std::make_unique<OtherWindow>();
    QVERIFY(ConnectView(m_component.get(), m_other.get()));
}

void TestWebBrowserManager::init()
{
    QSettings().clear();
    QSettings().setValue("WebBrowser/Options/HomePageCustomUrl", m_server->url("/home.html").toString());
}

void TestWebBrowserManager::cleanup()
{
    for (WebBrowserView* window : openWindows<WebBrowserView>()) {
        delete window;
    }
}

void TestWebBrowserManager::cleanupTestCase()
{
    m_other.reset();
    m_component.reset();
}

QList<WebBrowserView*> TestWebBrowserManager::loadUrl(QByteArray const& body)
{
    QList<WebBrowserView*> const before = openWindows<WebBrowserView>();
    emit m_other->deliverRequest(common::LoadUrlOp, common::NoOp, body.toStdString());
    QList<WebBrowserView*> opened;
    for (WebBrowserView* window : openWindows<WebBrowserView>()) {
        if (!before.contains(window)) {
            opened << window;
        }
    }
    return opened;
}

void TestWebBrowserManager::consoleActionOpensWindowOnHomePage()
{
    ConsoleView* const console = openWindows<ConsoleView>().value(0);
    QVERIFY(console);
    QAction* const webBrowser = findAction(console, "Web Browser");
    QVERIFY(webBrowser);
    // Enabled by the log-on, which this test leaves out.
    webBrowser->setEnabled(true);
    webBrowser->trigger();
    webBrowser->trigger();

    QList<WebBrowserView*> const windows = openWindows<WebBrowserView>();
    QCOMPARE(windows.size(), 2);
    for (WebBrowserView const* window : windows) {
        QVERIFY(window->isVisible());
        QVERIFY(Shows(window, m_server->url("/home.html"), "Home"));
    }
}

void TestWebBrowserManager::loadUrlOpensWindowOnTheAddress()
{
    QUrl const first = m_server->url("/first.html");
    QList<WebBrowserView*> const opened = loadUrl(first.toEncoded());
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened.first()->isVisible());
    QVERIFY(Shows(opened.first(), first, "First"));
}

void TestWebBrowserManager::loadUrlRaisesTheFirstWindowShowingTheAddress()
{
    QUrl const first = m_server->url("/first.html");
    WebBrowserView* const one = loadUrl(first.toEncoded()).value(0);
    WebBrowserView* const two = loadUrl(m_server->url("/second.html").toEncoded()).value(0);
    QVERIFY(one && two);
    two->setUrl(first);
    QVERIFY(Shows(one, first, "First") && Shows(two, first, "First"));
    // The first of the two in the toolkit's order is raised, so the test
    // makes the other one active beforehand.
    WebBrowserView* const raised = openWindows<WebBrowserView>().first();
    WebBrowserView* const other = raised == one ? two : one;
    other->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), other);

    // Everything after the first zero byte is not part of the address.
    QVERIFY(loadUrl(first.toEncoded() + QByteArray(1, '\0') + "ignored").isEmpty());
    QTRY_COMPARE(QApplication::activeWindow(), raised);
}

void TestWebBrowserManager::loadUrlOpensAnotherWindowOnceTheFirstMovedOn()
{
    QUrl const first = m_server->url("/first.html");
    WebBrowserView* const window = loadUrl(first.toEncoded()).value(0);
    QVERIFY(window);
    QVERIFY(Shows(window, first, "First"));
    QVERIFY(loadUrl(first.toEncoded()).isEmpty());

    QUrl const second = m_server->url("/second.html");
    window->setUrl(second);
    QVERIFY(Shows(window, second, "Second"));
    QList<WebBrowserView*> const opened = loadUrl(first.toEncoded());
    QCOMPARE(opened.size(), 1);
    QVERIFY(Shows(opened.first(), first, "First"));
}

void TestWebBrowserManager::loadUrlOfInsecureAddressOpensNothing_data()
{
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("http") << QByteArray("http://127.0.0.1:9/page.html");
    QTest::newRow("no scheme") << QByteArray("docs.example/page.html");
    QTest::newRow("script") << QByteArray("javascript:alert(1)");
    QTest::newRow("invalid") << QByteArray("https://[::1/");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("zero byte first") << QByteArray("\0https://docs.example/", 22);
}

void TestWebBrowserManager::loadUrlOfInsecureAddressOpensNothing()
{
    QFETCH(QByteArray, body);
    QTest::ignoreMessage(QtWarningMsg, "The web browser manager opened no window for an address that is not https.");
    QVERIFY(loadUrl(body).isEmpty());
}

void TestWebBrowserManager::optionsReachEveryOpenWindowButItsZoom()
{
    WebBrowserView* const one = loadUrl(m_server->url("/first.html").toEncoded()).value(0);
    WebBrowserView* const two = loadUrl(m_server->url("/second.html").toEncoded()).value(0);
    QVERIFY(one && two);
    QVERIFY(Shows(one, m_server->url("/first.html"), "First"));
    QVERIFY(Shows(two, m_server->url("/second.html"), "Second"));
    QVERIFY(JavaScriptRuns(one) && JavaScriptRuns(two));
    QCOMPARE(Page(one)->zoomFactor(), 1.0);
    // The user of the second window zooms it.
    findAction(two, "Zoom In")->trigger();
    qreal const zoomed = Page(two)->zoomFactor();
    QVERIFY(zoomed > 1.0);

    auto const answering = answerNextModal<WebBrowserOptionsDialog>([](WebBrowserOptionsDialog* dialog) {
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
            if (box->text() == "Allow JavaScript Programs to Run") {
                box->setChecked(false);
            }
        }
        for (QComboBox* box : dialog->findChildren<QComboBox*>()) {
            int const percent150 = box->findText("150%");
            if (percent150 >= 0) {
                box->setCurrentIndex(percent150);
            }
        }
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    findAction(one, "Options")->trigger();

    // The JavaScript switches change in every open window; the zoom of an
    // open window stays as it was.
    for (WebBrowserView const* window : {one, two}) {
        QVERIFY(!JavaScriptRuns(window));
    }
    QCOMPARE(Page(one)->zoomFactor(), 1.0);
    QCOMPARE(Page(two)->zoomFactor(), zoomed);
    // A window opened afterwards starts with both and keeps the zoom factor
    // past its first pages.
    QUrl const home = m_server->url("/home.html");
    WebBrowserView const* const three = loadUrl(home.toEncoded()).value(0);
    QVERIFY(three);
    QVERIFY(Shows(three, home, "Home"));
    QVERIFY(!JavaScriptRuns(three));
    QCOMPARE(Page(three)->zoomFactor(), 1.5);
}

void TestWebBrowserManager::logOffClosesTheWindows()
{
    QVERIFY(!loadUrl(m_server->url("/first.html").toEncoded()).isEmpty());
    QAction* const logOff = findAction(openWindows<ConsoleView>().value(0), "Log Off");
    QVERIFY(logOff);
    // Enabled by the log-on, which this test leaves out.
    logOff->setEnabled(true);
    logOff->trigger();
    QTRY_VERIFY(openWindows<WebBrowserView>().isEmpty());
}

void TestWebBrowserManager::pagesLeaveNothingOnDisk()
{
    // What a browser would keep: a lasting cookie, local storage, and the
    // page in its cache.
    m_server->addPage("/keeps.html",
                      "<title>Keeps</title><script>"
                      "document.cookie = 'kept=1; max-age=86400';"
                      "localStorage.setItem('kept', document.cookie);"
                      "document.title = 'Kept';</script><p>kept</p>");
    QUrl const url = m_server->url("/keeps.html");
    WebBrowserView* const one = loadUrl(url.toEncoded()).value(0);
    QVERIFY(one);
    QVERIFY(Shows(one, url, "Kept"));
    WebBrowserView* const two = loadUrl(m_server->url("/second.html").toEncoded()).value(0);
    QVERIFY(two);
    QVERIFY(Shows(two, m_server->url("/second.html"), "Second"));

    QWebEngineProfile const* const profile = Page(one)->profile();
    QCOMPARE(Page(two)->profile(), profile);
    QVERIFY(profile->isOffTheRecord());

    delete one;
    delete two;
    // A profile that keeps anything (cache, cookies, storage, visited links)
    // keeps it in "QtWebEngine" under the program's data and cache places.
    // The engine's certificate store and the graphics stack's shader caches
    // are written whatever the profile, and hold nothing of a page.
    QStringList kept;
    for (QDirIterator file(QDir::homePath(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
         file.hasNext();) {
        QString const path = file.next();
        if (path.contains("/QtWebEngine/") || file.fileName().startsWith("Cookies")) {
            kept << path;
        }
    }
    QVERIFY2(kept.isEmpty(), qPrintable(kept.join('\n')));
}

int main(int argc, char** argv)
{
    // An empty home of the test's own, with the places under it where the
    // engine would keep a profile's cache and storage, so that the test sees
    // what the pages leave on disk.
    QTemporaryDir const home;
    if (!home.isValid()) {
        return 1;
    }
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(".local/share")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(".cache")));
    // Not dumpable, as the program's start-up leaves the process: the
    // pages must show all the same.
    application::KeepMemoryOutOfCoreFiles();
    testsupport::PrepareWebEngineForTests();
    QApplication application(argc, argv);
    TestWebBrowserManager test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webbrowsermanager.moc"
