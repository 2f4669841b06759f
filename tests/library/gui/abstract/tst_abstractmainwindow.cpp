/*
 * Drives the main window base through small subclasses and checks its menus, tool bar, caption,
 * sizes, action factories, modes and about box. TestWindow opens up base members and records mode
 * changes, while the two geometry windows differ in class name alone. initTestCase() runs first
 * and installs the translator and the application identity for the tests that follow. Tests whose
 * window deletes itself on closing hold it through a QPointer; the others keep it on the stack.
 */
#include "gui/abstract/abstractmainwindow.h"
#include "gui/lib/mode.h"
#include "gui/lib/settings.h"
#include "resources/translations/translations.h"
#include "support/applicationidentity.h"
#include "support/modalboxcloser.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QResource>
#include <QStatusBar>
#include <QToolBar>
#include <QTranslator>
#include <QtTest>

namespace {

// The values reappear in the recorded mode calls, where HideMode reads as "enter 2".
int const ShowMode = 1;
int const HideMode = 2;

class TestWindow : public AbstractMainWindow
{
    Q_OBJECT

public:
    TestWindow()
        : AbstractMainWindow(nullptr)
    {
    }

    using AbstractMainWindow::addAction;
    using AbstractMainWindow::helpAbout;
    using AbstractMainWindow::initializeStandardToolBar;

    // Keep this order in step with menuActions(): the menu test pairs both lists with the menu bar
    // by index.
    QList<QMenu*> menus() const { return {m_fileMenu, m_editMenu, m_viewMenu, m_toolsMenu, m_helpMenu}; }
    QList<QAction*> menuActions() const
    {
        return {m_fileMenuAction, m_editMenuAction, m_viewMenuAction, m_toolsMenuAction, m_helpMenuAction};
    }
    QToolBar* standardToolBar() const { return m_standardToolBar; }
    QStatusBar* windowStatusBar() const { return m_statusBar; }
    Mode* mode() const { return m_mode; }

    // Entering and leaving share one list, so the order between the two kinds of call can be
    // checked as well.
    QStringList modeCalls;

protected:
    void enterMode(int mode) override { modeCalls << QStringLiteral("enter %1").arg(mode); }
    void leaveMode(int mode) override { modeCalls << QStringLiteral("leave %1").arg(mode); }
};

// Concrete windows restore their geometry while they set themselves up and
// save it when they go, each under its own class name.
void restoreClassGeometry(QWidget* window)
{
    // The size and position are fallbacks, used when nothing is stored for the class yet.
    Settings().restoreWidgetGeometrySettings(window, Settings::ClassName, QSize(640, 480), QPoint(64, 48));
}

void saveClassGeometry(QWidget* window)
{
    Settings().saveWidgetGeometrySettings(window, Settings::ClassName);
}

// Q_OBJECT matters here even without signals or slots: without it, className() of the meta-object
// would give the name of the base.
class GeometryWindow : public AbstractMainWindow
{
    Q_OBJECT

public:
    GeometryWindow()
        : AbstractMainWindow(nullptr)
    {
        // In the constructor body virtual calls already resolve to this class, so metaObject()
        // describes GeometryWindow. Called from the base's constructor, it would still describe
        // the base.
        restoreClassGeometry(this);
    }

    // The body runs before the base's destructor, while the size, the position and the class's own
    // meta-object can still be read.
    ~GeometryWindow() override { saveClassGeometry(this); }
};

class OtherGeometryWindow : public AbstractMainWindow
{
    Q_OBJECT

public:
    OtherGeometryWindow()
        : AbstractMainWindow(nullptr)
    {
        restoreClassGeometry(this);
    }

    ~OtherGeometryWindow() override { saveClassGeometry(this); }
};

// Overloads are picked at compile time, so each gets a value that a data row can carry;
// makesActions() turns it back into a call. The names list the arguments that follow the owner.
enum Overload
{
    TextStatusTip,
    MenuTextStatusTip,
    IconTextStatusTip,
    MenuIconTextStatusTip,
    MenuTextShortcutStatusTip,
    MenuIconTextShortcutStatusTip
};

} // namespace

// Lets QTest::addColumn() and QFETCH carry the enum. The macro specializes a Qt template, so it
// has to stand outside the anonymous namespace and before the first use.
Q_DECLARE_METATYPE(Overload)

class TestAbstractMainWindow : public QObject
{
    Q_OBJECT

private:
    // A member rather than a local of initTestCase(): a QTranslator removes itself from the
    // application when it is destroyed, and the later tests compare translated titles.
    QTranslator m_translator;

private slots:
    void initTestCase()
    {
        // When a check fails in initTestCase(), Qt Test skips the test functions, so none runs
        // without its translations.
        QVERIFY(translations::Install(m_translator));
        testsupport::SetApplicationIdentity();
    }

    void hasTheFiveMenusInOrder()
    {
        TestWindow window;
        QList<QAction*> const barActions = window.menuBar()->actions();
        // This comparison also settles that both lists have the same length, which keeps the index
        // into menus() in range below.
        QCOMPARE(barActions, window.menuActions());
        QStringList titles;
        for (int i = 0; i < barActions.size(); ++i) {
            QCOMPARE(barActions.at(i)->menu(), window.menus().at(i));
            titles << window.menus().at(i)->title();
        }
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(titles, (QStringList{"File", "Edit", "View", "Tools", "Help"}));
        QCOMPARE(window.windowStatusBar(), window.statusBar());
        QCOMPARE(window.mode()->parent(), &window);
    }

    void placesTheStandardToolBarOnlyWhenAsked()
    {
        TestWindow window;
        QToolBar* const toolBar = window.standardToolBar();
        QCOMPARE(toolBar->windowTitle(), QString("Standard Toolbar"));
        // findChildren() sees only what is parented below the window, so an empty result means
        // that the tool bar exists but has not been placed.
        QVERIFY(window.findChildren<QToolBar*>().isEmpty());

        window.initializeStandardToolBar();

        // Exactly the same tool bar must turn up, not a second one made for the purpose.
        QCOMPARE(window.findChildren<QToolBar*>(), QList<QToolBar*>{toolBar});
        // QMainWindow identifies tool bars by object name when it saves and restores its state.
        QCOMPARE(toolBar->objectName(), QString("StandardToolBar"));
        QCOMPARE(window.toolBarArea(toolBar), Qt::TopToolBarArea);
    }

    void setsTheCaption_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("caption");

        // An empty subtitle drops the brackets too, rather than leaving "Console []".
        QTest::newRow("nobody logged on") << "Console"
                                          << ""
                                          << "Console";
        QTest::newRow("server name") << "Console"
                                     << "vesk.example.org"
                                     << "Console [vesk.example.org]";
        // Guards against filling the caption by chained arg() calls. "%1 [%2]" would first become
        // "Budget %2 [%2]", and the second call would then replace both markers and give "Budget
        // %1 [%1]".
        QTest::newRow("placeholders stay as typed") << "Budget %2"
                                                    << "%1"
                                                    << "Budget %2 [%1]";
    }

    void setsTheCaption()
    {
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, caption);

        TestWindow window;
        window.setWindowCaption(title, subtitle);
        QCOMPARE(window.windowTitle(), caption);
    }

    void cannotBeMadeSmallerThan640By480AndDiesWhenClosed()
    {
        QPointer<TestWindow> window(new TestWindow);
        // The request lies below the minimum in both directions, so the window is expected to come
        // out at exactly 640 by 480.
        window->resize(100, 100);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->size(), QSize(640, 480));

        window->close();
        QTRY_VERIFY(window.isNull());
    }

    void geometryIsKeptPerWindowClass()
    {
        // Geometry stored earlier would otherwise override the fallbacks that the first window is
        // expected to show.
        Settings().clear();
        {
            // The block ends this window's life before the next one is made, because the geometry
            // is saved in the destructor.
            GeometryWindow window;
            QCOMPARE(window.size(), QSize(640, 480));
            QCOMPARE(window.pos(), QPoint(64, 48));
            window.resize(700, 520);
            window.move(100, 90);
        }
        GeometryWindow again;
        QCOMPARE(again.size(), QSize(700, 520));
        QCOMPARE(again.pos(), QPoint(100, 90));
        // Made after GeometryWindow has stored 700 by 520, yet it must still get the fallbacks,
        // since nothing is stored under its own name.
        OtherGeometryWindow other;
        QCOMPARE(other.size(), QSize(640, 480));
        QCOMPARE(other.pos(), QPoint(64, 48));
    }

    void makesActions_data()
    {
        QTest::addColumn<Overload>("overload");
        QTest::addColumn<QString>("statusTip");
        QTest::addColumn<bool>("inMenu");
        QTest::addColumn<bool>("hasIcon");
        QTest::addColumn<QKeySequence>("shortcut");

        // An empty sequence equals the shortcut of an action that was given none.
        const QKeySequence none;
        const QKeySequence ctrlN(Qt::CTRL + Qt::Key_N);
        QTest::newRow("text") << TextStatusTip << "Opens it" << false << false << none;
        QTest::newRow("text, no status tip") << TextStatusTip << "" << false << false << none;
        QTest::newRow("menu, text") << MenuTextStatusTip << "Opens it" << true << false << none;
        QTest::newRow("icon, text") << IconTextStatusTip << "Opens it" << false << true << none;
        QTest::newRow("menu, icon, text") << MenuIconTextStatusTip << "" << true << true << none;
        QTest::newRow("menu, text, shortcut") << MenuTextShortcutStatusTip << "Opens it" << true << false << ctrlN;
        QTest::newRow("menu, icon, text, shortcut")
            << MenuIconTextShortcutStatusTip << "Opens it" << true << true << ctrlN;
    }

    void makesActions()
    {
        QFETCH(Overload, overload);
        QFETCH(QString, statusTip);
        QFETCH(bool, inMenu);
        QFETCH(bool, hasIcon);
        QFETCH(QKeySequence, shortcut);

        TestWindow window;
        // A separate owner shows that the action is parented to the first argument and not to the
        // window. It also deletes the action when the test ends.
        QObject owner;
        QMenu menu;
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        const QIcon icon(pixmap);
        // The factories take the shortcut as text. Native text differs between platforms, so it is
        // derived from the key sequence instead of being written out.
        const QString shortcutText = QKeySequence(Qt::CTRL + Qt::Key_N).toString(QKeySequence::NativeText);

        QAction* action = nullptr;
        switch (overload) {
        case TextStatusTip:
            action = window.addAction(&owner, "Open", statusTip);
            break;
        case MenuTextStatusTip:
            action = window.addAction(&owner, &menu, "Open", statusTip);
            break;
        case IconTextStatusTip:
            action = window.addAction(&owner, icon, "Open", statusTip);
            break;
        case MenuIconTextStatusTip:
            action = window.addAction(&owner, &menu, icon, "Open", statusTip);
            break;
        case MenuTextShortcutStatusTip:
            action = window.addAction(&owner, &menu, "Open", shortcutText, statusTip);
            break;
        case MenuIconTextShortcutStatusTip:
            action = window.addAction(&owner, &menu, icon, "Open", shortcutText, statusTip);
            break;
        }

        // Stops the test here on a null action, before the checks below dereference it.
        QVERIFY(action);
        QCOMPARE(action->parent(), &owner);
        QCOMPARE(action->text(), QString("Open"));
        QCOMPARE(action->statusTip(), statusTip);
        // Compared with a flag rather than just verified, so the overloads without a menu must
        // also leave the menu alone.
        QCOMPARE(menu.actions().contains(action), inMenu);
        QCOMPARE(!action->icon().isNull(), hasIcon);
        QCOMPARE(action->shortcut(), shortcut);
    }

    void setModeSwitchesTheWindowsMode()
    {
        TestWindow window;
        QAction* const action = window.addAction(&window, "Open", "");
        window.mode()->registerMode(ShowMode);
        window.mode()->registerMode(HideMode);
        // Both modes set the same property of the same action, so its state tells which mode was
        // entered last.
        window.mode()->registerProp(ShowMode, Mode::Enter, action, "enabled", true);
        window.mode()->registerProp(HideMode, Mode::Enter, action, "enabled", false);

        // HideMode comes first because a new action is enabled: starting with ShowMode would pass
        // even if the property were never set.
        emit window.setMode(HideMode);
        QVERIFY(!action->isEnabled());
        emit window.setMode(ShowMode);
        QVERIFY(action->isEnabled());

        QCOMPARE(window.mode()->getMode(), ShowMode);
        // The first switch has no mode to leave, so the list opens with "enter 2". The second
        // leaves 2 before it enters 1.
        QCOMPARE(window.modeCalls, (QStringList{"enter 2", "leave 2", "enter 1"}));
    }

    void aboutBoxShowsTheLicence()
    {
        QVERIFY(QResource::registerResource(QUORVANE_CONTENT_RCC));
        QString licenseText;
        {
            // The block closes the file before the resource is unregistered; unregisterResource()
            // returns true only when no references to the resource remain.
            QFile license(":legal/license.txt");
            QVERIFY(license.open(QIODevice::ReadOnly | QIODevice::Text));
            licenseText = QString::fromUtf8(license.readAll());
        }
        QVERIFY(licenseText.contains("Quorvane"));

        TestWindow window;
        {
            // Declared before the closer, whose callback writes to it by reference.
            QMessageBox::StandardButtons buttons;
            // The callback reads the buttons while the box still exists, then closes it so that
            // the modal call can end.
            ModalBoxCloser closer([&buttons](QWidget* box) {
                buttons = qobject_cast<QMessageBox*>(box)->standardButtons();
                box->close();
            });
            window.helpAbout();
            QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QCOMPARE(closer.seen().size(), 1);
            QCOMPARE(closer.seen().first().title, QString("About Quorvane"));
            QCOMPARE(closer.seen().first().text, QString("QuorvaneClient 3.0.7"));
            QCOMPARE(closer.seen().first().detailedText, licenseText);
        }

        QVERIFY(QResource::unregisterResource(QUORVANE_CONTENT_RCC));
        // With the resource gone, the same window must still show its box, now without detailed
        // text. The licence is therefore expected to be read at each call and not kept from the
        // first.
        ModalBoxCloser closer;
        window.helpAbout();
        QCOMPARE(closer.seen().size(), 1);
        QCOMPARE(closer.seen().first().detailedText, QString());
    }
};

QTEST_MAIN(TestAbstractMainWindow)
#include "tst_abstractmainwindow.moc"
