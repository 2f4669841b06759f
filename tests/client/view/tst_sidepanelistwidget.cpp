/*
 * Exercises the side pane's list of shortcuts through real clicks and key presses and through its
 * add, update, rename and remove calls. Every test starts with a new pane in a shown window, which
 * already holds the Home Folder and Home Groups rows, so the first added shortcut lands at row 2.
 * A recorder connected to the pane's signals turns each into a short text, and a model tester
 * watches the list's model for broken rules meanwhile. Data rows carry small functions that add
 * one kind of shortcut, so one test body serves all kinds. The clock and the registered user id
 * are shared by the process and are set before the panes that depend on them.
 */
#include "browserrecords.h"
#include "panetesting.h"

#include "view/sidepanelistwidget.h"

#include "core/lib/registry.h"
#include "core/proxy/keyclock.h"
#include "gui/lib/itemdata.h"
#include "resources/data/dataresources.h"
#include "resources/translations/translations.h"

#include <QAbstractItemModelTester>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

using namespace browserrecords;
using namespace panetesting;

namespace {

using Adder = std::function<void(SidePaneListWidget&)>;

// The side pane's signals, in the order they came, each as "signal:id".
class Emissions
{
public:
    // Records from the moment of construction. The signals must therefore be connected before the
    // test acts, and whatever the pane emitted while it was being built is not seen.
    explicit Emissions(SidePaneListWidget& pane)
    {
        note<Folder>(pane, &SidePaneListWidget::folderShortcutItemSelected, "folderShortcutItemSelected");
        note<FolderKey>(pane, &SidePaneListWidget::folderKeyShortcutItemSelected, "folderKeyShortcutItemSelected");
        note<GroupKey>(pane, &SidePaneListWidget::groupKeyItemSelected, "groupKeyItemSelected");
        note<User>(pane, &SidePaneListWidget::userItemSelected, "userItemSelected");
        note<Folder>(pane, &SidePaneListWidget::openFolder, "openFolder");
        note<FolderKey>(pane, &SidePaneListWidget::openFolderKey, "openFolderKey");
        note<GroupKey>(pane, &SidePaneListWidget::openGroupKey, "openGroupKey");
        note<User>(pane, &SidePaneListWidget::openUser, "openUser");
        QObject::connect(&pane, &SidePaneListWidget::openHomeFolder, [this]() { m_seen << "openHomeFolder"; });
        QObject::connect(&pane, &SidePaneListWidget::openHomeGroups, [this]() { m_seen << "openHomeGroups"; });
    }

    // Hands over the list and leaves an empty one, so each call gives just the signals since the
    // call before.
    QStringList take() { return std::exchange(m_seen, QStringList()); }

private:
    // Takes any signal that carries one record. The record type selects the matching RecordItem,
    // which knows where that record keeps its id.
    template <typename Record>
    void note(SidePaneListWidget& pane, void (SidePaneListWidget::*signal)(Record const&), char const* name)
    {
        // Home Folder's record has its id set, to 0, while Home Groups' has no field set. Both ids
        // would read as 0, so the serialised size is what tells them apart.
        QObject::connect(&pane, signal, [this, name](Record const& record) {
            // A record with no id field set at all, like Home Groups' empty
            // group key, shows as "empty".
            QString const id =
                record.ByteSizeLong() == 0 ? QStringLiteral("empty") : QString::number(RecordItem<Record>::id(record));
            m_seen << QStringLiteral("%1:%2").arg(QLatin1String(name), id);
        });
    }

    QStringList m_seen;
};

// Gives the texts in row order, so one comparison covers which shortcuts exist, how they are named
// and where they stand.
QStringList Texts(QListWidget const& list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row) {
        texts << list.item(row)->text();
    }
    return texts;
}

} // namespace

// Lets a function be a column of a test's data table. The macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Adder)

class TestSidePaneListWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newPaneHoldsHomeFolderAndHomeGroups();
    void clickOpensTheShortcut_data();
    void clickOpensTheShortcut();
    void shortcutsLookLikeTheMainPanesItems_data();
    void shortcutsLookLikeTheMainPanesItems();
    void aShortcutIsAddedOnceAndBecomesCurrent();
    void updatedFolderKeyShortcut_data();
    void updatedFolderKeyShortcut();
    void renamingAndRemovingFolderShortcuts();
    void arrowKeysDoNotMoveTheCurrentShortcut();
    void noContextMenu();

private:
    // Kept for the whole run, because Qt holds an installed translator by pointer.
    QTranslator m_translator;
    std::unique_ptr<QMainWindow> m_window;
    // Owned by the window as its central widget, so it is valid from init() until cleanup()
    // destroys the window.
    SidePaneListWidget* m_pane = nullptr;
    std::unique_ptr<Emissions> m_emissions;
    std::unique_ptr<QAbstractItemModelTester> m_modelTester;
};

void TestSidePaneListWidget::initTestCase()
{
    QVERIFY(translations::Install(m_translator));
    QVERIFY(resources::LoadTimeZoneDatabase());
    // The home folder's record is expected to carry this user id, so it has to be registered
    // before the first pane is built.
    TheRegistry::instance()->setUserId(Me);
}

void TestSidePaneListWidget::init()
{
    // Folder keys are judged by expiry, month and hours, so a fixed time keeps the results the
    // same whenever the test runs.
    KeyClock::setUniversalTime(Now());
    m_window = std::make_unique<QMainWindow>();
    m_pane = new SidePaneListWidget(m_window.get());
    m_window->setCentralWidget(m_pane);
    m_window->resize(300, 500);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_emissions = std::make_unique<Emissions>(*m_pane);
    // Checks the model again at each change and reports a broken rule as a failure of the running
    // test.
    m_modelTester = std::make_unique<QAbstractItemModelTester>(m_pane->model(),
                                                               QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestSidePaneListWidget::cleanup()
{
    // The tester watches the pane's model and the recorder listens to the pane, so both go before
    // the window that owns the pane.
    m_modelTester.reset();
    m_emissions.reset();
    m_window.reset();
    KeyClock::useSystemClock();
}

void TestSidePaneListWidget::newPaneHoldsHomeFolderAndHomeGroups()
{
    QCOMPARE(Texts(*m_pane), (QStringList{"Home Folder", "Home Groups"}));
    QCOMPARE(m_pane->item(0)->type(), int(HomeFolderType));
    QCOMPARE(m_pane->item(1)->type(), int(HomeGroupsType));
    std::optional<Folder> const home = ItemRecord<Folder>(*m_pane->item(0));
    QVERIFY(home);
    // An id of 0 that is set is not the same as no id: the home folder needs the field present.
    QVERIFY(home->has_folder_id());
    QCOMPARE(home->folder_id(), 0u);
    QCOMPARE(home->folder_user_id(), Me);
    QCOMPARE(home->folder_parent_id(), 0u);
    // The text "Home Folder" belongs to the list item alone and is not stored as the record's
    // name.
    QVERIFY(!home->has_folder_name());
    // No group key is stored for Home Groups, although a click on it still emits an empty one.
    QVERIFY(!m_pane->item(1)->data(GroupKeyRole).isValid());
    QCOMPARE(m_pane->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(m_pane->dragDropMode(), QAbstractItemView::DropOnly);
}

void TestSidePaneListWidget::clickOpensTheShortcut_data()
{
    QTest::addColumn<Adder>("add");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("emitted");

    // The two home rows are there from the start and need no adding.
    Adder const nothing = [](SidePaneListWidget&) {};
    // Each click is expected to give two signals in this order: first the selection, then the
    // request to open.
    QTest::newRow("Home Folder") << nothing << 0 << QStringList{"folderShortcutItemSelected:0", "openHomeFolder"};
    QTest::newRow("Home Groups") << nothing << 1 << QStringList{"groupKeyItemSelected:empty", "openHomeGroups"};
    // The added kinds all use id 4, so a mix-up between kinds would show in the signal's name, not
    // be hidden by differing ids.
    QTest::newRow("folder") << Adder([](SidePaneListWidget& pane) {
        pane.addFolderShortcutItem(MakeFolder(4, "Plans"));
    }) << 2 << QStringList{"folderShortcutItemSelected:4", "openFolder:4"};
    QTest::newRow("folder key") << Adder([](SidePaneListWidget& pane) {
        pane.addFolderKeyShortcutItem(MakeFolderKey(4, "Shared"));
    }) << 2 << QStringList{"folderKeyShortcutItemSelected:4", "openFolderKey:4"};
    QTest::newRow("group key") << Adder([](SidePaneListWidget& pane) {
        pane.addGroupKeyShortcutItem(MakeGroupKey(4, "Auditors"));
    }) << 2 << QStringList{"groupKeyItemSelected:4", "openGroupKey:4"};
    QTest::newRow("user") << Adder([](SidePaneListWidget& pane) {
        pane.addUserShortcutItem(MakeUser(4, "Ada", "", "Lovelace"));
    }) << 2 << QStringList{"userItemSelected:4", "openUser:4"};
}

void TestSidePaneListWidget::clickOpensTheShortcut()
{
    QFETCH(Adder, add);
    QFETCH(int, row);
    QFETCH(QStringList, emitted);
    add(*m_pane);

    // Nothing was taken from the recorder since the shortcut was added, so a signal emitted by the
    // adding itself would make the comparison fail.
    Click(*m_pane, m_pane->item(row));
    QCOMPARE(m_emissions->take(), emitted);
    QVERIFY(m_pane->item(row)->isSelected());

    // Opened again with a second click.
    Click(*m_pane, m_pane->item(row));
    // The row is current already, yet both signals must come again; a pane that reacted to a
    // change of the current row would stay silent here.
    QCOMPARE(m_emissions->take(), emitted);
}

void TestSidePaneListWidget::shortcutsLookLikeTheMainPanesItems_data()
{
    QTest::addColumn<Adder>("add");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("icon");

    QTest::newRow("folder") << Adder([](SidePaneListWidget& pane) {
        pane.addFolderShortcutItem(MakeFolder(4, "Plans"));
    }) << int(FolderType) << "Plans"
                            << ":icons/32x32/folder.png";
    QTest::newRow("folder key") << Adder([](SidePaneListWidget& pane) {
        pane.addFolderKeyShortcutItem(MakeFolderKey(4, "Shared"));
    }) << int(FolderKeyType) << "Shared"
                                << ":icons/32x32/folder_lock.png";
    QTest::newRow("group key") << Adder([](SidePaneListWidget& pane) {
        pane.addGroupKeyShortcutItem(MakeGroupKey(4, "Auditors"));
    }) << int(GroupKeyType) << "Auditors"
                               << ":icons/32x32/users.png";
    QTest::newRow("user") << Adder([](SidePaneListWidget& pane) {
        // The middle name is given to show that it is left out of the text: "Ada", "King",
        // "Lovelace" becomes "Lovelace, Ada".
        pane.addUserShortcutItem(MakeUser(4, "Ada", "King", "Lovelace"));
    }) << int(UserType) << "Lovelace, Ada"
                          << ":icons/32x32/user.png";
}

void TestSidePaneListWidget::shortcutsLookLikeTheMainPanesItems()
{
    QFETCH(Adder, add);
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QString, icon);

    add(*m_pane);

    // The two home rows and the one just added.
    QCOMPARE(m_pane->count(), 3);
    QListWidgetItem const* const item = m_pane->item(2);
    QCOMPARE(item->type(), type);
    QCOMPARE(item->text(), text);
    // Two icons cannot be compared directly, so both are drawn at the same size and their pixels
    // compared.
    QCOMPARE(item->icon().pixmap(32, 32).toImage(), QIcon(icon).pixmap(32, 32).toImage());
}

void TestSidePaneListWidget::aShortcutIsAddedOnceAndBecomesCurrent()
{
    m_pane->addFolderShortcutItem(MakeFolder(4, "Plans"));
    m_pane->addGroupKeyShortcutItem(MakeGroupKey(4, "Auditors"));
    // The group key has the same id as the folder, but a shortcut counts as a duplicate only
    // within its own kind, so it gets a row of its own.
    QCOMPARE(m_pane->currentRow(), 3);

    // The id is listed already, so no row is added. The current row goes back from 3 to 2, and the
    // stored record keeps its old name.
    m_pane->addFolderShortcutItem(MakeFolder(4, "Plans renamed elsewhere"));

    QCOMPARE(Texts(*m_pane), (QStringList{"Home Folder", "Home Groups", "Plans", "Auditors"}));
    QCOMPARE(m_pane->currentRow(), 2);
    QVERIFY(m_pane->item(2)->isSelected());
    QCOMPARE(ItemRecord<Folder>(*m_pane->item(2))->folder_name(), std::string("Plans"));

    // A folder key shortcut is added whatever the key's condition.
    m_pane->addFolderKeyShortcutItem(MakeFolderKey(4, "Shared", Inactive));
    // A third kind with id 4 again makes a new row: four rows before, five now, the last one
    // current.
    QCOMPARE(m_pane->count(), 5);
    QCOMPARE(m_pane->currentRow(), 4);
}

void TestSidePaneListWidget::updatedFolderKeyShortcut_data()
{
    QTest::addColumn<Condition>("condition");
    QTest::addColumn<bool>("kept");

    QTest::newRow("still usable") << Condition(NoChange) << true;
    // An elapsed session is the one condition here, besides no change at all, that leaves the
    // shortcut in place.
    QTest::newRow("only its session elapsed") << Condition(SessionOver) << true;
    QTest::newRow("expired") << Condition(Expired) << false;
    QTest::newRow("not active") << Condition(Inactive) << false;
    QTest::newRow("not active this month") << Condition(NotThisMonth) << false;
    QTest::newRow("outside its hours") << Condition(OutsideItsHours) << false;
    QTest::newRow("view denied") << Condition(ViewDenied) << false;
}

void TestSidePaneListWidget::updatedFolderKeyShortcut()
{
    QFETCH(Condition, condition);
    QFETCH(bool, kept);
    m_pane->addFolderKeyShortcutItem(MakeFolderKey(4, "Shared"));
    // A neighbour with another id, to show that the update touches the matching row alone.
    m_pane->addFolderKeyShortcutItem(MakeFolderKey(5, "Other"));

    // Differs from the listed key in both name and description, so the test can tell which of them
    // reaches the text and which reaches the record.
    FolderKey updated = MakeFolderKey(4, "Shared, renamed", condition);
    updated.set_folder_key_description("updated");
    m_pane->updateFolderKeyShortcutItem(updated);
    // An update for a key without a shortcut must not create one.
    m_pane->updateFolderKeyShortcutItem(MakeFolderKey(6, "Never added"));

    if (kept) {
        // The row goes on showing "Shared" although the update carries a new name; the record
        // behind it is replaced, as its description shows.
        QCOMPARE(Texts(*m_pane), (QStringList{"Home Folder", "Home Groups", "Shared", "Other"}));
        QCOMPARE(ItemRecord<FolderKey>(*m_pane->item(2))->folder_key_description(), std::string("updated"));
    } else {
        QCOMPARE(Texts(*m_pane), (QStringList{"Home Folder", "Home Groups", "Other"}));
    }
}

void TestSidePaneListWidget::renamingAndRemovingFolderShortcuts()
{
    m_pane->addFolderShortcutItem(MakeFolder(4, "Plans", 0));
    // Names the first folder as its parent, so that removing the first can show whether shortcuts
    // below it go too.
    m_pane->addFolderShortcutItem(MakeFolder(5, "Below plans", 4));

    // Carries an id and a name and nothing else, as a rename request would.
    Folder renamed;
    renamed.set_folder_id(4);
    renamed.set_folder_name("Plans 2027");
    m_pane->renameFolderShortcutItem(renamed);
    m_pane->renameFolderShortcutItem(MakeFolder(9, "Not there"));
    QCOMPARE(Texts(*m_pane), (QStringList{"Home Folder", "Home Groups", "Plans 2027", "Below plans"}));
    std::optional<Folder> const stored = ItemRecord<Folder>(*m_pane->item(2));
    QCOMPARE(stored->folder_name(), std::string("Plans 2027"));
    // The old description survives, so a rename changes the name inside the stored record and does
    // not put the sparse one in its place.
    QCOMPARE(stored->folder_description(), std::string("about Plans"));

    m_pane->removeFolderShortcutItem(MakeFolder(4, "Plans 2027"));
    // Removing a folder that has no shortcut changes nothing.
    m_pane->removeFolderShortcutItem(MakeFolder(9, "Not there"));
    // The child folder's shortcut stays when its parent's is removed.
    QCOMPARE(Texts(*m_pane), (QStringList{"Home Folder", "Home Groups", "Below plans"}));
}

void TestSidePaneListWidget::arrowKeysDoNotMoveTheCurrentShortcut()
{
    m_pane->addFolderShortcutItem(MakeFolder(4, "Plans"));
    Click(*m_pane, m_pane->item(1));
    // Throws away the two signals of the click, so that the last check sees what the keys alone
    // caused.
    m_emissions->take();

    // From row 1 of three, each of these keys would move an ordinary list: Up and Home to row 0,
    // the others to row 2.
    for (Qt::Key const key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown}) {
        QTest::keyClick(m_pane, key);
        QCOMPARE(m_pane->currentRow(), 1);
    }
    QCOMPARE(m_emissions->take(), QStringList{});
}

void TestSidePaneListWidget::noContextMenu()
{
    // A window with a tool bar offers its own menu to a right click that
    // reaches it.
    m_window->addToolBar(QStringLiteral("Tools"));
    const std::unique_ptr<QMenu> windowMenu(m_window->createPopupMenu());
    // Without tool bars or docks the window would have no menu to offer, and the check below would
    // prove nothing.
    QVERIFY(windowMenu);

    // Neither the pane nor the window behind it may show a menu, so the pane has to stop the right
    // click from being passed on.
    MenuSeen const seen = RightClick(*m_pane, ItemCenter(*m_pane, m_pane->item(0)));
    QVERIFY(!seen.shown);
}

QTEST_MAIN(TestSidePaneListWidget)

#include "tst_sidepanelistwidget.moc"
