/*
 * Drives a real message editor window through a bus session against a loopback server whose
 * answers each test scripts, then checks what the window shows, which requests reached the server
 * and which ones it only emitted. The helpers at the top build a small message chain whose
 * permissions differ, so that every filter box leaves a predictable set of subjects. init() puts
 * the standing answers, settings and clipboard back before each test, and openWindow() connects a
 * new window to the bus and starts recording its requests in m_sent. Most chain tests then click
 * into the chain panel, wait until the filter boxes are enabled, and only then check a filter or
 * trigger an action. Replies queued with queueReply() have to be in place before the step that
 * sends the matching request, and modal dialogs need their answer arranged before the action that
 * opens them.
 */
#include "client/editor/messagetesting.h"
#include "support/bussession.h"
#include "support/consoletesting.h"
#include "support/failedchange.h"
#include "support/fixturedictionary.h"
#include "support/nestedmarkup.h"
#include "support/textonlybody.h"

#include "editor/messageeditor.h"
#include "view/messageeditorview.h"
#include "view/userdictionary.h"

#include "core/lib/registry.h"
#include "core/proxy/messageproxy.h"
#include "gui/abstract/textreader.h"
#include "gui/body/bodygate.h"
#include "gui/body/boundedbody.h"
#include "gui/dialog/spellcheckerdialog.h"
#include "gui/lib/itemdata.h"
#include "gui/lib/settings.h"

#include "logeventcopymessagetoclipboardrequest.pb.h"
#include "logeventexportmessagetopdffilerequest.pb.h"
#include "logeventexportmessagetotextfilerequest.pb.h"
#include "logeventpastemessagefromclipboardrequest.pb.h"
#include "logeventprintmessagerequest.pb.h"
#include "selectdictionaryreply.pb.h"
#include "selectdocumentreply.pb.h"
#include "selectdocumentrequest.pb.h"
#include "selectmessagechainreply.pb.h"
#include "selectmessagereply.pb.h"
#include "selectmessagerequest.pb.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <string>
#include <vector>

using namespace consoletesting;
using namespace messagetesting;

// Lets a scripted reply be a column of a test table and be read back with QFETCH. The macro has to
// stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(testserver::ScriptedReply)

namespace {

// The tests also spell the two message ids out as text, in clauses such as "message_id = 10" and
// "message_document_message_id = 20" and in the expected log lines, so a new value here has to be
// carried into those strings.
std::uint32_t const UserId = 100001;
std::uint32_t const SessionId = 4711;
std::uint32_t const MessageId = 20;
std::uint32_t const ParentId = 10;

// The enumerators count bit positions, not masks: an enumerator of value 3 becomes 1u << 3 = 8.
// The masks below can therefore be joined with | into one permissions field.
std::uint32_t bit(MessageProxy::Permission permission)
{
    return 1u << permission;
}

std::uint32_t const View = bit(MessageProxy::ViewMessageContents);
std::uint32_t const Copy = bit(MessageProxy::CopyMessageContentsToClipboard);
std::uint32_t const TextFile = bit(MessageProxy::ExportMessageContentsToTextFile);
std::uint32_t const PdfFile = bit(MessageProxy::ExportMessageContentsToPdfFile);
std::uint32_t const Print = bit(MessageProxy::PrintMessageContents);

// The body is derived from the subject, as in "Text of Alpha", and holds no "Subject: " line of
// its own, so shownSubjects() picks up only the headers the chain panel writes.
vesk::Message makeMessage(std::uint32_t id,
                          std::uint32_t parentId,
                          std::string const& subject,
                          std::uint32_t permissions)
{
    vesk::Message message;
    message.set_message_id(id);
    message.set_message_parent_id(parentId);
    message.set_message_user_id(UserId);
    message.set_message_user_first_name("Ann");
    message.set_message_user_last_name("Lee");
    message.set_message_subject(subject);
    message.set_message_creation_date("2020-01-01 10:00:00.000000000000");
    message.set_message_body("<p>Text of " + subject + "</p>");
    message.mutable_message_security_descriptor()->set_permissions(permissions);
    return message;
}

// The edited message, answering the message "Alpha" when it has a parent.
vesk::Message draft(std::uint32_t parentId = ParentId)
{
    // A parent id of 0 makes a message that answers nothing, and the window then hides the chain.
    // The draft carries all five permissions, so its own rights never explain why an action is
    // disabled.
    vesk::Message message = makeMessage(MessageId, parentId, "Draft", View | Copy | TextFile | PdfFile | Print);
    message.set_message_body("<p>My draft</p>");
    return message;
}

// The chain above the draft: its parent, fetched alone, and the messages
// above the parent, each allowing other uses.
vesk::Message const Alpha = makeMessage(ParentId, 5, "Alpha", View | Copy | TextFile | PdfFile | Print);
// Each filter keeps Alpha plus the ancestors that have its bit: copying keeps Bravo, the text file
// Delta, and both PDF and printing Charlie. No ancestor has both Copy and Print, so those two
// filters together leave Alpha alone.
std::vector<vesk::Message> const Ancestors = {makeMessage(5, 3, "Bravo", View | Copy),
                                              makeMessage(3, 2, "Charlie", View | PdfFile | Print),
                                              makeMessage(2, 0, "Delta", View | TextFile)};
// Nearest message first, following the parent ids from the draft upwards: 20 to 10 to 5 to 3 to 2,
// whose parent is 0. The panel has to show this order when no filter is checked.
QStringList const WholeChain = {"Alpha", "Bravo", "Charlie", "Delta"};

// An empty list gives a well-formed reply without messages. The failed look-up tests use that as a
// query that succeeds but finds nothing, which differs from a refusal.
vesk::SelectMessageReply messagesReply(std::vector<vesk::Message> const& messages)
{
    vesk::SelectMessageReply reply;
    for (vesk::Message const& message : messages) {
        *reply.add_message() = message;
    }
    return reply;
}

// Alpha is left out on purpose: the parent comes from the separate SelectMessageOp query, and
// including it here would show it twice.
vesk::SelectMessageChainReply chainReply()
{
    vesk::SelectMessageChainReply reply;
    for (vesk::Message const& message : Ancestors) {
        *reply.add_message() = message;
    }
    return reply;
}

Document makeDocument(std::uint32_t id, std::string const& name)
{
    Document document;
    document.set_document_id(id);
    document.set_document_name(name);
    return document;
}

// The subjects the chain panel shows, in order.
QStringList shownSubjects(QTextEdit const* reader)
{
    QStringList subjects;
    // Breaks the text at paragraph separators as well as at newlines, so a header is found at the
    // start of its line whichever of the two ends the line before.
    for (QString const& line : reader->toPlainText().split(QChar::ParagraphSeparator).join('\n').split('\n')) {
        if (line.startsWith("Subject: ")) {
            // "Subject: " is nine characters long, so "Subject: Alpha" yields "Alpha".
            subjects << line.mid(9);
        }
    }
    return subjects;
}

QAction* action(QMainWindow const* window, QString const& text)
{
    return testsupport::MenuAction(window, text);
}

// The result follows the order of the texts passed in, not the order of the menus, so expected
// lists must be written in that same order. Each text has to name an existing action, since the
// result of the search is used at once.
QStringList enabled(QMainWindow const* window, QStringList const& texts)
{
    QStringList found;
    for (QString const& text : texts) {
        if (action(window, text)->isEnabled()) {
            found << text;
        }
    }
    return found;
}

// Comparing against this full list shows both an action that should be on and is off, and one that
// is on without its filter. Expected subsets have to keep this order, for example Copy before
// Print.
QStringList const GatedActions = {"Copy",     "Select All",      "Export to Text File...", "Export to PDF File...",
                                  "Print...", "Print Preview..."};

// A request the window sent down the bus.
struct SentRequest
{
    // The major code tells which request the body holds; the serialized bytes do not name their
    // own type, so a test has to choose the matching message class to parse them.
    common::Opcode major;
    common::Opcode minor;
    std::string body;
};

} // namespace

// The message editor window on the whole bus, as its manager opens it: the
// chain above the edited message behind its content filters, the routing of
// the editing actions to the editor or the chain, and the audit requests.
// Every exchange goes to the loopback test server.
class TestMessageEditorView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void opensWithTheMessage();
    void filterRowAndWritingAreaFitTheLeastWindow();
    void bodyIsDecodedAsItsHtmlDeclares_data();
    void bodyIsDecodedAsItsHtmlDeclares();
    void unreadAddresseesAreSaidToBeUnread();
    void messageWithoutParentHidesTheChain();
    void cachedChainIsShownUntilAFilterChanges();
    void deeplyNestedBodiesAreShownFlattened_data();
    void deeplyNestedBodiesAreShownFlattened();
    void overBudgetBodiesAreShownAsTextOnly_data();
    void overBudgetBodiesAreShownAsTextOnly();
    void draftShownFormattedOnRequestIsEditable();
    void chainRedisplayedWithinTheBudgetLosesTheLine();
    void filterGatesItsActions_data();
    void filterGatesItsActions();
    void twoFiltersNarrowTheChainToBoth();
    void chainPrintsToFileOnlyWithThePdfFilter_data();
    void chainPrintsToFileOnlyWithThePdfFilter();
    void chainContextMenuOffersTheWindowsActions();
    void failedParentLookUpShowsOnlyTheNote_data();
    void failedParentLookUpShowsOnlyTheNote();
    void editorTakesTheActionsBack();
    void spellingSaysWhenTheUsersWordsAreMissing_data();
    void spellingSaysWhenTheUsersWordsAreMissing();
    void findSearchesTheFocusedText_data();
    void findSearchesTheFocusedText();
    void cutIsAuditedAsCopy();
    void auditRequestBodies_data();
    void auditRequestBodies();

private:
    MessageEditorView* openWindow(vesk::Message const& message);
    static TextReader* reader(MessageEditorView const* window);
    static MessageEditor* editor(MessageEditorView const* window);
    static QCheckBox* filter(MessageEditorView const* window, QString const& text);
    // Clicks into the chain panel, which gives it the focus.
    static void focusReader(MessageEditorView* window);
    std::vector<SentRequest> sentRequests(MessageEditorView* window);

    QTranslator m_translator;
    // One session serves all tests: it is started once in initTestCase() and stopped in
    // cleanupTestCase(). Replies set on its server outlive a test, which is why init() sets them
    // again.
    testsupport::BusSession m_session;
    // Filled by the connection made in openWindow() and emptied in init(), so its size counts the
    // requests of the current test only.
    std::vector<SentRequest> m_sent;
    // Holds the two words of the draft's body. Only the spelling test loads it.
    FixtureDictionary m_dictionary{{"my", "draft"}};
};

void TestMessageEditorView::initTestCase()
{
    // QVERIFY leaves the function when it fails, so the session is not started unless the
    // application could be prepared.
    QVERIFY(testsupport::PrepareApplication(m_translator));
    // Sets every bit of the user's audit mask, so no kind of event is left out of it while the
    // tests count audit requests.
    TheRegistry::instance()->setUserAudits(~0u);
    QVERIFY(m_session.start(UserId, SessionId));
}

void TestMessageEditorView::init()
{
    // Settings that one test's window may have stored must not shape the window of the next.
    TheSettings::instance()->clear();
    testserver::TestServer& server = m_session.server();
    // Tests compare exact numbers of received requests, for example three parent queries after two
    // filter clicks, so the count has to start from nothing.
    server.clearRequests();
    // These are standing answers, used for every request of their kind until replaced. A test that
    // needs one different answer queues it on top, and the standing answer serves the requests
    // after it.
    server.setReply(common::SelectUserOp, Succeeding(UsersReply({MakeUser(100002, "Müller", "Jörg")})));
    server.setReply(common::SelectDocumentOp, Succeeding(SelectDocumentReply()));
    server.setReply(common::SelectMessageOp, Succeeding(messagesReply({Alpha})));
    server.setReply(common::SelectMessageChainOp, Succeeding(chainReply()));
    m_sent.clear();
    // The clipboard is shared by the whole process: text left by an earlier copy could otherwise
    // satisfy a later comparison.
    QApplication::clipboard()->clear();
    // A body meant to be shown formatted is far inside the limits; a loaded
    // machine gets all the time it needs all the same.
    bodygate::BodyGate::Instance().setTimeScale(10);
}

void TestMessageEditorView::cleanup()
{
    // A failed check returns from its test at once, so windows are removed here instead of at the
    // end of each test. This also covers a window that was left open by such a return.
    for (MessageEditorView* window : openWindows<MessageEditorView>()) {
        delete window;
    }
}

void TestMessageEditorView::cleanupTestCase()
{
    m_session.stop();
}

// Returns null when the window cannot be connected to the bus. QVERIFY cannot be used in a
// function that returns a value, so every caller checks the pointer itself before going on.
MessageEditorView* TestMessageEditorView::openWindow(vesk::Message const& message)
{
    auto* const window = new MessageEditorView(message, nullptr);
    if (!ConnectView(m_session.component(), window)) {
        delete window;
        return nullptr;
    }
    // Connected after ConnectView(), so m_sent holds only what the window emits from here on.
    // Using this object as the context ties the connection to the test object as well as to the
    // window.
    connect(window, &MessageEditorView::deliverRequest, this,
            [this](common::Opcode major, common::Opcode minor, std::string const& body) {
                m_sent.push_back({major, minor, body});
            });
    window->show();
    window->activateWindow();
    // Failing to become active is only logged, because many tests do not depend on the focus.
    // Those that do then fail at their own focus checks, with this warning as a hint.
    if (!QTest::qWaitForWindowActive(window)) {
        qWarning("The window did not become active.");
    }
    return window;
}

// findChild() returns the first match below the window, so this relies on the chain panel being
// the one text reader in it.
TextReader* TestMessageEditorView::reader(MessageEditorView const* window)
{
    return window->findChild<TextReader*>();
}

MessageEditor* TestMessageEditorView::editor(MessageEditorView const* window)
{
    return window->findChild<MessageEditor*>();
}

// Matches the whole label and returns null when no box has it. Most callers use the result
// directly, so a changed label has to be changed in the tests as well.
QCheckBox* TestMessageEditorView::filter(MessageEditorView const* window, QString const& text)
{
    for (QCheckBox* box : window->findChildren<QCheckBox*>()) {
        if (box->text() == text) {
            return box;
        }
    }
    return nullptr;
}

void TestMessageEditorView::focusReader(MessageEditorView* window)
{
    // A text edit receives its mouse events through its viewport, so the click goes there and not
    // to the outer widget. Callers then wait for a filter box to become enabled, which shows that
    // the window has noticed the change of focus.
    QTest::mouseClick(reader(window)->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
}

void TestMessageEditorView::opensWithTheMessage()
{
    // The two documents arrive in reverse alphabetical order, so a list that merely kept the
    // server's order would fail the check below.
    m_session.server().setReply(common::SelectDocumentOp, Succeeding([] {
                                    SelectDocumentReply reply;
                                    *reply.add_document() = makeDocument(8, "Zeta plan");
                                    *reply.add_document() = makeDocument(9, "Agenda");
                                    return reply;
                                }()));
    // Without a parent there is no chain to compete for the focus or to send message queries.
    MessageEditorView* const window = openWindow(draft(0));
    QVERIFY(window);
    QCOMPARE(window->getMessage().message_id(), MessageId);
    QCOMPARE(window->windowTitle(), QString("Draft [localhost]"));
    QCOMPARE(editor(window)->toPlainText(), QString("My draft"));
    // Loading the body must not count as an edit.
    QVERIFY(!editor(window)->document()->isModified());
    QVERIFY(editor(window)->hasFocus());

    // The addressee tool bar fills the first row alone.
    QToolBar* addressees = nullptr;
    for (QToolBar* toolBar : window->findChildren<QToolBar*>()) {
        if (toolBar->windowTitle() == "Addresse Toolbar") {
            addressees = toolBar;
        }
    }
    QVERIFY(addressees);
    QVERIFY(!addressees->isMovable());
    QVERIFY(!addressees->isFloatable());
    QCOMPARE(window->toolBarArea(addressees), Qt::TopToolBarArea);
    QVERIFY(addressees->isVisible());
    QStringList lineTexts;
    for (QLineEdit* line : addressees->findChildren<QLineEdit*>()) {
        QVERIFY(line->isReadOnly());
        // Each box shows the start of its text.
        QCOMPARE(line->cursorPosition(), 0);
        lineTexts << line->text();
    }
    // Three addressee lines come first and the subject last. All three show the same person
    // because the standing answer to the user query is the same for each of them.
    QCOMPARE(lineTexts, QStringList({"Müller, Jörg", "Müller, Jörg", "Müller, Jörg", "Draft"}));

    // Attached documents, sorted by name, each with its record.
    QListWidget* const documents = addressees->findChild<QListWidget*>();
    QCOMPARE(documents->count(), 2);
    QCOMPARE(documents->item(0)->text(), QString("Agenda"));
    QCOMPARE(documents->item(0)->type(), int(DocumentType));
    // Id 9 belongs to "Agenda", which the server sent second. Finding it at row 0 shows that the
    // record moved together with its text when the list was sorted.
    QCOMPARE(documents->item(0)->data(DocumentRole).value<Document>().document_id(), 9u);
    auto const documentQueries = Received<SelectDocumentRequest>(m_session.server(), common::SelectDocumentOp);
    QCOMPARE(documentQueries.size(), std::size_t(1));
    // One query, restricted to the id of the opened message, fetches all attachments.
    QCOMPARE(WhereClauses(documentQueries[0].second.sql_clauses()), QStringList{"message_document_message_id = 20"});
    QCOMPARE(documentQueries[0].second.table_name(0),
             std::string("vesk_message_document JOIN vesk_document ON message_document_document_id = document_id"));

    // The File menu: Attach, a separator, then Save; the View menu is
    // hidden; Verify Document Keys follows Check Spelling in Tools.
    QList<QAction*> const file = window->menuBar()->actions().at(0)->menu()->actions();
    QCOMPARE(file.at(0)->text(), QString("Attach"));
    QVERIFY(file.at(0)->menu());
    QCOMPARE(file.at(0)->menu()->actions().at(0)->text(), QString("Document..."));
    QVERIFY(file.at(1)->isSeparator());
    QCOMPARE(file.at(2)->text(), QString("Save"));
    for (QAction* menu : window->menuBar()->actions()) {
        // An action's text keeps the ampersand that marks a mnemonic, so the title is accepted
        // with and without it.
        if (menu->text() == "View" || menu->text() == "&View") {
            QVERIFY(!menu->isVisible());
        }
        if (menu->text() == "Tools" || menu->text() == "&Tools") {
            QStringList texts;
            for (QAction* entry : menu->menu()->actions()) {
                // Separators become "-" and entries are joined with "|", which turns the check for
                // neighbouring entries into a plain substring search.
                texts << (entry->isSeparator() ? QString("-") : entry->text());
            }
            QVERIFY2(texts.join('|').contains("Check Spelling...|-|Verify Document Keys..."),
                     qPrintable(texts.join('|')));
        }
    }
}

void TestMessageEditorView::filterRowAndWritingAreaFitTheLeastWindow()
{
    MessageEditorView* const window = openWindow(draft());
    QVERIFY(window);
    // The minimum size is the tightest case: if the labels fit here, a wider window can only give
    // them more room.
    window->resize(window->minimumSize());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QList<QWidget*> row;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text() == "Display messages that can be") {
            row << label;
        }
    }
    for (QCheckBox* box : window->findChildren<QCheckBox*>()) {
        row << box;
    }
    // The label and the four filter boxes. The loop above takes every check box in the window, so
    // adding another one changes this number.
    QCOMPARE(row.size(), 5);
    for (QWidget const* widget : row) {
        // The layout settles through events after the resize, hence the retrying check. A width
        // below the size hint would mean a clipped text; reading "text" as a property works for
        // labels and check boxes alike.
        QTRY_VERIFY2(widget->width() >= widget->sizeHint().width(), qPrintable(widget->property("text").toString()));
    }
    // The writing area keeps most of the height left over by the tool bars.
    QVERIFY2(editor(window)->height() > reader(window)->height(),
             qPrintable(QString("%1 <= %2").arg(editor(window)->height()).arg(reader(window)->height())));
}

// Each row: the stored body's bytes and the text the editor shows.
void TestMessageEditorView::bodyIsDecodedAsItsHtmlDeclares_data()
{
    // The body is a column of bytes, not of text, because one row holds a sequence that is not
    // valid UTF-8 and would not survive a conversion.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");

    // A hex escape in a literal swallows all hex digits that follow it. The escapes here are
    // followed by another backslash, a letter beyond f, a space or a tag; a letter from a to f
    // directly after one would change the byte.
    QTest::newRow("no declaration, UTF-8") << QByteArray("<p>Gr\xc3\xbc\xc3\x9f Jörg</p>") << QString("Grüß Jörg");
    // The single byte f6 is ö in Latin-1 but broken as UTF-8, so this row passes only if the
    // declared charset is obeyed.
    QTest::newRow("declared Latin-1") << QByteArray(
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"
        "</head><body><p>J\xf6rg</p></body></html>")
                                      << QString("Jörg");
    // Here ö takes the two bytes c3 b6. Read as Latin-1 they would show as two wrong characters,
    // so this row fails for a decoder that assumes Latin-1 whenever a charset is declared.
    QTest::newRow("declared UTF-8") << QByteArray(
        "<html><head><meta charset=\"utf-8\"></head><body><p>J\xc3\xb6rg</p></body></html>")
                                    << QString("Jörg");
    // An empty body has to give an empty editor that is still unmodified.
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestMessageEditorView::bodyIsDecodedAsItsHtmlDeclares()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, text);

    vesk::Message message = draft(0);
    // toStdString() on a byte array copies the bytes unchanged, so the message stores exactly what
    // the row lists.
    message.set_message_body(body.toStdString());
    MessageEditorView* const window = openWindow(message);
    QVERIFY(window);
    QCOMPARE(editor(window)->toPlainText(), text);
    QVERIFY(!editor(window)->document()->isModified());
}

void TestMessageEditorView::unreadAddresseesAreSaidToBeUnread()
{
    // The To field is read first.
    m_session.server().queueReply(common::SelectUserOp, Refused());
    MessageEditorView* const window = openWindow(draft(0));
    QVERIFY(window);
    QList<QLineEdit*> const lines = window->findChildren<QLineEdit*>();
    QLineEdit* const to = lines.at(0);
    // The note is a placeholder while the text stays empty, so it cannot be mistaken for the name
    // of an addressee.
    QCOMPARE(to->text(), QString());
    QCOMPARE(to->placeholderText(), QString("(could not be read from the server)"));
    // The queued refusal was used up by the first line. The second look-up gets the standing
    // answer again, so one failure does not spread to the other fields.
    QCOMPARE(lines.at(1)->text(), QString("Müller, Jörg"));
    QCOMPARE(lines.at(1)->placeholderText(), QString());
}

void TestMessageEditorView::messageWithoutParentHidesTheChain()
{
    MessageEditorView* const window = openWindow(draft(0));
    QVERIFY(window);
    // isHidden() asks whether the widget itself was hidden, whereas a widget can also be invisible
    // just because its parent is not shown.
    QVERIFY(reader(window)->isHidden());
    bool labelHidden = false;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // Collects the result over all labels, because the loop also visits labels that have
        // nothing to do with the filters.
        labelHidden |= label->text() == "Display messages that can be" && label->isHidden();
    }
    QVERIFY(labelHidden);
    for (QString const& text :
         {"Copied to the Clipboard", "Exported to a Text File", "Exported to a PDF File", "Printed"}) {
        QVERIFY(filter(window, text));
        QVERIFY(filter(window, text)->isHidden());
    }
    // With no parent there is nothing to look up, so not even an empty query may be sent.
    QVERIFY(m_session.requestsOf(common::SelectMessageOp).empty());
    QVERIFY(m_session.requestsOf(common::SelectMessageChainOp).empty());
    // The editor keeps the actions.
    QCOMPARE(enabled(window, GatedActions), GatedActions);
}

void TestMessageEditorView::cachedChainIsShownUntilAFilterChanges()
{
    vesk::Message message = draft();
    // The cache is HTML like a body: "Subject" is bold here, but the plain text still reads
    // "Subject: Cached Müller", which is what shownSubjects() looks for. The umlaut also checks
    // that the cache is decoded as UTF-8.
    message.set_message_parent_chain_cache("<p><b>Subject</b>: Cached Müller</p>");
    MessageEditorView* const window = openWindow(message);
    QVERIFY(window);
    QCOMPARE(shownSubjects(reader(window)), QStringList{"Cached Müller"});
    // The panel shows the cached subject without having asked the server for either part of the
    // chain.
    QVERIFY(m_session.requestsOf(common::SelectMessageOp).empty());
    QVERIFY(m_session.requestsOf(common::SelectMessageChainOp).empty());
    // The cache is shown once and not carried on.
    QVERIFY(!window->getMessage().has_message_parent_chain_cache());

    focusReader(window);
    QTRY_VERIFY(filter(window, "Printed")->isEnabled());
    // The cache carries no permissions to filter by, so checking a box has to fetch the parent and
    // the chain after all.
    filter(window, "Printed")->click();

    auto const queries = Received<vesk::SelectMessageRequest>(m_session.server(), common::SelectMessageOp);
    QCOMPARE(queries.size(), std::size_t(1));
    QCOMPARE(queries[0].first, std::uint32_t(common::NoOp));
    // Only the direct parent, id 10, is asked for with this operation; the messages above it come
    // through the chain operation.
    QCOMPARE(WhereClauses(queries[0].second.sql_clauses()), QStringList{"message_id = 10"});
    QCOMPARE(queries[0].second.sql_clauses().order_by_clause(0), std::string("message_subject"));
    QCOMPARE(queries[0].second.table_name(0), std::string("vesk_message JOIN vesk_user ON message_user_id = user_id"));
    // Of the four messages, Alpha and Charlie carry the print bit, while Bravo and Delta do not.
    QCOMPARE(shownSubjects(reader(window)), QStringList({"Alpha", "Charlie"}));
}

// Each row: where a body whose tables nest thirty deep comes from. The
// editor and the chain panel show it with its tables flattened to the bound
// and its text whole, where laying it out as it stands would take hours; the
// edited text is not taken as modified.
void TestMessageEditorView::deeplyNestedBodiesAreShownFlattened_data()
{
    // The word selects the branch in the test: "draft" and "cache" are compared, and any other
    // value falls through to the fetched parent.
    QTest::addColumn<QString>("source");

    QTest::newRow("the edited message") << "draft";
    QTest::newRow("the chain the browser showed") << "cache";
    QTest::newRow("the parent fetched") << "parent";
}

void TestMessageEditorView::deeplyNestedBodiesAreShownFlattened()
{
    QFETCH(QString, source);

    std::string const nested = testsupport::NestedTables(30, "Deepest words").toStdString();
    vesk::Message message = draft();
    if (source == "draft") {
        message.set_message_body(nested);
    } else if (source == "cache") {
        message.set_message_parent_chain_cache(nested);
    } else {
        // Alpha is a shared constant, so a copy gets the costly body and replaces the standing
        // answer; init() brings the original back for the next test.
        vesk::Message parent = Alpha;
        parent.set_message_body(nested);
        m_session.server().setReply(common::SelectMessageOp, Succeeding(messagesReply({parent})));
    }
    MessageEditorView* const window = openWindow(message);
    QVERIFY(window);
    // The two views have different classes, and the conditional operator needs a common type, so
    // one side is cast to the text edit both derive from.
    QTextEdit const* const shown = source == "draft" ? static_cast<QTextEdit*>(editor(window)) : reader(window);
    QVERIFY(testsupport::WaitForBodyForm(shown));
    QVERIFY(shown->toPlainText().contains("Deepest words"));
    // Equality, not just an upper limit: thirty levels have to be reduced to the bound and no
    // further, so as much of the table structure as allowed is kept.
    QCOMPARE(testsupport::TableDepth(*shown->document()), bodygate::MaximumTableDepth);
    // Checked for each source, since flattening the edited body changes the document the editor
    // holds and must still not look like an edit by the user.
    QVERIFY(!editor(window)->document()->isModified());
}

// Each row: where a body whose layout would cost more than the budget comes
// from. The text view that holds it shows its text under the line that says
// so. Only the edited message's own body makes the editor read-only: an
// answer to such a message is written and saved as any other.
void TestMessageEditorView::overBudgetBodiesAreShownAsTextOnly_data()
{
    QTest::addColumn<QString>("source");

    QTest::newRow("the edited message") << "draft";
    QTest::newRow("the chain the browser showed") << "cache";
    QTest::newRow("the parent fetched") << "parent";
}

void TestMessageEditorView::overBudgetBodiesAreShownAsTextOnly()
{
    QFETCH(QString, source);

    std::string const costly = testsupport::OverBudgetBody("Costly words").toStdString();
    vesk::Message message = draft();
    if (source == "draft") {
        message.set_message_body(costly);
    } else if (source == "cache") {
        message.set_message_parent_chain_cache(costly);
    } else {
        vesk::Message parent = Alpha;
        parent.set_message_body(costly);
        m_session.server().setReply(common::SelectMessageOp, Succeeding(messagesReply({parent})));
    }
    MessageEditorView* const window = openWindow(message);
    QVERIFY(window);
    // True only when the costly body is the edited message itself; the expectations below turn on
    // this one flag.
    bool const own = source == "draft";
    QTextEdit const* const shown = own ? static_cast<QTextEdit*>(editor(window)) : reader(window);
    QTextEdit const* const other = own ? static_cast<QTextEdit*>(reader(window)) : editor(window);
    QVERIFY(shown->toPlainText().contains("Costly words lorem ipsum"));
    QVERIFY(testsupport::ShowsTextOnlyNotice(shown));
    // The notice belongs to the view that holds the costly body. The other view has to stay free
    // of it and still show its own content.
    QVERIFY(!testsupport::ShowsTextOnlyNotice(other));
    QVERIFY(!other->toPlainText().isEmpty());
    // In the "cache" and "parent" rows the editor stays writable and Save and Bold stay enabled,
    // because the costly text is only being read in the panel above.
    QCOMPARE(editor(window)->isReadOnly(), own);
    QCOMPARE(action(window, "Save")->isEnabled(), !own);
    QCOMPARE(action(window, "Bold")->isEnabled(), !own);
    // The author's own draft offers to be shown formatted; the chain,
    // which is only read, does not.
    auto const* const offer = shown->findChild<QPushButton*>(QStringLiteral("showFormattingButton"));
    QVERIFY(offer);
    // findChild() also returns hidden children, so the button exists in both kinds of view and
    // only its visibility tells them apart.
    QCOMPARE(offer->isVisible(), own);
}

// A draft shown as its text only, measured again on request within the
// longer limit, is shown formatted and can be edited again.
void TestMessageEditorView::draftShownFormattedOnRequestIsEditable()
{
    // Small enough to pass easily once time is allowed, and with exactly one table, so the
    // formatted result can be recognized by a table depth of 1.
    QString const table = QStringLiteral("<p>Plan</p><table border=\"1\"><tr><td>Budget</td><td>Ann</td></tr></table>");
    vesk::Message message = draft();
    message.set_message_body(table.toStdString());
    // No time at all to show it: its text only, for certain.
    bodygate::BodyGate::Instance().setTimeScale(0);
    MessageEditorView* const window = openWindow(message);
    QVERIFY(window);
    MessageEditor* const shown = editor(window);
    QVERIFY(testsupport::WaitForBodyForm(shown));
    QVERIFY(shown->isShowingTextOnly());
    QVERIFY(shown->isReadOnly());
    QVERIFY(!action(window, "Bold")->isEnabled());

    // The limit has to be raised before the click, because the click is what measures the body
    // again. With the scale still at 0 the draft would remain text only.
    bodygate::BodyGate::Instance().setTimeScale(10);
    auto* const offer = shown->findChild<QPushButton*>(QStringLiteral("showFormattingButton"));
    QVERIFY(offer && offer->isVisible());
    QTest::mouseClick(offer, Qt::LeftButton);
    // Read directly after the click without waiting: the new form has to be in place by the time
    // the click has been handled.
    QVERIFY(!shown->isShowingTextOnly());
    // A depth of 1 shows that a real table is back in the document, not just its words.
    QCOMPARE(testsupport::TableDepth(*shown->document()), 1);
    QVERIFY(!shown->isReadOnly());
    QVERIFY(action(window, "Bold")->isEnabled());
}

// The chain panel shows the next chain in the same widget: one within the
// budget is shown without the line the one before needed.
void TestMessageEditorView::chainRedisplayedWithinTheBudgetLosesTheLine()
{
    vesk::Message message = draft();
    // The first content comes from the cache, so the notice appears before anything has been
    // fetched. The click below replaces it with messages of ordinary size.
    message.set_message_parent_chain_cache(testsupport::OverBudgetBody("Costly words").toStdString());
    MessageEditorView* const window = openWindow(message);
    QVERIFY(window);
    QVERIFY(testsupport::ShowsTextOnlyNotice(reader(window)));

    focusReader(window);
    QTRY_VERIFY(filter(window, "Printed")->isEnabled());
    filter(window, "Printed")->click();
    QCOMPARE(shownSubjects(reader(window)), QStringList({"Alpha", "Charlie"}));
    QVERIFY(!testsupport::ShowsTextOnlyNotice(reader(window)));
}

// Each row: the filter box, the actions it switches for the chain, the
// chain it leaves, and the window signal its first action emits.
void TestMessageEditorView::filterGatesItsActions_data()
{
    // The first action of each row must be the one that emits the row's signal, because the test
    // triggers only that one.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("chain");
    QTest::addColumn<QByteArray>("signal");

    // SIGNAL() turns the signature into a string, which is why it fits into a byte array column. A
    // misspelled signature still compiles and only shows up when the spy fails to connect.
    QTest::newRow("copy") << "Copied to the Clipboard" << QStringList{"Copy", "Select All"}
                          << QStringList{"Alpha", "Bravo"} << QByteArray(SIGNAL(copyToClipboard()));
    QTest::newRow("export to text") << "Exported to a Text File" << QStringList{"Export to Text File..."}
                                    << QStringList{"Alpha", "Delta"} << QByteArray(SIGNAL(exportToTextFile(QString)));
    QTest::newRow("export to PDF") << "Exported to a PDF File" << QStringList{"Export to PDF File..."}
                                   << QStringList{"Alpha", "Charlie"} << QByteArray(SIGNAL(exportToPdfFile(QString)));
    // Printing and PDF export leave the same two messages, so it is the list of actions that tells
    // these two rows apart.
    QTest::newRow("print") << "Printed" << QStringList{"Print...", "Print Preview..."}
                           << QStringList{"Alpha", "Charlie"} << QByteArray(SIGNAL(print(QString)));
}

void TestMessageEditorView::filterGatesItsActions()
{
    QFETCH(QString, box);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, chain);
    QFETCH(QByteArray, signal);

    MessageEditorView* const window = openWindow(draft());
    QVERIFY(window);
    QCOMPARE(shownSubjects(reader(window)), WholeChain);
    focusReader(window);
    QTRY_VERIFY(filter(window, box)->isEnabled());
    // Although the chain is shown in full, nothing may leave it until a filter has been chosen.
    QCOMPARE(enabled(window, GatedActions), QStringList());
    // Searching only reads, so Find stays available without a filter. The other three would change
    // the text and stay off while the chain has the focus.
    QCOMPARE(enabled(window, {"Find...", "Cut", "Paste", "Replace..."}), QStringList{"Find..."});
    // Without the copy filter not even a selection can be made, by mouse or by keyboard. The flags
    // are compared as numbers so that a failure prints their values.
    QCOMPARE(int(reader(window)->textInteractionFlags()), int(Qt::NoTextInteraction));

    // The slot asks the filter itself, whatever the action's state.
    QSignalSpy emitted(window, signal.constData());
    QAction* const first = action(window, actions.first());
    // A disabled action ignores trigger(), so it is enabled by force here to reach the slot behind
    // it. No signal may follow while the box is unchecked.
    first->setEnabled(true);
    first->trigger();
    QCOMPARE(emitted.count(), 0);

    filter(window, box)->click();
    QCOMPARE(shownSubjects(reader(window)), chain);
    QCOMPARE(enabled(window, GatedActions), actions);
    bool const copying = box == "Copied to the Clipboard";
    QCOMPARE(int(reader(window)->textInteractionFlags()),
             int(copying ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard : Qt::NoTextInteraction));

    // Now the chain panel does the work: it asks for a file or a printer
    // over itself, or copies the narrowed chain.
    QWidget* dialogParent = nullptr;
    // Arranged before the trigger, because a modal dialog does not return to the test until it is
    // closed. Rejecting it lets the call come back without a file being written or a page printed.
    auto const answering = answerNextModal<QDialog>([&dialogParent](QDialog* dialog) {
        dialogParent = dialog->parentWidget();
        dialog->reject();
    });
    // Copying works on the selection, so the whole narrowed chain is selected first; this is
    // possible only now that the text is selectable.
    if (copying) {
        action(window, "Select All")->trigger();
    }
    first->trigger();
    QCOMPARE(emitted.count(), 1);
    if (copying) {
        QCOMPARE(QApplication::clipboard()->text(), reader(window)->toPlainText());
        QCOMPARE(m_sent.size(), std::size_t(1));
        QCOMPARE(m_sent[0].major, common::LogEventCopyMessageToClipboardOp);
    } else {
        // The dialog's parent shows which view handled the action: it has to be the chain panel
        // and not the editor.
        QCOMPARE(dialogParent, static_cast<QWidget*>(reader(window)));
        // The dialog was rejected, so nothing was exported or printed and there is nothing to
        // audit.
        QVERIFY(m_sent.empty());
    }

    // The second click unchecks the box: the full chain returns and the actions are switched off
    // again.
    filter(window, box)->click();
    QCOMPARE(shownSubjects(reader(window)), WholeChain);
    QCOMPARE(enabled(window, GatedActions), QStringList());
}

void TestMessageEditorView::twoFiltersNarrowTheChainToBoth()
{
    MessageEditorView* const window = openWindow(draft());
    QVERIFY(window);
    focusReader(window);
    QTRY_VERIFY(filter(window, "Printed")->isEnabled());
    filter(window, "Printed")->click();
    filter(window, "Copied to the Clipboard")->click();
    // Printing alone leaves Alpha and Charlie, copying alone Alpha and Bravo; only Alpha allows
    // both.
    QCOMPARE(shownSubjects(reader(window)), QStringList{"Alpha"});
    // Filters work in opposite directions: each further one removes messages but adds its own
    // actions, which is right because every message left allows all the checked uses.
    QCOMPARE(enabled(window, GatedActions), QStringList({"Copy", "Select All", "Print...", "Print Preview..."}));
    // Every redisplay asks for the parent again.
    QCOMPARE(m_session.requestsOf(common::SelectMessageOp).size(), std::size_t(3));
}

// Each row: the filters checked besides "Printed", and whether the print
// dialog of the chain then offers printing to a file.
void TestMessageEditorView::chainPrintsToFileOnlyWithThePdfFilter_data()
{
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("printToFile");

    // Charlie and Alpha can be printed in both rows. What changes is only whether the dialog may
    // also write a file, which counts as a PDF export.
    QTest::newRow("print only") << QStringList{"Printed"} << false;
    QTest::newRow("print and PDF") << QStringList{"Printed", "Exported to a PDF File"} << true;
}

void TestMessageEditorView::chainPrintsToFileOnlyWithThePdfFilter()
{
    QFETCH(QStringList, boxes);
    QFETCH(bool, printToFile);

    MessageEditorView* const window = openWindow(draft());
    QVERIFY(window);
    focusReader(window);
    QTRY_VERIFY(filter(window, "Printed")->isEnabled());
    for (QString const& box : boxes) {
        filter(window, box)->click();
    }
    bool seen = false;
    // Starts as the opposite of the expected value, so the comparison cannot succeed by accident
    // if the dialog never sets it.
    bool offered = !printToFile;
    auto const answering = answerNextModal<QPrintDialog>([&](QPrintDialog* dialog) {
        seen = true;
        // The option is read while the dialog is open and before it is rejected.
        offered = dialog->testOption(QAbstractPrintDialog::PrintToFile);
        dialog->reject();
    });
    action(window, "Print...")->trigger();
    QVERIFY(seen);
    QCOMPARE(offered, printToFile);
    QVERIFY(m_sent.empty());
}

void TestMessageEditorView::chainContextMenuOffersTheWindowsActions()
{
    MessageEditorView* const window = openWindow(draft());
    QVERIFY(window);
    focusReader(window);
    QTRY_VERIFY(filter(window, "Copied to the Clipboard")->isEnabled());
    filter(window, "Copied to the Clipboard")->click();

    // The menu's own separators go with it: null stands for one.
    QList<QAction*> offered;
    // The menu holds up the call that opens it, so a repeating timer, served by the menu's own
    // event loop, reads and closes it from inside.
    QTimer closing;
    connect(&closing, &QTimer::timeout, [&] {
        // Until the menu is up there is no active popup, and the timer simply tries again 10 ms
        // later.
        if (auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            closing.stop();
            for (QAction* entry : menu->actions()) {
                // The entries are noted before the menu is closed. Separators are stored as null
                // because the test has no pointer of its own to compare them with.
                offered << (entry->isSeparator() ? nullptr : entry);
            }
            menu->close();
        }
    });
    closing.start(10);
    emit reader(window)->customContextMenuRequested(QPoint(5, 5));

    // Compares pointers, not texts: the menu has to offer the window's own actions, so that their
    // enabled state and their slots are shared with the menu bar.
    QCOMPARE(offered,
             QList<QAction*>(
                 {action(window, "Copy"), nullptr, action(window, "Select All"), nullptr, action(window, "Find...")}));
    QCOMPARE(enabled(window, {"Copy", "Select All", "Find..."}), QStringList({"Copy", "Select All", "Find..."}));
}

// Each row: whether the parent query fails as the window opens or when a
// second filter is checked, and how.
void TestMessageEditorView::failedParentLookUpShowsOnlyTheNote_data()
{
    QTest::addColumn<bool>("asItOpens");
    QTest::addColumn<testserver::ScriptedReply>("answer");
    // The log's line of a look-up that found other than one message.
    QTest::addColumn<QString>("logged");

    QString const none("^The look-up of message 10 found 0 messages instead of one\\.$");
    // An empty pattern means that the test expects no particular log line. A refusal needs none
    // here, whereas a successful answer with the wrong number of messages is reported.
    QTest::newRow("refused as it opens") << true << Refused() << QString();
    QTest::newRow("no message as it opens") << true << Succeeding(messagesReply({})) << none;
    QTest::newRow("refused") << false << Refused() << QString();
    QTest::newRow("unparsable") << false << Unparsable() << QString();
    QTest::newRow("no message") << false << Succeeding(messagesReply({})) << none;
    // More than one match counts as a failure too: the panel must not pick one of two messages
    // with the same id.
    QTest::newRow("two messages") << false << Succeeding(messagesReply({Alpha, Alpha}))
                                  << "^The look-up of message 10 found 2 messages instead of one\\.$";
}

// The chain panel never shows a chain its filters did not narrow, and never
// reads as an answer to nothing: it says, as the reader does, that the
// messages above could not be read, and nothing leaves it.
void TestMessageEditorView::failedParentLookUpShowsOnlyTheNote()
{
    QFETCH(bool, asItOpens);
    QFETCH(testserver::ScriptedReply, answer);
    QFETCH(QString, logged);

    if (!logged.isEmpty()) {
        // Has to be registered before the look-up runs. Besides silencing the warning it makes the
        // test fail if the line is never written.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logged));
    }
    if (asItOpens) {
        // Queued before the window exists, so that its very first parent query receives the
        // failing answer.
        m_session.server().queueReply(common::SelectMessageOp, answer);
    }
    MessageEditorView* const window = openWindow(draft());
    QVERIFY(window);
    focusReader(window);
    QTRY_VERIFY(filter(window, "Printed")->isEnabled());
    if (!asItOpens) {
        filter(window, "Printed")->click();
        QCOMPARE(enabled(window, GatedActions), QStringList({"Print...", "Print Preview..."}));
        // The first filter is answered normally, which shows that the chain was working. Only the
        // query caused by the second filter gets the failing answer.
        m_session.server().queueReply(common::SelectMessageOp, answer);
        filter(window, "Copied to the Clipboard")->click();
    }

    QCOMPARE(reader(window)->toPlainText(),
             QString("The earlier messages of this chain could not be read from the server."));
    // The checked boxes do not count while only the note is shown: the note is no chain and must
    // not be copied or printed as one.
    QCOMPARE(enabled(window, GatedActions), QStringList());
    QCOMPARE(int(reader(window)->textInteractionFlags()), int(Qt::NoTextInteraction));
    QSignalSpy copied(window, &MessageEditorView::copyToClipboard);
    QSignalSpy printed(window, &MessageEditorView::print);
    for (QString const& text : {"Copy", "Print..."}) {
        // As in the filter test, the actions are forced on, so the slots themselves have to
        // decline.
        action(window, text)->setEnabled(true);
        action(window, text)->trigger();
    }
    QCOMPARE(copied.count(), 0);
    QCOMPARE(printed.count(), 0);
}

// Each row: how the server answers the select of the user's own words that
// follows the log-on, the line written to the log, and what the editor's
// status bar says while its spelling runs.
void TestMessageEditorView::spellingSaysWhenTheUsersWordsAreMissing_data()
{
    QTest::addColumn<testserver::ScriptedReply>("answer");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QString>("said");

    // Only the first row hands over a word; there the status bar is expected to stay empty.
    SelectDictionaryReply words;
    words.add_dictionary()->set_dictionary_word("quorvanex");
    testserver::ScriptedReply const none = testsupport::NoReply();
    // The three failures differ in what is logged, but the user is told the same in each case.
    QString const missing("Your own dictionary could not be read from the server: its words count as misspelled.");

    QTest::newRow("read") << Succeeding(words) << QString() << QString();
    QTest::newRow("refused") << Refused() << QString() << missing;
    QTest::newRow("unparsable") << Unparsable() << "^Look-up 29 failed: exchanged 1, error codes \\(1, 1\\)\\.$"
                                << missing;
    QTest::newRow("no reply") << none << "^Look-up 29 failed: exchanged 0, error codes \\(0, 0\\)\\.$" << missing;
}

// The user's own words are read after the log-on, as the console does; when
// they could not be, the window that spells says so as its spelling starts,
// which will stop at them.
void TestMessageEditorView::spellingSaysWhenTheUsersWordsAreMissing()
{
    QFETCH(testserver::ScriptedReply, answer);
    QFETCH(QString, logged);
    QFETCH(QString, said);

    QVERIFY(m_dictionary.load());
    // Queued ahead of the call to load() below, which sends the request it answers.
    m_session.server().queueReply(common::SelectDictionaryOp, answer);
    if (!logged.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logged));
    }
    // Runs before the window is opened, in the order the program uses. The window therefore has to
    // learn of an earlier failure, not notice one of its own.
    UserDictionary::load(UserId);
    MessageEditorView* const window = openWindow(draft(0));
    QVERIFY(window);

    bool spelled = false;
    QString shown;
    auto const answering = answerNextModal<SpellCheckerDialog>([&](SpellCheckerDialog* dialog) {
        spelled = true;
        // Read while the dialog is still open, since the message belongs to the running spelling
        // check and need not outlast it.
        shown = window->statusBar()->currentMessage();
        dialog->reject();
    });
    action(window, "Check Spelling...")->trigger();
    // Makes sure the dialog appeared: in the "read" row the expected text is empty and would
    // otherwise match without any check having run.
    QVERIFY(spelled);
    QCOMPARE(shown, said);
}

void TestMessageEditorView::editorTakesTheActionsBack()
{
    MessageEditorView* const window = openWindow(draft());
    QVERIFY(window);
    focusReader(window);
    QTRY_VERIFY(filter(window, "Printed")->isEnabled());
    QVERIFY(!action(window, "Paste")->isEnabled());

    QTest::mouseClick(editor(window)->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The opposite of the wait after focusReader(): the boxes are disabled once the editor has the
    // focus.
    QTRY_VERIFY(!filter(window, "Printed")->isEnabled());
    // The filters apply to the chain alone, so with the focus back in the editor all actions
    // return even though no box is checked.
    QCOMPARE(enabled(window, GatedActions), GatedActions);
    QVERIFY(action(window, "Paste")->isEnabled());
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text() == "Display messages that can be") {
            QVERIFY(!label->isEnabled());
        }
    }

    // Select All and Copy work on the editor's text again.
    action(window, "Select All")->trigger();
    action(window, "Copy")->trigger();
    // Only the draft's text is on the clipboard, so neither action reached into the chain above
    // it.
    QCOMPARE(QApplication::clipboard()->text(), QString("My draft"));
}

// Each row: whether the chain panel or the editor was focused last.
void TestMessageEditorView::findSearchesTheFocusedText_data()
{
    QTest::addColumn<bool>("chainFocused");

    QTest::newRow("chain") << true;
    QTest::newRow("editor") << false;
}

void TestMessageEditorView::findSearchesTheFocusedText()
{
    QFETCH(bool, chainFocused);

    MessageEditorView* const window = openWindow(draft());
    QVERIFY(window);
    // The panel is focused in both rows. In the editor row this makes sure that the action was
    // handed over and then handed back, not left in its first state.
    focusReader(window);
    QTRY_VERIFY(filter(window, "Printed")->isEnabled());
    if (!chainFocused) {
        QTest::mouseClick(editor(window)->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTRY_VERIFY(!filter(window, "Printed")->isEnabled());
    }
    QWidget* searched = nullptr;
    auto const answering = answerNextModal<QDialog>([&searched](QDialog* dialog) {
        // The find dialog opens over the view it searches, so its parent tells which text was
        // chosen.
        searched = dialog->parentWidget();
        dialog->reject();
    });
    action(window, "Find...")->trigger();
    QWidget* const expected = chainFocused ? static_cast<QWidget*>(reader(window)) : editor(window);
    QCOMPARE(searched, expected);
}

void TestMessageEditorView::cutIsAuditedAsCopy()
{
    MessageEditorView* const window = openWindow(draft(0));
    QVERIFY(window);
    QTextCursor cursor = editor(window)->textCursor();
    cursor.setPosition(0);
    // KeepAnchor leaves the start at 0 while the cursor moves to 5, which selects "My dr" out of
    // "My draft".
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    editor(window)->setTextCursor(cursor);

    action(window, "Cut")->trigger();

    QCOMPARE(QApplication::clipboard()->text(), QString("My dr"));
    // A cut takes text out and deletes it but is reported once, as a copy.
    QCOMPARE(m_sent.size(), std::size_t(1));
    QCOMPARE(m_sent[0].major, common::LogEventCopyMessageToClipboardOp);
    QCOMPARE(m_sent[0].minor, common::NoOp);
    vesk::LogEventCopyMessageToClipboardRequest request;
    QVERIFY(request.ParseFromString(m_sent[0].body));
    // The five characters of "My dr". The text is plain ASCII, so characters and UTF-8 bytes give
    // the same number.
    QCOMPARE(request.size(), 5u);
    QCOMPARE(request.message().message_id(), MessageId);
    // Audit requests stay in the program.
    QVERIFY(m_session.requestsOf(common::LogEventCopyMessageToClipboardOp).empty());
}

using Transfer = std::function<void(MessageEditor*, TextReader*)>;
using Parse = std::function<bool(std::string const&, vesk::Message&, std::uint32_t&)>;
// Both function types are columns of the table below, so they have to be registered as meta types
// before the data function uses them.
Q_DECLARE_METATYPE(Transfer)
Q_DECLARE_METATYPE(Parse)

template <class Request>
Parse parseAs()
{
    // Hides the request class behind one signature, so a single test body can check all five
    // kinds. It works for any class with a message() and a size(), and leaves the outputs
    // untouched when the bytes do not parse.
    return [](std::string const& body, vesk::Message& message, std::uint32_t& size) {
        Request request;
        if (!request.ParseFromString(body)) {
            return false;
        }
        message = request.message();
        size = request.size();
        return true;
    };
}

// Each row: what the editor or the chain panel reports, the audit request
// it becomes, and the count it carries.
void TestMessageEditorView::auditRequestBodies_data()
{
    QTest::addColumn<Transfer>("transfer");
    QTest::addColumn<int>("major");
    QTest::addColumn<Parse>("parse");
    QTest::addColumn<uint>("size");

    // The rows emit the views' signals directly, so no dialog, file or printer is needed. The
    // counts run from 11 to 15 and differ in each row, so a value from elsewhere would be noticed.
    QTest::newRow("editor export to text")
        << Transfer([](MessageEditor* editor, TextReader*) { emit editor->exportBytesToTextFile(11); })
        << int(common::LogEventExportMessageToTextFileOp) << parseAs<vesk::LogEventExportMessageToTextFileRequest>()
        << 11u;
    QTest::newRow("chain export to PDF") << Transfer([](MessageEditor*, TextReader* reader) {
        emit reader->exportBytesToPdfFile(12);
    }) << int(common::LogEventExportMessageToPdfFileOp)
                                         << parseAs<vesk::LogEventExportMessageToPdfFileRequest>() << 12u;
    QTest::newRow("chain print") << Transfer([](MessageEditor*, TextReader* reader) { emit reader->printBytes(13); })
                                 << int(common::LogEventPrintMessageOp) << parseAs<vesk::LogEventPrintMessageRequest>()
                                 << 13u;
    QTest::newRow("chain copy") << Transfer([](MessageEditor*, TextReader* reader) {
        emit reader->copyBytesToClipboard(14);
    }) << int(common::LogEventCopyMessageToClipboardOp)
                                << parseAs<vesk::LogEventCopyMessageToClipboardRequest>() << 14u;
    // Pasting is reported by the editor alone, as the chain panel cannot be changed.
    QTest::newRow("editor paste") << Transfer([](MessageEditor* editor, TextReader*) {
        emit editor->pasteBytesFromClipboard(15);
    }) << int(common::LogEventPasteMessageFromClipboardOp)
                                  << parseAs<vesk::LogEventPasteMessageFromClipboardRequest>() << 15u;
}

void TestMessageEditorView::auditRequestBodies()
{
    QFETCH(Transfer, transfer);
    QFETCH(int, major);
    QFETCH(Parse, parse);
    QFETCH(uint, size);

    vesk::Message message = draft();
    // The cache is set so that the last check means something: it has to be gone from the audited
    // message although the window was opened with it. It also spares the chain queries.
    message.set_message_parent_chain_cache("<p>Cached</p>");
    MessageEditorView* const window = openWindow(message);
    QVERIFY(window);
    transfer(editor(window), reader(window));

    // One report from a view becomes exactly one request, whichever of the two views it came from.
    QCOMPARE(m_sent.size(), std::size_t(1));
    QCOMPARE(int(m_sent[0].major), major);
    QCOMPARE(m_sent[0].minor, common::NoOp);
    vesk::Message audited;
    std::uint32_t auditedSize = 0;
    QVERIFY(parse(m_sent[0].body, audited, auditedSize));
    // The count has to arrive as the view reported it, for example 11 for the first row, without
    // being measured again from the message.
    QCOMPARE(auditedSize, size);
    // The message as the window edits it, without the chain it was handed.
    QCOMPARE(audited.SerializeAsString(), window->getMessage().SerializeAsString());
    QCOMPARE(audited.message_subject(), std::string("Draft"));
    QVERIFY(!audited.has_message_parent_chain_cache());
}

// Creates the application and runs the private slots in the order they are declared. The class is
// defined in a source file instead of a header, so the generated code for Q_OBJECT has to be
// included below.
QTEST_MAIN(TestMessageEditorView)
#include "tst_messageeditorview.moc"
