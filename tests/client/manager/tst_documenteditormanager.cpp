/*
 * Runs the document editor manager in a complete session with a console and a loopback server that
 * gives prepared answers. A test first queues the reply, then sends the request itself or lets a
 * browser window send it, and directly afterwards looks at the open editor windows. The session is
 * started once and shared, so init() clears the recorded requests and events and cleanup() removes
 * the windows a test left behind. The reply must be queued before the request goes out, as the
 * tests do not wait between sending and checking.
 */
#include "client/view/panetesting.h"
#include "support/bussession.h"
#include "support/consoletesting.h"
#include "support/keytesting.h"
#include "support/modalboxcloser.h"

#include "editor/documenteditor.h"
#include "view/consoleview.h"
#include "view/documentbrowserview.h"
#include "view/documenteditorview.h"
#include "view/mainpanelistwidget.h"
#include "view/sidepanelistwidget.h"

#include "core/lib/registry.h"
#include "core/proxy/documentkeywriter.h"
#include "core/proxy/folderkeywriter.h"
#include "core/proxy/keyclock.h"
#include "gui/lib/itemdata.h"
#include "testserver/testserver.h"

#include "deletedocumentrequest.pb.h"
#include "openfolderkeyrequest.pb.h"
#include "selectdocumentkeyreply.pb.h"
#include "selectdocumentreply.pb.h"
#include "selectdocumentrequest.pb.h"
#include "selectfolderkeyreply.pb.h"
#include "selectfolderreply.pb.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QSettings>
#include <QTranslator>
#include <QtTest>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

using namespace consoletesting;
using testserver::ScriptedReply;
using testsupport::MenuAction;

namespace {

// The user of the session. Documents made by MakeDocument() belong to this user; the other id
// serves for keys and documents of somebody else.
const std::uint32_t UserId = 100001;
const std::uint32_t OtherUserId = 100002;
const std::uint32_t SessionId = 5151;

// Every permission of a document: view, update, copy, paste, exports, print.
const std::uint32_t AllPermissions = 0xFFF;
const std::uint32_t ViewOnly = 0x1;

// Starts from a document that the session's user owns and may use in every way. Tests that need
// less change the copy they get, so a restriction is visible in the test that depends on it.
Document MakeDocument(std::uint32_t id, char const* name, char const* body)
{
    Document document;
    document.set_document_id(id);
    document.set_document_user_id(UserId);
    document.set_document_name(name);
    document.set_document_body(body);
    document.mutable_document_security_descriptor()->set_permissions(AllPermissions);
    return document;
}

// The descriptor is put in as a whole before the writer is used. Permissions and session length
// live in that descriptor, so copying it in later would wipe out what a writer had set there.
DocumentKey MakeDocumentKey(std::uint32_t documentId, std::uint32_t userId)
{
    DocumentKey key;
    *key.mutable_document_key_security_descriptor() = keytesting::UsableDescriptor();
    DocumentKeyWriter writer(key);
    writer.setDocumentId(documentId);
    writer.setUserId(userId);
    writer.setDocumentName("Shared plan");
    return key;
}

using Documents = std::vector<Document>;
using Ids = std::vector<std::uint32_t>;

} // namespace

// These declarations let the types be used as columns of test data. They have to stand at global
// scope, which is why they follow the unnamed namespace although the two aliases are defined
// inside it.
Q_DECLARE_METATYPE(Documents)
Q_DECLARE_METATYPE(Ids)
Q_DECLARE_METATYPE(std::string)

// The document editor manager on the whole bus, every exchange going to the
// loopback test server: the replies that open, raise and close editors, the
// key path's checks, the options event, and documents opened from a
// document browser window as a user opens them.
class TestDocumentEditorManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void ownDocumentOpensEditorWithItsBody();
    void openDocumentRaisesItsEditorAndKeepsItsText();
    void everyDocumentOfReplyOpensOnce_data();
    void everyDocumentOfReplyOpensOnce();
    void keyReplyOpensOnlyTheKeysDocument_data();
    void keyReplyOpensOnlyTheKeysDocument();
    void deleteReplyClosesEditorOfDocument_data();
    void deleteReplyClosesEditorOfDocument();
    void optionsRequestBecomesOneEvent_data();
    void optionsRequestBecomesOneEvent();
    void browserOpensOwnDocumentInEditor();
    void browserOpensDocumentKeyInEditor();
    void logOffWaitsForEditorWithUnsavedChanges();

private:
    // Sends the select a document browser sends to open documents, answered
    // by the server with these documents and error codes.
    void openThroughServer(common::Opcode minorOpcode,
                           SelectDocumentRequest const& request,
                           Documents const& documents,
                           std::uint32_t majorErcode = common::NoEr);
    // The plain case: the user opens documents of his own, no key is sent along and the server
    // reports success.
    void openOwn(Documents const& documents) { openThroughServer(common::OpenDocumentOp, {}, documents); }
    template <typename Reply, typename Record>
    void script(common::Opcode majorOpcode, std::vector<Record> const& records, Record* (Reply::*add)());

    static Ids openIds();
    static DocumentEditorView* editorOf(std::uint32_t documentId);
    static QString shownText(DocumentEditorView const* editor);
    static void typeInto(DocumentEditorView* editor, QString const& text);
    // Opens a document browser from the console.
    DocumentBrowserView* openBrowser();
    static void chooseMainItem(DocumentBrowserView* browser, int row, char const* action);
    static void clickSideItem(DocumentBrowserView* browser, int itemType);

    QTranslator m_translator;
    testsupport::BusSession m_session;
};

void TestDocumentEditorManager::initTestCase()
{
    QVERIFY(testsupport::PrepareApplication(m_translator));
    RegisterRecordTypes();
    // Settings stored by an earlier run could change how the windows behave, so every run starts
    // without any.
    QSettings().clear();
    // Keys are judged at a fixed moment on UTC.
    qputenv("TZ", "UTC0");
    // Reads the TZ variable set just before. The other order would leave the C library on the time
    // zone of the machine.
    tzset();
    // Whether a key is valid depends on the time. A fixed moment keeps the keys made by keytesting
    // usable on whatever day the tests run, and it is set before the session starts.
    KeyClock::setUniversalTime(boost::posix_time::time_from_string(keytesting::Now));

    QVERIFY(m_session.start(UserId, SessionId));
    // Later tests take the first console window from this list. If there were none they would get
    // a null pointer, so its absence stops the run here.
    QVERIFY(!openWindows<ConsoleView>().isEmpty());
}

void TestDocumentEditorManager::init()
{
    // Several tests demand an exact number of requests or events, or none at all. Without
    // clearing, those of the session start or of an earlier test would be counted too.
    m_session.server().clearRequests();
    m_session.window().events.clear();
}

void TestDocumentEditorManager::cleanup()
{
    // The windows are deleted and not closed, because closing an editor with unsaved changes asks
    // the user, and a box in cleanup would wait for an answer. The log-off test, for one, leaves
    // such an editor behind.
    for (DocumentEditorView* editor : openWindows<DocumentEditorView>()) {
        delete editor;
    }
    for (DocumentBrowserView* browser : openWindows<DocumentBrowserView>()) {
        delete browser;
    }
}

void TestDocumentEditorManager::cleanupTestCase()
{
    m_session.stop();
    // The fixed clock is set for the whole program, so it is given back once the session that
    // relied on it has stopped.
    KeyClock::useSystemClock();
}

void TestDocumentEditorManager::openThroughServer(common::Opcode minorOpcode,
                                                  SelectDocumentRequest const& request,
                                                  Documents const& documents,
                                                  std::uint32_t majorErcode)
{
    SelectDocumentReply reply;
    for (Document const& document : documents) {
        *reply.add_document() = document;
    }
    ScriptedReply scripted;
    // The documents are sent even with an error code. A test can thus show that a failed reply
    // opens nothing although it holds a document that could be opened.
    scripted.majorErcode = majorErcode;
    scripted.reply = reply.SerializeAsString();
    m_session.server().queueReply(common::SelectDocumentOp, scripted);
    // The request is sent under the same major opcode as the queued reply. The minor opcode tells
    // the manager how the document was opened, as the user's own or through a key.
    m_session.window().send(common::SelectDocumentOp, minorOpcode, request);
}

// Prepares a reply for any message with a repeated field. The pointer names the generated add
// function, which appends an empty record and returns it to be filled. Unlike openThroughServer()
// this sends nothing: the request comes later from a browser window. An empty list gives a reply
// that succeeds without records.
template <typename Reply, typename Record>
void TestDocumentEditorManager::script(common::Opcode majorOpcode,
                                       std::vector<Record> const& records,
                                       Record* (Reply::*add)())
{
    Reply reply;
    for (Record const& record : records) {
        *(reply.*add)() = record;
    }
    ScriptedReply scripted;
    scripted.reply = reply.SerializeAsString();
    m_session.server().queueReply(majorOpcode, scripted);
}

Ids TestDocumentEditorManager::openIds()
{
    Ids ids;
    for (DocumentEditorView const* editor : openWindows<DocumentEditorView>()) {
        ids.push_back(editor->getDocument().document_id());
    }
    // Sorted so that the order of the windows does not matter, which means that expected lists
    // must be written in ascending order. Repeated ids are kept: a document open in two windows
    // would give {5, 5} and fail against {5}.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Returns the first editor that holds the document, or null when none is open. Tests use the null
// result to learn whether a window has closed.
DocumentEditorView* TestDocumentEditorManager::editorOf(std::uint32_t documentId)
{
    for (DocumentEditorView* editor : openWindows<DocumentEditorView>()) {
        if (editor->getDocument().document_id() == documentId) {
            return editor;
        }
    }
    return nullptr;
}

QString TestDocumentEditorManager::shownText(DocumentEditorView const* editor)
{
    DocumentEditor const* const text = editor->findChild<DocumentEditor*>();
    // A window without a text widget gives a text that no test expects, so the comparison fails
    // with a readable message instead of a crash.
    return text ? text->toPlainText() : QString("(no editor)");
}

void TestDocumentEditorManager::typeInto(DocumentEditorView* editor, QString const& text)
{
    DocumentEditor* const widget = editor->findChild<DocumentEditor*>();
    QVERIFY(widget);
    // The text goes in front of what is there: typing "Edited " into "First" gives "Edited First".
    // It is entered as key presses so that the document counts as modified, as it would for a
    // user.
    widget->moveCursor(QTextCursor::Start);
    QTest::keyClicks(widget, text);
}

// Goes through the console's menu as a user would. The result is null when the action is missing
// or no window opened, so callers check it before use.
DocumentBrowserView* TestDocumentEditorManager::openBrowser()
{
    QAction* const open = findAction(openWindows<ConsoleView>().value(0), "Document Browser...");
    if (!open) {
        return nullptr;
    }
    // Enabled by the log-on, which this test leaves out.
    open->setEnabled(true);
    open->trigger();
    return openWindows<DocumentBrowserView>().value(0);
}

void TestDocumentEditorManager::chooseMainItem(DocumentBrowserView* browser, int row, char const* action)
{
    MainPaneListWidget* const pane = browser->findChild<MainPaneListWidget*>();
    QVERIFY(pane && pane->item(row));
    // The click selects the document first, as the menu action works on the selection. The action
    // must be enabled after that, because triggering a disabled one does nothing and the test
    // would fail only later, without a clear cause.
    panetesting::Click(*pane, pane->item(row));
    QAction* const chosen = MenuAction(browser, action);
    QVERIFY(chosen && chosen->isEnabled());
    chosen->trigger();
}

void TestDocumentEditorManager::clickSideItem(DocumentBrowserView* browser, int itemType)
{
    SidePaneListWidget* const pane = browser->findChild<SidePaneListWidget*>();
    QVERIFY(pane);
    // Looks for the kind of item and not for a fixed row, so that other entries in the side pane
    // may come and go.
    for (int row = 0; row < pane->count(); ++row) {
        if (pane->item(row)->type() == itemType) {
            panetesting::Click(*pane, pane->item(row));
            return;
        }
    }
    QFAIL("the side pane shows no such item");
}

void TestDocumentEditorManager::ownDocumentOpensEditorWithItsBody()
{
    openOwn({MakeDocument(5, "Plan", "<html><body><p>Budget for <b>2027</b></p></body></html>")});

    QList<DocumentEditorView*> const editors = openWindows<DocumentEditorView>();
    QCOMPARE(editors.size(), 1);
    DocumentEditorView* const editor = editors.front();
    QVERIFY(editor->isVisible());
    // An editor without a parent is a window of its own. With a parent it would be deleted
    // together with that window and would stay in front of it.
    QVERIFY(!editor->parentWidget());
    QCOMPARE(editor->getDocument().document_id(), 5u);
    QCOMPARE(editor->getDocument().document_name(), std::string("Plan"));
    // The text comes without its tags, which shows that the body was read as HTML and not inserted
    // as plain text.
    QCOMPARE(shownText(editor), QString("Budget for 2027"));
    // Opened under the document's own descriptor: everything is allowed.
    QCOMPARE(editor->getDocument().document_security_descriptor().permissions(), AllPermissions);
    QAction* const save = MenuAction(editor, "Save");
    QVERIFY(save);
    QVERIFY(save->isEnabled());
}

// The second reply for an open document is dropped: the window keeps the
// text and unsaved changes it has and comes to the front.
void TestDocumentEditorManager::openDocumentRaisesItsEditorAndKeepsItsText()
{
    openOwn({MakeDocument(5, "Plan", "<p>First</p>")});
    DocumentEditorView* const plan = editorOf(5);
    QVERIFY(plan);
    typeInto(plan, "Edited ");
    // Opening a second document brings another editor to the front. Only then can the last check
    // show that the repeated reply raised the first window, as it would otherwise have been in
    // front all along.
    openOwn({MakeDocument(6, "Notes", "<p>Other</p>")});
    DocumentEditorView* const notes = editorOf(6);
    QVERIFY(notes);
    // The window system reports a change of the active window with some delay, so this is tried
    // repeatedly instead of being checked once.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(notes));

    // The second version differs in its name, its text and its permissions. Each has its own check
    // below, so taking over any one of them is noticed.
    Document reread = MakeDocument(5, "Plan renamed", "<p>Second</p>");
    // With this descriptor applied, Save would be off. That it stays enabled shows that the
    // permissions of the first reply are kept.
    reread.mutable_document_security_descriptor()->set_permissions(ViewOnly);
    openOwn({reread});

    QCOMPARE(openIds(), Ids({5, 6}));
    QCOMPARE(editorOf(5), plan);
    QCOMPARE(shownText(plan), QString("Edited First"));
    QCOMPARE(plan->getDocument().document_name(), std::string("Plan"));
    QVERIFY(MenuAction(plan, "Save")->isEnabled());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(plan));
}

void TestDocumentEditorManager::everyDocumentOfReplyOpensOnce_data()
{
    QTest::addColumn<Documents>("first");
    QTest::addColumn<Documents>("second");
    QTest::addColumn<std::uint32_t>("secondErcode");
    QTest::addColumn<Ids>("open");

    Documents const two{MakeDocument(7, "Seven", "<p>7</p>"), MakeDocument(8, "Eight", "<p>8</p>")};
    QTest::newRow("two documents, two windows") << two << Documents() << std::uint32_t(common::NoEr) << Ids({7, 8});
    // The first reply opens 7 and 8, the second brings 8 and 9. Document 8 already has a window,
    // so three are left; a second window for it would give {7, 8, 8, 9}.
    QTest::newRow("the open one raised, the new one opened")
        << two << Documents{MakeDocument(8, "Eight", "<p>8</p>"), MakeDocument(9, "Nine", "<p>9</p>")}
        << std::uint32_t(common::NoEr) << Ids({7, 8, 9});
    QTest::newRow("a failed reply opens nothing")
        << Documents() << Documents{MakeDocument(9, "Nine", "<p>9</p>")} << std::uint32_t(2) << Ids();
}

void TestDocumentEditorManager::everyDocumentOfReplyOpensOnce()
{
    QFETCH(Documents, first);
    QFETCH(Documents, second);
    QFETCH(std::uint32_t, secondErcode);
    QFETCH(Ids, open);

    openOwn(first);
    openThroughServer(common::OpenDocumentOp, {}, second, secondErcode);

    QCOMPARE(openIds(), open);
}

void TestDocumentEditorManager::keyReplyOpensOnlyTheKeysDocument_data()
{
    QTest::addColumn<Documents>("documents");
    QTest::addColumn<DocumentKey>("key");
    QTest::addColumn<bool>("keyHasDescriptor");
    // An empty warning means that the document is expected to open. Any other text is the exact
    // message to be logged, and then no editor may open.
    QTest::addColumn<QString>("warning");

    Documents const shared{MakeDocument(41, "Shared plan", "<p>Shared</p>")};
    QTest::newRow("the key's document for the user") << shared << MakeDocumentKey(41, UserId) << true << QString();
    // Here the document does open, but it must not fall back on its own descriptor, which allows
    // everything. The test expects Save and Copy to be off and the text to be hidden.
    QTest::newRow("a key without descriptor grants nothing")
        << shared << MakeDocumentKey(41, UserId) << false << QString();
    QTest::newRow("another document than the key's")
        << shared << MakeDocumentKey(42, UserId) << true
        << "The document editor manager ignored document 41, which the key for document 42 does not open.";
    QTest::newRow("a key of another user")
        << shared << MakeDocumentKey(41, OtherUserId) << true
        << "The document editor manager ignored document 41, opened through a key of user 100002 for user 100001.";
    QTest::newRow("several documents for one key")
        << Documents{shared.front(), MakeDocument(43, "Other", "<p>Other</p>")} << MakeDocumentKey(41, UserId) << true
        << "The document editor manager ignored a reply to a key that holds 2 documents instead of one.";
    QTest::newRow("no document for the key")
        << Documents() << MakeDocumentKey(41, UserId) << true
        << "The document editor manager ignored a reply to a key that holds 0 documents instead of one.";
}

// The document is opened under the key's permissions and session instead of
// its own; a reply that does not answer the key is logged and opens nothing.
void TestDocumentEditorManager::keyReplyOpensOnlyTheKeysDocument()
{
    QFETCH(Documents, documents);
    QFETCH(DocumentKey, key);
    QFETCH(bool, keyHasDescriptor);
    QFETCH(QString, warning);

    if (keyHasDescriptor) {
        DocumentKeyWriter writer(key);
        // The document itself allows updating and the key does not. The state of Save therefore
        // tells which of the two descriptors the editor follows.
        writer.setPermission(DocumentKeyProxy::UpdateDocument, false);
        writer.setSessionDuration(3600);
    } else {
        key.clear_document_key_security_descriptor();
    }
    if (!warning.isEmpty()) {
        // This has to come before the message is logged. It compares the whole text, and the test
        // also fails if the message never arrives.
        QTest::ignoreMessage(QtWarningMsg, warning.toUtf8().constData());
    }
    SelectDocumentRequest request;
    *request.mutable_document_key() = key;
    openThroughServer(common::OpenDocumentKeyOp, request, documents);

    if (!warning.isEmpty()) {
        QCOMPARE(openIds(), Ids());
        return;
    }
    QCOMPARE(openIds(), Ids({41}));
    DocumentEditorView* const editor = editorOf(41);
    SecurityDescriptor const& applied = editor->getDocument().document_security_descriptor();
    // Compares the whole descriptor in its serialized form, so the session duration counts as well
    // as the permissions. Without a descriptor in the key, an empty one must have replaced the
    // document's own.
    QCOMPARE(applied.SerializeAsString(), key.document_key_security_descriptor().SerializeAsString());
    QAction* const save = MenuAction(editor, "Save");
    QAction* const copy = MenuAction(editor, "Copy");
    QVERIFY(save && copy);
    // The document's own descriptor would allow saving; the key does not.
    QVERIFY(!save->isEnabled());
    // Only updating was taken out of the key, so Copy stays on with a usable descriptor. Without
    // one, both the copying and the view of the text are gone.
    QCOMPARE(copy->isEnabled(), keyHasDescriptor);
    QCOMPARE(editor->findChild<DocumentEditor*>()->isVisible(), keyHasDescriptor);
}

void TestDocumentEditorManager::deleteReplyClosesEditorOfDocument_data()
{
    QTest::addColumn<std::uint32_t>("deletedId");
    QTest::addColumn<std::uint32_t>("majorErcode");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<Ids>("open");

    // The expected list holds the editors left open out of 5 and 6. Document 6 is never deleted,
    // so it shows that closing one editor leaves the other alone.
    QTest::newRow("the deleted document's editor closes") << 5u << std::uint32_t(common::NoEr) << false << Ids({6});
    QTest::newRow("another document deleted") << 9u << std::uint32_t(common::NoEr) << false << Ids({5, 6});
    QTest::newRow("a refused delete") << 5u << std::uint32_t(2) << false << Ids({5, 6});
    // The reply is delivered where no box may open, and the document is
    // gone: its changes were settled before the delete was sent.
    QTest::newRow("unsaved changes, closed without asking") << 5u << std::uint32_t(common::NoEr) << true << Ids({6});
    QTest::newRow("unsaved changes, a refused delete") << 5u << std::uint32_t(2) << true << Ids({5, 6});
}

void TestDocumentEditorManager::deleteReplyClosesEditorOfDocument()
{
    QFETCH(std::uint32_t, deletedId);
    QFETCH(std::uint32_t, majorErcode);
    QFETCH(bool, edited);
    QFETCH(Ids, open);

    openOwn({MakeDocument(5, "Plan", "<p>Plan</p>"), MakeDocument(6, "Notes", "<p>Notes</p>")});
    QCOMPARE(openIds(), Ids({5, 6}));
    if (edited) {
        typeInto(editorOf(5), "Unsaved ");
    }

    // Watches for boxes from before the request is sent, because a question would appear while the
    // reply is being handled. The list of boxes seen must be empty in every row, including those
    // with unsaved changes.
    ModalBoxCloser const closer;
    DeleteDocumentRequest request;
    // The deleted document is named only in the request. The reply prepared below is given nothing
    // but its error code.
    request.mutable_document()->set_document_id(deletedId);
    ScriptedReply scripted;
    scripted.majorErcode = majorErcode;
    m_session.server().queueReply(common::DeleteDocumentOp, scripted);
    m_session.window().send(common::DeleteDocumentOp, common::NoOp, request);
    // Qt deletes such windows later, from the event loop, which does not run here by itself.
    // Sending these events by hand makes sure that a closed editor is gone before the open ones
    // are listed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(openIds(), open);
    QVERIFY(closer.seen().isEmpty());
    // Applies to the refused delete with changes. In the row where the delete succeeds, editor 5
    // is already closed and there is nothing left to look at.
    if (edited && editorOf(5)) {
        // A refused delete leaves the changes where they were.
        QCOMPARE(shownText(editorOf(5)), QString("Unsaved Plan"));
        QVERIFY(editorOf(5)->findChild<DocumentEditor*>()->document()->isModified());
    }
}

void TestDocumentEditorManager::optionsRequestBecomesOneEvent_data()
{
    QTest::addColumn<common::Opcode>("minorOpcode");
    QTest::addColumn<std::string>("body");

    QTest::newRow("as the editor sends it") << common::Opcode(common::NoOp) << std::string();
    // The length is given because the body is raw bytes and not a text: two control bytes, a space
    // and six letters make 9. Neither it nor the minor opcode may show up in the event.
    QTest::newRow("any minor and body") << common::Opcode(0x1234) << std::string("\x08\x01 unread", 9);
}

void TestDocumentEditorManager::optionsRequestBecomesOneEvent()
{
    QFETCH(common::Opcode, minorOpcode);
    QFETCH(std::string, body);

    m_session.window().sendRaw(common::UpdateDocumentEditorOptionsOp, minorOpcode, body);

    // Counts all matching events instead of stopping at the first, so an event sent twice fails.
    // Other kinds of events may occur and are passed over.
    int seen = 0;
    for (testsupport::BusWindow::Event const& event : m_session.window().events) {
        if (event.major == common::UpdateDocumentEditorOptionsEv) {
            ++seen;
            QCOMPARE(event.minor, common::Evcode(common::NoEv));
            QCOMPARE(event.text, std::string());
        }
    }
    QCOMPARE(seen, 1);
    // A local request: nothing goes to the server.
    QVERIFY(m_session.server().requests().empty());
}

// The user opens a document of the home folder in a browser window; the
// server's reply to the browser's select opens the editor.
void TestDocumentEditorManager::browserOpensOwnDocumentInEditor()
{
    DocumentBrowserView* const browser = openBrowser();
    QVERIFY(browser);
    Document listed = MakeDocument(21, "Minutes", "");
    // The listing brings documents without a body. The text seen in the editor at the end can
    // therefore come only from the second reply.
    listed.clear_document_body();
    // Clicking the home folder asks for its folders and its documents, so both answers must be
    // ready before the click.
    script(common::SelectFolderOp, std::vector<Folder>(), &SelectFolderReply::add_folder);
    script(common::SelectDocumentOp, std::vector<Document>{listed}, &SelectDocumentReply::add_document);
    clickSideItem(browser, HomeFolderType);
    // Drops the requests made for the listing, so the one counted below is the request that opens
    // the document.
    m_session.server().clearRequests();

    script(common::SelectDocumentOp, std::vector<Document>{MakeDocument(21, "Minutes", "<p>Agreed: all</p>")},
           &SelectDocumentReply::add_document);
    chooseMainItem(browser, 0, "Open");

    std::vector<testserver::RecordedRequest> const sent = m_session.server().requests();
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent.front().header.minorOpcode, std::uint32_t(common::OpenDocumentOp));
    QCOMPARE(openIds(), Ids({21}));
    QCOMPARE(shownText(editorOf(21)), QString("Agreed: all"));
}

// A document key listed for a folder key that a keyring window opened in a
// browser; opening it sends the key with the select, and the editor opens
// under the key's permissions.
void TestDocumentEditorManager::browserOpensDocumentKeyInEditor()
{
    FolderKey folderKey;
    *folderKey.mutable_folder_key_security_descriptor() = keytesting::UsableDescriptor();
    FolderKeyWriter folderWriter(folderKey);
    folderWriter.setFolderId(30);
    folderWriter.setUserId(UserId);
    folderWriter.setFolderName("Shared");
    DocumentKey documentKey = MakeDocumentKey(41, UserId);
    // The writer changes the key it is given, so a temporary one is enough. The missing update
    // permission is what Save is checked against at the end.
    DocumentKeyWriter(documentKey).setPermission(DocumentKeyProxy::UpdateDocument, false);

    // The folder key leads to a search for the folder keys and the document keys inside it. Both
    // answers are queued before the browser is opened, and only the second holds a record.
    script(common::SelectFolderKeyOp, std::vector<FolderKey>(), &SelectFolderKeyReply::add_folder_key);
    script(common::SelectDocumentKeyOp, std::vector<DocumentKey>{documentKey},
           &SelectDocumentKeyReply::add_document_key);
    OpenFolderKeyRequest openFolderKey;
    *openFolderKey.add_folder_key() = folderKey;
    m_session.window().send(common::NewDocumentBrowserOp, common::OpenFolderKeyOp, openFolderKey);
    DocumentBrowserView* const browser = openWindows<DocumentBrowserView>().value(0);
    QVERIFY(browser);
    m_session.server().clearRequests();

    Document shared = MakeDocument(41, "Shared plan", "<p>Shared text</p>");
    // The document belongs to someone else, so opening it rests on the key that is sent along and
    // not on ownership.
    shared.set_document_user_id(OtherUserId);
    script(common::SelectDocumentOp, std::vector<Document>{shared}, &SelectDocumentReply::add_document);
    chooseMainItem(browser, 0, "Open");

    std::vector<testserver::RecordedRequest> const sent = m_session.server().requests();
    QVERIFY(!sent.empty());
    QCOMPARE(sent.front().header.majorOpcode, std::uint32_t(common::SelectDocumentOp));
    QCOMPARE(sent.front().header.minorOpcode, std::uint32_t(common::OpenDocumentKeyOp));
    QCOMPARE(openIds(), Ids({41}));
    DocumentEditorView* const editor = editorOf(41);
    QCOMPARE(shownText(editor), QString("Shared text"));
    // MakeDocument() grants everything, so this holds only if the editor took the permissions of
    // the key.
    QCOMPARE(editor->getDocument().document_security_descriptor().permissions(),
             documentKey.document_key_security_descriptor().permissions());
    QVERIFY(!MenuAction(editor, "Save")->isEnabled());
    QVERIFY(MenuAction(editor, "Copy")->isEnabled());
}

// The console's log-off asks every editor to close; one whose user keeps
// his unsaved changes keeps the session open.
void TestDocumentEditorManager::logOffWaitsForEditorWithUnsavedChanges()
{
    ConsoleView* const console = openWindows<ConsoleView>().value(0);
    QVERIFY(console);
    openOwn({MakeDocument(5, "Plan", "<p>Plan</p>")});
    // This pointer becomes null when the window is deleted, so the check after the log-off can
    // tell a closed editor from an open one without touching freed memory.
    QPointer<DocumentEditorView> const editor = editorOf(5);
    QVERIFY(editor);
    typeInto(editor, "Unsaved ");
    // A minimized window would put its question where the user cannot see what it is about. The
    // test later expects the window to be restored.
    editor->showMinimized();
    m_session.server().clearRequests();

    QAction* const logOff = findAction(console, "Log Off");
    QVERIFY(logOff);
    // The log-on that would enable this action is not part of the test, and triggering a disabled
    // action would do nothing.
    logOff->setEnabled(true);
    bool asked = false;
    // The answer is prepared before the log-off starts, because the message box blocks until it is
    // answered. The object is kept in a variable so that it still exists when the box opens.
    std::unique_ptr<ModalAnswer> const cancel = answerNextModal<QMessageBox>([&asked](QMessageBox* box) {
        asked = true;
        box->button(QMessageBox::Cancel)->click();
    });
    logOff->trigger();

    QVERIFY(asked);
    // Had the editor been closed in spite of the answer, its deletion would still be pending here.
    // Carrying it out now lets the next check notice.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    QVERIFY(!editor->isMinimized());
    QCOMPARE(shownText(editor), QString("Unsaved Plan"));
    // The user is still registered and the server received no request, so the log-off stopped
    // before it ended anything.
    QCOMPARE(TheRegistry::instance()->getUserId(), UserId);
    QVERIFY(m_session.server().requests().empty());
}

QTEST_MAIN(TestDocumentEditorManager)
#include "tst_documenteditormanager.moc"
