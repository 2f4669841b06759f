/*
 * Tests the folder key list window by driving the whole client over a bus session with a loopback
 * server. A test queues a scripted reply, then sends the console's open request or triggers a menu
 * action; the reply is used up during that call, so the window can be checked on the next line.
 * Queueing must therefore come first, and expected warnings and modal boxes must be provided for
 * before the call as well. The session, the fixed key clock and the current list window are shared
 * by the test methods, and cleanup closes the windows between tests.
 */
#include "client/view/keyringtesting.h"
#include "support/bussession.h"
#include "support/consoletesting.h"
#include "support/failedchange.h"
#include "support/keytesting.h"
#include "support/modalboxcloser.h"
#include "support/passcodekeypad.h"

#include "model/folderkeysitemmodel.h"
#include "view/documentbrowserview.h"
#include "view/folderkeysview.h"
#include "view/mainpanelistwidget.h"
#include "view/sidepanelistwidget.h"

#include "core/proxy/folderkeyreader.h"
#include "core/proxy/folderkeywriter.h"
#include "core/proxy/keyclock.h"
#include "gui/lib/itemdata.h"
#include "resources/data/dataresources.h"
#include "testserver/testserver.h"

#include "selectdocumentkeyreply.pb.h"
#include "selectfolderkeyreply.pb.h"
#include "selectfolderkeyrequest.pb.h"

#include <QFont>
#include <QHeaderView>
#include <QSettings>
#include <QStatusBar>
#include <QTranslator>
#include <QtTest>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <ctime>
#include <functional>
#include <memory>
#include <vector>

using namespace consoletesting;
using namespace keyringtesting;
using testserver::ScriptedReply;
using testsupport::MenuAction;

namespace {

const std::uint32_t UserId = 100001;
const std::uint32_t OwnerId = 100002;
const std::uint32_t SessionId = 9191;
// Typed as plain digits into the keypad, but stored in a key in the encoded form that
// keytesting::EncodedPasscode returns.
char const* const Passcode = "2468";

// A key the user holds on another user's folder, as the list's select
// returns it: the holder-name fields carry the folder owner's names.
FolderKey HeldKey(std::uint32_t folderId, char const* folderName, char const* created)
{
    FolderKey key;
    *key.mutable_folder_key_security_descriptor() = keytesting::UsableDescriptor();
    // Set after the descriptor is assigned, because the assignment replaces the whole sub-message
    // and would wipe out an earlier value.
    key.mutable_folder_key_security_descriptor()->set_permissions(0x41);
    // The writer works on the key it was given, so the values set through it are in the key that
    // is returned.
    FolderKeyWriter writer(key);
    writer.setFolderId(folderId);
    writer.setUserId(UserId);
    writer.setUserLastName("Lovelace");
    writer.setUserFirstName("Ada");
    writer.setFolderName(folderName);
    // The tests' expected row order rests on this date, since the list sorts by creation date.
    key.set_folder_key_creation_date(created);
    return key;
}

using Keys = std::vector<FolderKey>;

} // namespace

// QTest::addColumn and QFETCH pass values through QVariant, which needs these types declared to
// the meta-type system, outside any namespace.
Q_DECLARE_METATYPE(Keys)
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(testserver::ScriptedReply)
Q_DECLARE_METATYPE(std::function<void(FolderKey&)>)

// "My Folder Keyring" on the whole bus against the loopback test server:
// the list as the server's reply fills it, and folders opened through the
// keys in new document browser windows, which check the key and its
// passcode.
class TestFolderKeysView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase and cleanupTestCase once for the run, but init and cleanup around
    // each test function and, where there is a _data function, around each of its rows.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void requestListsUnexpiredKeysOfTheUser();
    void listShowsHeldKeysNewestFirst();
    void failedLoadSaysSo_data();
    void failedLoadSaysSo();
    void refreshResetsTheDisplay();
    void openFolderOpensBrowserThroughKey_data();
    void openFolderOpensBrowserThroughKey();
    void openFolderNeedsACurrentRow();

private:
    // Opens the list from the console, the server answering with the keys.
    FolderKeysView* openList(Keys const& keys);
    // Queues one reply, which answers one load; call it again before a Refresh.
    void scriptKeys(Keys const& keys);
    // Needs an open list: neither m_list nor the tree that is looked up in it is tested for null
    // here.
    QTreeView& tree() const { return *m_list->findChild<QTreeView*>(); }
    // The model the tree itself displays, so row numbers taken from it match the order on the
    // screen.
    QAbstractItemModel& shown() const { return *tree().model(); }
    QStringList shownFolders() const;

    QTranslator m_translator;
    testsupport::BusSession m_session;
    // Becomes null by itself if the window is destroyed elsewhere, so cleanup can delete it
    // without asking whether it still exists.
    QPointer<FolderKeysView> m_list;
};

void TestFolderKeysView::initTestCase()
{
    QVERIFY(testsupport::PrepareApplication(m_translator));
    RegisterRecordTypes();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(resources::LoadTimeZoneDatabase());
    // Settings stored by an earlier run would otherwise carry over into this one.
    QSettings().clear();
    // Keys are judged at a fixed moment on UTC.
    qputenv("TZ", "UTC0");
    // The C library reads TZ again here; changing the environment variable alone need not affect a
    // zone it has already loaded.
    tzset();
    // The keys' dates and active months are compared with this clock, so results do not depend on
    // the day the test is run.
    KeyClock::setUniversalTime(boost::posix_time::time_from_string(keytesting::Now));
    QVERIFY(m_session.start(UserId, SessionId));
}

void TestFolderKeysView::init()
{
    // Recorded requests are dropped so that a test counts its own. Replies still queued are
    // another matter: a test must not leave any behind.
    m_session.server().clearRequests();
}

void TestFolderKeysView::cleanup()
{
    // Runs after a failed test too, since QVERIFY and QCOMPARE simply return from the test
    // function. Deleting a null pointer, when no list was opened, does nothing.
    delete m_list.data();
    for (DocumentBrowserView* browser : openWindows<DocumentBrowserView>()) {
        delete browser;
    }
}

void TestFolderKeysView::cleanupTestCase()
{
    m_session.stop();
    KeyClock::useSystemClock();
}

// Packs the keys into one serialized reply in the order given, which lets a test send them
// unsorted. An empty vector gives a valid reply without keys.
void TestFolderKeysView::scriptKeys(Keys const& keys)
{
    SelectFolderKeyReply reply;
    for (FolderKey const& key : keys) {
        *reply.add_folder_key() = key;
    }
    ScriptedReply scripted;
    scripted.reply = reply.SerializeAsString();
    m_session.server().queueReply(common::SelectFolderKeyOp, scripted);
}

FolderKeysView* TestFolderKeysView::openList(Keys const& keys)
{
    // The reply has to be waiting before the window opens, because the window loads its list as it
    // opens.
    scriptKeys(keys);
    m_session.window().sendRaw(common::NewFolderKeysOp, common::NoOp, std::string());
    // value(0) yields null when no window was opened, so callers wrap the result in QVERIFY before
    // they use the list.
    m_list = openWindows<FolderKeysView>().value(0);
    return m_list;
}

// Walks the top-level rows only; the permissions rows are children and are not counted.
QStringList TestFolderKeysView::shownFolders() const
{
    QStringList folders;
    for (int row = 0; row < shown().rowCount(); ++row) {
        folders << shown().index(row, FolderKeysItemModel::FolderColumn).data().toString();
    }
    return folders;
}

// Checks in two steps: the bytes sent are compared with what the request builder makes for the
// session's user, then the builder's result is taken apart field by field.
void TestFolderKeysView::requestListsUnexpiredKeysOfTheUser()
{
    QVERIFY(openList({}));

    std::vector<testserver::RecordedRequest> const loads = m_session.requestsOf(common::SelectFolderKeyOp);
    QCOMPARE(loads.size(), std::size_t(1));
    QCOMPARE(loads[0].header.minorOpcode, std::uint32_t(common::NewFolderKeysOp));
    SelectFolderKeyRequest expected;
    BuildSelectMyFolderKeysRequest(&expected, UserId);
    QCOMPARE(loads[0].body, expected.SerializeAsString());

    // An id other than the session's shows that the clause is made from the argument: 42 must come
    // out as "folder_key_user_id = 42".
    SelectFolderKeyRequest built;
    BuildSelectMyFolderKeysRequest(&built, 42);
    QStringList tables;
    for (std::string const& table : built.table_name()) {
        tables << QString::fromStdString(table);
    }
    QCOMPARE(tables, (QStringList{"vesk_folder_key", "vesk_folder", "vesk_user"}));
    QStringList where;
    for (std::string const& clause : built.sql_clauses().where_clause()) {
        where << QString::fromStdString(clause);
    }
    QCOMPARE(where,
             (QStringList{"folder_key_user_id = 42",
                          "folder_key_security_descriptor..expiration_date > CURRENT_TIMESTAMP - CURRENT_TIMEZONE",
                          "folder_key_folder_id = folder_id", "folder_user_id = user_id"}));
    // The clause names the date without a direction, so the newest-first order on the screen is
    // not asked for here.
    QCOMPARE(built.sql_clauses().order_by_clause_size(), 1);
    QCOMPARE(built.sql_clauses().order_by_clause(0), std::string("folder_key_creation_date"));
    FolderKeyColumns const& columns = built.folder_key_columns();
    QCOMPARE(columns.folder_key_user_last_name(), std::string("user_last_name"));
    QCOMPARE(columns.folder_key_folder_name(), std::string("folder_name"));
    QCOMPARE(columns.folder_key_creation_date(), std::string("folder_key_creation_date"));
    QVERIFY(!columns.has_folder_key_properties());
    SecurityDescriptorColumns const& descriptor = columns.folder_key_security_descriptor();
    QCOMPARE(descriptor.expiration_date(), std::string("folder_key_security_descriptor..expiration_date"));
    QCOMPARE(descriptor.password(), std::string("folder_key_security_descriptor..password"));
    QVERIFY(!descriptor.has_audits() && !descriptor.has_expiration_action());
    QVERIFY(!built.has_folder_id() && !built.has_folder_name());
}

// Rows newest first, the key icon on each, never bold; only usable keys can
// be selected; a key of another holder is not shown as the user's.
void TestFolderKeysView::listShowsHeldKeysNewestFirst()
{
    // The keys are dated July 10, July 1 and July 12 and are sent in the order Plans, Archive,
    // Foreign. Sorted newest first, Foreign would lead; with it left out, Archive comes before
    // Plans.
    FolderKey inactive = HeldKey(31, "Archive", "2026-07-10 09:00:00.000000000000");
    FolderKeyWriter(inactive).setActive(false);
    FolderKey unopened = HeldKey(32, "Plans", "2026-07-01 09:00:00.000000000000");
    // A value in the properties must not make the row bold; the font check below covers this row
    // along with the other.
    unopened.set_folder_key_properties(1);
    FolderKey foreign = HeldKey(33, "Foreign", "2026-07-12 09:00:00.000000000000");
    foreign.set_folder_key_user_id(OwnerId);
    // The pattern accepts any warning text, yet Qt Test fails the test if no warning arrives at
    // all.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*"));
    QVERIFY(openList({unopened, inactive, foreign}));

    QCOMPARE(m_list->windowTitle(), QString("My Folder Keyring [localhost]"));
    QCOMPARE(shownFolders(), (QStringList{"Archive", "Plans"}));
    QCOMPARE(shown().index(1, FolderKeysItemModel::OwnerColumn).data().toString(), QString("Lovelace, Ada"));
    for (int row = 0; row < 2; ++row) {
        QModelIndex const folder = shown().index(row, FolderKeysItemModel::FolderColumn);
        QVERIFY(ShowsIcon(folder.data(Qt::DecorationRole), ":icons/32x32/key.png"));
        QVERIFY(!folder.data(Qt::FontRole).value<QFont>().bold());
    }
    // Row 0 is the inactive Archive key, shown but disabled; row 1 is Plans, which can be
    // selected.
    QVERIFY(!(shown().flags(shown().index(0, 0)) & Qt::ItemIsEnabled));
    QVERIFY(shown().flags(shown().index(1, 0)) & Qt::ItemIsSelectable);
}

void TestFolderKeysView::failedLoadSaysSo_data()
{
    QTest::addColumn<ScriptedReply>("reply");
    // The failure's line in the log; empty for a list that was read.
    QTest::addColumn<QString>("logged");

    SelectFolderKeyReply none;
    ScriptedReply empty;
    empty.reply = none.SerializeAsString();
    QTest::newRow("no keys") << empty << QString();
    // Copies the readable empty reply, so the error code alone makes this row fail.
    ScriptedReply refused = empty;
    refused.majorErcode = 3;
    // The parentheses are escaped because the text is used as a regular expression, and the caret
    // ties it to the start of the message.
    QTest::newRow("refused") << refused << QString("^Look-up 32 failed: exchanged 1, error codes \\(3, 1\\)");
    ScriptedReply unreadable;
    unreadable.reply = std::string("\x0a\xff", 2);
    QTest::newRow("unreadable") << unreadable << QString("^A folder key list reply does not parse");
    QTest::newRow("broken off after the header")
        << testsupport::BrokenOffReply() << QString("^Look-up 32 failed: exchanged 0");
}

// The window opens while the bus delivers the request that opened it: a
// list that could not be read says so in the status bar, never in a box,
// and an empty list says nothing. Refresh, outside any delivery, warns in a
// box and leaves no rows of the last listing behind.
void TestFolderKeysView::failedLoadSaysSo()
{
    QFETCH(ScriptedReply, reply);
    QFETCH(QString, logged);
    // The expected log line doubles as the flag for failure, so a failing row must have one.
    bool const failed = !logged.isEmpty();
    QString const notRead("The list could not be read from the server. Please try again.");

    m_session.server().queueReply(common::SelectFolderKeyOp, reply);
    // In place before the window opens, so that an unexpected box is recorded and closed instead
    // of halting the test. It stays for the whole test, and its final tally covers both the
    // opening and the two refreshes.
    ModalBoxCloser closer;
    if (failed) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logged));
    }
    m_session.window().sendRaw(common::NewFolderKeysOp, common::NoOp, std::string());
    m_list = openWindows<FolderKeysView>().value(0);

    QVERIFY(m_list);
    QVERIFY(m_list->isVisible());
    QCOMPARE(shown().rowCount(), 0);
    QCOMPARE(m_list->statusBar()->currentMessage(), failed ? notRead : QString());
    QVERIFY(closer.seen().isEmpty());
    // A wait cursor set during the load must have been taken off again, also when the load failed.
    QVERIFY(QApplication::overrideCursor() == nullptr);

    // A good load between the two bad ones clears the status bar message and puts a row in the
    // list; without that row, the later check for zero rows would prove nothing.
    scriptKeys({HeldKey(31, "Archive", "2026-07-10 09:00:00.000000000000")});
    MenuAction(m_list, "Refresh")->trigger();
    QCOMPARE(shownFolders(), QStringList{"Archive"});
    QCOMPARE(m_list->statusBar()->currentMessage(), QString());

    // The same reply is queued a second time, and the warning is announced again below, because
    // one use consumes each of them.
    m_session.server().queueReply(common::SelectFolderKeyOp, reply);
    if (failed) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logged));
    }
    MenuAction(m_list, "Refresh")->trigger();
    QCOMPARE(shown().rowCount(), 0);
    // Exactly one box in a failing row: the one from the last refresh, as the opening showed none
    // and the refresh in between succeeded.
    QCOMPARE(closer.texts(), failed ? QStringList{notRead} : QStringList());
}

// Refresh loads the list anew and shows it as at first: months, weekdays
// and permissions hidden, newest first.
void TestFolderKeysView::refreshResetsTheDisplay()
{
    // The defaults are changed first, and the changes verified, so that the checks after Refresh
    // cannot pass merely because the menu actions did nothing.
    QVERIFY(openList({HeldKey(31, "Archive", "2026-07-10 09:00:00.000000000000")}));
    QVERIFY(tree().isColumnHidden(FolderKeysItemModel::JanuaryColumn));
    MenuAction(m_list, "View Months")->trigger();
    MenuAction(m_list, "View Days")->trigger();
    MenuAction(m_list, "View Permissions")->trigger();
    tree().sortByColumn(FolderKeysItemModel::FolderColumn, Qt::AscendingOrder);
    QVERIFY(!tree().isColumnHidden(FolderKeysItemModel::JanuaryColumn));
    QVERIFY(!tree().isColumnHidden(FolderKeysItemModel::SaturdayColumn));
    QVERIFY(tree().isExpanded(shown().index(0, 0)));

    // The second key tells the two orders apart: by folder name ascending it would be Archive,
    // Budget; by date descending, July 11 before July 10, it is Budget, Archive.
    scriptKeys({HeldKey(31, "Archive", "2026-07-10 09:00:00.000000000000"),
                HeldKey(32, "Budget", "2026-07-11 09:00:00.000000000000")});
    MenuAction(m_list, "Refresh")->trigger();

    QCOMPARE(shownFolders(), (QStringList{"Budget", "Archive"}));
    // Relies on the month and weekday columns lying in one unbroken run from January to Saturday.
    // The hours column is outside it and stays visible.
    for (int column = FolderKeysItemModel::JanuaryColumn; column <= FolderKeysItemModel::SaturdayColumn; ++column) {
        QVERIFY(tree().isColumnHidden(column));
    }
    QVERIFY(!tree().isColumnHidden(FolderKeysItemModel::HoursColumn));
    QVERIFY(!tree().isExpanded(shown().index(0, 0)));
    for (char const* action : {"View Months", "View Days", "View Permissions"}) {
        QVERIFY(!MenuAction(m_list, action)->isChecked());
    }
    QCOMPARE(tree().header()->sortIndicatorSection(), int(FolderKeysItemModel::CreatedColumn));
    QCOMPARE(tree().header()->sortIndicatorOrder(), Qt::DescendingOrder);
}

void TestFolderKeysView::openFolderOpensBrowserThroughKey_data()
{
    // The values of a row must follow in this column order and have exactly these types, which is
    // why the lambdas below are wrapped in std::function.
    QTest::addColumn<std::function<void(FolderKey&)>>("adjust");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("permissionsRow");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QStringList>("boxes");

    auto const none = [](FolderKey&) {};
    auto const withPasscode = [](FolderKey& key) {
        FolderKeyWriter(key).setPassword(keytesting::EncodedPasscode(Passcode));
    };
    QString const wrong = "The user name or password you have entered is invalid. Please try again.";
    QTest::newRow("no passcode") << std::function<void(FolderKey&)>(none) << QString() << false << true
                                 << QStringList();
    QTest::newRow("no passcode, the Permissions row current")
        << std::function<void(FolderKey&)>(none) << QString() << true << true << QStringList();
    // The passcode prompt is recorded as a box with an empty text, so a list with one empty string
    // means the prompt came up and nothing followed it.
    QTest::newRow("the right passcode") << std::function<void(FolderKey&)>(withPasscode) << QString(Passcode) << false
                                        << true << QStringList{""};
    // 8642 does not match the stored 2468: the prompt is followed by the error box, and the folder
    // is not listed.
    QTest::newRow("a wrong passcode") << std::function<void(FolderKey&)>(withPasscode) << QString("8642") << false
                                      << false << QStringList{"", wrong};
    QTest::newRow("passcode not given") << std::function<void(FolderKey&)>(withPasscode) << QString() << false << false
                                        << QStringList{""};
    // Loaded in July, opened in August, a month in which it is not active:
    // the list sends it as it shows it, and the browser refuses it.
    QTest::newRow("no longer active") << std::function<void(FolderKey&)>([](FolderKey& key) {
        FolderKeyWriter(key).setActiveDuringAugust(false);
    }) << QString() << false << false << QStringList{"The key is not active during this month."};
}

// Open Folder hands the key to a new document browser window, which checks
// the key and its passcode before it lists the folder.
void TestFolderKeysView::openFolderOpensBrowserThroughKey()
{
    QFETCH(std::function<void(FolderKey&)>, adjust);
    QFETCH(QString, typed);
    QFETCH(bool, permissionsRow);
    QFETCH(bool, listed);
    QFETCH(QStringList, boxes);

    FolderKey key = HeldKey(30, "Shared", "2026-07-10 09:00:00.000000000000");
    adjust(key);
    // Opened while the clock still stands at keytesting::Now, so the key is judged usable and its
    // row can be selected.
    QVERIFY(openList({key}));
    QVERIFY(shown().flags(shown().index(0, 0)) & Qt::ItemIsSelectable);
    // The key itself tells whether the clock has to move, so the data table needs no column for
    // it.
    if (!FolderKeyReader(key).activeDuringAugust()) {
        KeyClock::setUniversalTime(boost::posix_time::time_from_string("2026-08-12 12:00:00"));
    }
    if (permissionsRow) {
        MenuAction(m_list, "View Permissions")->trigger();
        // The outer index is the Permissions row, first child of the key's row 0. Open Folder must
        // find the key from there too.
        ClickCell(tree(), shown().index(0, 0, shown().index(0, 0)));
    } else {
        ClickCell(tree(), shown().index(0, FolderKeysItemModel::FolderColumn));
    }
    // Forgets the list's own load, which used the same opcode; otherwise the count of listings
    // below would be one too high.
    m_session.server().clearRequests();
    // The folder's listing, scripted only when it is asked for: a reply left
    // over would answer the next test's load.
    if (listed) {
        // The browser makes two requests for a folder, one for folder keys and one for document
        // keys. Empty replies are enough, as the test looks at what is asked and not at the
        // contents.
        ScriptedReply scripted;
        scripted.reply = SelectFolderKeyReply().SerializeAsString();
        m_session.server().queueReply(common::SelectFolderKeyOp, scripted);
        scripted.reply = SelectDocumentKeyReply().SerializeAsString();
        m_session.server().queueReply(common::SelectDocumentKeyOp, scripted);
    }

    // Must exist before the action is triggered: the prompt is modal and is answered from inside
    // the trigger call.
    ModalBoxCloser closer(passcodekeypad::typePasscode(typed));
    MenuAction(m_list, "Open Folder...")->trigger();
    // Put back before the first check, since a failing check leaves the function at once and the
    // August date would stay for later tests.
    KeyClock::setUniversalTime(boost::posix_time::time_from_string(keytesting::Now));

    QList<DocumentBrowserView*> const browsers = openWindows<DocumentBrowserView>();
    // A browser window opens in every row, including those where the key or passcode is refused;
    // what differs is whether it lists the folder.
    QCOMPARE(browsers.size(), 1);
    QVERIFY(browsers.front()->isVisible());
    QCOMPARE(closer.texts(), boxes);
    std::vector<testserver::RecordedRequest> const listings = m_session.requestsOf(common::SelectFolderKeyOp);
    QCOMPARE(listings.size(), std::size_t(listed ? 1 : 0));
    if (listed) {
        QCOMPARE(listings[0].header.minorOpcode, std::uint32_t(common::ListFolderKeysOp));
        SelectFolderKeyRequest const listing = keytesting::Parsed<SelectFolderKeyRequest>(listings[0].body);
        // The listing asks for the children of the folder the key belongs to, hence the id 30
        // given to HeldKey above.
        QVERIFY(QString::fromStdString(listing.sql_clauses().where_clause(0)).startsWith("folder_parent_id = 30"));
    }
    // The browser keeps a shortcut to the key in its side pane.
    SidePaneListWidget const* const side = browsers.front()->findChild<SidePaneListWidget*>();
    QVERIFY(side);
    // Expected for refused keys as well, so this check does not depend on the row.
    bool shortcut = false;
    for (int row = 0; row < side->count(); ++row) {
        shortcut = shortcut || side->item(row)->type() == FolderKeyType;
    }
    QVERIFY(shortcut);
}

// With no current row, or after a press beside the rows, nothing opens.
void TestFolderKeysView::openFolderNeedsACurrentRow()
{
    QVERIFY(openList({HeldKey(30, "Shared", "2026-07-10 09:00:00.000000000000")}));
    // Nothing has been clicked since the list opened, so there is no current row yet.
    MenuAction(m_list, "Open Folder...")->trigger();
    ClickCell(tree(), shown().index(0, 0));
    // The click before this made row 0 current; pressing beside the rows has to undo that, or the
    // second Open Folder would open a browser.
    ClickBesideRows(tree());
    MenuAction(m_list, "Open Folder...")->trigger();

    QVERIFY(openWindows<DocumentBrowserView>().isEmpty());
}

// Supplies main with the application object that widgets need. The moc include follows because the
// Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestFolderKeysView)
#include "tst_folderkeysview.moc"
