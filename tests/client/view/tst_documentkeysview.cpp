/*
 * Opens key list windows against a scripted loopback server and checks what they send as well as
 * what the user sees. A test queues a list reply, lets openWindow build and connect a window that
 * asks for it, acts through mouse clicks and menu actions, and reads the recorded requests back
 * with sent. Replies have to be in place before the step that asks for them. One bus session
 * serves the whole run, so init puts settings, clock, recorded requests and the standing document
 * reply back before each test, and cleanup deletes the windows left open.
 */
#include "support/bussession.h"
#include "support/consoletesting.h"
#include "support/failedchange.h"
#include "support/keytesting.h"
#include "support/modalboxcloser.h"
#include "support/passcodekeypad.h"

#include "model/documentkeysitemmodel.h"
#include "view/documenteditorview.h"
#include "view/documentkeysview.h"

#include "core/lib/registry.h"
#include "core/proxy/documentkeywriter.h"
#include "core/proxy/keyclock.h"
#include "gui/lib/itemdata.h"
#include "gui/lib/settings.h"
#include "network/messagedispatcher.h"
#include "resources/data/dataresources.h"
#include "testserver/testserver.h"

#include "selectdocumentkeyreply.pb.h"
#include "selectdocumentkeyrequest.pb.h"
#include "selectdocumentreply.pb.h"
#include "selectdocumentrequest.pb.h"
#include "updatedocumentkeyrequest.pb.h"

#include <QAction>
#include <QFont>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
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

// The user the session is started for. listSelectAsReceived spells the same number out in its
// expected where clause, so the two have to change together.
const std::uint32_t UserId = 100001;
// Stands for anybody else: the owner of the documents, or the holder of a key that the window must
// leave alone.
const std::uint32_t OtherUserId = 100002;
const std::uint32_t SessionId = 6062;
// Typed by the "right passcode" row and encoded into that test's key. The "wrong passcode" row
// types 1357, which has to stay different.
char const* const Passcode = "2468";
// As a key's revision this means the document as it stands now. Such a key is opened by document
// id alone, while another timestamp leads to a select from the history.
char const* const Current = "9999-12-31 00:00:00.000000000000";

// A key granted to the user that may be used at keytesting::Now; its
// holder-name fields carry the owner's names, as the list asks for them.
DocumentKey MakeKey(std::uint32_t documentId, char const* name, char const* created, bool unopened = false)
{
    DocumentKey key;
    *key.mutable_document_key_security_descriptor() = keytesting::UsableDescriptor();
    // The writer and the plain setters below fill the same message. A flag set through the writer
    // appears in the properties field, where the tests use 1 for an unopened key and 0 for an
    // opened one.
    DocumentKeyWriter writer(key);
    writer.setDocumentId(documentId);
    writer.setUserId(UserId);
    writer.setDocumentName(name);
    writer.setProperty(DocumentKeyProxy::Unopened, unopened);
    key.set_document_key_user_first_name("Ann");
    key.set_document_key_user_last_name("Lee");
    // Callers give the date alone: "2026-07-01" becomes "2026-07-01 09:15:00.000000000000". Keys
    // of different dates therefore sort by date, and the list shows the date without the time.
    key.set_document_key_creation_date(std::string(created) + " 09:15:00.000000000000");
    key.set_document_key_document_revision(Current);
    return key;
}

// Keeps the keys in the order given, so that a test can send them unsorted and see the window's
// own order. No keys make an empty body, which still counts as a list that was read.
std::string KeyList(std::vector<DocumentKey> const& keys)
{
    SelectDocumentKeyReply reply;
    for (DocumentKey const& key : keys) {
        *reply.add_document_key() = key;
    }
    return reply.SerializeAsString();
}

// The server's answer: success, or the error codes given.
ScriptedReply Answered(std::string const& reply, std::uint32_t majorErcode = 1)
{
    // Fields not set here keep the defaults of ScriptedReply. A major code of 3, for example, is
    // logged as the pair (3, 1), the second code being such a default.
    ScriptedReply scripted;
    scripted.majorErcode = majorErcode;
    scripted.reply = reply;
    return scripted;
}

// The id is the part that tests vary: an opening succeeds when it matches the id in the key, and
// fails when a reply brings 42 for a key to 41.
Document MakeDocument(std::uint32_t documentId)
{
    Document document;
    document.set_document_id(documentId);
    document.set_document_user_id(OtherUserId);
    document.set_document_name("Plan");
    document.set_document_body("<p>The plan</p>");
    return document;
}

// Works on whatever iterates over std::string, such as the repeated fields of a request. Order is
// kept, so comparing the result checks the sequence of tables or clauses as well as their texts.
template <typename Texts>
QStringList Listed(Texts const& texts)
{
    QStringList listed;
    for (std::string const& text : texts) {
        listed << QString::fromStdString(text);
    }
    return listed;
}

std::string DocumentReply(std::uint32_t documentId)
{
    SelectDocumentReply reply;
    *reply.add_document() = MakeDocument(documentId);
    return reply.SerializeAsString();
}

// Takes "2026-07-15 19:00:00" and the like. The result carries no zone; the tests hand it to
// KeyClock as universal time.
boost::posix_time::ptime At(char const* moment)
{
    return boost::posix_time::time_from_string(moment);
}

using Answer = std::function<ModalBoxCloser::Answer()>;

} // namespace

// Both types travel through test data columns, and QTest::addColumn and QFETCH need them known as
// meta types. The macro specialises a Qt template and so has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(testserver::ScriptedReply)

// "My Document Keyring" windows on the whole bus, the list loaded from the
// loopback test server and documents opened through its keys into the
// document editor, as the user chooses rows and actions.
class TestDocumentKeysView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these four by name: initTestCase once at the start, init and cleanup around
    // each test and each of its data rows, cleanupTestCase once at the end.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // The slots from here on run in the order declared. One whose name ends in _data is not a test
    // itself but fills the rows for the test named without the ending.
    void listSelectAsReceived();
    void listShowsHeldKeysNewestFirst();
    void unusableKeysCannotBeChosen();
    void wholeRowsLookUsableAndChosen();
    void failedListsSaySo_data();
    void failedListsSaySo();
    void refreshListsUnderTheWaitCursor();
    void refreshDropsTheLastRowsBeforeAsking();
    void boldMarkFollowsOpeningsAnywhere_data();
    void boldMarkFollowsOpeningsAnywhere();
    void openingOpensTheEditorAndClearsTheMark();
    void failedOpeningIsTold_data();
    void failedOpeningIsTold();
    void passcode_data();
    void passcode();
    void refusedKeyShowsItsReason_data();
    void refusedKeyShowsItsReason();
    void pinnedRevisionIsSelectedFromTheHistory();
    void permissionsRowOpensItsKey();
    void nothingCurrentOpensNothing();
    void viewActionsAndRefresh();
    void permissionBoxesIgnoreClicks();
    void menusToolBarAndCaption();
    void geometryIsKept();

private:
    DocumentKeysView* openWindow(std::vector<DocumentKey> const& keys);
    DocumentKeysView* openWindow(ScriptedReply const& reply);
    std::vector<testserver::RecordedRequest> sent(std::uint32_t majorOpcode) const;
    static QTreeView* tree(DocumentKeysView const* window);
    static QStringList names(DocumentKeysView const* window);
    static void clickRow(DocumentKeysView const* window, int row);
    static void open(DocumentKeysView const* window);
    static QAction* action(DocumentKeysView const* window, QString const& text);

    // A member, not a local of initTestCase, because an installed translator has to live as long
    // as the application translates with it.
    QTranslator m_translator;
    // Shared by the tests: it holds the loopback server, the bus component that windows are
    // connected to, and a further window that can send on the bus and records events.
    testsupport::BusSession m_session;
};

void TestDocumentKeysView::initTestCase()
{
    QVERIFY(testsupport::PrepareApplication(m_translator));
    RegisterRecordTypes();
    // Keys may name a region such as Europe/Berlin for their hours, and judging those needs the
    // rules of that time zone.
    QVERIFY(resources::LoadTimeZoneDatabase());
    // Makes the local time of the process universal time, so that results do not vary with the
    // machine's zone. The C library takes the new value over with tzset.
    qputenv("TZ", "UTC0");
    tzset();
    QVERIFY(m_session.start(UserId, SessionId));
}

void TestDocumentKeysView::init()
{
    // Windows keep their geometry in the settings. Without this, a size stored by one test would
    // reach the next, and geometryIsKept could not expect the default size.
    TheSettings::instance()->clear();
    // Whether a key is usable depends on the moment, so the clock stands still at one where
    // MakeKey's keys are. This also undoes the move made by refusedKeyShowsItsReason.
    KeyClock::setUniversalTime(At(keytesting::Now));
    // The tests compare exact numbers of requests, which therefore have to count from the start of
    // the test.
    m_session.server().clearRequests();
    // A standing reply, unlike the queued ones: openingOpensTheEditorAndClearsTheMark opens twice
    // on it. Tests with another document id or a failed select put their own in its place.
    m_session.server().setReply(common::SelectDocumentOp, Answered(DocumentReply(41)));
}

// Runs after a failed test too, so a window left behind cannot be counted by the next one. The
// windows are deleted outright, since closing one leaves its deletion to a later event.
void TestDocumentKeysView::cleanup()
{
    for (DocumentKeysView* window : openWindows<DocumentKeysView>()) {
        delete window;
    }
    for (DocumentEditorView* window : openWindows<DocumentEditorView>()) {
        delete window;
    }
}

void TestDocumentKeysView::cleanupTestCase()
{
    // Ends the fixed time that init set for each test.
    KeyClock::useSystemClock();
    m_session.stop();
}

// The usual case, a successful reply with these keys. Failures go through the overload that takes
// a whole scripted reply.
DocumentKeysView* TestDocumentKeysView::openWindow(std::vector<DocumentKey> const& keys)
{
    return openWindow(Answered(KeyList(keys)));
}

DocumentKeysView* TestDocumentKeysView::openWindow(ScriptedReply const& reply)
{
    // Queued before the window exists, because the window asks for its list while it is being
    // opened and would otherwise not meet this reply.
    m_session.server().queueReply(common::SelectDocumentKeyOp, reply);
    auto* const window = new DocumentKeysView(nullptr);
    // A window that could not be connected is deleted here, as the caller gets a null pointer and
    // nothing to clean up. Callers check the result before they use it.
    if (!ConnectView(m_session.component(), window)) {
        delete window;
        return nullptr;
    }
    // Clicks and visual rectangles need a window that is shown and laid out.
    window->show();
    return window;
}

// Goes by the major opcode alone; tests that care about the purpose look at the minor opcode in
// the header. What came before the last clearRequests is not included.
std::vector<testserver::RecordedRequest> TestDocumentKeysView::sent(std::uint32_t majorOpcode) const
{
    return m_session.requestsOf(majorOpcode);
}

QTreeView* TestDocumentKeysView::tree(DocumentKeysView const* window)
{
    return window->findChild<DocumentKeysTreeView*>();
}

// Reads the model the tree shows, not the DocumentKeysItemModel behind it, so the names come in
// the order on screen. Child rows, such as the permissions, are left out.
QStringList TestDocumentKeysView::names(DocumentKeysView const* window)
{
    QAbstractItemModel const* const model = tree(window)->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row) {
        texts << model->index(row, 0).data().toString();
    }
    return texts;
}

// Uses a real mouse click instead of setting the current index, so that a disabled row refuses it
// as it would for the user. The row has to be inside the laid-out view.
void TestDocumentKeysView::clickRow(DocumentKeysView const* window, int row)
{
    QTreeView* const view = tree(window);
    QRect const rect = view->visualRect(view->model()->index(row, 0));
    // A failed check returns from this helper only. The calling test is marked as failed but runs
    // on.
    QVERIFY(rect.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

void TestDocumentKeysView::open(DocumentKeysView const* window)
{
    QAction* const opening = action(window, "Open Document...");
    // The action has to be enabled even with no usable row chosen: unusableKeysCannotBeChosen and
    // nothingCurrentOpensNothing trigger it in that state and expect that nothing is sent.
    QVERIFY(opening && opening->isEnabled());
    // Tests look at requests, boxes and editors straight afterwards, so they count on the opening
    // being finished when trigger returns.
    opening->trigger();
}

// Finds the action by the text of its menu entry, so rewording an entry means changing the tests
// that name it.
QAction* TestDocumentKeysView::action(DocumentKeysView const* window, QString const& text)
{
    return testsupport::MenuAction(window, text);
}

// Pins down the one select behind the list, since the server answers with whatever the script
// holds and would not notice a wrong clause.
void TestDocumentKeysView::listSelectAsReceived()
{
    ModalBoxCloser const closer;
    QVERIFY(openWindow({MakeKey(41, "Plan", "2026-07-01")}));
    std::vector<testserver::RecordedRequest> const lists = sent(common::SelectDocumentKeyOp);
    QCOMPARE(lists.size(), std::size_t(1));
    QCOMPARE(lists[0].header.minorOpcode, std::uint32_t(common::NewDocumentKeysOp));
    SelectDocumentKeyRequest const select = keytesting::Parsed<SelectDocumentKeyRequest>(lists[0].body);

    QCOMPARE(Listed(select.table_name()), (QStringList{"vesk_document_key", "vesk_document", "vesk_user"}));
    SqlClauses const& clauses = select.sql_clauses();
    // The first clause keeps to the user's own keys and the second leaves expired ones out,
    // comparing in universal time. The last two join each key to its document and the document to
    // its owner.
    QCOMPARE(Listed(clauses.where_clause()),
             (QStringList{"document_key_user_id = 100001",
                          "document_key_security_descriptor..expiration_date > CURRENT_TIMESTAMP - CURRENT_TIMEZONE",
                          "document_key_document_id = document_id", "document_user_id = user_id"}));
    // The request asks for ascending dates; the newest-first order on screen comes from the
    // window's own sorting, which listShowsHeldKeysNewestFirst checks.
    QCOMPARE(Listed(clauses.order_by_clause()), QStringList{"document_key_creation_date"});
    // A for clause would read the history, as the select for a pinned revision does. The list
    // wants current rows.
    QVERIFY(!clauses.has_for_clause());
    QVERIFY(!select.has_document_id());
    QVERIFY(!select.has_document_name());

    DocumentKeyColumns expected;
    expected.set_document_key_document_id("document_key_document_id");
    expected.set_document_key_user_id("document_key_user_id");
    // The name fields of the key are filled from the user table, which the where clause joins
    // through document_user_id. They therefore bring the owner's name, although the user id above
    // is the holder's.
    expected.set_document_key_user_last_name("user_last_name");
    expected.set_document_key_user_first_name("user_first_name");
    expected.set_document_key_user_middle_name("user_middle_name");
    expected.set_document_key_properties("document_key_properties");
    expected.set_document_key_creation_date("document_key_creation_date");
    expected.set_document_key_document_revision("document_key_document_revision");
    expected.set_document_key_document_name("document_name");
    SecurityDescriptorColumns& descriptor = *expected.mutable_document_key_security_descriptor();
    descriptor.set_active("document_key_security_descriptor..active");
    descriptor.set_active_region("document_key_security_descriptor..active_region");
    descriptor.set_active_from("document_key_security_descriptor..active_from");
    descriptor.set_active_to("document_key_security_descriptor..active_to");
    descriptor.set_password("document_key_security_descriptor..password");
    descriptor.set_permissions("document_key_security_descriptor..permissions");
    descriptor.set_session_duration("document_key_security_descriptor..session_duration");
    descriptor.set_expiration_date("document_key_security_descriptor..expiration_date");
    // Comparing the serialised messages catches a column too many as well as one missing or
    // misnamed.
    QCOMPARE(select.document_key_columns().SerializeAsString(), expected.SerializeAsString());

    // A direct exchange: nothing on the bus, no audit record.
    QVERIFY(m_session.window().events.empty());
    QVERIFY(closer.seen().isEmpty());
}

void TestDocumentKeysView::listShowsHeldKeysNewestFirst()
{
    // Dated 12 July, this key would head the list if it were shown. The scripted server applies no
    // where clause, so it is the window that has to drop a key held by someone else.
    DocumentKey someoneElses = MakeKey(44, "Not mine", "2026-07-12");
    someoneElses.set_document_key_user_id(OtherUserId);
    DocumentKeysView* const window =
        openWindow({MakeKey(41, "Plan", "2026-07-01", true), MakeKey(42, "Budget", "2026-07-10"), someoneElses,
                    MakeKey(43, "Minutes", "2026-07-05", true)});
    QVERIFY(window);
    // Sent as 1, 10 and 5 July, shown as 10, 5 and 1 July.
    QCOMPARE(names(window), (QStringList{"Budget", "Minutes", "Plan"}));

    QAbstractItemModel const* const model = tree(window)->model();
    QList<bool> bold;
    for (int row = 0; row < model->rowCount(); ++row) {
        QModelIndex const name = model->index(row, 0);
        // Bold marks a key not opened yet. In display order that is false for Budget and true for
        // Minutes and Plan.
        bold << name.data(Qt::FontRole).value<QFont>().bold();
        QVERIFY(!name.data(Qt::DecorationRole).value<QIcon>().isNull());
    }
    QCOMPARE(bold, (QList<bool>{false, true, true}));
    QCOMPARE(model->index(0, DocumentKeysItemModel::OwnerColumn).data().toString(), QString("Lee, Ann"));
    QCOMPARE(model->index(0, DocumentKeysItemModel::CreatedColumn).data().toString(), QString("2026-07-10"));
    QCOMPARE(tree(window)->header()->sortIndicatorSection(), int(DocumentKeysItemModel::CreatedColumn));
    QCOMPARE(tree(window)->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    QVERIFY(tree(window)->isSortingEnabled());
}

void TestDocumentKeysView::unusableKeysCannotBeChosen()
{
    DocumentKey notInJuly = MakeKey(42, "Budget", "2026-07-10");
    // Takes the July bit out of an otherwise full mask, 0xFFFFF becoming 0xFFF7F. The fixed clock
    // stands in July, so the key is listed but not usable.
    notInJuly.mutable_document_key_security_descriptor()->set_active(0xFFFFF & ~0x80u);
    DocumentKeysView* const window = openWindow({MakeKey(41, "Plan", "2026-07-01"), notInJuly});
    QVERIFY(window);
    QCOMPARE(names(window), (QStringList{"Budget", "Plan"}));

    clickRow(window, 0);
    QVERIFY(!tree(window)->selectionModel()->hasSelection());
    QVERIFY(!(tree(window)->model()->flags(tree(window)->model()->index(0, 0)) & Qt::ItemIsEnabled));
    // With nothing chosen, the action must neither open the refused key nor fall back to the
    // usable one below it.
    open(window);
    QVERIFY(sent(common::SelectDocumentOp).empty());

    // The same steps on a usable row do send a select, which shows that the silence above came
    // from the key and not from a click that missed.
    clickRow(window, 1);
    QCOMPARE(tree(window)->currentIndex().row(), 1);
    open(window);
    QCOMPARE(sent(common::SelectDocumentOp).size(), std::size_t(1));
}

void TestDocumentKeysView::wholeRowsLookUsableAndChosen()
{
    // Two keys of one owner, the older one not usable in July.
    DocumentKey notInJuly = MakeKey(42, "Budget", "2026-07-01");
    // The July bit is cleared as in unusableKeysCannotBeChosen. The dates put the usable key, of
    // 10 July, in row 0 and this one, of 1 July, in row 1.
    notInJuly.mutable_document_key_security_descriptor()->set_active(0xFFFFF & ~0x80u);
    DocumentKeysView* const window = openWindow({MakeKey(41, "Plan", "2026-07-10"), notInJuly});
    QVERIFY(window);
    // The test compares pixels, so the window has to be on screen before the first picture is
    // taken.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTreeView* const view = tree(window);
    // Pictures one cell away from the name column, because the look of a row has to reach beyond
    // the cell that is clicked.
    auto const ownerCell = [view](int row) {
        return view->viewport()
            ->grab(view->visualRect(view->model()->index(row, DocumentKeysItemModel::OwnerColumn)))
            .toImage();
    };
    QImage const usable = ownerCell(0);
    // Equal texts in both cells leave the drawing as the reason for any difference between the
    // pictures.
    QCOMPARE(view->model()->index(0, DocumentKeysItemModel::OwnerColumn).data(),
             view->model()->index(1, DocumentKeysItemModel::OwnerColumn).data());
    // The same owner is drawn differently in a usable key's row.
    QVERIFY(usable != ownerCell(1));
    // Choosing the key's row shows in all its cells.
    clickRow(window, 0);
    // The click lands in the name column, yet the owner cell has to change with it.
    QVERIFY(ownerCell(0) != usable);
}

void TestDocumentKeysView::failedListsSaySo_data()
{
    QTest::addColumn<ScriptedReply>("reply");
    // The failure's line in the log; empty for a list that was read.
    QTest::addColumn<QString>("logged");

    QTest::newRow("no keys") << Answered(KeyList({})) << QString();
    // The refused reply carries a key all the same, so a window that overlooked the error code
    // would show a row for Plan.
    QTest::newRow("refused") << Answered(KeyList({MakeKey(41, "Plan", "2026-07-01")}), 3)
                             << QString("^Look-up 30 failed: exchanged 1, error codes \\(3, 1\\)");
    // Here the exchange itself succeeds and the body cannot be parsed, hence another line in the
    // log than for a failed look-up.
    QTest::newRow("not a reply") << Answered("\x0a\xff") << QString("^A document key list reply does not parse");
    // "exchanged 0" means that no whole answer came back, against "exchanged 1" for an answer that
    // arrived and refused.
    QTest::newRow("no reply") << testsupport::NoReply() << QString("^Look-up 30 failed: exchanged 0");
    QTest::newRow("broken off after the header")
        << testsupport::BrokenOffReply() << QString("^Look-up 30 failed: exchanged 0");
}

// A list that could not be read is empty and says so, and never passes for
// a user who holds no keys: in the status bar as the window opens, which
// happens while the bus delivers, in a box on Refresh, which also takes the
// rows of the last listing away.
void TestDocumentKeysView::failedListsSaySo()
{
    QFETCH(ScriptedReply, reply);
    QFETCH(QString, logged);
    bool const failed = !logged.isEmpty();
    QString const notRead("The list could not be read from the server. Please try again.");

    ModalBoxCloser const closer;
    if (failed) {
        // Has to be announced before the window opens. Qt Test also fails the test if the expected
        // message never comes, so this checks that the failure is logged.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logged));
    }
    DocumentKeysView* const window = openWindow(reply);
    QVERIFY(window);
    QCOMPARE(tree(window)->model()->rowCount(), 0);
    // The columns stay without rows, so an empty list still has its header.
    QCOMPARE(tree(window)->model()->columnCount(), int(DocumentKeysItemModel::ColumnCount));
    QCOMPARE(window->statusBar()->currentMessage(), failed ? notRead : QString());
    // While the window opens, the status bar alone may tell of the failure; a box is for Refresh.
    QVERIFY(closer.seen().isEmpty());
    QVERIFY(QApplication::overrideCursor() == nullptr);

    // Read at last: the warning goes.
    m_session.server().queueReply(common::SelectDocumentKeyOp, Answered(KeyList({MakeKey(41, "Plan", "2026-07-01")})));
    action(window, "Refresh")->trigger();
    QCOMPARE(names(window), QStringList{"Plan"});
    QCOMPARE(window->statusBar()->currentMessage(), QString());

    // The same reply once more, now with the row for Plan on screen, which must not outlive the
    // failed Refresh.
    m_session.server().queueReply(common::SelectDocumentKeyOp, reply);
    if (failed) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logged));
    }
    action(window, "Refresh")->trigger();
    QCOMPARE(tree(window)->model()->rowCount(), 0);
    // The closer has watched since before the window opened, so this also says that the successful
    // Refresh in between showed no box.
    QCOMPARE(closer.texts(), failed ? QStringList{notRead} : QStringList());
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

// A list of many keys takes a while: the wait cursor shows from the request
// to the rows laid out, and is gone before a box says that a list could not
// be read.
void TestDocumentKeysView::refreshListsUnderTheWaitCursor()
{
    DocumentKeysView* const window = openWindow({MakeKey(41, "Plan", "2026-07-01")});
    QVERIFY(window);
    QList<int> shapes;
    // Gives -1 when no override cursor is set, since 0 is already the value of Qt::ArrowCursor.
    auto const shape = [] {
        QCursor const* const cursor = QApplication::overrideCursor();
        return cursor ? int(cursor->shape()) : -1;
    };
    // The connections below are made before Refresh, so they hear the new rows only because the
    // tree keeps this model object and changes what is behind it.
    QAbstractItemModel const* const shown = tree(window)->model();
    connect(shown, &QAbstractItemModel::modelReset, this, [&] { shapes << shape(); });
    connect(shown, &QAbstractItemModel::layoutChanged, this, [&] { shapes << shape(); });

    m_session.server().queueReply(
        common::SelectDocumentKeyOp,
        Answered(KeyList({MakeKey(41, "Plan", "2026-07-01"), MakeKey(42, "Budget", "2026-07-10")})));
    action(window, "Refresh")->trigger();
    QCOMPARE(names(window), (QStringList{"Budget", "Plan"}));
    // Guards the next check, which would pass on an empty list: 0 wait cursors out of 0 signals.
    QVERIFY(!shapes.isEmpty());
    QCOMPARE(shapes.count(int(Qt::WaitCursor)), shapes.size());
    QCOMPARE(shape(), -1);

    QList<int> boxShapes;
    // A handler given to the closer has to end the box itself, or the modal loop would go on and
    // Refresh would not return.
    ModalBoxCloser const closer([&](QWidget* box) {
        boxShapes << shape();
        box->close();
    });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Look-up 30 failed"));
    m_session.server().queueReply(common::SelectDocumentKeyOp, Answered(KeyList({}), 3));
    action(window, "Refresh")->trigger();
    // One entry of -1 means one box, shown after the wait cursor had been taken back.
    QCOMPARE(boxShapes, QList<int>{-1});
    QCOMPARE(shape(), -1);
}

// The last listing's rows go before the list is asked for again, so that
// two long lists are never held at once.
void TestDocumentKeysView::refreshDropsTheLastRowsBeforeAsking()
{
    DocumentKeysView* const window =
        openWindow({MakeKey(41, "Plan", "2026-07-01"), MakeKey(42, "Budget", "2026-07-10")});
    QVERIFY(window);
    QAbstractItemModel const* const shown = tree(window)->model();
    QList<std::size_t> askedWhenDropped;
    // rowsRemoved comes after the rows are gone, so the handler can note how many list requests
    // had been sent by then and check that no row is left.
    connect(shown, &QAbstractItemModel::rowsRemoved, this, [&] {
        askedWhenDropped << sent(common::SelectDocumentKeyOp).size();
        QCOMPARE(shown->rowCount(), 0);
    });
    m_session.server().queueReply(common::SelectDocumentKeyOp,
                                  Answered(KeyList({MakeKey(43, "Minutes", "2026-07-05")})));
    action(window, "Refresh")->trigger();
    // The opening's request is the only one so far. Asking first and dropping later would give 2
    // here, and removing the rows in several steps would give several entries.
    QCOMPARE(askedWhenDropped, QList<std::size_t>{1});
    QCOMPARE(names(window), QStringList{"Minutes"});
    // The model of the last listing must not linger as a child of the window and keep its keys in
    // memory.
    QCOMPARE(window->findChildren<DocumentKeysItemModel*>().size(), 1);
}

void TestDocumentKeysView::boldMarkFollowsOpeningsAnywhere_data()
{
    // The first three columns describe the key in the update, the next two its purpose and the
    // server's answer, and the last the marks expected in display order.
    QTest::addColumn<std::uint32_t>("documentId");
    QTest::addColumn<std::uint32_t>("holder");
    QTest::addColumn<unsigned>("properties");
    QTest::addColumn<common::Opcode>("minorOpcode");
    QTest::addColumn<std::uint32_t>("majorErcode");
    QTest::addColumn<QList<bool>>("bold");

    // Rows: Budget (42, opened), Minutes (43, unopened), Plan (41, unopened).
    QTest::newRow("opened elsewhere") << 41u << UserId << 0u << common::Opcode(common::OpenDocumentKeyOp) << 1u
                                      << QList<bool>{false, true, false};
    // The mark follows the properties in the update in both directions: a value of 1 turns Budget
    // bold again.
    QTest::newRow("marked unopened again")
        << 42u << UserId << 1u << common::Opcode(common::OpenDocumentKeyOp) << 1u << QList<bool>{true, true, true};
    QTest::newRow("refused update") << 41u << UserId << 0u << common::Opcode(common::OpenDocumentKeyOp) << 3u
                                    << QList<bool>{false, true, true};
    QTest::newRow("update for another purpose")
        << 41u << UserId << 0u << common::Opcode(common::NoOp) << 1u << QList<bool>{false, true, true};
    // The document is listed, but the holder is another user. A key has to match in both to change
    // a row.
    QTest::newRow("another holder's key") << 41u << OtherUserId << 0u << common::Opcode(common::OpenDocumentKeyOp) << 1u
                                          << QList<bool>{false, true, true};
    QTest::newRow("a document not listed")
        << 49u << UserId << 0u << common::Opcode(common::OpenDocumentKeyOp) << 1u << QList<bool>{false, true, true};
}

void TestDocumentKeysView::boldMarkFollowsOpeningsAnywhere()
{
    QFETCH(std::uint32_t, documentId);
    QFETCH(std::uint32_t, holder);
    QFETCH(unsigned, properties);
    QFETCH(common::Opcode, minorOpcode);
    QFETCH(std::uint32_t, majorErcode);
    QFETCH(QList<bool>, bold);

    DocumentKeysView* const window =
        openWindow({MakeKey(41, "Plan", "2026-07-01", true), MakeKey(42, "Budget", "2026-07-10"),
                    MakeKey(43, "Minutes", "2026-07-05", true)});
    QVERIFY(window);
    // Another window, a document browser for one, opened the key.
    UpdateDocumentKeyRequest update;
    *update.mutable_document_key() = MakeKey(documentId, "Plan", "2026-07-01");
    update.mutable_document_key()->set_document_key_user_id(holder);
    // Written over what MakeKey set, so that a row of the data can give the flags as a number.
    update.mutable_document_key()->set_document_key_properties(properties);
    // The answer has no body, so the window has to take the key from the request and only the
    // outcome from the answer.
    m_session.server().queueReply(common::UpdateDocumentKeyOp, Answered(std::string(), majorErcode));
    // Sent by the session's own window, so the key window merely hears of the exchange on the bus.
    m_session.window().send(common::UpdateDocumentKeyOp, minorOpcode, update);

    QAbstractItemModel const* const model = tree(window)->model();
    QList<bool> shown;
    for (int row = 0; row < model->rowCount(); ++row) {
        shown << model->index(row, 0).data(Qt::FontRole).value<QFont>().bold();
    }
    QCOMPARE(shown, bold);
}

void TestDocumentKeysView::openingOpensTheEditorAndClearsTheMark()
{
    ModalBoxCloser const closer;
    DocumentKey const key = MakeKey(41, "Plan", "2026-07-01", true);
    DocumentKeysView* const window = openWindow({key});
    QVERIFY(window);
    clickRow(window, 0);
    open(window);

    std::vector<testserver::RecordedRequest> selects = sent(common::SelectDocumentOp);
    QCOMPARE(selects.size(), std::size_t(1));
    QCOMPARE(selects[0].header.minorOpcode, std::uint32_t(common::OpenDocumentKeyOp));
    SelectDocumentRequest const select = keytesting::Parsed<SelectDocumentRequest>(selects[0].body);
    // The select carries the key as it was listed, with the unopened flag still set. The flag is
    // cleared in the update.
    QCOMPARE(select.document_key().SerializeAsString(), key.SerializeAsString());
    QCOMPARE(select.sql_clauses().where_clause_size(), 1);
    QCOMPARE(select.sql_clauses().where_clause(0), std::string("document_id = 41"));
    QVERIFY(!select.sql_clauses().has_for_clause());

    std::vector<testserver::RecordedRequest> const updates = sent(common::UpdateDocumentKeyOp);
    QCOMPARE(updates.size(), std::size_t(1));
    QCOMPARE(updates[0].header.minorOpcode, std::uint32_t(common::OpenDocumentKeyOp));
    DocumentKey expected = key;
    // Unopened was the one property set, so the rest is 0. The other fields must come back
    // unchanged.
    expected.set_document_key_properties(0);
    QCOMPARE(keytesting::Parsed<UpdateDocumentKeyRequest>(updates[0].body).document_key().SerializeAsString(),
             expected.SerializeAsString());

    QList<DocumentEditorView*> const editors = openWindows<DocumentEditorView>();
    QCOMPARE(editors.size(), 1);
    QCOMPARE(editors[0]->getDocument().document_id(), std::uint32_t(41));
    QVERIFY(!tree(window)->model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(closer.seen().isEmpty());

    // Opened before: the select alone, and the open editor is raised.
    m_session.server().clearRequests();
    open(window);
    QCOMPARE(sent(common::SelectDocumentOp).size(), std::size_t(1));
    // The row no longer counts as unopened, so there is no flag left to clear and no reason for an
    // update.
    QVERIFY(sent(common::UpdateDocumentKeyOp).empty());
    QCOMPARE(openWindows<DocumentEditorView>().size(), 1);
}

// Each row: the server's answer to the select through the key.
void TestDocumentKeysView::failedOpeningIsTold_data()
{
    QTest::addColumn<ScriptedReply>("reply");

    // The body holds the right document, so only the error code says that the opening failed.
    QTest::newRow("refused") << Answered(DocumentReply(41), 3);
    QTest::newRow("broken off after the header") << testsupport::BrokenOffReply();
    // Success with an empty body: the server found nothing under the key's document id.
    QTest::newRow("no such document") << Answered(SelectDocumentReply().SerializeAsString());
    // Success with document 42 for a key to 41, which must not reach an editor.
    QTest::newRow("another document") << Answered(DocumentReply(42));
}

// A document that does not open says so once the bus has returned, over
// the window that asked, instead of leaving the user with nothing.
void TestDocumentKeysView::failedOpeningIsTold()
{
    QFETCH(ScriptedReply, reply);

    DocumentKeysView* const window = openWindow({MakeKey(41, "Plan", "2026-07-01", false)});
    QVERIFY(window);
    clickRow(window, 0);
    m_session.server().setReply(common::SelectDocumentOp, reply);
    QTest::ignoreMessage(QtWarningMsg, "Document 41 did not open.");
    // Has to be set up before the opening, which shows the box; told then keeps what was seen of
    // it.
    std::unique_ptr<SeenMessageBox> const told = answerNextMessageBox();
    open(window);

    QCOMPARE(sent(common::SelectDocumentOp).size(), std::size_t(1));
    QVERIFY(openWindows<DocumentEditorView>().isEmpty());
    QVERIFY(told->shown);
    QCOMPARE(told->title, QString("Open Document"));
    QCOMPARE(told->text, testsupport::UnopenedDocumentText());
    QVERIFY(told->hasParent);
}

void TestDocumentKeysView::passcode_data()
{
    // A function that returns the handler, so the handler is built when its row runs and not while
    // the rows are being collected.
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("opens");
    // The texts of the boxes in the order they appear. The keypad has none, hence the empty string
    // at the front.
    QTest::addColumn<QStringList>("boxes");

    QTest::newRow("right passcode") << Answer([] { return passcodekeypad::typePasscode(Passcode); }) << true
                                    << QStringList{""};
    QTest::newRow("wrong passcode") << Answer([] {
        return passcodekeypad::typePasscode("1357");
    }) << false << QStringList{"", "The user name or password you have entered is invalid. Please try again."};
    QTest::newRow("cancelled") << Answer([] { return ModalBoxCloser::Answer([](QWidget* w) { w->close(); }); }) << false
                               << QStringList{""};
}

void TestDocumentKeysView::passcode()
{
    QFETCH(Answer, answer);
    QFETCH(bool, opens);
    QFETCH(QStringList, boxes);

    DocumentKey key = MakeKey(41, "Plan", "2026-07-01", true);
    key.mutable_document_key_security_descriptor()->set_password(keytesting::EncodedPasscode(Passcode));
    DocumentKeysView* const window = openWindow({key});
    QVERIFY(window);
    clickRow(window, 0);
    {
        // The braces end the closer before the checks on requests and editors. It must exist
        // before the opening, as the keypad is modal.
        ModalBoxCloser const closer(answer());
        open(window);
        // The keypad first, then any warning.
        QCOMPARE(closer.texts(), boxes);
        // value gives a default entry when there is no such box, so a missing keypad fails the
        // comparison instead of reading past the end of the list.
        QCOMPARE(closer.seen().value(0).title, QString("Set Passcode"));
        // A second box is due only for the wrong passcode, where opens is false and boxes holds
        // two texts. For the other rows the default entry's empty title is expected.
        QCOMPARE(closer.seen().value(1).title, opens || boxes.size() < 2 ? QString() : QString("Set Passcode"));
    }
    // Without the right passcode neither the select nor the update may leave the window, and the
    // bold mark has to stay.
    QCOMPARE(sent(common::SelectDocumentOp).size(), std::size_t(opens ? 1 : 0));
    QCOMPARE(sent(common::UpdateDocumentKeyOp).size(), std::size_t(opens ? 1 : 0));
    QCOMPARE(openWindows<DocumentEditorView>().size(), opens ? 1 : 0);
    QCOMPARE(tree(window)->model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold(), !opens);
}

void TestDocumentKeysView::refusedKeyShowsItsReason_data()
{
    // Moments are in universal time and Berlin is two hours ahead in these months: 12:00 is 14:00
    // there and within the hours, 19:00 is 21:00 and after them. 5 August 2026 is a Wednesday, so
    // in the first row the month alone is wrong.
    QTest::addColumn<QString>("moment");
    QTest::addColumn<QString>("reason");

    // Usable when listed at noon on Wednesday 15 July 2026 in Berlin's
    // office hours; the user opens it later.
    QTest::newRow("a month it is not active in") << "2026-08-05 12:00:00"
                                                 << "The key is not active during this month.";
    QTest::newRow("a weekday it is not active on") << "2026-07-16 12:00:00"
                                                   << "The key is not active today.";
    QTest::newRow("after its hours") << "2026-07-15 19:00:00"
                                     << "The key is not active at this time.";
    // A Thursday evening breaks two rules, and the weekday is named before the hours.
    QTest::newRow("after its hours on another weekday") << "2026-07-16 19:00:00"
                                                        << "The key is not active today.";
    // 30 September 2026 is a Wednesday in an active month and the time is within the hours, which
    // leaves the expiry as the only reason.
    QTest::newRow("expired") << "2026-09-30 12:00:00"
                             << "The expiration date of the key is invalid.";
    // 7 October is past the expiry as well, but the month is named first.
    QTest::newRow("expired in a month it is not active in") << "2026-10-07 12:00:00"
                                                            << "The key is not active during this month.";
}

void TestDocumentKeysView::refusedKeyShowsItsReason()
{
    QFETCH(QString, moment);
    QFETCH(QString, reason);

    // July and September, Wednesdays only, 09:00 to 17:00 in Berlin, until
    // 30 September.
    DocumentKey key = MakeKey(41, "Plan", "2026-07-01", true);
    SecurityDescriptor& descriptor = *key.mutable_document_key_security_descriptor();
    // The bits have to include July and Wednesday, the moment of listing. Otherwise the row would
    // already be disabled and the click below would choose nothing.
    descriptor.set_active(0x1 | 0x80 | 0x200 | 0x10000);
    descriptor.set_active_region("Europe/Berlin");
    descriptor.set_active_from("09:00:00");
    descriptor.set_active_to("17:00:00");
    // The key runs out as 30 September begins, so noon of that day is already too late.
    descriptor.set_expiration_date("2026-09-30 00:00:00.000000000000");
    DocumentKeysView* const window = openWindow({key});
    QVERIFY(window);
    clickRow(window, 0);

    // Moved only after the row was listed and chosen as usable. The opening therefore has to judge
    // the key again at the new time and not trust the state of the row.
    KeyClock::setUniversalTime(At(moment.toLatin1().constData()));
    ModalBoxCloser const closer;
    open(window);
    QCOMPARE(closer.seen().size(), 1);
    QCOMPARE(closer.seen()[0].title, QString("Access Denied"));
    QCOMPARE(closer.seen()[0].text, reason);
    QVERIFY(sent(common::SelectDocumentOp).empty());
    QVERIFY(sent(common::UpdateDocumentKeyOp).empty());
    QVERIFY(tree(window)->model()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
}

void TestDocumentKeysView::pinnedRevisionIsSelectedFromTheHistory()
{
    DocumentKey key = MakeKey(7, "Plan", "2026-07-01");
    key.set_document_key_document_revision("2026-06-30 18:00:00.123456789012");
    // The standing reply from init holds document 41, which would count as the wrong document for
    // a key to 7.
    m_session.server().setReply(common::SelectDocumentOp, Answered(DocumentReply(7)));
    DocumentKeysView* const window = openWindow({key});
    QVERIFY(window);
    // The column cuts the twelve fraction digits to six and does not round: .123456789012 shows as
    // .123456, not .123457.
    QCOMPARE(tree(window)->model()->index(0, DocumentKeysItemModel::VersionColumn).data().toString(),
             QString("2026-06-30 18:00:00.123456"));
    clickRow(window, 0);
    open(window);

    std::vector<testserver::RecordedRequest> const selects = sent(common::SelectDocumentOp);
    QCOMPARE(selects.size(), std::size_t(1));
    SqlClauses const clauses = keytesting::Parsed<SelectDocumentRequest>(selects[0].body).sql_clauses();
    // Spans the whole history, so the select can reach versions of the document that have since
    // been replaced.
    QCOMPARE(clauses.for_clause(),
             std::string("system_time FROM '1753-01-01 00:00:00.000000000000' TO '9999-12-31 00:00:00.000000000000'"));
    QCOMPARE(clauses.where_clause_size(), 1);
    // The revision is matched with all twelve digits, not the six shown in the list. The condition
    // on sys_end leaves out the row that is still current.
    QCOMPARE(clauses.where_clause(0),
             std::string("document_id = 7 AND sys_start = TIMESTAMP('2026-06-30 "
                         "18:00:00.123456789012') AND sys_end <> '9999-12-31 "
                         "00:00:00.000000000000'"));
    QCOMPARE(openWindows<DocumentEditorView>().size(), 1);
}

void TestDocumentKeysView::permissionsRowOpensItsKey()
{
    DocumentKeysView* const window =
        openWindow({MakeKey(41, "Plan", "2026-07-01"), MakeKey(42, "Budget", "2026-07-10")});
    QVERIFY(window);
    // Expands the keys, since a child row has to be visible before it can be clicked.
    action(window, "View Permissions")->trigger();
    QTreeView* const view = tree(window);
    // The first child of row 1. Budget is newer and takes row 0, so row 1 is Plan.
    QModelIndex const permissions = view->model()->index(0, 0, view->model()->index(1, 0));
    QCOMPARE(permissions.data().toString(), QString("Permissions"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(permissions).center());
    QCOMPARE(view->currentIndex(), permissions);
    open(window);

    std::vector<testserver::RecordedRequest> const selects = sent(common::SelectDocumentOp);
    QCOMPARE(selects.size(), std::size_t(1));
    // The opening goes from the child up to its key. Taking the child's own row number, 0, as the
    // row of a key would have opened Budget, document 42.
    QCOMPARE(keytesting::Parsed<SelectDocumentRequest>(selects[0].body).document_key().document_key_document_id(),
             std::uint32_t(41));
}

void TestDocumentKeysView::nothingCurrentOpensNothing()
{
    DocumentKeysView* const window = openWindow({MakeKey(41, "Plan", "2026-07-01")});
    QVERIFY(window);
    // Nothing has been clicked yet, so opening the window must not by itself make the first row
    // current.
    open(window);
    QVERIFY(sent(common::SelectDocumentOp).empty());

    // A row chosen, then a press beside the rows.
    clickRow(window, 0);
    QTreeView* const view = tree(window);
    // In line with the row across, but 5 pixels above the lower edge of the viewport, well below
    // the single row. The next check confirms that no item lies there.
    QPoint const beside(view->visualRect(view->model()->index(0, 0)).center().x(), view->viewport()->height() - 5);
    QVERIFY(!view->indexAt(beside).isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, beside);
    // Both have to go: a current index left behind without a selection would still give the
    // opening a key to work on.
    QVERIFY(!view->currentIndex().isValid());
    QVERIFY(!view->selectionModel()->hasSelection());
    open(window);
    QVERIFY(sent(common::SelectDocumentOp).empty());
}

void TestDocumentKeysView::viewActionsAndRefresh()
{
    DocumentKeysView* const window = openWindow({MakeKey(41, "Plan", "2026-07-01")});
    QVERIFY(window);
    QTreeView* const view = tree(window);
    auto const hidden = [view](int first, int count) {
        QList<bool> states;
        for (int column = first; column < first + count; ++column) {
            states << view->isColumnHidden(column);
        }
        return states;
    };
    // Twelve entries for the months; the checks on the seven weekday columns take the first seven
    // of them.
    QList<bool> const allHidden{true, true, true, true, true, true, true, true, true, true, true, true};
    QList<bool> const allShown{false, false, false, false, false, false, false, false, false, false, false, false};
    QCOMPARE(hidden(DocumentKeysItemModel::JanuaryColumn, 12), allHidden);
    QCOMPARE(hidden(DocumentKeysItemModel::SundayColumn, 7), allHidden.mid(0, 7));
    QVERIFY(!view->isColumnHidden(DocumentKeysItemModel::ActiveColumn));
    QVERIFY(!view->isColumnHidden(DocumentKeysItemModel::HoursColumn));

    action(window, "View Months")->trigger();
    QCOMPARE(hidden(DocumentKeysItemModel::JanuaryColumn, 12), allShown);
    // The two groups of columns switch separately, so showing the months must leave the weekdays
    // hidden.
    QCOMPARE(hidden(DocumentKeysItemModel::SundayColumn, 7), allHidden.mid(0, 7));
    QVERIFY(action(window, "View Months")->isChecked());
    action(window, "View Days")->trigger();
    QCOMPARE(hidden(DocumentKeysItemModel::SundayColumn, 7), allShown.mid(0, 7));
    action(window, "View Permissions")->trigger();
    QModelIndex const key = view->model()->index(0, 0);
    QVERIFY(view->isExpanded(key));
    // View Permissions expands two levels: the key, and the Permissions row under it that holds
    // the single boxes.
    QVERIFY(view->isExpanded(view->model()->index(0, 0, key)));
    action(window, "View Months")->trigger();
    QCOMPARE(hidden(DocumentKeysItemModel::JanuaryColumn, 12), allHidden);
    QVERIFY(!action(window, "View Months")->isChecked());

    // Refresh lists anew and shows the list as it first was.
    action(window, "View Months")->trigger();
    // Moves the sorting away from the default so that Refresh has something to put back. The names
    // come out as Budget, Plan under either order, so the checks on the sort indicator are what
    // tell.
    view->sortByColumn(DocumentKeysItemModel::DocumentColumn, Qt::AscendingOrder);
    m_session.server().queueReply(
        common::SelectDocumentKeyOp,
        Answered(KeyList({MakeKey(41, "Plan", "2026-07-01"), MakeKey(42, "Budget", "2026-07-10")})));
    action(window, "Refresh")->trigger();
    // One request from the opening and one from Refresh.
    QCOMPARE(sent(common::SelectDocumentKeyOp).size(), std::size_t(2));
    QCOMPARE(names(window), (QStringList{"Budget", "Plan"}));
    QCOMPARE(hidden(DocumentKeysItemModel::JanuaryColumn, 12), allHidden);
    QCOMPARE(hidden(DocumentKeysItemModel::SundayColumn, 7), allHidden.mid(0, 7));
    for (char const* text : {"View Months", "View Days", "View Permissions"}) {
        QVERIFY2(!action(window, text)->isChecked(), text);
    }
    QVERIFY(!view->isExpanded(view->model()->index(0, 0)));
    QCOMPARE(view->header()->sortIndicatorSection(), int(DocumentKeysItemModel::CreatedColumn));
    QCOMPARE(view->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    // One source model at a time.
    QCOMPARE(window->findChildren<DocumentKeysItemModel*>().size(), 1);
}

void TestDocumentKeysView::permissionBoxesIgnoreClicks()
{
    DocumentKey key = MakeKey(41, "Plan", "2026-07-01");
    key.mutable_document_key_security_descriptor()->set_permissions(0x1);
    DocumentKeysView* const window = openWindow({key});
    QVERIFY(window);
    action(window, "View Permissions")->trigger();
    QTreeView* const view = tree(window);
    // Three levels down: the key, its Permissions row, and that row's second child, which is
    // unchecked because the key grants 0x1 alone.
    QModelIndex const update = view->model()->index(1, 0, view->model()->index(0, 0, view->model()->index(0, 0)));
    QCOMPARE(update.data(Qt::CheckStateRole), QVariant(int(Qt::Unchecked)));
    QRect const rect = view->visualRect(update);
    // One point near the left edge, where a check box is drawn, and one in the middle of the cell.
    for (QPoint const point : {QPoint(rect.left() + 8, rect.center().y()), rect.center()}) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    }
    // In Qt's item views the space bar toggles a checkable current item, so the keyboard must be
    // without effect as well.
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(update.data(Qt::CheckStateRole), QVariant(int(Qt::Unchecked)));
    // The Active box in the key's own row starts out checked, which covers a click that would
    // clear a box and not only one that would set it.
    QModelIndex const active = view->model()->index(0, DocumentKeysItemModel::ActiveColumn);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(active).center());
    QCOMPARE(active.data(Qt::CheckStateRole), QVariant(int(Qt::Checked)));
}

void TestDocumentKeysView::menusToolBarAndCaption()
{
    // The type is spelled out because a bare pair of braces would fit both overloads of
    // openWindow.
    DocumentKeysView* const window = openWindow(std::vector<DocumentKey>());
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QString("My Document Keyring [localhost]"));
    QVERIFY(!window->windowIcon().isNull());

    // Lists the visible entries in order, with "|" for a separator, so that misplaced separators
    // show up too.
    auto const entries = [](QList<QAction*> const& actions) {
        QStringList texts;
        for (QAction const* action : actions) {
            if (action->isVisible()) {
                texts << (action->isSeparator() ? QString("|") : action->text());
            }
        }
        return texts;
    };
    QCOMPARE(entries(window->menuBar()->actions()), (QStringList{"File", "View", "Help"}));
    // Reaches the View menu through the widgets that Refresh was added to. This relies on the menu
    // being the first of them, ahead of the tool bar.
    QCOMPARE(entries(action(window, "Refresh")->associatedWidgets().value(0)->actions()),
             (QStringList{"Refresh", "|", "View Months", "View Days", "|", "View Permissions"}));
    QToolBar const* const toolBar = window->findChild<QToolBar*>("StandardToolBar");
    QVERIFY(toolBar);
    QCOMPARE(entries(toolBar->actions()),
             (QStringList{"Open Document...", "|", "Refresh", "|", "View Months", "View Days", "View Permissions"}));
    // The tool tip is made of the action's text without its dots and, in small type, the status
    // tip.
    QCOMPARE(action(window, "Open Document...")->toolTip(),
             QString("Open Document<p><small>Open the document associated with the document key.</small></p>"));
    QCOMPARE(action(window, "Open Document...")->statusTip(),
             QString("Open the document associated with the document key."));
    QCOMPARE(action(window, "View Permissions")->statusTip(), QString("View the permissions of the document keys."));
    QVERIFY(action(window, "About Quorvane..."));
}

void TestDocumentKeysView::geometryIsKept()
{
    DocumentKeysView* window = openWindow(std::vector<DocumentKey>());
    QVERIFY(window);
    // The default size, since init has cleared the settings.
    QCOMPARE(window->size(), QSize(640, 480));
    window->resize(800, 600);
    window->close();
    // Closing leaves the window to a deferred deletion, which needs the event loop to carry it
    // out. Sending it here makes sure that the old window is gone before a new one is opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(openWindows<DocumentKeysView>().isEmpty());

    window = openWindow(std::vector<DocumentKey>());
    QVERIFY(window);
    // The window is a new object, so the size can only have come from what the first one stored.
    QCOMPARE(window->size(), QSize(800, 600));
}

// Supplies main with an application object that can show widgets. The moc output is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestDocumentKeysView)
#include "tst_documentkeysview.moc"
