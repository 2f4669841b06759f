/*
 * Drives the message browser's folder tree and message list with synthesized clicks, keys and
 * drags and with direct slot calls, then compares the rows, icons, item flags and signals that
 * come out. Each test works on fresh panes that init() builds and shows, with model testers
 * attached to both views' models and to the list's source model, so a bad model change fails the
 * test in which it happens. Messages enter the list mostly through listFourMessages() or
 * addMessageItem(), while Emitted() records what the folder tree signals during one gesture. The
 * two panes are not wired to each other here: what one emits is only recorded.
 */
#include "messagepanetesting.h"

#include "model/messageitemmodel.h"

#include "core/lib/registry.h"
#include "resources/translations/translations.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTranslator>
#include <QtTest>

#include <functional>

using namespace messagepanetesting;

namespace {

// What the side pane emitted, in order, each as "signal:id".
QStringList Emitted(MessageBrowserSidePaneTreeWidget& pane, std::function<void()> const& gesture)
{
    // The lambdas below write to this local by reference, so they must not outlive the call.
    QStringList seen;
    // The connections have no receiver object that would end them, so their handles are kept for
    // the disconnect below. Signals are recorded in the order of emission, and a signal emitted
    // twice appears twice.
    QList<QMetaObject::Connection> connections{
        QObject::connect(&pane, &MessageBrowserSidePaneTreeWidget::messagesSelected,
                         [&]() { seen << "messagesSelected"; }),
        QObject::connect(
            &pane, &MessageBrowserSidePaneTreeWidget::messageFolderItemSelected,
            [&](MessageFolder const& f) { seen << QString("folderSelected:%1").arg(f.message_folder_id()); }),
        QObject::connect(&pane, qOverload<std::uint32_t>(&MessageBrowserSidePaneTreeWidget::newMessage),
                         [&](std::uint32_t id) { seen << QString("newMessage:%1").arg(id); }),
        QObject::connect(
            &pane, &MessageBrowserSidePaneTreeWidget::addMainPaneMessageItem,
            [&](vesk::Message const& m) { seen << QString("addMainPaneMessageItem:%1").arg(m.message_id()); }),
        QObject::connect(&pane, qOverload<std::uint32_t>(&MessageBrowserSidePaneTreeWidget::newMessageFolder),
                         [&](std::uint32_t id) { seen << QString("newMessageFolder:%1").arg(id); }),
        QObject::connect(
            &pane, qOverload<MessageFolder const&>(&MessageBrowserSidePaneTreeWidget::editMessageFolder),
            [&](MessageFolder const& f) { seen << QString("editMessageFolder:%1").arg(f.message_folder_id()); }),
        QObject::connect(
            &pane, qOverload<MessageFolder const&>(&MessageBrowserSidePaneTreeWidget::deleteMessageFolder),
            [&](MessageFolder const& f) { seen << QString("deleteMessageFolder:%1").arg(f.message_folder_id()); })};
    // The connections are direct, so whatever the gesture emits before it returns is already in
    // the list. Emissions that are queued for a later event loop pass are not recorded.
    gesture();
    // Without this, the next signal of the pane would write to a list that no longer exists, since
    // tests call this function several times on one pane.
    for (QMetaObject::Connection const& connection : connections) {
        QObject::disconnect(connection);
    }
    return seen;
}

// Gives the texts of the direct children of the first top-level item, in tree order. Folders
// nested deeper do not show up, and the pane must have its Messages item, as the pointer is used
// unchecked.
QStringList FolderTexts(MessageBrowserSidePaneTreeWidget const& pane)
{
    QStringList texts;
    QTreeWidgetItem const* const messages = pane.topLevelItem(0);
    for (int index = 0; index < messages->childCount(); ++index) {
        texts << messages->child(index)->text(0);
    }
    return texts;
}

// Compares rendered pixels, because QIcon has no equality of its own. Two null images compare
// equal, so the null check keeps an absent icon from matching a path that fails to load.
bool SameIcon(QIcon const& icon, char const* path)
{
    return !icon.isNull() && icon.pixmap(32).toImage() == QIcon(path).pixmap(32).toImage();
}

using Selection = std::function<void(MessageBrowserSidePaneTreeWidget&)>;
using SidePaneSlot = void (MessageBrowserSidePaneTreeWidget::*)();

} // namespace

// QTest::addColumn and QFETCH carry values by their meta type, so both aliases need one before the
// tests use them as columns. The macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Selection)
Q_DECLARE_METATYPE(SidePaneSlot)

class TestMessageBrowserPanes : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this once before the first test, and init() and cleanup() around each test, or
    // around each data row where a test has rows.
    void initTestCase();
    void init();
    void cleanup();

    // The folder tree.
    void newSidePaneHoldsMessagesOnly();
    void foldersAreAddedRenamedAndRemoved();
    void clickingAnItemListsIt();
    void removingTheSelectedFolderEmitsNothing();
    // QtTest pairs this with the slot of the same name without "_data" and runs that slot once for
    // each row added here. The other pairs below work the same way.
    void slotsActOnTheSelectedItem_data();
    void slotsActOnTheSelectedItem();
    void keysDoNotMoveTheCurrentItem();

    // The message list.
    void newMainPaneSortsNewestFirst();
    void addingAMessageTwiceRefreshesItsRow();
    void newRowsMarkUnreadAndForeignMessages_data();
    void newRowsMarkUnreadAndForeignMessages();
    void iconShowsTheParentRelation_data();
    void iconShowsTheParentRelation();
    void aListingAddsEachMessageOnce();
    void aListingShowsTheWaitCursorWhileItsRowsGoIn();
    void movedMessagesStayOnlyInTheirFolder();
    void deletingFoldersRemovesTheirRows();
    void currentMessageFromAnyRowBelowIt();
    void refreshingTheCurrentMessageReportsIt();
    void dragStartsOnlyBeyondTheDistance_data();
    void dragStartsOnlyBeyondTheDistance();
    void dragCarriesOnlyTheMessageId();
    void payloadWithoutSourceIsRefused_data();
    void payloadWithoutSourceIsRefused();

private:
    // Adds messages 1 to 4 to the list, which lists the Messages root; 2 and
    // 4 are filed in folder 7.
    void listFourMessages(std::uint32_t author = Other);

    QTranslator m_translator;
    // Owns the window and both panes. It is declared before the testers, so that they are
    // destroyed first even without cleanup().
    std::unique_ptr<Panes> m_panes;
    std::unique_ptr<QAbstractItemModelTester> m_sideTester;
    std::unique_ptr<QAbstractItemModelTester> m_mainTester;
    // Watches the model beneath the sort proxy on its own, since the proxy's tester only sees rows
    // after they are mapped and sorted.
    std::unique_ptr<QAbstractItemModelTester> m_sourceTester;
};

void TestMessageBrowserPanes::initTestCase()
{
    QVERIFY(translations::Install(m_translator));
    RegisterRecordTypes();
    // The meta-object system finds signal argument types by their spelled name, so the typedef is
    // registered under exactly this spelling for the signal spies.
    qRegisterMetaType<std::uint32_t>("std::uint32_t");
    // Makes the author Me count as the current user. The tests on permission rows depend on it:
    // those rows are enabled for Me and disabled for Other.
    TheRegistry::instance()->setUserId(Me);
}

void TestMessageBrowserPanes::init()
{
    // Fixes a setting that otherwise differs between platforms. The pixel distances in the drag
    // tests are computed from this 10.
    QApplication::setStartDragDistance(10);
    m_panes = std::make_unique<Panes>();
    // Clicks and drags are aimed at item rectangles, which are only dependable once the window is
    // laid out and shown.
    QVERIFY(QTest::qWaitForWindowExposed(m_panes->window.get()));
    // In this mode a broken model rule is reported as a failure of the running test instead of a
    // log warning or an abort.
    constexpr auto Report = QAbstractItemModelTester::FailureReportingMode::QtTest;
    m_sideTester = std::make_unique<QAbstractItemModelTester>(m_panes->side->model(), Report);
    m_mainTester = std::make_unique<QAbstractItemModelTester>(m_panes->main->model(), Report);
    // The list's model has to be a sort proxy: the cast gives null for anything else, and the next
    // line stops the setup before the source model is asked for.
    auto* const proxy = qobject_cast<QSortFilterProxyModel*>(m_panes->main->model());
    QVERIFY(proxy);
    m_sourceTester = std::make_unique<QAbstractItemModelTester>(proxy->sourceModel(), Report);
}

// The testers go before the panes, so that they are not still listening while the models they
// watch are torn down.
void TestMessageBrowserPanes::cleanup()
{
    m_sourceTester.reset();
    m_mainTester.reset();
    m_sideTester.reset();
    m_panes.reset();
}

void TestMessageBrowserPanes::listFourMessages(std::uint32_t author)
{
    for (std::uint32_t id = 1; id <= 4; ++id) {
        // The list takes messages of folder 7 although it shows the root: addMessageItem() does
        // not filter by folder. Odd ids get folder 0, so 1 and 3 count as unfiled.
        m_panes->main->addMessageItem(MakeMessage(id, id % 2 == 0 ? 7 : 0, author));
    }
}

void TestMessageBrowserPanes::newSidePaneHoldsMessagesOnly()
{
    MessageBrowserSidePaneTreeWidget& side = *m_panes->side;
    QCOMPARE(side.topLevelItemCount(), 1);
    QTreeWidgetItem const* const messages = side.topLevelItem(0);
    QCOMPARE(messages->text(0), QString("Messages"));
    QCOMPARE(messages->type(), int(MessagesType));
    QVERIFY(SameIcon(messages->icon(0), ":icons/32x32/mails.png"));
    const std::optional<MessageFolder> record = ItemRecord<MessageFolder>(*messages);
    QVERIFY(record);
    // A record with no field set takes no bytes. Its folder id therefore reads as 0, which is the
    // id that newMessage reports when Messages is selected.
    QCOMPARE(record->ByteSizeLong(), std::size_t(0));
    QVERIFY(side.isHeaderHidden());
    QCOMPARE(side.selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(side.acceptDrops());
}

void TestMessageBrowserPanes::foldersAreAddedRenamedAndRemoved()
{
    MessageBrowserSidePaneTreeWidget& side = *m_panes->side;
    side.addMessageFolderItem(MakeFolder(5, "Work"));
    // Folder 6, made with 5 as its third argument, must not turn up beside Work. FolderTexts()
    // sees direct children only, so the check leaves open where else it might be.
    side.addMessageFolderItem(MakeFolder(6, "Inner", 5));
    side.addMessageFolderItem(MakeFolder(3, "Archive"));
    // Folders keep the order in which they were added; sorted by name, Archive would come first.
    QCOMPARE(FolderTexts(side), (QStringList{"Work", "Archive"}));
    QTreeWidgetItem const* const work = side.topLevelItem(0)->child(0);
    QCOMPARE(work->type(), int(MessageFolderType));
    QVERIFY(SameIcon(work->icon(0), ":icons/32x32/folder3.png"));
    QCOMPARE(ItemRecord<MessageFolder>(*work)->message_folder_id(), 5u);

    // Folders are matched by id. Folder 3 is renamed where it stands, in text and in stored
    // record, while the unknown id 99 changes nothing and adds no item.
    side.updateMessageFolderItem(MakeFolder(3, "Old things"));
    side.updateMessageFolderItem(MakeFolder(99, "Nowhere"));
    QCOMPARE(FolderTexts(side), (QStringList{"Work", "Old things"}));
    QCOMPARE(ItemRecord<MessageFolder>(*side.topLevelItem(0)->child(1))->message_folder_name(),
             std::string("Old things"));

    // Removal goes by id too, and an unknown id is ignored.
    side.removeMessageFolderItem(MakeFolder(5, "Work"));
    side.removeMessageFolderItem(MakeFolder(99, "Nowhere"));
    QCOMPARE(FolderTexts(side), (QStringList{"Old things"}));

    side.addMessageFolderItem(MakeFolder(8, "New"));
    // Resetting drops the folders but keeps the Messages item, so later calls still have their
    // parent to add to.
    side.resetPane();
    QCOMPARE(FolderTexts(side), QStringList());
    QCOMPARE(side.topLevelItemCount(), 1);
}

void TestMessageBrowserPanes::clickingAnItemListsIt()
{
    MessageBrowserSidePaneTreeWidget& side = *m_panes->side;
    side.addMessageFolderItem(MakeFolder(5, "Work"));
    // Work needs a rectangle on screen to be clicked, and a child of a collapsed item has none.
    side.expandAll();
    QTreeWidgetItem* const messages = side.topLevelItem(0);
    QTreeWidgetItem* const work = messages->child(0);

    // Clicks the centre of an item and returns what the pane emitted for that one click. The two
    // calls below change the selection each time, first to Work and then to Messages, and each
    // change gives exactly one signal.
    auto const click = [&](QTreeWidgetItem* item) {
        return Emitted(side, [&]() {
            QTest::mouseClick(side.viewport(), Qt::LeftButton, Qt::NoModifier, side.visualItemRect(item).center());
        });
    };
    QCOMPARE(click(work), QStringList{"folderSelected:5"});
    QCOMPARE(click(messages), QStringList{"messagesSelected"});
    messages->setExpanded(false);
    // Even a change to an empty selection has to open Messages again after it was collapsed.
    side.clearSelection();
    QVERIFY(messages->isExpanded());

    // Nothing is selected at this point, so showPane() has to select Messages itself, and that is
    // reported just as a click would be.
    const QStringList shown = Emitted(side, [&]() { side.showPane(); });
    QCOMPARE(shown, QStringList{"messagesSelected"});
    QCOMPARE(side.getSelectedTreeWidgetItem(), messages);
}

void TestMessageBrowserPanes::removingTheSelectedFolderEmitsNothing()
{
    MessageBrowserSidePaneTreeWidget& side = *m_panes->side;
    side.addMessageFolderItem(MakeFolder(5, "Work"));
    // Selected outside Emitted(), so that the folder's own selection signal stays out of the
    // recorded list.
    side.topLevelItem(0)->child(0)->setSelected(true);
    // Taking away a selected item changes the selection as well. The pane must keep quiet about
    // it, or the list would be asked to show a folder that is just going away.
    QCOMPARE(Emitted(side, [&]() { side.removeMessageFolderItem(MakeFolder(5, "Work")); }), QStringList());
    QCOMPARE(FolderTexts(side), QStringList());
    // The pane still reports later selections.
    QCOMPARE(Emitted(side, [&]() { side.topLevelItem(0)->setSelected(true); }), QStringList{"messagesSelected"});
}

void TestMessageBrowserPanes::slotsActOnTheSelectedItem_data()
{
    QTest::addColumn<Selection>("select");
    QTest::addColumn<SidePaneSlot>("slot");
    QTest::addColumn<QStringList>("emitted");

    const Selection none = [](MessageBrowserSidePaneTreeWidget&) {};
    const Selection messages = [](MessageBrowserSidePaneTreeWidget& side) { side.topLevelItem(0)->setSelected(true); };
    // Picks the second folder. The test adds folders 5 and 6 in this order, so child 1 is folder
    // 6, the id expected in the rows below.
    const Selection folder = [](MessageBrowserSidePaneTreeWidget& side) {
        side.topLevelItem(0)->child(1)->setSelected(true);
    };
    // The name is shared by this slot and by a signal that takes an id. The declared pointer type
    // picks the overload without arguments.
    const SidePaneSlot newMessage = &MessageBrowserSidePaneTreeWidget::newMessage;
    const SidePaneSlot newFolder = &MessageBrowserSidePaneTreeWidget::newMessageFolder;
    const SidePaneSlot edit = &MessageBrowserSidePaneTreeWidget::editMessageFolder;
    const SidePaneSlot remove = &MessageBrowserSidePaneTreeWidget::deleteMessageFolder;

    QTest::newRow("new message, nothing selected") << none << newMessage << QStringList();
    QTest::newRow("new message in Messages") << messages << newMessage << QStringList{"newMessage:0"};
    QTest::newRow("new message in a folder") << folder << newMessage << QStringList{"newMessage:6"};
    // The selected folder 6 does not become the parent: the id sent is 0 with or without a
    // selection. New messages differ, as they go to the selected folder.
    QTest::newRow("new folder is top-level") << folder << newFolder << QStringList{"newMessageFolder:0"};
    QTest::newRow("new folder, nothing selected") << none << newFolder << QStringList{"newMessageFolder:0"};
    // Messages is not a stored folder, so editing or deleting it emits nothing, just as with no
    // selection.
    QTest::newRow("edit Messages") << messages << edit << QStringList();
    QTest::newRow("edit a folder") << folder << edit << QStringList{"editMessageFolder:6"};
    QTest::newRow("delete Messages") << messages << remove << QStringList();
    QTest::newRow("delete a folder") << folder << remove << QStringList{"deleteMessageFolder:6"};
    QTest::newRow("delete, nothing selected") << none << remove << QStringList();
}

void TestMessageBrowserPanes::slotsActOnTheSelectedItem()
{
    QFETCH(Selection, select);
    QFETCH(SidePaneSlot, slot);
    QFETCH(QStringList, emitted);

    MessageBrowserSidePaneTreeWidget& side = *m_panes->side;
    side.addMessageFolderItem(MakeFolder(5, "Work"));
    side.addMessageFolderItem(MakeFolder(6, "Home"));
    // Runs before the recording starts, so the lists hold only what the slot itself emits.
    select(side);
    QCOMPARE(Emitted(side, [&]() { (side.*slot)(); }), emitted);

    // A message is passed on to the list only with an item selected.
    const QStringList passed = Emitted(side, [&]() { side.addMessageItem(MakeMessage(12)); });
    QCOMPARE(passed, side.getSelectedTreeWidgetItem() ? QStringList{"addMainPaneMessageItem:12"} : QStringList());
}

void TestMessageBrowserPanes::keysDoNotMoveTheCurrentItem()
{
    MessageBrowserSidePaneTreeWidget& side = *m_panes->side;
    side.addMessageFolderItem(MakeFolder(5, "Work"));
    // Makes Work the next visible row, so that the keys below would have somewhere to go.
    side.expandAll();
    side.setCurrentItem(side.topLevelItem(0));
    side.setFocus();
    const QStringList emitted = Emitted(side, [&]() {
        // In an ordinary tree view each of these keys would move from Messages to Work and select
        // it, which would make the pane list another folder.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_PageDown}) {
            QTest::keyClick(&side, key);
        }
    });
    QCOMPARE(emitted, QStringList());
    QCOMPARE(side.currentItem(), side.topLevelItem(0));

    listFourMessages();
    MessageBrowserMainPaneTreeView& main = *m_panes->main;
    // Starts on the first of four rows, so that Down has a row to move to if the view handled it.
    main.setCurrentIndex(main.model()->index(0, 0));
    main.setFocus();
    QTest::keyClick(&main, Qt::Key_Down);
    QCOMPARE(main.currentIndex(), main.model()->index(0, 0));
}

void TestMessageBrowserPanes::newMainPaneSortsNewestFirst()
{
    MessageBrowserMainPaneTreeView& main = *m_panes->main;
    QVERIFY(main.isSortingEnabled());
    QCOMPARE(main.header()->sortIndicatorSection(), int(MessageItemModel::CreatedColumn));
    QCOMPARE(main.header()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(main.dragDropMode(), QAbstractItemView::DragDrop);
    QVERIFY(main.acceptDrops());
    // Folder id 0 stands for the Messages root, which is what a new list shows.
    QCOMPARE(main.messageFolderId(), 0u);

    listFourMessages();
    // Created on 2, 3, 4 and 5 January: the newest first.
    QCOMPARE(Subjects(main), (QStringList{"Subject 4", "Subject 3", "Subject 2", "Subject 1"}));
}

void TestMessageBrowserPanes::addingAMessageTwiceRefreshesItsRow()
{
    MessageBrowserMainPaneTreeView& main = *m_panes->main;
    vesk::Message first = MakeMessage(1);
    // Marks message 1 as unread, which makes its row bold; the checks at the end rely on this.
    first.set_message_properties(1);
    main.addMessageItem(first);
    main.addMessageItem(MakeMessage(2));

    vesk::Message again = MakeMessage(1, 0, Other);
    again.set_message_subject("Renamed");
    again.set_message_parent_relation(vesk::Message::PARENT_RELATION_REPLY);
    // Later than the 3 January of message 2, so message 1 has to move from the second row to the
    // first.
    again.set_message_creation_date("2020-01-09 10:00:00.000000000000");
    // Sets the lowest bit only: permission row 0 must come out ticked and row 6 not.
    again.mutable_message_security_descriptor()->set_permissions(0x1);
    main.addMessageItem(again);

    // The second add is matched by id and updates the row that is there; without the match there
    // would be three rows.
    QCOMPARE(main.model()->rowCount(), 2);
    // The refreshed row sorts to its new place: the newest first.
    QCOMPARE(Subjects(main), (QStringList{"Renamed", "Subject 2"}));
    const QModelIndex row = RowOf(main, "Renamed", 0);
    QVERIFY(SameIcon(row.data(Qt::DecorationRole).value<QIcon>(), ":icons/32x32/mail_reply.png"));
    // The tree has three levels: a message, one child row under it, and the single permissions as
    // children of that row.
    const QModelIndex permissions = main.model()->index(0, 0, row);
    QCOMPARE(main.model()->index(0, 0, permissions).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(main.model()->index(6, 0, permissions).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // The marks of the first add stay: bold, and rows only the author ticks.
    QVERIFY(RowOf(main, "Renamed", 3).data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(int(main.model()->flags(main.model()->index(0, 0, permissions))), 0);
    QCOMPARE(main.storedMessage(1)->message_subject(), std::string("Renamed"));
}

void TestMessageBrowserPanes::newRowsMarkUnreadAndForeignMessages_data()
{
    QTest::addColumn<std::uint32_t>("author");
    QTest::addColumn<std::uint32_t>("properties");
    QTest::addColumn<bool>("bold");
    // Sums of Qt::ItemFlag values. 0x31 is selectable (0x01) plus user checkable (0x10) plus
    // enabled (0x20); 0 leaves the row disabled, so it can be neither ticked nor made current.
    QTest::addColumn<int>("permissionFlags");

    QTest::newRow("unread, another author") << Other << 1u << true << 0;
    QTest::newRow("read, another author") << Other << 0u << false << 0;
    QTest::newRow("unread, the user's own") << Me << 1u << true << 0x31;
    // Holds a property value other than 1 that is still not shown bold, so a test for merely
    // nonzero properties would fail here.
    QTest::newRow("read, the user's own") << Me << 2u << false << 0x31;
}

void TestMessageBrowserPanes::newRowsMarkUnreadAndForeignMessages()
{
    QFETCH(std::uint32_t, author);
    QFETCH(std::uint32_t, properties);
    QFETCH(bool, bold);
    QFETCH(int, permissionFlags);

    MessageBrowserMainPaneTreeView& main = *m_panes->main;
    vesk::Message message = MakeMessage(3, 0, author);
    message.set_message_properties(properties);
    main.addMessageItem(message);

    const QModelIndex row = main.model()->index(0, 0);
    QCOMPARE(main.model()->index(0, 3).data(Qt::FontRole).value<QFont>().bold(), bold);
    // The bold font belongs to column 3 alone; its neighbour stays plain in every row of the
    // table.
    QCOMPARE(main.model()->index(0, 2).data(Qt::FontRole).value<QFont>().bold(), false);
    const QModelIndex permissions = main.model()->index(0, 0, row);
    // The author decides for the whole set: all nine permission rows must have the same flags.
    for (int permission = 0; permission < 9; ++permission) {
        QCOMPARE(int(main.model()->flags(main.model()->index(permission, 0, permissions))), permissionFlags);
    }

    // Opening it through the pane makes it look read.
    QSignalSpy edited(&main, qOverload<vesk::Message const&>(&MessageBrowserMainPaneTreeView::editMessage));
    // The current cell is in column 1, so the pane has to find the message from a column other
    // than the first.
    main.setCurrentIndex(main.model()->index(0, 1));
    main.editMessage();
    QCOMPARE(edited.count(), 1);
    // Only the look of the row changes. The message that is sent still has the properties it was
    // added with, so an unread one goes out as unread.
    QCOMPARE(edited.first().first().value<vesk::Message>().SerializeAsString(), message.SerializeAsString());
    QVERIFY(!main.model()->index(0, 3).data(Qt::FontRole).value<QFont>().bold());
}

void TestMessageBrowserPanes::iconShowsTheParentRelation_data()
{
    QTest::addColumn<int>("relation");
    QTest::addColumn<QString>("icon");

    QTest::newRow("new message") << int(vesk::Message::PARENT_RELATION_DEFAULT) << ":icons/32x32/mail_out.png";
    QTest::newRow("reply") << int(vesk::Message::PARENT_RELATION_REPLY) << ":icons/32x32/mail_reply.png";
    QTest::newRow("reply to all") << int(vesk::Message::PARENT_RELATION_REPLY_ALL) << ":icons/32x32/mail_reply_all.png";
    QTest::newRow("forward") << int(vesk::Message::PARENT_RELATION_FORWARD) << ":icons/32x32/mail_forward.png";
}

void TestMessageBrowserPanes::iconShowsTheParentRelation()
{
    QFETCH(int, relation);
    QFETCH(QString, icon);

    vesk::Message message = MakeMessage(1);
    // The column carries a plain int, which needs no registered meta type, and is cast back to the
    // enum here.
    message.set_message_parent_relation(vesk::Message_rfield(relation));
    m_panes->main->addMessageItem(message);
    const QIcon shown = m_panes->main->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>();
    QVERIFY(SameIcon(shown, icon.toUtf8().constData()));
}

void TestMessageBrowserPanes::aListingAddsEachMessageOnce()
{
    MessageBrowserMainPaneTreeView& main = *m_panes->main;
    // Already listed before the batch arrives, so the batch meets an id it must update and not
    // add.
    main.addMessageItem(MakeMessage(2));
    vesk::Message later = MakeMessage(5);
    later.set_message_subject("Second copy");
    // Five entries, but message 2 is in the list and 5 comes twice, which leaves the ids 1, 2, 3
    // and 5. Of the two copies of 5 the later one wins.
    main.addMessageItems({MakeMessage(1), MakeMessage(2), MakeMessage(5), later, MakeMessage(3)});
    QCOMPARE(main.model()->rowCount(), 4);
    QCOMPARE(Subjects(main), (QStringList{"Second copy", "Subject 3", "Subject 2", "Subject 1"}));
    // The call adds to the list and does not replace it, so an empty batch leaves the four rows
    // alone.
    main.addMessageItems({});
    QCOMPARE(main.model()->rowCount(), 4);
}

void TestMessageBrowserPanes::aListingShowsTheWaitCursorWhileItsRowsGoIn()
{
    MessageBrowserMainPaneTreeView& main = *m_panes->main;
    auto* const source = qobject_cast<QSortFilterProxyModel*>(main.model())->sourceModel();
    QList<int> shapes;
    // Notes the override cursor at the moment of each model signal, with -1 standing for none.
    auto const noteCursor = [&shapes] {
        QCursor const* const cursor = QApplication::overrideCursor();
        shapes << (cursor ? int(cursor->shape()) : -1);
    };
    // Listens to the source model, where rows are inserted and written, and not to the proxy,
    // which sends signals of its own when it sorts.
    connect(source, &QAbstractItemModel::rowsInserted, this, noteCursor);
    connect(source, &QAbstractItemModel::dataChanged, this, noteCursor);

    // Three messages give just two signals: the rows go in as one block and are written with one
    // change. Inserting them singly would give at least three entries.
    main.addMessageItems({MakeMessage(1), MakeMessage(2), MakeMessage(3)});

    // Inserted, then written.
    QCOMPARE(shapes, (QList<int>{int(Qt::WaitCursor), int(Qt::WaitCursor)}));
    // Override cursors are stacked, so each one set must be restored; a leftover would keep the
    // wait cursor over the whole application.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestMessageBrowserPanes::movedMessagesStayOnlyInTheirFolder()
{
    MessageBrowserMainPaneTreeView& main = *m_panes->main;
    main.resetPane(7);
    QCOMPARE(main.messageFolderId(), 7u);
    main.addMessageItem(MakeMessage(1, 7));

    QSignalSpy reset(&main, &MessageBrowserMainPaneTreeView::resetMessageViewerPane);
    // Message 2 was not listed but now belongs to the shown folder 7, so it gains a row.
    main.moveMessageItem(MakeMessage(2, 7));
    QCOMPARE(Subjects(main), (QStringList{"Subject 2", "Subject 1"}));
    // Message 3 is neither listed nor moved to folder 7: no row appears and the viewer is left
    // alone.
    main.moveMessageItem(MakeMessage(3, 4));
    QCOMPARE(reset.count(), 0);
    // Message 1 leaves the shown folder, so its row goes and the viewer is reset once.
    main.moveMessageItem(MakeMessage(1, 4));
    QCOMPARE(Subjects(main), QStringList{"Subject 2"});
    QCOMPARE(reset.count(), 1);
    // An unknown id removes nothing, so the count stays at 1.
    main.removeMessageItem(MakeMessage(9));
    QCOMPARE(reset.count(), 1);
}

void TestMessageBrowserPanes::deletingFoldersRemovesTheirRows()
{
    MessageBrowserMainPaneTreeView& main = *m_panes->main;
    // The root lists messages 1 to 4; 2 and 4 are filed in folder 7.
    listFourMessages();
    QSignalSpy reset(&main, &MessageBrowserMainPaneTreeView::resetMessageViewerPane);
    // With the root shown, only the rows filed in folder 7 go, and the viewer is reset once for
    // each of them: two rows, two signals. The list stays on the root.
    main.removeMessageFolderMessageItems(MakeFolder(7, "Seven"));
    QCOMPARE(Subjects(main), (QStringList{"Subject 3", "Subject 1"}));
    QCOMPARE(reset.count(), 2);
    QCOMPARE(main.messageFolderId(), 0u);

    // Now the deleted folder is the one being shown. The list has to fall back to the root, since
    // its own folder is gone, and the count rises from 2 to 3 for the one row.
    main.resetPane(3);
    main.addMessageItem(MakeMessage(10, 3));
    main.removeMessageFolderMessageItems(MakeFolder(3, "Three"));
    QCOMPARE(main.model()->rowCount(), 0);
    QCOMPARE(main.messageFolderId(), 0u);
    QCOMPARE(reset.count(), 3);
    QVERIFY(!main.storedMessage(10));
}

void TestMessageBrowserPanes::currentMessageFromAnyRowBelowIt()
{
    MessageBrowserMainPaneTreeView& main = *m_panes->main;
    // The user's own: permission rows that can be current.
    listFourMessages(Me);
    main.expandAll();
    // The fourth row of the list, whichever message sorted there.
    const QModelIndex fourth = main.model()->index(3, 0);
    // Read through the sorted model. View row 3 holds message 1, the first one added, so the pane
    // has to map view rows to messages correctly to pass.
    const QString subject = main.model()->index(3, 1).data().toString();
    const QModelIndex permission = main.model()->index(5, 0, main.model()->index(0, 0, fourth));
    QVERIFY(permission.isValid());

    QSignalSpy deleted(&main, qOverload<vesk::Message const&>(&MessageBrowserMainPaneTreeView::deleteMessage));
    // The current row is two levels below its message, so deleteMessage() has to climb up to the
    // message before it can report it.
    main.setCurrentIndex(permission);
    main.deleteMessage();
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(QString::fromStdString(deleted.first().first().value<vesk::Message>().message_subject()), subject);

    // With no current row there is no message to act on: both calls must do nothing, and the count
    // stays at 1.
    main.setCurrentIndex(QModelIndex());
    main.deleteMessage();
    main.editMessage();
    QCOMPARE(deleted.count(), 1);
}

void TestMessageBrowserPanes::refreshingTheCurrentMessageReportsIt()
{
    MessageBrowserMainPaneTreeView& main = *m_panes->main;
    listFourMessages();
    main.setCurrentIndex(RowOf(main, "Subject 2"));
    QSignalSpy updated(&main, &MessageBrowserMainPaneTreeView::updateMessage);

    // Messages 3 and 1 are listed but not current, and 8 is not listed at all. None of these calls
    // may report an update.
    main.updateMessageItem(MakeMessage(3));
    main.addMessageItem(MakeMessage(1));
    main.updateMessageItem(MakeMessage(8));
    QCOMPARE(updated.count(), 0);

    vesk::Message renamed = MakeMessage(2, 7);
    renamed.set_message_subject("Renamed");
    // An update and a repeated add both refresh the current message, so each reports it once.
    main.updateMessageItem(renamed);
    main.addMessageItem(renamed);
    QCOMPARE(updated.count(), 2);
    QCOMPARE(updated.at(1).first().value<vesk::Message>().message_subject(), std::string("Renamed"));
    // The current index stays with the message after its subject changes.
    QCOMPARE(RowOf(main, "Renamed"), main.currentIndex());
}

void TestMessageBrowserPanes::dragStartsOnlyBeyondTheDistance_data()
{
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("dragged");

    // The platform's distance (10 here) and 25 pixels more.
    QTest::newRow("30 pixels") << 30 << int(Qt::LeftButton) << false;
    // 10 + 25 = 35 is the limit itself and does not start a drag; 36 is the first distance that
    // does.
    QTest::newRow("35 pixels") << 35 << int(Qt::LeftButton) << false;
    QTest::newRow("36 pixels") << 36 << int(Qt::LeftButton) << true;
    QTest::newRow("36 pixels, right button held") << 36 << int(Qt::RightButton) << false;
}

void TestMessageBrowserPanes::dragStartsOnlyBeyondTheDistance()
{
    QFETCH(int, distance);
    QFETCH(int, buttons);
    QFETCH(bool, dragged);

    MessageBrowserMainPaneTreeView& main = *m_panes->main;
    listFourMessages();
    PressAndMove(main, RowOf(main, "Subject 3", 0), distance, Qt::MouseButtons(buttons));
    QCOMPARE(StartedDrag(main) != nullptr, dragged);
    // No rubber band or view drag changed the selection either.
    QCOMPARE(main.selectionModel()->selectedRows().size(), 1);
}

void TestMessageBrowserPanes::dragCarriesOnlyTheMessageId()
{
    MessageBrowserMainPaneTreeView& main = *m_panes->main;
    listFourMessages(Me);
    main.expandAll();
    // Started on a permission row, the drag carries its message.
    const QModelIndex row = RowOf(main, "Subject 3", 0);
    // Moves 40 pixels, beyond the limit of 35, so a drag starts. The pressed row is the third
    // permission of message 3.
    PressAndMove(main, main.model()->index(2, 0, main.model()->index(0, 0, row)), 40);
    QDrag* const drag = StartedDrag(main);
    QVERIFY(drag);
    QCOMPARE(drag->source(), &main);
    QCOMPARE(drag->supportedActions(), Qt::MoveAction);
    QCOMPARE(drag->mimeData()->formats(), QStringList{"vesk/proto/Message"});
    const QByteArray payload = drag->mimeData()->data("vesk/proto/Message");
    vesk::Message carried;
    QVERIFY(carried.ParseFromArray(payload.constData(), payload.size()));
    // A reference with nothing but the id. Equal serialized bytes mean that no other field was set
    // in the payload.
    vesk::Message onlyId;
    onlyId.set_message_id(3);
    QCOMPARE(carried.SerializeAsString(), onlyId.SerializeAsString());
    QVERIFY(!payload.contains("body"));
}

void TestMessageBrowserPanes::payloadWithoutSourceIsRefused_data()
{
    QTest::addColumn<bool>("onMainPane");
    QTest::newRow("on the message list") << true;
    QTest::newRow("on a folder") << false;
}

void TestMessageBrowserPanes::payloadWithoutSourceIsRefused()
{
    QFETCH(bool, onMainPane);

    MessageBrowserMainPaneTreeView& main = *m_panes->main;
    MessageBrowserSidePaneTreeWidget& side = *m_panes->side;
    side.addMessageFolderItem(MakeFolder(5, "Work"));
    side.expandAll();
    main.resetPane(7);
    main.addMessageItem(MakeMessage(1));
    PressAndMove(main, main.model()->index(0, 0), 40);
    QDrag* const drag = StartedDrag(main);
    // The mime data below belongs to this drag, so the test cannot go on without one.
    QVERIFY(drag);
    // The very bytes this program puts on a drag, arriving from a drag that
    // is not this program's (as from another application): no source.
    QMimeData const* const data = drag->mimeData();

    QSignalSpy mainMoves(&main, &MessageBrowserMainPaneTreeView::moveMessage);
    QSignalSpy sideMoves(&side, &MessageBrowserSidePaneTreeWidget::moveMessage);
    // A spy that failed to connect would count 0 for ever, and the last comparison would then
    // prove nothing.
    QVERIFY(mainMoves.isValid() && sideMoves.isValid());
    QWidget* const target = onMainPane ? main.viewport() : side.viewport();
    // Aims at the middle of an existing row or folder, so that a refusal cannot come from pointing
    // at empty space.
    const QPoint at = onMainPane ? main.visualRect(main.model()->index(0, 0)).center()
                                 : side.visualItemRect(side.topLevelItem(0)->child(0)).center();
    QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(!enter.isAccepted());
    // Sent although the enter was refused, which a real drag would not do: the drop handler has to
    // refuse on its own account.
    QDropEvent drop(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(!drop.isAccepted());
    QCOMPARE(mainMoves.count() + sideMoves.count(), 0);
}

// Starts a full QApplication, which widgets need. The include after it brings in the meta-object
// code for the class defined in this source file.
QTEST_MAIN(TestMessageBrowserPanes)
#include "tst_messagebrowserpanes.moc"
