#include "view/urltoolbutton.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QtTest>

// What a drag started on the button carried, read while it runs.
struct SeenDrag
{
    bool started = false;
    QList<QUrl> urls;
    Qt::DropActions actions;
};

class TestUrlToolButton : public QObject
{
    Q_OBJECT

private slots:
    void dragCarriesOnlySecureAddresses_data();
    void dragCarriesOnlySecureAddresses();
    void shortMoveStartsNoDrag();

private:
    // Presses the left button at (5, 5), moves by `distance` with it held and
    // releases; records the drag that the move started, if any.
    static SeenDrag pressMoveRelease(UrlToolButton& button, int distance);
};

SeenDrag TestUrlToolButton::pressMoveRelease(UrlToolButton& button, int distance)
{
    QPoint const press(5, 5);
    QPoint const moved = press + QPoint(distance, 0);
    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, press);
    QMouseEvent move(QEvent::MouseMove, moved, button.mapToGlobal(moved), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &move);

    // The offscreen platform ends a drag as soon as it starts; the drag then
    // waits, a child of the button, to be deleted by the event loop.
    SeenDrag seen;
    if (QDrag const* const drag = button.findChild<QDrag*>()) {
        seen.started = true;
        seen.urls = drag->mimeData()->urls();
        seen.actions = drag->supportedActions();
    }
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, moved);
    return seen;
}

void TestUrlToolButton::dragCarriesOnlySecureAddresses_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("dragged");

    QTest::newRow("https") << QUrl("https://docs.example/page?q=1") << true;
    QTest::newRow("https in capitals") << QUrl("HTTPS://docs.example/") << true;
    QTest::newRow("http") << QUrl("http://docs.example/") << false;
    QTest::newRow("no scheme") << QUrl("docs.example") << false;
    QTest::newRow("none yet") << QUrl() << false;
}

void TestUrlToolButton::dragCarriesOnlySecureAddresses()
{
    QFETCH(QUrl, url);
    QFETCH(bool, dragged);

    UrlToolButton button(nullptr);
    button.resize(32, 32);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    button.setUrl(url);

    SeenDrag const seen = pressMoveRelease(button, QApplication::startDragDistance() + 4);
    QCOMPARE(seen.started, dragged);
    if (dragged) {
        QCOMPARE(seen.urls, QList<QUrl>{url});
        QCOMPARE(seen.actions, Qt::DropActions(Qt::CopyAction));
    }
}

void TestUrlToolButton::shortMoveStartsNoDrag()
{
    UrlToolButton button(nullptr);
    button.resize(32, 32);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    button.setUrl(QUrl("https://docs.example/"));
    QSignalSpy clicked(&button, &UrlToolButton::clicked);

    SeenDrag const seen = pressMoveRelease(button, QApplication::startDragDistance());
    QVERIFY(!seen.started);
    // A press that does not become a drag stays a click.
    QCOMPARE(clicked.count(), 1);
}

QTEST_MAIN(TestUrlToolButton)
#include "tst_urltoolbutton.moc"
