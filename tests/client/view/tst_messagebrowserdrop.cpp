#include "messagepanetesting.h"
#include "support/bussession.h"
#include "support/consoletesting.h"
#include "support/failedchange.h"

#include "view/consoleview.h"
#include "view/messagebrowserview.h"

#include "core/lib/registry.h"
#include "gui/lib/settings.h"

#include "selectmessagefolderreply.pb.h"
#include "selectmessagereply.pb.h"
#include "updatemessagerequest.pb.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <google/protobuf/util/message_differencer.h>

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

template <typename Reply>
testserver::ScriptedReply Answer(Reply const& reply)
{
    testserver::ScriptedReply scripted;
    scripted.reply = reply.SerializeAsString();
    return scripted;
}

} // namespace

class TestMessageBrowserDrop : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void dropOnAFolderFilesTheListsRecord_data();
    void dropOnAFolderFilesTheListsRecord();
    void dropOnEmptySpaceOfTheFolderTreeIsRefused();
    void dropOnAnotherBrowsersListFilesInItsFolder();
    void dropWithinTheSameListIsRefused();
    void dropInABrowserMovesTheMessageOnTheServer_data();
    void dropInABrowserMovesTheMessageOnTheServer();

private:
    // A browser opened from the console, listing the Messages root with the
    // folders Work and Home and the user's messages 1 and 2, both unfiled.
    MessageBrowserView* openListingBrowser();

    testsupport::BusSession m_session;
    QTranslator m_translator;
    std::unique_ptr<Panes> m_first;
    std::unique_ptr<Panes> m_second;
};

void TestMessageBrowserDrop::initTestCase()
{
    QVERIFY(testsupport::PrepareApplication(m_translator));
    RegisterRecordTypes();
    qRegisterMetaType<std::uint32_t>("std::uint32_t");
    TheRegistry::instance()->setUserId(Me);
    QApplication::setStartDragDistance(10);
    QVERIFY(m_session.start(Me, 5150));
}

void TestMessageBrowserDrop::cleanupTestCase()
{
    m_session.stop();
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
    for (MessageBrowserView* browser : consoletesting::openWindows<MessageBrowserView>()) {
        delete browser;
    }
    Settings().clear();
}

MessageBrowserView* TestMessageBrowserDrop::openListingBrowser()
{
    QAction* const open =
        consoletesting::findAction(consoletesting::openWindows<ConsoleView>().value(0), "Message Browser...");
    if (!open) {
        return nullptr;
    }
    open->setEnabled(true);
    open->trigger();
    MessageBrowserView* const browser = consoletesting::openWindows<MessageBrowserView>().value(0);
    if (!browser || !QTest::qWaitForWindowExposed(browser)) {
        return nullptr;
    }
    SelectMessageFolderReply folders;
    *folders.add_message_folder() = MakeFolder(5, "Work");
    *folders.add_message_folder() = MakeFolder(6, "Home");
    m_session.server().queueReply(common::SelectMessageFolderOp, Answer(folders));
    // None addressed to the user; both written by the user.
    m_session.server().queueReply(common::SelectMessageOp, Answer(vesk::SelectMessageReply()));
    vesk::SelectMessageReply byMe;
    *byMe.add_message() = MakeMessage(1, 0, Me);
    *byMe.add_message() = MakeMessage(2, 0, Me);
    m_session.server().queueReply(common::SelectMessageOp, Answer(byMe));
    browser->findChild<MessageBrowserSidePaneTreeWidget*>()->topLevelItem(0)->setSelected(true);
    m_session.server().clearRequests();
    return browser;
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

void TestMessageBrowserDrop::dropInABrowserMovesTheMessageOnTheServer_data()
{
    QTest::addColumn<int>("activationMode");
    QTest::addColumn<bool>("stays");
    // Whether the server refuses the move: the message stays where it was,
    // and the user is told.
    QTest::addColumn<bool>("refused");

    // A list of all messages keeps a message wherever it is filed; a list of
    // the unfiled ones loses it once it is filed.
    QTest::newRow("all messages listed") << 0 << true << false;
    QTest::newRow("unfiled messages listed") << 1 << false << false;
    QTest::newRow("unfiled messages listed, move refused") << 1 << true << true;
}

void TestMessageBrowserDrop::dropInABrowserMovesTheMessageOnTheServer()
{
    QFETCH(int, activationMode);
    QFETCH(bool, stays);
    QFETCH(bool, refused);

    Settings().setValue("MessageBrowser/Options/ActivationMode", activationMode);
    MessageBrowserView* const browser = openListingBrowser();
    QVERIFY(browser);
    MessageBrowserMainPaneTreeView& list = *browser->findChild<MessageBrowserMainPaneTreeView*>();
    MessageBrowserSidePaneTreeWidget& side = *browser->findChild<MessageBrowserSidePaneTreeWidget*>();
    QTRY_COMPARE(side.topLevelItem(0)->childCount(), 2);
    QTRY_COMPARE(Subjects(list).size(), 2);
    QCOMPARE(side.topLevelItem(0)->child(1)->text(0), QString("Home"));

    if (refused) {
        testserver::ScriptedReply refusal;
        refusal.majorErcode = 3;
        m_session.server().queueReply(common::UpdateMessageOp, refusal);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Change %1 refused").arg(common::UpdateMessageOp)));
    }
    auto const told = consoletesting::answerNextMessageBox();
    const DropSeen seen = DragAndDrop(list, RowOf(list, "Subject 2", 0), *side.viewport(), FolderPoint(side, 1));
    QVERIFY(seen.dragRan);
    QVERIFY(seen.dropped);
    QCOMPARE(told->shown, refused);
    if (refused) {
        QCOMPARE(told->text, testsupport::RefusedChangeText());
        QVERIFY(told->hasParent);
    }

    std::vector<testserver::RecordedRequest> const moves = m_session.requestsOf(common::UpdateMessageOp);
    QCOMPARE(moves.size(), std::size_t(1));
    QCOMPARE(moves[0].header.minorOpcode, std::uint32_t(common::MoveMessageOp));
    vesk::UpdateMessageRequest request;
    QVERIFY(request.ParseFromString(moves[0].body));
    vesk::Message const& sent = request.message();
    // The whole stored record goes, filed in Home.
    QVERIFY(sent.has_message_subject());
    QVERIFY(sent.has_message_body());
    QVERIFY(sent.has_message_properties());
    QVERIFY(sent.has_message_security_descriptor());
    vesk::Message expected = MakeMessage(2, 0, Me);
    expected.set_message_message_folder_id(6);
    QVERIFY2(google::protobuf::util::MessageDifferencer::Equals(sent, expected), sent.DebugString().c_str());

    QStringList const remaining = stays ? QStringList({"Subject 2", "Subject 1"}) : QStringList({"Subject 1"});
    QTRY_COMPARE(Subjects(list), remaining);
    if (stays && !refused) {
        // The row holds the record as now filed: a second drop on Home is
        // no move.
        const DropSeen again = DragAndDrop(list, RowOf(list, "Subject 2", 0), *side.viewport(), FolderPoint(side, 1));
        QVERIFY(again.dragRan);
        QVERIFY(!again.dropped);
        QCOMPARE(m_session.requestsOf(common::UpdateMessageOp).size(), std::size_t(1));
    }
}

QTEST_MAIN(TestMessageBrowserDrop)
#include "tst_messagebrowserdrop.moc"
