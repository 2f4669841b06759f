/*
 * Checks a whole message reader window against a loopback server: its texts and buttons, the
 * message chain and its filter boxes, the audit records, the documents list and the kept geometry.
 * One bus session serves all tests, and init() gives the server empty standing replies for the
 * selects a window makes while it opens. A test that needs other replies sets them before
 * openWindow(), because those selects are sent during the opening. The checks then read three
 * places: the widgets, the requests the server recorded, and the events the session's window saw
 * on the bus. The key clock stands still at keytesting::Now until the class is done.
 */
#include "support/bussession.h"
#include "support/consoletesting.h"
#include "support/failedchange.h"
#include "support/keytesting.h"
#include "support/modalboxcloser.h"
#include "support/nestedmarkup.h"
#include "support/textonlybody.h"

#include "view/documenteditorview.h"
#include "view/messagereaderview.h"

#include "core/lib/registry.h"
#include "core/proxy/documentkeywriter.h"
#include "core/proxy/keyclock.h"
#include "core/proxy/messageproxy.h"
#include "gui/abstract/textreader.h"
#include "gui/body/boundedbody.h"
#include "gui/lib/itemdata.h"
#include "gui/lib/settings.h"
#include "resources/data/dataresources.h"
#include "testserver/testserver.h"

#include "insertmessagereply.pb.h"
#include "insertmessagerequest.pb.h"
#include "openmessagerequest.pb.h"
#include "selectdocumentkeyreply.pb.h"
#include "selectdocumentkeyrequest.pb.h"
#include "selectdocumentreply.pb.h"
#include "selectdocumentrequest.pb.h"
#include "selectmessagechainreply.pb.h"
#include "selectmessagechainrequest.pb.h"
#include "selectuserreply.pb.h"
#include "selectuserrequest.pb.h"
#include "updatedocumentkeyrequest.pb.h"

#include <QAbstractPrintDialog>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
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

namespace {

// The user and the author differ, so a message from MakeMessage() is somebody else's and opens in
// the reader as a received one.
std::uint32_t const UserId = 100001;
std::uint32_t const AuthorId = 100002;
std::uint32_t const SessionId = 5150;
// Both numbers come back in the checks: 512 in the condition of the documents select and in the
// audit records, 511 as the message the chain is asked for.
std::uint32_t const MessageId = 512;
std::uint32_t const ParentId = 511;

// Turns the position of a permission into its mask: position 3 gives 1u << 3, which is 8.
// Positions have to stay below 32, the width of the mask.
std::uint32_t bit(MessageProxy::Permission permission)
{
    return 1u << permission;
}

std::uint32_t const View = bit(MessageProxy::ViewMessageContents);
std::uint32_t const Copy = bit(MessageProxy::CopyMessageContentsToClipboard);
std::uint32_t const ExportText = bit(MessageProxy::ExportMessageContentsToTextFile);
std::uint32_t const ExportPdf = bit(MessageProxy::ExportMessageContentsToPdfFile);
std::uint32_t const Print = bit(MessageProxy::PrintMessageContents);
std::uint32_t const Reply = bit(MessageProxy::Reply);
std::uint32_t const ReplyAll = bit(MessageProxy::ReplyAll);
std::uint32_t const Forward = bit(MessageProxy::Forward);
// The four ways in which text may leave the window, one for each filter box. Tests combine it with
// View, or take one use out with Uses & ~use.
std::uint32_t const Uses = Copy | ExportText | ExportPdf | Print;

vesk::Message MakeMessage(std::uint32_t permissions,
                          std::uint32_t id = MessageId,
                          char const* subject = "Budget",
                          char const* body = "<p>The numbers</p>")
{
    vesk::Message message;
    message.set_message_id(id);
    message.set_message_user_id(AuthorId);
    message.set_message_user_first_name("Ann");
    message.set_message_user_middle_name("B");
    message.set_message_user_last_name("Lee");
    // The default message alone has a parent. Messages made with another id, such as the ancestors
    // in a chain reply, get 0 and so end the chain.
    message.set_message_parent_id(id == MessageId ? ParentId : 0);
    message.set_message_subject(subject);
    message.set_message_body(body);
    message.set_message_creation_date("2026-07-14 08:00:00.000000000000");
    // Rights are set together with the active mark, and both go into the same descriptor of the
    // message.
    message.mutable_message_security_descriptor()->set_active(1);
    message.mutable_message_security_descriptor()->set_permissions(permissions);
    return message;
}

// Sets no middle name, so such a user shows as "Roe, Jane", where the author from MakeMessage()
// shows as "Lee, Ann B".
User MakeUser(std::uint32_t id, char const* last, char const* first)
{
    User user;
    user.set_user_id(id);
    user.set_user_last_name(last);
    user.set_user_first_name(first);
    return user;
}

// A code of 1 marks a success in these tests; the rows for a refusal pass 3 instead.
ScriptedReply Answered(std::string const& reply, std::uint32_t majorErcode = 1)
{
    ScriptedReply scripted;
    scripted.majorErcode = majorErcode;
    scripted.reply = reply;
    return scripted;
}

// An empty list makes a successful reply that names nobody, which is not the same as a refusal.
ScriptedReply UsersAnswer(std::vector<User> const& users)
{
    SelectUserReply reply;
    for (User const& user : users) {
        *reply.add_user() = user;
    }
    return Answered(reply.SerializeAsString());
}

// The messages are the ones above the shown message. The window adds its own message itself, so a
// test does not list it here.
ScriptedReply ChainAnswer(std::vector<vesk::Message> const& messages)
{
    vesk::SelectMessageChainReply reply;
    for (vesk::Message const& message : messages) {
        *reply.add_message() = message;
    }
    return Answered(reply.SerializeAsString());
}

// A key the user holds that may be used at keytesting::Now.
DocumentKey MakeKey(std::uint32_t documentId, char const* name, bool unopened)
{
    DocumentKey key;
    *key.mutable_document_key_security_descriptor() = keytesting::UsableDescriptor();
    // The writer works on the key it is given, so the values set through it are in the key when it
    // is returned, next to the fields set directly.
    DocumentKeyWriter writer(key);
    writer.setDocumentId(documentId);
    writer.setUserId(UserId);
    writer.setDocumentName(name);
    // The unopened mark decides whether the documents list shows the key in bold and whether
    // opening the document sends an update.
    writer.setProperty(DocumentKeyProxy::Unopened, unopened);
    key.set_document_key_document_revision("9999-12-31 00:00:00.000000000000");
    return key;
}

ScriptedReply KeysAnswer(std::vector<DocumentKey> const& keys)
{
    SelectDocumentKeyReply reply;
    for (DocumentKey const& key : keys) {
        *reply.add_document_key() = key;
    }
    return Answered(reply.SerializeAsString());
}

// A template, so that any container of std::string will do, such as the repeated text fields of a
// request. QCOMPARE can then print the QStringList when a comparison fails.
template <typename Texts>
QStringList Listed(Texts const& texts)
{
    QStringList listed;
    for (std::string const& text : texts) {
        listed << QString::fromStdString(text);
    }
    return listed;
}

// Gives the opcode the fixed type std::uint32_t, because QCOMPARE wants both sides to have the
// same type.
std::uint32_t MinorOf(testserver::RecordedRequest const& request)
{
    return request.header.minorOpcode;
}

// Each filter box with the actions it switches and the use a message must
// allow to stay in the filtered chain.
struct Filter
{
    char const* box;
    QStringList actions;
    std::uint32_t use;
};

// The order matters: enabledActions() walks through this list, so the lists expected by the tests
// have to name their actions in the same order.
QStringList const FilteredActions{"Copy",     "Select All",      "Export to Text File...", "Export to PDF File...",
                                  "Print...", "Print Preview..."};

using Answer = std::function<ModalBoxCloser::Answer()>;
using Operation = std::function<void(MessageReaderView*, TextReader*)>;

} // namespace

// Needed to carry these types through the columns of a data function; an Operation column holds a
// function that the test calls.
Q_DECLARE_METATYPE(testserver::ScriptedReply)
Q_DECLARE_METATYPE(Operation)

// Message reader windows on the whole bus, filled from the loopback test
// server, driven as the user clicks their buttons, boxes, actions and list.
class TestMessageReaderView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void windowShowsTheMessage();
    void replyButtonsFollowTheMessagesRights_data();
    void replyButtonsFollowTheMessagesRights();
    void recipientsLineNamesOthersOnly_data();
    void recipientsLineNamesOthersOnly();
    void chainCacheIsShownOnce();
    void chainIsFetchedWithoutCache();
    void deeplyNestedChainIsShownFlattened_data();
    void deeplyNestedChainIsShownFlattened();
    void overBudgetChainIsShownAsItsText_data();
    void overBudgetChainIsShownAsItsText();
    void filterBoxGatesItsActionsAndNarrowsTheChain_data();
    void filterBoxGatesItsActionsAndNarrowsTheChain();
    void operationsCheckTheFilterThemselves_data();
    void operationsCheckTheFilterThemselves();
    void printToFileFollowsThePdfFilter_data();
    void printToFileFollowsThePdfFilter();
    void everyTransferIsAudited_data();
    void everyTransferIsAudited();
    void contextMenuOffersTheWindowsActions_data();
    void contextMenuOffersTheWindowsActions();
    void documentsListComesFromTheKeySelect();
    void failedDocumentsListSaysSo_data();
    void failedDocumentsListSaysSo();
    void boldMarkFollowsOpenings_data();
    void boldMarkFollowsOpenings();
    void doubleClickOpensTheDocumentThroughItsKey();
    void ownInsertedMessageOpens_data();
    void ownInsertedMessageOpens();
    void insertedMessageOfAnotherWindowOpensNothing();
    void geometryIsKept();

private:
    // Returns null when the window could not be attached to the bus, so callers check the pointer
    // before they use it.
    MessageReaderView* openWindow(vesk::Message const& message);
    std::vector<testserver::RecordedRequest> sent(std::uint32_t majorOpcode) const;
    std::vector<testsupport::BusWindow::Event> auditEvents() const;

    static QPushButton* button(MessageReaderView const* window, QString const& text);
    static QCheckBox* box(MessageReaderView const* window, QString const& text);
    // Row and column count from 0 within the grid of the addressee tool bar; an empty cell gives
    // null.
    static QWidget* addresseeCell(MessageReaderView const* window, int row, int column);
    static QString lineText(MessageReaderView const* window, int row);
    static QListWidget* documents(MessageReaderView const* window);
    static TextReader* panel(MessageReaderView const* window);
    static QAction* action(MessageReaderView const* window, QString const& text);
    static QStringList enabledActions(MessageReaderView const* window);
    static QList<bool> boldItems(MessageReaderView const* window);
    static void doubleClick(QListWidget* list, QPoint const& position);

    // The session is a member because it is started once and shared; init() takes away what a test
    // left in it.
    QTranslator m_translator;
    testsupport::BusSession m_session;
};

void TestMessageReaderView::initTestCase()
{
    QVERIFY(testsupport::PrepareApplication(m_translator));
    RegisterRecordTypes();
    QVERIFY(resources::LoadTimeZoneDatabase());
    // Puts local time on UTC with offset zero, so that dates do not depend on the machine; tzset()
    // makes the C library read the changed variable.
    qputenv("TZ", "UTC0");
    tzset();
    // Every audit record is written, with its details.
    TheRegistry::instance()->setUserAudits(~0u);
    QVERIFY(m_session.start(UserId, SessionId));
}

void TestMessageReaderView::init()
{
    TheSettings::instance()->clear();
    // Keys are judged by this fixed time. With the system clock, the keys from MakeKey() and their
    // dates would run out some day and the list tests would fail.
    KeyClock::setUniversalTime(boost::posix_time::time_from_string(keytesting::Now));
    testserver::TestServer& server = m_session.server();
    server.clearRequests();
    // setReply() sets a standing reply, which answers as many requests as come, while queueReply()
    // serves one request. Setting all three again here also replaces what the previous test had
    // set.
    server.setReply(common::SelectUserOp, UsersAnswer({}));
    server.setReply(common::SelectMessageChainOp, ChainAnswer({}));
    server.setReply(common::SelectDocumentKeyOp, KeysAnswer({}));
    // Several tests count these events from zero, so what earlier tests and the session's start
    // put on the bus has to go.
    m_session.window().events.clear();
    // The clipboard belongs to the system and outlives a test;
    // operationsCheckTheFilterThemselves() needs it empty to prove that nothing was copied.
    QApplication::clipboard()->clear();
}

void TestMessageReaderView::cleanup()
{
    // The list of windows is built once before the loop begins, so deleting windows inside it does
    // not disturb the iteration.
    for (MessageReaderView* window : openWindows<MessageReaderView>()) {
        delete window;
    }
    for (DocumentEditorView* window : openWindows<DocumentEditorView>()) {
        delete window;
    }
}

void TestMessageReaderView::cleanupTestCase()
{
    // The fixed time is global state, so it is given back before the session ends.
    KeyClock::useSystemClock();
    m_session.stop();
}

MessageReaderView* TestMessageReaderView::openWindow(vesk::Message const& message)
{
    auto* const window = new MessageReaderView(message, nullptr);
    if (!ConnectView(m_session.component(), window)) {
        delete window;
        return nullptr;
    }
    // The requests of the opening are kept, unlike in tests that are about a later click: many
    // checks look at exactly these selects.
    window->show();
    return window;
}

std::vector<testserver::RecordedRequest> TestMessageReaderView::sent(std::uint32_t majorOpcode) const
{
    return m_session.requestsOf(majorOpcode);
}

// Audit records are read from the bus, not from the server's requests, since they do not leave the
// program.
std::vector<testsupport::BusWindow::Event> TestMessageReaderView::auditEvents() const
{
    return m_session.window().eventsOf(common::LogEventEv);
}

// Compares the whole text, so "Reply..." does not find "Reply to All...". Null means that there is
// no such button; hidden and disabled ones are found too.
QPushButton* TestMessageReaderView::button(MessageReaderView const* window, QString const& text)
{
    for (QPushButton* const found : window->findChildren<QPushButton*>()) {
        if (found->text() == text) {
            return found;
        }
    }
    return nullptr;
}

QCheckBox* TestMessageReaderView::box(MessageReaderView const* window, QString const& text)
{
    for (QCheckBox* const found : window->findChildren<QCheckBox*>()) {
        if (found->text() == text) {
            return found;
        }
    }
    return nullptr;
}

QWidget* TestMessageReaderView::addresseeCell(MessageReaderView const* window, int row, int column)
{
    QGridLayout const* const grid = window->findChild<QToolBar*>()->findChild<QGridLayout*>();
    // A missing grid and an empty cell both give null, so a test can ask for a cell that should
    // not exist.
    QLayoutItem* const item = grid ? grid->itemAtPosition(row, column) : nullptr;
    return item ? item->widget() : nullptr;
}

QString TestMessageReaderView::lineText(MessageReaderView const* window, int row)
{
    auto const* const line = qobject_cast<QLineEdit*>(addresseeCell(window, row, 1));
    // Stands in for a missing line, so that the comparison fails with a readable text instead of a
    // crash.
    return line ? line->text() : QStringLiteral("<no line>");
}

QListWidget* TestMessageReaderView::documents(MessageReaderView const* window)
{
    return window->findChild<QToolBar*>()->findChild<QListWidget*>();
}

TextReader* TestMessageReaderView::panel(MessageReaderView const* window)
{
    return window->findChild<TextReader*>();
}

QAction* TestMessageReaderView::action(MessageReaderView const* window, QString const& text)
{
    return testsupport::MenuAction(window, text);
}

QStringList TestMessageReaderView::enabledActions(MessageReaderView const* window)
{
    QStringList enabled;
    for (QString const& text : FilteredActions) {
        QAction const* const found = action(window, text);
        // An action that does not exist is left out just like a disabled one. The filter test
        // expects the full lists once a box is checked and so proves that the actions are there.
        if (found && found->isEnabled()) {
            enabled << text;
        }
    }
    return enabled;
}

QList<bool> TestMessageReaderView::boldItems(MessageReaderView const* window)
{
    QList<bool> bold;
    // One value for each row in the order shown; bold means that the document has not been opened
    // yet.
    for (int row = 0; row < documents(window)->count(); ++row) {
        bold << documents(window)->item(row)->font().bold();
    }
    return bold;
}

// A double click as a person makes it: the press that selects the item,
// then the second press.
void TestMessageReaderView::doubleClick(QListWidget* list, QPoint const& position)
{
    // An item view receives its mouse events in the viewport, so the clicks go there, and the
    // position is in viewport coordinates, as visualItemRect() gives it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, position);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, position);
}

void TestMessageReaderView::windowShowsTheMessage()
{
    // Collects the modal boxes that appear while it lives; the last check of the test wants none.
    ModalBoxCloser const closer;
    MessageReaderView* const window = openWindow(MakeMessage(View | Reply));
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("Budget [localhost]"));
    QVERIFY(!window->windowIcon().isNull());
    QCOMPARE(window->getMessage().message_id(), MessageId);

    QToolBar const* const toolBar = window->findChild<QToolBar*>();
    QCOMPARE(toolBar->windowTitle(), QString("Addresse Toolbar"));
    QVERIFY(!toolBar->isMovable());
    QVERIFY(!toolBar->isFloatable());
    // toolBarArea() asks for a pointer that is not const; the bar itself is not changed.
    QCOMPARE(window->toolBarArea(const_cast<QToolBar*>(toolBar)), Qt::TopToolBarArea);
    // The standard tool bar is never placed in the window.
    QList<QToolBar*> placed;
    // A tool bar can be a child of the window without being added to its layout; such a bar
    // reports no area and is not counted.
    for (QToolBar* const bar : window->findChildren<QToolBar*>()) {
        if (window->toolBarArea(bar) != Qt::NoToolBarArea && bar->isVisible()) {
            placed << bar;
        }
    }
    QCOMPARE(placed.size(), 1);

    auto const text = [window](int row, int column) {
        QWidget const* const cell = addresseeCell(window, row, column);
        if (auto const* const pushButton = qobject_cast<QPushButton const*>(cell)) {
            return pushButton->text();
        }
        if (auto const* const label = qobject_cast<QLabel const*>(cell)) {
            return label->text();
        }
        return cell ? QString("<widget>") : QString("<none>");
    };
    QCOMPARE(text(0, 0), QString("Reply..."));
    QCOMPARE(text(1, 0), QString("Reply to All..."));
    QCOMPARE(text(2, 0), QString("Forward..."));
    // The forward row has no line beside its button, which is why the loop below leaves row 2 out.
    QCOMPARE(text(2, 1), QString("<none>"));
    QCOMPARE(text(3, 0), QString("Subject:"));
    // The last name comes first, then the first and the middle name, put together from the three
    // fields that MakeMessage() sets.
    QCOMPARE(lineText(window, 0), QString("Lee, Ann B"));
    QCOMPARE(lineText(window, 3), QString("Budget"));
    for (int row : {0, 1, 3}) {
        auto const* const line = qobject_cast<QLineEdit*>(addresseeCell(window, row, 1));
        QVERIFY(line->isReadOnly());
        // The start of the text is in view.
        QCOMPARE(line->cursorPosition(), 0);
    }

    // View and Tools stay out of the menu bar; copying, exporting and
    // printing wait for the filter, finding does not.
    QStringList menus;
    // Menus that are kept out of sight still have their entry in the menu bar, so only the visible
    // entries are counted.
    for (QAction const* const entry : window->menuBar()->actions()) {
        if (entry->isVisible()) {
            menus << entry->text();
        }
    }
    QCOMPARE(menus.size(), 3);
    QVERIFY(enabledActions(window).isEmpty());
    QVERIFY(action(window, "Find...")->isEnabled());
    QVERIFY(action(window, "Close")->isEnabled());
    QVERIFY(action(window, "About Quorvane...")->isEnabled());
    // No filter is checked yet, so the text cannot even be selected; selecting comes with the copy
    // filter.
    QCOMPARE(panel(window)->textInteractionFlags(), Qt::NoTextInteraction);
    QVERIFY(panel(window)->isReadOnly());
    // The filter row is shown whole, also in a window of the least size.
    window->resize(window->minimumSize());
    // The widths hold only after the window has been shown and laid out in its new size.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    for (QCheckBox const* const filter : window->findChildren<QCheckBox*>()) {
        // The size hint is the width a box needs for its whole text, so a narrower box would be
        // cut off.
        QVERIFY2(filter->width() >= filter->sizeHint().width(), qPrintable(filter->text()));
    }

    action(window, "Close")->trigger();
    // The window is deleted from the event loop after it has closed, so the check waits for it to
    // disappear.
    QTRY_VERIFY(openWindows<MessageReaderView>().isEmpty());
    QVERIFY(closer.seen().isEmpty());
}

void TestMessageReaderView::replyButtonsFollowTheMessagesRights_data()
{
    QTest::addColumn<std::uint32_t>("permissions");
    // The three values stand for Reply, Reply to All and Forward, in the order in which the test
    // looks the buttons up.
    QTest::addColumn<QList<bool>>("enabled");

    QTest::newRow("none") << View << QList<bool>{false, false, false};
    QTest::newRow("reply and forward") << (View | Reply | Forward) << QList<bool>{true, false, true};
    QTest::newRow("reply to all alone") << (View | ReplyAll) << QList<bool>{false, true, false};
    QTest::newRow("all three") << (View | Reply | ReplyAll | Forward) << QList<bool>{true, true, true};
    // 0x7FF has the eleven lowest bits set. Without the three answer bits, what is left must not
    // enable any of the buttons.
    QTest::newRow("every other right") << (0x7FFu & ~(Reply | ReplyAll | Forward)) << QList<bool>{false, false, false};
}

void TestMessageReaderView::replyButtonsFollowTheMessagesRights()
{
    QFETCH(std::uint32_t, permissions);
    QFETCH(QList<bool>, enabled);

    MessageReaderView* const window = openWindow(MakeMessage(permissions));
    QVERIFY(window);
    QList<bool> shown;
    for (QString const& text : {"Reply...", "Reply to All...", "Forward..."}) {
        QPushButton const* const found = button(window, text);
        QVERIFY(found);
        shown << found->isEnabled();
    }
    QCOMPARE(shown, enabled);
}

void TestMessageReaderView::recipientsLineNamesOthersOnly_data()
{
    QTest::addColumn<ScriptedReply>("to");
    QTest::addColumn<ScriptedReply>("cc");
    QTest::addColumn<QString>("line");

    // The scripted replies name the user although the look-up asks for others, so these rows prove
    // that the window also leaves him out itself.
    User const self = MakeUser(UserId, "Self", "Sam");
    User const roe = MakeUser(100003, "Roe", "Jane");
    User const poe = MakeUser(100004, "Poe", "Max");
    QTest::newRow("user among the addressees")
        << UsersAnswer({roe, self}) << UsersAnswer({poe}) << "Roe, Jane; Poe, Max";
    QTest::newRow("user alone") << UsersAnswer({self}) << UsersAnswer({}) << "";
    // Poe comes before Roe here and after her in the first row: the names keep the order of the
    // reply and are not sorted.
    QTest::newRow("copies only") << UsersAnswer({}) << UsersAnswer({poe, roe}) << "Poe, Max; Roe, Jane";
    // The addressees that could be read stay in the line, and the notice takes the place of the
    // copies that could not.
    QTest::newRow("copies not read") << UsersAnswer({roe}) << Answered(std::string(), 3)
                                     << "Roe, Jane; (could not be read from the server)";
}

void TestMessageReaderView::recipientsLineNamesOthersOnly()
{
    QFETCH(ScriptedReply, to);
    QFETCH(ScriptedReply, cc);
    QFETCH(QString, line);

    // The window takes the first queued reply for the addressees and the second for the copies.
    // Later look-ups get the empty standing reply from init().
    m_session.server().queueReply(common::SelectUserOp, to);
    m_session.server().queueReply(common::SelectUserOp, cc);
    MessageReaderView* const window = openWindow(MakeMessage(View));
    QVERIFY(window);
    QCOMPARE(lineText(window, 1), line);

    // The line asks for the addressees, then the copies, without the user;
    // no look-up of the window ever asks for the blind copies.
    std::vector<testserver::RecordedRequest> const lookUps = sent(common::SelectUserOp);
    // The window may look up users for other purposes too, so the number is a lower bound; it also
    // guards the two index reads below.
    QVERIFY(lookUps.size() >= 2);
    QStringList const notUser{"user_id <> 100001"};
    // The index serves as the field number as well: look-up 0 has to end in "message_user_field =
    // 0)" for the addressees, look-up 1 in "message_user_field = 1)" for the copies.
    for (std::size_t index = 0; index < 2; ++index) {
        QStringList const where =
            Listed(keytesting::Parsed<SelectUserRequest>(lookUps[index].body).sql_clauses().where_clause());
        QVERIFY2(where.contains("user_id <> 100001"), qPrintable(where.join(" | ")));
        QVERIFY2(where.last().endsWith(QString("message_user_field = %1)").arg(index)), qPrintable(where.last()));
    }
    // Goes over the whole record and not just the first two look-ups, since a later one could ask
    // for the blind copies, field 2, as well.
    for (testserver::RecordedRequest const& lookUp : lookUps) {
        QString const where =
            Listed(keytesting::Parsed<SelectUserRequest>(lookUp.body).sql_clauses().where_clause()).join(" ");
        QVERIFY2(!where.contains("message_user_field = 2"), qPrintable(where));
    }
}

void TestMessageReaderView::chainCacheIsShownOnce()
{
    // The message allows the four uses, so it stays in the chain when the "Printed" box is checked
    // further down.
    vesk::Message message = MakeMessage(View | Uses);
    // The name is written as UTF-8 bytes, so the test also shows that the cache is read as UTF-8
    // and not byte by byte.
    message.set_message_chain_cache("<p>Chain the browser showed: M\xc3\xbcller</p>");
    MessageReaderView* const window = openWindow(message);
    QVERIFY(window);
    QVERIFY(sent(common::SelectMessageChainOp).empty());
    QCOMPARE(panel(window)->toPlainText(), QString::fromUtf8("Chain the browser showed: M\xc3\xbcller"));
    // The window drops the cache from its message once it has shown it; a copy left there could be
    // shown again after the chain has changed.
    QVERIFY(!window->getMessage().has_message_chain_cache());

    // Any filter change asks the server again.
    box(window, "Printed")->click();
    std::vector<testserver::RecordedRequest> const chains = sent(common::SelectMessageChainOp);
    QCOMPARE(chains.size(), std::size_t(1));
    // The chain is asked for from the parent on, 511 and not 512, because the window already has
    // its own message.
    QCOMPARE(keytesting::Parsed<SelectMessageChainRequest>(chains[0].body).message_id(), ParentId);
    QVERIFY(!panel(window)->toPlainText().contains("Chain the browser showed"));
    // The standing reply holds no ancestors, so the redisplayed chain consists of the window's own
    // message.
    QVERIFY(panel(window)->toPlainText().contains("The numbers"));
}

void TestMessageReaderView::chainIsFetchedWithoutCache()
{
    // Has to be set before the window opens, because the chain is fetched during the opening.
    m_session.server().setReply(common::SelectMessageChainOp,
                                ChainAnswer({MakeMessage(View, ParentId, "Plans", "<p>Earlier words</p>")}));
    MessageReaderView* const window = openWindow(MakeMessage(View));
    QVERIFY(window);
    std::vector<testserver::RecordedRequest> const chains = sent(common::SelectMessageChainOp);
    QCOMPARE(chains.size(), std::size_t(1));
    QCOMPARE(MinorOf(chains[0]), std::uint32_t(common::NoOp));
    QString const shown = panel(window)->toPlainText();
    QVERIFY2(shown.contains("The numbers") && shown.contains("Earlier words"), qPrintable(shown));
    // The window's own message stands on top and its ancestor below it.
    QVERIFY(shown.indexOf("The numbers") < shown.indexOf("Earlier words"));
}

// Each row: where a body whose tables nest thirty deep comes from. The
// reader shows it with its tables flattened to the bound and its text whole,
// where laying it out as it stands would take hours.
void TestMessageReaderView::deeplyNestedChainIsShownFlattened_data()
{
    QTest::addColumn<bool>("cached");

    QTest::newRow("the chain the browser showed") << true;
    QTest::newRow("the message and its parent fetched") << false;
}

void TestMessageReaderView::deeplyNestedChainIsShownFlattened()
{
    QFETCH(bool, cached);

    // Thirty has to stay above bodygate::MaximumTableDepth, or there would be nothing to flatten
    // and the last comparison would fail.
    std::string const nested = testsupport::NestedTables(30, "Deepest words").toStdString();
    vesk::Message message = MakeMessage(View, MessageId, "Budget", nested.c_str());
    // The message's own body nests as deeply in both rows. With a cache the chain comes from that
    // alone, without it from the body and the fetched parent.
    if (cached) {
        message.set_message_chain_cache(nested);
    } else {
        m_session.server().setReply(common::SelectMessageChainOp,
                                    ChainAnswer({MakeMessage(View, ParentId, "Plans", nested.c_str())}));
    }
    MessageReaderView* const window = openWindow(message);
    QVERIFY(window);
    // Has to come before the text and the tables are looked at: the body must have taken the form
    // in which it stays.
    QVERIFY(testsupport::WaitForBodyForm(panel(window)));
    QVERIFY(panel(window)->toPlainText().contains("Deepest words"));
    // Asks for exactly the bound and not for less, so a reader that threw away more nesting than
    // it had to would fail.
    QCOMPARE(testsupport::TableDepth(*panel(window)->document()), bodygate::MaximumTableDepth);
}

// Each row: where a body whose layout would cost more than the budget comes
// from, the filter box then checked, and whether the chain shown at the end
// holds it. A chain that holds it is shown as its text under the line; a
// filter that leaves it out redisplays the chain without the line.
void TestMessageReaderView::overBudgetChainIsShownAsItsText_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("filter");
    // Belongs to the state at the end of the test: after the filter click in the row that has one,
    // otherwise directly after the opening.
    QTest::addColumn<bool>("held");

    QTest::newRow("the chain the browser showed") << "cache" << QString() << true;
    QTest::newRow("the message's own body") << "own" << QString() << true;
    QTest::newRow("its parent's body") << "parent" << QString() << true;
    QTest::newRow("its parent's body, left out by a filter") << "parent"
                                                             << "Printed" << false;
}

void TestMessageReaderView::overBudgetChainIsShownAsItsText()
{
    QFETCH(QString, source);
    QFETCH(QString, filter);
    QFETCH(bool, held);

    std::string const costly = testsupport::OverBudgetBody("Costly words").toStdString();
    // The message allows the four uses, so a filter leaves it in the chain whichever box is
    // clicked; what a filter removes here is the parent.
    vesk::Message message =
        MakeMessage(View | Uses, MessageId, "Budget", source == "own" ? costly.c_str() : "<p>The numbers</p>");
    if (source == "cache") {
        message.set_message_chain_cache(costly);
    } else if (source == "parent") {
        // Its author allows no use: a filter leaves it out.
        m_session.server().setReply(common::SelectMessageChainOp,
                                    ChainAnswer({MakeMessage(View, ParentId, "Plans", costly.c_str())}));
    }
    MessageReaderView* const window = openWindow(message);
    QVERIFY(window);
    // Checked before the filter is touched, so the row that ends with held as false first proves
    // that the costly body was shown.
    QVERIFY(panel(window)->toPlainText().contains("Costly words lorem ipsum"));
    QVERIFY(testsupport::ShowsTextOnlyNotice(panel(window)));

    if (!filter.isEmpty()) {
        // The click fetches the chain again. The parent, which allows viewing alone, drops out,
        // and "The numbers" remains as the body of the window's own message.
        box(window, filter)->click();
        QVERIFY(panel(window)->toPlainText().contains("The numbers"));
    }
    QCOMPARE(panel(window)->toPlainText().contains("Costly words"), held);
    QCOMPARE(testsupport::ShowsTextOnlyNotice(panel(window)), held);
}

void TestMessageReaderView::filterBoxGatesItsActionsAndNarrowsTheChain_data()
{
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<std::uint32_t>("use");

    // The copy box switches two actions, since selecting serves copying; the names stand in the
    // order of FilteredActions, which the comparison needs.
    QTest::newRow("copy") << "Copied to the Clipboard" << QStringList{"Copy", "Select All"} << Copy;
    QTest::newRow("text file") << "Exported to a Text File" << QStringList{"Export to Text File..."} << ExportText;
    QTest::newRow("PDF file") << "Exported to a PDF File" << QStringList{"Export to PDF File..."} << ExportPdf;
    QTest::newRow("print") << "Printed" << QStringList{"Print...", "Print Preview..."} << Print;
}

void TestMessageReaderView::filterBoxGatesItsActionsAndNarrowsTheChain()
{
    QFETCH(QString, boxText);
    QFETCH(QStringList, actions);
    // In the print row, for example, use is Print: the message "Allowed" has View and Print and
    // stays, while "Refused" has View and the other three uses and has to go. Between them they
    // show that the box tests its own bit and no other.
    QFETCH(std::uint32_t, use);

    // Above the message: one message that allows only this use, one that
    // allows every use but this one.
    m_session.server().setReply(
        common::SelectMessageChainOp,
        ChainAnswer({MakeMessage(View | use, 400, "Allowed", "<p>Kept words</p>"),
                     MakeMessage(View | (Uses & ~use), 300, "Refused", "<p>Hidden words</p>")}));
    MessageReaderView* const window = openWindow(MakeMessage(View | use));
    QVERIFY(window);
    // Without a filter a message needs none of the uses to be shown, so both ancestors are there.
    QVERIFY(panel(window)->toPlainText().contains("Hidden words"));

    QCheckBox* const filter = box(window, boxText);
    QVERIFY(filter);
    filter->click();
    // Compares the whole list, so an action that belongs to another box must not have become
    // enabled along with these.
    QCOMPARE(enabledActions(window), actions);
    QString const narrowed = panel(window)->toPlainText();
    QVERIFY2(narrowed.contains("The numbers") && narrowed.contains("Kept words"), qPrintable(narrowed));
    QVERIFY2(!narrowed.contains("Hidden words"), qPrintable(narrowed));
    // The copy filter alone makes the text selectable, and by mouse only; the other boxes leave it
    // without any interaction.
    QCOMPARE(panel(window)->textInteractionFlags(),
             use == Copy ? Qt::TextInteractionFlags(Qt::TextSelectableByMouse) : Qt::NoTextInteraction);

    // The second click unchecks the box, and the window has to be back in its first state: the
    // actions off, the whole chain shown, no selecting.
    filter->click();
    QVERIFY(enabledActions(window).isEmpty());
    QVERIFY(panel(window)->toPlainText().contains("Hidden words"));
    QCOMPARE(panel(window)->textInteractionFlags(), Qt::NoTextInteraction);
    // One select for the opening, one for checking the box and one for unchecking it: the chain is
    // not kept between filter changes.
    QCOMPARE(sent(common::SelectMessageChainOp).size(), std::size_t(3));
}

void TestMessageReaderView::operationsCheckTheFilterThemselves_data()
{
    QTest::addColumn<QString>("actionText");

    // Every action by which text leaves the window.
    for (QString const& text : FilteredActions) {
        // Select All is left out because it only marks text inside the window and hands nothing
        // over.
        if (text != "Select All") {
            QTest::newRow(qPrintable(text)) << text;
        }
    }
}

void TestMessageReaderView::operationsCheckTheFilterThemselves()
{
    QFETCH(QString, actionText);

    ModalBoxCloser const closer;
    // The message allows the four uses and no box is checked, so the filter is the one thing that
    // can stop the operation.
    MessageReaderView* const window = openWindow(MakeMessage(View | Uses));
    QVERIFY(window);
    // Without a selection Copy would have nothing to take, and the clipboard would stay empty for
    // the wrong reason.
    panel(window)->selectAll();
    // An action that is enabled while its filter box is not checked still
    // lets nothing out.
    QAction* const operation = action(window, actionText);
    // Goes around the disabled state that normally stops the user, so trigger() reaches the
    // operation itself.
    operation->setEnabled(true);
    operation->trigger();
    // Leaves time for a dialog that opens with a delay; without it the checks could run before the
    // box appears.
    QTest::qWait(100);
    QVERIFY(closer.seen().isEmpty());
    QVERIFY(QApplication::clipboard()->text().isEmpty());
    // An operation that was stopped must not be recorded as if it had taken place.
    QVERIFY(auditEvents().empty());
}

void TestMessageReaderView::printToFileFollowsThePdfFilter_data()
{
    QTest::addColumn<bool>("pdfFilter");
    QTest::addColumn<QString>("actionText");

    QTest::newRow("print") << false << "Print...";
    QTest::newRow("print with the PDF filter") << true << "Print...";
    QTest::newRow("preview") << false << "Print Preview...";
    QTest::newRow("preview with the PDF filter") << true << "Print Preview...";
}

void TestMessageReaderView::printToFileFollowsThePdfFilter()
{
    QFETCH(bool, pdfFilter);
    QFETCH(QString, actionText);

    MessageReaderView* const window = openWindow(MakeMessage(View | Uses));
    QVERIFY(window);
    // Printing needs its own box in every row; the PDF box only decides whether the print dialog
    // offers printing to a file.
    box(window, "Printed")->click();
    if (pdfFilter) {
        box(window, "Exported to a PDF File")->click();
    }
    bool seen = false;
    // Starts as the opposite of the expected value, so only the dialog itself can make the last
    // comparison true.
    bool offered = !pdfFilter;
    // Put in place before the action is triggered, because the dialog blocks until it is answered,
    // and held in a variable so that it lasts until then. Rejecting the dialog keeps the test from
    // printing.
    auto const answering = answerNextModal<QPrintDialog>([&](QPrintDialog* dialog) {
        seen = true;
        offered = dialog->testOption(QAbstractPrintDialog::PrintToFile);
        dialog->reject();
    });
    // A preview prints through a print dialog of its own.
    auto const previewing = answerNextModal<QPrintPreviewDialog>([](QPrintPreviewDialog* preview) {
        // The preview has its Print entry among its own actions, found here by its text.
        // Triggering it opens the print dialog, which the helper above answers, and the preview is
        // rejected after that. In the rows for "Print..." no preview appears and this stays
        // unused.
        for (QAction* const entry : preview->findChildren<QAction*>()) {
            if (entry->text() == QLatin1String("Print")) {
                entry->trigger();
                break;
            }
        }
        preview->reject();
    });
    action(window, actionText)->trigger();
    // Waits for the dialog to be seen, and fails when none came within ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(seen, 10000);
    QCOMPARE(offered, pdfFilter);
}

void TestMessageReaderView::everyTransferIsAudited_data()
{
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<int>("minorEvcode");
    // Each row has another number, so a record that carried a fixed or an old count would not
    // pass.
    QTest::addColumn<QString>("count");

    // Selects from position 0 to position 4, which is four characters, so the record has to say
    // "out=4".
    QTest::newRow("copy") << "Copied to the Clipboard" << Operation([](MessageReaderView* window, TextReader* reader) {
        QTextCursor cursor = reader->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(4, QTextCursor::KeepAnchor);
        reader->setTextCursor(cursor);
        action(window, "Copy")->trigger();
    }) << int(common::CopyMessageToClipboardEv)
                          << "out=4";
    // Emits the signal by which the text panel reports the size of an export. That tests the audit
    // without a file dialog or a file, and the 11 sent has to return as "out=11".
    QTest::newRow("export to text") << "Exported to a Text File"
                                    << Operation([](MessageReaderView*, TextReader* reader) {
                                           emit reader->exportBytesToTextFile(11);
                                       })
                                    << int(common::ExportMessageToTextFileEv) << "out=11";
    QTest::newRow("export to PDF") << "Exported to a PDF File" << Operation([](MessageReaderView*, TextReader* reader) {
        emit reader->exportBytesToPdfFile(12);
    }) << int(common::ExportMessageToPdfFileEv)
                                   << "out=12";
    // Like the exports, this reports a size without printing anything: 13 goes in and "out=13" has
    // to come out.
    QTest::newRow("print") << "Printed"
                           << Operation([](MessageReaderView*, TextReader* reader) { emit reader->printBytes(13); })
                           << int(common::PrintMessageEv) << "out=13";
}

void TestMessageReaderView::everyTransferIsAudited()
{
    QFETCH(QString, boxText);
    QFETCH(Operation, operation);
    QFETCH(int, minorEvcode);
    QFETCH(QString, count);

    MessageReaderView* const window = openWindow(MakeMessage(View | Uses));
    QVERIFY(window);
    // Checked first, since the box allows the use that is about to be recorded.
    box(window, boxText)->click();
    // The click on the box has fetched the chain again. That request has to go before the
    // operation runs, because the last check wants the server to have received nothing.
    m_session.server().clearRequests();
    operation(window, panel(window));

    // Exactly one record: a use must not be counted twice, and checking the box must not be
    // recorded as a use.
    QCOMPARE(auditEvents().size(), std::size_t(1));
    QCOMPARE(int(auditEvents()[0].minor), minorEvcode);
    QString const record = QString::fromStdString(auditEvents()[0].text);
    // The record has to tell how much left the window and from which message, by subject and by id
    // 512.
    QVERIFY2(record.contains(count), qPrintable(record));
    QVERIFY2(record.contains("Budget"), qPrintable(record));
    QVERIFY2(record.contains(QString::number(MessageId)), qPrintable(record));
    // Audit requests stay in the program.
    QVERIFY(m_session.server().requests().empty());
}

void TestMessageReaderView::contextMenuOffersTheWindowsActions_data()
{
    QTest::addColumn<bool>("copyFilter");
    QTest::addColumn<QList<bool>>("enabled");

    // The values follow the five menu entries, separators included: Copy, separator, Select All,
    // separator, Find. A separator reports itself as enabled, so the second and the fourth value
    // are true in both rows.
    QTest::newRow("copy filter") << true << QList<bool>{true, true, true, true, true};
    QTest::newRow("no copy filter") << false << QList<bool>{false, true, false, true, true};
}

void TestMessageReaderView::contextMenuOffersTheWindowsActions()
{
    QFETCH(bool, copyFilter);
    QFETCH(QList<bool>, enabled);

    MessageReaderView* const window = openWindow(MakeMessage(View | Uses));
    QVERIFY(window);
    if (copyFilter) {
        box(window, "Copied to the Clipboard")->click();
    }
    QStringList shown;
    QList<bool> offered;
    // The menu blocks the call that opens it, so it has to be read from a timer that fires in the
    // menu's own event loop.
    QTimer answering;
    connect(&answering, &QTimer::timeout, [&] {
        auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // The timer may fire before the menu is up; it then simply tries again 10 ms later.
        if (!menu) {
            return;
        }
        // Stopped before the entries are read, so that a second tick cannot add them to the lists
        // again.
        answering.stop();
        for (QAction const* const entry : menu->actions()) {
            shown << (entry->isSeparator() ? QString("-") : entry->text());
            offered << entry->isEnabled();
        }
        // Closing the menu lets the blocked signal below return to the test.
        menu->close();
    });
    answering.start(10);
    // Returns after the menu has been closed, so both lists are complete when they are compared.
    emit panel(window)->customContextMenuRequested(QPoint(5, 5));
    QCOMPARE(shown, (QStringList{"Copy", "-", "Select All", "-", "Find..."}));
    QCOMPARE(offered, enabled);
}

void TestMessageReaderView::documentsListComesFromTheKeySelect()
{
    // The where clause checked below excludes another user's key and an expired one. The scripted
    // reply sends both all the same, so the window has to drop them itself.
    DocumentKey othersKey = MakeKey(43, "Not mine", false);
    othersKey.set_document_key_user_id(100009);
    DocumentKey expired = MakeKey(44, "Expired", false);
    // This date lies before the fixed time of the key clock, so the key counts as expired in
    // whatever year the test runs.
    expired.mutable_document_key_security_descriptor()->set_expiration_date("2026-07-01 00:00:00.000000000000");
    m_session.server().setReply(common::SelectDocumentKeyOp,
                                KeysAnswer({MakeKey(41, "Plan", true), MakeKey(42, "Budget", false), othersKey, expired,
                                            MakeKey(45, "Agenda", true)}));
    MessageReaderView* const window = openWindow(MakeMessage(View));
    QVERIFY(window);

    std::vector<testserver::RecordedRequest> const selects = sent(common::SelectDocumentKeyOp);
    QCOMPARE(selects.size(), std::size_t(1));
    QCOMPARE(MinorOf(selects[0]), std::uint32_t(common::NoOp));
    SelectDocumentKeyRequest const select = keytesting::Parsed<SelectDocumentKeyRequest>(selects[0].body);
    QCOMPARE(Listed(select.table_name()),
             QStringList{"vesk_document_key JOIN vesk_document ON document_key_document_id = document_id"});
    QCOMPARE(Listed(select.sql_clauses().where_clause()),
             (QStringList{"(document_key_user_id = 100001)",
                          "(document_key_security_descriptor..expiration_date > CURRENT_TIMESTAMP - CURRENT_TIMEZONE)",
                          "(document_key_document_id IN (SELECT message_document_document_id FROM "
                          "vesk_message_document WHERE message_document_message_id = 512))"}));
    // The server is not asked to sort. The keys arrive as Plan, Budget, Agenda and the list shows
    // Agenda, Budget, Plan, so the window does the sorting.
    QCOMPARE(select.sql_clauses().order_by_clause_size(), 0);
    DocumentKeyColumns expected;
    expected.set_document_key_document_id("document_key_document_id");
    expected.set_document_key_user_id("document_key_user_id");
    expected.set_document_key_properties("document_key_properties");
    expected.set_document_key_creation_date("document_key_creation_date");
    expected.set_document_key_document_revision("document_key_document_revision");
    expected.set_document_key_document_name("document_name");
    SecurityDescriptorColumns& descriptor = *expected.mutable_document_key_security_descriptor();
    descriptor.set_active_from("document_key_security_descriptor..active_from");
    descriptor.set_active("document_key_security_descriptor..active");
    descriptor.set_active_to("document_key_security_descriptor..active_to");
    descriptor.set_active_region("document_key_security_descriptor..active_region");
    descriptor.set_password("document_key_security_descriptor..password");
    descriptor.set_permissions("document_key_security_descriptor..permissions");
    descriptor.set_session_duration("document_key_security_descriptor..session_duration");
    descriptor.set_expiration_date("document_key_security_descriptor..expiration_date");
    // Comparing the serialized bytes finds a column too many as well as a missing or a wrong one.
    QCOMPARE(select.document_key_columns().SerializeAsString(), expected.SerializeAsString());
    // A direct exchange: nothing on the bus, no audit record.
    QVERIFY(m_session.window().events.empty());

    QListWidget const* const list = documents(window);
    QStringList names;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem const* const item = list->item(row);
        names << item->text();
        QCOMPARE(item->type(), int(DocumentKeyType));
        QVERIFY(!item->icon().isNull());
        // The item carries its whole key under this role; comparing the names shows that sorting
        // has not parted a text from its key.
        QCOMPARE(item->data(DocumentKeyRole).value<DocumentKey>().document_key_document_name(),
                 item->text().toStdString());
    }
    QCOMPARE(names, (QStringList{"Agenda", "Budget", "Plan"}));
    // Agenda and Plan are unopened and therefore bold; Budget between them has been opened.
    QCOMPARE(boldItems(window), (QList<bool>{true, false, true}));
}

void TestMessageReaderView::failedDocumentsListSaysSo_data()
{
    QTest::addColumn<ScriptedReply>("reply");

    // Three ways to fail: the server says no, it reports success with bytes that do not parse as a
    // reply, or it does not answer.
    QTest::newRow("refused") << Answered(std::string(), 3);
    QTest::newRow("not a reply") << Answered("\x0a\xff");
    QTest::newRow("no reply") << testsupport::NoReply();
}

void TestMessageReaderView::failedDocumentsListSaysSo()
{
    QFETCH(ScriptedReply, reply);

    ModalBoxCloser const closer;
    m_session.server().setReply(common::SelectDocumentKeyOp, reply);
    MessageReaderView* const window = openWindow(MakeMessage(View));
    QVERIFY(window);
    QCOMPARE(documents(window)->count(), 0);
    // The failure is told in the status bar and not in a box, since the message itself can still
    // be read.
    QCOMPARE(window->statusBar()->currentMessage(),
             QString("The list could not be read from the server. Please try again."));
    QVERIFY(closer.seen().isEmpty());
    // The wait cursor has to be taken back when the select fails, or it would stay over the whole
    // application.
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void TestMessageReaderView::boldMarkFollowsOpenings_data()
{
    QTest::addColumn<std::uint32_t>("documentId");
    QTest::addColumn<std::uint32_t>("holder");
    QTest::addColumn<unsigned>("properties");
    QTest::addColumn<common::Opcode>("minorOpcode");
    QTest::addColumn<std::uint32_t>("majorErcode");
    // The values stand in list order. When key 41 is opened elsewhere, Plan, the third item, loses
    // its mark, and {true, false, true} becomes {true, false, false}.
    QTest::addColumn<QList<bool>>("bold");

    // Items: Agenda (45, unopened), Budget (42, opened), Plan (41, unopened).
    QTest::newRow("opened elsewhere") << 41u << UserId << 0u << common::Opcode(common::OpenDocumentKeyOp) << 1u
                                      << QList<bool>{true, false, false};
    // The mark works in both directions: key 42 comes with its property set to 1, so Budget turns
    // bold and the three items all are.
    QTest::newRow("marked unopened again")
        << 42u << UserId << 1u << common::Opcode(common::OpenDocumentKeyOp) << 1u << QList<bool>{true, true, true};
    // The update names a listed key, but the server refuses it with code 3, so the list must keep
    // showing what is still stored.
    QTest::newRow("refused update") << 41u << UserId << 0u << common::Opcode(common::OpenDocumentKeyOp) << 3u
                                    << QList<bool>{true, false, true};
    // The same key and a success, but another minor opcode: an update that is not about opening
    // leaves the marks alone.
    QTest::newRow("update for another purpose")
        << 41u << UserId << 0u << common::Opcode(common::NoOp) << 1u << QList<bool>{true, false, true};
    // The document is listed, but the key belongs to user 100009; his opening says nothing about
    // this user's key.
    QTest::newRow("another holder's key")
        << 41u << 100009u << 0u << common::Opcode(common::OpenDocumentKeyOp) << 1u << QList<bool>{true, false, true};
    // No item has document 49, so the update has to pass without any effect on the others.
    QTest::newRow("a document not listed")
        << 49u << UserId << 0u << common::Opcode(common::OpenDocumentKeyOp) << 1u << QList<bool>{true, false, true};
}

void TestMessageReaderView::boldMarkFollowsOpenings()
{
    QFETCH(std::uint32_t, documentId);
    QFETCH(std::uint32_t, holder);
    QFETCH(unsigned, properties);
    QFETCH(common::Opcode, minorOpcode);
    QFETCH(std::uint32_t, majorErcode);
    QFETCH(QList<bool>, bold);

    m_session.server().setReply(
        common::SelectDocumentKeyOp,
        KeysAnswer({MakeKey(41, "Plan", true), MakeKey(42, "Budget", false), MakeKey(45, "Agenda", true)}));
    MessageReaderView* const window = openWindow(MakeMessage(View));
    QVERIFY(window);
    // Another window, a key list for one, opened the key.
    UpdateDocumentKeyRequest update;
    *update.mutable_document_key() = MakeKey(documentId, "Plan", false);
    // MakeKey() gives its keys to the session's user; the holder and the properties of the row
    // replace its values here.
    update.mutable_document_key()->set_document_key_user_id(holder);
    update.mutable_document_key()->set_document_key_properties(properties);
    // Queued before the update is sent, because the window may take notice only of what the
    // server's answer confirms.
    m_session.server().queueReply(common::UpdateDocumentKeyOp, Answered(std::string(), majorErcode));
    // Sent by the session's window and not by the reader, so the reader can learn of it only
    // through the bus. The marks are compared right afterwards, without waiting.
    m_session.window().send(common::UpdateDocumentKeyOp, minorOpcode, update);
    QCOMPARE(boldItems(window), bold);
}

void TestMessageReaderView::doubleClickOpensTheDocumentThroughItsKey()
{
    ModalBoxCloser const closer;
    DocumentKey const key = MakeKey(41, "Plan", true);
    m_session.server().setReply(common::SelectDocumentKeyOp, KeysAnswer({key, MakeKey(42, "Budget", false)}));
    SelectDocumentReply document;
    document.add_document()->set_document_id(41);
    document.mutable_document(0)->set_document_user_id(AuthorId);
    document.mutable_document(0)->set_document_name("Plan");
    m_session.server().setReply(common::SelectDocumentOp, Answered(document.SerializeAsString()));
    MessageReaderView* const window = openWindow(MakeMessage(View));
    QVERIFY(window);
    // The clicks below need the places of the items, which are settled once the window is on the
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QListWidget* const list = documents(window);
    // The list is sorted, so Plan stands in row 1 behind Budget, although the server sent it
    // first.
    QCOMPARE(list->item(1)->text(), QString("Plan"));
    QRect const rect = list->visualItemRect(list->item(1));
    doubleClick(list, rect.center());

    std::vector<testserver::RecordedRequest> const selects = sent(common::SelectDocumentOp);
    QCOMPARE(selects.size(), std::size_t(1));
    // The minor opcode tells the server that the document is opened through a key and not selected
    // for some other purpose.
    QCOMPARE(MinorOf(selects[0]), std::uint32_t(common::OpenDocumentKeyOp));
    SelectDocumentRequest const select = keytesting::Parsed<SelectDocumentRequest>(selects[0].body);
    // The key goes along exactly as the list received it, still marked as unopened; the mark is
    // taken off by the separate update.
    QCOMPARE(select.document_key().SerializeAsString(), key.SerializeAsString());
    QCOMPARE(Listed(select.sql_clauses().where_clause()), QStringList{"document_id = 41"});

    std::vector<testserver::RecordedRequest> const updates = sent(common::UpdateDocumentKeyOp);
    QCOMPARE(updates.size(), std::size_t(1));
    QCOMPARE(MinorOf(updates[0]), std::uint32_t(common::OpenDocumentKeyOp));
    // The update has to carry the same key with its properties at 0 and with nothing else changed.
    DocumentKey opened = key;
    opened.set_document_key_properties(0);
    QCOMPARE(keytesting::Parsed<UpdateDocumentKeyRequest>(updates[0].body).document_key().SerializeAsString(),
             opened.SerializeAsString());

    QCOMPARE(openWindows<DocumentEditorView>().size(), 1);
    QCOMPARE(boldItems(window), (QList<bool>{false, false}));
    // The key stored in the item has to change with the font. The second double click reads this
    // key, and an old copy would send the update again.
    QCOMPARE(list->item(1)->data(DocumentKeyRole).value<DocumentKey>().document_key_properties(), 0u);
    QVERIFY(closer.seen().isEmpty());
    QVERIFY(QApplication::overrideCursor() == nullptr);

    // Opened before: the select alone.
    m_session.server().clearRequests();
    // The order of the list has not changed, so the rectangle measured before still covers Plan.
    doubleClick(list, rect.center());
    QCOMPARE(sent(common::SelectDocumentOp).size(), std::size_t(1));
    QVERIFY(sent(common::UpdateDocumentKeyOp).empty());
}

void TestMessageReaderView::ownInsertedMessageOpens_data()
{
    QTest::addColumn<std::uint32_t>("messageId");
    QTest::addColumn<std::uint32_t>("authorId");
    QTest::addColumn<bool>("opens");

    QTest::newRow("stored answer") << 900u << UserId << true;
    // An id or an author of 0 stands for a reply that does not name the stored message; with
    // either missing, nothing may be opened.
    QTest::newRow("no message id") << 0u << UserId << false;
    QTest::newRow("no author") << 900u << 0u << false;
}

// The answer the window's own Reply stored is asked to be opened, for the
// message editor's manager, with the message as the server stored it.
void TestMessageReaderView::ownInsertedMessageOpens()
{
    QFETCH(std::uint32_t, messageId);
    QFETCH(std::uint32_t, authorId);
    QFETCH(bool, opens);

    MessageReaderView* const window = openWindow(MakeMessage(View | Reply));
    QVERIFY(window);
    std::vector<std::string> openings;
    // Listens to the window's own requests, because an opening goes over the bus and not to the
    // server.
    connect(window, &AbstractViewWindow::deliverRequest,
            [&openings](common::Opcode majorOpcode, common::Opcode minorOpcode, std::string const& request) {
                if (majorOpcode == common::OpenMessageOp && minorOpcode == common::NoOp) {
                    openings.push_back(request);
                }
            });
    vesk::InsertMessageReply inserted;
    *inserted.mutable_message() = MakeMessage(View, messageId, "RE: Budget", "");
    // MakeMessage() fills in AuthorId, but an answer is written by the user, so the row's author
    // replaces it.
    inserted.mutable_message()->set_message_user_id(authorId);
    m_session.server().setReply(common::InsertMessageOp, Answered(inserted.SerializeAsString()));

    // The insertion and its answer are over when click() returns; the checks below follow without
    // waiting.
    button(window, "Reply...")->click();
    QCOMPARE(sent(common::InsertMessageOp).size(), std::size_t(1));
    QCOMPARE(openings.size(), std::size_t(opens ? 1 : 0));
    if (opens) {
        // Compared byte by byte with the server's message, so an opening built from what the
        // window had sent, or from the id alone, would not pass.
        QCOMPARE(keytesting::Parsed<vesk::OpenMessageRequest>(openings[0]).message().SerializeAsString(),
                 inserted.message().SerializeAsString());
    }
}

void TestMessageReaderView::insertedMessageOfAnotherWindowOpensNothing()
{
    MessageReaderView* const window = openWindow(MakeMessage(View | Reply));
    QVERIFY(window);
    // Makes the reader the active window, so one that went by being active, and not by having sent
    // the insertion, would open the message and fail.
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // Records the reader's requests whatever their opcode, since it should not ask for anything
    // here.
    std::vector<common::Opcode> requested;
    connect(window, &AbstractViewWindow::deliverRequest,
            [&requested](common::Opcode majorOpcode, common::Opcode, std::string const&) {
                requested.push_back(majorOpcode);
            });

    vesk::InsertMessageReply inserted;
    *inserted.mutable_message() = MakeMessage(View, 900);
    // The message is one of the user's own and has an id, so it would open if the reader had sent
    // it; the sender is the only difference.
    inserted.mutable_message()->set_message_user_id(UserId);
    m_session.server().setReply(common::InsertMessageOp, Answered(inserted.SerializeAsString()));
    vesk::InsertMessageRequest request;
    *request.mutable_message() = inserted.message();
    m_session.window().send(common::InsertMessageOp, common::NoOp, request);

    // Proves that the insertion went out and reached the server; without this, the silence below
    // could simply mean that nothing happened.
    QCOMPARE(sent(common::InsertMessageOp).size(), std::size_t(1));
    QVERIFY(requested.empty());
    QCOMPARE(openWindows<MessageReaderView>().size(), 1);
}

void TestMessageReaderView::geometryIsKept()
{
    MessageReaderView* window = openWindow(MakeMessage(View));
    QVERIFY(window);
    // The settings were cleared in init(), so this is the size a window has when nothing has been
    // kept.
    QCOMPARE(window->height(), 480);
    QVERIFY(window->width() >= 640);
    // Bigger than the default in both directions, so a second window that fell back to its default
    // size could not pass by chance.
    QSize const larger = window->size() + QSize(60, 40);
    window->resize(larger);
    // Deleted without being closed first, so the geometry has to be saved by the time the window
    // is destroyed.
    delete window;
    // A new window with the same message; the settings, which init() clears between tests but not
    // within one, are what carries the size over.
    window = openWindow(MakeMessage(View));
    QVERIFY(window);
    QCOMPARE(window->size(), larger);
}

QTEST_MAIN(TestMessageReaderView)
#include "tst_messagereaderview.moc"
