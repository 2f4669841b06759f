/*
 * Drives the folder keyring window through its menus, tree and dialogs against a scripted server,
 * then compares what the rows show, which requests reached the server and what the message boxes
 * said. One bus session serves the whole run, while openKeyring makes a window for each test or
 * data row and cleanup deletes what is left of it. Replies are queued, and answers to dialogs
 * installed, before the action that needs them, because the results are checked as soon as the
 * action returns. Expected keys are built separately with MakeKey and a FolderKeyWriter, so they
 * do not depend on the window's own model.
 */
#include "client/view/keyringtesting.h"
#include "client/wizard/keywizardtesting.h"
#include "support/bussession.h"
#include "support/consoletesting.h"
#include "support/failedchange.h"
#include "support/keytesting.h"
#include "support/logcapture.h"
#include "support/modalboxcloser.h"

#include "model/folderkeyitemmodel.h"
#include "model/treeitem.h"
#include "view/folderkeyringview.h"
#include "view/keyringview.h"
#include "wizard/createfolderkeywizard.h"
#include "wizard/selectfolderkeyuserwizardpage.h"

#include "core/proxy/folderkeyreader.h"
#include "core/proxy/folderkeywriter.h"
#include "gui/dialog/selectuserswidget.h"
#include "gui/lib/itemdata.h"
#include "testserver/testserver.h"

#include "deletefolderkeyrequest.pb.h"
#include "insertfolderkeyrequest.pb.h"
#include "selectfolderkeyreply.pb.h"
#include "selectfolderkeyrequest.pb.h"
#include "updatefolderkeyreply.pb.h"
#include "updatefolderkeyrequest.pb.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QSettings>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using namespace consoletesting;
using namespace keyringtesting;
using testserver::ScriptedReply;
using testsupport::MenuAction;

namespace {

const std::uint32_t UserId = 100001;
const std::uint32_t SessionId = 8181;
const std::uint32_t FolderId = 12;
char const* const FolderName = "Projects";
const std::uint32_t DoeId = 100002;
const std::uint32_t RoeId = 100003;

// Keys made here differ only in their holder, and all belong to FolderId. The tests rely on them
// being active and allowing January: a click on either box must clear it, and a revert must tick
// it again.
FolderKey MakeKey(std::uint32_t holderId, char const* last, char const* first)
{
    FolderKey key;
    *key.mutable_folder_key_security_descriptor() = keytesting::UsableDescriptor();
    key.mutable_folder_key_security_descriptor()->set_permissions(0x41);
    FolderKeyWriter writer(key);
    writer.setFolderId(FolderId);
    writer.setUserId(holderId);
    writer.setUserLastName(last);
    writer.setUserFirstName(first);
    return key;
}

// The two keys grant the same holder the same folder on the same terms.
bool SameKey(FolderKey const& left, FolderKey const& right)
{
    return FolderKeyReader(left) == FolderKeyReader(right);
}

using KeyChange = std::function<void(FolderKey&)>;
using Ids = std::vector<std::uint32_t>;

} // namespace

// These types are columns of test data, which Qt can store and fetch only once they are declared
// as metatypes. The macro specialises a Qt template, so it has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(KeyChange)
Q_DECLARE_METATYPE(Ids)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

// The folder keyring window on the whole bus against the loopback test
// server, driven as its owner drives it: keys created with the wizard and
// inserted, rows edited by their boxes and the Set wizards, saved, refused,
// reverted and deleted, and the question when it closes with unsaved keys.
class TestFolderKeyringView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these four by name: the TestCase pair once around the whole run, init and
    // cleanup around each test and each of its data rows. A slot whose name ends in _data supplies
    // the rows of the slot it is named after.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void menusAndToolBar();
    void rowsShowTheKeys();
    void newKeysAreInsertedAndShownFromReplies_data();
    void newKeysAreInsertedAndShownFromReplies();
    void insertsOfOtherWindowsAreFollowed_data();
    void insertsOfOtherWindowsAreFollowed();
    void tickedBoxMarksRowAndSaveSendsIt_data();
    void tickedBoxMarksRowAndSaveSendsIt();
    void refusedSaveKeepsRowModifiedAndLogsDiagnostics_data();
    void refusedSaveKeepsRowModifiedAndLogsDiagnostics();
    void setWizardsChangeTheRowUntilSaved_data();
    void setWizardsChangeTheRowUntilSaved();
    void revertRestoresSavedKeysAndSendsNothing();
    void deleteSendsSavedKeyAndReplyRemovesRow_data();
    void deleteSendsSavedKeyAndReplyRemovesRow();
    void actionsNeedACurrentRow();
    void closeAsksAboutUnsavedKeys_data();
    void closeAsksAboutUnsavedKeys();

private:
    // Opens the keyring of the folder through its manager, as the reply to a
    // document browser's keyring request, with these keys.
    FolderKeyringView* openKeyring(std::vector<FolderKey> const& keys);
    // Runs the window's action, its current row being that row (none for -1).
    void choose(char const* action, int row = 0);
    template <typename Request>
    std::vector<Request> received(common::Opcode majorOpcode) const;

    // This and the helpers below go through m_keyring without a check, so they may be used only
    // while the window exists.
    QTreeView& tree() const { return *m_keyring->findChild<QTreeView*>(); }
    FolderKeyItemModel& model() const { return *m_keyring->getFolderKeyItemModel(); }
    QModelIndex cell(int row, int column) const { return model().index(row, column); }
    bool rowModified(int row) const;
    FolderKey rowKey(int row) const;

    QTranslator m_translator;
    testsupport::BusSession m_session;
    // Becomes null by itself when the window is deleted. The closing test reads that as proof that
    // the window has gone, and cleanup relies on it to avoid deleting a window twice.
    QPointer<FolderKeyringView> m_keyring;
};

void TestFolderKeyringView::initTestCase()
{
    QVERIFY(testsupport::PrepareApplication(m_translator));
    RegisterRecordTypes();
    // Expected texts such as "08:00 AM - 05:00 PM" are written out in the tests, so the locale is
    // fixed instead of taken from the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(resources::LoadTimeZoneDatabase());
    // Whatever an earlier run stored is dropped before the first window opens. This happens once,
    // not before each test.
    QSettings().clear();
    QVERIFY(m_session.start(UserId, SessionId));
}

void TestFolderKeyringView::init()
{
    // Only recorded requests are dropped here. A scripted reply that no request used up stays in
    // the queue, so a test must queue just the replies it will consume.
    m_session.server().clearRequests();
}

void TestFolderKeyringView::cleanup()
{
    // Deleting the window sends it no close event, so a test may leave rows modified without the
    // unsaved-keys question coming up here. If the window is already gone the pointer is null and
    // the delete does nothing.
    delete m_keyring.data();
}

void TestFolderKeyringView::cleanupTestCase()
{
    m_session.stop();
}

// Returns null when no keyring window opened, which is why callers wrap the call in QVERIFY.
FolderKeyringView* TestFolderKeyringView::openKeyring(std::vector<FolderKey> const& keys)
{
    SelectFolderKeyRequest request;
    request.set_folder_id(FolderId);
    request.set_folder_name(FolderName);
    SelectFolderKeyReply reply;
    for (FolderKey const& key : keys) {
        *reply.add_folder_key() = key;
    }
    ScriptedReply scripted;
    scripted.reply = reply.SerializeAsString();
    // The reply has to be waiting before the request is sent, since the window is looked up
    // straight after the send.
    m_session.server().queueReply(common::SelectFolderKeyOp, scripted);
    m_session.window().send(common::SelectFolderKeyOp, common::OpenFolderKeyringOp, request);
    // Takes the first open keyring window, so the one of the previous test must already be gone;
    // cleanup sees to that.
    m_keyring = openWindows<FolderKeyringView>().value(0);
    // Forgets the select request that opened the window, so that a later check for no requests at
    // all concerns only what the test itself did.
    m_session.server().clearRequests();
    return m_keyring;
}

void TestFolderKeyringView::choose(char const* action, int row)
{
    if (row < 0) {
        ClickBesideRows(tree());
    } else {
        // The user column is clicked to make the row current because a click on a check box column
        // could change the key.
        ClickCell(tree(), cell(row, FolderKeyItemModel::UserColumn));
    }
    QAction* const chosen = MenuAction(m_keyring, action);
    // A failure here leaves only this helper: the test is marked as failed, but its next
    // statements still run.
    QVERIFY2(chosen, action);
    chosen->trigger();
}

// Collects the requests with this major opcode whose minor opcode is NoOp and parses each body as
// Request, keeping their order. The caller must name the message type that belongs to the opcode,
// as nothing here ties the two together.
template <typename Request>
std::vector<Request> TestFolderKeyringView::received(common::Opcode majorOpcode) const
{
    std::vector<Request> found;
    for (testserver::RecordedRequest const& request : m_session.requestsOf(majorOpcode)) {
        if (request.header.minorOpcode == common::NoOp) {
            found.push_back(keytesting::Parsed<Request>(request.body));
        }
    }
    return found;
}

// Reads the state from the icon in column 0, as the user sees it, and not from the model's data. A
// row showing neither key icon leaves a warning in the output and counts as unmodified.
bool TestFolderKeyringView::rowModified(int row) const
{
    QVariant const icon = cell(row, 0).data(Qt::DecorationRole);
    if (ShowsIcon(icon, ":icons/32x32/key_edit.png")) {
        return true;
    }
    if (!ShowsIcon(icon, ":icons/32x32/key.png")) {
        qWarning("row %d shows neither key icon", row);
    }
    return false;
}

// Rebuilds the key from the row's tree item, so edits not yet saved are included. The row must
// exist.
FolderKey TestFolderKeyringView::rowKey(int row) const
{
    FolderKey key;
    FolderKeyItemModel::InitializeFolderKeyFromTreeItem(key, *model().invisibleRootItem()->getChild(row));
    return key;
}

void TestFolderKeyringView::menusAndToolBar()
{
    QVERIFY(openKeyring({}));
    QCOMPARE(m_keyring->windowTitle(), QString("Projects Folder Keyring [localhost]"));

    QMenu const* const file = MenuNamed(*m_keyring, "File");
    QMenu const* const edit = MenuNamed(*m_keyring, "Edit");
    QVERIFY(file && edit);
    // The list is cut from "New..." on, so entries the menu may hold before it do not matter here.
    QCOMPARE(Entries(file->actions()).mid(Entries(file->actions()).indexOf("New...")),
             (QStringList{"New...", "-", "Revert", "Revert All", "-", "Save", "Save All", "-", "Close"}));
    // The pattern keeps entries that do not begin with a dash. Separators are listed as "-", so
    // their places in the Edit menu are not checked, unlike those in the File menu and the
    // toolbar.
    QCOMPARE(Entries(edit->actions()).filter(QRegularExpression("^[^-]")),
             (QStringList{"Set Active Hours...", "Set Session Duration...", "Set Expiration Date...", "Set Passcode...",
                          "Delete"}));
    QToolBar const* const toolBar = StandardToolBar(*m_keyring);
    QVERIFY(toolBar);
    QCOMPARE(Entries(toolBar->actions()),
             (QStringList{"New...", "-", "Save", "Save All", "-", "Set Active Hours...", "Set Session Duration...",
                          "Set Expiration Date...", "Set Passcode...", "-", "Delete", "-", "Months", "Days",
                          "Permissions"}));
    // The months start at column 2 and the weekdays at 14, shown by View.
    QVERIFY(tree().isColumnHidden(2) && tree().isColumnHidden(13) && tree().isColumnHidden(20));
    // Twelve months fill columns 2 to 13 and seven weekdays 14 to 20, so 1 and 21 are the
    // neighbours on either side and must stay visible.
    QVERIFY(!tree().isColumnHidden(1) && !tree().isColumnHidden(21));
    MenuAction(m_keyring, "Months")->trigger();
    QVERIFY(!tree().isColumnHidden(2) && !tree().isColumnHidden(13));
    // The two groups are switched separately: showing the months leaves the first weekday hidden.
    QVERIFY(tree().isColumnHidden(14));
    MenuAction(m_keyring, "Days")->trigger();
    QVERIFY(!tree().isColumnHidden(14) && !tree().isColumnHidden(20));
}

// One row per holder, saved and in use or grey, in the order of the reply;
// a second key of a holder who has a row is not added.
void TestFolderKeyringView::rowsShowTheKeys()
{
    FolderKey inactive = MakeKey(RoeId, "Roe", "Rick");
    FolderKeyWriter(inactive).setActive(false);
    // Same holder as the first key but another first name, so "Doe, Jane" in row 0 shows that the
    // earlier key was kept and not overwritten.
    FolderKey second = MakeKey(DoeId, "Doe", "Janet");
    QVERIFY(openKeyring({MakeKey(DoeId, "Doe", "Jane"), inactive, second}));

    QCOMPARE(model().rowCount(), 2);
    QCOMPARE(cell(0, FolderKeyItemModel::UserColumn).data().toString(), QString("Doe, Jane"));
    QCOMPARE(cell(1, FolderKeyItemModel::UserColumn).data().toString(), QString("Roe, Rick"));
    QCOMPARE(cell(0, FolderKeyItemModel::ActiveColumn).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(cell(1, FolderKeyItemModel::ActiveColumn).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(!rowModified(0));
    QVERIFY(!rowModified(1));
    // Black marks the key that is in use, and mid grey the one whose Active box is clear.
    QCOMPARE(cell(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 0));
    QCOMPARE(cell(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));
    QVERIFY(!tree().isExpanded(cell(0, 0)));
}

void TestFolderKeyringView::newKeysAreInsertedAndShownFromReplies_data()
{
    // Only the answer to the second insert varies. The first is accepted in both rows, so Doe's
    // row is expected either way.
    QTest::addColumn<std::uint32_t>("secondErcode");
    QTest::addColumn<Ids>("shown");

    QTest::newRow("both inserted") << std::uint32_t(common::NoEr) << Ids{DoeId, RoeId};
    QTest::newRow("the second refused") << std::uint32_t(3) << Ids{DoeId};
}

// New runs the create-folder-key wizard for the folder; one insert goes to
// the server per chosen user, and a row appears for each insert it accepts.
void TestFolderKeyringView::newKeysAreInsertedAndShownFromReplies()
{
    QFETCH(std::uint32_t, secondErcode);
    QFETCH(Ids, shown);

    QVERIFY(openKeyring({}));
    ScriptedReply accepted;
    // Replies are used up in the order they are queued: this one, left at its defaults, accepts
    // Doe's insert, and the next one answers Roe's.
    m_session.server().queueReply(common::InsertFolderKeyOp, accepted);
    ScriptedReply second;
    second.majorErcode = secondErcode;
    m_session.server().queueReply(common::InsertFolderKeyOp, second);
    User const doe = keywizardtesting::MakeUser(DoeId, "Doe", "Jane", "");
    User const roe = keywizardtesting::MakeUser(RoeId, "Roe", "Rick", "");
    // Installed before New is triggered, because the wizard is opened and answered inside that
    // trigger. Users are added as Doe, then Roe, and the requests below are expected in that
    // order.
    std::unique_ptr<ModalAnswer> const answering = keywizardtesting::AnswerNextWizard([doe, roe](QWizard& wizard) {
        auto* const create = qobject_cast<CreateFolderKeyWizard*>(&wizard);
        QVERIFY(create);
        QCOMPARE(create->getFolderId(), FolderId);
        QCOMPARE(create->getFolderName(), QString(FolderName));
        SelectUsersWidget* const users = create->getSelectFolderKeyUserWizardPage()->getSelectUsersWidget();
        users->addUser(doe);
        users->addUser(roe);
    });
    // Watches for a message box without requiring one; told->shown stays false if none appears.
    std::unique_ptr<SeenMessageBox> const told = answerNextMessageBox();
    MenuAction(m_keyring, "New...")->trigger();

    // A refused insert is told once, over the window.
    QCOMPARE(told->shown, secondErcode != common::NoEr);
    if (told->shown) {
        QCOMPARE(told->text, testsupport::RefusedChangeText());
        QVERIFY(told->hasParent);
    }
    std::vector<InsertFolderKeyRequest> const inserts = received<InsertFolderKeyRequest>(common::InsertFolderKeyOp);
    // The count is checked first because the lines below index both requests.
    QCOMPARE(inserts.size(), std::size_t(2));
    QCOMPARE(inserts[0].folder_key().folder_key_user_id(), DoeId);
    QCOMPARE(inserts[1].folder_key().folder_key_user_id(), RoeId);
    QCOMPARE(inserts[0].folder_key().folder_key_folder_id(), FolderId);
    Ids rows;
    for (int row = 0; row < model().rowCount(); ++row) {
        FolderKey const key = rowKey(row);
        rows.push_back(key.folder_key_user_id());
        QVERIFY(!rowModified(row));
    }
    // Both data rows expect Doe first, so row 0 can be paired with the first insert sent below.
    QCOMPARE(rows, shown);
    // The row holds the key exactly as it was sent.
    QVERIFY(SameKey(rowKey(0), inserts[0].folder_key()));
}

void TestFolderKeyringView::insertsOfOtherWindowsAreFollowed_data()
{
    QTest::addColumn<std::uint32_t>("folderId");
    QTest::addColumn<std::uint32_t>("holderId");
    QTest::addColumn<common::Opcode>("minorOpcode");
    QTest::addColumn<int>("rows");

    // The window starts with Doe's row, so 2 means the insert was followed and 1 that it was
    // ignored. Each later case changes one thing from this one: the folder, the holder or the
    // minor opcode.
    QTest::newRow("a key of this folder") << FolderId << RoeId << common::Opcode(common::NoOp) << 2;
    QTest::newRow("a key of another folder") << FolderId + 1 << RoeId << common::Opcode(common::NoOp) << 1;
    QTest::newRow("another key of a holder with a row") << FolderId << DoeId << common::Opcode(common::NoOp) << 1;
    QTest::newRow("another purpose") << FolderId << RoeId << common::Opcode(0x1234) << 1;
}

void TestFolderKeyringView::insertsOfOtherWindowsAreFollowed()
{
    QFETCH(std::uint32_t, folderId);
    QFETCH(std::uint32_t, holderId);
    QFETCH(common::Opcode, minorOpcode);
    QFETCH(int, rows);

    QVERIFY(openKeyring({MakeKey(DoeId, "Doe", "Jane")}));
    InsertFolderKeyRequest insert;
    *insert.mutable_folder_key() = MakeKey(holderId, "Other", "Holder");
    // MakeKey puts every key in FolderId, so the folder under test is written over it afterwards.
    insert.mutable_folder_key()->set_folder_key_folder_id(folderId);
    // Sent from the session's window and not from the keyring, which therefore learns of the key
    // only through the bus.
    m_session.window().send(common::InsertFolderKeyOp, minorOpcode, insert);

    QCOMPARE(model().rowCount(), rows);
    // Row 0 must still be Doe's. In the case of a holder who already has a row, this shows that
    // the key named "Other" did not replace the one on display.
    QCOMPARE(rowKey(0).folder_key_user_last_name(), std::string("Doe"));
}

void TestFolderKeyringView::tickedBoxMarksRowAndSaveSendsIt_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::addColumn<bool>("permission");

    QTest::newRow("Active clicked") << false << false;
    QTest::newRow("Active toggled by the space bar") << true << false;
    QTest::newRow("search permission clicked") << false << true;
}

// A toggled box makes the row differ from its saved key at once, whether by
// mouse or keyboard; Save sends the row's whole key, and its accepted reply
// makes the row saved again. A second Save sends nothing.
void TestFolderKeyringView::tickedBoxMarksRowAndSaveSendsIt()
{
    QFETCH(bool, byKeyboard);
    QFETCH(bool, permission);

    QVERIFY(openKeyring({MakeKey(DoeId, "Doe", "Jane"), MakeKey(RoeId, "Roe", "Rick")}));
    // The second row is edited, so a change or a save that went to the first row by mistake would
    // be noticed.
    QModelIndex box = cell(1, FolderKeyItemModel::ActiveColumn);
    if (permission) {
        MenuAction(m_keyring, "Permissions")->trigger();
        // The permissions hang below the holder's row: its first child is the Permissions row, and
        // that row's second child holds the search box.
        QModelIndex const permissions = model().index(0, 0, cell(1, 0));
        box = model().index(1, 0, permissions);
        QVERIFY(tree().isExpanded(permissions));
    }
    if (byKeyboard) {
        // The box is made current without a click, so only the space bar can have toggled it.
        tree().setCurrentIndex(box);
        QTest::keyClick(tree().viewport(), Qt::Key_Space);
    } else {
        ClickCheckBox(tree(), box);
    }

    QVERIFY(rowModified(1));
    QVERIFY(!rowModified(0));
    // Built afresh and changed through the writer, giving a key to compare with both the row and
    // the request that owes nothing to the window.
    FolderKey expected = MakeKey(RoeId, "Roe", "Rick");
    if (permission) {
        FolderKeyWriter(expected).setPermission(FolderKeyProxy::SearchFolderContents, false);
    } else {
        FolderKeyWriter(expected).setActive(false);
    }
    QVERIFY(SameKey(rowKey(1), expected));
    // Active cleared or only the view right left: a key that still admits,
    // or one that never can.
    QColor const colour = cell(1, 0).data(Qt::ForegroundRole).value<QColor>();
    QCOMPARE(colour, permission ? QColor(0, 0, 0) : QColor(128, 128, 128));

    // No reply is scripted for this update; the server accepts it by itself, and the row then
    // counts as saved.
    choose("Save", 1);
    std::vector<UpdateFolderKeyRequest> const updates = received<UpdateFolderKeyRequest>(common::UpdateFolderKeyOp);
    QCOMPARE(updates.size(), std::size_t(1));
    QVERIFY(SameKey(updates[0].folder_key(), expected));
    QVERIFY(!rowModified(1));

    // Drops the first update, so the check for no requests covers just the second Save and Save
    // All. Both must find nothing left to send.
    m_session.server().clearRequests();
    choose("Save", 1);
    MenuAction(m_keyring, "Save All")->trigger();
    QVERIFY(m_session.server().requests().empty());
}

void TestFolderKeyringView::refusedSaveKeepsRowModifiedAndLogsDiagnostics_data()
{
    QTest::addColumn<std::int32_t>("sqlCode");
    QTest::addColumn<bool>("replyParses");
    QTest::addColumn<QStringList>("logged");

    // The server's texts cannot add entries of their own to the log.
    QTest::newRow("an SQL code") << -803 << true
                                 << QStringList{"SQLC: -803\n", "SQLS: 23505\n", "SQLM: duplicate\\nSQLC: 0 forged\n"};
    // The reply still carries a state and a message, but with a code of zero none of the three is
    // logged.
    QTest::newRow("no SQL code") << 0 << true << QStringList();
    // The code given here never reaches the window, because the whole reply body is replaced by
    // unreadable bytes.
    QTest::newRow("a reply that does not parse") << -803 << false << QStringList();
}

// The server refuses the update: the row keeps its edit and its mark, and
// the database's diagnostics go to the log as data.
void TestFolderKeyringView::refusedSaveKeepsRowModifiedAndLogsDiagnostics()
{
    QFETCH(std::int32_t, sqlCode);
    QFETCH(bool, replyParses);
    QFETCH(QStringList, logged);

    QVERIFY(openKeyring({MakeKey(DoeId, "Doe", "Jane")}));
    ClickCheckBox(tree(), cell(0, FolderKeyItemModel::ActiveColumn));
    QVERIFY(rowModified(0));
    UpdateFolderKeyReply reply;
    reply.mutable_sql_diag_rec()->set_sqlc(sqlCode);
    reply.mutable_sql_diag_rec()->set_sqls("23505");
    // The line break would start a forged "SQLC" line if it were logged as it stands. The expected
    // entry has a backslash and an n in its place, which keeps it a single entry.
    reply.mutable_sql_diag_rec()->set_sqlm("duplicate\nSQLC: 0 forged");
    ScriptedReply refused;
    refused.majorErcode = 3;
    // The refusal itself comes from majorErcode, so the row's mark and the message box must be the
    // same whether or not the body can be parsed.
    refused.reply = replyParses ? reply.SerializeAsString() : std::string("\x0a\xff", 2);
    m_session.server().queueReply(common::UpdateFolderKeyOp, refused);

    // Created after the edit and just before Save, so that the entries compared are those of the
    // refused save.
    LogCapture log;
    std::unique_ptr<SeenMessageBox> const told = answerNextMessageBox();
    choose("Save", 0);

    QCOMPARE(received<UpdateFolderKeyRequest>(common::UpdateFolderKeyOp).size(), std::size_t(1));
    QVERIFY(rowModified(0));
    QVERIFY(told->shown);
    QCOMPARE(told->text, testsupport::RefusedChangeText());
    // The box stays clear: a refusal does not put back the saved value.
    QCOMPARE(cell(0, FolderKeyItemModel::ActiveColumn).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QStringList entries;
    for (LogCapture::Entry const& entry : log.entries()) {
        // Only entries of LM_INFO priority are compared; a message logged at another priority does
        // not fail the test.
        if (entry.priority == LM_INFO) {
            entries << QString::fromStdString(entry.text);
        }
    }
    QCOMPARE(entries, logged);
}

void TestFolderKeyringView::setWizardsChangeTheRowUntilSaved_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<keywizardtesting::Driver>("driver");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<KeyChange>("change");

    using namespace keywizardtesting;
    // Each row pairs a driver, which answers the wizard, with a KeyChange that makes the same
    // change directly on a key. The two results must then be equal, the region included.
    QTest::newRow("hours") << "Set Active Hours..." << Hours(QTime(8, 0), QTime(17, 0))
                           << int(FolderKeyItemModel::HoursColumn) << "08:00 AM - 05:00 PM"
                           << KeyChange([](FolderKey& key) {
                                  FolderKeyWriter writer(key);
                                  writer.setActiveFrom("08:00:00");
                                  writer.setActiveTo("17:00:00");
                                  writer.setActiveRegion("America/New_York");
                              });
    // The duration is kept in seconds, so two hours become 2 * 3600 = 7200, while the cell shows
    // "2 hours".
    QTest::newRow("two hours of session")
        << "Set Session Duration..." << Duration(2, true) << int(FolderKeyItemModel::DurationColumn) << "2 hours"
        << KeyChange([](FolderKey& key) { FolderKeyWriter(key).setSessionDuration(7200); });
    // Counted from today so that the date is in the future whenever the test runs. It is worked
    // out once and shared by the driver, the expected text and the expected key.
    QDate const day = UtcToday().addDays(10);
    QTest::newRow("expiration") << "Set Expiration Date..." << Expiration(day)
                                << int(FolderKeyItemModel::ExpirationColumn) << day.toString("MM/dd/yy")
                                << KeyChange([day](FolderKey& key) {
                                       // The key holds the date as a timestamp at midnight: 4
                                       // March 2026 would be stored as "2026-03-04
                                       // 00:00:00.000000000000" and shown as "03/04/26".
                                       FolderKeyWriter(key).setExpirationDate(day.toString(Qt::ISODate).toStdString()
                                                                              + " 00:00:00.000000000000");
                                   });
    // Without a change the wizard is cancelled once its pages are answered.
    QTest::newRow("cancelled") << "Set Session Duration..." << Duration(3, true)
                               << int(FolderKeyItemModel::DurationColumn) << "" << KeyChange();
}

// A Set wizard accepted changes the current row's key and shows it at once,
// the row marked as modified; the server hears of it only on Save.
void TestFolderKeyringView::setWizardsChangeTheRowUntilSaved()
{
    QFETCH(QString, action);
    QFETCH(keywizardtesting::Driver, driver);
    QFETCH(int, column);
    QFETCH(QString, shown);
    QFETCH(KeyChange, change);

    QVERIFY(openKeyring({MakeKey(DoeId, "Doe", "Jane"), MakeKey(RoeId, "Roe", "Rick")}));
    // An empty KeyChange converts to false and selects the cancelling answer. The driver still
    // fills in the pages before the reject, so the test shows that answers already given are
    // thrown away.
    std::unique_ptr<ModalAnswer> const answering =
        change ? keywizardtesting::AnswerNextWizard(driver) : answerNextModal<QWizard>([driver](QWizard* wizard) {
            driver(*wizard);
            wizard->reject();
        });
    // The Permissions row current: the wizard changes its key.
    MenuAction(m_keyring, "Permissions")->trigger();
    // The current index is now a child whose own row number is 0. An action that took that number
    // for the holder's row would change Doe's key, not Roe's, and the checks on both rows would
    // fail.
    ClickCell(tree(), model().index(0, 0, cell(1, 0)));
    MenuAction(m_keyring, action.toUtf8().constData())->trigger();

    FolderKey expected = MakeKey(RoeId, "Roe", "Rick");
    if (change) {
        change(expected);
    }
    QCOMPARE(cell(1, column).data().toString(), shown);
    QVERIFY(SameKey(rowKey(1), expected));
    // The conversion of std::function to bool is explicit, so it has to be written out for
    // QCOMPARE.
    QCOMPARE(rowModified(1), bool(change));
    QVERIFY(!rowModified(0));
    QVERIFY(received<UpdateFolderKeyRequest>(common::UpdateFolderKeyOp).empty());

    MenuAction(m_keyring, "Save All")->trigger();
    std::vector<UpdateFolderKeyRequest> const updates = received<UpdateFolderKeyRequest>(common::UpdateFolderKeyOp);
    // Two rows are open but at most one is modified, so Save All must send one update, or none
    // after a cancelled wizard.
    QCOMPARE(updates.size(), std::size_t(change ? 1 : 0));
    if (change) {
        QVERIFY(SameKey(updates[0].folder_key(), expected));
    }
}

// Revert and Revert All give rows back their saved keys and send nothing.
void TestFolderKeyringView::revertRestoresSavedKeysAndSendsNothing()
{
    FolderKey const doe = MakeKey(DoeId, "Doe", "Jane");
    FolderKey const roe = MakeKey(RoeId, "Roe", "Rick");
    QVERIFY(openKeyring({doe, roe}));
    // The month columns start hidden, and January's box has to be visible before it can be
    // clicked.
    MenuAction(m_keyring, "Months")->trigger();
    ClickCheckBox(tree(), cell(0, FolderKeyItemModel::JanuaryColumn));
    ClickCheckBox(tree(), cell(1, FolderKeyItemModel::ActiveColumn));
    QVERIFY(rowModified(0) && rowModified(1));

    choose("Revert", 1);
    // Both rows were modified, so this shows that Revert touched only the row it was chosen for.
    QVERIFY(rowModified(0));
    QVERIFY(!rowModified(1));
    QVERIFY(SameKey(rowKey(1), roe));
    QCOMPARE(cell(1, FolderKeyItemModel::ActiveColumn).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // Clearing Active had turned the row grey, so its colour has to come back along with the key.
    QCOMPARE(cell(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 0));

    MenuAction(m_keyring, "Revert All")->trigger();
    QVERIFY(!rowModified(0));
    QVERIFY(SameKey(rowKey(0), doe));
    QCOMPARE(cell(0, FolderKeyItemModel::JanuaryColumn).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(m_session.server().requests().empty());
}

void TestFolderKeyringView::deleteSendsSavedKeyAndReplyRemovesRow_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<std::uint32_t>("majorErcode");
    QTest::addColumn<int>("sent");
    QTest::addColumn<Ids>("rows");

    // The last two columns are the number of delete requests expected and the holders whose rows
    // remain.
    QTest::newRow("confirmed") << QMessageBox::Ok << std::uint32_t(common::NoEr) << 1 << Ids{RoeId};
    QTest::newRow("refused by the server") << QMessageBox::Ok << std::uint32_t(3) << 1 << Ids{DoeId, RoeId};
    // Nothing is sent after Cancel, so the error code of this row is never used.
    QTest::newRow("cancelled") << QMessageBox::Cancel << std::uint32_t(common::NoEr) << 0 << Ids{DoeId, RoeId};
}

// Delete asks first and sends the key as saved, not as edited; the row goes
// only when the server has deleted the key.
void TestFolderKeyringView::deleteSendsSavedKeyAndReplyRemovesRow()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(std::uint32_t, majorErcode);
    QFETCH(int, sent);
    QFETCH(Ids, rows);

    FolderKey const doe = MakeKey(DoeId, "Doe", "Jane");
    QVERIFY(openKeyring({doe, MakeKey(RoeId, "Roe", "Rick")}));
    // Edited first so that the saved key and the row's key differ; otherwise the request could not
    // show which of them was sent.
    ClickCheckBox(tree(), cell(0, FolderKeyItemModel::ActiveColumn));
    // Without a request the reply would stay queued and answer the delete of a later test.
    if (sent > 0) {
        ScriptedReply scripted;
        scripted.majorErcode = majorErcode;
        m_session.server().queueReply(common::DeleteFolderKeyOp, scripted);
    }
    // The question is answered first; a refusal is told after it.
    std::unique_ptr<SeenMessageBox> const told = answerNextMessageBox();
    SeenMessageBox seen;
    // Both this answer and told wait for a message box, and the one installed last gets the first
    // box. Swapping the two would hand the confirmation to told and leave the refusal to this one.
    std::unique_ptr<ModalAnswer> const answering = answerNextModal<QMessageBox>([&seen, answer](QMessageBox* box) {
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        // The box must offer this button, as QMessageBox::button returns null for a standard
        // button it does not have.
        box->button(answer)->click();
    });
    choose("Delete", 0);

    QVERIFY(seen.shown);
    QCOMPARE(seen.title, QString("Confirmation"));
    QCOMPARE(seen.text, QString("Delete folder key?"));
    QCOMPARE(told->shown, sent > 0 && majorErcode != common::NoEr);
    std::vector<DeleteFolderKeyRequest> const deletes = received<DeleteFolderKeyRequest>(common::DeleteFolderKeyOp);
    QCOMPARE(int(deletes.size()), sent);
    if (sent > 0) {
        // Compared byte for byte with the key the window was opened with, which is stricter than
        // SameKey. The cleared Active box must not show up in the request.
        QCOMPARE(deletes[0].folder_key().SerializeAsString(), doe.SerializeAsString());
    }
    Ids shown;
    for (int row = 0; row < model().rowCount(); ++row) {
        shown.push_back(rowKey(row).folder_key_user_id());
    }
    QCOMPARE(shown, rows);
}

// With no current row, after a press beside the rows, the row actions do
// nothing and ask nothing.
void TestFolderKeyringView::actionsNeedACurrentRow()
{
    QVERIFY(openKeyring({MakeKey(DoeId, "Doe", "Jane")}));
    // Gives Save and Revert something to do, so that their doing nothing can only be due to the
    // missing current row.
    ClickCheckBox(tree(), cell(0, FolderKeyItemModel::ActiveColumn));
    ClickBesideRows(tree());
    QVERIFY(!tree().currentIndex().isValid());
    ModalBoxCloser closer;
    for (char const* action : {"Save", "Revert", "Delete", "Set Active Hours...", "Set Session Duration...",
                               "Set Expiration Date...", "Set Passcode..."}) {
        MenuAction(m_keyring, action)->trigger();
    }
    QVERIFY(closer.seen().isEmpty());
    QVERIFY(m_session.server().requests().empty());
    // Still modified, so Revert left the edit alone.
    QVERIFY(rowModified(0));
}

void TestFolderKeyringView::closeAsksAboutUnsavedKeys_data()
{
    QTest::addColumn<bool>("edited");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<std::uint32_t>("updateErcode");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("updates");

    // A data cell must have exactly the type of its column, so the code is converted to
    // std::uint32_t once here.
    std::uint32_t const ok = common::NoEr;
    // An unedited window asks nothing, so no button is named for it.
    QTest::newRow("nothing to save") << false << QMessageBox::NoButton << ok << true << 0;
    QTest::newRow("saved") << true << QMessageBox::Save << ok << true << 1;
    // The only case in which the user agrees to save and the window must stay open all the same,
    // since closing would lose the edit.
    QTest::newRow("save refused") << true << QMessageBox::Save << std::uint32_t(3) << false << 1;
    QTest::newRow("discarded") << true << QMessageBox::Discard << ok << true << 0;
    QTest::newRow("cancelled") << true << QMessageBox::Cancel << ok << false << 0;
}

void TestFolderKeyringView::closeAsksAboutUnsavedKeys()
{
    QFETCH(bool, edited);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(std::uint32_t, updateErcode);
    QFETCH(bool, closed);
    QFETCH(int, updates);

    QVERIFY(openKeyring({MakeKey(DoeId, "Doe", "Jane")}));
    if (edited) {
        ClickCheckBox(tree(), cell(0, FolderKeyItemModel::ActiveColumn));
    }
    // Scripted only when it is sent: a reply left over would answer the
    // next test's update.
    if (updates > 0) {
        ScriptedReply scripted;
        scripted.majorErcode = updateErcode;
        m_session.server().queueReply(common::UpdateFolderKeyOp, scripted);
    }
    std::unique_ptr<SeenMessageBox> const told = answerNextMessageBox();
    // Stays null if no question is asked, which is what the unedited case expects.
    QString question;
    // Installed after told, as in the delete test, so that it answers the question and leaves a
    // later refusal to told.
    std::unique_ptr<ModalAnswer> const answering = answerNextModal<QMessageBox>([&question, answer](QMessageBox* box) {
        question = box->text();
        box->button(answer)->click();
    });
    MenuAction(m_keyring, "Close")->trigger();
    // A window deleted through deleteLater lives on until an event loop gets to it. Carrying out
    // the pending deletions now lets m_keyring become null before it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A refused save is told before the window stays open.
    QCOMPARE(told->shown, updates > 0 && updateErcode != common::NoEr);

    QCOMPARE(question, edited ? QString("Do you want to save your changes?") : QString());
    QCOMPARE(m_keyring.isNull(), closed);
    QCOMPARE(int(received<UpdateFolderKeyRequest>(common::UpdateFolderKeyOp).size()), updates);
    // The row can be read only while the window exists. If it stayed open, the edit must still be
    // there, whether the save was refused or the question cancelled.
    if (!closed) {
        QVERIFY(rowModified(0));
    }
}

// Supplies a main with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFolderKeyringView)
#include "tst_folderkeyringview.moc"
