#include "support/consoletesting.h"
#include "support/httpsfixture.h"

#include "application/program.h"
#include "view/consoleview.h"

#include <QApplication>
#include <QFile>
#include <QOpenGLContext>
#include <QSettings>
#include <QSurface>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <memory>

// The program run in this process exactly as its entry point runs it, with
// the web browser in its module beside it as the program has it; the tests
// run inside its event loop, once start-up is over. The executable sits
// beside the program so that the module is found where the program finds
// it.
namespace {

// A bound, not a speed: the first page starts the web engine, and the
// sanitizer build runs it several times slower.
int const LoadTimeout = 60000;

bool WebEngineLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt5WebEngineCore");
}

// The browser windows, known by their class's name: the class is the
// module's, which the test does not link.
QList<QWidget*> BrowserWindows()
{
    QList<QWidget*> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qstrcmp(window->metaObject()->className(), "WebBrowserView") == 0) {
            windows.append(window);
        }
    }
    return windows;
}

class TestWebBrowserModule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsWithoutTheWebEngine();
    void consoleOpensBrowserWindowsFromTheModule();

private:
    std::unique_ptr<testsupport::WebPageServer> m_server;
};

void TestWebBrowserModule::initTestCase()
{
    m_server = std::make_unique<testsupport::WebPageServer>(testsupport::WebPageServer::Transport::Tls);
    m_server->addPage("/home.html", "<title>Home</title><p>home</p>");
    QSettings().setValue("WebBrowser/Options/HomePageCustomUrl", m_server->url("/home.html").toString());
}

void TestWebBrowserModule::startsWithoutTheWebEngine()
{
    QCOMPARE(consoletesting::openWindows<ConsoleView>().size(), 1);
    QVERIFY(!WebEngineLoaded());
    // Nor the OpenGL driver, which the engine's shared contexts load.
    QVERIFY(!QOpenGLContext::globalShareContext());
    QVERIFY(!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
    // Nor does the console's window, which a window able to hold GL widgets
    // would load it for.
    QWindow const* const consoleWindow = consoletesting::openWindows<ConsoleView>().value(0)->windowHandle();
    QVERIFY(consoleWindow);
    QCOMPARE(consoleWindow->surfaceType(), QSurface::RasterSurface);
}

void TestWebBrowserModule::consoleOpensBrowserWindowsFromTheModule()
{
    ConsoleView* const console = consoletesting::openWindows<ConsoleView>().value(0);
    QVERIFY(console);
    QAction* const webBrowser = consoletesting::findAction(console, "Web Browser");
    QVERIFY(webBrowser);
    // Enabled by the log-on, which this test leaves out.
    webBrowser->setEnabled(true);
    webBrowser->trigger();
    webBrowser->trigger();

    QVERIFY(WebEngineLoaded());
    QVERIFY(QOpenGLContext::globalShareContext());
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
    QVERIFY(!QCoreApplication::testAttribute(Qt::AA_ForceRasterWidgets));
    // Where the display has OpenGL, the browser windows compose the
    // engine's pages with it.
    bool const openGL = QOpenGLContext::globalShareContext()->isValid();
    QList<QWidget*> const windows = BrowserWindows();
    QCOMPARE(windows.size(), 2);
    for (QWidget const* window : windows) {
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowHandle()->surfaceType(), openGL ? QSurface::RasterGLSurface : QSurface::RasterSurface);
        QVERIFY(QTest::qWaitFor([window] { return window->windowTitle() == "Home"; }, LoadTimeout));
    }
    QCOMPARE(m_server->requestedPaths().count("/home.html"), 2);
}

// Called by the application object's constructor: the tests wait for the
// event loop, where the program has finished its start-up.
void TestOnceRunning()
{
    QTimer::singleShot(0, [] {
        TestWebBrowserModule test;
        QCoreApplication::exit(QTest::qExec(&test, QCoreApplication::arguments()));
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(TestOnceRunning)

int main(int argc, char** argv)
{
    testsupport::SetWebEngineFlagsForTests();
    return application::RunProgram(argc, argv);
}

#include "tst_webbrowsermodule.moc"
