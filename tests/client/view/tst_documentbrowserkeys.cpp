/*
 * Checks what a document browser window shows and sends when folders and documents are reached
 * through keys. A test queues replies on the local server, acts on the window's items or actions,
 * then reads the recorded requests and the panes. Replies have to be queued before the action that
 * asks for them, and the checks follow the action directly, with no waiting in between. Server,
 * application component and keyring window are shared by all tests, while the request record is
 * emptied before each one and the browser and editor windows are deleted after it. Where only a
 * later step counts, a test clears the record itself in between.
 */
#include "panetesting.h"
#include "support/applicationidentity.h"
#include "support/consoletesting.h"
#include "support/failedchange.h"
#include "support/keytesting.h"
#include "support/modalboxcloser.h"
#include "support/passcodekeypad.h"
#include "support/testsession.h"

#include "application/applicationcomponent.h"
#include "view/consoleview.h"
#include "view/documentbrowserview.h"
#include "view/documenteditorview.h"
#include "view/mainpanelistwidget.h"
#include "view/sidepanelistwidget.h"

#include "core/lib/registry.h"
#include "core/proxy/documentkeywriter.h"
#include "core/proxy/folderkeywriter.h"
#include "core/proxy/keyclock.h"
#include "gui/abstract/abstractviewwindow.h"
#include "gui/lib/itemdata.h"
#include "network/cryptographer.h"
#include "network/messagedispatcher.h"
#include "resources/translations/translations.h"
#include "testserver/testserver.h"

#include "openfolderkeyrequest.pb.h"
#include "selectdocumentkeyreply.pb.h"
#include "selectdocumentkeyrequest.pb.h"
#include "selectdocumentreply.pb.h"
#include "selectdocumentrequest.pb.h"
#include "selectfolderkeyreply.pb.h"
#include "selectfolderkeyrequest.pb.h"
#include "selectfolderreply.pb.h"
#include "selectgroupkeyreply.pb.h"
#include "selectuserreply.pb.h"
#include "updatedocumentkeyrequest.pb.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QTranslator>
#include <QtTest>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

using namespace consoletesting;
using testserver::ScriptedReply;

// Lets the type travel in a QVariant, which QTest::addColumn and QFETCH need for the "failure"
// column.
Q_DECLARE_METATYPE(testserver::ScriptedReply)

namespace {

// The user who logs on and who holds every key built here. The expected where clauses spell the
// number out as 100001, so the two have to change together.
const std::uint32_t UserId = 100001;
// The other user whose grants are listed; the expected clauses spell this number out as 100002.
const std::uint32_t OwnerId = 100002;
const std::uint32_t SessionId = 6061;

char const* const Passcode = "2468";
// The SQL expression itself, not a time: it is pasted into the expected expiry conditions, so
// these do not depend on when the test runs.
char const* const ServerNowUtc = "CURRENT_TIMESTAMP - CURRENT_TIMEZONE";

// Builds a key that can be opened as it stands. The descriptor is filled first, so a test then
// changes just the one thing it is about, such as the passcode or the session duration. The writer
// works on the record it was given, so the changes are in the key that is returned.
FolderKey MakeFolderKey(std::uint32_t folderId, char const* name)
{
    FolderKey key;
    *key.mutable_folder_key_security_descriptor() = keytesting::UsableDescriptor();
    FolderKeyWriter writer(key);
    writer.setFolderId(folderId);
    writer.setUserId(UserId);
    writer.setFolderName(name);
    return key;
}

// With unopened true the key carries the Unopened property, which shows as a bold item in the main
// pane until the key is first opened.
DocumentKey MakeDocumentKey(std::uint32_t documentId, char const* name, bool unopened)
{
    DocumentKey key;
    *key.mutable_document_key_security_descriptor() = keytesting::UsableDescriptor();
    DocumentKeyWriter writer(key);
    writer.setDocumentId(documentId);
    writer.setUserId(UserId);
    writer.setDocumentName(name);
    writer.setProperty(DocumentKeyProxy::Unopened, unopened);
    return key;
}

// The key columns named, plus the eight descriptor fields every key listing
// asks for (audits and expiration action never).
template <typename Columns>
std::string ExpectedColumns(QStringList const& named,
                            char const* descriptorColumn,
                            SecurityDescriptorColumns* (Columns::*descriptor)())
{
    // Each entry is either a field name alone or "field=column".
    // "folder_key_folder_name=folder_name" sets the field folder_key_folder_name to the text
    // "folder_name", while "folder_key_user_id" has no second part, so value() falls back to the
    // name and the field is set to its own name.
    Columns columns;
    for (QString const& entry : named) {
        QStringList const parts = entry.split('=');
        // Fields are found by name at run time, and FindFieldByName returns null for an unknown
        // one, so the names must match the message definition exactly.
        columns.GetReflection()->SetString(&columns, columns.GetDescriptor()->FindFieldByName(parts[0].toStdString()),
                                           parts.value(1, parts[0]).toStdString());
    }
    // Calling the mutable accessor creates the nested message, so the descriptor's columns become
    // part of the serialized result.
    SecurityDescriptorColumns& fields = *(columns.*descriptor)();
    // Each column is written as a path into the descriptor, for example
    // "folder_key_security_descriptor..active_from" for the field active_from.
    for (char const* field : {"active_from", "active", "active_to", "active_region", "password", "permissions",
                              "session_duration", "expiration_date"}) {
        fields.GetReflection()->SetString(&fields, fields.GetDescriptor()->FindFieldByName(field),
                                          std::string(descriptorColumn) + ".." + field);
    }
    // The projection is compared as bytes, so a missing, extra or differently named column makes
    // the two strings differ.
    return columns.SerializeAsString();
}

// A key listing as the server received it: opcodes, FROM text, where and
// order, the keyring's object, and the projection.
struct Listing
{
    // The expected listings further down are brace-initialized by position, so the order of these
    // members matters: swapping two of the same type would still compile.
    std::uint32_t majorOpcode = 0;
    std::uint32_t minorOpcode = 0;
    QString table;
    QString where;
    QString orderBy;
    std::uint32_t objectId = 0;
    QString objectName;
    std::string columns;
};

// Reduces a recorded request to the form the expected listings have. Whatever is not
// SelectFolderKeyOp is parsed as a document key request, so pass only requests of these two
// opcodes.
Listing Received(testserver::RecordedRequest const& request)
{
    Listing listing;
    listing.majorOpcode = request.header.majorOpcode;
    listing.minorOpcode = request.header.minorOpcode;
    // A generic lambda serves both request types, whose table and clause accessors have the same
    // names. The parts named differently, the columns, id and name, are passed in by the caller.
    auto const read = [&listing](auto const& select, std::string const& columns, std::uint32_t id,
                                 std::string const& name) {
        // A count other than one gives "?", here and for the two clauses below. A request with no
        // table or with two then fails the comparison, where reading the first entry would hide
        // the second.
        listing.table = QString::fromStdString(select.table_name_size() == 1 ? select.table_name(0) : "?");
        SqlClauses const& clauses = select.sql_clauses();
        listing.where = QString::fromStdString(clauses.where_clause_size() == 1 ? clauses.where_clause(0) : "?");
        listing.orderBy =
            QString::fromStdString(clauses.order_by_clause_size() == 1 ? clauses.order_by_clause(0) : "?");
        listing.objectId = id;
        listing.objectName = QString::fromStdString(name);
        listing.columns = columns;
    };
    if (request.header.majorOpcode == common::SelectFolderKeyOp) {
        SelectFolderKeyRequest const select = keytesting::Parsed<SelectFolderKeyRequest>(request.body);
        read(select, select.folder_key_columns().SerializeAsString(), select.folder_id(), select.folder_name());
    } else {
        SelectDocumentKeyRequest const select = keytesting::Parsed<SelectDocumentKeyRequest>(request.body);
        read(select, select.document_key_columns().SerializeAsString(), select.document_id(), select.document_name());
    }
    return listing;
}

// Another window of the program on the bus: the keyring window that opens
// a browser for a folder key.
class KeyringWindow : public AbstractViewWindow
{
public:
    KeyringWindow()
        : AbstractViewWindow(nullptr)
    {
    }

    // Sends the request as a signal, so it reaches the program only once the window has been
    // connected to the bus in initTestCase. The new browser exists when the emit returns;
    // openThroughManager looks for it right afterwards.
    void openInBrowser(FolderKey const& key)
    {
        OpenFolderKeyRequest request;
        *request.add_folder_key() = key;
        emit deliverRequest(common::NewDocumentBrowserOp, common::OpenFolderKeyOp, request.SerializeAsString());
    }
};

using Route = std::function<void(DocumentBrowserView*)>;

} // namespace

// The macro specializes a Qt template and must stand at global scope, hence after the unnamed
// namespace is closed. Both types are columns of the keyListingsAsReceived table.
Q_DECLARE_METATYPE(Listing)
Q_DECLARE_METATYPE(Route)

// Opening folders and documents through keys in document browser windows on
// the whole bus, every exchange going to the loopback test server, the
// user's choices made on the panes' items and the window's actions; and
// every key listing as the server receives it.
class TestDocumentBrowserKeys : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase and cleanupTestCase once, but init and cleanup around every row of
    // a data-driven test.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // for each row.
    void folderKeyListsWhatItReaches_data();
    void folderKeyListsWhatItReaches();
    void refusedFolderKeyLeavesWindowEmpty();
    void failedFolderKeyListingIsToldOnce_data();
    void failedFolderKeyListingIsToldOnce();
    void passcodeOfFolderKeyIsAskedEveryTime();
    void folderKeyInsideFolderKeyOpensFromMainPane();
    void documentKeyOpensFromMainPaneAndLosesNewMark();
    void keyListingsAsReceived_data();
    void keyListingsAsReceived();

private:
    // The window the keyring window's request opened for the key.
    DocumentBrowserView* openThroughManager(FolderKey const& key);
    DocumentBrowserView* openFromConsole();
    void scriptKeys(std::vector<FolderKey> const& folderKeys, std::vector<DocumentKey> const& documentKeys);
    template <typename Reply, typename Record>
    void script(common::Opcode majorOpcode, std::vector<Record> const& records, Record* (Reply::*add)());
    std::vector<testserver::RecordedRequest> requestsOf(std::initializer_list<std::uint32_t> majorOpcodes) const;
    // Selects the main pane's item of that type and row among them, and
    // chooses the window's Open or Open Keyring action.
    static void chooseItem(DocumentBrowserView* window, int row, char const* action);
    static void clickSideItem(DocumentBrowserView* window, int itemType);
    // The window's own action of that text, as its menus offer it (the
    // panes' pop-up menus have actions of the same texts).
    static QAction* menuAction(DocumentBrowserView const* window, QString const& text);
    static MainPaneListWidget* mainPane(DocumentBrowserView const* window);
    static SidePaneListWidget* sidePane(DocumentBrowserView const* window);
    static QList<int> itemTypes(QListWidget const* pane);
    static QString countDown(DocumentBrowserView const* window);

    // Members are destroyed in reverse order, so the translator and the server outlive the
    // component and the keyring window.
    QTranslator m_translator;
    std::unique_ptr<testserver::TestServer> m_server;
    std::unique_ptr<ApplicationComponent> m_component;
    std::unique_ptr<KeyringWindow> m_keyring;
};

void TestDocumentBrowserKeys::initTestCase()
{
    testserver::trustTestAuthority();
    testsupport::SetApplicationIdentity();
    RegisterRecordTypes();
    // Windows are closed and deleted between tests; without this, closing the last visible one
    // could ask the application to quit in the middle of the run.
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(translations::Install(m_translator));
    // A QSettings without arguments finds its store by the application's and organization's names,
    // so the identity has to be set before this line. Clearing it keeps values from an earlier run
    // out of the tests.
    QSettings().clear();
    // Fixes the local time zone to UTC so that results do not vary with the machine. The C library
    // may already have read the variable, so tzset makes it read the new value.
    qputenv("TZ", "UTC0");
    tzset();
    // Key times are judged against this fixed moment, which keeps dates written into the tests,
    // such as the earlier session's start, on the same side of "now" on every run.
    KeyClock::setUniversalTime(boost::posix_time::time_from_string(keytesting::Now));

    m_server = std::make_unique<testserver::TestServer>();
    // If a check fails in initTestCase, Qt Test runs none of the test functions, so the tests can
    // rely on the server, the log-on and the console window being there.
    QVERIFY(m_server->start());
    QVERIFY(testsupport::LogOnToTestServer(*m_server, UserId, SessionId));

    // Building the component also opens the console window, which openFromConsole later needs for
    // its menu action.
    m_component = std::make_unique<ApplicationComponent>(nullptr);
    QVERIFY(!openWindows<ConsoleView>().isEmpty());
    m_keyring = std::make_unique<KeyringWindow>();
    // Until it is connected, requests emitted by the keyring window have no receiver.
    QVERIFY(ConnectView(m_component.get(), m_keyring.get()));
}

void TestDocumentBrowserKeys::init()
{
    // Each row starts with an empty record, so exact counts of requests do not include the log-on
    // or what an earlier row sent.
    m_server->clearRequests();
}

void TestDocumentBrowserKeys::cleanup()
{
    // Qt Test calls cleanup after a failed test too, so windows left by a test that stopped early
    // do not reach the next one.
    for (DocumentBrowserView* window : openWindows<DocumentBrowserView>()) {
        delete window;
    }
    // The documents the manager opened.
    for (DocumentEditorView* editor : openWindows<DocumentEditorView>()) {
        // Left open, an editor would upset the test that expects exactly one editor after opening
        // the same document twice.
        delete editor;
    }
}

void TestDocumentBrowserKeys::cleanupTestCase()
{
    // The window connected to the bus goes before the component that carries it. The server is
    // still alive here, in case closing the component sends something.
    m_keyring.reset();
    m_component.reset();
    KeyClock::useSystemClock();
}

DocumentBrowserView* TestDocumentBrowserKeys::openThroughManager(FolderKey const& key)
{
    // The new window is found by difference: whichever open window is absent from this earlier
    // list is the one just made. With no new window the result is null, which callers check with
    // QVERIFY.
    QList<DocumentBrowserView*> const before = openWindows<DocumentBrowserView>();
    m_keyring->openInBrowser(key);
    for (DocumentBrowserView* window : openWindows<DocumentBrowserView>()) {
        if (!before.contains(window)) {
            return window;
        }
    }
    return nullptr;
}

DocumentBrowserView* TestDocumentBrowserKeys::openFromConsole()
{
    QList<DocumentBrowserView*> const before = openWindows<DocumentBrowserView>();
    QAction* const open = findAction(openWindows<ConsoleView>().value(0), "Document Browser...");
    if (!open) {
        return nullptr;
    }
    // Enabled by the log-on, which this test leaves out.
    open->setEnabled(true);
    // QAction::trigger does nothing on a disabled action, so the action has to be enabled first.
    // The window is open when trigger returns, and the loop below finds it as in
    // openThroughManager.
    open->trigger();
    for (DocumentBrowserView* window : openWindows<DocumentBrowserView>()) {
        if (!before.contains(window)) {
            return window;
        }
    }
    return nullptr;
}

void TestDocumentBrowserKeys::scriptKeys(std::vector<FolderKey> const& folderKeys,
                                         std::vector<DocumentKey> const& documentKeys)
{
    // Queues the two replies that opening one folder key uses up. An empty vector still queues a
    // reply, one without records, so the listing succeeds and shows nothing instead of going
    // unanswered by the script.
    script(common::SelectFolderKeyOp, folderKeys, &SelectFolderKeyReply::add_folder_key);
    script(common::SelectDocumentKeyOp, documentKeys, &SelectDocumentKeyReply::add_document_key);
}

template <typename Reply, typename Record>
void TestDocumentBrowserKeys::script(common::Opcode majorOpcode,
                                     std::vector<Record> const& records,
                                     Record* (Reply::*add)())
{
    // Reply is deduced from the member pointer: passing &SelectFolderKeyReply::add_folder_key
    // makes this a SelectFolderKeyReply. The add function returns a pointer to the new element,
    // into which the record is copied.
    Reply reply;
    for (Record const& record : records) {
        *(reply.*add)() = record;
    }
    ScriptedReply scripted;
    scripted.reply = reply.SerializeAsString();
    m_server->queueReply(majorOpcode, scripted);
}

// Returns copies in the order of arrival, so checks on sent[0] and sent[1] also test the order of
// sending. Other traffic is left out, which keeps the exact counts meaningful; an opcode missing
// from the list is not noticed at all.
std::vector<testserver::RecordedRequest> TestDocumentBrowserKeys::requestsOf(
    std::initializer_list<std::uint32_t> majorOpcodes) const
{
    std::vector<testserver::RecordedRequest> found;
    for (testserver::RecordedRequest const& request : m_server->requests()) {
        if (std::find(majorOpcodes.begin(), majorOpcodes.end(), request.header.majorOpcode) != majorOpcodes.end()) {
            found.push_back(request);
        }
    }
    return found;
}

void TestDocumentBrowserKeys::chooseItem(DocumentBrowserView* window, int row, char const* action)
{
    // The row counts all items of the pane from zero, whatever their type, and item() gives null
    // past the end. A failed QVERIFY returns from this helper only: the test is marked as failed,
    // but the caller goes on with its next line.
    MainPaneListWidget* const pane = mainPane(window);
    QVERIFY(pane->item(row));
    panetesting::Click(*pane, pane->item(row));
    QAction* const chosen = menuAction(window, action);
    // Checked after the click, because the selection decides whether the action is available.
    // Triggering a disabled action would silently do nothing, and the failure would show up later
    // as a missing request.
    QVERIFY(chosen && chosen->isEnabled());
    chosen->trigger();
}

void TestDocumentBrowserKeys::clickSideItem(DocumentBrowserView* window, int itemType)
{
    SidePaneListWidget* const pane = sidePane(window);
    // Takes the first item of the type from the top, so with several folder key shortcuts it is
    // the uppermost one that is clicked.
    for (int row = 0; row < pane->count(); ++row) {
        if (pane->item(row)->type() == itemType) {
            panetesting::Click(*pane, pane->item(row));
            return;
        }
    }
    QFAIL("the side pane shows no such item");
}

QAction* TestDocumentBrowserKeys::menuAction(DocumentBrowserView const* window, QString const& text)
{
    // Walks the menus breadth first: an entry with a submenu is replaced by that menu's entries at
    // the end of the queue, and only entries without a submenu are compared. The text must match
    // in full, including the dots of "Search...".
    QList<QAction*> entries = window->menuBar()->actions();
    while (!entries.isEmpty()) {
        QAction* const entry = entries.takeFirst();
        if (entry->menu()) {
            entries << entry->menu()->actions();
        } else if (entry->text() == text) {
            return entry;
        }
    }
    return nullptr;
}

MainPaneListWidget* TestDocumentBrowserKeys::mainPane(DocumentBrowserView const* window)
{
    return window->findChild<MainPaneListWidget*>();
}

SidePaneListWidget* TestDocumentBrowserKeys::sidePane(DocumentBrowserView const* window)
{
    return window->findChild<SidePaneListWidget*>();
}

QList<int> TestDocumentBrowserKeys::itemTypes(QListWidget const* pane)
{
    // Keeps row order, so comparing with an expected list checks the number, the kinds and the
    // order of the items at once.
    QList<int> types;
    for (int row = 0; row < pane->count(); ++row) {
        types << pane->item(row)->type();
    }
    return types;
}

QString TestDocumentBrowserKeys::countDown(DocumentBrowserView const* window)
{
    // Joins the texts of all labels on the status bar, so an empty result means that no count-down
    // is shown. A message set with showMessage is not a label and has to be read through
    // currentMessage.
    QString text;
    for (QLabel const* label : window->statusBar()->findChildren<QLabel*>()) {
        text += label->text();
    }
    return text;
}

void TestDocumentBrowserKeys::folderKeyListsWhatItReaches_data()
{
    // The duration is in seconds and shown as hours and minutes: 7200 gives [02:00], 5400 gives
    // [01:30], and 0 means no limit and no count-down. The numbers carry the suffix u because Qt
    // Test requires each value to have its column's type.
    QTest::addColumn<bool>("search");
    QTest::addColumn<unsigned>("session");
    QTest::addColumn<QString>("countDown");

    QTest::newRow("search granted, no session limit") << true << 0u << "";
    QTest::newRow("no search, two hours") << false << 7200u << "Session Duration [02:00]";
    QTest::newRow("elapsed session starts again in full") << true << 5400u << "Session Duration [01:30]";
}

void TestDocumentBrowserKeys::folderKeyListsWhatItReaches()
{
    QFETCH(bool, search);
    QFETCH(unsigned, session);
    QFETCH(QString, countDown);

    FolderKey key = MakeFolderKey(30, "Shared");
    FolderKeyWriter writer(key);
    writer.setPermission(FolderKeyProxy::SearchFolderContents, search);
    writer.setSessionDuration(session);
    // The value 5400 doubles as the mark of the third row. Its earlier session began at 09:00:00
    // and ended 5400 seconds later, at 10:30:00; the row still expects the full 01:30, not a
    // remainder.
    if (session == 5400u) {
        // Opened before, and the session it allowed is over.
        key.mutable_folder_key_security_descriptor()->set_session_date("2026-07-15 09:00:00");
    }

    // Has to exist before the window is opened, since a modal box would otherwise hold up the call
    // that opens it. It also records the boxes, which lets the test show that there were none.
    ModalBoxCloser const closer;
    scriptKeys({MakeFolderKey(31, "Inner")}, {MakeDocumentKey(41, "Plan", false)});
    DocumentBrowserView* const window = openThroughManager(key);
    QVERIFY(window);
    QVERIFY(closer.seen().isEmpty());

    // Folder keys are asked for first and document keys second; failedFolderKeyListingIsToldOnce
    // depends on the same order.
    std::vector<testserver::RecordedRequest> const sent =
        requestsOf({common::SelectFolderKeyOp, common::SelectDocumentKeyOp});
    QCOMPARE(sent.size(), std::size_t(2));
    QCOMPARE(sent[0].header.majorOpcode, std::uint32_t(common::SelectFolderKeyOp));
    QCOMPARE(sent[0].header.minorOpcode, std::uint32_t(common::ListFolderKeysOp));
    // The 30 is the id of the folder the opened key belongs to. The listing is limited to keys
    // held by the logged-on user that have not expired by the server's clock.
    QCOMPARE(Received(sent[0]).where,
             QString("folder_parent_id = 30 AND folder_key_user_id = 100001 AND "
                     "folder_key_security_descriptor..expiration_date > %1")
                 .arg(ServerNowUtc));
    QCOMPARE(sent[1].header.majorOpcode, std::uint32_t(common::SelectDocumentKeyOp));
    QCOMPARE(sent[1].header.minorOpcode, std::uint32_t(common::ListDocumentKeysOp));

    QCOMPARE(itemTypes(mainPane(window)), QList<int>({FolderKeyType, DocumentKeyType}));
    // Opening through the manager also adds a shortcut for the key to the side pane and makes it
    // the current item.
    QListWidgetItem const* const shortcut = sidePane(window)->currentItem();
    QVERIFY(shortcut);
    QCOMPARE(shortcut->type(), int(FolderKeyType));
    QCOMPARE(menuAction(window, "Search...")->isEnabled(), search);
    // The fetched variable countDown hides the method of the same name, so the method is called
    // through this.
    QCOMPARE(this->countDown(window), countDown);
}

// The window opened for the key stays, with the key's shortcut and nothing
// listed.
void TestDocumentBrowserKeys::refusedFolderKeyLeavesWindowEmpty()
{
    FolderKey key = MakeFolderKey(30, "Shared");
    FolderKeyWriter(key).setActive(false);
    // The key has a session limit on purpose: the empty count-down at the end then shows that a
    // refused key starts no session, which a key without a limit could not show.
    FolderKeyWriter(key).setSessionDuration(7200);

    ModalBoxCloser const closer;
    DocumentBrowserView* const window = openThroughManager(key);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(closer.seen().size(), 1);
    QCOMPARE(closer.seen()[0].title, QString("Access Denied"));
    QCOMPARE(closer.seen()[0].text, QString("The key is not active."));
    // The refusal comes before anything is listed, so neither of the two key requests may have
    // been sent.
    QVERIFY(requestsOf({common::SelectFolderKeyOp, common::SelectDocumentKeyOp}).empty());
    QCOMPARE(mainPane(window)->count(), 0);
    QCOMPARE(itemTypes(sidePane(window)).count(int(FolderKeyType)), 1);
    QVERIFY(countDown(window).isEmpty());
}

// Each row: whether the manager opens the key in the window it made for it
// or the user clicks the key's shortcut, and which of the two listings
// fails and how.
void TestDocumentBrowserKeys::failedFolderKeyListingIsToldOnce_data()
{
    QTest::addColumn<bool>("throughManager");
    // 0 makes the folder key listing fail, 1 the document key listing. The number is also used to
    // work out how many requests to expect.
    QTest::addColumn<int>("failing");
    QTest::addColumn<ScriptedReply>("failure");

    ScriptedReply const refused = testsupport::RefusedReply();
    // The two failures differ in kind: the refused reply carries an error from the server, while
    // this one has a body that the window is expected to be unable to parse.
    ScriptedReply unreadable;
    unreadable.reply = std::string("\x5a\xff\xff", 3);

    QTest::newRow("opened by the manager, folder keys refused") << true << 0 << refused;
    QTest::newRow("opened by the manager, document keys unreadable") << true << 1 << unreadable;
    QTest::newRow("chosen in the side pane, folder keys unreadable") << false << 0 << unreadable;
    QTest::newRow("chosen in the side pane, document keys refused") << false << 1 << refused;
}

// What a folder key reaches is listed whole or not at all. The manager
// opens the key while the bus delivers the request for the window, where no
// box may open: the status bar says that the list could not be read. The
// user's click on the shortcut is no delivery: a box says it.
void TestDocumentBrowserKeys::failedFolderKeyListingIsToldOnce()
{
    QFETCH(bool, throughManager);
    QFETCH(int, failing);
    QFETCH(ScriptedReply, failure);

    FolderKey const key = MakeFolderKey(30, "Shared");
    if (failing == 0) {
        m_server->queueReply(common::SelectFolderKeyOp, failure);
    } else {
        // The first listing succeeds with one key here, so an empty main pane at the end proves
        // that records already read are not shown when the second listing fails.
        script(common::SelectFolderKeyOp, std::vector<FolderKey>{MakeFolderKey(31, "Inner")},
               &SelectFolderKeyReply::add_folder_key);
        m_server->queueReply(common::SelectDocumentKeyOp, failure);
    }
    // Qt Test fails a test whose announced message does not appear, so this checks the warning as
    // well as silencing it. A majorErcode of 3 marks the refused reply, logged as a failed listing
    // with 30 or 32 in brackets; the unreadable reply is logged as dropped.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(failure.majorErcode == 3 ? "^A document browser listing \\(3[02]\\) failed"
                                                                     : "^The document browser dropped a Select"));
    ModalBoxCloser const closer;
    DocumentBrowserView* window = nullptr;
    if (throughManager) {
        window = openThroughManager(key);
        QVERIFY(window);
    } else {
        window = openFromConsole();
        QVERIFY(window);
        // Emits the window's own signal to put the shortcut in the side pane. Nothing is listed
        // until the click that follows.
        emit window->addFolderKeyShortcutItem(key);
        clickSideItem(window, FolderKeyType);
    }

    // Listing stops at the first failure: with failing 0 just the folder key request is sent,
    // making 1, and with failing 1 both are, making 2.
    QCOMPARE(requestsOf({common::SelectFolderKeyOp, common::SelectDocumentKeyOp}).size(), std::size_t(failing + 1));
    QCOMPARE(mainPane(window)->count(), 0);
    QString const told("The list could not be read from the server. Please try again.");
    // The text appears in exactly one of the two places. Comparing the whole list of box texts
    // also rules out a second box.
    QCOMPARE(window->statusBar()->currentMessage(), throughManager ? told : QString());
    QCOMPARE(closer.texts(), throughManager ? QStringList() : QStringList{told});
}

// A click on the key's shortcut opens it again: the pane is emptied and the
// count-down stopped before the passcode is asked, and a cancelled keypad
// sends nothing.
void TestDocumentBrowserKeys::passcodeOfFolderKeyIsAskedEveryTime()
{
    FolderKey key = MakeFolderKey(30, "Shared");
    FolderKeyWriter(key).setPassword(keytesting::EncodedPasscode(Passcode));
    FolderKeyWriter(key).setSessionDuration(7200);

    DocumentBrowserView* window = nullptr;
    {
        // Each attempt has a closer in a scope of its own, so seen() starts empty and the way of
        // answering the keypad applies to that attempt alone.
        ModalBoxCloser const closer(passcodekeypad::typePasscode(Passcode));
        scriptKeys({MakeFolderKey(31, "Inner")}, {MakeDocumentKey(41, "Plan", false)});
        window = openThroughManager(key);
        QVERIFY(window);
        QCOMPARE(closer.seen().size(), 1);
        QCOMPARE(closer.seen()[0].title, QString("Set Passcode"));
    }
    QCOMPARE(mainPane(window)->count(), 2);
    QCOMPARE(countDown(window), QString("Session Duration [02:00]"));

    // From here the record is not cleared again, so the later checks for no requests cover both
    // the cancelled and the wrong passcode.
    m_server->clearRequests();
    {
        // Made without a passcode to type, this closer just dismisses the keypad, which is the
        // cancelled case.
        ModalBoxCloser const closer;
        clickSideItem(window, FolderKeyType);
        QCOMPARE(closer.seen().size(), 1);
        QCOMPARE(closer.seen()[0].title, QString("Set Passcode"));
    }
    QCOMPARE(mainPane(window)->count(), 0);
    QVERIFY(countDown(window).isEmpty());
    QVERIFY(requestsOf({common::SelectFolderKeyOp, common::SelectDocumentKeyOp}).empty());

    {
        ModalBoxCloser const closer(passcodekeypad::typePasscode("8642"));
        clickSideItem(window, FolderKeyType);
        // The keypad itself is seen first, so the message about the wrong passcode is the last
        // text.
        QCOMPARE(closer.texts().last(),
                 QString("The user name or password you have entered is invalid. Please try again."));
    }
    QVERIFY(requestsOf({common::SelectFolderKeyOp, common::SelectDocumentKeyOp}).empty());

    {
        ModalBoxCloser const closer(passcodekeypad::typePasscode(Passcode));
        // The reply differs from the first one, a single document key instead of a folder key and
        // a document key, so the final check cannot pass on items left from the first opening.
        scriptKeys({}, {MakeDocumentKey(42, "Budget", false)});
        clickSideItem(window, FolderKeyType);
    }
    // Two requests since the record was cleared: both belong to this attempt, and the two before
    // it added none.
    QCOMPARE(requestsOf({common::SelectFolderKeyOp, common::SelectDocumentKeyOp}).size(), std::size_t(2));
    QCOMPARE(itemTypes(mainPane(window)), QList<int>({DocumentKeyType}));
}

void TestDocumentBrowserKeys::folderKeyInsideFolderKeyOpensFromMainPane()
{
    scriptKeys({MakeFolderKey(31, "Inner")}, {});
    DocumentBrowserView* const window = openThroughManager(MakeFolderKey(30, "Shared"));
    QVERIFY(window);
    // Drops the two requests of the outer key, so those counted below come from opening the inner
    // one.
    m_server->clearRequests();

    scriptKeys({}, {MakeDocumentKey(43, "Notes", false)});
    chooseItem(window, 0, "Open");

    std::vector<testserver::RecordedRequest> const sent =
        requestsOf({common::SelectFolderKeyOp, common::SelectDocumentKeyOp});
    QCOMPARE(sent.size(), std::size_t(2));
    // The condition names folder 31, the inner key's folder, not 30, from which the window was
    // opened.
    QCOMPARE(Received(sent[1]).where,
             QString("document_folder_id = 31 AND document_key_user_id = 100001 AND "
                     "document_key_security_descriptor..expiration_date > %1")
                 .arg(ServerNowUtc));
    QCOMPARE(itemTypes(mainPane(window)), QList<int>({DocumentKeyType}));
    // The inner key gets a shortcut of its own beside the outer one, and the check on the current
    // item shows that it is the one selected.
    QCOMPARE(itemTypes(sidePane(window)).count(int(FolderKeyType)), 2);
    std::optional<FolderKey> const current = ItemRecord<FolderKey>(*sidePane(window)->currentItem());
    QVERIFY(current);
    QCOMPARE(current->folder_key_folder_id(), std::uint32_t(31));
}

// The first opening of a new key clears its mark on the server; the reply
// refreshes the item, so the next opening sends the select alone.
void TestDocumentBrowserKeys::documentKeyOpensFromMainPaneAndLosesNewMark()
{
    scriptKeys({}, {MakeDocumentKey(41, "Plan", true)});
    DocumentBrowserView* const window = openThroughManager(MakeFolderKey(30, "Shared"));
    QVERIFY(window);
    QVERIFY(mainPane(window)->item(0)->font().bold());
    m_server->clearRequests();
    // The document the key opens, for each of the two openings.
    Document plan;
    plan.set_document_id(41);
    plan.set_document_name("Plan");
    script(common::SelectDocumentOp, std::vector<Document>{plan}, &SelectDocumentReply::add_document);
    script(common::SelectDocumentOp, std::vector<Document>{plan}, &SelectDocumentReply::add_document);

    chooseItem(window, 0, "Open");
    // The document is asked for before the key is updated. Both requests carry the minor opcode
    // OpenDocumentKeyOp, so the major opcode tells them apart.
    std::vector<testserver::RecordedRequest> sent = requestsOf({common::SelectDocumentOp, common::UpdateDocumentKeyOp});
    QCOMPARE(sent.size(), std::size_t(2));
    QCOMPARE(sent[0].header.majorOpcode, std::uint32_t(common::SelectDocumentOp));
    QCOMPARE(sent[0].header.minorOpcode, std::uint32_t(common::OpenDocumentKeyOp));
    QCOMPARE(keytesting::Parsed<SelectDocumentRequest>(sent[0].body).document_key().document_key_document_id(),
             std::uint32_t(41));
    QCOMPARE(sent[1].header.majorOpcode, std::uint32_t(common::UpdateDocumentKeyOp));
    QCOMPARE(sent[1].header.minorOpcode, std::uint32_t(common::OpenDocumentKeyOp));
    // Unopened was the one property set on this key, so clearing it leaves 0.
    QCOMPARE(keytesting::Parsed<UpdateDocumentKeyRequest>(sent[1].body).document_key().document_key_properties(), 0u);
    QVERIFY(!mainPane(window)->item(0)->font().bold());

    m_server->clearRequests();
    chooseItem(window, 0, "Open");
    // The filter still includes the update opcode, so a repeated update would make the count 2 and
    // fail the test.
    sent = requestsOf({common::SelectDocumentOp, common::UpdateDocumentKeyOp});
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent[0].header.majorOpcode, std::uint32_t(common::SelectDocumentOp));
    // Opened in one editor, raised the second time.
    QList<DocumentEditorView*> const editors = openWindows<DocumentEditorView>();
    QCOMPARE(editors.size(), 1);
    QCOMPARE(editors.front()->getDocument().document_id(), std::uint32_t(41));
}

void TestDocumentBrowserKeys::keyListingsAsReceived_data()
{
    QTest::addColumn<Route>("route");
    QTest::addColumn<Listing>("expected");

    // The columns for keys the user holds, which name the folder or document; the keyring rows ask
    // for the holders' names instead. Both strings serve more than one route.
    std::string const heldFolderKeys = ExpectedColumns<FolderKeyColumns>(
        {"folder_key_folder_id", "folder_key_user_id", "folder_key_folder_name=folder_name"},
        "folder_key_security_descriptor", &FolderKeyColumns::mutable_folder_key_security_descriptor);
    std::string const heldDocumentKeys = ExpectedColumns<DocumentKeyColumns>(
        {"document_key_document_id", "document_key_user_id", "document_key_document_name=document_name",
         "document_key_document_revision", "document_key_properties"},
        "document_key_security_descriptor", &DocumentKeyColumns::mutable_document_key_security_descriptor);
    // The marker %1 occurs twice and one arg() call fills both: held.arg("folder") gives " AND
    // folder_key_user_id = 100001 AND folder_key_security_descriptor..expiration_date > " followed
    // by the server's time expression.
    QString const held =
        QString(" AND %1_key_user_id = 100001 AND %1_key_security_descriptor..expiration_date > ") + ServerNowUtc;

    // The user's own folder 12 and document 21, from the Home Folder.
    auto const fromHomeFolder = [this](int row) {
        // Routes run after this function has returned, so they capture row by value and the test
        // object by pointer. A reference to a local variable here would be dangling by then.
        return Route([this, row](DocumentBrowserView* window) {
            Folder projects;
            projects.set_folder_id(12);
            projects.set_folder_user_id(UserId);
            projects.set_folder_name("Projects");
            Document plan;
            plan.set_document_id(21);
            plan.set_document_user_id(UserId);
            plan.set_document_name("Plan");
            script(common::SelectFolderOp, std::vector<Folder>{projects}, &SelectFolderReply::add_folder);
            script(common::SelectDocumentOp, std::vector<Document>{plan}, &SelectDocumentReply::add_document);
            // The click on the Home Folder uses up the two replies queued above and fills the main
            // pane, with the folder in row 0 and the document in row 1.
            clickSideItem(window, HomeFolderType);
            chooseItem(window, row, "Open Keyring...");
        });
    };
    // A keyring lists everyone who holds a key to one object, so its condition has no user and no
    // expiry part, and it is ordered by the holders' names. The request also carries the object's
    // id and name.
    Listing folderKeyring{
        common::SelectFolderKeyOp,
        common::OpenFolderKeyringOp,
        "vesk_folder_key join vesk_user on folder_key_user_id = user_id",
        "folder_key_folder_id = 12",
        "user_last_name, user_middle_name, user_first_name",
        12,
        "Projects",
        ExpectedColumns<FolderKeyColumns>(
            {"folder_key_folder_id", "folder_key_user_id", "folder_key_user_last_name=user_last_name",
             "folder_key_user_first_name=user_first_name", "folder_key_user_middle_name=user_middle_name"},
            "folder_key_security_descriptor", &FolderKeyColumns::mutable_folder_key_security_descriptor)};
    QTest::newRow("keyring of a folder") << fromHomeFolder(0) << folderKeyring;
    Listing documentKeyring{
        common::SelectDocumentKeyOp,
        common::OpenDocumentKeyringOp,
        "vesk_document_key join vesk_user on document_key_user_id = user_id",
        "document_key_document_id = 21",
        "user_last_name, user_middle_name, user_first_name",
        21,
        "Plan",
        ExpectedColumns<DocumentKeyColumns>(
            {"document_key_document_id", "document_key_user_id", "document_key_user_last_name=user_last_name",
             "document_key_user_first_name=user_first_name", "document_key_user_middle_name=user_middle_name",
             "document_key_document_revision", "document_key_properties"},
            "document_key_security_descriptor", &DocumentKeyColumns::mutable_document_key_security_descriptor)};
    QTest::newRow("keyring of a document") << fromHomeFolder(1) << documentKeyring;

    // Another user's grants, through Home Groups, a group and its member.
    Route const fromUser = [this](DocumentBrowserView* window) {
        GroupKey team;
        team.set_group_key_group_id(5);
        team.set_group_key_user_id(UserId);
        team.set_group_key_group_name("Team");
        User owner;
        owner.set_user_id(OwnerId);
        owner.set_user_first_name("Ada");
        owner.set_user_last_name("Lovelace");
        script(common::SelectGroupKeyOp, std::vector<GroupKey>{team}, &SelectGroupKeyReply::add_group_key);
        // The click lists the user's groups, and opening the group in row 0 then lists its
        // members. Each reply is queued just before the step that needs it.
        clickSideItem(window, HomeGroupsType);
        script(common::SelectUserOp, std::vector<User>{owner}, &SelectUserReply::add_user);
        chooseItem(window, 0, "Open");
        // Only the requests sent by opening the member in row 0 are left to be counted.
        m_server->clearRequests();
        chooseItem(window, 0, "Open");
    };
    // The condition joins the owner, 100002, with parent folder 0. No single object is named, so
    // the id and name stay at the message defaults of 0 and an empty string.
    QTest::newRow("folder keys granted by a user")
        << fromUser
        << Listing{common::SelectFolderKeyOp,
                   common::ListFolderKeysOp,
                   "vesk_folder_key join vesk_folder on folder_key_folder_id = folder_id",
                   "folder_user_id = 100002 AND folder_parent_id = 0" + held.arg("folder"),
                   "folder_name",
                   0,
                   "",
                   heldFolderKeys};
    QTest::newRow("document keys granted by a user")
        << fromUser
        << Listing{common::SelectDocumentKeyOp,
                   common::ListDocumentKeysOp,
                   "vesk_document_key join vesk_document on document_key_document_id = document_id",
                   "document_user_id = 100002 AND document_folder_id = 0" + held.arg("document"),
                   "document_name",
                   0,
                   "",
                   heldDocumentKeys};

    // Through the folder key of folder 30.
    Route const fromFolderKey = [this](DocumentBrowserView* window) {
        FolderKey const shared = MakeFolderKey(30, "Shared");
        emit window->addFolderKeyShortcutItem(shared);
        // Both replies are empty but successful: a failed folder key listing would keep the
        // document key request, which the last row checks, from being sent.
        scriptKeys({}, {});
        clickSideItem(window, FolderKeyType);
    };
    QTest::newRow("folder keys inside a folder key's folder")
        << fromFolderKey
        << Listing{common::SelectFolderKeyOp,
                   common::ListFolderKeysOp,
                   "vesk_folder_key join vesk_folder on folder_key_folder_id = folder_id",
                   "folder_parent_id = 30" + held.arg("folder"),
                   "folder_name",
                   0,
                   "",
                   heldFolderKeys};
    QTest::newRow("document keys inside a folder key's folder")
        << fromFolderKey
        << Listing{common::SelectDocumentKeyOp,
                   common::ListDocumentKeysOp,
                   "vesk_document_key join vesk_document on document_key_document_id = document_id",
                   "document_folder_id = 30" + held.arg("document"),
                   "document_name",
                   0,
                   "",
                   heldDocumentKeys};
}

void TestDocumentBrowserKeys::keyListingsAsReceived()
{
    QFETCH(Route, route);
    QFETCH(Listing, expected);

    DocumentBrowserView* const window = openFromConsole();
    QVERIFY(window);
    route(window);

    std::vector<testserver::RecordedRequest> const sent = requestsOf({expected.majorOpcode});
    // Looks at the expected opcode alone. A route may send both listings, and each of its two rows
    // then checks one of them.
    QCOMPARE(sent.size(), std::size_t(1));
    Listing const listing = Received(sent[0]);
    // The fields are compared one by one, so a failure names the part of the request that differs.
    QCOMPARE(listing.minorOpcode, expected.minorOpcode);
    QCOMPARE(listing.table, expected.table);
    QCOMPARE(listing.where, expected.where);
    QCOMPARE(listing.orderBy, expected.orderBy);
    QCOMPARE(listing.objectId, expected.objectId);
    QCOMPARE(listing.objectName, expected.objectName);
    QCOMPARE(listing.columns, expected.columns);
}

// QTEST_MAIN supplies a main with the QApplication that the widgets need. The class with Q_OBJECT
// is declared in a source file, not a header, so its moc file is included after it.
QTEST_MAIN(TestDocumentBrowserKeys)
#include "tst_documentbrowserkeys.moc"
