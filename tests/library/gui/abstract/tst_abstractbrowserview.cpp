/*
 * Builds a browser view from two labels that log their own construction, then checks how the
 * template lays them out and tears them down. BrowserView hands out the base's own pointers, so
 * the tests compare the very panes and splitter in use. Build order and splitter order are checked
 * separately, because the pane built first stands second.
 */
#include "gui/abstract/abstractbrowserview.h"

#include <QLabel>
#include <QSignalSpy>
#include <QSplitter>
#include <QStringList>
#include <QtTest>

namespace {

// Notes the order in which the panes are built.
QStringList constructed;

class MainPane : public QLabel
{
public:
    explicit MainPane(QWidget* parent)
        : QLabel("main", parent)
    {
        constructed << "main";
    }
};

class SidePane : public QLabel
{
public:
    explicit SidePane(QWidget* parent)
        : QLabel("side", parent)
    {
        constructed << "side";
    }
};

class BrowserView : public AbstractBrowserView<MainPane, SidePane>
{
public:
    BrowserView()
        : AbstractBrowserView(nullptr)
    {
    }

    MainPane* mainPane() const { return m_mainPane; }
    SidePane* sidePane() const { return m_sidePane; }
    QSplitter* splitter() const { return m_splitter; }
};

} // namespace

class TestAbstractBrowserView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void sidePaneLeftOfMainPaneThoughBuiltSecond();
    void widerWindowWidensOnlyMainPane();
    void addedWidgetStandsRightOfMainPane();
    void closingDeletesPanesAndSplitterOnce();
};

void TestAbstractBrowserView::init()
{
    // Qt Test calls init() before each test function. Without the clear, panes built by an earlier
    // test would still be listed and the exact two-entry comparison would fail.
    constructed.clear();
}

void TestAbstractBrowserView::sidePaneLeftOfMainPaneThoughBuiltSecond()
{
    BrowserView view;
    QCOMPARE(constructed, QStringList({"main", "side"}));
    QCOMPARE(view.centralWidget(), view.splitter());
    QCOMPARE(view.splitter()->orientation(), Qt::Horizontal);
    QCOMPARE(view.splitter()->count(), 2);
    QCOMPARE(view.splitter()->widget(0), view.sidePane());
    QCOMPARE(view.splitter()->widget(1), view.mainPane());
}

void TestAbstractBrowserView::widerWindowWidensOnlyMainPane()
{
    BrowserView view;
    view.resize(700, 500);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The widths are read only once the window is exposed, when the layout has given the panes
    // their real sizes.
    int const sideWidth = view.sidePane()->width();
    int const mainWidth = view.mainPane()->width();

    view.resize(1000, 500);
    // 1000 - 700 = 300, so the main pane has to take the whole gain.
    QTRY_COMPARE(view.mainPane()->width(), mainWidth + 300);
    QCOMPARE(view.sidePane()->width(), sideWidth);
}

void TestAbstractBrowserView::addedWidgetStandsRightOfMainPane()
{
    BrowserView view;
    QLabel* const viewer = new QLabel("viewer");
    // addWidget() makes the splitter the parent, so the label needs no delete of its own.
    view.splitter()->addWidget(viewer);
    QCOMPARE(view.splitter()->indexOf(view.mainPane()), 1);
    QCOMPARE(view.splitter()->indexOf(viewer), 2);
    QCOMPARE(viewer->parentWidget(), view.splitter());
}

void TestAbstractBrowserView::closingDeletesPanesAndSplitterOnce()
{
    // Closing deletes the view, so it must live on the heap.
    QPointer<BrowserView> view = new BrowserView;
    QSignalSpy mainDestroyed(view->mainPane(), &QObject::destroyed);
    QSignalSpy sideDestroyed(view->sidePane(), &QObject::destroyed);
    QSignalSpy splitterDestroyed(view->splitter(), &QObject::destroyed);
    view->show();

    QVERIFY(view->close());
    // The deletion may wait for the event loop, which this check keeps running.
    QTRY_VERIFY(view.isNull());
    QCOMPARE(mainDestroyed.count(), 1);
    QCOMPARE(sideDestroyed.count(), 1);
    QCOMPARE(splitterDestroyed.count(), 1);
}

QTEST_MAIN(TestAbstractBrowserView)
#include "tst_abstractbrowserview.moc"
