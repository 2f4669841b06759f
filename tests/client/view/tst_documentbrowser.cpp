/*
 * Runs document browser windows inside the assembled program against a loopback server. The
 * server, the component tree, the console and a second sending window are built once and shared,
 * while the browsers are opened per test through the console's action and deleted afterwards. A
 * test queues replies by major opcode, then clicks in a pane or sends from the other window, and
 * compares the window's signals, rows and actions with what the server recorded. Replies have to
 * be queued before the step that sends the request, and the tests run in their declared order
 * because stored settings carry over from one to the next.
 */
#include "support/applicationidentity.h"
#include "support/consoletesting.h"
#include "support/failedchange.h"
#include "support/modalboxcloser.h"
#include "support/testsession.h"

#include "application/applicationcomponent.h"
#include "component/clockcomponent.h"
#include "view/consoleview.h"
#include "view/documentbrowserview.h"
#include "view/documenteditorview.h"
#include "view/mainpanelistwidget.h"
#include "view/sidepanelistwidget.h"

#include "core/lib/registry.h"
#include "gui/abstract/abstractviewwindow.h"
#include "gui/lib/itemdata.h"
#include "network/cryptographer.h"
#include "network/messagedispatcher.h"
#include "resources/translations/translations.h"
#include "testserver/testserver.h"

#include "deletedocumentrequest.pb.h"
#include "deletefolderrequest.pb.h"
#include "insertdocumentreply.pb.h"
#include "insertdocumentrequest.pb.h"
#include "insertfolderreply.pb.h"
#include "insertfolderrequest.pb.h"
#include "openfolderkeyrequest.pb.h"
#include "selectdocumentkeyreply.pb.h"
#include "selectdocumentreply.pb.h"
#include "selectdocumentrequest.pb.h"
#include "selectfolderkeyreply.pb.h"
#include "selectfolderreply.pb.h"
#include "selectfolderrequest.pb.h"
#include "selectgroupkeyreply.pb.h"
#include "selectgroupkeyrequest.pb.h"
#include "selectuserreply.pb.h"
#include "selectuserrequest.pb.h"
#include "updatedocumentkeyrequest.pb.h"
#include "updatedocumentrequest.pb.h"
#include "updatefolderrequest.pb.h"

#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolBar>
#include <QTranslator>
#include <QtTest>

#include <map>
#include <memory>
#include <vector>

using namespace consoletesting;
using testserver::ScriptedReply;

// Lets a whole scripted reply be a test data column, as in the failing listings and the documents
// that do not open.
Q_DECLARE_METATYPE(testserver::ScriptedReply)

namespace {

// Owner of the records made below and the user of the session. The expected where clauses spell
// the number out, as in "folder_user_id = 100001", so they have to change with it.
const std::uint32_t UserId = 100001;
const std::uint32_t SessionId = 4711;

// Parent 0 stands for the Home Folder, matching the "folder_parent_id = 0" clause expected of its
// listing. An id of 0 is used for a folder that has not been stored yet.
Folder folder(std::uint32_t id, std::uint32_t parentId, char const* name)
{
    Folder record;
    record.set_folder_id(id);
    record.set_folder_user_id(UserId);
    record.set_folder_parent_id(parentId);
    record.set_folder_name(name);
    return record;
}

// Folder id 0 places the document in the Home Folder. Only the identifying fields are set; a test
// that needs a description or a security descriptor adds it itself.
Document document(std::uint32_t id, std::uint32_t folderId, char const* name)
{
    Document record;
    record.set_document_id(id);
    record.set_document_user_id(UserId);
    record.set_document_folder_id(folderId);
    record.set_document_name(name);
    return record;
}

User user(std::uint32_t id, char const* first, char const* last)
{
    User record;
    record.set_user_id(id);
    record.set_user_first_name(first);
    record.set_user_last_name(last);
    return record;
}

// The key belongs to the session's user, while groupId names the group; the spies later report
// this group id for the row.
GroupKey groupKey(std::uint32_t groupId, char const* name)
{
    GroupKey record;
    record.set_group_key_group_id(groupId);
    record.set_group_key_user_id(UserId);
    record.set_group_key_group_name(name);
    return record;
}

// The permissions decide whether a shortcut to the key allows a search: selectionSwitchesActions
// uses 0x41 and 0x3F for the two cases.
FolderKey folderKey(std::uint32_t folderId, char const* name, std::uint32_t permissions)
{
    FolderKey record;
    record.set_folder_key_folder_id(folderId);
    record.set_folder_key_user_id(UserId);
    record.set_folder_key_folder_name(name);
    record.mutable_folder_key_security_descriptor()->set_permissions(permissions);
    return record;
}

template <typename Record>
Record parsed(std::string const& bytes)
{
    Record record;
    if (!record.ParseFromString(bytes)) {
        // Warns and goes on with what was read. QVERIFY cannot be used in a function that returns
        // a value, and the caller's comparisons fail on the missing fields anyway.
        qWarning("A recorded request does not parse.");
    }
    return record;
}

// The ids of the records a spy on one of the window's pane signals saw.
template <typename Record>
std::vector<std::uint32_t> ids(QSignalSpy const& spy)
{
    std::vector<std::uint32_t> result;
    for (QList<QVariant> const& arguments : spy) {
        // Each pane signal carries its record as the first argument, and RecordItem picks the id
        // that fits the record type. The result keeps the order of emission, so it also checks the
        // order of the rows.
        result.push_back(RecordItem<Record>::id(arguments.at(0).value<Record>()));
    }
    return result;
}

using Ids = std::vector<std::uint32_t>;

// An action of the window itself, not one of its panes' context menus,
// which carry the same texts.
QAction* windowAction(QWidget const* window, QString const& text)
{
    // Only direct children are searched, which keeps out the equally named actions that belong to
    // the panes.
    for (QAction* action : window->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

// Another window of the program on the bus: the console's restore wizard,
// a keyring window or a browser of another kind. Its requests travel the
// real bus to the server like any window's.
class OtherWindow : public AbstractViewWindow
{
public:
    OtherWindow()
        : AbstractViewWindow(nullptr)
    {
    }

    // Serializes the message and emits it as a request of this window. The tests check the effect
    // right after the call, so the whole exchange is expected to be finished when it returns.
    void send(common::Opcode majorOpcode, common::Opcode minorOpcode, google::protobuf::MessageLite const& request)
    {
        emit deliverRequest(majorOpcode, minorOpcode, request.SerializeAsString());
    }
};

// The action states in the order NewFolder, NewDocument, OpenItem, CopyItem,
// PasteItem, DeleteItem, RenameItem, OpenItemKeyring, FolderDocumentSearchItem.
using Enabled = QVector<bool>;
// Must keep the same order and length as the Enabled lists: enabled() walks this array, and
// position 4, say, is Paste in each expected row.
char const* const ItemActions[] = {"Folder...", "Document...",     "Open",     "Copy", "Paste", "Delete",
                                   "Rename...", "Open Keyring...", "Search..."};

} // namespace

// Stands outside the unnamed namespace because the macro specializes a template of Qt's and has to
// be used at global scope.
Q_DECLARE_METATYPE(Enabled)

// Document browser windows opened from the console on the whole bus, every
// exchange going to the loopback test server. The session is set up as a
// log-on leaves it.
class TestDocumentBrowser : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test; what it builds is shared by all tests up to
    // cleanupTestCase.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void consoleActionOpensNewEmptyWindow();
    void menusAndToolBarHoldTheActions();
    void selectionSwitchesActions_data();
    void selectionSwitchesActions();
    void clipboardWatchFollowsEveryCopy();
    void currentFolderIsTheSidePanesFolder();
    void homeFolderListsFoldersThenDocuments();
    void listingFillsOnlyTheWindowThatAsked();
    void failedListingAddsNothing_data();
    void failedListingAddsNothing();
    void listedItemsKeepTheWholeRecords();
    void listingShowsTheWaitCursorWhileItsRowsGoIn_data();
    void listingShowsTheWaitCursorWhileItsRowsGoIn();
    void groupsAndMembersLeaveOutTheUser();
    void documentOpensWithBodyAndNothingListed();
    void documentThatDoesNotOpenIsTold_data();
    void documentThatDoesNotOpenIsTold();
    void changesReachEveryWindowShowingTheFolder();
    void managerOpensOneWindowPerKey_data();
    void managerOpensOneWindowPerKey();
    void geometryOfLastClosedWindowIsRestored();
    void clockTickWithoutCountDownChangesNothing();

private:
    void setUpSession();
    DocumentBrowserView* openWindow();
    // The last parameter is the generated add function of the reply's repeated field, so one
    // helper can fill replies of every listing.
    template <typename Reply, typename Record>
    void script(common::Opcode majorOpcode, std::vector<Record> const& records, Record* (Reply::*add)());
    std::vector<testserver::RecordedRequest> requestsOf(std::uint32_t majorOpcode) const;
    static void clickSideItem(DocumentBrowserView* window, int itemType);
    static void chooseHomeFolder(DocumentBrowserView* window);
    // Selects the main pane's item in that row and chooses the window's Open.
    static void openMainPaneItem(DocumentBrowserView* window, int row);
    static MainPaneListWidget* mainPane(DocumentBrowserView const* window);
    static SidePaneListWidget* sidePane(DocumentBrowserView const* window);
    static Enabled enabled(DocumentBrowserView const* window);

    // Kept as a member so that it lasts through all tests; a destroyed translator is removed from
    // the application.
    QTranslator m_translator;
    // Declared before the component, and members are destroyed in reverse order, so the server
    // outlives the program that talks to it.
    std::unique_ptr<testserver::TestServer> m_server;
    std::unique_ptr<ApplicationComponent> m_component;
    // Found among the open windows after the component was built. It is not owned here, and the
    // guard turns null when the window goes.
    QPointer<ConsoleView> m_console;
    std::unique_ptr<OtherWindow> m_other;
};

void TestDocumentBrowser::initTestCase()
{
    testserver::trustTestAuthority();
    testsupport::SetApplicationIdentity();
    // QSignalSpy can keep only arguments whose types are registered, and the spies here read whole
    // records back from the pane signals.
    RegisterRecordTypes();
    // Tests delete and close windows all the time; the application must not take the last one
    // closed as a reason to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(translations::Install(m_translator));
    // Cleared once and not per test, so the first browser opens with the default geometry, and a
    // stored one stays until geometryOfLastClosedWindowIsRestored reads it.
    QSettings().clear();

    m_server = std::make_unique<testserver::TestServer>();
    // The server has to be listening before setUpSession logs on to it.
    QVERIFY(m_server->start());
    setUpSession();

    m_component = std::make_unique<ApplicationComponent>(nullptr);
    // value(0) gives null for an empty list, so a console that did not open is reported by the
    // next line instead of being read out of bounds.
    m_console = openWindows<ConsoleView>().value(0);
    QVERIFY(m_console);
    m_other = std::make_unique<OtherWindow>();
    // Joins the extra window to the same bus as the real ones; its requests would otherwise go
    // nowhere.
    QVERIFY(ConnectView(m_component.get(), m_other.get()));
}

void TestDocumentBrowser::setUpSession()
{
    // Logs on as UserId, the user whose number then appears in the requests the browsers send.
    QVERIFY(testsupport::LogOnToTestServer(*m_server, UserId, SessionId));
}

void TestDocumentBrowser::init()
{
    // Several tests compare the total number of recorded requests, so what earlier tests sent must
    // not count.
    m_server->clearRequests();
    // The clipboard belongs to the whole application, and a document left on it by an earlier row
    // would enable Paste.
    QApplication::clipboard()->clear();
}

void TestDocumentBrowser::cleanup()
{
    // Runs after failed tests too. A browser left open would hear the changes sent by later tests
    // and turn up in their openWindows() lists.
    for (DocumentBrowserView* window : openWindows<DocumentBrowserView>()) {
        delete window;
    }
    // The documents the manager opened.
    for (DocumentEditorView* editor : openWindows<DocumentEditorView>()) {
        delete editor;
    }
}

void TestDocumentBrowser::cleanupTestCase()
{
    // The extra window is connected to the bus of the component, so it goes first.
    m_other.reset();
    m_component.reset();
}

DocumentBrowserView* TestDocumentBrowser::openWindow()
{
    // The new window is recognized by comparing the open windows before and after, since the
    // action gives nothing back. Null means that the action is missing or that no window came.
    QList<DocumentBrowserView*> const before = openWindows<DocumentBrowserView>();
    QAction* const open = findAction(m_console, "Document Browser...");
    if (!open) {
        return nullptr;
    }
    // Enabled by the log-on, which this test leaves out.
    open->setEnabled(true);
    // The window is looked for straight after this call, so the request has to reach its manager
    // and open the window before trigger() returns.
    open->trigger();
    for (DocumentBrowserView* window : openWindows<DocumentBrowserView>()) {
        if (!before.contains(window)) {
            return window;
        }
    }
    return nullptr;
}

// Builds one successful reply from the records and queues it for the given opcode. Two folders and
// &SelectFolderReply::add_folder give a reply with two rows; an empty vector gives a reply with
// none, which is a valid empty listing.
template <typename Reply, typename Record>
void TestDocumentBrowser::script(common::Opcode majorOpcode,
                                 std::vector<Record> const& records,
                                 Record* (Reply::*add)())
{
    // The add function appends an empty element and returns a pointer to it, and the record is
    // copied into that element, so the reply keeps the order of the vector.
    Reply reply;
    for (Record const& record : records) {
        *(reply.*add)() = record;
    }
    ScriptedReply scripted;
    scripted.reply = reply.SerializeAsString();
    m_server->queueReply(majorOpcode, scripted);
}

// Narrows the record to one major opcode, in the order of arrival, for tests in which other
// requests may have been sent as well.
std::vector<testserver::RecordedRequest> TestDocumentBrowser::requestsOf(std::uint32_t majorOpcode) const
{
    std::vector<testserver::RecordedRequest> found;
    for (testserver::RecordedRequest const& request : m_server->requests()) {
        if (request.header.majorOpcode == majorOpcode) {
            found.push_back(request);
        }
    }
    return found;
}

// Clicks the first item of that type as a user would, so the pane's own handling of the mouse
// runs. The click also starts the listing, so its replies must have been queued by then.
void TestDocumentBrowser::clickSideItem(DocumentBrowserView* window, int itemType)
{
    SidePaneListWidget* const side = sidePane(window);
    for (int row = 0; row < side->count(); ++row) {
        if (side->item(row)->type() == itemType) {
            // The rectangle is in the coordinates of the viewport, which is why the click goes
            // there and not to the list widget itself.
            QRect const rect = side->visualItemRect(side->item(row));
            QTest::mouseClick(side->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
            return;
        }
    }
    // Marks the test as failed but leaves only this helper; the caller's next statement still
    // runs.
    QFAIL("The side pane has no such item.");
}

void TestDocumentBrowser::chooseHomeFolder(DocumentBrowserView* window)
{
    // This click sends a select for the folders and then one for the documents, so a test that
    // wants rows queues up to two replies before it.
    clickSideItem(window, HomeFolderType);
}

void TestDocumentBrowser::openMainPaneItem(DocumentBrowserView* window, int row)
{
    MainPaneListWidget* const pane = mainPane(window);
    QListWidgetItem* const item = pane->item(row);
    QVERIFY(item);
    // The click comes first because Open takes its target and its enabled state from the
    // selection.
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, Qt::NoModifier, pane->visualItemRect(item).center());
    QAction* const open = windowAction(window, "Open");
    QVERIFY(open && open->isEnabled());
    open->trigger();
}

// One main pane is expected in each browser; the search goes through all levels of child widgets.
MainPaneListWidget* TestDocumentBrowser::mainPane(DocumentBrowserView const* window)
{
    return window->findChild<MainPaneListWidget*>();
}

SidePaneListWidget* TestDocumentBrowser::sidePane(DocumentBrowserView const* window)
{
    return window->findChild<SidePaneListWidget*>();
}

Enabled TestDocumentBrowser::enabled(DocumentBrowserView const* window)
{
    Enabled result;
    for (char const* text : ItemActions) {
        QAction* const action = windowAction(window, text);
        // An action that cannot be found counts as disabled, so the result has as many entries as
        // ItemActions in any case.
        result << (action && action->isEnabled());
    }
    return result;
}

void TestDocumentBrowser::consoleActionOpensNewEmptyWindow()
{
    DocumentBrowserView* const first = openWindow();
    QVERIFY(first);
    DocumentBrowserView* const second = openWindow();
    QVERIFY(second);
    QVERIFY(first != second);
    for (DocumentBrowserView* window : {first, second}) {
        QVERIFY(window->isVisible());
        QVERIFY(!window->parentWidget());
        // The geometry test depends on this flag: it waits for closed windows to be destroyed.
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(window->windowTitle(), QString("Document Browser [localhost]"));
        // Size and position for a program without a stored geometry.
        // geometryOfLastClosedWindowIsRestored stores another one, so it is declared after this
        // test and has to stay there.
        QCOMPARE(window->size(), QSize(640, 480));
        QCOMPARE(window->pos(), QPoint(64, 48));
        QCOMPARE(mainPane(window)->count(), 0);
        // Nine entries, one for each of ItemActions: with no folder and no item chosen there is
        // nothing to act on.
        QCOMPARE(enabled(window), Enabled(9, false));
        QVERIFY(windowAction(window, "Close")->isEnabled());
        QVERIFY(windowAction(window, "About Quorvane...")->isEnabled());
    }
    // Nothing is listed before the user chooses.
    QCOMPARE(m_server->requests().size(), std::size_t(0));
}

void TestDocumentBrowser::menusAndToolBarHoldTheActions()
{
    DocumentBrowserView* const window = openWindow();
    QVERIFY(window);
    auto const textsOf = [](QList<QAction*> const& actions) {
        QStringList result;
        for (QAction const* entry : actions) {
            // Separators are written as bars, so their places are compared along with the texts.
            result << (entry->isSeparator() ? QString("|") : entry->text());
        }
        return result;
    };
    QStringList menuBar;
    QMap<QString, QMenu*> menus;
    for (QAction* entry : window->menuBar()->actions()) {
        // Hidden entries stay out of the compared list but still get into the map.
        if (entry->isVisible()) {
            menuBar << entry->text();
        }
        menus[entry->text()] = entry->menu();
    }
    // Compared before the menus are used, because the map gives a null pointer for a title it does
    // not hold.
    QCOMPARE(menuBar, QStringList({"File", "Edit", "Help"}));
    QCOMPARE(textsOf(menus["File"]->actions()), QStringList({"New", "|", "Open", "|", "Close"}));
    // New is the first entry of File, so its submenu is reached by position.
    QCOMPARE(textsOf(menus["File"]->actions().front()->menu()->actions()), QStringList({"Folder...", "Document..."}));
    QCOMPARE(textsOf(menus["Edit"]->actions()),
             QStringList({"Copy", "Paste", "|", "Delete", "|", "Rename...", "|", "Open Keyring...", "|", "Search..."}));
    QCOMPARE(textsOf(menus["Help"]->actions()), QStringList({"About Quorvane..."}));

    QToolBar* const toolBar = window->findChild<QToolBar*>("StandardToolBar");
    QVERIFY(toolBar);
    // The bar offers the two New actions directly and has neither Open nor Close, which are found
    // in the File menu.
    QCOMPARE(textsOf(toolBar->actions()),
             QStringList({"Folder...", "Document...", "|", "Copy", "Paste", "|", "Delete", "|", "Rename...", "|",
                          "Open Keyring...", "|", "Search..."}));
    QCOMPARE(windowAction(window, "Folder...")->toolTip(),
             QString("New Folder<p><small>Create a new folder.</small></p>"));
    QCOMPARE(windowAction(window, "Search...")->statusTip(),
             QString("Search the folder for documents matching your criteria."));
    QCOMPARE(windowAction(window, "Close")->statusTip(), QString("Close this window."));
    QCOMPARE(windowAction(window, "Open")->statusTip(), QString("Open the selected item."));
    // Goes through the nine item actions by their texts, so an action added to ItemActions is
    // covered here as well.
    for (char const* text : ItemActions) {
        QVERIFY(windowAction(window, text)->shortcut().isEmpty());
    }
    QVERIFY(windowAction(window, "Copy")->isIconVisibleInMenu());
    QVERIFY(windowAction(window, "Open")->icon().isNull());
}

// Each row: what the user selected, whether the Home Folder is the side
// pane's selection, whether the clipboard holds a document, and the
// resulting action states.
void TestDocumentBrowser::selectionSwitchesActions_data()
{
    // Names a signal that the test emits from a pane; it is not the text of an item.
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("homeFolder");
    QTest::addColumn<bool>("documentCopied");
    QTest::addColumn<Enabled>("expected");

    //                                                          NewF   NewD   Open   Copy   Paste  Del    Ren    Keyr
    //                                                          Search
    QTest::newRow("nothing, home folder")
        << "none" << true << true << Enabled{true, true, false, false, true, false, false, false, true};
    // Differs from the row above in the clipboard alone, so the one change must be Paste, the
    // fifth value.
    QTest::newRow("nothing, home folder, empty clipboard")
        << "none" << true << false << Enabled{true, true, false, false, false, false, false, false, true};
    // With no folder chosen there is no target, so Paste stays off although a document is on the
    // clipboard.
    QTest::newRow("nothing, no folder") << "none" << false << true
                                        << Enabled{false, false, false, false, false, false, false, false, false};
    // New objects are still allowed with an item selected. Copy is off because folders cannot be
    // copied, and Search is off because it belongs to the folder in the side pane.
    QTest::newRow("folder") << "folder" << true << true
                            << Enabled{true, true, true, false, false, true, true, true, false};
    // Only here is Copy, the fourth value, on. Paste is off despite the copied document, since
    // selecting an item switches it off.
    QTest::newRow("document") << "document" << true << true
                              << Enabled{true, true, true, true, false, true, true, true, false};
    // Keys and users can be opened and nothing else, even though the Home Folder is still chosen
    // in the side pane.
    QTest::newRow("group key") << "groupKey" << true << true
                               << Enabled{false, false, true, false, false, false, false, false, false};
    QTest::newRow("user") << "user" << true << true
                          << Enabled{false, false, true, false, false, false, false, false, false};
    QTest::newRow("folder key") << "folderKey" << true << true
                                << Enabled{false, false, true, false, false, false, false, false, false};
    QTest::newRow("document key") << "documentKey" << true << true
                                  << Enabled{false, false, true, false, false, false, false, false, false};
    // A shortcut in the side pane has no effect on items; the permissions in the key decide
    // whether it can be searched.
    QTest::newRow("searchable folder key shortcut")
        << "searchableShortcut" << false << true
        << Enabled{false, false, false, false, false, false, false, false, true};
    QTest::newRow("folder key shortcut without search")
        << "viewOnlyShortcut" << false << true
        << Enabled{false, false, false, false, false, false, false, false, false};
}

void TestDocumentBrowser::selectionSwitchesActions()
{
    QFETCH(QString, selected);
    QFETCH(bool, homeFolder);
    QFETCH(bool, documentCopied);
    QFETCH(Enabled, expected);

    DocumentBrowserView* const window = openWindow();
    QVERIFY(window);
    if (homeFolder) {
        script<SelectFolderReply>(common::SelectFolderOp, std::vector<Folder>(), &SelectFolderReply::add_folder);
        // Chosen before the pane signal below is emitted, so that the selection is the last thing
        // the window hears.
        chooseHomeFolder(window);
    }
    auto mime = std::make_unique<QMimeData>();
    if (documentCopied) {
        mime->setData("vesk/proto/Document", document(5, 0, "Plan").SerializeAsString().c_str());
    } else {
        mime->setText("plain text");
    }
    // The clipboard takes ownership of the data, hence release(): keeping the pointer would delete
    // the object twice.
    QApplication::clipboard()->setMimeData(mime.release());

    MainPaneListWidget* const main = mainPane(window);
    SidePaneListWidget* const side = sidePane(window);
    // The signals are emitted directly on the panes, so no matching rows have to be listed first;
    // the window sees the same signals as for a real selection.
    if (selected == "none") {
        emit main->noItemSelected();
    } else if (selected == "folder") {
        emit main->folderItemSelected(folder(3, 0, "Projects"));
    } else if (selected == "document") {
        emit main->documentItemSelected(document(5, 0, "Plan"));
    } else if (selected == "groupKey") {
        emit main->groupKeyItemSelected(groupKey(8, "Board"));
    } else if (selected == "user") {
        emit main->userItemSelected(user(100002, "Ada", "Lovelace"));
    } else if (selected == "folderKey") {
        emit main->folderKeyItemSelected(folderKey(9, "Shared", 0x7F));
    } else if (selected == "documentKey") {
        emit main->documentKeyItemSelected(DocumentKey());
    } else if (selected == "searchableShortcut") {
        // 0x41 is 0x40 plus 0x01, while the 0x3F of the next case has the six lower bits and not
        // 0x40. Search is expected for the first alone, so it depends on the bit 0x40.
        emit side->folderKeyShortcutItemSelected(folderKey(9, "Shared", 0x41));
    } else if (selected == "viewOnlyShortcut") {
        emit side->folderKeyShortcutItemSelected(folderKey(9, "Shared", 0x3F));
    }
    QCOMPARE(enabled(window), expected);
    QVERIFY(windowAction(window, "Close")->isEnabled());
    QVERIFY(windowAction(window, "About Quorvane...")->isEnabled());
}

void TestDocumentBrowser::clipboardWatchFollowsEveryCopy()
{
    DocumentBrowserView* const first = openWindow();
    DocumentBrowserView* const second = openWindow();
    QVERIFY(first && second);
    // init emptied the clipboard, so Paste is off with or without a selection.
    emit mainPane(first)->documentItemSelected(document(5, 0, "Plan"));
    QVERIFY(!windowAction(first, "Paste")->isEnabled());

    // A document copied anywhere enables Paste in every window, whatever is
    // selected there.
    auto copied = std::make_unique<QMimeData>();
    copied->setData("vesk/proto/Document", document(6, 0, "Memo").SerializeAsString().c_str());
    // Here the copy comes after the selection and Paste goes on; in the document row of
    // selectionSwitchesActions the selection comes after the copy and Paste goes off. The later of
    // the two events decides.
    QApplication::clipboard()->setMimeData(copied.release());
    QVERIFY(windowAction(first, "Paste")->isEnabled());
    QVERIFY(windowAction(second, "Paste")->isEnabled());

    // Plain text replaces the document on the clipboard, so both windows have to switch Paste off
    // again.
    QApplication::clipboard()->setText("something else");
    QVERIFY(!windowAction(first, "Paste")->isEnabled());
    QVERIFY(!windowAction(second, "Paste")->isEnabled());
}

void TestDocumentBrowser::currentFolderIsTheSidePanesFolder()
{
    DocumentBrowserView* const window = openWindow();
    QVERIFY(window);
    // An arbitrary marker: it must still be 77 after a call that returns false, which shows that
    // the function leaves its argument alone without a current folder.
    unsigned folderId = 77;
    QVERIFY(!window->currentFolderId(folderId));
    QCOMPARE(folderId, 77u);

    script<SelectFolderReply>(common::SelectFolderOp, std::vector<Folder>(), &SelectFolderReply::add_folder);
    chooseHomeFolder(window);
    // The Home Folder has id 0, so the id alone could not tell it from no folder at all; the
    // return value makes the difference.
    QVERIFY(window->currentFolderId(folderId));
    QCOMPARE(folderId, 0u);

    SidePaneListWidget* const side = sidePane(window);
    // Taking the selection away must also take away the current folder, not leave the last one in
    // force.
    side->clearSelection();
    folderId = 77;
    QVERIFY(!window->currentFolderId(folderId));
    QCOMPARE(folderId, 77u);
}

void TestDocumentBrowser::homeFolderListsFoldersThenDocuments()
{
    DocumentBrowserView* const window = openWindow();
    QVERIFY(window);
    // The spies are set up before the click, because the whole listing is over when
    // chooseHomeFolder returns.
    QSignalSpy folders(window, &DocumentBrowserView::addFolderItem);
    QSignalSpy documents(window, &DocumentBrowserView::addDocumentItem);
    // The ids are deliberately not ascending. The window must show 3 before 2 as the server sent
    // them, since the sorting is left to the order clause of the request.
    script(common::SelectFolderOp, std::vector<Folder>{folder(3, 0, "Projects"), folder(2, 0, "Archive")},
           &SelectFolderReply::add_folder);
    script(common::SelectDocumentOp, std::vector<Document>{document(5, 0, "Plan")}, &SelectDocumentReply::add_document);
    chooseHomeFolder(window);

    std::vector<testserver::RecordedRequest> const sent = m_server->requests();
    // The folders are asked for first and the documents second, each with one request; the checks
    // below go by these positions.
    QCOMPARE(sent.size(), std::size_t(2));
    testserver::RecordedRequest const& folderRequest = sent.at(0);
    QCOMPARE(folderRequest.header.majorOpcode, std::uint32_t(common::SelectFolderOp));
    // The major opcode tells what is selected, the minor one what for: both requests of a folder
    // listing carry OpenFolderOp, while opening a single document uses OpenDocumentOp.
    QCOMPARE(folderRequest.header.minorOpcode, std::uint32_t(common::OpenFolderOp));
    auto const selectFolder = parsed<SelectFolderRequest>(folderRequest.body);
    QCOMPARE(selectFolder.table_name_size(), 1);
    QCOMPARE(selectFolder.table_name(0), std::string("vesk_folder"));
    QCOMPARE(selectFolder.sql_clauses().where_clause_size(), 1);
    QCOMPARE(selectFolder.sql_clauses().where_clause(0),
             std::string("folder_user_id = 100001 AND folder_parent_id = 0"));
    QCOMPARE(selectFolder.sql_clauses().order_by_clause(0), std::string("folder_name"));
    QCOMPARE(selectFolder.folder_columns().folder_description(), std::string("folder_description"));
    // A column is requested by filling its field with the SQL name, so a field that is not set is
    // a column that is not fetched.
    QVERIFY(!selectFolder.folder_columns().has_folder_properties());

    testserver::RecordedRequest const& documentRequest = sent.at(1);
    QCOMPARE(documentRequest.header.majorOpcode, std::uint32_t(common::SelectDocumentOp));
    QCOMPARE(documentRequest.header.minorOpcode, std::uint32_t(common::OpenFolderOp));
    auto const selectDocument = parsed<SelectDocumentRequest>(documentRequest.body);
    QCOMPARE(selectDocument.table_name(0), std::string("vesk_document"));
    QCOMPARE(selectDocument.sql_clauses().where_clause(0),
             std::string("document_user_id = 100001 AND document_folder_id = 0"));
    QCOMPARE(selectDocument.sql_clauses().order_by_clause(0), std::string("document_name"));
    DocumentColumns const& columns = selectDocument.document_columns();
    QCOMPARE(columns.document_folder_id(), std::string("document_folder_id"));
    QCOMPARE(columns.document_security_descriptor().permissions(),
             std::string("document_security_descriptor..permissions"));
    QCOMPARE(columns.document_security_descriptor().expiration_action(),
             std::string("document_security_descriptor..expiration_action"));
    QVERIFY(!columns.document_security_descriptor().has_audits());
    QVERIFY(!columns.document_security_descriptor().has_active_region());
    // The body is left out of a listing; it is asked for when one document is opened, as
    // documentOpensWithBodyAndNothingListed checks.
    QVERIFY(!columns.has_document_body());
    QVERIFY(!columns.has_document_properties());
    QVERIFY(!columns.has_document_creation_date());

    QCOMPARE(ids<Folder>(folders), Ids({3, 2}));
    QCOMPARE(ids<Document>(documents), Ids({5}));
    // Two folders and one document from the two replies stand together in the same pane.
    QCOMPARE(mainPane(window)->count(), 3);
    // The Home Folder allows new objects and nothing on items.
    QCOMPARE(enabled(window).mid(0, 3), Enabled({true, true, false}));
}

void TestDocumentBrowser::listingFillsOnlyTheWindowThatAsked()
{
    DocumentBrowserView* const first = openWindow();
    DocumentBrowserView* const second = openWindow();
    QVERIFY(first && second);
    // The second window is the active one; the first asks all the same.
    QApplication::setActiveWindow(second);
    QSignalSpy firstFolders(first, &DocumentBrowserView::addFolderItem);
    QSignalSpy secondFolders(second, &DocumentBrowserView::addFolderItem);

    script(common::SelectFolderOp, std::vector<Folder>{folder(3, 0, "Projects")}, &SelectFolderReply::add_folder);
    chooseHomeFolder(first);
    // Both windows are on the same bus, yet the reply may fill only the window whose request it
    // answers.
    QCOMPARE(ids<Folder>(firstFolders), Ids({3}));
    QCOMPARE(secondFolders.size(), 0);

    // The very same listing sent by the other window fills only that one.
    script(common::SelectFolderOp, std::vector<Folder>{folder(4, 0, "Drafts")}, &SelectFolderReply::add_folder);
    // The roles are swapped with another folder, 4 instead of 3. The first window keeps its old
    // row and gets no second one.
    chooseHomeFolder(second);
    QCOMPARE(ids<Folder>(firstFolders), Ids({3}));
    QCOMPARE(ids<Folder>(secondFolders), Ids({4}));
    QCOMPARE(mainPane(first)->count(), 1);
    QCOMPARE(mainPane(second)->count(), 1);

    // A listing sent by a window of another kind fills no browser.
    script(common::SelectFolderOp, std::vector<Folder>{folder(6, 0, "Other")}, &SelectFolderReply::add_folder);
    // Uses the same opcodes as a browser's own listing, so a window that went by the opcodes alone
    // would take this reply for its own.
    SelectFolderRequest request;
    request.add_table_name("vesk_folder");
    m_other->send(common::SelectFolderOp, common::OpenFolderOp, request);
    // Still one signal each from the listings above: folder 6 went into neither window.
    QCOMPARE(firstFolders.size(), 1);
    QCOMPARE(secondFolders.size(), 1);
}

// Each row: the listing the user starts from the panes, which of its
// requests fails and how, and the failure's line in the log.
void TestDocumentBrowser::failedListingAddsNothing_data()
{
    QTest::addColumn<QString>("listing");
    // Position of the failing request within the listing, counted from 0; the earlier ones succeed
    // with a row each.
    QTest::addColumn<int>("failing");
    QTest::addColumn<ScriptedReply>("failure");
    // Used as a regular expression, so parentheses and dots that are meant literally are escaped.
    QTest::addColumn<QString>("logged");

    ScriptedReply const refused = testsupport::RefusedReply();
    ScriptedReply minorError;
    // The major code keeps its default, so only the minor code reports the failure; the expected
    // log line quotes them as (1, 2).
    minorError.minorErcode = 2;
    ScriptedReply unreadable;
    // The length is given so that the string does not depend on a terminating zero.
    unreadable.reply = std::string("\x5a\xff\xff", 3);
    ScriptedReply const none = testsupport::NoReply();
    ScriptedReply const brokenOff = testsupport::BrokenOffReply();

    // The first of two requests fails, so the listing ends with a single request sent; the rows
    // that fail at 1 send both.
    QTest::newRow("home folder: folders refused")
        << "home folder" << 0 << refused << "^A document browser listing \\(33\\) failed: error codes \\(3, 1\\)\\.$";
    QTest::newRow("home folder: documents with a minor error")
        << "home folder" << 1 << minorError
        << "^A document browser listing \\(31\\) failed: error codes \\(1, 2\\)\\.$";
    QTest::newRow("home folder: folders unreadable")
        << "home folder" << 0 << unreadable << "^The document browser dropped a SelectFolderReply that does not parse";
    QTest::newRow("home folder: documents unreadable")
        << "home folder" << 1 << unreadable
        << "^The document browser dropped a SelectDocumentReply that does not parse";
    QTest::newRow("home folder: documents broken off after the header")
        << "home folder" << 1 << brokenOff << "^A document browser listing \\(31\\) got no answer";
    QTest::newRow("groups: refused") << "groups" << 0 << refused
                                     << "^A document browser listing \\(34\\) failed: error codes \\(3, 1\\)\\.$";
    QTest::newRow("groups: no reply")
        << "groups" << 0 << none << "^A document browser listing \\(34\\) failed: error codes \\(2147483646, 0\\)\\.$";
    QTest::newRow("members: unreadable") << "members" << 0 << unreadable
                                         << "^The document browser dropped a SelectUserReply that does not parse";
    QTest::newRow("a user's keys: folder keys refused")
        << "user" << 0 << refused << "^A document browser listing \\(32\\) failed: error codes \\(3, 1\\)\\.$";
    QTest::newRow("a user's keys: document keys broken off after the header")
        << "user" << 1 << brokenOff << "^A document browser listing \\(30\\) got no answer";
}

// A listing is whole or nothing: when one of its requests fails, the rows
// the others brought go again, no later request is sent, and a box over
// the window says once that the list could not be read. The user chose it:
// no bus delivery is running. The next listing shows its rows.
void TestDocumentBrowser::failedListingAddsNothing()
{
    QFETCH(QString, listing);
    QFETCH(int, failing);
    QFETCH(ScriptedReply, failure);
    QFETCH(QString, logged);

    DocumentBrowserView* const window = openWindow();
    QVERIFY(window);
    // The way to the listing: the groups, and a group's members, listed.
    if (listing == "members" || listing == "user") {
        // The pane must hold exactly one group so that row 0 is the one opened next, both here and
        // in the step that starts the tested listing.
        script(common::SelectGroupKeyOp, std::vector<GroupKey>{groupKey(8, "Board")},
               &SelectGroupKeyReply::add_group_key);
        clickSideItem(window, HomeGroupsType);
        QCOMPARE(mainPane(window)->count(), 1);
    }
    if (listing == "user") {
        script(common::SelectUserOp, std::vector<User>{user(100002, "Ada", "Lovelace")}, &SelectUserReply::add_user);
        // Opens the group, which replaces the rows by its members. For the "user" listing, row 0
        // is then the user whose keys are asked for.
        openMainPaneItem(window, 0);
        QCOMPARE(mainPane(window)->count(), 1);
    }
    // The order in which each listing sends its requests. The failing column is an index into the
    // matching vector, so "home folder" with 1 means the select of the documents.
    std::map<QString, std::vector<common::Opcode>> const sequences{
        {"home folder", {common::SelectFolderOp, common::SelectDocumentOp}},
        {"groups", {common::SelectGroupKeyOp}},
        {"members", {common::SelectUserOp}},
        {"user", {common::SelectFolderKeyOp, common::SelectDocumentKeyOp}},
    };
    std::vector<common::Opcode> const& sequence = sequences.at(listing);
    // The requests before the failing one bring a row each.
    for (int index = 0; index < failing; ++index) {
        // Runs once when failing is 1 and not at all when it is 0.
        switch (sequence[std::size_t(index)]) {
        case common::SelectFolderOp:
            script(common::SelectFolderOp, std::vector<Folder>{folder(3, 0, "Projects")},
                   &SelectFolderReply::add_folder);
            break;
        case common::SelectFolderKeyOp: {
            FolderKey key = folderKey(9, "Shared", 0x01);
            // folderKey() sets no expiration date, so the listed key gets one far in the future
            // here.
            key.mutable_folder_key_security_descriptor()->set_expiration_date("9999-12-31 00:00:00.000000000000");
            script(common::SelectFolderKeyOp, std::vector<FolderKey>{key}, &SelectFolderKeyReply::add_folder_key);
            break;
        }
        default:
            // A new data row that fails after another kind of request needs a case above, or the
            // test stops here.
            QFAIL("no earlier request scripted for this listing");
        }
    }
    // Queued behind the good replies scripted above and before the step that starts the listing.
    m_server->queueReply(sequence[std::size_t(failing)], failure);
    // Drops the requests made on the way to the listing, so that the count below concerns the
    // tested listing alone.
    m_server->clearRequests();
    // Created after the preparation for the same reason. Folders and folder keys are enough, as
    // these are the only kinds that come before a failure.
    QSignalSpy folders(window, &DocumentBrowserView::addFolderItem);
    QSignalSpy folderKeys(window, &DocumentBrowserView::addFolderKeyItem);

    std::unique_ptr<SeenMessageBox> const box = answerNextMessageBox();
    // Expects the line as well as hiding it: Qt Test fails a test whose announced message does not
    // appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logged));
    if (listing == "home folder") {
        chooseHomeFolder(window);
    } else if (listing == "groups") {
        clickSideItem(window, HomeGroupsType);
    } else {
        openMainPaneItem(window, 0);
    }

    // No request may follow the failure: with failing at 0 the server has seen one request, with 1
    // it has seen two.
    QCOMPARE(m_server->requests().size(), std::size_t(failing + 1));
    // What came before the failure went in, and is gone again.
    QCOMPARE(folders.size() + folderKeys.size(), failing);
    // The row brought by an earlier request was added, as the spies show, and must have been taken
    // out again.
    QCOMPARE(mainPane(window)->count(), 0);
    QVERIFY(box->shown);
    QCOMPARE(box->text, QString("The list could not be read from the server. Please try again."));
    QVERIFY(box->hasParent);
    // No progress text may be left behind in the status bar.
    QCOMPARE(window->statusBar()->currentMessage(), QString());

    // The other listings start from a row of the pane, which is empty now, so only the Home Folder
    // can simply be clicked again.
    if (listing != "home folder") {
        return;
    }
    // Listed at last: the rows, and no word.
    script(common::SelectFolderOp, std::vector<Folder>{folder(3, 0, "Projects")}, &SelectFolderReply::add_folder);
    // A second watcher for the repeated listing, which must not bring up the box.
    std::unique_ptr<SeenMessageBox> const none = answerNextMessageBox();
    chooseHomeFolder(window);
    QCOMPARE(mainPane(window)->count(), 1);
    QVERIFY(!none->shown);
}

void TestDocumentBrowser::listedItemsKeepTheWholeRecords()
{
    DocumentBrowserView* const window = openWindow();
    QVERIFY(window);
    Folder listedFolder = folder(3, 0, "Projects");
    listedFolder.set_folder_description("Plans of the year");
    // Two documents with different texts, so a row that held a neighbour's record would be
    // noticed.
    std::vector<Document> listedDocuments{document(5, 0, "Plan"), document(6, 0, "Budget")};
    for (Document& listed : listedDocuments) {
        listed.set_document_description("Figures of " + listed.document_name());
        SecurityDescriptor& descriptor = *listed.mutable_document_security_descriptor();
        descriptor.set_active_from("08:00:00");
        descriptor.set_expiration_date("9999-12-31 00:00:00.000000000000");
        // Fills the nested descriptor too, so a row that kept only id and name would fail the
        // comparison.
        descriptor.set_permissions(0x3FF);
    }
    QSignalSpy documents(window, &DocumentBrowserView::addDocumentItem);
    script(common::SelectFolderOp, std::vector<Folder>{listedFolder}, &SelectFolderReply::add_folder);
    script(common::SelectDocumentOp, listedDocuments, &SelectDocumentReply::add_document);
    chooseHomeFolder(window);

    // Each row, and what the window said of it, holds the record as the
    // server sent it, long after the reply was read.
    MainPaneListWidget* const pane = mainPane(window);
    // Row 0 is the folder and rows 1 and 2 are the documents, hence the index + 1 below.
    QCOMPARE(pane->count(), 3);
    // Comparing the serialized forms covers all fields at once. An item without a record yields an
    // empty Folder, which differs and fails the comparison instead of throwing.
    QCOMPARE(ItemRecord<Folder>(*pane->item(0)).value_or(Folder()).SerializeAsString(),
             listedFolder.SerializeAsString());
    QCOMPARE(documents.size(), 2);
    for (int index = 0; index < 2; ++index) {
        std::string const sent = listedDocuments.at(std::size_t(index)).SerializeAsString();
        QCOMPARE(ItemRecord<Document>(*pane->item(index + 1)).value_or(Document()).SerializeAsString(), sent);
        QCOMPARE(documents.at(index).at(0).value<Document>().SerializeAsString(), sent);
    }
}

void TestDocumentBrowser::listingShowsTheWaitCursorWhileItsRowsGoIn_data()
{
    QTest::addColumn<int>("sideItemType");
    QTest::addColumn<int>("rows");

    // The three rows are the two folders and one document scripted in the test; the number has to
    // follow them.
    QTest::newRow("folders, then documents") << int(HomeFolderType) << 3;
    QTest::newRow("group keys") << int(HomeGroupsType) << 2;
}

void TestDocumentBrowser::listingShowsTheWaitCursorWhileItsRowsGoIn()
{
    QFETCH(int, sideItemType);
    QFETCH(int, rows);

    DocumentBrowserView* const window = openWindow();
    QVERIFY(window);
    // Only the replies the listing reads: one left over would answer a later
    // test's request.
    if (sideItemType == HomeFolderType) {
        script(common::SelectFolderOp, std::vector<Folder>{folder(3, 0, "Projects"), folder(2, 0, "Archive")},
               &SelectFolderReply::add_folder);
        script(common::SelectDocumentOp, std::vector<Document>{document(5, 0, "Plan")},
               &SelectDocumentReply::add_document);
    } else {
        script(common::SelectGroupKeyOp, std::vector<GroupKey>{groupKey(8, "Board"), groupKey(7, "Team")},
               &SelectGroupKeyReply::add_group_key);
    }
    // Takes one entry for each insertion signalled by the pane's model: the shape of the override
    // cursor at that moment, or -1 when there is none.
    QList<int> shapes;
    connect(mainPane(window)->model(), &QAbstractItemModel::rowsInserted, this, [&shapes] {
        QCursor const* const cursor = QApplication::overrideCursor();
        shapes << (cursor ? int(cursor->shape()) : -1);
    });

    clickSideItem(window, sideItemType);

    // The expected list repeats the wait cursor once per row, {Wait, Wait, Wait} for three rows.
    // It thus also requires that the rows go in one by one.
    QCOMPARE(shapes, QVector<int>(rows, int(Qt::WaitCursor)).toList());
    // No override may remain after the listing, or the application would keep showing the wait
    // cursor.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestDocumentBrowser::groupsAndMembersLeaveOutTheUser()
{
    DocumentBrowserView* const window = openWindow();
    QVERIFY(window);
    QSignalSpy groupKeys(window, &DocumentBrowserView::addGroupKeyItem);
    QSignalSpy users(window, &DocumentBrowserView::addUserItem);
    // Given out of order again, 8 before 7: the window keeps the order of the reply.
    script(common::SelectGroupKeyOp, std::vector<GroupKey>{groupKey(8, "Board"), groupKey(7, "Team")},
           &SelectGroupKeyReply::add_group_key);
    clickSideItem(window, HomeGroupsType);
    QCOMPARE(ids<GroupKey>(groupKeys), Ids({8, 7}));
    // Groups are not a folder, so neither of the New actions is available, and Open waits for a
    // selection.
    QCOMPARE(enabled(window).mid(0, 3), Enabled({false, false, false}));

    std::vector<testserver::RecordedRequest> sent = requestsOf(common::SelectGroupKeyOp);
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent.front().header.minorOpcode, std::uint32_t(common::NoOp));
    auto const groupRequest = parsed<SelectGroupKeyRequest>(sent.front().body);
    // The name of the group stands in another table than the key, so the request names a join and
    // takes group_name for the key's name field.
    QCOMPARE(groupRequest.table_name(0),
             std::string("vesk_group_key join vesk_group on group_key_group_id = group_id"));
    QCOMPARE(groupRequest.group_key_columns().group_key_group_name(), std::string("group_name"));
    QCOMPARE(groupRequest.sql_clauses().where_clause(0), std::string("group_key_user_id = 100001"));
    QCOMPARE(groupRequest.sql_clauses().order_by_clause(0), std::string("group_name"));

    // The server returns the user among the members; he is not listed.
    script(common::SelectUserOp,
           std::vector<User>{user(100002, "Ada", "Lovelace"), user(UserId, "Me", "Myself"),
                             user(100003, "Alan", "Turing")},
           &SelectUserReply::add_user);
    // Opens the group from the side pane by its signal, without a shortcut having to exist there.
    emit sidePane(window)->openGroupKey(groupKey(8, "Board"));
    QCOMPARE(ids<User>(users), Ids({100002, 100003}));
    sent = requestsOf(common::SelectUserOp);
    QCOMPARE(sent.size(), std::size_t(1));
    auto const userRequest = parsed<SelectUserRequest>(sent.front().body);
    QCOMPARE(userRequest.table_name(0), std::string("vesk_user"));
    // The request already excludes the user, while the scripted reply still contains him. The list
    // must leave him out by a check of its own, hence the two ids above.
    QCOMPARE(userRequest.sql_clauses().where_clause(0),
             std::string("user_group_id = 8 AND user_id <> 100001 AND "
                         "BITAND(INTEGER(user_security_descriptor..active), 1) = 1"));
    QCOMPARE(userRequest.sql_clauses().order_by_clause(0), std::string("user_last_name"));
    QVERIFY(!userRequest.user_columns().has_user_middle_name());
}

void TestDocumentBrowser::documentOpensWithBodyAndNothingListed()
{
    DocumentBrowserView* const window = openWindow();
    QVERIFY(window);
    QSignalSpy documents(window, &DocumentBrowserView::addDocumentItem);
    script(common::SelectDocumentOp, std::vector<Document>{document(5, 0, "Plan")}, &SelectDocumentReply::add_document);
    // The record says folder 3, but the request must go by the document's id alone.
    emit mainPane(window)->openDocument(document(5, 3, "Plan"));

    std::vector<testserver::RecordedRequest> const sent = requestsOf(common::SelectDocumentOp);
    QCOMPARE(sent.size(), std::size_t(1));
    // This minor opcode sets the select apart from a folder listing, which uses the same major
    // opcode; the reply must not become a row.
    QCOMPARE(sent.front().header.minorOpcode, std::uint32_t(common::OpenDocumentOp));
    auto const request = parsed<SelectDocumentRequest>(sent.front().body);
    QCOMPARE(request.sql_clauses().where_clause_size(), 1);
    QCOMPARE(request.sql_clauses().where_clause(0), std::string("document_id = 5"));
    // No order is asked for, because an id selects one document at most.
    QCOMPARE(request.sql_clauses().order_by_clause_size(), 0);
    QCOMPARE(request.document_columns().document_body(), std::string("document_body"));
    QCOMPARE(request.document_columns().document_body_format(), std::string("document_body_format"));
    // The editor's manager opens the document; the browser lists nothing.
    QCOMPARE(documents.size(), 0);
}

// Inserts, moves, renames and deletes are applied by every browser,
// whichever window sent them: each by what its current folder shows.
// Each row: the server's answer to the select of the document.
void TestDocumentBrowser::documentThatDoesNotOpenIsTold_data()
{
    QTest::addColumn<ScriptedReply>("reply");

    // A successful answer with no document in it, which is how a document deleted since the
    // listing shows itself.
    ScriptedReply gone;
    gone.reply = SelectDocumentReply().SerializeAsString();
    QTest::newRow("refused") << testsupport::RefusedReply();
    QTest::newRow("no reply") << testsupport::NoReply();
    QTest::newRow("deleted meanwhile") << gone;
}

// No editor opens: the user is told once, over the window that asked, once
// the bus has returned.
void TestDocumentBrowser::documentThatDoesNotOpenIsTold()
{
    QFETCH(ScriptedReply, reply);

    DocumentBrowserView* const window = openWindow();
    QVERIFY(window);
    m_server->queueReply(common::SelectDocumentOp, reply);
    // The warning is required for each of the three rows, whatever the server's answer was.
    QTest::ignoreMessage(QtWarningMsg, "Document 5 did not open.");
    // Set up before the signal, because the box comes up before the emit returns.
    std::unique_ptr<SeenMessageBox> const told = answerNextMessageBox();
    emit mainPane(window)->openDocument(document(5, 3, "Plan"));

    QCOMPARE(requestsOf(common::SelectDocumentOp).size(), std::size_t(1));
    // A failed opening must not leave an empty editor behind.
    QVERIFY(openWindows<DocumentEditorView>().isEmpty());
    QVERIFY(told->shown);
    QCOMPARE(told->title, QString("Open Document"));
    QCOMPARE(told->text, testsupport::UnopenedDocumentText());
    QVERIFY(told->hasParent);
}

void TestDocumentBrowser::changesReachEveryWindowShowingTheFolder()
{
    DocumentBrowserView* const home = openWindow();
    DocumentBrowserView* const elsewhere = openWindow();
    QVERIFY(home && elsewhere);
    // Only this window has a current folder, the one with id 0; the other stays without any and
    // shows which changes reach a window regardless of it.
    chooseHomeFolder(home);
    // The spies start after the listing, so they count nothing but the changes sent below.
    QSignalSpy homeAdded(home, &DocumentBrowserView::addDocumentItem);
    QSignalSpy homeRemoved(home, &DocumentBrowserView::removeDocumentItem);
    QSignalSpy homeFolders(home, &DocumentBrowserView::addFolderItem);
    QSignalSpy homeRenamed(home, &DocumentBrowserView::renameDocumentItem);
    QSignalSpy homeRemovedFolders(home, &DocumentBrowserView::removeFolderItem);
    QSignalSpy elsewhereAdded(elsewhere, &DocumentBrowserView::addDocumentItem);
    QSignalSpy elsewhereRenamed(elsewhere, &DocumentBrowserView::renameDocumentItem);
    QSignalSpy elsewhereRemovedFolders(elsewhere, &DocumentBrowserView::removeFolderItem);

    // A document restored into the home folder arrives under the server's id.
    InsertDocumentRequest insert;
    *insert.mutable_document() = document(0, 0, "Restored");
    // The request carries id 0 and the name, the reply only the new id 42. The row needs both, so
    // the window has to join the two.
    InsertDocumentReply inserted;
    inserted.mutable_document()->set_document_id(42);
    ScriptedReply scripted;
    scripted.reply = inserted.SerializeAsString();
    m_server->queueReply(common::InsertDocumentOp, scripted);
    m_other->send(common::InsertDocumentOp, common::NoOp, insert);
    QCOMPARE(ids<Document>(homeAdded), Ids({42}));
    QCOMPARE(homeAdded.front().at(0).value<Document>().document_name(), std::string("Restored"));
    QCOMPARE(elsewhereAdded.size(), 0);

    // A new folder in another folder is no item of the home folder.
    InsertFolderRequest insertFolder;
    *insertFolder.mutable_folder() = folder(0, 3, "Deep");
    // The reply gives id 43, but the parent in the request is 3, so the home window with folder 0
    // must ignore it.
    InsertFolderReply insertedFolder;
    insertedFolder.mutable_folder()->set_folder_id(43);
    scripted.reply = insertedFolder.SerializeAsString();
    m_server->queueReply(common::InsertFolderOp, scripted);
    m_other->send(common::InsertFolderOp, common::NoOp, insertFolder);
    QCOMPARE(homeFolders.size(), 0);

    // A document moved out of the home folder leaves it.
    UpdateDocumentRequest move;
    *move.mutable_document() = document(5, 3, "Plan");
    // The request holds the new place, folder 3. The home window shows folder 0, so for it the
    // move means a removal.
    m_other->send(common::UpdateDocumentOp, common::MoveDocumentOp, move);
    QCOMPARE(ids<Document>(homeRemoved), Ids({5}));
    // ...and a folder moved into it joins it.
    UpdateFolderRequest moveFolder;
    *moveFolder.mutable_folder() = folder(3, 0, "Projects");
    // The opposite case: the new parent is 0, the folder that the window shows, so the move
    // becomes an added row.
    m_other->send(common::UpdateFolderOp, common::MoveFolderOp, moveFolder);
    QCOMPARE(ids<Folder>(homeFolders), Ids({3}));

    // A rename reaches every window, current folder or not; one without a
    // name renames nothing.
    UpdateDocumentRequest rename;
    *rename.mutable_document() = document(6, 0, "Renamed");
    m_other->send(common::UpdateDocumentOp, common::RenameDocumentOp, rename);
    UpdateDocumentRequest nameless;
    // Only the id is set. Taken as a rename, this would wipe the name of the row, so the count
    // must remain at one for each window.
    nameless.mutable_document()->set_document_id(6);
    m_other->send(common::UpdateDocumentOp, common::RenameDocumentOp, nameless);
    QCOMPARE(ids<Document>(homeRenamed), Ids({6}));
    QCOMPARE(ids<Document>(elsewhereRenamed), Ids({6}));

    // A delete the database refused leaves the folder everywhere; a
    // delete that succeeded removes it everywhere.
    DeleteFolderRequest remove;
    *remove.mutable_folder() = folder(3, 0, "Projects");
    // Queued for a single use: the first delete below is refused, and the same request sent again
    // goes through.
    ScriptedReply refused;
    refused.majorErcode = common::DatabaseEr;
    m_server->queueReply(common::DeleteFolderOp, refused);
    {
        // Lives only in this block, around the one delete that is refused.
        ModalBoxCloser closer;
        m_other->send(common::DeleteFolderOp, common::NoOp, remove);
    }
    QCOMPARE(homeRemovedFolders.size(), 0);
    // The window without a current folder reports the removal as well, so a delete, unlike an
    // insert, is not filtered by folder.
    m_other->send(common::DeleteFolderOp, common::NoOp, remove);
    QCOMPARE(ids<Folder>(homeRemovedFolders), Ids({3}));
    QCOMPARE(ids<Folder>(elsewhereRemovedFolders), Ids({3}));
}

void TestDocumentBrowser::managerOpensOneWindowPerKey_data()
{
    QTest::addColumn<std::uint32_t>("minorOpcode");
    QTest::addColumn<QByteArray>("body");
    // The number of windows expected to be open after the request, 0 when it is ignored.
    QTest::addColumn<int>("windows");

    OpenFolderKeyRequest twoKeys;
    *twoKeys.add_folder_key() = folderKey(9, "Shared", 0x41);
    *twoKeys.add_folder_key() = folderKey(10, "Common", 0x01);
    // What the console sends: no purpose and an empty body, which opens one empty browser.
    QTest::newRow("console") << std::uint32_t(common::NoOp) << QByteArray() << 1;
    QTest::newRow("two keys") << std::uint32_t(common::OpenFolderKeyOp)
                              << QByteArray::fromStdString(twoKeys.SerializeAsString()) << 2;
    QTest::newRow("body does not parse") << std::uint32_t(common::OpenFolderKeyOp) << QByteArray("\x5a\xff\xff", 3)
                                         << 0;
    // The body is valid but the minor opcode is not that of opening keys, so it must not be read
    // at all.
    QTest::newRow("other purpose") << std::uint32_t(common::OpenFolderOp)
                                   << QByteArray::fromStdString(twoKeys.SerializeAsString()) << 0;
}

void TestDocumentBrowser::managerOpensOneWindowPerKey()
{
    QFETCH(std::uint32_t, minorOpcode);
    QFETCH(QByteArray, body);
    QFETCH(int, windows);

    // Only the unreadable body is logged. The row with another purpose also opens nothing but does
    // so silently, and a message announced for it would fail the test.
    if (windows == 0 && minorOpcode == common::OpenFolderKeyOp) {
        QTest::ignoreMessage(QtWarningMsg,
                             "The document browser manager dropped a folder key request that does not parse.");
    }
    // The request goes down the bus as the keyring window sends it. These
    // keys are refused when each window checks them, and the windows stay.
    ModalBoxCloser const closer;
    // Emitted directly instead of through send(), because the body is raw bytes and in one row no
    // valid message.
    emit m_other->deliverRequest(common::NewDocumentBrowserOp, minorOpcode, body.toStdString());
    // cleanup removes the browsers after every row, so whatever is open now was opened by this
    // request.
    QList<DocumentBrowserView*> const opened = openWindows<DocumentBrowserView>();
    QCOMPARE(opened.size(), windows);
    for (DocumentBrowserView* window : opened) {
        QVERIFY(window->isVisible());
    }
}

void TestDocumentBrowser::geometryOfLastClosedWindowIsRestored()
{
    DocumentBrowserView* const first = openWindow();
    DocumentBrowserView* const second = openWindow();
    QVERIFY(first && second);
    // The two windows get different geometries, so the result shows whose was kept.
    first->setGeometry(100, 120, 700, 500);
    second->setGeometry(150, 160, 720, 540);
    QPointer<DocumentBrowserView> const guardFirst = first;
    QPointer<DocumentBrowserView> const guardSecond = second;
    // Read back rather than written as (150, 160): setGeometry() places the area inside the frame,
    // while pos() includes the frame, so the two can differ.
    QPoint const lastPosition = second->pos();
    // The order of closing decides: the second window is closed last, so its geometry replaces the
    // one stored by the first.
    first->close();
    // The window is destroyed later from the event loop; QTRY_VERIFY keeps processing events until
    // the guard is null or the time runs out.
    QTRY_VERIFY(!guardFirst);
    second->close();
    QTRY_VERIFY(!guardSecond);

    DocumentBrowserView* const third = openWindow();
    QVERIFY(third);
    QCOMPARE(third->size(), QSize(720, 540));
    QCOMPARE(third->pos(), lastPosition);
    // Makes sure that the position compared above is not the default one, which a browser without
    // stored geometry would have had as well.
    QVERIFY(lastPosition != QPoint(64, 48));
}

void TestDocumentBrowser::clockTickWithoutCountDownChangesNothing()
{
    DocumentBrowserView* const window = openWindow();
    QVERIFY(window);
    // A tick may make a window close itself, so its survival is checked through a guard before the
    // plain pointer is used again.
    QPointer<DocumentBrowserView> const guard = window;
    QString const before = window->statusBar()->currentMessage();
    // The tick comes from the program's own clock component, so it takes the normal way to the
    // windows; it is emitted by hand so that the test need not wait for the timer.
    emit m_component->findChild<ClockComponent*>()->deliverEvent(common::ClockTickEv, 1, std::string());
    QVERIFY(guard);
    QVERIFY(window->isVisible());
    QCOMPARE(window->statusBar()->currentMessage(), before);
}

// Creates main() and runs the slots in order. The generated moc code is included after it because
// this class, too, is defined in a source file.
QTEST_MAIN(TestDocumentBrowser)
#include "tst_documentbrowser.moc"
