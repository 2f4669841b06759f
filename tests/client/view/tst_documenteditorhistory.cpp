/*
 * Drives real document editor windows through scripted server replies and checks both the requests
 * they send and what their widgets then show. A test queues its replies first, then opens a
 * document or uses a menu action, list item or button, and finally reads the recorded requests and
 * the docks, text pane and status bar. All tests share one bus session, whose request log and
 * clock are reset before each of them, and editors still open are deleted after each. The order of
 * queued replies matters, because opening a document, listing its revisions and reading a
 * revision's body all use the same major opcode.
 */
#include "support/bussession.h"
#include "support/consoletesting.h"
#include "support/hostiletext.h"
#include "support/httpsfixture.h"
#include "support/keytesting.h"
#include "support/modalboxcloser.h"
#include "support/nestedmarkup.h"
#include "support/textonlybody.h"

#include "component/clockcomponent.h"
#include "editor/documenteditor.h"
#include "view/documenteditorview.h"
#include "view/urldockwidget.h"
#include "view/webbrowserview.h"

#include "core/lib/registry.h"
#include "core/proxy/keyclock.h"
#include "gui/body/bodygate.h"
#include "gui/body/boundedbody.h"
#include "gui/lib/itemdata.h"
#include "testserver/testserver.h"

#include "deletedocumentwebpagerequest.pb.h"
#include "insertdocumentwebpagerequest.pb.h"
#include "selectdocumentreply.pb.h"
#include "selectdocumentrequest.pb.h"
#include "selectdocumentwebpagereply.pb.h"
#include "selectdocumentwebpagerequest.pb.h"
#include "updatedocumentwebpagerequest.pb.h"

#include <QDir>
#include <QDockWidget>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <ctime>
#include <memory>
#include <vector>

using namespace consoletesting;
using testserver::ScriptedReply;
using testsupport::MenuAction;

namespace {

// The session is started for this user. A document owned by it has its revision history enabled,
// one owned by OtherUserId has not.
const std::uint32_t UserId = 100001;
const std::uint32_t OtherUserId = 100002;
const std::uint32_t SessionId = 5252;
// The expected SQL clauses and the expected warning spell this number out as 42, so a change here
// must be made there too.
const std::uint32_t DocumentId = 42;
// The low twelve bits set, which includes the 0x1 and 0x2 that the permission rows use alone.
const std::uint32_t AllPermissions = 0xFFF;
// This bit alone enables the attachment dock with its load and close buttons, but not add, edit or
// remove.
const std::uint32_t ViewOnlyPermission = 0x1;

// Builds the document that an editor is opened on. Tests find the menu actions by the name "Plan"
// and recognise the restored document by "Current text", so both texts are part of many
// expectations. sessionSeconds stays 0 except in the count-down test, which passes 7200.
Document MakeDocument(std::uint32_t userId, std::uint32_t permissions, unsigned sessionSeconds = 0)
{
    Document document;
    document.set_document_id(DocumentId);
    document.set_document_user_id(userId);
    document.set_document_name("Plan");
    document.set_document_body("<html><body><p>Current text</p></body></html>");
    SecurityDescriptor& descriptor = *document.mutable_document_security_descriptor();
    descriptor.set_permissions(permissions);
    descriptor.set_session_duration(sessionSeconds);
    return document;
}

// Builds one row of the revision list. The name and modification date become the item's text,
// while sysStart is kept with the item and later names the revision to read. sys_end is the same
// for all rows, and no expectation depends on it.
Document Revision(char const* name, char const* modified, char const* sysStart)
{
    Document revision;
    revision.set_document_id(DocumentId);
    revision.set_document_name(name);
    revision.set_document_modification_date(modified);
    revision.set_sys_start(sysStart);
    revision.set_sys_end("2026-07-02 08:00:00.000000000000");
    return revision;
}

// Builds an attachment of the one test document, as the server would return it. It also accepts
// addresses that the dock is expected to leave out, such as an empty one.
DocumentWebpage Webpage(char const* url, char const* description)
{
    DocumentWebpage webpage;
    webpage.set_document_webpage_document_id(DocumentId);
    webpage.set_document_webpage_url(url);
    webpage.set_document_webpage_description(description);
    webpage.set_document_webpage_properties(0);
    return webpage;
}

// Reads the protobuf message out of a recorded request's body. Record appears in no parameter, so
// the caller has to name it.
template <typename Record>
Record Parsed(testserver::RecordedRequest const& request)
{
    return keytesting::Parsed<Record>(request.body);
}

using Documents = std::vector<Document>;
using Webpages = std::vector<DocumentWebpage>;

// Selects the dock button that the change test presses, the dialog it answers and the request type
// it parses.
enum class Change
{
    Add,
    Edit,
    Remove
};

} // namespace

// Qt Test keeps data columns as QVariants, which need these types declared. The macro has to stand
// outside any namespace and ahead of the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(Documents)
Q_DECLARE_METATYPE(Webpages)
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(DocumentWebpage)

// The revision history and the web-page attachments of document editor
// windows that the manager opened on the whole bus; every exchange, the
// direct look-ups included, goes to the loopback test server.
class TestDocumentEditorHistory : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these four by name: the first and last run once around the whole class, while
    // init and cleanup run around each test and, for a test with data, around each of its rows.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // A slot whose name ends in _data is not a test itself. It fills the table for the test with
    // the same name before the ending, which then runs once for each row.
    void revisionListAsServerReceivesIt();
    void revisionListShowsRepliedRevisionsInOrder();
    void failedRevisionListIsShownAsFailure();
    void revisionBodyShownReadOnly_data();
    void revisionBodyShownReadOnly();
    void deeplyNestedRevisionIsShownFlattened();
    void overBudgetBodiesAreShownAsTheirText_data();
    void overBudgetBodiesAreShownAsTheirText();
    void revisionStartThatIsNoTimestampSendsNothing_data();
    void revisionStartThatIsNoTimestampSendsNothing();
    void hidingHistoryRestoresDocumentAndKeepsCountDown();
    void closingInHistoryAsksAboutUnsavedChanges();
    void historyDisabledForAnotherUsersDocument();

    void attachmentListAsServerReceivesIt();
    void attachmentListShowsOnlyHttpsOnce();
    void attachmentChangeIsSentAndListReadAgain_data();
    void attachmentChangeIsSentAndListReadAgain();
    void loadSendsTheAddressToTheBrowser();
    void attachmentButtonsFollowPermissions_data();
    void attachmentButtonsFollowPermissions();
    void attachmentDescriptionIsShownAsTyped_data();
    void attachmentDescriptionIsShownAsTyped();
    void nameIsShownAsTypedInCaptions();

private:
    // Gives null when no editor window came up, so tests check the result before they use it.
    DocumentEditorView* open(Document const& document);
    // An error code other than NoEr makes the reply a failure, even if it carries documents.
    void scriptSelect(Documents const& documents, std::uint32_t majorErcode = common::NoEr);
    void scriptWebpages(Webpages const& webpages);
    static QListWidget* revisionList(DocumentEditorView const* editor);
    static QListWidget* urlList(DocumentEditorView const* editor);
    static QStringList texts(QListWidget const* list);
    static QString shownText(DocumentEditorView const* editor);
    static QString countDown(DocumentEditorView const* editor);
    // The editor's actions that are enabled, by their texts.
    static QStringList enabledEditActions(DocumentEditorView const* editor);
    // Shows the attachment dock through the View menu, the server answering
    // with these pages.
    void showAttachments(DocumentEditorView* editor, Webpages const& webpages);
    static QToolButton* dockButton(DocumentEditorView const* editor, char const* name);
    static void selectUrl(DocumentEditorView const* editor, int row);
    // Each listed page as "address|description".
    static QStringList listed(DocumentEditorView const* editor);

    // Lent to PrepareApplication, so it has to last as long as the tests run. Being declared
    // before m_session, it is also destroyed after it.
    QTranslator m_translator;
    // Its window opens documents as a document browser does: the manager
    // opens an editor for the reply to its select.
    testsupport::BusSession m_session;
};

// Sets up what all tests share. If a check here fails, Qt Test runs none of the tests.
void TestDocumentEditorHistory::initTestCase()
{
    QVERIFY(testsupport::PrepareApplication(m_translator));
    RegisterRecordTypes();
    // Settings outlive the process, so values stored by an earlier run could otherwise reach the
    // windows opened here.
    QSettings().clear();
    // The revision list shows local time. With a zone of offset zero the expected texts equal the
    // dates sent, whatever zone the machine is in; tzset makes the C library take up the changed
    // variable.
    qputenv("TZ", "UTC0");
    tzset();
    // The clock is fixed before the session starts, so the session does not begin at the machine's
    // real time.
    KeyClock::setUniversalTime(boost::posix_time::time_from_string(keytesting::Now));

    QVERIFY(m_session.start(UserId, SessionId));
}

// Gives each test an empty request log and the same starting time. The clock has to be set again
// because the count-down test moves it forward by almost two hours.
void TestDocumentEditorHistory::init()
{
    m_session.server().clearRequests();
    KeyClock::setUniversalTime(boost::posix_time::time_from_string(keytesting::Now));
    // A body meant to be shown formatted is far inside the limits; a loaded
    // machine gets all the time it needs all the same.
    bodygate::BodyGate::Instance().setTimeScale(10);
}

// Runs after a failed test too, which returns early and leaves its window open. A leftover window
// would matter, since open() takes the first editor it finds. The windows are deleted rather than
// closed, because closing one with unsaved edits would bring up the question whether to save.
void TestDocumentEditorHistory::cleanup()
{
    for (DocumentEditorView* editor : openWindows<DocumentEditorView>()) {
        delete editor;
    }
}

// Ends the session while the clock is still fixed, then gives the process its real time back.
void TestDocumentEditorHistory::cleanupTestCase()
{
    m_session.stop();
    KeyClock::useSystemClock();
}

// Opens an editor the way a browser window would: the reply is queued, the session's window sends
// a select, and the manager opens an editor for the answer. The request log is cleared afterwards,
// so a test counts only what it causes itself.
DocumentEditorView* TestDocumentEditorHistory::open(Document const& document)
{
    scriptSelect({document});
    // The request's body can stay empty, since the answer is scripted and not worked out from it.
    // The minor opcode is what marks this select as one that opens a document.
    m_session.window().sendRaw(common::SelectDocumentOp, common::OpenDocumentOp, std::string());
    m_session.server().clearRequests();
    // value(0) turns an empty list of windows into a null pointer, where first() would not allow
    // one.
    return openWindows<DocumentEditorView>().value(0);
}

// Queues one answer for the next select of documents. Since opening, listing and reading a
// revision differ only in their minor opcode, answers have to be queued in the order in which the
// test will cause those requests.
void TestDocumentEditorHistory::scriptSelect(Documents const& documents, std::uint32_t majorErcode)
{
    SelectDocumentReply reply;
    for (Document const& document : documents) {
        *reply.add_document() = document;
    }
    ScriptedReply scripted;
    scripted.majorErcode = majorErcode;
    scripted.reply = reply.SerializeAsString();
    m_session.server().queueReply(common::SelectDocumentOp, scripted);
}

// Queues one answer for the next reading of the attachment list. Showing the dock takes one, and
// so does the reading that follows a change.
void TestDocumentEditorHistory::scriptWebpages(Webpages const& webpages)
{
    SelectDocumentWebpageReply reply;
    for (DocumentWebpage const& webpage : webpages) {
        *reply.add_document_webpage() = webpage;
    }
    ScriptedReply scripted;
    scripted.reply = reply.SerializeAsString();
    m_session.server().queueReply(common::SelectDocumentWebpageOp, scripted);
}

// Finds the history dock as the dock that is not the attachment dock, which works while an editor
// has just these two. The result is null if there is no such dock or if its content is not a list
// widget.
QListWidget* TestDocumentEditorHistory::revisionList(DocumentEditorView const* editor)
{
    for (QDockWidget* dock : editor->findChildren<QDockWidget*>()) {
        if (!qobject_cast<UrlDockWidget*>(dock)) {
            return qobject_cast<QListWidget*>(dock->widget());
        }
    }
    return nullptr;
}

// The search goes down through the dock's own children, so it cannot pick up the revision list of
// the other dock.
QListWidget* TestDocumentEditorHistory::urlList(DocumentEditorView const* editor)
{
    UrlDockWidget const* const dock = editor->findChild<UrlDockWidget*>();
    return dock ? dock->findChild<QListWidget*>() : nullptr;
}

QStringList TestDocumentEditorHistory::texts(QListWidget const* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) {
        texts << list->item(row)->text();
    }
    return texts;
}

// The same text widget shows the document and its revisions, so this returns whichever of them is
// on display, without its formatting. The editor must not be null.
QString TestDocumentEditorHistory::shownText(DocumentEditorView const* editor)
{
    return editor->findChild<DocumentEditor*>()->toPlainText();
}

// Joins the texts of all labels in the status bar. Comparing the result with the session text
// alone therefore also shows that no other label there holds text.
QString TestDocumentEditorHistory::countDown(DocumentEditorView const* editor)
{
    QString text;
    for (QLabel const* label : editor->statusBar()->findChildren<QLabel*>()) {
        text += label->text();
    }
    return text;
}

// The result follows the order of the names below, not that of the menus, and expected lists have
// to do the same. An action that cannot be found counts as not enabled.
QStringList TestDocumentEditorHistory::enabledEditActions(DocumentEditorView const* editor)
{
    QStringList enabled;
    for (char const* text : {"Save", "Cut", "Copy", "Paste", "Select All", "Find...", "Replace...", "Undo", "Print...",
                             "Export to Text File..."}) {
        QAction const* const action = MenuAction(editor, text);
        if (action && action->isEnabled()) {
            enabled << text;
        }
    }
    return enabled;
}

// The list of revisions as the server receives its select: over the whole
// system time, the user's own history rows of this document that carry a
// modification date, newest first.
void TestDocumentEditorHistory::revisionListAsServerReceivesIt()
{
    DocumentEditorView* const editor = open(MakeDocument(UserId, AllPermissions));
    QVERIFY(editor);
    // A successful reply without rows, which must lead to an empty list and not to an error.
    scriptSelect({});
    QAction* const history = MenuAction(editor, "Revision History for Plan");
    QVERIFY(history && history->isEnabled());
    history->trigger();

    // The log is read without waiting, so the exchange is expected to be over when trigger()
    // returns.
    std::vector<testserver::RecordedRequest> const sent = m_session.requestsOf(common::SelectDocumentOp);
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent[0].header.minorOpcode, common::RevisionHistoryOp);
    SelectDocumentRequest const select = Parsed<SelectDocumentRequest>(sent[0]);
    QCOMPARE(select.table_name_size(), 1);
    QCOMPARE(select.table_name(0), std::string("vesk_document"));
    // Each requested column carries its own name as its value. Comparing the serialized messages
    // catches a column too many as well as one too few.
    DocumentColumns columns;
    columns.set_document_id("document_id");
    columns.set_document_name("document_name");
    columns.set_document_modification_date("document_modification_date");
    columns.set_sys_start("sys_start");
    columns.set_sys_end("sys_end");
    QCOMPARE(select.document_columns().SerializeAsString(), columns.SerializeAsString());
    SqlClauses const& clauses = select.sql_clauses();
    QCOMPARE(clauses.for_clause(),
             std::string("system_time FROM '1753-01-01 00:00:00.000000000000' TO '9999-12-31 00:00:00.000000000000'"));
    QCOMPARE(clauses.where_clause_size(), 1);
    // The two numbers are UserId and DocumentId. The condition on sys_end is what keeps the
    // current row out: a row still in force has the far end date, whereas a superseded one ended
    // earlier.
    QCOMPARE(clauses.where_clause(0),
             std::string("(document_user_id = 100001) AND (document_id = 42) AND "
                         "(sys_end <> '9999-12-31 00:00:00.000000000000') AND "
                         "(document_modification_date > '1753-01-01 00:00:00.000000000000')"));
    QCOMPARE(clauses.order_by_clause_size(), 1);
    QCOMPARE(clauses.order_by_clause(0), std::string("sys_start DESC"));
    QVERIFY(!select.has_document_key());
    // No earlier revision: an empty list, and the empty revision pane.
    QCOMPARE(revisionList(editor)->count(), 0);
    QCOMPARE(shownText(editor), QString());
}

// Three revisions, of which the middle one has a modification date that cannot be read. It must
// stay in the list at its place, because its sys_start is still good for reading its body.
void TestDocumentEditorHistory::revisionListShowsRepliedRevisionsInOrder()
{
    DocumentEditorView* const editor = open(MakeDocument(UserId, AllPermissions));
    QVERIFY(editor);
    // The rows come newest first, as the select's order clause asks for them. The first one's
    // sys_start has a fraction of a second, to show below that it is kept in full.
    scriptSelect({Revision("Plan v3", "2026-07-03 09:15:30.000000000000", "2026-07-03 09:15:30.123456000000"),
                  Revision("Plan v2", "no date at all", "2026-07-02 08:00:00.000000000000"),
                  Revision("Plan", "2026-07-01 10:00:00.000000000000", "2026-07-01 10:00:00.000000000000")});
    MenuAction(editor, "Revision History for Plan")->trigger();

    QListWidget const* const list = revisionList(editor);
    // In the reply's order, the dates shown in local time (UTC here); an
    // unreadable date leaves the name and the word.
    QCOMPARE(
        texts(list),
        QStringList({"Plan v3 revised 2026-07-03 09:15:30", "Plan v2 revised ", "Plan revised 2026-07-01 10:00:00"}));
    // The item's user data holds sys_start exactly as received, with all twelve decimals, although
    // the text ends at the seconds. The click puts this value into its select, so a shortened one
    // would name a different instant.
    QCOMPARE(list->item(0)->data(Qt::UserRole).toString(), QString("2026-07-03 09:15:30.123456000000"));
    QCOMPARE(list->item(1)->data(Qt::UserRole).toString(), QString("2026-07-02 08:00:00.000000000000"));
    QVERIFY(!list->item(2)->icon().isNull());
}

// A failed listing is told as such, not shown as a document without
// revisions.
void TestDocumentEditorHistory::failedRevisionListIsShownAsFailure()
{
    DocumentEditorView* const editor = open(MakeDocument(UserId, AllPermissions));
    QVERIFY(editor);
    // The failed reply carries a row all the same, so the empty list at the end shows that the
    // rows of a failed reply are not used.
    scriptSelect({Revision("Plan", "2026-07-01 10:00:00.000000000000", "2026-07-01 10:00:00.000000000000")}, 2);
    // Has to exist before the action is triggered: a modal box keeps trigger() from returning
    // until something closes it.
    ModalBoxCloser const closer;
    // The expected warning must be announced before it is written, and the test fails if it never
    // comes. The first error code, 2, is the major one scripted above.
    QTest::ignoreMessage(QtWarningMsg, "Look-up 31 failed: exchanged 1, error codes (2, 1).");
    MenuAction(editor, "Revision History for Plan")->trigger();

    // One failure brings one box, not a second one from another layer.
    QCOMPARE(closer.seen().size(), 1);
    QCOMPARE(closer.seen().front().text, QString("The list could not be read from the server. Please try again."));
    QCOMPARE(revisionList(editor)->count(), 0);
}

// Each row pairs the server's reply to the click with the text the pane must then show. The last
// two rows mark the rule: the body is shown if the reply holds exactly one document, and with none
// or two the pane stays empty.
void TestDocumentEditorHistory::revisionBodyShownReadOnly_data()
{
    QTest::addColumn<Documents>("reply");
    QTest::addColumn<QString>("shown");

    // Only the body is filled in, since it is the one column that the select for a revision asks
    // for.
    auto const body = [](char const* html) {
        Document revision;
        revision.set_document_body(html);
        return revision;
    };
    QTest::newRow("one revision") << Documents{body("<p>Old <b>text</b></p>")} << "Old text";
    // The single byte E9 is an e with an acute accent in Latin-1. Taken as UTF-8 it would be an
    // incomplete sequence, so the expected letter shows which character set is assumed.
    QTest::newRow("Latin-1 when nothing is declared") << Documents{body("<p>caf\xe9</p>")} << "caf\u00e9";
    // In UTF-8 the two bytes C3 A9 are that same letter. Read as Latin-1 they would come out as
    // two characters, so this row fails if the declaration in the head is ignored.
    QTest::newRow("the declared character set")
        << Documents{body("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />"
                          "</head><body><p>caf\xc3\xa9</p></body></html>")}
        << "caf\u00e9";
    QTest::newRow("no row leaves the pane empty") << Documents() << "";
    QTest::newRow("two rows leave the pane empty") << Documents{body("<p>a</p>"), body("<p>b</p>")} << "";
}

// A click reads the body of the revision that started at the item's
// sys_start and shows it read-only: only Find, Select All and Copy remain.
// The pane is emptied first, so a revision never shows under another one's
// item.
void TestDocumentEditorHistory::revisionBodyShownReadOnly()
{
    QFETCH(Documents, reply);
    QFETCH(QString, shown);

    DocumentEditorView* const editor = open(MakeDocument(UserId, AllPermissions));
    QVERIFY(editor);
    scriptSelect({Revision("Plan v2", "2026-07-02 08:00:00.000000000000", "2026-07-02 08:00:00.000000000000"),
                  Revision("Plan", "2026-07-01 10:00:00.000000000000", "2026-07-01 10:00:00.000000000000")});
    MenuAction(editor, "Revision History for Plan")->trigger();
    QListWidget* const list = revisionList(editor);
    QCOMPARE(list->count(), 2);
    // The first click puts "Earlier" into the pane. Without it, the rows that expect an empty pane
    // would pass even if nothing had emptied it.
    Document earlier;
    earlier.set_document_body("<p>Earlier</p>");
    scriptSelect({earlier});
    // visualItemRect gives viewport coordinates, so the click has to go to the viewport and not to
    // the list widget around it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(0)).center());
    QCOMPARE(shownText(editor), QString("Earlier"));
    // Drops the first click's select, so that the count of one below belongs to the second click.
    m_session.server().clearRequests();

    scriptSelect(reply);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(1)).center());

    std::vector<testserver::RecordedRequest> const sent = m_session.requestsOf(common::SelectDocumentOp);
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent[0].header.minorOpcode, common::DisplayDocumentRevisionOp);
    SelectDocumentRequest const select = Parsed<SelectDocumentRequest>(sent[0]);
    QCOMPARE(select.table_name_size(), 1);
    QCOMPARE(select.table_name(0), std::string("vesk_document"));
    // The names and dates were already read with the list, so the click asks for the body alone.
    DocumentColumns columns;
    columns.set_document_body("document_body");
    QCOMPARE(select.document_columns().SerializeAsString(), columns.SerializeAsString());
    // Both ends of the range are the sys_start of the second item, which narrows the select to one
    // instant. The sys_end condition below again keeps out the document's current row.
    QCOMPARE(select.sql_clauses().for_clause(),
             std::string("system_time BETWEEN '2026-07-01 10:00:00.000000000000' AND "
                         "'2026-07-01 10:00:00.000000000000'"));
    QCOMPARE(select.sql_clauses().where_clause_size(), 1);
    QCOMPARE(select.sql_clauses().where_clause(0),
             std::string("document_user_id = 100001 AND document_id = 42 AND "
                         "sys_end <> '9999-12-31 00:00:00.000000000000'"));
    QCOMPARE(select.sql_clauses().order_by_clause_size(), 0);

    DocumentEditor const* const text = editor->findChild<DocumentEditor*>();
    QCOMPARE(text->toPlainText(), shown);
    QVERIFY(text->isReadOnly());
    // Read-only text must still let the mouse select, or Copy would have nothing to work on.
    QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByMouse);
    // Putting a body into the editor must not count as an edit by the user.
    QVERIFY(!text->document()->isModified());
    QCOMPARE(enabledEditActions(editor), QStringList({"Copy", "Select All", "Find..."}));
}

// A revision whose tables nest thirty deep, which would take hours to lay
// out, is shown with its tables flattened to the bound and its text whole.
void TestDocumentEditorHistory::deeplyNestedRevisionIsShownFlattened()
{
    DocumentEditorView* const editor = open(MakeDocument(UserId, AllPermissions));
    QVERIFY(editor);
    scriptSelect({Revision("Plan", "2026-07-01 10:00:00.000000000000", "2026-07-01 10:00:00.000000000000")});
    MenuAction(editor, "Revision History for Plan")->trigger();
    QListWidget* const list = revisionList(editor);
    QCOMPARE(list->count(), 1);
    Document nested;
    // Thirty tables inside one another, with the words in the innermost one, where cutting off the
    // deeper levels would lose them.
    nested.set_document_body(testsupport::NestedTables(30, "Deepest words").toStdString());
    scriptSelect({nested});
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(0)).center());

    DocumentEditor const* const text = editor->findChild<DocumentEditor*>();
    // The body may reach its final form only after the click has returned, so the test waits
    // before it looks at the document.
    QVERIFY(testsupport::WaitForBodyForm(text));
    QVERIFY(text->toPlainText().contains("Deepest words"));
    // The depth has to equal the bound, not merely stay below it: flattening goes no further than
    // it must.
    QCOMPARE(testsupport::TableDepth(*text->document()), bodygate::MaximumTableDepth);
    QVERIFY(!text->document()->isModified());
}

// Each row: whether the document's own body would cost more to lay out
// than the budget, and the revisions clicked in turn, "costly" ones over it.
// The one editor widget shows each text in turn: a text over the budget as
// its text under the line, the next one within it without the line. Hiding
// the history shows the document again, with the line and read-only when
// its own body needs it, and editable otherwise.
void TestDocumentEditorHistory::overBudgetBodiesAreShownAsTheirText_data()
{
    // Says whether the opened document itself is over the budget, which decides how the editor
    // looks before the history is shown and after it is hidden.
    QTest::addColumn<bool>("costlyDocument");
    QTest::addColumn<QStringList>("clicked");

    QTest::newRow("a revision over the budget, then one within it") << false << QStringList{"costly", "plain"};
    QTest::newRow("a revision within the budget, then one over it") << false << QStringList{"plain", "costly"};
    QTest::newRow("a document over the budget, a revision within it") << true << QStringList{"plain"};
}

// Follows one editor from opening, through the clicked revisions, back to the document. The
// pointers to the text widget and its button are fetched once and used throughout, as both stay in
// place while the contents change.
void TestDocumentEditorHistory::overBudgetBodiesAreShownAsTheirText()
{
    QFETCH(bool, costlyDocument);
    QFETCH(QStringList, clicked);

    Document document = MakeDocument(UserId, AllPermissions);
    if (costlyDocument) {
        document.set_document_body(testsupport::OverBudgetBody("Current text").toStdString());
    }
    DocumentEditorView* const editor = open(document);
    QVERIFY(editor);
    DocumentEditor const* const text = editor->findChild<DocumentEditor*>();
    QCOMPARE(testsupport::ShowsTextOnlyNotice(text), costlyDocument);
    // The button exists even when it is not offered, so the checks ask whether it is visible and
    // not whether it can be found.
    QPushButton const* const formattingButton = text->findChild<QPushButton*>("showFormattingButton");
    QVERIFY(formattingButton);
    QCOMPARE(formattingButton->isVisible(), costlyDocument);
    // One list item is enough: each pass of the loop queues a new body and clicks the same item
    // again, which reads that body from the server.
    scriptSelect({Revision("Plan", "2026-07-01 10:00:00.000000000000", "2026-07-01 10:00:00.000000000000")});
    MenuAction(editor, "Revision History for Plan")->trigger();
    QListWidget* const list = revisionList(editor);
    QCOMPARE(list->count(), 1);

    for (QString const& revision : clicked) {
        bool const costly = revision == "costly";
        Document body;
        body.set_document_body(costly ? testsupport::OverBudgetBody("Earlier text").toStdString()
                                      : std::string("<p>Earlier text</p>"));
        scriptSelect({body});
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(0)).center());
        // Only the beginning is compared, which leaves room for whatever the costly body holds
        // after its first words.
        QVERIFY(shownText(editor).startsWith("Earlier text"));
        QCOMPARE(testsupport::ShowsTextOnlyNotice(text), costly);
        QVERIFY(text->isReadOnly());
        // A revision is only read: its line offers no formatting.
        QVERIFY(!formattingButton->isVisible());
    }

    // The same action that showed the history hides it again, and the document returns without
    // another select being scripted.
    MenuAction(editor, "Revision History for Plan")->trigger();
    QVERIFY(shownText(editor).startsWith("Current text"));
    QCOMPARE(testsupport::ShowsTextOnlyNotice(text), costlyDocument);
    QCOMPARE(text->isReadOnly(), costlyDocument);
    // Bold changes the formatting, so it may only be enabled when the document came back editable.
    QCOMPARE(MenuAction(editor, "Bold")->isEnabled(), !costlyDocument);
    // The user's own document, which he may update, offers it again.
    QCOMPARE(formattingButton->isVisible(), costlyDocument);
}

void TestDocumentEditorHistory::revisionStartThatIsNoTimestampSendsNothing_data()
{
    QTest::addColumn<QString>("sysStart");

    // Between the quotes of the select's range, the quote after the decimals would close the
    // literal, and the rest would be read as a further condition.
    QTest::newRow("a quote that would end the literal") << "2026-07-01 10:00:00.000000000000' OR '1' = '1";
    // A readable time but without the twelve decimals, which shows that the exact form is required
    // and not just a valid date.
    QTest::newRow("seconds only") << "2026-07-01 10:00:00";
    QTest::newRow("empty") << "";
}

// The sys_start text comes from the server and goes into the SQL between
// quotes; only a timestamp's own form is sent, byte for byte.
void TestDocumentEditorHistory::revisionStartThatIsNoTimestampSendsNothing()
{
    QFETCH(QString, sysStart);

    DocumentEditorView* const editor = open(MakeDocument(UserId, AllPermissions));
    QVERIFY(editor);
    std::string const start = sysStart.toStdString();
    scriptSelect({Revision("Plan", "2026-07-01 10:00:00.000000000000", start.c_str())});
    MenuAction(editor, "Revision History for Plan")->trigger();
    QListWidget* const list = revisionList(editor);
    QCOMPARE(list->count(), 1);
    // The odd value is still listed and stored unchanged; it is turned down only when the click
    // would use it.
    QCOMPARE(list->item(0)->data(Qt::UserRole).toString(), sysStart);
    m_session.server().clearRequests();

    // The pattern is tied to the start of the warning but not to its end, so wording after "no
    // timestamp" is left open. It has to be announced before the click that causes it.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^The revision of document 42 was not read: its start is "
                                            "no timestamp"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(0)).center());

    // Looks at requests of every kind, not just selects, since the click must send nothing at all.
    QVERIFY(m_session.server().requests().empty());
    QCOMPARE(shownText(editor), QString());
}

// Leaving the history shows the edited document again with its unsaved
// changes, under its own permissions. The key's session counts down from
// the window's opening through both views: showing or hiding the history
// never starts it again, and it ends when it would have without them.
void TestDocumentEditorHistory::hidingHistoryRestoresDocumentAndKeepsCountDown()
{
    using boost::posix_time::minutes;
    using boost::posix_time::seconds;
    boost::posix_time::ptime const opened = boost::posix_time::time_from_string(keytesting::Now);
    // The session lasts 7200 seconds, which is two hours. The guarded pointer becomes null when
    // the window is destroyed, which is what the last check needs.
    QPointer<DocumentEditorView> const editor = open(MakeDocument(UserId, AllPermissions, 7200));
    QVERIFY(editor);
    // Moves the fixed clock and then announces a tick, so no real time passes. A single tick after
    // thirty minutes must give the right remainder, which means the display is worked out from the
    // clock and not by counting ticks.
    auto const tick = [this](boost::posix_time::ptime const& at) {
        KeyClock::setUniversalTime(at);
        emit m_session.component()->findChild<ClockComponent*>()->deliverEvent(common::ClockTickEv, 1, std::string());
    };
    DocumentEditor* const text = editor->findChild<DocumentEditor*>();
    // With the cursor at the start, the typed words come before the body and give "Edited Current
    // text".
    text->moveCursor(QTextCursor::Start);
    QTest::keyClicks(text, "Edited ");
    tick(opened + minutes(30));
    QCOMPARE(countDown(editor), QString("Session Duration [01:30]"));
    // Kept to compare with the state after the history is hidden, when exactly the same actions
    // must be enabled again.
    QStringList const editing = enabledEditActions(editor);
    QVERIFY(editing.contains("Save"));

    QAction* const history = MenuAction(editor, "Revision History for Plan");
    scriptSelect({Revision("Plan", "2026-07-01 10:00:00.000000000000", "2026-07-01 10:00:00.000000000000")});
    history->trigger();
    QCOMPARE(shownText(editor), QString());
    // The clock has not moved since the last tick, so a different value here would mean that
    // showing the history had restarted the session.
    QCOMPARE(countDown(editor), QString("Session Duration [01:30]"));
    QVERIFY(!enabledEditActions(editor).contains("Save"));
    // This tick arrives while the history is on display. 120 minutes less 45 leaves 75, shown as
    // 01:15.
    tick(opened + minutes(45));
    QCOMPARE(countDown(editor), QString("Session Duration [01:15]"));

    history->trigger();
    QCOMPARE(shownText(editor), QString("Edited Current text"));
    QVERIFY(text->document()->isModified());
    QVERIFY(!text->isReadOnly());
    QCOMPARE(enabledEditActions(editor), editing);
    QCOMPARE(countDown(editor), QString("Session Duration [01:15]"));
    // Hiding empties the list, and showing the history again would need a new select.
    QCOMPARE(revisionList(editor)->count(), 0);
    tick(opened + minutes(60));
    QCOMPARE(countDown(editor), QString("Session Duration [01:00]"));

    // Less than a minute left of the two hours from the opening: the tick
    // closes the window, asking about the unsaved edits first.
    QString asked;
    // The answer is prepared before the tick, because the box appears while the window closes and
    // has to be dealt with from within its own event loop. Discard lets the window go without
    // saving.
    std::unique_ptr<ModalAnswer> const discard = answerNextModal<QMessageBox>([&asked](QMessageBox* box) {
        asked = box->text();
        box->button(QMessageBox::Discard)->click();
    });
    // 120 minutes less 119 and a half leaves 30 seconds.
    tick(opened + minutes(119) + seconds(30));
    // Waits until the box has been answered, since the closing may go on after the tick has been
    // delivered.
    QTRY_VERIFY(!discard->isActive());
    // A window that closes itself is destroyed by a deferred delete event, which ordinary event
    // processing in a test does not carry out. Sending these events by type destroys it now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(asked, QString("Do you want to save changes you made to Plan?"));
    QVERIFY(editor.isNull());
}

// The pane shows the empty history when the window is closed, so the question cannot come from the
// text on display. It has to come from the edited document kept behind it.
void TestDocumentEditorHistory::closingInHistoryAsksAboutUnsavedChanges()
{
    QPointer<DocumentEditorView> const editor = open(MakeDocument(UserId, AllPermissions));
    QVERIFY(editor);
    DocumentEditor* const text = editor->findChild<DocumentEditor*>();
    text->moveCursor(QTextCursor::Start);
    QTest::keyClicks(text, "Edited ");
    scriptSelect({});
    MenuAction(editor, "Revision History for Plan")->trigger();
    QCOMPARE(shownText(editor), QString());

    QString asked;
    std::unique_ptr<ModalAnswer> const discard = answerNextModal<QMessageBox>([&asked](QMessageBox* box) {
        asked = box->text();
        box->button(QMessageBox::Discard)->click();
    });
    // The question is asked inside close(), so the prepared answer must already be in place, and
    // the text it saw can be compared right after.
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(asked, QString("Do you want to save changes you made to Plan?"));
    QVERIFY(editor.isNull());
}

// All permission bits are set, so ownership alone is what disables the history here.
void TestDocumentEditorHistory::historyDisabledForAnotherUsersDocument()
{
    DocumentEditorView* const editor = open(MakeDocument(OtherUserId, AllPermissions));
    QVERIFY(editor);
    QAction* const history = MenuAction(editor, "Revision History for Plan");
    QVERIFY(history);
    QVERIFY(!history->isEnabled());
    QListWidget const* const list = revisionList(editor);
    // The list sits directly in the dock, so its parent is the dock itself, which must be disabled
    // along with the menu action.
    QVERIFY(list && !list->parentWidget()->isEnabled());
    // The attachments stay with the document's permissions.
    QVERIFY(MenuAction(editor, "URL Attachments for Plan")->isEnabled());
}

// Queues the list before the action that asks for it. The action is a switch: with the dock
// already visible it would hide it, so this is only for a hidden dock.
void TestDocumentEditorHistory::showAttachments(DocumentEditorView* editor, Webpages const& webpages)
{
    scriptWebpages(webpages);
    QAction* const attachments = MenuAction(editor, "URL Attachments for Plan");
    // QVERIFY returns from the function it stands in. A failure here ends this helper and marks
    // the test as failed, but the calling test goes on.
    QVERIFY(attachments && attachments->isEnabled());
    attachments->trigger();
}

// Finds a button by its object name. The dock is not checked for null, so the editor must have
// one.
QToolButton* TestDocumentEditorHistory::dockButton(DocumentEditorView const* editor, char const* name)
{
    return editor->findChild<UrlDockWidget*>()->findChild<QToolButton*>(name);
}

// Picks a page with a real click, as the load, edit and remove buttons work on the selected page.
// The row must exist.
void TestDocumentEditorHistory::selectUrl(DocumentEditorView const* editor, int row)
{
    QListWidget* const list = urlList(editor);
    QVERIFY(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(row)).center());
}

// The item's text is the address, and its description is kept as the item's status tip. Joining
// the two lets a test compare the whole list at once.
QStringList TestDocumentEditorHistory::listed(DocumentEditorView const* editor)
{
    QListWidget const* const list = urlList(editor);
    QStringList pages;
    for (int row = 0; row < list->count(); ++row) {
        pages << list->item(row)->text() + "|" + list->item(row)->data(Qt::StatusTipRole).toString();
    }
    return pages;
}

void TestDocumentEditorHistory::attachmentListAsServerReceivesIt()
{
    DocumentEditorView* const editor = open(MakeDocument(UserId, AllPermissions));
    QVERIFY(editor);
    showAttachments(editor, {});

    std::vector<testserver::RecordedRequest> const sent = m_session.requestsOf(common::SelectDocumentWebpageOp);
    QCOMPARE(sent.size(), std::size_t(1));
    // Unlike the selects for documents, this one carries no special minor opcode.
    QCOMPARE(sent[0].header.minorOpcode, common::NoOp);
    SelectDocumentWebpageRequest const select = Parsed<SelectDocumentWebpageRequest>(sent[0]);
    QCOMPARE(select.table_name_size(), 1);
    QCOMPARE(select.table_name(0), std::string("vesk_document_webpage"));
    DocumentWebpageColumns columns;
    columns.set_document_webpage_document_id("document_webpage_document_id");
    columns.set_document_webpage_url("document_webpage_url");
    columns.set_document_webpage_description("document_webpage_description");
    columns.set_document_webpage_properties("document_webpage_properties");
    QCOMPARE(select.document_webpage_columns().SerializeAsString(), columns.SerializeAsString());
    QCOMPARE(select.sql_clauses().where_clause_size(), 1);
    QCOMPARE(select.sql_clauses().where_clause(0), std::string("document_webpage_document_id = 42"));
    // No order is asked for, so the dock shows the pages as the reply gives them.
    QCOMPARE(select.sql_clauses().order_by_clause_size(), 0);
    QVERIFY(listed(editor).isEmpty());
}

// Stored pages that are not https are never listed; showing the dock again
// reads the list again without doubling it.
void TestDocumentEditorHistory::attachmentListShowsOnlyHttpsOnce()
{
    DocumentEditorView* const editor = open(MakeDocument(UserId, AllPermissions));
    QVERIFY(editor);
    // Two of the six addresses are https, one of them in capitals. The others are http, ftp, empty
    // and without a scheme.
    Webpages const stored{Webpage("https://a.example/x", "Minutes"), Webpage("http://b.example/", "Plain"),
                          Webpage("HTTPS://c.example/", "Shouted"),  Webpage("", "Empty"),
                          Webpage("ftp://d.example/file", "Files"),  Webpage("b.example", "No scheme")};
    QStringList const secure{"https://a.example/x|Minutes", "https://c.example/|Shouted"};
    showAttachments(editor, stored);
    QCOMPARE(listed(editor), secure);

    QAction* const attachments = MenuAction(editor, "URL Attachments for Plan");
    // The second use of the action hides the dock, which leaves the list as it was.
    attachments->trigger();
    QVERIFY(!editor->findChild<UrlDockWidget*>()->isVisible());
    QCOMPARE(listed(editor), secure);
    showAttachments(editor, stored);
    QCOMPARE(listed(editor), secure);
    // Three uses of the action make two selects: each showing reads the list, and the hiding sends
    // nothing.
    QCOMPARE(m_session.requestsOf(common::SelectDocumentWebpageOp).size(), std::size_t(2));
}

// The column "sent" is the exact message the change must carry. The column "shown" serves twice,
// as the list expected at the end and as the content of the server's second reply, so for a
// refused change it is the list from before.
void TestDocumentEditorHistory::attachmentChangeIsSentAndListReadAgain_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<std::uint32_t>("majorOpcode");
    QTest::addColumn<DocumentWebpage>("sent");
    QTest::addColumn<QStringList>("shown");

    QStringList const before{"https://a.example/x|Minutes"};
    DocumentWebpage added;
    added.set_document_webpage_document_id(DocumentId);
    added.set_document_webpage_url("https://new.example/page");
    added.set_document_webpage_description("Agenda");
    // An edit keeps the address and replaces the description, so the address names the page to
    // change.
    DocumentWebpage edited;
    edited.set_document_webpage_document_id(DocumentId);
    edited.set_document_webpage_url("https://a.example/x");
    edited.set_document_webpage_description("Signed minutes");
    // Without a description, because the document and the address are enough to name the page to
    // remove.
    DocumentWebpage removed;
    removed.set_document_webpage_document_id(DocumentId);
    removed.set_document_webpage_url("https://a.example/x");

    QTest::newRow("added") << Change::Add << true << std::uint32_t(common::InsertDocumentWebpageOp) << added
                           << QStringList({"https://a.example/x|Minutes", "https://new.example/page|Agenda"});
    QTest::newRow("addition refused") << Change::Add << false << std::uint32_t(common::InsertDocumentWebpageOp) << added
                                      << before;
    QTest::newRow("edited") << Change::Edit << true << std::uint32_t(common::UpdateDocumentWebpageOp) << edited
                            << QStringList({"https://a.example/x|Signed minutes"});
    QTest::newRow("edit refused") << Change::Edit << false << std::uint32_t(common::UpdateDocumentWebpageOp) << edited
                                  << before;
    QTest::newRow("removed") << Change::Remove << true << std::uint32_t(common::DeleteDocumentWebpageOp) << removed
                             << QStringList();
    QTest::newRow("removal refused") << Change::Remove << false << std::uint32_t(common::DeleteDocumentWebpageOp)
                                     << removed << before;
}

// Each change goes down the bus for the open document; then the list is
// read again, so it shows what the server holds and never a refused change.
void TestDocumentEditorHistory::attachmentChangeIsSentAndListReadAgain()
{
    QFETCH(Change, change);
    QFETCH(bool, accepted);
    QFETCH(std::uint32_t, majorOpcode);
    QFETCH(DocumentWebpage, sent);
    QFETCH(QStringList, shown);

    DocumentEditorView* const editor = open(MakeDocument(UserId, AllPermissions));
    QVERIFY(editor);
    showAttachments(editor, {Webpage("https://a.example/x", "Minutes")});
    // Drops the select of the first showing, so that the one counted at the end is the reading
    // after the change.
    m_session.server().clearRequests();

    // Both replies have to be waiting before the button is pressed: one for the change itself,
    // then one for the list that is read after it.
    ScriptedReply changed;
    changed.majorErcode = accepted ? common::NoEr : 2;
    m_session.server().queueReply(majorOpcode, changed);
    Webpages stored;
    for (QString const& page : shown) {
        QStringList const parts = page.split('|');
        stored.push_back(Webpage(parts[0].toUtf8().constData(), parts[1].toUtf8().constData()));
    }
    scriptWebpages(stored);

    // Declared outside the branches so that the prepared answer lasts until the test ends. It
    // stays null for a removal, which goes ahead without a dialog.
    std::unique_ptr<ModalAnswer> answering;
    if (change == Change::Add) {
        answering = answerNextModal<QDialog>([](QDialog* dialog) {
            // The dialog's fields are told apart by their order alone: the address comes first,
            // the description second.
            QList<QLineEdit*> const edits = dialog->findChildren<QLineEdit*>();
            QLineEdit* const address = edits.value(0);
            QLineEdit* const description = edits.value(1);
            // Typing then replaces whatever the address field starts with instead of adding to it.
            address->selectAll();
            QTest::keyClicks(address, "https://new.example/page");
            QTest::keyClicks(description, "Agenda");
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                if (button->text() == "OK") {
                    button->click();
                }
            }
        });
        dockButton(editor, "addButton")->click();
    } else if (change == Change::Edit) {
        selectUrl(editor, 0);
        // Editing asks for a single text, the description; the address cannot be changed here.
        answering = answerNextModal<QInputDialog>([](QInputDialog* dialog) {
            dialog->setTextValue("Signed minutes");
            dialog->accept();
        });
        dockButton(editor, "editButton")->click();
    } else {
        selectUrl(editor, 0);
        dockButton(editor, "removeButton")->click();
    }

    std::vector<testserver::RecordedRequest> const changes = m_session.requestsOf(majorOpcode);
    QCOMPARE(changes.size(), std::size_t(1));
    QCOMPARE(changes[0].header.minorOpcode, common::NoOp);
    DocumentWebpage received;
    if (change == Change::Add) {
        received = Parsed<InsertDocumentWebpageRequest>(changes[0]).document_webpage();
    } else if (change == Change::Edit) {
        received = Parsed<UpdateDocumentWebpageRequest>(changes[0]).document_webpage();
    } else {
        received = Parsed<DeleteDocumentWebpageRequest>(changes[0]).document_webpage();
    }
    // The bytes must match, so a field that the row does not set must not turn up in the request
    // either.
    QCOMPARE(received.SerializeAsString(), sent.SerializeAsString());
    // The list may be read again only after control is back in the event loop, hence the waiting
    // checks. A refused change must cause this reading as well.
    QTRY_COMPARE(m_session.requestsOf(common::SelectDocumentWebpageOp).size(), std::size_t(1));
    QTRY_COMPARE(listed(editor), shown);
}

// Uses a document that may only be viewed, as loading a page changes nothing in it.
void TestDocumentEditorHistory::loadSendsTheAddressToTheBrowser()
{
    DocumentEditorView* const editor = open(MakeDocument(UserId, ViewOnlyPermission));
    QVERIFY(editor);
    showAttachments(editor, {Webpage("https://a.example/x?q=1#part", "Minutes")});
    m_session.server().clearRequests();
    std::vector<std::pair<common::Opcode, std::string>> requests;
    // The signal carries the editor's requests of all kinds, so the listener keeps those for
    // loading an address and ignores the others.
    connect(editor, &DocumentEditorView::deliverRequest, this,
            [&requests](common::Opcode majorOpcode, common::Opcode minorOpcode, std::string const& request) {
                if (majorOpcode == common::LoadUrlOp) {
                    requests.emplace_back(minorOpcode, request);
                }
            });

    selectUrl(editor, 0);
    QToolButton* const load = dockButton(editor, "loadButton");
    QVERIFY(load->isEnabled());
    load->click();

    QCOMPARE(requests.size(), std::size_t(1));
    QCOMPARE(requests[0].first, common::NoOp);
    // The request is the bare address and not a serialized message, with its query and fragment
    // kept.
    QCOMPARE(requests[0].second, std::string("https://a.example/x?q=1#part"));
    // A local request: the web browser's manager answers it, not the server.
    QVERIFY(m_session.server().requests().empty());
    QList<WebBrowserView*> const browsers = openWindows<WebBrowserView>();
    QCOMPARE(browsers.size(), 1);
    // Takes over the browser window so that it is destroyed when the test ends; cleanup() looks
    // for document editors only.
    std::unique_ptr<WebBrowserView> const browser(browsers.first());
    QCOMPARE(browser->url(), QUrl("https://a.example/x?q=1#part"));
}

// "available" tells whether the dock can be shown at all, and "enabled" lists the buttons that can
// then be used, in the order in which the test looks them up.
void TestDocumentEditorHistory::attachmentButtonsFollowPermissions_data()
{
    QTest::addColumn<std::uint32_t>("permissions");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QStringList>("enabled");

    QTest::newRow("view and update") << AllPermissions << true
                                     << QStringList(
                                            {"loadButton", "addButton", "editButton", "removeButton", "closeButton"});
    QTest::newRow("view only") << ViewOnlyPermission << true << QStringList({"loadButton", "closeButton"});
    // The bit 0x2 without 0x1 gives no access to the attachments, so the right to update does not
    // include the right to view.
    QTest::newRow("update without view") << std::uint32_t(0x2) << false << QStringList();
}

void TestDocumentEditorHistory::attachmentButtonsFollowPermissions()
{
    QFETCH(std::uint32_t, permissions);
    QFETCH(bool, available);
    QFETCH(QStringList, enabled);

    DocumentEditorView* const editor = open(MakeDocument(UserId, permissions));
    QVERIFY(editor);
    QAction* const attachments = MenuAction(editor, "URL Attachments for Plan");
    QVERIFY(attachments);
    QCOMPARE(attachments->isEnabled(), available);
    // The buttons are not looked at in this case, and showAttachments would fail on the disabled
    // action.
    if (!available) {
        QVERIFY(!editor->findChild<UrlDockWidget*>()->isVisible());
        return;
    }
    // No page is clicked before the buttons are read, so their state follows the permissions and
    // not a selection made by the test.
    showAttachments(editor, {Webpage("https://a.example/x", "Minutes")});
    QStringList found;
    for (char const* name : {"loadButton", "addButton", "editButton", "removeButton", "closeButton"}) {
        if (dockButton(editor, name)->isEnabled()) {
            found << name;
        }
    }
    QCOMPARE(found, enabled);
}

// Each row: a page's description as another user wrote it. The dock shows it
// as typed: as markup it would show a picture on the disk, or read
// /dev/zero for seconds into gigabytes.
void TestDocumentEditorHistory::attachmentDescriptionIsShownAsTyped_data()
{
    QTest::addColumn<QString>("description");

    // The %1 stands for the picture's path, which is known only once the test has made its
    // temporary directory.
    QTest::newRow("a picture on the disk") << "<img src=\"%1\">";
    QTest::newRow("an endless file") << "<img src=\"/dev/zero\">";
    QTest::newRow("markup") << "<b>Minutes</b> & <i>notes</i>";
}

void TestDocumentEditorHistory::attachmentDescriptionIsShownAsTyped()
{
    QFETCH(QString, description);

    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    QString const picture = QDir(directory.path()).filePath("large.png");
    // The picture is 300 pixels high, so the limit of 150 used below leaves ample room for a line
    // of text but none for the picture.
    QImage large(300, 300, QImage::Format_RGB32);
    large.fill(Qt::darkGreen);
    QVERIFY(large.save(picture));
    // Only one row has the placeholder. Calling arg() on the others would make Qt warn about an
    // argument without a place.
    if (description.contains("%1")) {
        description = description.arg(picture);
    }

    DocumentEditorView* const editor = open(MakeDocument(UserId, AllPermissions));
    QVERIFY(editor);
    std::string const typed = description.toStdString();
    showAttachments(editor, {Webpage("https://a.example/", typed.c_str())});
    // The click brings the selected page's description into the dock's label.
    selectUrl(editor, 0);

    QLabel const* const label = editor->findChild<UrlDockWidget*>()->findChild<QLabel*>();
    QCOMPARE(label->text(), description);
    // One line of text: a picture would make the label as high as it is.
    QVERIFY(label->sizeHint().height() < large.height() / 2);
    // Left at its default, a QLabel guesses from the text whether it is markup; plain text has to
    // be set for the tags to appear as typed.
    QCOMPARE(label->textFormat(), Qt::PlainText);
}

// Another user's name for the document, markup and the mark of unsaved
// changes in it, is shown as typed in the window's caption and in the
// titles of its docks.
void TestDocumentEditorHistory::nameIsShownAsTypedInCaptions()
{
    // Qt takes [*] in a window title as the place for its mark of unsaved changes and would
    // swallow it, so a name containing it needs care to come out as typed.
    Document document = MakeDocument(UserId, AllPermissions);
    document.set_document_name(testsupport::HostileName.toStdString());
    DocumentEditorView* const editor = open(document);
    QVERIFY(editor);

    QString const caption = testsupport::ShownCaption(*editor);
    QVERIFY2(caption.startsWith(testsupport::HostileName + " ["), qPrintable(caption));
    QStringList titles;
    // A dock's toggle action bears the dock's title and is also its entry in the menu, so this
    // covers both.
    for (QDockWidget const* const dock : editor->findChildren<QDockWidget*>()) {
        titles << dock->toggleViewAction()->text();
    }
    // Sorted so that the comparison does not depend on the order in which the docks were created.
    titles.sort();
    QCOMPARE(titles,
             QStringList({"Revision History for " + testsupport::HostileName,
                          "URL Attachments for " + testsupport::HostileName}));
}

// A loaded attachment opens in the real web browser window.
int main(int argc, char** argv)
{
    // Comes before the QApplication because Qt WebEngine has settings that take effect only if
    // they are made by then.
    testsupport::PrepareWebEngineForTests();
    QApplication application(argc, argv);
    // Built after the application and destroyed before it, as its translator and session need a
    // living application.
    TestDocumentEditorHistory test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_documenteditorhistory.moc"
