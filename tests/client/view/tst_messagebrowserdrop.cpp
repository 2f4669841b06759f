#include "messagepanetesting.h"

#include "core/lib/registry.h"
#include "resources/translations/translations.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

// Drops while a real drag runs: only then does a drop event name the widget
// the drag came from, which is what tells this program's own message lists
// from anywhere else. Runs under a real X server.

using namespace messagepanetesting;

namespace {

struct DropSeen
{
    bool dragRan = false;
    bool entered = false;
    bool dropped = false;
};

// Starts a drag of the message in `cell` of the list and, while the drag
// runs, moves it into `target` at `at` and drops it there with the payload
// the list put on the drag; then ends the drag.
DropSeen DragAndDrop(MessageBrowserMainPaneTreeView& list, QModelIndex const& cell, QWidget& target, QPoint const& at)
{
    DropSeen seen;
    // Fires inside the drag's own event loop; a local timer, so that a drag
    // that never ran leaves nothing pending behind.
    QTimer duringDrag;
    duringDrag.setSingleShot(true);
    QObject::connect(&duringDrag, &QTimer::timeout, [&]() {
        QDrag* const drag = StartedDrag(list);
        if (!drag) {
            return;
        }
        seen.dragRan = true;
        QMimeData const* const data = drag->mimeData();
        QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &enter);
        seen.entered = enter.isAccepted();
        QDropEvent drop(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &drop);
        seen.dropped = drop.isAccepted();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&list, &escape);
    });
    duringDrag.start(0);
    PressAndMove(list, cell, 40);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton);
    return seen;
}

QPoint FolderPoint(MessageBrowserSidePaneTreeWidget const& side, int folder)
{
    QTreeWidgetItem const* const messages = side.topLevelItem(0);
    return side.visualItemRect(folder < 0 ? messages : messages->child(folder)).center();
}

} // namespace

class TestMessageBrowserDrop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dropOnAFolderFilesTheListsRecord_data();
    void dropOnAFolderFilesTheListsRecord();
    void dropOnEmptySpaceOfTheFolderTreeIsRefused();
    void dropOnAnotherBrowsersListFilesInItsFolder();
    void dropWithinTheSameListIsRefused();

private:
    QTranslator m_translator;
    std::unique_ptr<Panes> m_first;
    std::unique_ptr<Panes> m_second;
};

void TestMessageBrowserDrop::initTestCase()
{
    QVERIFY(translations::Install(m_translator));
    RegisterRecordTypes();
    qRegisterMetaType<std::uint32_t>("std::uint32_t");
    TheRegistry::instance()->setUserId(Me);
    QApplication::setStartDragDistance(10);
}

void TestMessageBrowserDrop::init()
{
    m_first = std::make_unique<Panes>();
    QVERIFY(QTest::qWaitForWindowExposed(m_first->window.get()));
    m_first->side->addMessageFolderItem(MakeFolder(5, "Work"));
    m_first->side->addMessageFolderItem(MakeFolder(6, "Home"));
    m_first->side->expandAll();
    // The root lists message 1, filed nowhere, and message 2, filed in Work.
    m_first->main->addMessageItem(MakeMessage(1, 0));
    m_first->main->addMessageItem(MakeMessage(2, 5));
}

void TestMessageBrowserDrop::cleanup()
{
    m_second.reset();
    m_first.reset();
}

void TestMessageBrowserDrop::dropOnAFolderFilesTheListsRecord_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<int>("folder");
    QTest::addColumn<int>("movedTo");

    // -1: the Messages item. A move to where the message already is is no
    // move.
    QTest::newRow("unfiled message onto Work") << "Subject 1" << 0 << 5;
    QTest::newRow("unfiled message onto Messages") << "Subject 1" << -1 << -1;
    QTest::newRow("Work's message onto Home") << "Subject 2" << 1 << 6;
    QTest::newRow("Work's message onto Work") << "Subject 2" << 0 << -1;
    QTest::newRow("Work's message onto Messages: out of every folder") << "Subject 2" << -1 << 0;
}

void TestMessageBrowserDrop::dropOnAFolderFilesTheListsRecord()
{
    QFETCH(QString, subject);
    QFETCH(int, folder);
    QFETCH(int, movedTo);

    MessageBrowserSidePaneTreeWidget& side = *m_first->side;
    QSignalSpy moves(&side, &MessageBrowserSidePaneTreeWidget::moveMessage);
    const DropSeen seen =
        DragAndDrop(*m_first->main, RowOf(*m_first->main, subject, 0), *side.viewport(), FolderPoint(side, folder));
    QVERIFY(seen.dragRan);
    // Entering is allowed from the list; the item under the drop decides.
    QVERIFY(seen.entered);
    QCOMPARE(seen.dropped, movedTo >= 0);
    QCOMPARE(moves.count(), movedTo >= 0 ? 1 : 0);
    if (movedTo >= 0) {
        // The whole record the list keeps, body included, never the
        // payload's bare id.
        const vesk::Message moved = moves.first().at(0).value<vesk::Message>();
        const std::uint32_t id = subject == "Subject 1" ? 1 : 2;
        QCOMPARE(moved.SerializeAsString(), MakeMessage(id, id == 1 ? 0 : 5).SerializeAsString());
        QCOMPARE(moves.first().at(1).value<std::uint32_t>(), std::uint32_t(movedTo));
    }
}

void TestMessageBrowserDrop::dropOnEmptySpaceOfTheFolderTreeIsRefused()
{
    MessageBrowserSidePaneTreeWidget& side = *m_first->side;
    QSignalSpy moves(&side, &MessageBrowserSidePaneTreeWidget::moveMessage);
    const QPoint below(10, side.viewport()->height() - 5);
    QVERIFY(!side.itemAt(below));
    const DropSeen seen = DragAndDrop(*m_first->main, RowOf(*m_first->main, "Subject 1", 0), *side.viewport(), below);
    QVERIFY(seen.dragRan);
    QVERIFY(!seen.dropped);
    QCOMPARE(moves.count(), 0);
}

void TestMessageBrowserDrop::dropOnAnotherBrowsersListFilesInItsFolder()
{
    m_second = std::make_unique<Panes>();
    QVERIFY(QTest::qWaitForWindowExposed(m_second->window.get()));
    MessageBrowserMainPaneTreeView& other = *m_second->main;
    other.resetPane(5);
    other.addMessageItem(MakeMessage(2, 5));

    QSignalSpy moves(&other, &MessageBrowserMainPaneTreeView::moveMessage);
    QVERIFY(moves.isValid());
    const QPoint inside(20, 20);
    DropSeen seen = DragAndDrop(*m_first->main, RowOf(*m_first->main, "Subject 1", 0), *other.viewport(), inside);
    QVERIFY(seen.dragRan);
    QVERIFY(seen.dropped);
    QCOMPARE(moves.count(), 1);
    QCOMPARE(moves.first().at(0).value<vesk::Message>().SerializeAsString(), MakeMessage(1, 0).SerializeAsString());
    QCOMPARE(moves.first().at(1).value<std::uint32_t>(), 5u);

    // Message 2 is already filed in the folder that list shows.
    seen = DragAndDrop(*m_first->main, RowOf(*m_first->main, "Subject 2", 0), *other.viewport(), inside);
    QVERIFY(seen.dragRan);
    QVERIFY(!seen.dropped);
    QCOMPARE(moves.count(), 1);
}

void TestMessageBrowserDrop::dropWithinTheSameListIsRefused()
{
    MessageBrowserMainPaneTreeView& main = *m_first->main;
    main.resetPane(6);
    main.addMessageItem(MakeMessage(3, 5));
    QSignalSpy moves(&main, &MessageBrowserMainPaneTreeView::moveMessage);
    const DropSeen seen = DragAndDrop(main, main.model()->index(0, 0), *main.viewport(), QPoint(20, 20));
    QVERIFY(seen.dragRan);
    QVERIFY(!seen.entered);
    QVERIFY(!seen.dropped);
    QCOMPARE(moves.count(), 0);
}

QTEST_MAIN(TestMessageBrowserDrop)
#include "tst_messagebrowserdrop.moc"
