/*
 * Drives a MainPaneListWidget inside a shown main window and checks its rows, the signals it sends
 * and the context menus it opens. Before each test init builds a fresh pane; the test puts records
 * in, renames or removes them, sends mouse and key events, and then compares what Emissions has
 * gathered as strings with an expected list. Whether a key is usable depends on the time, so init
 * sets KeyClock and cleanup gives it back to the system. In most data tables the adding step is
 * itself a column, a function run on the pane, which lets one test body serve several kinds of
 * record.
 */
#include "browserrecords.h"
#include "panetesting.h"

#include "view/mainpanelistwidget.h"

#include "core/lib/common.h"
#include "core/lib/registry.h"
#include "core/proxy/keyclock.h"
#include "gui/lib/itemdata.h"
#include "resources/data/dataresources.h"
#include "resources/translations/translations.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QIcon>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>

using namespace browserrecords;
using namespace panetesting;

namespace {

using Adder = std::function<void(MainPaneListWidget&)>;
using KeyAdder = std::function<void(MainPaneListWidget&, Condition const&, bool unopened)>;

// The pane's signals that the window and the side pane hear, in the order
// they came, each as "signal:id of the record".
class Emissions
{
public:
    explicit Emissions(MainPaneListWidget& pane)
    {
        // The record type named in the angle brackets has to match the signal's parameter, and it
        // also picks the RecordItem that reads the id. A signal left out of this list goes unseen,
        // and a test that expects silence would then pass without proving it.
        note<Folder>(pane, &MainPaneListWidget::addFolderShortcutItem, "addFolderShortcutItem");
        note<GroupKey>(pane, &MainPaneListWidget::addGroupKeyShortcutItem, "addGroupKeyShortcutItem");
        note<User>(pane, &MainPaneListWidget::addUserShortcutItem, "addUserShortcutItem");
        note<FolderKey>(pane, &MainPaneListWidget::addFolderKeyShortcutItem, "addFolderKeyShortcutItem");
        note<Folder>(pane, &MainPaneListWidget::removeFolderShortcutItem, "removeFolderShortcutItem");
        note<Folder>(pane, &MainPaneListWidget::renameFolderShortcutItem, "renameFolderShortcutItem");
        note<Folder>(pane, &MainPaneListWidget::openFolder, "openFolder");
        note<Folder>(pane, &MainPaneListWidget::deleteFolder, "deleteFolder");
        note<Folder>(pane, &MainPaneListWidget::renameFolder, "renameFolder");
        note<Folder>(pane, &MainPaneListWidget::openFolderKeyring, "openFolderKeyring");
        note<Document>(pane, &MainPaneListWidget::openDocument, "openDocument");
        note<Document>(pane, &MainPaneListWidget::copyDocument, "copyDocument");
        note<Document>(pane, &MainPaneListWidget::deleteDocument, "deleteDocument");
        note<Document>(pane, &MainPaneListWidget::renameDocument, "renameDocument");
        note<Document>(pane, &MainPaneListWidget::openDocumentKeyring, "openDocumentKeyring");
        note<GroupKey>(pane, &MainPaneListWidget::openGroupKey, "openGroupKey");
        note<User>(pane, &MainPaneListWidget::openUser, "openUser");
        note<FolderKey>(pane, &MainPaneListWidget::openFolderKey, "openFolderKey");
        note<DocumentKey>(pane, &MainPaneListWidget::openDocumentKey, "openDocumentKey");
        note<Folder>(pane, &MainPaneListWidget::folderItemSelected, "folderItemSelected");
        note<Document>(pane, &MainPaneListWidget::documentItemSelected, "documentItemSelected");
        note<GroupKey>(pane, &MainPaneListWidget::groupKeyItemSelected, "groupKeyItemSelected");
        note<User>(pane, &MainPaneListWidget::userItemSelected, "userItemSelected");
        note<FolderKey>(pane, &MainPaneListWidget::folderKeyItemSelected, "folderKeyItemSelected");
        note<DocumentKey>(pane, &MainPaneListWidget::documentKeyItemSelected, "documentKeyItemSelected");
        // This signal carries no record, so it cannot go through note and is put down by its bare
        // name, without a colon and an id.
        QObject::connect(&pane, &MainPaneListWidget::noItemSelected, [this]() { m_seen << "noItemSelected"; });
    }

    // Hands over the list and leaves an empty one behind, so two calls in a row split the signals
    // at the first call. Tests use this to drop what their preparation emitted before the step
    // they judge.
    QStringList take() { return std::exchange(m_seen, QStringList()); }

private:
    // Connects one signal so that every emission adds one string to the list. For openFolder with
    // a folder of id 4, "%1:%2" first becomes "openFolder:%2" and then "openFolder:4".
    template <typename Record>
    void note(MainPaneListWidget& pane, void (MainPaneListWidget::*signal)(Record const&), char const* name)
    {
        // The lambda keeps the pointer to the name, not a copy of its text, so the name must be a
        // string literal or live as long as the connection. It also keeps this, so the object has
        // to stay at its address; the fixture holds it by unique_ptr.
        QObject::connect(&pane, signal, [this, name](Record const& record) {
            m_seen << QStringLiteral("%1:%2").arg(QLatin1String(name)).arg(RecordItem<Record>::id(record));
        });
    }

    // Kept in order of arrival across all the signals, so that a test can check that one came
    // before another.
    QStringList m_seen;
};

// QIcon has no comparison of its own, so icons are compared by the pixels they give at one fixed
// size. An icon whose file cannot be loaded gives a null image.
QImage IconImage(QIcon const& icon)
{
    return icon.pixmap(32, 32).toImage();
}

} // namespace

// The window's actions reach the pane through these slots.
using PaneSlot = void (MainPaneListWidget::*)();

// QTest::addColumn and QFETCH carry values as QVariant, which needs these types declared to Qt.
// The macro has to stand at global scope, and so outside the unnamed namespace above.
Q_DECLARE_METATYPE(Adder)
Q_DECLARE_METATYPE(KeyAdder)
Q_DECLARE_METATYPE(PaneSlot)

class TestMainPaneListWidget : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before the first test, and init and cleanup around every
    // test, for a data-driven one around each of its rows. No row can therefore see items or
    // signals left by another.
    void initTestCase();
    void init();
    void cleanup();

    // A slot ending in _data is not a test of its own: it fills the table for the slot of the same
    // name without the ending. Renaming one without the other would leave the test without its
    // rows.
    void itemsShowTheirRecords_data();
    void itemsShowTheirRecords();
    void aRecordIsShownOnce_data();
    void aRecordIsShownOnce();
    void keyLook_data();
    void keyLook();
    void keyAddedAgainTakesTheNewLookAndKeepsItsRecord();
    void keyThatBecomesUsableLosesItsToolTip();
    void expiredKeyLeavesTheList();
    void updatedDocumentKeyFollowsItsUnopenedBit();
    void removingAFolderTakesItsContentsAndShortcut();
    void removingOrRenamingWhatIsNotShownChangesNothing();
    void renamingChangesTheNameOnly();
    void clickReportsTheSelectedItem_data();
    void clickReportsTheSelectedItem();
    void pressOnEmptySpaceClearsTheSelection();
    void activationOpensTheItem_data();
    void activationOpensTheItem();
    void enterOpensTheCurrentItem();
    void unusableKeyIsNeitherSelectedNorOpened();
    void windowActionsActOnTheSelection_data();
    void windowActionsActOnTheSelection();
    void contextMenuOfTheSelectedItem_data();
    void contextMenuOfTheSelectedItem();
    void contextMenuOverEmptySpace_data();
    void contextMenuOverEmptySpace();

private:
    QTranslator m_translator;
    // Owns the pane, which is its central widget, and in the empty-space menu test the actions as
    // well.
    std::unique_ptr<QMainWindow> m_window;
    // Not owned here: it points into m_window and is valid from init until cleanup resets the
    // window.
    MainPaneListWidget* m_pane = nullptr;
    std::unique_ptr<Emissions> m_emissions;
    // Checks the pane's model for consistency on each change, such as rows being inserted or
    // removed, alongside what the tests compare themselves.
    std::unique_ptr<QAbstractItemModelTester> m_modelTester;
};

void TestMainPaneListWidget::initTestCase()
{
    // A failed check in initTestCase makes Qt Test skip all the tests, so none runs without the
    // translations that the expected texts are compared with.
    QVERIFY(translations::Install(m_translator));
    QVERIFY(resources::LoadTimeZoneDatabase());
    // The registry is one instance for the whole process, so setting the user once is enough for
    // every test here.
    TheRegistry::instance()->setUserId(Me);
}

void TestMainPaneListWidget::init()
{
    // Set before any key is added, because a key's look is decided by this clock; without it the
    // results would depend on the hour at which the tests run.
    KeyClock::setUniversalTime(Now());
    m_window = std::make_unique<QMainWindow>();
    // The window is the parent, so deleting the window deletes the pane; nothing here may delete
    // it separately.
    m_pane = new MainPaneListWidget(m_window.get());
    m_window->setCentralWidget(m_pane);
    // The height leaves free space below the few rows that the tests add, which the clicks on
    // empty space need.
    m_window->resize(400, 600);
    m_window->show();
    // Clicks are aimed at positions in the viewport, and these are dependable only when the window
    // is on the screen and laid out. The wait returns false when it times out, which fails the
    // test here and not at some later click.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Connected once the pane is complete, so anything sent while it was being built is not in the
    // list.
    m_emissions = std::make_unique<Emissions>(*m_pane);
    // In QtTest mode an inconsistency in the model counts as a failure of the running test,
    // instead of only being logged.
    m_modelTester = std::make_unique<QAbstractItemModelTester>(m_pane->model(),
                                                               QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestMainPaneListWidget::cleanup()
{
    // The tester goes before the window, since the model it watches is destroyed with the pane. It
    // then does not look at a model that is being torn down.
    m_modelTester.reset();
    m_emissions.reset();
    m_window.reset();
    // The time set in init is shared by the process, so it is put back and does not outlive the
    // test.
    KeyClock::useSystemClock();
}

void TestMainPaneListWidget::itemsShowTheirRecords_data()
{
    QTest::addColumn<Adder>("add");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("icon");

    // The casts to int are needed: the columns are declared as int, and Qt Test refuses a value
    // whose type differs from that of its column. The plain literals go into the QString columns
    // through Qt Test's own overload for char pointers.
    QTest::newRow("folder") << Adder([](MainPaneListWidget& pane) { pane.addFolderItem(MakeFolder(7, "Plans")); })
                            << int(FolderType) << int(FolderRole) << "Plans"
                            << ":icons/32x32/folder.png";
    QTest::newRow("document") << Adder([](MainPaneListWidget& pane) {
        // The record holds UTF-8, where the bytes C3 A9 are one character. The ten bytes of this
        // name must show as nine characters; read as Latin-1 they would show as ten, and the
        // comparison would fail.
        pane.addDocumentItem(MakeDocument(7, "Caf\xc3\xa9 menu"));
    }) << int(DocumentType) << int(DocumentRole)
                              << QString::fromUtf8("Caf\xc3\xa9 menu") << ":icons/32x32/document_empty.png";
    QTest::newRow("group key") << Adder(
        [](MainPaneListWidget& pane) { pane.addGroupKeyItem(MakeGroupKey(7, "Auditors")); })
                               << int(GroupKeyType) << int(GroupKeyRole) << "Auditors"
                               << ":icons/32x32/users.png";
    // The other users in these tests have an empty middle name, so this is the row that would
    // notice if the pane began to show it.
    QTest::newRow("user, middle name left out")
        << Adder([](MainPaneListWidget& pane) { pane.addUserItem(MakeUser(7, "Ada", "King", "Lovelace")); })
        << int(UserType) << int(UserRole) << "Lovelace, Ada"
        << ":icons/32x32/user.png";
    QTest::newRow("folder key") << Adder(
        [](MainPaneListWidget& pane) { pane.addFolderKeyItem(MakeFolderKey(7, "Shared plans")); })
                                << int(FolderKeyType) << int(FolderKeyRole) << "Shared plans"
                                << ":icons/32x32/folder_lock.png";
    QTest::newRow("document key") << Adder(
        [](MainPaneListWidget& pane) { pane.addDocumentKeyItem(MakeDocumentKey(7, "Shared memo")); })
                                  << int(DocumentKeyType) << int(DocumentKeyRole) << "Shared memo"
                                  << ":icons/32x32/document_empty_lock.png";
}

void TestMainPaneListWidget::itemsShowTheirRecords()
{
    QFETCH(Adder, add);
    QFETCH(int, type);
    QFETCH(int, role);
    QFETCH(QString, text);
    QFETCH(QString, icon);

    // Runs the row's function on the pane that init has just made, so the count of one below
    // refers to this record alone.
    add(*m_pane);

    QCOMPARE(m_pane->count(), 1);
    QListWidgetItem const* const item = m_pane->item(0);
    QCOMPARE(item->type(), type);
    QCOMPARE(item->text(), text);
    // The record has to be stored under the role of its own kind; a record put under another
    // kind's role gives an invalid value here.
    QVERIFY(item->data(role).isValid());
    // Two null images compare as equal, so without this check a missing icon on both sides would
    // pass the next comparison.
    QVERIFY(!IconImage(item->icon()).isNull());
    QCOMPARE(IconImage(item->icon()), IconImage(QIcon(icon)));
}

void TestMainPaneListWidget::aRecordIsShownOnce_data()
{
    QTest::addColumn<Adder>("add");
    QTest::addColumn<QStringList>("texts");

    // A repeated id comes with a different name, so the expected texts tell which record won: the
    // first stays and the later one is ignored. The folder in between must not be affected.
    QTest::newRow("folders") << Adder([](MainPaneListWidget& pane) {
        pane.addFolderItem(MakeFolder(7, "Plans"));
        pane.addFolderItem(MakeFolder(8, "Other"));
        pane.addFolderItem(MakeFolder(7, "Plans again"));
    }) << QStringList{"Plans", "Other"};
    QTest::newRow("documents") << Adder([](MainPaneListWidget& pane) {
        pane.addDocumentItem(MakeDocument(7, "Memo"));
        pane.addDocumentItem(MakeDocument(7, "Memo again"));
    }) << QStringList{"Memo"};
    // Ids are unique only within one kind of record, so id 7 may appear once as a folder and once
    // as a document.
    QTest::newRow("a folder and a document of the same id") << Adder([](MainPaneListWidget& pane) {
        pane.addFolderItem(MakeFolder(7, "Plans"));
        pane.addDocumentItem(MakeDocument(7, "Memo"));
    }) << QStringList{"Plans", "Memo"};
    QTest::newRow("group keys") << Adder([](MainPaneListWidget& pane) {
        pane.addGroupKeyItem(MakeGroupKey(3, "Auditors"));
        pane.addGroupKeyItem(MakeGroupKey(3, "Auditors again"));
    }) << QStringList{"Auditors"};
    QTest::newRow("users") << Adder([](MainPaneListWidget& pane) {
        pane.addUserItem(MakeUser(3, "Ada", "", "Lovelace"));
        pane.addUserItem(MakeUser(3, "Ada", "", "Byron"));
    }) << QStringList{"Lovelace, Ada"};
    // Emptying the list must also make the pane forget which ids it showed. If id 7 were still
    // taken for shown, the last add would do nothing and the list would stay empty.
    QTest::newRow("listed again after the list was emptied") << Adder([](MainPaneListWidget& pane) {
        pane.addFolderItem(MakeFolder(7, "Plans"));
        pane.clear();
        pane.addFolderItem(MakeFolder(7, "Plans again"));
    }) << QStringList{"Plans again"};
    // The same rule for a single removal: id 7 must be free again afterwards, and the new name
    // shows that the new record was taken.
    QTest::newRow("listed again after it was removed") << Adder([](MainPaneListWidget& pane) {
        pane.addDocumentItem(MakeDocument(7, "Memo"));
        pane.removeDocumentItem(MakeDocument(7, "Memo"));
        pane.addDocumentItem(MakeDocument(7, "Memo again"));
    }) << QStringList{"Memo again"};
}

void TestMainPaneListWidget::aRecordIsShownOnce()
{
    QFETCH(Adder, add);
    QFETCH(QStringList, texts);

    add(*m_pane);

    // All the texts are gathered and compared at once, which checks number, order and names
    // together. A surplus row fails the test just as a missing one does.
    QStringList shown;
    for (int row = 0; row < m_pane->count(); ++row) {
        shown << m_pane->item(row)->text();
    }
    QCOMPARE(shown, texts);
}

// Runs the same eight conditions for both kinds of key, which makes sixteen rows. A key is
// expected in bold only when it is both usable and unopened: "not active" is unopened too, but
// must not be bold.
void TestMainPaneListWidget::keyLook_data()
{
    QTest::addColumn<KeyAdder>("add");
    QTest::addColumn<Condition>("condition");
    QTest::addColumn<bool>("unopened");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("toolTip");

    const QString denied = QStringLiteral("View Permission Denied");
    const QString inactive = QStringLiteral("Key Inactive");
    // The element type is spelled out so that each lambda is turned into a KeyAdder; left to
    // deduction, the two lambdas would be of different types and could not share an array.
    const std::pair<char const*, KeyAdder> kinds[] = {
        {"folder key",
         [](MainPaneListWidget& pane, Condition const& condition, bool unopened) {
             pane.addFolderKeyItem(MakeFolderKey(7, "Shared", condition, unopened));
         }},
        {"document key", [](MainPaneListWidget& pane, Condition const& condition, bool unopened) {
             pane.addDocumentKeyItem(MakeDocumentKey(7, "Shared", condition, unopened));
         }}};
    for (auto const& entry : kinds) {
        // Named copies: a lambda may not capture a structured binding before C++20.
        char const* const kind = entry.first;
        KeyAdder const& add = entry.second;
        // Starts a row with the add function already in its first column, so each use goes on with
        // the condition. The return type must be written out: plain auto would drop the reference
        // and try to copy the QTestData, which cannot be copied. The kind is part of the name, as
        // in "folder key, view denied", which keeps the names distinct.
        auto const row = [&](char const* name) -> QTestData& { return QTest::addRow("%s, %s", kind, name) << add; };
        row("usable, never opened") << Condition(NoChange) << true << true << true << QString();
        row("usable, opened before") << Condition(NoChange) << false << true << false << QString();
        // An elapsed session alone does not make a key unusable: the expected look is the same as
        // for a key with no restriction.
        row("only its session elapsed") << Condition(SessionOver) << true << true << true << QString();
        row("not active") << Condition(Inactive) << true << false << false << inactive;
        row("not active this month") << Condition(NotThisMonth) << false << false << false << inactive;
        row("outside its hours") << Condition(OutsideItsHours) << false << false << false << inactive;
        row("view denied") << Condition(ViewDenied) << true << false << false << denied;
        // Both restrictions are put on the same descriptor to settle which one the tool tip names:
        // the denied view comes before the inactive key.
        row("view denied and not active") << Condition([](SecurityDescriptor& descriptor) {
            ViewDenied(descriptor);
            Inactive(descriptor);
        }) << false << false << false << denied;
    }
}

void TestMainPaneListWidget::keyLook()
{
    QFETCH(KeyAdder, add);
    QFETCH(Condition, condition);
    QFETCH(bool, unopened);
    QFETCH(bool, enabled);
    QFETCH(bool, bold);
    QFETCH(QString, toolTip);

    add(*m_pane, condition, unopened);

    QCOMPARE(m_pane->count(), 1);
    QListWidgetItem const* const item = m_pane->item(0);
    // The flags are compared as a whole. A new QListWidgetItem can also be dragged and checked by
    // default, so a usable key passes only if the pane has set exactly these two flags.
    QCOMPARE(item->flags(), enabled ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::ItemFlags(Qt::NoItemFlags));
    // QCOMPARE wants the same type on both sides, hence the casts of the enum values to int.
    QCOMPARE(item->font().weight(), bold ? int(QFont::Bold) : int(QFont::Normal));
    QCOMPARE(item->toolTip(), toolTip);
}

void TestMainPaneListWidget::keyAddedAgainTakesTheNewLookAndKeepsItsRecord()
{
    m_pane->addFolderKeyItem(MakeFolderKey(7, "First name", NoChange, true));
    // Differs from the first in name, condition and unopened bit, so each check below can tell
    // which of the two records its value came from.
    m_pane->addFolderKeyItem(MakeFolderKey(7, "Second name", Inactive, false));

    QCOMPARE(m_pane->count(), 1);
    QListWidgetItem const* const item = m_pane->item(0);
    QCOMPARE(item->flags(), Qt::ItemFlags(Qt::NoItemFlags));
    QCOMPARE(item->font().weight(), int(QFont::Normal));
    QCOMPARE(item->toolTip(), QStringLiteral("Key Inactive"));
    // Only the look follows the second record. The text and the stored record stay those of the
    // first, unlike with updateDocumentKeyItem, which replaces the record.
    QCOMPARE(item->text(), QStringLiteral("First name"));
    QCOMPARE(ItemRecord<FolderKey>(*item)->folder_key_folder_name(), std::string("First name"));
}

void TestMainPaneListWidget::keyThatBecomesUsableLosesItsToolTip()
{
    m_pane->addDocumentKeyItem(MakeDocumentKey(7, "Shared", OutsideItsHours));
    QCOMPARE(m_pane->item(0)->toolTip(), QStringLiteral("Key Inactive"));

    // The key's restriction stays the same and only the clock moves: at Now() the key is outside
    // its hours, two hours earlier it is within them. Adding it again is what makes the pane judge
    // it anew.
    KeyClock::setUniversalTime(Now() - boost::posix_time::hours(2));
    m_pane->addDocumentKeyItem(MakeDocumentKey(7, "Shared", OutsideItsHours, true));

    QListWidgetItem const* const item = m_pane->item(0);
    // The earlier tool tip has to be cleared explicitly, since the row is reused and would
    // otherwise go on saying that the key is inactive.
    QCOMPARE(item->toolTip(), QString());
    QCOMPARE(item->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QCOMPARE(item->font().weight(), int(QFont::Bold));
}

void TestMainPaneListWidget::expiredKeyLeavesTheList()
{
    m_pane->addFolderItem(MakeFolder(1, "Plans"));
    m_pane->addFolderKeyItem(MakeFolderKey(7, "Shared"));
    m_pane->addDocumentKeyItem(MakeDocumentKey(7, "Shared memo"));
    // The fourth record added, but the count stays at three: a key that has already expired is not
    // listed at all.
    m_pane->addDocumentKeyItem(MakeDocumentKey(8, "Old memo", Expired));
    QCOMPARE(m_pane->count(), 3);

    // An expired copy of a key that is shown takes its row away. Both keys have id 7, so each has
    // to be looked up among its own kind, and the folder must stay.
    m_pane->addFolderKeyItem(MakeFolderKey(7, "Shared", Expired));
    m_pane->addDocumentKeyItem(MakeDocumentKey(7, "Shared memo", Expired));

    QCOMPARE(m_pane->count(), 1);
    QCOMPARE(m_pane->item(0)->text(), QStringLiteral("Plans"));
}

void TestMainPaneListWidget::updatedDocumentKeyFollowsItsUnopenedBit()
{
    m_pane->addDocumentKeyItem(MakeDocumentKey(7, "Shared memo", NoChange, true));
    // Held across the update on purpose: the checks below read through this pointer, so the pane
    // must change the row in place and not replace the item.
    QListWidgetItem const* const item = m_pane->item(0);
    QCOMPARE(item->font().weight(), int(QFont::Bold));

    DocumentKey opened = MakeDocumentKey(7, "Shared memo", NoChange, false);
    // Changed along with the unopened bit to show that the update stores the new record and does
    // not merely redraw the row.
    opened.set_document_key_description("opened");
    m_pane->updateDocumentKeyItem(opened);

    QCOMPARE(item->font().weight(), int(QFont::Normal));
    QCOMPARE(ItemRecord<DocumentKey>(*item)->document_key_description(), std::string("opened"));
    QCOMPARE(item->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);

    // Updating a key that is not listed must not add it; the count stays at one.
    m_pane->updateDocumentKeyItem(MakeDocumentKey(8, "Not shown", NoChange, true));
    QCOMPARE(m_pane->count(), 1);
}

void TestMainPaneListWidget::removingAFolderTakesItsContentsAndShortcut()
{
    // The third argument is the parent's id. Folder 6 and the documents 20 and 22 lie in folder 5
    // and must go with it, while folder 9 and document 21 lie in folder 1 and stay.
    m_pane->addFolderItem(MakeFolder(5, "Doomed", 1));
    m_pane->addFolderItem(MakeFolder(6, "Below it", 5));
    m_pane->addFolderItem(MakeFolder(9, "Beside it", 1));
    m_pane->addDocumentItem(MakeDocument(20, "In it", 5));
    m_pane->addDocumentItem(MakeDocument(21, "Elsewhere", 1));
    // Stands after a row that stays, so the removal must not stop at the first document that lies
    // elsewhere, nor skip a row when the rows move up.
    m_pane->addDocumentItem(MakeDocument(22, "Also in it", 5));
    m_emissions->take();

    m_pane->removeFolderItem(MakeFolder(5, "Doomed", 1));

    QCOMPARE(m_pane->count(), 2);
    QCOMPARE(m_pane->item(0)->text(), QStringLiteral("Beside it"));
    QCOMPARE(m_pane->item(1)->text(), QStringLiteral("Elsewhere"));
    // One signal for the removed folder and none for folder 6 below it, although that row has gone
    // as well.
    QCOMPARE(m_emissions->take(), QStringList{"removeFolderShortcutItem:5"});
}

void TestMainPaneListWidget::removingOrRenamingWhatIsNotShownChangesNothing()
{
    // The folder and the document share id 5, and the calls below name id 6, so a match on
    // anything but the id, such as the name "Memo", would change a row and be noticed.
    m_pane->addFolderItem(MakeFolder(5, "Plans"));
    m_pane->addDocumentItem(MakeDocument(5, "Memo"));
    m_emissions->take();

    m_pane->removeDocumentItem(MakeDocument(6, "Memo"));
    m_pane->renameDocumentItem(MakeDocument(6, "Renamed"));
    m_pane->renameFolderItem(MakeFolder(6, "Renamed"));

    QCOMPARE(m_pane->count(), 2);
    QCOMPARE(m_pane->item(0)->text(), QStringLiteral("Plans"));
    QCOMPARE(m_pane->item(1)->text(), QStringLiteral("Memo"));
    // The side pane may hold a shortcut to a folder this listing lacks.
    QCOMPARE(m_emissions->take(), QStringList{"renameFolderShortcutItem:6"});
}

void TestMainPaneListWidget::renamingChangesTheNameOnly()
{
    m_pane->addFolderItem(MakeFolder(5, "Plans", 1));
    m_pane->addDocumentItem(MakeDocument(6, "Memo", 5));
    m_emissions->take();

    // Only the id and the name are set; the parent and the description keep their defaults. If the
    // pane stored this record as it is, the parent would become 0 instead of 1, and the checks
    // below would fail.
    Folder renamedFolder;
    renamedFolder.set_folder_id(5);
    // The angle brackets must come through unchanged; a name handled as markup would lose them.
    renamedFolder.set_folder_name("Plans <2027>");
    m_pane->renameFolderItem(renamedFolder);
    Document renamedDocument;
    renamedDocument.set_document_id(6);
    // A name put into a format string that is filled in afterwards could have its "%2" taken for a
    // place marker, so the text must come out exactly as it was given.
    renamedDocument.set_document_name("Memo %2");
    m_pane->renameDocumentItem(renamedDocument);

    QCOMPARE(m_pane->item(0)->text(), QStringLiteral("Plans <2027>"));
    std::optional<Folder> const folder = ItemRecord<Folder>(*m_pane->item(0));
    QCOMPARE(folder->folder_name(), std::string("Plans <2027>"));
    QCOMPARE(folder->folder_parent_id(), 1u);
    // The description still carries the old name, because renaming touches the name field and
    // nothing derived from it.
    QCOMPARE(folder->folder_description(), std::string("about Plans"));
    QCOMPARE(m_pane->item(1)->text(), QStringLiteral("Memo %2"));
    std::optional<Document> const document = ItemRecord<Document>(*m_pane->item(1));
    QCOMPARE(document->document_name(), std::string("Memo %2"));
    QCOMPARE(document->document_folder_id(), 5u);
    // Renaming the folder is passed on for its shortcut; renaming the document sends none of the
    // noted signals.
    QCOMPARE(m_emissions->take(), QStringList{"renameFolderShortcutItem:5"});
}

void TestMainPaneListWidget::clickReportsTheSelectedItem_data()
{
    QTest::addColumn<Adder>("add");
    QTest::addColumn<QString>("reported");

    QTest::newRow("folder") << Adder([](MainPaneListWidget& pane) { pane.addFolderItem(MakeFolder(4, "Plans")); })
                            << "folderItemSelected:4";
    QTest::newRow("document") << Adder([](MainPaneListWidget& pane) { pane.addDocumentItem(MakeDocument(4, "Memo")); })
                              << "documentItemSelected:4";
    QTest::newRow("group key") << Adder([](MainPaneListWidget& pane) {
        pane.addGroupKeyItem(MakeGroupKey(4, "Auditors"));
    }) << "groupKeyItemSelected:4";
    QTest::newRow("user") << Adder([](MainPaneListWidget& pane) {
        pane.addUserItem(MakeUser(4, "Ada", "", "Lovelace"));
    }) << "userItemSelected:4";
    QTest::newRow("folder key") << Adder([](MainPaneListWidget& pane) {
        pane.addFolderKeyItem(MakeFolderKey(4, "Shared"));
    }) << "folderKeyItemSelected:4";
    QTest::newRow("document key") << Adder([](MainPaneListWidget& pane) {
        pane.addDocumentKeyItem(MakeDocumentKey(4, "Shared"));
    }) << "documentKeyItemSelected:4";
}

void TestMainPaneListWidget::clickReportsTheSelectedItem()
{
    QFETCH(Adder, add);
    QFETCH(QString, reported);
    // Puts the record under test in the second row. A pane that reported the first row whatever
    // was clicked would give "folderItemSelected:99" and fail.
    m_pane->addFolderItem(MakeFolder(99, "First row"));
    add(*m_pane);

    Click(*m_pane, m_pane->item(1));
    // The whole list is compared, so a click has to send exactly one report, of the right kind and
    // with the right id.
    QCOMPARE(m_emissions->take(), QStringList{reported});

    // Mouse events go to the viewport, the child widget that draws the rows, and not to the pane
    // itself.
    QTest::mouseClick(m_pane->viewport(), Qt::LeftButton, Qt::NoModifier, EmptySpace(*m_pane));
    QCOMPARE(m_emissions->take(), QStringList{"noItemSelected"});
}

void TestMainPaneListWidget::pressOnEmptySpaceClearsTheSelection()
{
    m_pane->addDocumentItem(MakeDocument(4, "Memo"));
    Click(*m_pane, m_pane->item(0));
    QVERIFY(m_pane->item(0)->isSelected());

    // Uses the right button, where the test before used the left one. The context menu is built
    // from the selection, so a selection left standing would bring up the item's menu over empty
    // space.
    QTest::mouseClick(m_pane->viewport(), Qt::RightButton, Qt::NoModifier, EmptySpace(*m_pane));

    QVERIFY(m_pane->selectedItems().isEmpty());
}

void TestMainPaneListWidget::activationOpensTheItem_data()
{
    QTest::addColumn<Adder>("add");
    QTest::addColumn<QStringList>("opened");

    // The order in the list counts: folders, group keys, users and folder keys ask for their
    // shortcut before they are opened. Documents and document keys are opened without one.
    QTest::newRow("folder") << Adder([](MainPaneListWidget& pane) { pane.addFolderItem(MakeFolder(4, "Plans")); })
                            << QStringList{"addFolderShortcutItem:4", "openFolder:4"};
    QTest::newRow("document") << Adder([](MainPaneListWidget& pane) { pane.addDocumentItem(MakeDocument(4, "Memo")); })
                              << QStringList{"openDocument:4"};
    QTest::newRow("group key") << Adder([](MainPaneListWidget& pane) {
        pane.addGroupKeyItem(MakeGroupKey(4, "Auditors"));
    }) << QStringList{"addGroupKeyShortcutItem:4", "openGroupKey:4"};
    QTest::newRow("user") << Adder([](MainPaneListWidget& pane) {
        pane.addUserItem(MakeUser(4, "Ada", "", "Lovelace"));
    }) << QStringList{"addUserShortcutItem:4", "openUser:4"};
    QTest::newRow("folder key") << Adder([](MainPaneListWidget& pane) {
        pane.addFolderKeyItem(MakeFolderKey(4, "Shared"));
    }) << QStringList{"addFolderKeyShortcutItem:4", "openFolderKey:4"};
    QTest::newRow("document key") << Adder([](MainPaneListWidget& pane) {
        pane.addDocumentKeyItem(MakeDocumentKey(4, "Shared"));
    }) << QStringList{"openDocumentKey:4"};
}

void TestMainPaneListWidget::activationOpensTheItem()
{
    QFETCH(Adder, add);
    QFETCH(QStringList, opened);
    add(*m_pane);

    DoubleClick(*m_pane, m_pane->item(0));

    QStringList emitted = m_emissions->take();
    emitted.removeFirst(); // the selection report of the first click
    QCOMPARE(emitted, opened);
}

void TestMainPaneListWidget::enterOpensTheCurrentItem()
{
    m_pane->addFolderItem(MakeFolder(4, "Plans"));
    m_pane->addFolderItem(MakeFolder(5, "Other"));
    // Makes the first row current and selected, so that the Down key has a row to start from. Its
    // report is dropped by the take that follows.
    Click(*m_pane, m_pane->item(0));
    m_emissions->take();

    QTest::keyClick(m_pane, Qt::Key_Down);
    QTest::keyClick(m_pane, Qt::Key_Return);

    // Down moves from folder 4 to folder 5 and reports the new selection; Return then opens folder
    // 5, shortcut first. Key events go to the pane, unlike mouse events, which go to its viewport.
    QCOMPARE(m_emissions->take(), (QStringList{"folderItemSelected:5", "addFolderShortcutItem:5", "openFolder:5"}));
}

void TestMainPaneListWidget::unusableKeyIsNeitherSelectedNorOpened()
{
    m_pane->addFolderKeyItem(MakeFolderKey(4, "Shared"));
    Click(*m_pane, m_pane->item(0));
    QCOMPARE(m_emissions->take(), QStringList{"folderKeyItemSelected:4"});

    // Judged again while selected: the key is now out of its hours.
    m_pane->addFolderKeyItem(MakeFolderKey(4, "Shared", OutsideItsHours));
    // Called directly, as a window action would call it: the slot has to check the key itself and
    // cannot rely on the row having refused the mouse.
    m_pane->openItem();
    DoubleClick(*m_pane, m_pane->item(0));
    m_pane->addDocumentKeyItem(MakeDocumentKey(5, "Denied", ViewDenied));
    DoubleClick(*m_pane, m_pane->item(1));

    // Looks for this one signal and not for an empty list, since the clicks may bring other
    // reports that are not the point here.
    QVERIFY(!m_emissions->take().contains("openFolderKey:4"));
    QVERIFY(!m_pane->item(1)->isSelected());
}

void TestMainPaneListWidget::windowActionsActOnTheSelection_data()
{
    using Slot = PaneSlot;
    QTest::addColumn<Adder>("add");
    QTest::addColumn<Slot>("slot");
    QTest::addColumn<QStringList>("emitted");

    Adder const folder = [](MainPaneListWidget& pane) { pane.addFolderItem(MakeFolder(4, "Plans")); };
    Adder const document = [](MainPaneListWidget& pane) { pane.addDocumentItem(MakeDocument(4, "Memo")); };
    Adder const user = [](MainPaneListWidget& pane) { pane.addUserItem(MakeUser(4, "Ada", "", "Lovelace")); };

    QTest::newRow("open folder") << folder << Slot(&MainPaneListWidget::openItem)
                                 << QStringList{"addFolderShortcutItem:4", "openFolder:4"};
    // An empty list is a demand as well: an action that does not apply to the selected kind must
    // stay silent. Folders cannot be copied, and the users below can be neither deleted nor
    // renamed.
    QTest::newRow("copy folder") << folder << Slot(&MainPaneListWidget::copyItem) << QStringList{};
    QTest::newRow("delete folder") << folder << Slot(&MainPaneListWidget::deleteItem) << QStringList{"deleteFolder:4"};
    QTest::newRow("rename folder") << folder << Slot(&MainPaneListWidget::renameItem) << QStringList{"renameFolder:4"};
    QTest::newRow("folder keyring") << folder << Slot(&MainPaneListWidget::openItemKeyring)
                                    << QStringList{"openFolderKeyring:4"};
    QTest::newRow("open document") << document << Slot(&MainPaneListWidget::openItem) << QStringList{"openDocument:4"};
    QTest::newRow("copy document") << document << Slot(&MainPaneListWidget::copyItem) << QStringList{"copyDocument:4"};
    QTest::newRow("delete document") << document << Slot(&MainPaneListWidget::deleteItem)
                                     << QStringList{"deleteDocument:4"};
    QTest::newRow("rename document") << document << Slot(&MainPaneListWidget::renameItem)
                                     << QStringList{"renameDocument:4"};
    QTest::newRow("document keyring") << document << Slot(&MainPaneListWidget::openItemKeyring)
                                      << QStringList{"openDocumentKeyring:4"};
    QTest::newRow("delete user") << user << Slot(&MainPaneListWidget::deleteItem) << QStringList{};
    QTest::newRow("rename user") << user << Slot(&MainPaneListWidget::renameItem) << QStringList{};
}

void TestMainPaneListWidget::windowActionsActOnTheSelection()
{
    using Slot = PaneSlot;
    QFETCH(Adder, add);
    QFETCH(Slot, slot);
    QFETCH(QStringList, emitted);
    add(*m_pane);

    (m_pane->*slot)();
    // The slot has just been called with the record listed but nothing selected. Being the only
    // row is not enough for it to be acted on.
    QCOMPARE(m_emissions->take(), QStringList{});

    Click(*m_pane, m_pane->item(0));
    // Drops the report of the click, so the comparison below sees only what the slot sends.
    m_emissions->take();
    (m_pane->*slot)();
    QCOMPARE(m_emissions->take(), emitted);
}

void TestMainPaneListWidget::contextMenuOfTheSelectedItem_data()
{
    QTest::addColumn<Adder>("add");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QList<QVariant>>("opcodes");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("emitted");

    Adder const folder = [](MainPaneListWidget& pane) { pane.addFolderItem(MakeFolder(4, "Plans")); };
    Adder const document = [](MainPaneListWidget& pane) { pane.addDocumentItem(MakeDocument(4, "Memo")); };
    // A "-" stands for a separator. Separators have no opcode, so these seven entries go with the
    // four opcodes below, in the same order; for documents it is nine entries and five opcodes.
    QStringList const folderEntries{"Open", "-", "Delete", "-", "Rename...", "-", "Open Keyring..."};
    QList<QVariant> const folderOpcodes{common::OpenFolderOp, common::DeleteFolderOp, common::RenameFolderOp,
                                        common::SelectFolderKeyOp};
    QStringList const documentEntries{"Open", "-", "Copy", "-", "Delete", "-", "Rename...", "-", "Open Keyring..."};
    QList<QVariant> const documentOpcodes{common::OpenDocumentOp, common::CopyDocumentOp, common::DeleteDocumentOp,
                                          common::RenameDocumentOp, common::SelectDocumentKeyOp};

    QTest::newRow("folder, open") << folder << folderEntries << folderOpcodes << "Open"
                                  << QStringList{"addFolderShortcutItem:4", "openFolder:4"};
    QTest::newRow("folder, delete") << folder << folderEntries << folderOpcodes << "Delete"
                                    << QStringList{"deleteFolder:4"};
    QTest::newRow("folder, rename") << folder << folderEntries << folderOpcodes << "Rename..."
                                    << QStringList{"renameFolder:4"};
    QTest::newRow("folder, keyring") << folder << folderEntries << folderOpcodes << "Open Keyring..."
                                     << QStringList{"openFolderKeyring:4"};
    // With no choice given the menu is closed again. It must have the same entries as in the rows
    // above, but nothing may be emitted.
    QTest::newRow("folder, menu closed") << folder << folderEntries << folderOpcodes << QString() << QStringList{};
    QTest::newRow("document, open") << document << documentEntries << documentOpcodes << "Open"
                                    << QStringList{"openDocument:4"};
    QTest::newRow("document, copy") << document << documentEntries << documentOpcodes << "Copy"
                                    << QStringList{"copyDocument:4"};
    QTest::newRow("document, delete") << document << documentEntries << documentOpcodes << "Delete"
                                      << QStringList{"deleteDocument:4"};
    QTest::newRow("document, rename") << document << documentEntries << documentOpcodes << "Rename..."
                                      << QStringList{"renameDocument:4"};
    QTest::newRow("document, keyring") << document << documentEntries << documentOpcodes << "Open Keyring..."
                                       << QStringList{"openDocumentKeyring:4"};
    // Keys, and the groups and users below, offer Open alone. Choosing it sends the same signals
    // as a double click on the row.
    QTest::newRow("folder key") << Adder([](MainPaneListWidget& pane) {
        pane.addFolderKeyItem(MakeFolderKey(4, "Shared"));
    }) << QStringList{"Open"} << QList<QVariant>{common::OpenFolderKeyOp}
                                << "Open" << QStringList{"addFolderKeyShortcutItem:4", "openFolderKey:4"};
    QTest::newRow("document key") << Adder([](MainPaneListWidget& pane) {
        pane.addDocumentKeyItem(MakeDocumentKey(4, "Shared"));
    }) << QStringList{"Open"} << QList<QVariant>{common::OpenDocumentKeyOp}
                                  << "Open" << QStringList{"openDocumentKey:4"};
    QTest::newRow("group key") << Adder([](MainPaneListWidget& pane) {
        pane.addGroupKeyItem(MakeGroupKey(4, "Auditors"));
    }) << QStringList{"Open"} << QList<QVariant>{common::OpenGroupKeyOp}
                               << "Open" << QStringList{"addGroupKeyShortcutItem:4", "openGroupKey:4"};
    QTest::newRow("user") << Adder(
        [](MainPaneListWidget& pane) { pane.addUserItem(MakeUser(4, "Ada", "", "Lovelace")); })
                          << QStringList{"Open"} << QList<QVariant>{common::OpenUserOp} << "Open"
                          << QStringList{"addUserShortcutItem:4", "openUser:4"};
}

void TestMainPaneListWidget::contextMenuOfTheSelectedItem()
{
    QFETCH(Adder, add);
    QFETCH(QStringList, entries);
    QFETCH(QList<QVariant>, opcodes);
    QFETCH(QString, choice);
    QFETCH(QStringList, emitted);
    // A second row that is not selected: the right click is aimed at it while the other one is
    // selected. Its id would show in the signals if the menu acted on the wrong record.
    m_pane->addFolderItem(MakeFolder(99, "Not chosen"));
    add(*m_pane);
    Click(*m_pane, m_pane->item(1));
    m_emissions->take();

    // The menu is built from the selection, not from the item under the
    // pointer.
    MenuSeen const seen = RightClick(*m_pane, ItemCenter(*m_pane, m_pane->item(0)), choice);

    QVERIFY(seen.shown);
    QCOMPARE(seen.entries, entries);
    QCOMPARE(seen.data, opcodes);
    // Covers the right click together with the choice. The signals are those of the chosen entry
    // only, so opening the menu must not report a selection.
    QCOMPARE(m_emissions->take(), emitted);
}

void TestMainPaneListWidget::contextMenuOverEmptySpace_data()
{
    QTest::addColumn<bool>("pasteEnabled");
    QTest::addColumn<bool>("newFolderEnabled");
    QTest::addColumn<bool>("newDocumentEnabled");
    QTest::addColumn<QStringList>("entries");

    // The entries are keys for translation, not the texts shown; the test translates them before
    // it compares. The bool columns say which of the window's actions are enabled.
    QTest::newRow("all") << true << true << true << QStringList{"PasteItem", "-", "NewFolder", "NewDocument"};
    QTest::newRow("nothing to paste") << false << true << true << QStringList{"NewFolder", "NewDocument"};
    // The separator belongs to Paste: it is there even when nothing follows, and in the rows
    // without Paste it is missing.
    QTest::newRow("only paste") << true << false << false << QStringList{"PasteItem", "-"};
    QTest::newRow("only documents") << false << false << true << QStringList{"NewDocument"};
    // With no entry to offer, no menu is to be shown at all, rather than an empty one.
    QTest::newRow("nothing enabled") << false << false << false << QStringList{};
}

void TestMainPaneListWidget::contextMenuOverEmptySpace()
{
    QFETCH(bool, pasteEnabled);
    QFETCH(bool, newFolderEnabled);
    QFETCH(bool, newDocumentEnabled);
    QFETCH(QStringList, entries);
    // The window's own actions, as the browser window names them.
    QMap<QString, QAction*> actions;
    // The type arguments of std::pair are deduced by value, so literals of different lengths all
    // become char const* and the three pairs share one type, as the list in the loop requires.
    for (auto const& [key, enabled] : {std::pair{"PasteItem", pasteEnabled}, std::pair{"NewFolder", newFolderEnabled},
                                       std::pair{"NewDocument", newDocumentEnabled}}) {
        // The window is the parent, and nothing here hands the actions to the pane, which has to
        // find them through its window. They are deleted with the window in cleanup.
        auto* const action = new QAction(QCoreApplication::translate("DocumentBrowserView", key), m_window.get());
        action->setEnabled(enabled);
        actions.insert(action->text(), action);
    }
    // Watches the window's own action: it fires only if the menu holds this very action, and not
    // merely an entry with the same text.
    QSignalSpy newFolderTriggered(actions.value(QCoreApplication::translate("DocumentBrowserView", "NewFolder")),
                                  &QAction::triggered);
    // The click goes to this row and not to a bare spot. A key whose view is denied cannot be
    // selected, so over it the pane must offer the same menu as over empty space.
    m_pane->addDocumentKeyItem(MakeDocumentKey(4, "Denied", ViewDenied));

    QStringList expected;
    for (QString const& entry : entries) {
        // Expected texts and action texts go through the same translation, so the comparison does
        // not depend on the wording of the installed one. Separators are left as they are.
        expected << (entry == "-" ? entry : QCoreApplication::translate("DocumentBrowserView", entry.toLatin1()));
    }
    QString const newFolder = QCoreApplication::translate("DocumentBrowserView", "NewFolder");
    // New Folder is asked for in every row, even where the menu lacks it. For "only documents" the
    // menu opens but has no such entry, so the action must not be triggered.
    MenuSeen const seen = RightClick(*m_pane, ItemCenter(*m_pane, m_pane->item(0)), newFolder);

    // Ties the menu's appearance to its content: it is shown exactly when at least one entry is
    // expected.
    QCOMPARE(seen.shown, !entries.isEmpty());
    QCOMPARE(seen.entries, expected);
    QCOMPARE(newFolderTriggered.count(), newFolderEnabled ? 1 : 0);
}

// Supplies main with an application object and runs the slots of the class. The moc output is
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestMainPaneListWidget)

#include "tst_mainpanelistwidget.moc"
