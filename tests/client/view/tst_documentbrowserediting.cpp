/*
 * Drives document browser windows as a user would, through menus, clicks, keys and dialogs, and
 * compares what the loopback server recorded with what the windows then list. One server, one
 * session and one console serve the whole run, while browser and editor windows are deleted after
 * every row. A test first queues the listings and opens its windows, then clears the recorded
 * requests, queues the answer to the change and installs a handler for the modal boxes. It
 * triggers the action last, because an open dialog keeps the trigger from returning. What is
 * checked afterwards is the request, the boxes and the list in the windows involved.
 */
#include "support/applicationidentity.h"
#include "support/consoletesting.h"
#include "support/deliverywatch.h"
#include "support/failedchange.h"
#include "support/hostiletext.h"
#include "support/modalboxcloser.h"
#include "support/testsession.h"

#include "browserrecords.h"

#include "application/applicationcomponent.h"
#include "editor/documenteditor.h"
#include "view/consoleview.h"
#include "view/documentbrowserview.h"
#include "view/documenteditorview.h"
#include "view/mainpanelistwidget.h"
#include "view/sidepanelistwidget.h"

#include "core/lib/registry.h"
#include "gui/dialog/createdocumentdialog.h"
#include "gui/dialog/createfolderdialog.h"
#include "gui/lib/itemdata.h"
#include "network/cryptographer.h"
#include "network/messagedispatcher.h"
#include "resources/translations/translations.h"
#include "testserver/testserver.h"

#include "deletedocumentrequest.pb.h"
#include "deletefolderreply.pb.h"
#include "deletefolderrequest.pb.h"
#include "insertdocumentreply.pb.h"
#include "insertdocumentrequest.pb.h"
#include "insertfolderreply.pb.h"
#include "insertfolderrequest.pb.h"
#include "selectdocumentreply.pb.h"
#include "selectfolderreply.pb.h"
#include "updatedocumentrequest.pb.h"
#include "updatefolderrequest.pb.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTextDocument>
#include <QTranslator>
#include <QtTest>

#include <google/protobuf/util/message_differencer.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

using namespace consoletesting;
using testserver::ScriptedReply;

namespace {

using browserrecords::MakeDocument;
using browserrecords::MakeFolder;

// The session belongs to the user whose id the sample records carry as owner, so those records
// count as the user's own.
const std::uint32_t UserId = browserrecords::Me;
const std::uint32_t SessionId = 4711;

// The Home Folder holds the folders Projects and Archive and the document
// Plan; Projects holds the document Budget.
const Folder Projects = MakeFolder(7, "Projects");
const Folder Archive = MakeFolder(8, "Archive");
const Document Plan = MakeDocument(21, "Plan");
const Document Budget = MakeDocument(22, "Budget", 7);

// What one folder contains. A window asks for folders and documents separately, so scriptListing
// turns each half into a reply of its own.
struct Listing
{
    std::vector<Folder> folders;
    std::vector<Document> documents;
};

// The listings copy the records above and must stay below them: globals in one source file are
// initialized in the order of their definition.
const Listing HomeListing = {{Projects, Archive}, {Plan}};
const Listing ProjectsListing = {{}, {Budget}};
const Listing ArchiveListing = {{}, {}};

// Reads a recorded request body back into a message. If the bytes do not parse, a warning is
// printed and the record comes back with whatever was read, so it is left to the caller's
// comparisons to fail.
template <typename Record>
Record parsed(std::string const& bytes)
{
    Record record;
    if (!record.ParseFromString(bytes)) {
        qWarning("A recorded request does not parse.");
    }
    return record;
}

// Compares field by field, presence included: a field that is unset differs from one set to its
// default value. Expected records are therefore copied from the listed ones and not built anew.
bool same(google::protobuf::Message const& a, google::protobuf::Message const& b)
{
    return google::protobuf::util::MessageDifferencer::Equals(a, b);
}

// The texts keep the order of the rows, so comparing two such lists also notices an item that
// changed its place.
QStringList texts(QListWidget const* list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row) {
        result << list->item(row)->text();
    }
    return result;
}

// Matches the whole text and returns the first hit, or null when nothing matches. The item stays
// the list's property.
QListWidgetItem* itemShowing(QListWidget const* list, QString const& text)
{
    return list->findItems(text, Qt::MatchExactly).value(0);
}

void click(QListWidget* list, QListWidgetItem* item)
{
    // A failed check leaves this helper only. The calling test is marked as failed but runs on, so
    // callers must be able to bear a click that did not happen.
    QVERIFY(item);
    // visualItemRect is given in the viewport's coordinates, so the click must go to the viewport
    // and not to the list widget around it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
}

// A window's own action, reached through its menus as a person reaches it.
QAction* menuAction(QWidget const* window, QString const& text)
{
    // Walks the menus level by level: an entry with a submenu puts its actions at the end of the
    // queue and is not itself a result. Texts are compared as they stand, the three dots included.
    // The window must have a menu bar, and the result is null when no entry matches.
    QList<QAction*> pending = window->findChild<QMenuBar*>()->actions();
    while (!pending.isEmpty()) {
        QAction* const action = pending.takeFirst();
        if (action->menu()) {
            pending << action->menu()->actions();
        } else if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

// The descriptor of the owner's own new folder or document: active at every
// hour of every day of every month, every permission of its kind, no
// passcode, never expires.
void verifyOwnerDescriptor(SecurityDescriptor const& descriptor, std::uint32_t permissions)
{
    // An unset protobuf field reads as its default, so a value alone would not tell a transmitted
    // 0 or empty text from one left out. That is why audits, password and session duration are
    // checked for presence too. A failed check ends this helper but not the test that called it.
    QVERIFY(descriptor.has_active());
    QCOMPARE(descriptor.active(), 0xFFFFFu);
    QCOMPARE(descriptor.active_from(), std::string("12:00 AM"));
    QCOMPARE(descriptor.active_to(), std::string("12:00 AM"));
    QVERIFY(!descriptor.has_active_region());
    QVERIFY(descriptor.has_audits());
    QCOMPARE(descriptor.audits(), 0u);
    QVERIFY(descriptor.has_password());
    QVERIFY(descriptor.password().empty());
    // The callers pass 0x7F, seven bits, for a folder and 0xFFF, twelve bits, for a document.
    QCOMPARE(descriptor.permissions(), permissions);
    QVERIFY(descriptor.has_session_duration());
    QCOMPARE(descriptor.session_duration(), 0u);
    QCOMPARE(descriptor.expiration_date(), std::string("9999-12-31 00:00:00.000000000000"));
    QCOMPARE(descriptor.expiration_action(), 1u);
    QVERIFY(!descriptor.has_session_date());
}

// Lets one test body serve folders and documents; the tests pick operations, texts and records by
// it.
enum class Kind
{
    Folder,
    Document
};

// Puts a record on the clipboard as another program, or the copy of a
// browser window, would.
void putOnClipboard(QByteArray const& bytes)
{
    // The clipboard takes ownership of the mime data, hence the release. The bytes are not
    // checked, so a test can also offer an entry that is no record.
    auto data = std::make_unique<QMimeData>();
    data->setData("vesk/proto/Document", bytes);
    QApplication::clipboard()->setMimeData(data.release(), QClipboard::Clipboard);
}

QByteArray serialized(Document const& record)
{
    return QByteArray::fromStdString(record.SerializeAsString());
}

} // namespace

// Types used as table columns need a metatype, since QtTest stores the values in QVariant.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(ScriptedReply)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)
Q_DECLARE_METATYPE(std::vector<std::uint32_t>)

// Folders and documents created, renamed, moved, deleted, copied and pasted
// in document browser windows opened from the console, on the whole bus,
// every exchange going to the loopback test server. The session is set up
// as a log-on leaves it.
class TestDocumentBrowserEditing : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls initTestCase and cleanupTestCase once around the whole run, but init and
    // cleanup around every single row of a table.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void newFolderGoesIntoCurrentFolderOfEveryWindow_data();
    void newFolderGoesIntoCurrentFolderOfEveryWindow();
    void newDocumentGoesIntoCurrentFolderOfEveryWindow_data();
    void newDocumentGoesIntoCurrentFolderOfEveryWindow();
    void newItemWithoutNameIsRefused_data();
    void newItemWithoutNameIsRefused();
    void nothingIsCreatedWithoutCurrentFolder();
    void renameSendsRecordWithNewNameAndRenamesEverywhere_data();
    void renameSendsRecordWithNewNameAndRenamesEverywhere();
    void renameCancelledOrEmptySendsNothing_data();
    void renameCancelledOrEmptySendsNothing();
    void moveGoesToTargetAndLeavesSource_data();
    void moveGoesToTargetAndLeavesSource();
    void folderDroppedOntoItselfIsNotMoved();
    void deleteAsksFirstAndRemovesEverywhere_data();
    void deleteAsksFirstAndRemovesEverywhere();
    void deleteBoxShowsNameAsTyped();
    void itemWithoutIdIsNotDeleted_data();
    void itemWithoutIdIsNotDeleted();
    void nonEmptyFolderStaysAndIsExplained();
    void deleteSettlesTheOpenEditorFirst_data();
    void deleteSettlesTheOpenEditorFirst();
    void copyPutsOnlyTheDocumentOnClipboard();
    void pasteCopiesOwnDocumentIntoCurrentFolder();
    void pasteRefusesWhatIsNotOwnDocument_data();
    void pasteRefusesWhatIsNotOwnDocument();
    void failedChangeIsToldOverTheWindow_data();
    void failedChangeIsToldOverTheWindow();

private:
    // QtTest runs private slots as tests, so the helpers stand outside that section.
    void setUpSession();
    DocumentBrowserView* openWindow();
    // A new window showing the Home Folder, or one of its folders opened
    // from there.
    DocumentBrowserView* openWindowOnHome();
    DocumentBrowserView* openWindowOn(Folder const& shown, Listing const& listing);
    // Two windows showing the Home Folder or Projects, where an item is
    // created, and one showing another folder.
    std::array<DocumentBrowserView*, 3> openCreationWindows(bool inHome);
    void scriptListing(Listing const& listing);
    std::vector<testserver::RecordedRequest> requestsOf(std::uint32_t majorOpcode) const;
    void select(DocumentBrowserView* window, QString const& text);
    // Opens the document listed in the window in an editor, as the user
    // opens it, the server answering with the whole record that the user
    // may edit.
    DocumentEditorView* openEditor(DocumentBrowserView* window, Document const& document);

    static MainPaneListWidget* mainPane(DocumentBrowserView const* window);
    static SidePaneListWidget* sidePane(DocumentBrowserView const* window);

    // An installed translator is referred to by the application and not copied, so it lives as
    // long as the test object.
    QTranslator m_translator;
    // Declared before the component, so that by the reverse order of destruction the server would
    // outlive it even if cleanupTestCase did not run.
    std::unique_ptr<testserver::TestServer> m_server;
    std::unique_ptr<ApplicationComponent> m_component;
    // Points to a window found after the component was built. The guarded pointer does not own it
    // and turns null when the window is deleted.
    QPointer<ConsoleView> m_console;
};

void TestDocumentBrowserEditing::initTestCase()
{
    testserver::trustTestAuthority();
    testsupport::SetApplicationIdentity();
    RegisterRecordTypes();
    // Qt would by default quit the application when the last window closes, and these tests close
    // and delete windows between rows.
    QApplication::setQuitOnLastWindowClosed(false);
    QVERIFY(translations::Install(m_translator));
    // QSettings() chooses its store from the application's identity at this moment, so the
    // identity comes first. Clearing it keeps whatever an earlier run stored away from these
    // tests.
    QSettings().clear();

    m_server = std::make_unique<testserver::TestServer>();
    QVERIFY(m_server->start());
    // Logging on needs a running server. The component follows the log-on, so that it starts with
    // a session already in place.
    setUpSession();

    m_component = std::make_unique<ApplicationComponent>(nullptr);
    // Building the component opens the console, which is then looked up among the open windows.
    // Every browser window in these tests is opened from it.
    m_console = openWindows<ConsoleView>().value(0);
    QVERIFY(m_console);
}

void TestDocumentBrowserEditing::setUpSession()
{
    // This check returns from setUpSession alone, and initTestCase goes on. QtTest still skips the
    // test functions once initTestCase has recorded a failure.
    QVERIFY(testsupport::LogOnToTestServer(*m_server, UserId, SessionId));
}

void TestDocumentBrowserEditing::init()
{
    // Requests and clipboard start empty for each row. The clipboard matters because its content
    // decides whether Paste is enabled.
    m_server->clearRequests();
    QApplication::clipboard()->clear();
}

void TestDocumentBrowserEditing::cleanup()
{
    // Runs after a failed row as well, so no window leaks into the next one. The windows are
    // deleted rather than closed: an editor with unsaved text gets no close event that could bring
    // up a question nobody answers.
    for (DocumentBrowserView* window : openWindows<DocumentBrowserView>()) {
        delete window;
    }
    for (DocumentEditorView* editor : openWindows<DocumentEditorView>()) {
        delete editor;
    }
}

void TestDocumentBrowserEditing::cleanupTestCase()
{
    // The component goes while the server and the application object still exist.
    m_component.reset();
}

DocumentBrowserView* TestDocumentBrowserEditing::openWindow()
{
    // Remembers the windows already open, because a test may have several; the new one is
    // whichever is missing from this list afterwards.
    QList<DocumentBrowserView*> const before = openWindows<DocumentBrowserView>();
    QAction* const open = findAction(m_console, "Document Browser...");
    if (!open) {
        return nullptr;
    }
    // Enabled by the log-on, which this test leaves out.
    open->setEnabled(true);
    open->trigger();
    for (DocumentBrowserView* window : openWindows<DocumentBrowserView>()) {
        if (!before.contains(window)) {
            // The window must be on screen and laid out, since clicks are aimed at the rectangles
            // of its items. Making it active gives keys and menu actions the window they belong
            // to.
            window->show();
            QApplication::setActiveWindow(window);
            return window;
        }
    }
    // Null means that no new window appeared. The tests check for it before they use the window.
    return nullptr;
}

DocumentBrowserView* TestDocumentBrowserEditing::openWindowOnHome()
{
    DocumentBrowserView* const window = openWindow();
    if (!window) {
        return nullptr;
    }
    // Queued before the click, because the click is what makes the window ask for the folder's
    // content.
    scriptListing(HomeListing);
    SidePaneListWidget* const side = sidePane(window);
    click(side, itemShowing(side, "Home Folder"));
    return window;
}

DocumentBrowserView* TestDocumentBrowserEditing::openWindowOn(Folder const& shown, Listing const& listing)
{
    // The way leads through the Home Folder, as it does for a user, so two listings are consumed
    // in turn: first that of the Home Folder, then the given one. The folder to open must
    // therefore be among those in HomeListing.
    DocumentBrowserView* const window = openWindowOnHome();
    if (!window) {
        return nullptr;
    }
    scriptListing(listing);
    MainPaneListWidget* const main = mainPane(window);
    QListWidgetItem* const item = itemShowing(main, QString::fromStdString(shown.folder_name()));
    if (!item) {
        return nullptr;
    }
    // Return opens the current item, so the item is made current first. No mouse click is
    // involved, so this does not depend on where the item is drawn.
    main->setCurrentItem(item);
    QTest::keyClick(main, Qt::Key_Return);
    return window;
}

std::array<DocumentBrowserView*, 3> TestDocumentBrowserEditing::openCreationWindows(bool inHome)
{
    // With inHome, two windows show the Home Folder and the third shows the empty Archive;
    // otherwise two show Projects and the third the Home Folder. The window that will act is
    // opened last and so is the active one.
    DocumentBrowserView* const elsewhere = inHome ? openWindowOn(Archive, ArchiveListing) : openWindowOnHome();
    DocumentBrowserView* const other = inHome ? openWindowOnHome() : openWindowOn(Projects, ProjectsListing);
    DocumentBrowserView* const window = inHome ? openWindowOnHome() : openWindowOn(Projects, ProjectsListing);
    // The order differs from that of opening, and callers unpack the array by position. An entry
    // is null if its window could not be opened.
    return {window, other, elsewhere};
}

void TestDocumentBrowserEditing::scriptListing(Listing const& listing)
{
    // Replies are queued per operation, so folders and documents go into separate messages. An
    // empty listing still queues both, which gives each of the window's two requests an answer.
    SelectFolderReply folders;
    for (Folder const& record : listing.folders) {
        *folders.add_folder() = record;
    }
    SelectDocumentReply documents;
    for (Document const& record : listing.documents) {
        *documents.add_document() = record;
    }
    // The two 1s are the reply's error codes and mean success here; the tests on failures treat a
    // major code other than 1 as a refusal.
    m_server->queueReply(common::SelectFolderOp, {1, 1, folders.SerializeAsString()});
    m_server->queueReply(common::SelectDocumentOp, {1, 1, documents.SerializeAsString()});
}

// Returns copies in the order of arrival, so the result stays valid after the server's record is
// cleared. Rename and move share a major opcode, so callers check the minor one as well.
std::vector<testserver::RecordedRequest> TestDocumentBrowserEditing::requestsOf(std::uint32_t majorOpcode) const
{
    std::vector<testserver::RecordedRequest> found;
    for (testserver::RecordedRequest const& request : m_server->requests()) {
        if (request.header.majorOpcode == majorOpcode) {
            found.push_back(request);
        }
    }
    return found;
}

void TestDocumentBrowserEditing::select(DocumentBrowserView* window, QString const& text)
{
    // Selects with a real mouse click, so the window learns of it the way it does from a user. An
    // item that is not listed fails inside click.
    MainPaneListWidget* const main = mainPane(window);
    click(main, itemShowing(main, text));
}

DocumentEditorView* TestDocumentBrowserEditing::openEditor(DocumentBrowserView* window, Document const& document)
{
    select(window, QString::fromStdString(document.document_name()));
    // Works on a copy, so the shared constant keeps its descriptor. The rights decide whether the
    // editor lets the text be changed and saved.
    Document whole = document;
    // Every right of a document, updating it included.
    whole.mutable_document_security_descriptor()->set_permissions(0xFFF);
    SelectDocumentReply reply;
    *reply.add_document() = whole;
    m_server->queueReply(common::SelectDocumentOp, {1, 1, reply.SerializeAsString()});
    // The reply above must be queued by now, since opening fetches the document from the server
    // again and does not rely on the listed record.
    menuAction(window, "Open")->trigger();
    for (DocumentEditorView* editor : openWindows<DocumentEditorView>()) {
        // Editors are told apart by the id of their document. Null is returned when no visible
        // editor shows it.
        if (editor->isVisible() && editor->getDocument().document_id() == document.document_id()) {
            return editor;
        }
    }
    return nullptr;
}

MainPaneListWidget* TestDocumentBrowserEditing::mainPane(DocumentBrowserView const* window)
{
    return window->findChild<MainPaneListWidget*>();
}

SidePaneListWidget* TestDocumentBrowserEditing::sidePane(DocumentBrowserView const* window)
{
    return window->findChild<SidePaneListWidget*>();
}

void TestDocumentBrowserEditing::newFolderGoesIntoCurrentFolderOfEveryWindow_data()
{
    QTest::addColumn<bool>("inHome");
    QTest::newRow("into the Home Folder") << true;
    QTest::newRow("into an opened folder") << false;
}

void TestDocumentBrowserEditing::newFolderGoesIntoCurrentFolderOfEveryWindow()
{
    QFETCH(bool, inHome);
    std::uint32_t const parentId = inHome ? 0 : Projects.folder_id();

    // The binding follows the order of the array: the acting window, a second one on the same
    // folder, and one on another folder.
    auto const [window, other, elsewhere] = openCreationWindows(inHome);
    QVERIFY(elsewhere && other && window);
    // Taken before the change, to show at the end that a window on another folder did not pick up
    // the new item.
    QStringList const elsewhereBefore = texts(mainPane(elsewhere));
    m_server->clearRequests();

    InsertFolderReply reply;
    // The answer carries an id and nothing else. The name that the windows list must therefore
    // come from the record that was sent, and the id 55 from the server.
    reply.mutable_folder()->set_folder_id(55);
    m_server->queueReply(common::InsertFolderOp, {1, 1, reply.SerializeAsString()});
    // Must be installed before the action is triggered, because the dialog runs its own event loop
    // and holds up the trigger until it is answered. The returned object is kept in a variable to
    // the end of the test for that reason.
    auto const answering = answerNextModal<CreateFolderDialog>([](CreateFolderDialog* dialog) {
        QList<QLineEdit*> const fields = dialog->findChildren<QLineEdit*>();
        // The first field takes the name, the second the description. The blanks around the text
        // must be trimmed, and \"%2\" must survive as typed: text passed through QString::arg
        // could mistake it for a placeholder.
        QTest::keyClicks(fields.value(0), "  Minutes %2 ");
        QTest::keyClicks(fields.value(1), " Of every meeting ");
        dialog->accept();
    });
    menuAction(window, "Folder...")->trigger();

    std::vector<testserver::RecordedRequest> const sent = requestsOf(common::InsertFolderOp);
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent.front().header.minorOpcode, std::uint32_t(common::NoOp));
    Folder const created = parsed<InsertFolderRequest>(sent.front().body).folder();
    // The server assigns the id, so the request must not carry one.
    QVERIFY(!created.has_folder_id());
    QCOMPARE(created.folder_user_id(), UserId);
    // Presence is checked separately because the Home Folder's id is 0, which an unset field would
    // also read as.
    QVERIFY(created.has_folder_parent_id());
    QCOMPARE(created.folder_parent_id(), parentId);
    QCOMPARE(created.folder_name(), std::string("Minutes %2"));
    QCOMPARE(created.folder_description(), std::string("Of every meeting"));
    verifyOwnerDescriptor(created.folder_security_descriptor(), 0x7F);

    // Every window showing the folder lists the new one, under the server's id.
    for (DocumentBrowserView* shows : {window, other}) {
        QListWidgetItem* const item = itemShowing(mainPane(shows), "Minutes %2");
        QVERIFY(item);
        // The item holds the record with the server's id, which a later rename, move or delete
        // from this window has to send.
        QCOMPARE(ItemRecord<Folder>(*item)->folder_id(), 55u);
    }
    QCOMPARE(texts(mainPane(elsewhere)), elsewhereBefore);
}

void TestDocumentBrowserEditing::newDocumentGoesIntoCurrentFolderOfEveryWindow_data()
{
    // Both creation tests run on the same rows, so a row added there also applies to documents.
    newFolderGoesIntoCurrentFolderOfEveryWindow_data();
}

void TestDocumentBrowserEditing::newDocumentGoesIntoCurrentFolderOfEveryWindow()
{
    QFETCH(bool, inHome);
    std::uint32_t const folderId = inHome ? 0 : Projects.folder_id();

    auto const [window, other, elsewhere] = openCreationWindows(inHome);
    QVERIFY(elsewhere && other && window);
    QStringList const elsewhereBefore = texts(mainPane(elsewhere));
    m_server->clearRequests();

    InsertDocumentReply reply;
    reply.mutable_document()->set_document_id(56);
    m_server->queueReply(common::InsertDocumentOp, {1, 1, reply.SerializeAsString()});
    auto const answering = answerNextModal<CreateDocumentDialog>([](CreateDocumentDialog* dialog) {
        QList<QLineEdit*> const fields = dialog->findChildren<QLineEdit*>();
        QTest::keyClicks(fields.value(0), " Agenda ");
        // The trailing tab must not reach the description, just as the blanks around the name must
        // not.
        QTest::keyClicks(fields.value(1), "For Monday\t");
        dialog->accept();
    });
    menuAction(window, "Document...")->trigger();

    std::vector<testserver::RecordedRequest> const sent = requestsOf(common::InsertDocumentOp);
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent.front().header.minorOpcode, std::uint32_t(common::NoOp));
    Document const created = parsed<InsertDocumentRequest>(sent.front().body).document();
    QVERIFY(!created.has_document_id());
    QCOMPARE(created.document_user_id(), UserId);
    QVERIFY(created.has_document_folder_id());
    QCOMPARE(created.document_folder_id(), folderId);
    QCOMPARE(created.document_name(), std::string("Agenda"));
    QCOMPARE(created.document_description(), std::string("For Monday"));
    // A new document is sent without a body field, not with an empty one.
    QVERIFY(!created.has_document_body());
    verifyOwnerDescriptor(created.document_security_descriptor(), 0xFFF);

    // As for folders, both windows on the same folder must list the new document under the id the
    // server gave, here 56.
    for (DocumentBrowserView* shows : {window, other}) {
        QListWidgetItem* const item = itemShowing(mainPane(shows), "Agenda");
        QVERIFY(item);
        QCOMPARE(ItemRecord<Document>(*item)->document_id(), 56u);
    }
    QCOMPARE(texts(mainPane(elsewhere)), elsewhereBefore);
}

// An empty warning means that the dialog is the only box to appear. The cancelled rows type a
// proper name, so that nothing but the cancelling keeps the item from being created.
void TestDocumentBrowserEditing::newItemWithoutNameIsRefused_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("warningTitle");
    QTest::addColumn<QString>("warning");

    QTest::newRow("folder, nothing typed") << Kind::Folder << QString() << true << "New Folder..."
                                           << "Please enter a folder name.";
    QTest::newRow("folder, only blanks") << Kind::Folder << "   " << true << "New Folder..."
                                         << "Please enter a folder name.";
    QTest::newRow("folder, cancelled") << Kind::Folder << "Minutes" << false << QString() << QString();
    QTest::newRow("document, nothing typed") << Kind::Document << QString() << true << "New Document..."
                                             << "Please enter a document name.";
    QTest::newRow("document, only blanks") << Kind::Document << " \t " << true << "New Document..."
                                           << "Please enter a document name.";
    QTest::newRow("document, cancelled") << Kind::Document << "Agenda" << false << QString() << QString();
}

void TestDocumentBrowserEditing::newItemWithoutNameIsRefused()
{
    QFETCH(Kind, kind);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, warningTitle);
    QFETCH(QString, warning);

    DocumentBrowserView* const window = openWindowOnHome();
    QVERIFY(window);
    m_server->clearRequests();

    // The dialog is answered as typed; a box that follows it is recorded.
    ModalBoxCloser closer([&](QWidget* shown) {
        // A message box is itself a QDialog, so it has to be excluded here; otherwise the warning
        // would be taken for the dialog that asks for the name. It falls through to be closed.
        if (QDialog* const dialog = qobject_cast<QDialog*>(shown); dialog && !qobject_cast<QMessageBox*>(shown)) {
            QTest::keyClicks(dialog->findChildren<QLineEdit*>().value(0), typed);
            accepted ? dialog->accept() : dialog->reject();
        } else {
            shown->close();
        }
    });
    menuAction(window, kind == Kind::Folder ? "Folder..." : "Document...")->trigger();

    QVERIFY(m_server->requests().empty());
    // Two boxes are expected when a warning is due, the dialog at index 0 and the warning at index
    // 1. Otherwise the dialog stands alone.
    QCOMPARE(closer.seen().size(), warning.isEmpty() ? 1 : 2);
    if (!warning.isEmpty()) {
        QCOMPARE(closer.seen().at(1).title, warningTitle);
        QCOMPARE(closer.seen().at(1).text, warning);
    }
}

void TestDocumentBrowserEditing::nothingIsCreatedWithoutCurrentFolder()
{
    DocumentBrowserView* const window = openWindow();
    QVERIFY(window);
    // A proper document of the user's own is on the clipboard, so that a paste that does nothing
    // can be put down to the lack of a folder and not to the clipboard.
    putOnClipboard(serialized(Plan));
    SidePaneListWidget* const side = sidePane(window);
    // Home Groups is no folder, so the window is left without a current one. Requests caused by
    // the click itself are dropped before the actual check.
    click(side, itemShowing(side, "Home Groups"));
    m_server->clearRequests();

    ModalBoxCloser closer;
    for (char const* text : {"Folder...", "Document...", "Paste"}) {
        // Triggering a disabled action has no effect in Qt. The test thus holds both for entries
        // that are disabled and for entries that do nothing without a folder.
        menuAction(window, text)->trigger();
    }
    QVERIFY(closer.seen().isEmpty());
    QVERIFY(m_server->requests().empty());
}

void TestDocumentBrowserEditing::renameSendsRecordWithNewNameAndRenamesEverywhere_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("folder") << Kind::Folder;
    QTest::newRow("document") << Kind::Document;
}

void TestDocumentBrowserEditing::renameSendsRecordWithNewNameAndRenamesEverywhere()
{
    QFETCH(Kind, kind);
    bool const isFolder = kind == Kind::Folder;
    QString const oldName = isFolder ? "Projects" : "Plan";

    DocumentBrowserView* const other = openWindowOnHome();
    DocumentBrowserView* const window = openWindowOnHome();
    QVERIFY(other && window);
    select(window, oldName);
    m_server->clearRequests();

    // Title, label and initial text are read inside the handler, since the dialog may be gone once
    // the trigger returns. The name must be read before the field is cleared.
    ModalBoxCloser::Seen seen;
    QString shownName;
    auto const answering = answerNextModal<QInputDialog>([&](QInputDialog* dialog) {
        seen.title = dialog->windowTitle();
        seen.text = dialog->labelText();
        shownName = dialog->textValue();
        QLineEdit* const field = dialog->findChild<QLineEdit*>();
        field->clear();
        // The name holds markup and a placeholder and must come through unchanged, apart from the
        // blanks at its ends.
        QTest::keyClicks(field, "  Q3 <b>%1</b> ");
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    menuAction(window, "Rename...")->trigger();

    QCOMPARE(seen.title, isFolder ? QString("Rename Folder") : QString("Rename Document"));
    QCOMPARE(seen.text, isFolder ? QString("New folder name:") : QString("New document name:"));
    QCOMPARE(shownName, oldName);

    std::uint32_t const major = isFolder ? common::UpdateFolderOp : common::UpdateDocumentOp;
    // Renaming and moving share the major opcode of an update, so the minor opcode is what tells
    // the server which of the two is wanted.
    std::uint32_t const minor = isFolder ? common::RenameFolderOp : common::RenameDocumentOp;
    std::vector<testserver::RecordedRequest> const sent = requestsOf(major);
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent.front().header.minorOpcode, minor);
    // The whole record as listed, with only the name changed.
    if (isFolder) {
        Folder expected = Projects;
        expected.set_folder_name("Q3 <b>%1</b>");
        QVERIFY(same(parsed<UpdateFolderRequest>(sent.front().body).folder(), expected));
    } else {
        Document expected = Plan;
        expected.set_document_name("Q3 <b>%1</b>");
        QVERIFY(same(parsed<UpdateDocumentRequest>(sent.front().body).document(), expected));
    }
    for (DocumentBrowserView* shows : {window, other}) {
        // Both windows must replace the old entry: finding the new name alone would also pass if
        // it had been added beside the old one.
        QVERIFY(itemShowing(mainPane(shows), "Q3 <b>%1</b>"));
        QVERIFY(!itemShowing(mainPane(shows), oldName));
    }
}

void TestDocumentBrowserEditing::renameCancelledOrEmptySendsNothing_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("warningTitle");
    QTest::addColumn<QString>("warning");

    // Cancelling with a changed name must neither rename nor warn. The rows that accept an empty
    // or blank name get the warning and leave the item as it was.
    QTest::newRow("folder, cancelled") << Kind::Folder << "Other" << false << QString() << QString();
    QTest::newRow("folder, emptied") << Kind::Folder << QString() << true << "Rename Folder"
                                     << "Please enter a folder name.";
    QTest::newRow("folder, blanks") << Kind::Folder << "    " << true << "Rename Folder"
                                    << "Please enter a folder name.";
    QTest::newRow("document, cancelled") << Kind::Document << "Other" << false << QString() << QString();
    QTest::newRow("document, blanks") << Kind::Document << "  " << true << "Rename Document"
                                      << "Please enter a document name.";
}

void TestDocumentBrowserEditing::renameCancelledOrEmptySendsNothing()
{
    QFETCH(Kind, kind);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, warningTitle);
    QFETCH(QString, warning);

    DocumentBrowserView* const window = openWindowOnHome();
    QVERIFY(window);
    select(window, kind == Kind::Folder ? "Projects" : "Plan");
    m_server->clearRequests();

    ModalBoxCloser closer([&](QWidget* shown) {
        if (QInputDialog* const dialog = qobject_cast<QInputDialog*>(shown)) {
            QLineEdit* const field = dialog->findChild<QLineEdit*>();
            // The dialog opens with the present name in it, so the field is emptied first; typing
            // would otherwise add to that name.
            field->clear();
            QTest::keyClicks(field, typed);
            accepted ? dialog->accept() : dialog->reject();
        } else {
            shown->close();
        }
    });
    menuAction(window, "Rename...")->trigger();

    QVERIFY(m_server->requests().empty());
    QCOMPARE(closer.seen().size(), warning.isEmpty() ? 1 : 2);
    if (!warning.isEmpty()) {
        QCOMPARE(closer.seen().at(1).title, warningTitle);
        QCOMPARE(closer.seen().at(1).text, warning);
    }
    // The item must still stand under its old name, as no request went out that could have changed
    // it.
    QVERIFY(itemShowing(mainPane(window), kind == Kind::Folder ? "Projects" : "Plan"));
}

void TestDocumentBrowserEditing::moveGoesToTargetAndLeavesSource_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("ontoFolderItem");

    QTest::newRow("document onto a folder item") << Kind::Document << true;
    QTest::newRow("document onto the pane") << Kind::Document << false;
    QTest::newRow("folder onto a folder item") << Kind::Folder << true;
    QTest::newRow("folder onto the pane") << Kind::Folder << false;
}

void TestDocumentBrowserEditing::moveGoesToTargetAndLeavesSource()
{
    QFETCH(Kind, kind);
    QFETCH(bool, ontoFolderItem);
    bool const isFolder = kind == Kind::Folder;

    // Archive moves into Projects, or Plan does; a drop on the pane itself
    // moves into the folder the window shows.
    DocumentBrowserView* const source = openWindowOnHome();
    DocumentBrowserView* const target = openWindowOn(Projects, ProjectsListing);
    QVERIFY(source && target);
    m_server->clearRequests();

    // For a drop onto the Projects item the pane is the one that lists it. For a drop onto the
    // pane itself it is the one in the window that shows Projects.
    MainPaneListWidget* const dropPane = ontoFolderItem ? mainPane(source) : mainPane(target);
    // The pane's drop decision is its own; the window moves what it is told.
    if (isFolder && ontoFolderItem) {
        // The signal is emitted directly, in place of a mouse drag. The target folder is given by
        // id here.
        emit dropPane->moveFolder(Archive, Projects.folder_id());
    } else if (isFolder) {
        // Without a folder id the window must supply the folder it shows, so this ends in the same
        // parent id as the case above.
        emit dropPane->moveFolder(Archive);
    } else if (ontoFolderItem) {
        emit dropPane->moveDocument(Plan, Projects.folder_id());
    } else {
        emit dropPane->moveDocument(Plan);
    }

    std::uint32_t const major = isFolder ? common::UpdateFolderOp : common::UpdateDocumentOp;
    std::uint32_t const minor = isFolder ? common::MoveFolderOp : common::MoveDocumentOp;
    std::vector<testserver::RecordedRequest> const sent = requestsOf(major);
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent.front().header.minorOpcode, minor);
    if (isFolder) {
        Folder expected = Archive;
        // Both ways of dropping must send the complete record with the parent as its one changed
        // field: Archive, folder 8, gets the parent 7.
        expected.set_folder_parent_id(Projects.folder_id());
        QVERIFY(same(parsed<UpdateFolderRequest>(sent.front().body).folder(), expected));
    } else {
        Document expected = Plan;
        expected.set_document_folder_id(Projects.folder_id());
        QVERIFY(same(parsed<UpdateDocumentRequest>(sent.front().body).document(), expected));
    }
    QString const moved = isFolder ? "Archive" : "Plan";
    // The window that lost the item and the one that gained it are both checked, although one of
    // them alone was told of the drop.
    QVERIFY(!itemShowing(mainPane(source), moved));
    QVERIFY(itemShowing(mainPane(target), moved));
}

void TestDocumentBrowserEditing::folderDroppedOntoItselfIsNotMoved()
{
    DocumentBrowserView* const window = openWindowOn(Projects, ProjectsListing);
    QVERIFY(window);
    m_server->clearRequests();

    // Here the target follows from the window, which shows Projects, and is the folder's own id 7.
    // The side pane's signal names the same id outright. Either request would make the folder its
    // own parent.
    emit mainPane(window)->moveFolder(Projects);
    emit sidePane(window)->moveFolder(Projects, Projects.folder_id());
    QVERIFY(m_server->requests().empty());
}

void TestDocumentBrowserEditing::deleteAsksFirstAndRemovesEverywhere_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QMessageBox::StandardButton>("answer");

    // Four answers for each kind make eight rows. Escape and NoButton do not stand for buttons in
    // the box: the first has the test press the Escape key, the second has it close the window.
    for (Kind kind : {Kind::Folder, Kind::Document}) {
        char const* const tag = kind == Kind::Folder ? "folder" : "document";
        QTest::addRow("%s, OK", tag) << kind << QMessageBox::Ok;
        QTest::addRow("%s, Cancel", tag) << kind << QMessageBox::Cancel;
        QTest::addRow("%s, Escape", tag) << kind << QMessageBox::Escape;
        QTest::addRow("%s, closed", tag) << kind << QMessageBox::NoButton;
    }
}

void TestDocumentBrowserEditing::deleteAsksFirstAndRemovesEverywhere()
{
    QFETCH(Kind, kind);
    QFETCH(QMessageBox::StandardButton, answer);
    bool const isFolder = kind == Kind::Folder;
    QString const name = isFolder ? "Archive" : "Plan";

    DocumentBrowserView* const other = openWindowOnHome();
    DocumentBrowserView* const window = openWindowOnHome();
    QVERIFY(other && window);
    select(window, name);
    m_server->clearRequests();

    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::StandardButtons buttons;
    // The properties are copied while the box is open, because they are compared only after the
    // trigger has returned and the box may be gone by then.
    ModalBoxCloser closer([&](QWidget* shown) {
        QMessageBox* const box = qobject_cast<QMessageBox*>(shown);
        icon = box->icon();
        buttons = box->standardButtons();
        defaultButton = box->standardButton(box->defaultButton());
        if (answer == QMessageBox::Escape) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else if (answer == QMessageBox::NoButton) {
            box->close();
        } else {
            box->button(answer)->click();
        }
    });
    menuAction(window, "Delete")->trigger();

    QCOMPARE(closer.seen().size(), 1);
    QCOMPARE(closer.seen().front().title, isFolder ? QString("Delete Folder") : QString("Delete Document"));
    QCOMPARE(closer.seen().front().text,
             isFolder ? QString("Are you sure you want to delete this folder?")
                      : QString("Are you sure you want to delete this document?"));
    QCOMPARE(icon, QMessageBox::Question);
    QCOMPARE(buttons, QMessageBox::Ok | QMessageBox::Cancel);
    // With Cancel as the default, pressing Enter without reading the question does not delete
    // anything.
    QCOMPARE(defaultButton, QMessageBox::Cancel);

    std::uint32_t const major = isFolder ? common::DeleteFolderOp : common::DeleteDocumentOp;
    std::vector<testserver::RecordedRequest> const sent = requestsOf(major);
    if (answer != QMessageBox::Ok) {
        // Checks that no request of any kind arrived, which is stricter than looking for a delete
        // alone.
        QVERIFY(m_server->requests().empty());
        QVERIFY(itemShowing(mainPane(window), name));
        return;
    }
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent.front().header.minorOpcode, std::uint32_t(common::NoOp));
    if (isFolder) {
        // The whole listed record goes to the server, not just its id.
        QVERIFY(same(parsed<DeleteFolderRequest>(sent.front().body).folder(), Archive));
    } else {
        QVERIFY(same(parsed<DeleteDocumentRequest>(sent.front().body).document(), Plan));
    }
    // The second window did not ask for the delete but must drop the item too.
    for (DocumentBrowserView* shows : {window, other}) {
        QVERIFY(!itemShowing(mainPane(shows), name));
    }
}

void TestDocumentBrowserEditing::deleteBoxShowsNameAsTyped()
{
    std::string const name = testsupport::HostileName.toStdString();
    // The character pointer stays valid because the string above outlives the call.
    Document const marked = MakeDocument(23, name.c_str());
    DocumentBrowserView* const window = openWindow();
    QVERIFY(window);
    // This listing replaces the usual one, so the window is opened without openWindowOnHome and
    // the Home Folder clicked here.
    scriptListing({{}, {marked}});
    click(sidePane(window), itemShowing(sidePane(window), "Home Folder"));
    select(window, testsupport::HostileName);

    ModalBoxCloser closer;
    menuAction(window, "Delete")->trigger();
    QCOMPARE(closer.seen().size(), 1);
    QTextDocument shown;
    // The informative text is run through an HTML parser to obtain what the user would read.
    // Markup in the name that had not been escaped would be swallowed here, and the plain text
    // would no longer equal the name.
    shown.setHtml(closer.seen().front().informativeText);
    QCOMPARE(shown.toPlainText(), testsupport::HostileName);
}

void TestDocumentBrowserEditing::itemWithoutIdIsNotDeleted_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("folder") << Kind::Folder;
    QTest::newRow("document") << Kind::Document;
}

// A listing row without an id would otherwise delete record 0.
void TestDocumentBrowserEditing::itemWithoutIdIsNotDeleted()
{
    QFETCH(Kind, kind);
    bool const isFolder = kind == Kind::Folder;
    Folder folder = MakeFolder(9, "Loose folder");
    // The record is made complete and its id then cleared, so the field is absent rather than set
    // to 0.
    folder.clear_folder_id();
    Document document = MakeDocument(24, "Loose document");
    document.clear_document_id();

    DocumentBrowserView* const window = openWindow();
    QVERIFY(window);
    // Both loose records are listed in either row, and the row decides which of them is selected.
    scriptListing({{folder}, {document}});
    click(sidePane(window), itemShowing(sidePane(window), "Home Folder"));
    select(window, isFolder ? "Loose folder" : "Loose document");
    m_server->clearRequests();

    // The message is announced beforehand, and QtTest fails the row if it does not appear. The
    // test thus covers the log entry as well as the missing request.
    QTest::ignoreMessage(
        QtWarningMsg, isFolder ? "Delete refused: the folder has no id." : "Delete refused: the document has no id.");
    // Were the box shown, OK would send the delete.
    ModalBoxCloser closer([](QWidget* shown) {
        QMessageBox* const box = qobject_cast<QMessageBox*>(shown);
        if (box && box->button(QMessageBox::Ok)) {
            box->button(QMessageBox::Ok)->click();
        } else {
            shown->close();
        }
    });
    menuAction(window, "Delete")->trigger();

    // The refusal has to come before the question, so the user is not asked about a delete that
    // cannot be made.
    QVERIFY(closer.seen().isEmpty());
    QVERIFY(m_server->requests().empty());
    QVERIFY(itemShowing(mainPane(window), isFolder ? "Loose folder" : "Loose document"));
}

// The box explains over the window that asked, once the bus has returned.
void TestDocumentBrowserEditing::nonEmptyFolderStaysAndIsExplained()
{
    DocumentBrowserView* const other = openWindowOnHome();
    DocumentBrowserView* const window = openWindowOnHome();
    QVERIFY(other && window);
    select(window, "Projects");
    m_server->clearRequests();

    // The reply describes a database error in its diagnostic record. The expected box is one about
    // the folder, not the general \"Server Change\" box that other refusals lead to.
    DeleteFolderReply refusal;
    refusal.mutable_sql_diag_rec()->set_sqlc(-532);
    refusal.mutable_sql_diag_rec()->set_sqls("23504");
    m_server->queueReply(common::DeleteFolderOp, {common::DatabaseEr, 1, refusal.SerializeAsString()});
    QList<QWidget*> parents;
    // Answers two boxes in turn with OK, first the question and then the explanation, and notes
    // the window each one stands over.
    ModalBoxCloser closer([&parents](QWidget* shown) {
        parents << shown->parentWidget();
        QMessageBox* const box = qobject_cast<QMessageBox*>(shown);
        box->button(QMessageBox::Ok)->click();
    });
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("^Change %1 refused by the server: error codes \\(3, 1\\)\\.$")
                               .arg(common::DeleteFolderOp)));
    menuAction(window, "Delete")->trigger();

    QCOMPARE(requestsOf(common::DeleteFolderOp).size(), std::size_t(1));
    // Index 0 is the question and index 1 the explanation. A third box, such as the general one
    // for failed changes, would fail the count.
    QCOMPARE(closer.seen().size(), 2);
    QCOMPARE(closer.seen().at(1).title, QString("Information"));
    QCOMPARE(closer.seen().at(1).text, QString("You cannot delete a non-empty folder."));
    QCOMPARE(parents.at(1), window);
    for (DocumentBrowserView* shows : {window, other}) {
        // A refused delete must leave the folder listed in both windows.
        QVERIFY(itemShowing(mainPane(shows), "Projects"));
    }
}

void TestDocumentBrowserEditing::deleteSettlesTheOpenEditorFirst_data()
{
    // A row tells whether text is typed, how the delete's question and the editor's question are
    // answered, and what the server replies. It then lists the boxes and the requests in their
    // expected order, and whether the editor ends up closed. NoButton marks a question that must
    // not come up.
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QMessageBox::StandardButton>("confirmation");
    QTest::addColumn<QMessageBox::StandardButton>("choice");
    QTest::addColumn<ScriptedReply>("saveReply");
    QTest::addColumn<ScriptedReply>("deleteReply");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<std::vector<std::uint32_t>>("sent");
    QTest::addColumn<bool>("closed");

    QString const confirm("Are you sure you want to delete this document?");
    QString const question("Do you want to save changes you made to Plan?");
    // A default ScriptedReply stands for a change that the server accepts.
    ScriptedReply const stored;
    ScriptedReply const refused = testsupport::RefusedReply();
    ScriptedReply const none = testsupport::NoReply();
    std::uint32_t const update = common::UpdateDocumentOp;
    std::uint32_t const erase = common::DeleteDocumentOp;
    using Sent = std::vector<std::uint32_t>;

    // The longest way through: the delete is confirmed, the editor asks, Save sends the update,
    // and the delete follows when that has succeeded. The requests must arrive in just this order.
    QTest::newRow("unsaved, saved, then deleted") << true << QMessageBox::Ok << QMessageBox::Save << stored << stored
                                                  << QStringList{confirm, question} << Sent{update, erase} << true;
    QTest::newRow("unsaved, discarded, then deleted")
        << true << QMessageBox::Ok << QMessageBox::Discard << stored << stored << QStringList{confirm, question}
        << Sent{erase} << true;
    // Cancelling in the editor calls off the delete as well, though the user had already confirmed
    // it.
    QTest::newRow("unsaved, cancelled") << true << QMessageBox::Ok << QMessageBox::Cancel << stored << stored
                                        << QStringList{confirm, question} << Sent{} << false;
    // The save is told over the editor; the document is not deleted.
    QTest::newRow("unsaved, save refused")
        << true << QMessageBox::Ok << QMessageBox::Save << refused << stored
        << QStringList{confirm, question, testsupport::RefusedChangeText()} << Sent{update} << false;
    QTest::newRow("unsaved, save unanswered")
        << true << QMessageBox::Ok << QMessageBox::Save << none << stored
        << QStringList{confirm, question, testsupport::UnansweredChangeText()} << Sent{update} << false;
    // The delete's own question comes first; cancelled, the editor is not
    // asked.
    QTest::newRow("unsaved, delete not confirmed") << true << QMessageBox::Cancel << QMessageBox::NoButton << stored
                                                   << stored << QStringList{confirm} << Sent{} << false;
    QTest::newRow("unchanged, deleted") << false << QMessageBox::Ok << QMessageBox::NoButton << stored << stored
                                        << QStringList{confirm} << Sent{erase} << true;
    // The document stays, and the editor with the changes it holds.
    QTest::newRow("unsaved, discarded, delete refused")
        << true << QMessageBox::Ok << QMessageBox::Discard << stored << refused
        << QStringList{confirm, question, testsupport::RefusedChangeText()} << Sent{erase} << false;
}

// An editor of the document asks about its unsaved changes after the
// delete is confirmed and before it is sent, come to the front with the
// question over it; once the delete is made the editor closes without
// asking. No box opens while the bus delivers the delete's reply.
void TestDocumentBrowserEditing::deleteSettlesTheOpenEditorFirst()
{
    QFETCH(bool, typed);
    QFETCH(QMessageBox::StandardButton, confirmation);
    QFETCH(QMessageBox::StandardButton, choice);
    QFETCH(ScriptedReply, saveReply);
    QFETCH(ScriptedReply, deleteReply);
    QFETCH(QStringList, boxes);
    QFETCH(std::vector<std::uint32_t>, sent);
    QFETCH(bool, closed);

    DocumentBrowserView* const window = openWindowOnHome();
    QVERIFY(window);
    // The guarded pointer becomes null when the editor is deleted, which is how the test finds out
    // below whether it has closed.
    QPointer<DocumentEditorView> const editor = openEditor(window, Plan);
    QVERIFY(editor);
    DocumentEditor* const text = editor->findChild<DocumentEditor*>();
    if (typed) {
        // Typing at the start turns \"body of Plan\" into \"Unsaved body of Plan\", the text
        // looked for in the saved body and in an editor that stays open.
        text->moveCursor(QTextCursor::Start);
        QTest::keyClicks(text, "Unsaved ");
    }
    // A plain copy of the address, used just for comparison with a box's parent and not
    // dereferenced, since the editor may be deleted by then.
    QWidget* const editorWindow = editor;
    // Out of sight: the question brings it back.
    editor->showMinimized();
    QApplication::setActiveWindow(window);
    select(window, "Plan");
    m_server->clearRequests();
    // Only the requests the row sends are answered, so that no answer is
    // left for a later test.
    for (auto const& [opcode, reply] :
         {std::pair{common::UpdateDocumentOp, saveReply}, std::pair{common::DeleteDocumentOp, deleteReply}}) {
        // The replies of both operations are at hand for every row, but one is queued only if the
        // row expects that request.
        if (std::find(sent.begin(), sent.end(), opcode) == sent.end()) {
            continue;
        }
        m_server->queueReply(opcode, reply);
        // A failing reply leaves a warning in the log: \"refused\" when the server answered with
        // another code than 1, \"got no answer\" when the exchange itself broke. Each must be
        // announced before it occurs.
        if (reply.majorErcode != 1 || reply.fault != testserver::ReplyFault::None) {
            QTest::ignoreMessage(
                QtWarningMsg,
                QRegularExpression(reply.fault == testserver::ReplyFault::None
                                       ? QStringLiteral("^Change %1 refused by the server").arg(opcode)
                                       : QStringLiteral("^Change %1 got no answer from the server").arg(opcode)));
        }
    }

    // Set up before the action, so that the handler can ask at each box whether the delete's reply
    // is being delivered at that moment.
    DeliveryWatch const watch(*window, *m_server, common::DeleteDocumentOp);
    QList<bool> inDelivery;
    QList<QWidget*> parents;
    QList<bool> editorMinimized;
    ModalBoxCloser closer([&](QWidget* shown) {
        inDelivery << watch.delivering();
        parents << shown->parentWidget();
        // The pointer is tested first because a box may appear when the editor is already gone.
        editorMinimized << (editor && editor->isMinimized());
        QMessageBox* const box = qobject_cast<QMessageBox*>(shown);
        // Boxes are recognized by their text, not by their number, so an unexpected one is closed
        // rather than answered. Where the choice is NoButton, button() returns null and the box is
        // closed as well.
        if (box && box->text() == boxes.value(0)) {
            box->button(confirmation)->click();
        } else if (box && box->text() == boxes.value(1) && box->button(choice)) {
            box->button(choice)->click();
        } else {
            shown->close();
        }
    });
    menuAction(window, "Delete")->trigger();
    // An object released with deleteLater lives on until control returns to the event loop.
    // Delivering these events here makes the guarded pointer show the result at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(closer.texts(), boxes);
    // The flags were gathered while the boxes were open; one true value means that a box blocked
    // the bus in the middle of a delivery.
    QVERIFY2(!inDelivery.contains(true), "a box opened while the bus delivered the delete's reply");
    if (boxes.size() > 1) {
        // The question belongs to the editor, which the user sees.
        QCOMPARE(parents.at(1), editorWindow);
        QVERIFY(!editorMinimized.at(1));
    }
    if (boxes.size() > 2) {
        // The third box tells of a failure and stands over the window that made the request. The
        // last request sent settles which: a delete comes from the browser, an update from the
        // editor. Each row with three boxes sends at least one request, so back() is valid.
        QCOMPARE(parents.at(2), sent.back() == common::DeleteDocumentOp ? static_cast<QWidget*>(window) : editorWindow);
    }
    std::vector<std::uint32_t> received;
    // All requests are gathered, not just updates and deletes, so that an unforeseen one spoils
    // the comparison too.
    for (testserver::RecordedRequest const& request : m_server->requests()) {
        received.push_back(request.header.majorOpcode);
    }
    QCOMPARE(received, sent);
    for (testserver::RecordedRequest const& request : requestsOf(common::UpdateDocumentOp)) {
        // The editor's own save, of what it shows.
        QCOMPARE(request.header.minorOpcode, std::uint32_t(common::NoOp));
        UpdateDocumentRequest const saved = parsed<UpdateDocumentRequest>(request.body);
        QCOMPARE(saved.document().document_id(), Plan.document_id());
        // The body is searched for the text, so anything else that the editor stores around it
        // does not matter.
        QVERIFY(QString::fromStdString(saved.document().document_body()).contains("Unsaved body of Plan"));
    }
    QCOMPARE(editor.isNull(), closed);
    // Editor and list entry must agree: the document vanishes from the list in exactly those rows
    // where the editor closes.
    QCOMPARE(itemShowing(mainPane(window), "Plan") == nullptr, closed);
    if (!closed) {
        // Read only when the editor is still there, because the text widget belongs to it and is
        // deleted with it.
        QCOMPARE(text->toPlainText(), typed ? QString("Unsaved body of Plan") : QString("body of Plan"));
        QCOMPARE(text->document()->isModified(), typed);
    }
}

void TestDocumentBrowserEditing::copyPutsOnlyTheDocumentOnClipboard()
{
    DocumentBrowserView* const other = openWindowOn(Projects, ProjectsListing);
    DocumentBrowserView* const window = openWindowOnHome();
    QVERIFY(other && window);
    // Some other content comes first, to show that Paste is disabled while no document is on the
    // clipboard and that Copy replaces what was there.
    QApplication::clipboard()->setText("left by another program");
    QVERIFY(!menuAction(other, "Paste")->isEnabled());
    select(window, "Plan");
    m_server->clearRequests();

    menuAction(window, "Copy")->trigger();

    QMimeData const* const data = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    QVERIFY(data);
    // One format and no other: neither the earlier text nor a textual form of the document may be
    // there.
    QCOMPARE(data->formats(), QStringList{"vesk/proto/Document"});
    Document copied;
    QByteArray const bytes = data->data("vesk/proto/Document");
    QVERIFY(copied.ParseFromArray(bytes.constData(), bytes.size()));
    // The clipboard gets the complete listed record, and the missing request below shows that it
    // was not fetched again for the copy.
    QVERIFY(same(copied, Plan));
    QVERIFY(m_server->requests().empty());
    // The other window did nothing itself, so its entry must follow the clipboard and not its own
    // Copy.
    QVERIFY(menuAction(other, "Paste")->isEnabled());
}

void TestDocumentBrowserEditing::pasteCopiesOwnDocumentIntoCurrentFolder()
{
    DocumentBrowserView* const elsewhere = openWindowOnHome();
    DocumentBrowserView* const other = openWindowOn(Projects, ProjectsListing);
    DocumentBrowserView* const window = openWindowOn(Projects, ProjectsListing);
    QVERIFY(elsewhere && other && window);
    select(elsewhere, "Plan");
    // Copied in a window on the Home Folder and pasted in one on Projects, so the folder sent has
    // to come from the window that pastes.
    menuAction(elsewhere, "Copy")->trigger();
    m_server->clearRequests();

    InsertDocumentReply reply;
    reply.mutable_document()->set_document_id(77);
    m_server->queueReply(common::InsertDocumentOp, {1, 1, reply.SerializeAsString()});
    // The copy's name contains the time of pasting, so the clock is read just before, for
    // comparison with that stamp.
    QTime const before = QTime::currentTime();
    menuAction(window, "Paste")->trigger();

    std::vector<testserver::RecordedRequest> const sent = requestsOf(common::InsertDocumentOp);
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent.front().header.minorOpcode, std::uint32_t(common::CopyDocumentOp));
    Document const pasted = parsed<InsertDocumentRequest>(sent.front().body).document();
    // The request names the original's id. With the copy operation as minor opcode this tells the
    // server which document to copy, while the copy's own id, 77, comes with the reply.
    QCOMPARE(pasted.document_id(), Plan.document_id());
    QCOMPARE(pasted.document_user_id(), UserId);
    QCOMPARE(pasted.document_folder_id(), Projects.folder_id());
    // The expected name is the original's with a time down to the millisecond, in the form \"Plan
    // - Copy (10:15:30.250)\". The capture holds the time without its brackets.
    QRegularExpressionMatch const name = QRegularExpression("^Plan - Copy \\((\\d\\d:\\d\\d:\\d\\d\\.\\d{3})\\)$")
                                             .match(QString::fromStdString(pasted.document_name()));
    QVERIFY2(name.hasMatch(), pasted.document_name().c_str());
    QTime const stamped = QTime::fromString(name.captured(1), "hh:mm:ss.zzz");
    QVERIFY(stamped.isValid());
    // The stamp must lie within five seconds of the reading, which leaves room for a slow machine;
    // a stamp 40 ms later passes.
    QVERIFY(qAbs(before.msecsTo(stamped)) < 5000);
    // Nothing but the copy's id, owner, folder and name.
    Document bare = pasted;
    // Once the four expected fields are cleared, a size of 0 proves that the request held no
    // others, a body or a descriptor for example.
    bare.clear_document_id();
    bare.clear_document_user_id();
    bare.clear_document_folder_id();
    bare.clear_document_name();
    QCOMPARE(bare.ByteSizeLong(), std::size_t(0));

    // Both windows on Projects list the copy, while the window that the original was copied from
    // must not.
    for (DocumentBrowserView* shows : {window, other}) {
        QListWidgetItem* const item = itemShowing(mainPane(shows), QString::fromStdString(pasted.document_name()));
        QVERIFY(item);
        QCOMPARE(ItemRecord<Document>(*item)->document_id(), 77u);
    }
    QVERIFY(!itemShowing(mainPane(elsewhere), QString::fromStdString(pasted.document_name())));
}

void TestDocumentBrowserEditing::pasteRefusesWhatIsNotOwnDocument_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("logged");

    // Each of these starts from a document that could be pasted and spoils one field, so the
    // message can be traced to that field.
    Document foreign = Plan;
    foreign.set_document_user_id(browserrecords::SomeoneElse);
    Document idless = Plan;
    idless.clear_document_id();
    Document ownerless = Plan;
    ownerless.clear_document_user_id();

    QString const refused = "Paste refused: the clipboard's document has no id or owner.";
    QTest::newRow("another user's document")
        << serialized(foreign) << "Paste refused: the clipboard's document is not the user's own.";
    // Zero bytes parse as a document with no field set, so an empty entry is refused for its
    // missing id and owner and not as unreadable.
    QTest::newRow("empty entry") << QByteArray() << refused;
    QTest::newRow("record without id") << serialized(idless) << refused;
    QTest::newRow("record without owner") << serialized(ownerless) << refused;
    // These bytes fail in the parser itself. The expected text includes the blank and the line
    // break at its end, because ignoreMessage compares a plain string in full.
    QTest::newRow("not a record") << QByteArray("\xff\xff\xff", 3) << "document.ParseFromString() error \n";
}

void TestDocumentBrowserEditing::pasteRefusesWhatIsNotOwnDocument()
{
    QFETCH(QByteArray, entry);
    QFETCH(QString, logged);

    DocumentBrowserView* const window = openWindowOn(Projects, ProjectsListing);
    QVERIFY(window);
    putOnClipboard(entry);
    // The entry is enabled by the format on the clipboard alone; the content is examined when the
    // user pastes.
    QVERIFY(menuAction(window, "Paste")->isEnabled());
    m_server->clearRequests();

    // The parser's message arrives at the critical level and the window's own refusals as
    // warnings. The level is part of what QtTest matches, so it is chosen by how the text begins.
    QTest::ignoreMessage(logged.startsWith("document.") ? QtCriticalMsg : QtWarningMsg, qPrintable(logged));
    menuAction(window, "Paste")->trigger();
    QVERIFY(m_server->requests().empty());
}

// Each row: the change the user makes, the operation the server is asked
// for, its answer, and the text of the box that tells the user.
void TestDocumentBrowserEditing::failedChangeIsToldOverTheWindow_data()
{
    // The change is text that the test takes apart: the first word picks the action, and for
    // rename, move and delete the rest names the item.
    QTest::addColumn<QString>("change");
    QTest::addColumn<std::uint32_t>("serverOpcode");
    QTest::addColumn<ScriptedReply>("failure");
    QTest::addColumn<QString>("text");

    ScriptedReply const refused = testsupport::RefusedReply();
    ScriptedReply const brokenOff = testsupport::BrokenOffReply();
    ScriptedReply const none = testsupport::NoReply();
    QString const refusedText = testsupport::RefusedChangeText();
    QString const unanswered = testsupport::UnansweredChangeText();

    // The casts are needed because QtTest checks that a value has exactly its column's type, and
    // the opcode constant by itself need not be a std::uint32_t.
    QTest::newRow("new folder, refused") << "new folder" << std::uint32_t(common::InsertFolderOp) << refused
                                         << refusedText;
    QTest::newRow("new document, broken off after the header")
        << "new document" << std::uint32_t(common::InsertDocumentOp) << brokenOff << unanswered;
    QTest::newRow("folder renamed, refused")
        << "rename Projects" << std::uint32_t(common::UpdateFolderOp) << refused << refusedText;
    QTest::newRow("document renamed, no reply")
        << "rename Plan" << std::uint32_t(common::UpdateDocumentOp) << none << unanswered;
    // Moves use the same opcodes as the renames above, so the requests alone would not tell these
    // rows apart.
    QTest::newRow("folder moved, refused")
        << "move Archive" << std::uint32_t(common::UpdateFolderOp) << refused << refusedText;
    QTest::newRow("document moved, broken off after the header")
        << "move Plan" << std::uint32_t(common::UpdateDocumentOp) << brokenOff << unanswered;
    QTest::newRow("folder deleted, no reply")
        << "delete Archive" << std::uint32_t(common::DeleteFolderOp) << none << unanswered;
    QTest::newRow("document deleted, refused")
        << "delete Plan" << std::uint32_t(common::DeleteDocumentOp) << refused << refusedText;
    QTest::newRow("document pasted, refused")
        << "paste" << std::uint32_t(common::InsertDocumentOp) << refused << refusedText;
}

// A change the server refuses, or does not answer, is told once, in a box
// over the window that asked for it once the bus has returned, and written
// to the log; no window shows it as made.
void TestDocumentBrowserEditing::failedChangeIsToldOverTheWindow()
{
    QFETCH(QString, change);
    QFETCH(std::uint32_t, serverOpcode);
    QFETCH(ScriptedReply, failure);
    QFETCH(QString, text);

    DocumentBrowserView* const other = openWindowOnHome();
    DocumentBrowserView* const window = openWindowOnHome();
    QVERIFY(other && window);
    // Takes everything after the first blank: \"rename Projects\" gives \"Projects\", and
    // \"paste\" gives an empty text that is not used.
    QString const item = change.section(' ', 1);
    // Rename and delete act on the selected item. The moves need no selection, as their signal
    // carries the record.
    if (change.startsWith("rename") || change.startsWith("delete")) {
        select(window, item);
    } else if (change == "paste") {
        select(window, "Plan");
        menuAction(window, "Copy")->trigger();
    }
    // Both windows show the Home Folder, so one list taken before the change serves to check both
    // of them afterwards.
    QStringList const listed = texts(mainPane(other));
    m_server->clearRequests();
    m_server->queueReply(serverOpcode, failure);
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(failure.fault == testserver::ReplyFault::None
                               ? QStringLiteral("^Change %1 refused by the server").arg(serverOpcode)
                               : QStringLiteral("^Change %1 got no answer from the server").arg(serverOpcode)));

    // The dialogs and questions are answered as the user would; every box is
    // noted with the window it stands over.
    QList<QWidget*> parents;
    ModalBoxCloser closer([&parents](QWidget* shown) {
        parents << shown->parentWidget();
        QList<QLineEdit*> const fields = shown->findChildren<QLineEdit*>();
        // The order of the cases matters: the input dialog and the creation dialogs come first,
        // then a message box with a Cancel button, which is the delete's question. The box that
        // reports the failure falls to the last case and is closed.
        if (auto* const rename = qobject_cast<QInputDialog*>(shown)) {
            rename->setTextValue("Renamed");
            rename->accept();
        } else if (qobject_cast<CreateFolderDialog*>(shown) || qobject_cast<CreateDocumentDialog*>(shown)) {
            QTest::keyClicks(fields.value(0), "Minutes");
            qobject_cast<QDialog*>(shown)->accept();
        } else if (auto* const box = qobject_cast<QMessageBox*>(shown); box && box->button(QMessageBox::Cancel)) {
            box->button(QMessageBox::Ok)->click();
        } else {
            shown->close();
        }
    });
    if (change == "move Archive") {
        emit mainPane(window)->moveFolder(Archive, Projects.folder_id());
    } else if (change == "move Plan") {
        emit mainPane(window)->moveDocument(Plan, Projects.folder_id());
    } else {
        QMap<QString, QString> const actions{
            {"new", "Folder..."}, {"rename", "Rename..."}, {"delete", "Delete"}, {"paste", "Paste"}};
        // \"new\" alone means a folder, so \"new document\" is picked out before the first word is
        // looked up.
        QString const action = change == "new document" ? "Document..." : actions.value(change.section(' ', 0, 0));
        menuAction(window, action)->trigger();
    }

    // Exactly one request: a failed change must not be sent a second time.
    QCOMPARE(requestsOf(serverOpcode).size(), std::size_t(1));
    QCOMPARE(closer.seen().size(), parents.size());
    QVERIFY(!closer.seen().isEmpty());
    // The report comes after any dialog or question, so it is the last box. Paste and the moves
    // show no box before it.
    QCOMPARE(closer.seen().last().title, QString("Server Change"));
    QCOMPARE(closer.seen().last().text, text);
    QCOMPARE(parents.last(), window);
    // The earlier boxes must not bear the report's title, which shows that the failure is told
    // once. With a single box the loop does not run.
    for (int index = 0; index + 1 < closer.seen().size(); ++index) {
        QVERIFY(closer.seen().at(index).title != "Server Change");
    }
    // Contents and order must equal the list taken before the change, in the window that asked as
    // well as in the other.
    QCOMPARE(texts(mainPane(window)), listed);
    QCOMPARE(texts(mainPane(other)), listed);
}

// Provides the application object that windows, clipboard and dialogs depend on, then runs the
// slots of the test class.
QTEST_MAIN(TestDocumentBrowserEditing)
#include "tst_documentbrowserediting.moc"
