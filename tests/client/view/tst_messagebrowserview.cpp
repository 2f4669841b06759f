/*
 * Opens message browser windows from a logged-on console window and checks what they ask of a
 * scripted loopback server, what they show and which messages they ask to open. A test queues the
 * server's replies first, then selects an entry, clicks a row or triggers an action, and
 * afterwards reads the recorded requests, the widgets and m_sent. One session and one console
 * serve the whole run, while settings, recorded requests and browser windows are reset around each
 * test. Replies are queued under an opcode, so replies of the same opcode must be queued in the
 * order in which the browser will ask.
 */
#include "support/bussession.h"
#include "support/consoletesting.h"
#include "support/failedchange.h"
#include "support/nestedmarkup.h"
#include "support/textonlybody.h"

#include "model/messageitemmodel.h"
#include "view/consoleview.h"
#include "view/messagebrowsermainpanetreeview.h"
#include "view/messagebrowsersidepanetreewidget.h"
#include "view/messagebrowserview.h"

#include "core/lib/registry.h"
#include "gui/abstract/textreader.h"
#include "gui/body/boundedbody.h"
#include "gui/lib/itemdata.h"
#include "gui/lib/settings.h"

#include "deletemessagefolderrequest.pb.h"
#include "deletemessagerequest.pb.h"
#include "insertmessagefolderreply.pb.h"
#include "insertmessagefolderrequest.pb.h"
#include "insertmessagereply.pb.h"
#include "insertmessagerequest.pb.h"
#include "openmessagerequest.pb.h"
#include "selectmessagechainreply.pb.h"
#include "selectmessagefolderreply.pb.h"
#include "selectmessagefolderrequest.pb.h"
#include "selectmessagereply.pb.h"
#include "selectmessagerequest.pb.h"
#include "selectmessageuserreply.pb.h"
#include "updatemessagefolderrequest.pb.h"
#include "updatemessagereply.pb.h"
#include "updatemessagerequest.pb.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QTranslator>
#include <QtTest>

#include <vector>

using namespace consoletesting;
using testserver::ScriptedReply;

// Lets a ScriptedReply travel in a QVariant, which a test data column of that type needs. The
// macro has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(testserver::ScriptedReply)

namespace {

// The logged-on user and the default author of a test message. The expected WHERE texts spell the
// number out, so a change here has to be made there too.
std::uint32_t const UserId = 100001;
// Author of the messages the logged-on user has received. For such a message the tests also script
// a recipient row.
std::uint32_t const OtherUserId = 100002;
std::uint32_t const SessionId = 4711;

// Builds a top-level folder of the logged-on user: the parent id 0 matches the condition the
// folder listing sends. An id of 0 is passed for a folder that has not been stored yet.
MessageFolder folder(std::uint32_t id, char const* name)
{
    MessageFolder record;
    record.set_message_folder_id(id);
    record.set_message_folder_user_id(UserId);
    record.set_message_folder_parent_id(0);
    record.set_message_folder_name(name);
    return record;
}

// Builds a complete message record without a parent. The creation date decides its place in the
// lists. An author other than UserId makes it a received message, and an id of 0 is passed for one
// not stored yet.
vesk::Message message(std::uint32_t id,
                      char const* subject,
                      std::uint32_t folderId,
                      char const* created,
                      std::uint32_t author = UserId,
                      std::uint32_t properties = 0)
{
    vesk::Message record;
    record.set_message_id(id);
    record.set_message_user_id(author);
    record.set_message_user_first_name("Ada");
    record.set_message_user_last_name("Lovelace");
    record.set_message_message_folder_id(folderId);
    record.set_message_parent_id(0);
    record.set_message_subject(subject);
    record.set_message_properties(properties);
    record.set_message_creation_date(created);
    record.set_message_modification_date("1753-01-01 00:00:00.000000000000");
    // The body is derived from the subject, so a test can tell by "Body of Unfiled" whose body the
    // preview shows, even where the subject alone appears elsewhere.
    record.set_message_body("<p>Body of " + std::string(subject) + "</p>");
    record.mutable_message_security_descriptor()->set_permissions(0x387);
    return record;
}

// The ids 7 and 8 return as plain numbers in the expected WHERE texts, in the moved message and in
// the deleted folder.
MessageFolder const Projects = folder(7, "Projects");
MessageFolder const Archive = folder(8, "Archive");
// Newest first is the list's order.
vesk::Message const Unfiled = message(501, "Unfiled", 0, "2026-03-01 10:00:00.000000000000");
// Ids and dates rise together, so a list of all three messages reads Archived (3 March), Filed (2
// March), Unfiled (1 March).
vesk::Message const Filed = message(502, "Filed", 7, "2026-03-02 10:00:00.000000000000");
vesk::Message const Archived = message(503, "Archived", 8, "2026-03-03 10:00:00.000000000000");

// Decodes a recorded request as the type the caller names. Bytes that do not parse only log a
// warning and still yield a record, so it is the caller's comparison of the fields that fails the
// test.
template <typename Record>
Record parsed(std::string const& bytes)
{
    Record record;
    if (!record.ParseFromString(bytes)) {
        qWarning("A recorded request does not parse.");
    }
    return record;
}

// Wraps a reply message as a successful answer: only the body is set, and the error codes keep
// their defaults. Tests of failures fill in a ScriptedReply themselves or take one from
// testsupport.
template <typename Reply>
ScriptedReply scripted(Reply const& reply)
{
    ScriptedReply answer;
    answer.reply = reply.SerializeAsString();
    return answer;
}

// One request as a browser emitted it. The body stays serialized, because its message type is
// known only from the major opcode.
struct SentRequest
{
    common::Opcode major;
    common::Opcode minor;
    std::string request;
};

} // namespace

// Message browsers opened from the console on the whole bus, every exchange
// going to the loopback test server: their listings, the replies every
// browser applies, and the click that opens a message.
class TestMessageBrowserView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest runs init and cleanup around every test function and every data row, not once per
    // function, so no row sees the browsers or settings of the row before.
    void init();
    void cleanup();
    void cleanupTestCase();

    void consoleActionOpensOneMoreBrowserEachTime();
    void messagesListing_data();
    void messagesListing();
    void folderListing();
    void listingIsAppliedOnlyByTheAskingBrowser();
    void refreshReloadsTheChosenEntry();
    void changesReachEveryBrowser();
    void insertedMessageAppearsOnlyWhereItBelongs_data();
    void insertedMessageAppearsOnlyWhereItBelongs();
    void failedReplyChangesNothing();
    void failedListingShowsNoRows_data();
    void failedListingShowsNoRows();
    void actionsFollowTheSelection();
    void firstClickShowsTheChainSecondOpens();
    void deeplyNestedBodyIsShownFlattened();
    void overBudgetBodyIsShownAsItsText_data();
    void overBudgetBodyIsShownAsItsText();
    void clickTimerForgetsTheMessage_data();
    void clickTimerForgetsTheMessage();
    void viewPermissionsExpandsTheRows();
    void logOffClosesTheBrowsers();

private:
    MessageBrowserView* openBrowser();
    // The script helpers only queue replies and send nothing. Call them before the selection,
    // click or action that makes the browser ask.
    void scriptFolders(std::vector<MessageFolder> const& folders);
    // The two message listings of a selection: to the user, by the user.
    void scriptMessages(std::vector<vesk::Message> const& toUser, std::vector<vesk::Message> const& byUser);
    void scriptChain(std::vector<vesk::Message> const& chain);
    void chooseMessages(MessageBrowserView* browser);
    void chooseFolder(MessageBrowserView* browser, QString const& name);
    void clickMessage(MessageBrowserView* browser, QString const& subject);
    std::vector<testserver::RecordedRequest> requestsOf(std::uint32_t majorOpcode) const;
    // The messages the browsers asked to open, in order.
    std::vector<vesk::Message> openedMessages() const;

    static MessageBrowserSidePaneTreeWidget* sidePane(MessageBrowserView const* browser);
    static MessageBrowserMainPaneTreeView* mainPane(MessageBrowserView const* browser);
    static QStringList folderNames(MessageBrowserView const* browser);
    static QStringList subjects(MessageBrowserView const* browser);
    static QString chainText(MessageBrowserView const* browser);
    static QAction* action(MessageBrowserView const* browser, QString const& text);

    QTranslator m_translator;
    testsupport::BusSession m_session;
    // Not owned here. The QPointer turns null if the console window is deleted, so a later use
    // does not reach a dangling pointer.
    QPointer<ConsoleView> m_console;
    // Requests of all browsers opened in the running test, in the order they were emitted.
    // openBrowser connects the windows to it and init empties it.
    std::vector<SentRequest> m_sent;
};

void TestMessageBrowserView::initTestCase()
{
    QVERIFY(testsupport::PrepareApplication(m_translator));
    QVERIFY(m_session.start(UserId, SessionId));
    // value(0) yields null when no console window is open, so the check below fails cleanly
    // instead of indexing an empty list.
    m_console = openWindows<ConsoleView>().value(0);
    QVERIFY(m_console);
}

void TestMessageBrowserView::init()
{
    // A stored activation mode changes which messages a browser lists, and the first test expects
    // the window size and position of a browser without stored settings. Both settings objects are
    // therefore emptied before each row.
    TheSettings::instance()->clear();
    Settings().clear();
    // The tests compare exact numbers of requests, so the count has to start at zero.
    m_session.server().clearRequests();
    m_sent.clear();
}

void TestMessageBrowserView::cleanup()
{
    // QtTest calls this after a failed test as well. The windows are deleted at once rather than
    // closed, so that the next test counts none of them; the loop runs over a returned list, which
    // the deletions do not shorten.
    for (MessageBrowserView* browser : openWindows<MessageBrowserView>()) {
        delete browser;
    }
}

void TestMessageBrowserView::cleanupTestCase()
{
    m_session.stop();
}

// Triggers the console's action and returns the window that was not open before, already connected
// to m_sent and with its pending events handled. Returns null when the action is missing or no new
// window appears, so callers check the result before they use it.
MessageBrowserView* TestMessageBrowserView::openBrowser()
{
    // The action hands back no window, so the new browser can only be recognised by its absence
    // from this earlier list. The difference also works when other browsers are already open.
    QList<MessageBrowserView*> const before = openWindows<MessageBrowserView>();
    QAction* const open = findAction(m_console, "Message Browser...");
    if (!open) {
        return nullptr;
    }
    // Enabled by the log-on, which the session made without the console.
    open->setEnabled(true);
    open->trigger();
    for (MessageBrowserView* browser : openWindows<MessageBrowserView>()) {
        if (!before.contains(browser)) {
            // Every request the browser sends, local ones included.
            connect(browser, &MessageBrowserView::deliverRequest, this,
                    [this](common::Opcode major, common::Opcode minor, std::string const& request) {
                        // Browsers share this one list: it keeps the order across windows but not
                        // which window sent a request. The connection is made before the event
                        // loop runs below, so a request sent while the browser starts is recorded
                        // too.
                        m_sent.push_back({major, minor, request});
                    });
            // The state machine starts in the event loop.
            QCoreApplication::processEvents();
            return browser;
        }
    }
    return nullptr;
}

// Queues one successful folder listing. An empty vector gives a reply without folders, which is
// still an answer and not a failure.
void TestMessageBrowserView::scriptFolders(std::vector<MessageFolder> const& folders)
{
    SelectMessageFolderReply reply;
    for (MessageFolder const& record : folders) {
        *reply.add_message_folder() = record;
    }
    m_session.server().queueReply(common::SelectMessageFolderOp, scripted(reply));
}

// Queues two replies on every call, also for empty vectors, because a listing asks twice under the
// same opcode. With {Archived} and {Unfiled, Filed} the first request gets one record and the
// second gets two.
void TestMessageBrowserView::scriptMessages(std::vector<vesk::Message> const& toUser,
                                            std::vector<vesk::Message> const& byUser)
{
    // The order is that of the browser's requests: messages to the user first. Swapped, the
    // records would answer the wrong query.
    for (std::vector<vesk::Message> const* listing : {&toUser, &byUser}) {
        vesk::SelectMessageReply reply;
        for (vesk::Message const& record : *listing) {
            *reply.add_message() = record;
        }
        m_session.server().queueReply(common::SelectMessageOp, scripted(reply));
    }
}

// Queues the answer to a single chain request. A test needs one call for each request it expects,
// which is not always one per click: clearing an unread mark asks again.
void TestMessageBrowserView::scriptChain(std::vector<vesk::Message> const& chain)
{
    vesk::SelectMessageChainReply reply;
    for (vesk::Message const& record : chain) {
        *reply.add_message() = record;
    }
    m_session.server().queueReply(common::SelectMessageChainOp, scripted(reply));
}

void TestMessageBrowserView::chooseMessages(MessageBrowserView* browser)
{
    MessageBrowserSidePaneTreeWidget* const pane = sidePane(browser);
    // Selecting an item that is already selected changes nothing and would start no listing.
    // Clearing first makes it a change in every case.
    pane->clearSelection();
    pane->topLevelItem(0)->setSelected(true);
}

// Finds the folder among the entries below Messages, so the browser must have listed its folders
// before: call chooseMessages first. The comparison is by name, and the first match is taken.
void TestMessageBrowserView::chooseFolder(MessageBrowserView* browser, QString const& name)
{
    MessageBrowserSidePaneTreeWidget* const pane = sidePane(browser);
    QTreeWidgetItem* const messages = pane->topLevelItem(0);
    for (int index = 0; index < messages->childCount(); ++index) {
        if (messages->child(index)->text(0) == name) {
            pane->clearSelection();
            messages->child(index)->setSelected(true);
            return;
        }
    }
    // QFAIL returns from this helper only. The calling test is marked as failed but runs on to its
    // next check.
    QFAIL(qPrintable("No folder " + name));
}

// Clicks through the view's real mouse handling rather than calling a slot, so selection, click
// timer and preview all take part. The row is looked up on each call because sorting and updates
// may have moved it.
void TestMessageBrowserView::clickMessage(MessageBrowserView* browser, QString const& subject)
{
    MessageBrowserMainPaneTreeView* const pane = mainPane(browser);
    QAbstractItemModel* const model = pane->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QModelIndex const index = model->index(row, MessageItemModel::SubjectColumn);
        if (index.data().toString() == subject) {
            // visualRect is relative to the viewport, so for a row scrolled out of sight its
            // centre would lie outside and the click would miss it.
            pane->scrollTo(index);
            QTest::mouseClick(pane->viewport(), Qt::LeftButton, Qt::NoModifier, pane->visualRect(index).center());
            return;
        }
    }
    QFAIL(qPrintable("No message " + subject));
}

std::vector<testserver::RecordedRequest> TestMessageBrowserView::requestsOf(std::uint32_t majorOpcode) const
{
    return m_session.requestsOf(majorOpcode);
}

// Reads m_sent and not the server's record, since m_sent also holds the requests that are handled
// locally.
std::vector<vesk::Message> TestMessageBrowserView::openedMessages() const
{
    std::vector<vesk::Message> opened;
    for (SentRequest const& sent : m_sent) {
        if (sent.major == common::OpenMessageOp) {
            opened.push_back(parsed<vesk::OpenMessageRequest>(sent.request).message());
        }
    }
    return opened;
}

MessageBrowserSidePaneTreeWidget* TestMessageBrowserView::sidePane(MessageBrowserView const* browser)
{
    return browser->findChild<MessageBrowserSidePaneTreeWidget*>();
}

MessageBrowserMainPaneTreeView* TestMessageBrowserView::mainPane(MessageBrowserView const* browser)
{
    return browser->findChild<MessageBrowserMainPaneTreeView*>();
}

// Names of the folders directly below Messages, in the order shown. Deeper folders would not be
// included.
QStringList TestMessageBrowserView::folderNames(MessageBrowserView const* browser)
{
    QStringList names;
    QTreeWidgetItem const* const messages = sidePane(browser)->topLevelItem(0);
    for (int index = 0; index < messages->childCount(); ++index) {
        names << messages->child(index)->text(0);
    }
    return names;
}

// Subjects of the top-level rows as the view's own model gives them, so the result shows the sort
// order and leaves out what the browser filtered away. Permission rows are children and do not
// appear.
QStringList TestMessageBrowserView::subjects(MessageBrowserView const* browser)
{
    QStringList list;
    QAbstractItemModel const* const model = mainPane(browser)->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        list << model->index(row, MessageItemModel::SubjectColumn).data().toString();
    }
    return list;
}

// The preview's words without their formatting, so a check for a phrase holds however the body is
// laid out.
QString TestMessageBrowserView::chainText(MessageBrowserView const* browser)
{
    return browser->findChild<TextReader*>()->toPlainText();
}

QAction* TestMessageBrowserView::action(MessageBrowserView const* browser, QString const& text)
{
    return findAction(browser, text);
}

void TestMessageBrowserView::consoleActionOpensOneMoreBrowserEachTime()
{
    MessageBrowserView* const first = openBrowser();
    QVERIFY(first);
    MessageBrowserView* const second = openBrowser();
    QVERIFY(second);
    QVERIFY(first != second);
    QCOMPARE(openWindows<MessageBrowserView>().size(), 2);

    for (MessageBrowserView const* browser : {first, second}) {
        QVERIFY(browser->isVisible());
        QVERIFY(!browser->parentWidget());
        QCOMPARE(browser->windowTitle(), QString("Message Browser [localhost]"));
        // Size and position are those of a browser without stored settings, as init has emptied
        // them. The second window takes the same place as the first.
        QCOMPARE(browser->size(), QSize(640, 480));
        QCOMPARE(browser->pos(), QPoint(64, 48));
        QCOMPARE(folderNames(browser), QStringList());
        QCOMPARE(sidePane(browser)->topLevelItem(0)->text(0), QString("Messages"));
        QCOMPARE(subjects(browser), QStringList());
    }
    // Opening lists nothing: the user chooses first.
    QCOMPARE(m_session.server().requests().size(), std::size_t(0));
}

// Each row: the stored activation mode, and the WHERE texts the server
// receives for the messages to the user and those by the user.
void TestMessageBrowserView::messagesListing_data()
{
    // An invalid QVariant stands for a setting that is absent, which is a different case from a
    // stored 0 even though both rows expect the same list.
    QTest::addColumn<QVariant>("mode");
    QTest::addColumn<QString>("toUser");
    QTest::addColumn<QString>("byUser");
    QTest::addColumn<QStringList>("listed");

    QString const allToUser = "message_user_user_id = 100001";
    QString const allByUser = "message_user_id = 100001";
    QStringList const all{"Archived", "Filed", "Unfiled"};
    QTest::newRow("no mode stored") << QVariant() << allToUser << allByUser << all;
    QTest::newRow("all messages") << QVariant(0) << allToUser << allByUser << all;
    // Mode 1 adds a folder condition to both queries, but on different columns: a received message
    // is filed in the recipient row, the user's own message in the message itself.
    QTest::newRow("unfiled messages") << QVariant(1)
                                      << "message_user_user_id = 100001 AND message_user_message_folder_id = 0"
                                      << "message_user_id = 100001 AND message_message_folder_id = 0"
                                      << QStringList{"Unfiled"};
    // A value outside the known modes falls back to listing all messages.
    QTest::newRow("a mode that names none") << QVariant(2) << allToUser << allByUser << all;
}

void TestMessageBrowserView::messagesListing()
{
    QFETCH(QVariant, mode);
    QFETCH(QString, toUser);
    QFETCH(QString, byUser);
    QFETCH(QStringList, listed);

    // Stored before the browser is opened, so that the browser finds it. The row without a mode
    // writes nothing at all.
    if (mode.isValid()) {
        Settings().setValue("MessageBrowser/Options/ActivationMode", mode);
    }
    MessageBrowserView* const browser = openBrowser();
    QVERIFY(browser);
    scriptFolders({Projects, Archive});
    // The server returns whatever it holds; the browser keeps what belongs.
    scriptMessages({Archived}, {Unfiled, Filed});
    chooseMessages(browser);

    // The selection has carried out the whole listing by the time it returns, so the requests can
    // be read without waiting.
    std::vector<testserver::RecordedRequest> const requests = m_session.server().requests();
    // One folder request and two message requests. Archived comes as a message to the user but is
    // written by the user, and the count of three shows that no recipient row is fetched for it.
    // The check also guards the indexing below.
    QCOMPARE(requests.size(), std::size_t(3));
    QCOMPARE(requests[0].header.majorOpcode, std::uint32_t(common::SelectMessageFolderOp));
    SelectMessageFolderRequest const folders = parsed<SelectMessageFolderRequest>(requests[0].body);
    QCOMPARE(folders.sql_clauses().where_clause(0),
             std::string("message_folder_user_id = 100001 AND message_folder_parent_id = 0"));
    QCOMPARE(requests[1].header.majorOpcode, std::uint32_t(common::SelectMessageOp));
    vesk::SelectMessageRequest const to = parsed<vesk::SelectMessageRequest>(requests[1].body);
    QCOMPARE(QString::fromStdString(to.sql_clauses().where_clause(0)), toUser);
    // Messages to the user are found through their recipient rows, hence the additional join. The
    // listing by author below needs only the author's record.
    QCOMPARE(to.table_name(0),
             std::string("vesk_message JOIN vesk_message_user ON message_id = message_user_message_id "
                         "JOIN vesk_user ON message_user_id = user_id"));
    vesk::SelectMessageRequest const by = parsed<vesk::SelectMessageRequest>(requests[2].body);
    QCOMPARE(QString::fromStdString(by.sql_clauses().where_clause(0)), byUser);
    QCOMPARE(by.table_name(0), std::string("vesk_message JOIN vesk_user ON message_user_id = user_id"));
    for (testserver::RecordedRequest const& request : requests) {
        QCOMPARE(request.header.minorOpcode, std::uint32_t(common::NoOp));
    }

    QCOMPARE(folderNames(browser), QStringList({"Projects", "Archive"}));
    // Newest first.
    QCOMPARE(subjects(browser), listed);
    // The list has to show its order as well: the indicator stands on the creation date,
    // descending, without any click on the header.
    QCOMPARE(mainPane(browser)->header()->sortIndicatorSection(), int(MessageItemModel::CreatedColumn));
    QCOMPARE(mainPane(browser)->header()->sortIndicatorOrder(), Qt::DescendingOrder);
}

void TestMessageBrowserView::folderListing()
{
    MessageBrowserView* const browser = openBrowser();
    QVERIFY(browser);
    scriptFolders({Projects, Archive});
    scriptMessages({}, {});
    chooseMessages(browser);
    // From here only the requests caused by choosing the folder are counted.
    m_session.server().clearRequests();

    // Another author's message whose recipient row the user filed in the
    // folder: the server component completes it from that row.
    vesk::Message const received = message(601, "Received", 0, "2026-04-01 10:00:00.000000000000", OtherUserId);
    SelectMessageUserReply recipientRow;
    recipientRow.add_message_user()->set_message_user_message_folder_id(7);
    recipientRow.mutable_message_user(0)->set_message_user_properties(0);
    m_session.server().queueReply(common::SelectMessageUserOp, scripted(recipientRow));
    // The server returns Archived too, which lies in folder 8 and must be left out. What remains
    // is Received of 1 April before Filed of 2 March.
    scriptMessages({received}, {Filed, Archived});
    chooseFolder(browser, "Projects");

    std::vector<testserver::RecordedRequest> const selects = requestsOf(common::SelectMessageOp);
    QCOMPARE(selects.size(), std::size_t(2));
    QCOMPARE(parsed<vesk::SelectMessageRequest>(selects[0].body).sql_clauses().where_clause(0),
             std::string("message_user_user_id = 100001 AND message_user_message_folder_id = 7"));
    // Inside a folder the second query names the folder alone and has no condition on the user,
    // unlike the same query for Messages.
    QCOMPARE(parsed<vesk::SelectMessageRequest>(selects[1].body).sql_clauses().where_clause(0),
             std::string("message_message_folder_id = 7"));
    // The folders are not listed again.
    QCOMPARE(requestsOf(common::SelectMessageFolderOp).size(), std::size_t(0));
    QCOMPARE(folderNames(browser), QStringList({"Projects", "Archive"}));
    QCOMPARE(subjects(browser), QStringList({"Received", "Filed"}));
}

// The two browsers get different listings, so a reply applied by the wrong one shows at once: the
// other browser must keep its single folder and Filed while the asking one fills with two folders
// and three messages.
void TestMessageBrowserView::listingIsAppliedOnlyByTheAskingBrowser()
{
    MessageBrowserView* const asking = openBrowser();
    MessageBrowserView* const other = openBrowser();
    QVERIFY(asking && other);
    scriptFolders({Projects});
    scriptMessages({}, {Filed});
    chooseMessages(other);
    QCOMPARE(subjects(other), QStringList{"Filed"});

    scriptFolders({Projects, Archive});
    scriptMessages({}, {Unfiled, Filed, Archived});
    chooseMessages(asking);
    QCOMPARE(subjects(asking), QStringList({"Archived", "Filed", "Unfiled"}));
    QCOMPARE(folderNames(asking), QStringList({"Projects", "Archive"}));
    QCOMPARE(subjects(other), QStringList{"Filed"});
    QCOMPARE(folderNames(other), QStringList{"Projects"});
}

void TestMessageBrowserView::refreshReloadsTheChosenEntry()
{
    MessageBrowserView* const browser = openBrowser();
    QVERIFY(browser);
    // With nothing chosen, Refresh chooses Messages.
    scriptFolders({Projects});
    scriptMessages({}, {Filed});
    action(browser, "Refresh")->trigger();
    QVERIFY(sidePane(browser)->topLevelItem(0)->isSelected());
    // Refresh chooses Messages here, and that choice loads the list. Exactly one folder request
    // shows that the entry is not loaded a second time by the refresh itself.
    QCOMPARE(requestsOf(common::SelectMessageFolderOp).size(), std::size_t(1));
    QCOMPARE(subjects(browser), QStringList{"Filed"});

    scriptMessages({}, {Filed, Archived});
    chooseFolder(browser, "Projects");
    // Drops the requests of choosing the folder, so the counts below belong to Refresh alone: two
    // message requests and no folder request.
    m_session.server().clearRequests();
    scriptMessages({}, {Filed});
    action(browser, "Refresh")->trigger();
    QCOMPARE(requestsOf(common::SelectMessageFolderOp).size(), std::size_t(0));
    std::vector<testserver::RecordedRequest> const selects = requestsOf(common::SelectMessageOp);
    QCOMPARE(selects.size(), std::size_t(2));
    QCOMPARE(parsed<vesk::SelectMessageRequest>(selects[1].body).sql_clauses().where_clause(0),
             std::string("message_message_folder_id = 7"));
    QCOMPARE(subjects(browser), QStringList{"Filed"});
    // The folder is reloaded, but the actions are those of Messages.
    QVERIFY(!action(browser, "Edit Message Folder...")->isEnabled());
    QVERIFY(!action(browser, "Delete Message Folder...")->isEnabled());
}

// One browser lists all messages, the other the folder Projects, and a third window on the bus
// sends the changes. The steps build on each other: each expected list assumes the folders and
// messages the previous steps left behind.
void TestMessageBrowserView::changesReachEveryBrowser()
{
    MessageBrowserView* const root = openBrowser();
    MessageBrowserView* const projects = openBrowser();
    QVERIFY(root && projects);
    scriptFolders({Projects, Archive});
    scriptMessages({}, {Unfiled, Filed, Archived});
    chooseMessages(root);
    scriptFolders({Projects, Archive});
    scriptMessages({}, {Unfiled, Filed, Archived});
    chooseMessages(projects);
    scriptMessages({}, {Filed});
    chooseFolder(projects, "Projects");
    QCOMPARE(subjects(projects), QStringList{"Filed"});

    // The sender is a plain bus window and neither browser, so what the browsers show comes from
    // following other windows' exchanges.
    testsupport::BusWindow& other = m_session.window();

    InsertMessageFolderRequest insertFolder;
    *insertFolder.mutable_message_folder() = folder(0, "Drafts");
    InsertMessageFolderReply insertedFolder;
    *insertedFolder.mutable_message_folder() = folder(9, "Drafts");
    // The request carries id 0 and the reply brings id 9. The new folder is added at the end of
    // the entries and not sorted in by name.
    m_session.server().queueReply(common::InsertMessageFolderOp, scripted(insertedFolder));
    other.send(common::InsertMessageFolderOp, common::NoOp, insertFolder);
    QCOMPARE(folderNames(root), QStringList({"Projects", "Archive", "Drafts"}));
    QCOMPARE(folderNames(projects), QStringList({"Projects", "Archive", "Drafts"}));

    // Only the id and the new name are filled in. The id finds the entry and the name changes in
    // place, so Old stays between Projects and Drafts.
    UpdateMessageFolderRequest renameFolder;
    renameFolder.mutable_message_folder()->set_message_folder_id(8);
    renameFolder.mutable_message_folder()->set_message_folder_name("Old");
    other.send(common::UpdateMessageFolderOp, common::NoOp, renameFolder);
    QCOMPARE(folderNames(root), QStringList({"Projects", "Old", "Drafts"}));
    QCOMPARE(folderNames(projects), QStringList({"Projects", "Old", "Drafts"}));

    // Moved into Projects: the folder's list gains it, the root keeps it.
    vesk::UpdateMessageRequest move;
    *move.mutable_message() = Unfiled;
    move.mutable_message()->set_message_message_folder_id(7);
    // The minor opcode marks the update as a move. In Projects the new row falls behind Filed,
    // because its creation date of 1 March is the older one.
    other.send(common::UpdateMessageOp, common::MoveMessageOp, move);
    QCOMPARE(subjects(projects), QStringList({"Filed", "Unfiled"}));
    QCOMPARE(subjects(root), QStringList({"Archived", "Filed", "Unfiled"}));

    // A whole-record update with a new date, in both lists.
    vesk::UpdateMessageRequest update;
    *update.mutable_message() = Filed;
    update.mutable_message()->set_message_subject("Filed again");
    vesk::UpdateMessageReply updated;
    // This is the modification date. The lists are ordered by creation date, so the message stays
    // in its place behind Archived although it now has the latest change.
    updated.set_message_modification_date("2026-05-01 10:00:00.000000000000");
    m_session.server().queueReply(common::UpdateMessageOp, scripted(updated));
    other.send(common::UpdateMessageOp, common::NoOp, update);
    QCOMPARE(subjects(projects), QStringList({"Filed again", "Unfiled"}));
    QCOMPARE(subjects(root), QStringList({"Archived", "Filed again", "Unfiled"}));

    vesk::DeleteMessageRequest deleteMessage;
    *deleteMessage.mutable_message() = Archived;
    other.send(common::DeleteMessageOp, common::NoOp, deleteMessage);
    QCOMPARE(subjects(root), QStringList({"Filed again", "Unfiled"}));

    // The folder a browser lists is deleted: its list empties.
    DeleteMessageFolderRequest deleteFolder;
    deleteFolder.mutable_message_folder()->set_message_folder_id(7);
    other.send(common::DeleteMessageFolderOp, common::NoOp, deleteFolder);
    QCOMPARE(folderNames(root), QStringList({"Old", "Drafts"}));
    QCOMPARE(folderNames(projects), QStringList({"Old", "Drafts"}));
    QCOMPARE(subjects(projects), QStringList());

    // None of it was a browser's own request: no browser opened anything.
    QCOMPARE(openedMessages().size(), std::size_t(0));
}

// Each row: the new message's folder, and whether it joins the list of a
// browser showing all messages, the unfiled ones, Projects and Archive.
void TestMessageBrowserView::insertedMessageAppearsOnlyWhereItBelongs_data()
{
    QTest::addColumn<std::uint32_t>("folderId");
    QTest::addColumn<QList<bool>>("listed");

    // The four values follow the order in which the test opens its browsers: all messages, unfiled
    // messages, Projects, Archive.
    QTest::newRow("no folder") << 0u << QList<bool>{true, true, false, false};
    QTest::newRow("Projects") << 7u << QList<bool>{true, false, true, false};
}

// Opens four browsers with different choices, lets another window insert one message and checks
// for each browser whether the new row appears.
void TestMessageBrowserView::insertedMessageAppearsOnlyWhereItBelongs()
{
    QFETCH(std::uint32_t, folderId);
    QFETCH(QList<bool>, listed);

    std::vector<MessageBrowserView*> browsers;
    // The setting is written before each browser opens and ends as 0, yet the second browser must
    // go on listing unfiled messages only. The Projects row proves it: had that browser taken up
    // the later 0, it would show the new message.
    for (int mode : {0, 1, 0, 0}) {
        Settings().setValue("MessageBrowser/Options/ActivationMode", mode);
        MessageBrowserView* const browser = openBrowser();
        QVERIFY(browser);
        scriptFolders({Projects, Archive});
        scriptMessages({}, {});
        // Folders can be chosen only once Messages has listed them, so the last two browsers start
        // here as well and move to their folders after the loop.
        chooseMessages(browser);
        browsers.push_back(browser);
    }
    scriptMessages({}, {});
    chooseFolder(browsers[2], "Projects");
    scriptMessages({}, {});
    chooseFolder(browsers[3], "Archive");

    vesk::InsertMessageRequest insert;
    *insert.mutable_message() = message(0, "New", folderId, "2026-06-01 10:00:00.000000000000");
    vesk::InsertMessageReply inserted;
    *inserted.mutable_message() = message(700, "New", folderId, "2026-06-01 10:00:00.000000000000");
    m_session.server().queueReply(common::InsertMessageOp, scripted(inserted));
    m_session.window().send(common::InsertMessageOp, common::NoOp, insert);

    for (std::size_t index = 0; index < browsers.size(); ++index) {
        QCOMPARE(subjects(browsers[index]).contains("New"), listed[int(index)]);
    }
    // Another window inserted it: no browser opens it.
    QCOMPARE(openedMessages().size(), std::size_t(0));
}

void TestMessageBrowserView::failedReplyChangesNothing()
{
    MessageBrowserView* const browser = openBrowser();
    QVERIFY(browser);
    scriptFolders({Projects});
    scriptMessages({}, {Filed});
    chooseMessages(browser);

    ScriptedReply refused;
    // A major error code other than the default 0 makes the reply a refusal.
    refused.majorErcode = 3;
    m_session.server().queueReply(common::DeleteMessageFolderOp, refused);
    DeleteMessageFolderRequest deleteFolder;
    deleteFolder.mutable_message_folder()->set_message_folder_id(7);
    // Prepared before the request goes out and held until the test ends. A modal box would
    // otherwise wait for an answer and stop the test inside the call that raised it.
    std::unique_ptr<SeenMessageBox> const box = answerNextMessageBox();
    m_session.window().send(common::DeleteMessageFolderOp, common::NoOp, deleteFolder);
    QCOMPARE(folderNames(browser), QStringList{"Projects"});
    QCOMPARE(subjects(browser), QStringList{"Filed"});

    // A listing that failed shows none of its rows.
    m_session.server().queueReply(common::SelectMessageOp, refused);
    // The 39 in the text is the opcode of the message listing. QtTest fails the test if the
    // announced warning does not come, so this is a check as well as a filter, and it has to stand
    // before the listing starts.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^A message browser listing \\(39\\) failed"));
    chooseFolder(browser, "Projects");
    QCOMPARE(subjects(browser), QStringList());
}

// Each row: the entry chosen, which of its listing requests fails and how,
// and the failure's line in the log.
void TestMessageBrowserView::failedListingShowsNoRows_data()
{
    QTest::addColumn<bool>("root");
    // Position of the failing request in the listing. For Messages, 0 is the folders, 1 the
    // messages to the user and 2 those by the user; for a folder, 0 and 1 are the two message
    // requests.
    QTest::addColumn<int>("failing");
    QTest::addColumn<ScriptedReply>("failure");
    QTest::addColumn<QString>("logged");

    ScriptedReply const refused = testsupport::RefusedReply();
    ScriptedReply const none = testsupport::NoReply();
    ScriptedReply const brokenOff = testsupport::BrokenOffReply();
    ScriptedReply unreadable;
    // Three bytes that each announce a further one, so the first field tag never ends and the
    // reply cannot be parsed. The length is given explicitly.
    unreadable.reply = std::string("\xff\xff\xff", 3);

    QTest::newRow("root: folders refused")
        << true << 0 << refused << "^A message browser listing \\(38\\) failed: error codes \\(3, 1\\)";
    QTest::newRow("root: folders unreadable")
        << true << 0 << unreadable << "^The message browser dropped a SelectMessageFolderReply";
    QTest::newRow("root: messages to the user, no reply")
        << true << 1 << none << "^A message browser listing \\(39\\) failed: error codes \\(2147483646, 0\\)";
    QTest::newRow("root: messages by the user broken off after the header")
        << true << 2 << brokenOff << "^A message browser listing \\(39\\) got no answer";
    QTest::newRow("folder: messages by the user refused")
        << false << 1 << refused << "^A message browser listing \\(39\\) failed: error codes \\(3, 1\\)";
    QTest::newRow("folder: messages to the user broken off after the header")
        << false << 0 << brokenOff << "^A message browser listing \\(39\\) got no answer";
}

// A listing is whole or nothing: when one of its requests fails, the rows
// the others brought are taken away again, no later request is sent, the
// list takes no new message, and a box over the window says once that it
// could not be read: the user chose the entry or Refresh, and no bus
// delivery is running.
void TestMessageBrowserView::failedListingShowsNoRows()
{
    QFETCH(bool, root);
    QFETCH(int, failing);
    QFETCH(ScriptedReply, failure);
    QFETCH(QString, logged);

    MessageBrowserView* const browser = openBrowser();
    QVERIFY(browser);
    scriptFolders({Projects, Archive});
    // A complete listing comes first, so there are three rows that the failing one has to take
    // away.
    scriptMessages({Archived}, {Unfiled, Filed});
    chooseMessages(browser);
    QCOMPARE(subjects(browser).size(), 3);
    m_session.server().clearRequests();

    // The listing's requests answer in order until the failing one.
    std::vector<common::Opcode> const sequence = root
        ? std::vector<common::Opcode>{common::SelectMessageFolderOp, common::SelectMessageOp, common::SelectMessageOp}
        : std::vector<common::Opcode>{common::SelectMessageOp, common::SelectMessageOp};
    // Queues good answers for the requests before the failing one. With root and failing = 2 these
    // are the folders and one message reply, and the third request then meets the failure.
    for (int index = 0; index < failing; ++index) {
        if (sequence[index] == common::SelectMessageFolderOp) {
            scriptFolders({Projects, Archive});
        } else {
            // One row that belongs to the chosen entry, so the listing has already received
            // something when it fails.
            vesk::SelectMessageReply reply;
            *reply.add_message() = root ? Unfiled : Filed;
            m_session.server().queueReply(common::SelectMessageOp, scripted(reply));
        }
    }
    m_session.server().queueReply(sequence[std::size_t(failing)], failure);
    std::unique_ptr<SeenMessageBox> const box = answerNextMessageBox();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logged));
    // Messages is already chosen, so Refresh starts its listing anew. For the other rows, choosing
    // the folder starts the shorter one.
    if (root) {
        action(browser, "Refresh")->trigger();
    } else {
        chooseFolder(browser, "Projects");
    }

    // The requests up to and including the failing one: with failing = 0 just one, though two more
    // would have followed for Messages.
    QCOMPARE(m_session.server().requests().size(), std::size_t(failing + 1));
    QCOMPARE(subjects(browser), QStringList());
    // A failed listing of Messages also loses its folders, since they are part of it. A failed
    // folder listing leaves them, as it never asked for them.
    QCOMPARE(folderNames(browser), root ? QStringList() : QStringList({"Projects", "Archive"}));
    QVERIFY(box->shown);
    QCOMPARE(box->text, QString("The list could not be read from the server. Please try again."));
    QVERIFY(box->hasParent);
    // The failure is told in the box alone and leaves no text in the status bar.
    QCOMPARE(browser->statusBar()->currentMessage(), QString());

    // A message stored meanwhile is not added to a list that shows nothing.
    vesk::InsertMessageReply inserted;
    *inserted.mutable_message() = message(700, "New", root ? 0 : 7, "2026-06-01 10:00:00.000000000000");
    m_session.server().queueReply(common::InsertMessageOp, scripted(inserted));
    // The request itself is empty. The message comes with the reply, in folder 0 or 7 to suit the
    // chosen entry, so only the failed state of the list can keep it out.
    m_session.window().send(common::InsertMessageOp, common::NoOp, vesk::InsertMessageRequest());
    QCOMPARE(subjects(browser), QStringList());

    // Listed at last: the rows, and no word.
    if (root) {
        // Only Messages asks for the folders again on Refresh. For a folder the two message
        // replies are enough.
        scriptFolders({Projects});
    }
    scriptMessages({}, {Filed});
    // Set up to notice a box that should not come: a successful listing must stay silent.
    std::unique_ptr<SeenMessageBox> const none = answerNextMessageBox();
    action(browser, "Refresh")->trigger();
    QCOMPARE(subjects(browser), QStringList{"Filed"});
    QVERIFY(!none->shown);
}

void TestMessageBrowserView::actionsFollowTheSelection()
{
    // The actions that depend on the selection. The lambda below returns enabled ones in this
    // order, so the expected lists have to keep it too.
    QStringList const switched{"Message Folder...",
                               "Message...",
                               "Save",
                               "Save All...",
                               "Edit Message Folder...",
                               "Delete Message Folder...",
                               "Edit Message...",
                               "Delete Message...",
                               "View Permissions"};
    auto enabled = [&switched](MessageBrowserView const* browser) {
        QStringList list;
        for (QString const& text : switched) {
            if (action(browser, text)->isEnabled()) {
                list << text;
            }
        }
        return list;
    };

    MessageBrowserView* const browser = openBrowser();
    QVERIFY(browser);
    // With no entry chosen, none of these actions is enabled.
    QCOMPARE(enabled(browser), QStringList());
    for (char const* always : {"Search Messages...", "Refresh", "Options...", "Close", "About Quorvane..."}) {
        QVERIFY2(action(browser, always)->isEnabled(), always);
    }

    scriptFolders({Projects});
    scriptMessages({}, {Filed});
    chooseMessages(browser);
    QCOMPARE(enabled(browser), QStringList({"Message Folder...", "Message...", "View Permissions"}));

    // The first click on a message asks for its chain, and an empty chain answers it.
    scriptChain({});
    clickMessage(browser, "Filed");
    QCOMPARE(
        enabled(browser),
        QStringList({"Message Folder...", "Message...", "Edit Message...", "Delete Message...", "View Permissions"}));

    scriptMessages({}, {Filed});
    chooseFolder(browser, "Projects");
    // Choosing a folder withdraws the message actions, as no message is selected any more, and
    // offers those of the folder instead.
    QCOMPARE(enabled(browser),
             QStringList({"Message Folder...", "Message...", "Edit Message Folder...", "Delete Message Folder...",
                          "View Permissions"}));
}

void TestMessageBrowserView::firstClickShowsTheChainSecondOpens()
{
    MessageBrowserView* const browser = openBrowser();
    QVERIFY(browser);
    scriptFolders({});
    vesk::Message const received =
        message(601, "Received", 0, "2026-04-01 10:00:00.000000000000", OtherUserId, /*unread*/ 1);
    SelectMessageUserReply recipientRow;
    recipientRow.add_message_user()->set_message_user_message_folder_id(0);
    // The recipient row holds the unread mark of a received message, so it is set here as well as
    // in the record itself.
    recipientRow.mutable_message_user(0)->set_message_user_properties(1);
    m_session.server().queueReply(common::SelectMessageUserOp, scripted(recipientRow));
    scriptMessages({received}, {Unfiled});
    chooseMessages(browser);
    QCOMPARE(subjects(browser), QStringList({"Received", "Unfiled"}));

    scriptChain({Unfiled});
    // Clears the record of requests only. The chain reply queued on the line before stays and
    // answers the click.
    m_session.server().clearRequests();
    clickMessage(browser, "Received");
    QVERIFY(chainText(browser).contains("Received"));
    QVERIFY(chainText(browser).contains("Body of Unfiled"));
    QCOMPARE(requestsOf(common::SelectMessageChainOp).size(), std::size_t(1));
    QCOMPARE(openedMessages().size(), std::size_t(0));

    // Needed although the second click opens the message: the update of the unread mark makes the
    // browser ask for the chain once more.
    scriptChain({Unfiled});
    // setClickInterval is not called in this test, so the second click has to fall within the
    // interval the browser starts with.
    clickMessage(browser, "Received");
    // Checked before the first element is taken below, which would be out of range if nothing had
    // been opened.
    QCOMPARE(openedMessages().size(), std::size_t(1));
    vesk::Message const opened = openedMessages()[0];
    QCOMPARE(opened.message_id(), 601u);
    // The chain shown by the first click rides along for the reader.
    QVERIFY(QString::fromStdString(opened.message_chain_cache()).contains("Body of Unfiled"));
    // Clearing the unread mark replaced the row, which shows its chain once
    // more; the opening itself fetched nothing.
    QCOMPARE(requestsOf(common::SelectMessageChainOp).size(), std::size_t(2));

    // A third click within the same time opens it again, now read: no update,
    // so no further chain.
    clickMessage(browser, "Received");
    QCOMPARE(openedMessages().size(), std::size_t(2));
    QCOMPARE(requestsOf(common::SelectMessageChainOp).size(), std::size_t(2));
}

// A body of a few hundred bytes whose tables nest thirty deep would stall
// the preview for hours: one click shows it with its tables flattened to the
// bound and its text whole.
void TestMessageBrowserView::deeplyNestedBodyIsShownFlattened()
{
    MessageBrowserView* const browser = openBrowser();
    QVERIFY(browser);
    scriptFolders({});
    vesk::Message nested = message(604, "Nested", 0, "2026-04-02 10:00:00.000000000000");
    nested.set_message_body(testsupport::NestedTables(30, "Deepest words").toStdString());
    scriptMessages({}, {nested});
    chooseMessages(browser);

    scriptChain({});
    clickMessage(browser, "Nested");
    // The text and the table depth are read only after this wait, when the preview has the body in
    // its final form.
    QVERIFY(testsupport::WaitForBodyForm(browser->findChild<TextReader*>()));
    QVERIFY(chainText(browser).contains("Deepest words"));
    // An exact comparison: the tables are reduced to the bound and not removed altogether, so the
    // upper levels keep their layout.
    QCOMPARE(testsupport::TableDepth(*browser->findChild<TextReader*>()->document()), bodygate::MaximumTableDepth);
    QCOMPARE(openedMessages().size(), std::size_t(0));
}

// Each row: the messages clicked in turn, what the preview then shows and
// whether it shows the line over it. A body whose layout would cost more
// than the budget, the message's own or one in its chain, is shown as its
// text under the line; the next message within the budget, shown in the
// same widget, without it.
void TestMessageBrowserView::overBudgetBodyIsShownAsItsText_data()
{
    QTest::addColumn<QStringList>("clicked");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("notice");

    QTest::newRow("its own body") << QStringList{"Costly"} << "Costly words lorem ipsum" << true;
    QTest::newRow("a body in its chain") << QStringList{"Answer"} << "Costly words lorem ipsum" << true;
    QTest::newRow("the next message within the budget")
        << QStringList{"Costly", "Unfiled"} << "Body of Unfiled" << false;
    QTest::newRow("after a message within the budget")
        << QStringList{"Unfiled", "Costly"} << "Costly words lorem ipsum" << true;
}

void TestMessageBrowserView::overBudgetBodyIsShownAsItsText()
{
    QFETCH(QStringList, clicked);
    QFETCH(QString, shown);
    QFETCH(bool, notice);

    MessageBrowserView* const browser = openBrowser();
    QVERIFY(browser);
    scriptFolders({});
    vesk::Message costly = message(604, "Costly", 0, "2026-04-02 10:00:00.000000000000");
    costly.set_message_body(testsupport::OverBudgetBody("Costly words").toStdString());
    vesk::Message answer = message(605, "Answer", 0, "2026-04-03 10:00:00.000000000000");
    // Makes Costly the parent of Answer. Answer's own body is small, so in that row only the body
    // from the chain can exceed the budget.
    answer.set_message_parent_id(costly.message_id());
    scriptMessages({}, {Unfiled, costly, answer});
    chooseMessages(browser);

    for (QString const& subject : clicked) {
        // One chain reply for each click. Only Answer has a chain, which consists of Costly; the
        // other messages get an empty one.
        scriptChain(subject == "Answer" ? std::vector<vesk::Message>{costly} : std::vector<vesk::Message>{});
        clickMessage(browser, subject);
    }
    TextReader const* const preview = browser->findChild<TextReader*>();
    QVERIFY(preview->toPlainText().contains(shown));
    QCOMPARE(testsupport::ShowsTextOnlyNotice(preview), notice);
    // The clicks of a row go to different messages, so none counts as a second click and nothing
    // is opened.
    QCOMPARE(openedMessages().size(), std::size_t(0));
}

// Each row: what comes between two clicks on the same message; neither
// opens it, and the second shows the chain again.
void TestMessageBrowserView::clickTimerForgetsTheMessage_data()
{
    // The number selects the branch the test takes between the two clicks.
    QTest::addColumn<int>("between");

    QTest::newRow("the time runs out") << 0;
    QTest::newRow("a click on another message") << 1;
    QTest::newRow("a click on a permission row") << 2;
}

void TestMessageBrowserView::clickTimerForgetsTheMessage()
{
    QFETCH(int, between);

    MessageBrowserView* const browser = openBrowser();
    QVERIFY(browser);
    // In the first row the interval of 200 runs out during the wait of 400 below. In the others it
    // is long enough not to expire even on a slow machine, so only the click in between can make
    // the browser forget the message.
    browser->setClickInterval(between == 0 ? 200 : 60000);
    scriptFolders({});
    scriptMessages({}, {Unfiled, Filed});
    chooseMessages(browser);
    // Expands the message rows, so a permission row is visible and can be clicked.
    action(browser, "View Permissions")->setChecked(true);

    scriptChain({});
    clickMessage(browser, "Unfiled");
    if (between == 0) {
        QTest::qWait(400);
    } else if (between == 1) {
        scriptChain({});
        clickMessage(browser, "Filed");
    } else {
        MessageBrowserMainPaneTreeView* const pane = mainPane(browser);
        // Row 0 is Filed, the newer of the two, so the permission clicked belongs to another
        // message than the one clicked before. It lies two levels down: message, its first child,
        // that child's first child.
        QModelIndex const row = pane->model()->index(0, 0);
        QModelIndex const permission = pane->model()->index(0, 0, pane->model()->index(0, 0, row));
        QVERIFY(permission.isValid());
        pane->scrollTo(permission);
        // On the text, past the check box.
        QRect const cell = pane->visualRect(permission);
        // The row height serves as the measure for the distance: in a cell 20 pixels high the
        // click lands 60 pixels from the left edge. A click on the check box would act on the
        // permission itself.
        QTest::mouseClick(pane->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(cell.left() + 3 * cell.height(), cell.center().y()));
    }
    // Leaves only the last click to be counted. Exactly one chain request then means that it was
    // taken as a first click again.
    m_session.server().clearRequests();
    scriptChain({});
    clickMessage(browser, "Unfiled");
    QCOMPARE(requestsOf(common::SelectMessageChainOp).size(), std::size_t(1));
    QCOMPARE(openedMessages().size(), std::size_t(0));
}

void TestMessageBrowserView::viewPermissionsExpandsTheRows()
{
    MessageBrowserView* const browser = openBrowser();
    QVERIFY(browser);
    scriptFolders({});
    scriptMessages({}, {Unfiled});
    chooseMessages(browser);
    MessageBrowserMainPaneTreeView* const pane = mainPane(browser);
    QModelIndex const row = pane->model()->index(0, 0);
    QVERIFY(!pane->isExpanded(row));

    action(browser, "View Permissions")->setChecked(true);
    QVERIFY(pane->isExpanded(row));
    // Both levels open, the message and the group below it, so the single permissions can be seen
    // without a further click.
    QVERIFY(pane->isExpanded(pane->model()->index(0, 0, row)));

    // A new listing keeps the choice.
    scriptFolders({});
    scriptMessages({}, {Unfiled, Filed});
    action(browser, "Refresh")->trigger();
    QCOMPARE(pane->model()->rowCount(), 2);
    // A new index is taken because the refresh has replaced the rows, and the one held from before
    // must not be used any more. Row 1 is Unfiled, now behind the newer Filed.
    QVERIFY(pane->isExpanded(pane->model()->index(1, 0)));

    action(browser, "View Permissions")->setChecked(false);
    QVERIFY(!pane->isExpanded(pane->model()->index(1, 0)));
}

// Logging off from the console with two browsers open closes them but does not end the session.
void TestMessageBrowserView::logOffClosesTheBrowsers()
{
    QVERIFY(openBrowser());
    QVERIFY(openBrowser());
    QAction* const logOff = findAction(m_console, "Log Off");
    QVERIFY(logOff);
    // The session was logged on without the console, so its action has to be enabled by hand, as
    // in openBrowser.
    logOff->setEnabled(true);
    logOff->trigger();
    // Windows that are deleted later go only when this event is delivered. Without it they could
    // still be counted as open on the next line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(openWindows<MessageBrowserView>().size(), 0);
    // The open windows stopped the log-off: the user is still logged on.
    QCOMPARE(TheRegistry::instance()->getUserId(), UserId);
    QCOMPARE(requestsOf(common::TerminateUserSessionOp).size(), std::size_t(0));
}

// Supplies main with an application object for widgets. The class is declared in a source file, so
// its generated moc code has to be included after it, or the signals and slots of the test would
// not link.
QTEST_MAIN(TestMessageBrowserView)
#include "tst_messagebrowserview.moc"
