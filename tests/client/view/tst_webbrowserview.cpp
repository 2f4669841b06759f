/*
 * Drives a WebBrowserView by keys, clicks, menu actions and setUrl(), and checks what its address
 * field, title, status bar and clipboard then hold. Pages come from two local servers made once
 * for the whole run: one speaks TLS and serves the pages, the other speaks plain HTTP and must get
 * no request. Before each test the settings are emptied and given the home page address; the test
 * then opens its own window on the shared profile, and cleanup() destroys it. Loads end
 * asynchronously, so spies are attached before a load starts, and values that may arrive later are
 * polled.
 */
#include "view/urltoolbutton.h"
#include "view/webbrowserview.h"
#include "view/webenginepage.h"

#include "resources/translations/translations.h"
#include "support/httpsfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTranslator>
#include <QWebEngineProfile>
#include <QtTest>

#include <memory>

using testsupport::WebPageServer;

namespace {

// In milliseconds, the unit QSignalSpy::wait() takes. It is only an upper bound: a wait ends as
// soon as its signal comes.
int const LoadTimeout = 20000;
char const* const HomePageCustomUrlKey = "WebBrowser/Options/HomePageCustomUrl";
// Stands for the secure server's "127.0.0.1:port" in the tables.
char const* const SecureAuthority = "%secure";

// Neither argument is escaped, so the body may carry markup and scripts. An empty title leaves an
// empty title element, which is how /untitled.html is made.
QByteArray Html(QByteArray const& title, QByteArray const& body = QByteArray())
{
    return "<!DOCTYPE html><html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

// openWindow() calls this right after construction and attaches a spy to the result, so the window
// must already own its page by then.
WebEnginePage* Page(WebBrowserView const* window)
{
    return window->findChild<WebEnginePage*>();
}

// Gives the first combo box found among the window's descendants; a second one added to the window
// could be returned instead.
QComboBox* AddressField(WebBrowserView const* window)
{
    return window->findChild<QComboBox*>();
}

// The text alone is not unique: "100%" names both a submenu of the zoom menu and a factor inside
// it. Factor entries carry a float as their data, so `withData` picks the entry, while false picks
// the submenu or a plain command. Null if nothing matches.
QAction* Action(WebBrowserView const* window, QString const& text, bool withData = false)
{
    for (QAction* action : window->findChildren<QAction*>()) {
        if (action->text() == text && action->data().isValid() == withData) {
            return action;
        }
    }
    return nullptr;
}

// Types `text` into the address field in place of what it shows, with the
// keyboard focus on the field as a user has it; Return goes there.
void Type(WebBrowserView const* window, QString const& text, bool pressReturn)
{
    QComboBox* const field = AddressField(window);
    // Empties only the edit line; the listed addresses stay, which the tests of listed addresses
    // depend on.
    field->clearEditText();
    QTest::keyClicks(field, text);
    if (pressReturn) {
        QTest::keyClick(field, Qt::Key_Return);
    }
}

// Reads the entries from the top of the drop-down list, so a comparison checks their order as well
// as their presence.
QStringList AddressList(WebBrowserView const* window)
{
    QStringList addresses;
    QComboBox const* const field = AddressField(window);
    for (int i = 0; i < field->count(); ++i) {
        addresses << field->itemText(i);
    }
    return addresses;
}

} // namespace

class TestWebBrowserView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensOnTheHomePage();
    void typedAddress_data();
    void typedAddress();
    void typedHttpAddressLoadsOverHttps();
    void httpNavigationIsRefusedAndReported();
    void addressListHoldsEachShownPageOnce();
    void returnOnAListedAddressGoesThereOnce_data();
    void returnOnAListedAddressGoesThereOnce();
    void zoomMenuOffersTheFactors();
    void zoom_data();
    void zoom();
    void addressButtonCopiesOnlySecureAddresses_data();
    void addressButtonCopiesOnlySecureAddresses();

private:
    // A new window, shown once its home page has loaded.
    WebBrowserView* openWindow();
    // The tests put this in place of SecureAuthority in their rows, so that no row has to name a
    // port.
    QString authority() const;

    // A member rather than a local of initTestCase(), because a translator stops working once it
    // is destroyed.
    QTranslator m_translator;
    std::unique_ptr<WebPageServer> m_secureServer;
    std::unique_ptr<WebPageServer> m_plainServer;
    // Off the record, as the program's; it outlives the window.
    QWebEngineProfile m_profile;
    // Declared after the profile: members are destroyed in reverse order, so a window still held
    // here goes before the profile it uses.
    std::unique_ptr<WebBrowserView> m_window;
};

void TestWebBrowserView::initTestCase()
{
    // Has to be in place before a window is built, since the tests look up actions and messages by
    // the texts shown. If it fails, QTest runs none of the tests.
    QVERIFY(translations::Install(m_translator));
    m_secureServer = std::make_unique<WebPageServer>(WebPageServer::Transport::Tls);
    m_plainServer = std::make_unique<WebPageServer>(WebPageServer::Transport::Plain);
    m_plainServer->addPage("/plain.html", Html("Plain"));
    m_secureServer->addPage("/home.html", Html("Home", "<p>home</p>"));
    m_secureServer->addPage("/page.html", Html("Page", "<p>page</p>"));
    m_secureServer->addPage("/untitled.html", Html(QByteArray(), "<p>untitled</p>"));
    // The plain server must exist before this page is made, as its address is written into the
    // script.
    m_secureServer->addPage(
        "/leave.html",
        Html("Leave", "<script>location.href = '" + m_plainServer->url("/plain.html").toEncoded() + "';</script>"));
}

void TestWebBrowserView::init()
{
    // Emptied first, so that nothing stored during an earlier test reaches the next window. The
    // home page must be set before the window is built, because opensOnTheHomePage() expects url()
    // to give it straight after construction.
    QSettings().clear();
    QSettings().setValue(HomePageCustomUrlKey, m_secureServer->url("/home.html").toString());
}

void TestWebBrowserView::cleanup()
{
    // QTest calls this after a failed test too, so a window left behind by an early return does
    // not live on into the next row.
    m_window.reset();
}

QString TestWebBrowserView::authority() const
{
    return m_secureServer->url("/").authority();
}

// Gives null if the load fails or does not end in time. A QVERIFY in here would only leave this
// helper and let the test run on, so callers check the result themselves. The window stays owned
// by m_window, even when null is returned.
WebBrowserView* TestWebBrowserView::openWindow()
{
    m_window = std::make_unique<WebBrowserView>(&m_profile, nullptr);
    QSignalSpy loaded(Page(m_window.get()), &QWebEnginePage::loadFinished);
    m_window->show();
    if (!loaded.wait(LoadTimeout) || !loaded.first().first().toBool()) {
        return nullptr;
    }
    return m_window.get();
}

void TestWebBrowserView::opensOnTheHomePage()
{
    QUrl const home = m_secureServer->url("/home.html");
    // Built by hand instead of through openWindow(), because the title and address are checked
    // here before the window is shown and the page has loaded.
    m_window = std::make_unique<WebBrowserView>(&m_profile, nullptr);
    WebBrowserView const* const window = m_window.get();
    // The window's own title until the page has one.
    QCOMPARE(window->windowTitle(), QString("Web Browser"));
    QCOMPARE(window->url(), home);
    QSignalSpy loaded(Page(window), &QWebEnginePage::loadFinished);
    m_window->show();
    QVERIFY(loaded.wait(LoadTimeout));
    QVERIFY(loaded.first().first().toBool());

    QCOMPARE(AddressList(window), QStringList{home.toString()});
    // The title may reach the window after loadFinished, so it is polled rather than compared
    // once.
    QTRY_COMPARE(window->windowTitle(), QString("Home"));
    QVERIFY(m_secureServer->requestedPaths().contains("/home.html"));
}

void TestWebBrowserView::typedAddress_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("goneTo");
    QTest::addColumn<QString>("message");

    QTest::newRow("https") << "https://%secure/page.html"
                           << "https://%secure/page.html"
                           << "";
    // Only the scheme changes; host, port and path are kept, so the moved address still leads to
    // the TLS server.
    QTest::newRow("http is moved to https") << "http://%secure/page.html"
                                            << "https://%secure/page.html"
                                            << "";
    QTest::newRow("another scheme is moved to https") << "ftp://%secure/page.html"
                                                      << "https://%secure/page.html"
                                                      << "";
    // Without a scheme or slashes QUrl reads the whole text as a path and sees no host. Setting
    // the scheme therefore gives "https:localhost/page.html", without "//".
    QTest::newRow("no scheme gets https") << "localhost/page.html"
                                          << "https:localhost/page.html"
                                          << "";
    // The bracket opens an IPv6 host and is never closed, so QUrl cannot parse the address.
    QTest::newRow("invalid") << "https://[::1/page.html"
                             << ""
                             << "Web page blocked: the web page https://[::1/page.html is invalid.";
    QTest::newRow("host and port without scheme") << "%secure/page.html"
                                                  << ""
                                                  << "Web page blocked: the web page %secure/page.html is invalid.";
}

void TestWebBrowserView::typedAddress()
{
    QFETCH(QString, typed);
    QFETCH(QString, goneTo);
    QFETCH(QString, message);
    typed.replace(SecureAuthority, authority());
    goneTo.replace(SecureAuthority, authority());
    message.replace(SecureAuthority, authority());

    WebBrowserView* const window = openWindow();
    QVERIFY(window);
    QSignalSpy going(window, &WebBrowserView::goToUrl);
    Type(window, typed, true);

    // No wait is needed: the signal must have been emitted by the time the key click returns. An
    // empty goneTo means that the address is refused without any navigation.
    QCOMPARE(going.count(), goneTo.isEmpty() ? 0 : 1);
    if (!goneTo.isEmpty()) {
        QCOMPARE(going.first().first().toUrl(), QUrl(goneTo));
        QCOMPARE(AddressField(window)->currentText(), goneTo);
    }
    // Compared for accepted rows as well, where the status bar must stay empty.
    QCOMPARE(window->statusBar()->currentMessage(), message);
}

void TestWebBrowserView::typedHttpAddressLoadsOverHttps()
{
    WebBrowserView* const window = openWindow();
    QVERIFY(window);
    QSignalSpy loaded(Page(window), &QWebEnginePage::loadFinished);
    QString const page = m_secureServer->url("/page.html").toString();
    // The port stays that of the TLS server, which cannot serve a plain request. A successful load
    // thus shows that the scheme was changed before the request went out. The copy is needed
    // because replace() works in place.
    Type(window, QString(page).replace("https:", "http:"), true);

    QVERIFY(loaded.wait(LoadTimeout));
    QVERIFY(loaded.first().first().toBool());
    QCOMPARE(window->url(), QUrl(page));
    QTRY_COMPARE(window->windowTitle(), QString("Page"));
    QVERIFY(m_secureServer->requestedPaths().contains("/page.html"));
}

void TestWebBrowserView::httpNavigationIsRefusedAndReported()
{
    WebBrowserView* const window = openWindow();
    QVERIFY(window);
    // The page sends itself to the plain server as soon as it runs.
    window->setUrl(m_secureServer->url("/leave.html"));

    QString const refused = m_plainServer->url("/plain.html").toString();
    QTRY_COMPARE_WITH_TIMEOUT(window->statusBar()->currentMessage(),
                              QString("Web page blocked: the web page %1 is not secure!").arg(refused), LoadTimeout);
    // The message alone would not show that nothing was sent; the refusal has to come before the
    // request.
    QVERIFY(m_plainServer->requestedPaths().isEmpty());
    QVERIFY(!AddressList(window).contains(refused));
}

void TestWebBrowserView::addressListHoldsEachShownPageOnce()
{
    WebBrowserView* const window = openWindow();
    QVERIFY(window);
    QString const home = m_secureServer->url("/home.html").toString();
    QString const page = m_secureServer->url("/page.html").toString();
    QString const untitled = m_secureServer->url("/untitled.html").toString();

    // The list starts as {home}, becomes {page, home}, then {untitled, page, home}, and the last
    // pass must leave it so. Each pass has a new spy, so a signal of the load before cannot count
    // for this one.
    for (QString const& address : {page, untitled, home}) {
        QSignalSpy loaded(Page(window), &QWebEnginePage::loadFinished);
        window->setUrl(QUrl(address));
        QVERIFY(loaded.wait(LoadTimeout));
        QCOMPARE(window->url(), QUrl(address));
    }
    // Newest first; the home page, shown again, keeps its place.
    QCOMPARE(AddressList(window), (QStringList{untitled, page, home}));
}

void TestWebBrowserView::returnOnAListedAddressGoesThereOnce_data()
{
    QTest::addColumn<QString>("typed");

    QTest::newRow("as listed") << "https://%secure/page.html";
    QTest::newRow("http of a listed address") << "http://%secure/page.html";
}

// On Return an editable combo box can report a listed text as an activated item, besides the line
// edit's own returnPressed. Handling both would go to the address twice, hence the exact count
// below.
void TestWebBrowserView::returnOnAListedAddressGoesThereOnce()
{
    QFETCH(QString, typed);
    typed.replace(SecureAuthority, authority());
    WebBrowserView* const window = openWindow();
    QVERIFY(window);
    QUrl const page = m_secureServer->url("/page.html");
    QSignalSpy loaded(Page(window), &QWebEnginePage::loadFinished);
    window->setUrl(page);
    QVERIFY(loaded.wait(LoadTimeout));
    // Back on the home page, the page is listed but not the shown address.
    loaded.clear();
    window->setUrl(m_secureServer->url("/home.html"));
    QVERIFY(loaded.wait(LoadTimeout));
    QVERIFY(AddressList(window).contains(page.toString()));

    // Attached only now, so that the setUrl() calls above cannot add to the count.
    QSignalSpy going(window, &WebBrowserView::goToUrl);
    Type(window, typed, true);

    QCOMPARE(going.count(), 1);
    QCOMPARE(going.first().first().toUrl(), page);
}

void TestWebBrowserView::zoomMenuOffersTheFactors()
{
    WebBrowserView const* const window = openWindow();
    QVERIFY(window);
    QAction const* const zoomTo = Action(window, "Zoom To...");
    QVERIFY(zoomTo && zoomTo->menu());
    QList<QAction*> const menus = zoomTo->menu()->actions();
    QStringList titles;
    QList<int> sizes;
    QStringList bold;
    for (QAction const* menu : menus) {
        QVERIFY(menu->menu());
        titles << menu->text();
        sizes << menu->menu()->actions().size();
        for (QAction const* entry : menu->menu()->actions()) {
            // The type is checked by itself because toFloat() would also convert a double or a
            // string.
            QCOMPARE(entry->data().userType(), int(QMetaType::Float));
            // Rounded, since a float product just below a whole number would otherwise name one
            // percent less.
            QCOMPARE(entry->text(), QString("%1%").arg(qRound(entry->data().toFloat() * 100)));
            if (entry->font().weight() == 75) {
                bold << entry->text();
            }
        }
    }
    QCOMPARE(titles, (QStringList{"25%", "100%", "200%", "300%", "400%"}));
    // That is 9 + 4 * 12 = 57 factors in five submenus; the bold ones are the 19 multiples of 25%
    // from 25% to 475%.
    QCOMPARE(sizes, (QList<int>{9, 12, 12, 12, 12}));
    QCOMPARE(bold,
             (QStringList{"25%", "50%", "75%", "100%", "125%", "150%", "175%", "200%", "225%", "250%", "275%", "300%",
                          "325%", "350%", "375%", "400%", "425%", "450%", "475%"}));
}

void TestWebBrowserView::zoom_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("menuEntry");
    QTest::addColumn<float>("expected");

    // A step is 0.1 and is taken only if it stays inside the limits: 4.85 goes to 4.95, but 4.9
    // would reach 5.0 and stays. Downwards 0.4 goes to 0.3, but 0.35 would reach 0.25 and stays.
    QTest::newRow("zoom in") << 1.0 << "Zoom In" << false << 1.1f;
    QTest::newRow("zoom in just below the limit") << 4.85 << "Zoom In" << false << 4.95f;
    QTest::newRow("zoom in at the limit") << 4.9 << "Zoom In" << false << 4.9f;
    QTest::newRow("zoom out") << 1.0 << "Zoom Out" << false << 0.9f;
    QTest::newRow("zoom out just above the limit") << 0.4 << "Zoom Out" << false << 0.3f;
    QTest::newRow("zoom out at the limit") << 0.35 << "Zoom Out" << false << 0.35f;
    QTest::newRow("reset") << 3.3 << "Reset" << false << 1.0f;
    QTest::newRow("zoom to 100%") << 2.5 << "100%" << true << 1.0f;
    QTest::newRow("zoom to 475%") << 1.0 << "475%" << true << 4.75f;
}

void TestWebBrowserView::zoom()
{
    QFETCH(double, start);
    QFETCH(QString, action);
    QFETCH(bool, menuEntry);
    QFETCH(float, expected);

    WebBrowserView const* const window = openWindow();
    QVERIFY(window);
    Page(window)->setZoomFactor(start);
    QAction* const triggered = Action(window, action, menuEntry);
    QVERIFY(triggered);
    triggered->trigger();
    // Narrowed to float because QCOMPARE needs both sides of one type; its comparison of floats is
    // fuzzy, so rounding in the last digits does not matter.
    QCOMPARE(float(Page(window)->zoomFactor()), expected);
}

void TestWebBrowserView::addressButtonCopiesOnlySecureAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("copied");

    QTest::newRow("https") << "https://docs.example/page?q=1" << true;
    QTest::newRow("http") << "http://docs.example/page" << false;
    QTest::newRow("no scheme") << "docs.example/page" << false;
}

void TestWebBrowserView::addressButtonCopiesOnlySecureAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, copied);

    WebBrowserView* const window = openWindow();
    QVERIFY(window);
    // A known text, so that a refused copy shows as an unchanged clipboard and not as whatever was
    // there before.
    QApplication::clipboard()->setText("before");
    // Return is not pressed, so the address is never loaded: the button must go by the text in the
    // field, not by the page shown.
    Type(window, address, false);
    QTest::mouseClick(window->findChild<UrlToolButton*>(), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text(), copied ? address : QString("before"));
}

int main(int argc, char** argv)
{
    // Called while no application object exists yet, when settings that are read at start-up can
    // still take effect.
    testsupport::PrepareWebEngineForTests();
    QApplication application(argc, argv);
    // Made after the application and destroyed before it, because its profile member needs a
    // running application.
    TestWebBrowserView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webbrowserview.moc"
