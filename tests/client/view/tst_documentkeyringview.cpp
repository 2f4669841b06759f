/*
 * Drives real keyring windows with simulated clicks, key presses and menu triggers, then checks
 * what the rows show and which requests reached the loopback server. The helpers at the top build
 * keys with fixed values, decode recorded requests and answer modal dialogs. A typical test
 * scripts a server reply, opens a window through openWindow, installs the answers for the dialogs
 * it expects, triggers a menu action and compares the outcome. Answers have to be installed before
 * the trigger, because a modal dialog runs inside it. All tests share one bus session, so init()
 * resets settings, recorded requests and scripted replies, and cleanup() deletes windows left
 * open.
 */
#include "support/bussession.h"
#include "support/consoletesting.h"
#include "support/failedchange.h"
#include "support/forgeddiagnostics.h"
#include "support/itemdescription.h"
#include "support/logcapture.h"
#include "support/modalboxcloser.h"

#include "model/documentkeyitemmodel.h"
#include "model/treeitem.h"
#include "view/documentkeyringview.h"
#include "wizard/createdocumentkeywizard.h"
#include "wizard/selectdocumentkeyuserwizardpage.h"

#include "client/wizard/keywizardtesting.h"
#include "core/proxy/documentkeyproxy.h"
#include "gui/dialog/selectuserswidget.h"
#include "gui/lib/settings.h"
#include "network/cryptographer.h"

#include "deletedocumentkeyrequest.pb.h"
#include "insertdocumentkeyrequest.pb.h"
#include "selectdocumentreply.pb.h"
#include "updatedocumentkeyreply.pb.h"
#include "updatedocumentkeyrequest.pb.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolBar>
#include <QTranslator>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using namespace consoletesting;
using namespace keywizardtesting;
using testserver::RecordedRequest;
using testserver::ScriptedReply;

namespace {

// The ids that the shared session is started with in initTestCase.
std::uint32_t const OwnerId = 100001;
std::uint32_t const SessionId = 4711;
// The windows under test are built for this document. Keys that must be turned away carry
// DocumentId + 1 instead.
std::uint32_t const DocumentId = 42;
char const* const DocumentName = "Budget";
// A key with this revision shows an empty version column, as opensWithTheKeys checks for Lee.
char const* const CurrentVersion = "9999-12-31 00:00:00.000000000000";
// Twelve digits follow the seconds here, but the version column is expected to show six:
// 2024-05-14 09:31:07.123456.
char const* const Revision = "2024-05-14 09:31:07.123456789012";

// Active, every month and weekday.
std::uint32_t const AllYear = 0xFFFFF;
// The owner's own choice of rights, bits 2 to 5 included, which no
// permission row shows and which must survive every edit.
std::uint32_t const Rights = 0x0F3F;

// Builds a key for DocumentId with the same hours, region, duration and expiration for each
// holder, so that tests can state an expected key as one of these plus a small edit. The defaults
// describe a key that is in use: active in all months and weekdays, and with rights.
DocumentKey Key(std::uint32_t userId,
                char const* last,
                char const* first,
                char const* middle,
                std::uint32_t active = AllYear,
                std::uint32_t permissions = Rights)
{
    DocumentKey key;
    key.set_document_key_document_id(DocumentId);
    key.set_document_key_user_id(userId);
    key.set_document_key_user_last_name(last);
    key.set_document_key_user_first_name(first);
    // An empty middle name leaves the field unset instead of storing an empty string. Keys are
    // later compared in serialized form, where the presence of a field can make a difference.
    if (*middle) {
        key.set_document_key_user_middle_name(middle);
    }
    key.set_document_key_properties(1);
    key.set_document_key_document_revision(CurrentVersion);
    SecurityDescriptor& descriptor = *key.mutable_document_key_security_descriptor();
    descriptor.set_active(active);
    descriptor.set_active_from("08:00:00");
    descriptor.set_active_to("17:00:00");
    descriptor.set_active_region("Europe/Paris");
    descriptor.set_password("");
    descriptor.set_permissions(permissions);
    // The duration is in seconds: 5400 / 60 is the "90 minutes" that the duration column shows.
    descriptor.set_session_duration(5400);
    descriptor.set_expiration_date("2030-05-01 00:00:00.000000000000");
    return key;
}

DocumentKey Lee()
{
    return Key(200001, "Lee", "Ann", "B");
}

// The key pinned to a revision, where Lee and Roe follow the current version. Tests of the version
// column and of the version wizard depend on that difference.
DocumentKey Doe()
{
    DocumentKey key = Key(200002, "Doe", "John", "");
    key.set_document_key_document_revision(Revision);
    return key;
}

// Clearing bit 0 gives 0xFFFFE: every month and weekday is still set, but the key is not active.
// Its row is therefore grey from the start, which several tests use to check the colour of a row.
DocumentKey Roe()
{
    return Key(200003, "Roe", "Rita", "", AllYear & ~1u);
}

// Mask of a single bit, so Bit(3) is 8. The argument has to stay below 32, the width of the
// shifted value.
std::uint32_t Bit(unsigned n)
{
    return 1u << n;
}

// Scripts a refusal of an update. Major code 3 stands against the 1 that the tests use for
// success, and the diagnostics travel in the serialized body of the reply.
ScriptedReply Refused(SQLDiagRec const& diagnostics)
{
    UpdateDocumentKeyReply reply;
    *reply.mutable_sql_diag_rec() = diagnostics;
    ScriptedReply scripted;
    scripted.majorErcode = 3;
    scripted.reply = reply.SerializeAsString();
    return scripted;
}

// Decodes the keys of recorded requests in the order in which they were sent. The request type
// must match the opcode whose requests are passed in. One request that does not parse, or that has
// a minor opcode other than NoOp, empties the whole result, so a caller that expects keys fails on
// its count and does not go on with half a list.
template <typename Request>
std::vector<DocumentKey> SentKeys(std::vector<RecordedRequest> const& requests)
{
    std::vector<DocumentKey> keys;
    for (RecordedRequest const& recorded : requests) {
        Request request;
        if (!request.ParseFromString(recorded.body) || recorded.header.minorOpcode != common::NoOp) {
            qWarning("A request that is not as the window sends it.");
            return {};
        }
        keys.push_back(request.document_key());
    }
    return keys;
}

bool ShowsIcon(QVariant const& decoration, char const* resource)
{
    // QIcon has no equality operator, so both icons are rendered at the same size and their pixels
    // compared. A null icon matches nothing.
    QIcon const icon = decoration.value<QIcon>();
    return !icon.isNull() && icon.pixmap(32).toImage() == QIcon(resource).pixmap(32).toImage();
}

// A menu's entries as they read: texts, "-" for a separator, leading
// separators left out as the menu does not draw them.
QStringList Entries(QList<QAction*> const& actions)
{
    QStringList entries;
    for (QAction const* action : actions) {
        if (action->isSeparator()) {
            // Only separators before the first text are dropped. Two in a row, or one at the end,
            // would still appear as "-" and make a comparison fail.
            if (!entries.isEmpty()) {
                entries << "-";
            }
        } else {
            entries << action->text();
        }
    }
    return entries;
}

// What the next message box showed; it is answered with the button, or
// with Escape for QMessageBox::Escape.
struct AnsweredBox
{
    // Stays false when no box opened, in which case the other fields keep their defaults and say
    // nothing.
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Meant for comparing with the window under test, not for use: the record does not own it or
    // track its lifetime.
    QWidget* parent = nullptr;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Declared last and so destroyed first, before the fields that its callback writes to.
    std::unique_ptr<ModalAnswer> answering;
};

// Must be called before the action that opens the box, and the result must be kept until that
// action has returned. The record lives on the heap, so the address held by the callback stays
// good when the unique_ptr is moved out to the caller.
std::unique_ptr<AnsweredBox> AnswerNextBox(int answer)
{
    auto seen = std::make_unique<AnsweredBox>();
    AnsweredBox* const record = seen.get();
    seen->answering = consoletesting::answerNextModal<QMessageBox>([record, answer](QMessageBox* box) {
        // Everything is read before the box is answered, since the answer closes it.
        record->shown = true;
        record->title = box->windowTitle();
        record->text = box->text();
        record->icon = box->icon();
        record->parent = box->parentWidget();
        record->buttons = box->standardButtons();
        record->defaultButton = box->standardButton(box->defaultButton());
        // Escape does not name a standard button, so there is none to click. The key press takes
        // the path of a user who dismisses the box from the keyboard.
        if (answer == QMessageBox::Escape) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            // The box must have the button asked for, because the pointer is used without a check.
            box->button(QMessageBox::StandardButton(answer))->click();
        }
    });
    return seen;
}

using Edit = std::function<void(DocumentKey&)>;
using Step = std::function<void(DocumentKeyringView*)>;

} // namespace

// Values in Qt Test data tables are stored as QVariant, which needs these declarations for types
// that Qt does not know. The macro specializes a Qt template and so has to stand outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(SQLDiagRec)

// Document keyring windows on the whole bus, as the keyring manager opens
// them: built for one document, given the keys of the select reply and
// attached to the bus. Every exchange goes to the loopback test server.
class TestDocumentKeyringView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these four by name: the TestCase pair once around the whole run, the other two
    // around each test function, and for a test with data around each of its rows.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // The remaining slots are the tests. A slot whose name ends in _data fills the table for the
    // test of the same name, which then runs once for each row and reads its values with QFETCH.
    void opensWithTheKeys();
    void keysOfAReplyGoInAsIfAddedOneByOne();
    void geometryOfLastClosedWindowIsRestored();
    void keysThatAdmitNobodyAreGrey_data();
    void keysThatAdmitNobodyAreGrey();
    void menusAndToolBar();
    void viewActionsShowColumnsAndPermissions();
    void newKeysGoThroughTheWizard_data();
    void newKeysGoThroughTheWizard();
    void keysInsertedElsewhereAppear_data();
    void keysInsertedElsewhereAppear();
    void keysCompareOnTheirTerms_data();
    void keysCompareOnTheirTerms();
    void checkBoxesEditTheKey_data();
    void checkBoxesEditTheKey();
    void keyboardToggleMarksTheRow();
    void setWizardsEditTheKey_data();
    void setWizardsEditTheKey();
    void cancelledWizardChangesNothing();
    void revertRestoresTheSavedKeys();
    void saveSendsOnlyModifiedKeys();
    void refusedUpdateKeepsTheEditAndIsLogged_data();
    void refusedUpdateKeepsTheEditAndIsLogged();
    void deleteAsksAndSendsTheSavedKey_data();
    void deleteAsksAndSendsTheSavedKey();
    void pressOutsideTheRowsLeavesNoCurrentKey();
    void closeAsksAboutUnsavedKeys_data();
    void closeAsksAboutUnsavedKeys();
    void resizeColumnsToContents();

private:
    DocumentKeyringView* openWindow(std::vector<DocumentKey> const& keys);
    static DocumentKeyItemModel* model(DocumentKeyringView const* window);
    static QTreeView* tree(DocumentKeyringView const* window);
    static QString text(DocumentKeyringView const* window, int row, int column);
    static bool edited(DocumentKeyringView const* window, int row);
    static void select(DocumentKeyringView const* window, int row);
    static void clickCheckBox(DocumentKeyringView const* window, QModelIndex const& index);
    static QModelIndex permissionIndex(DocumentKeyringView const* window, int row, int permissionRow);
    void trigger(DocumentKeyringView const* window, QString const& text) const;

    // A member, so that it lives as long as the test object and not just for the duration of
    // initTestCase.
    QTranslator m_translator;
    // One session serves all tests. Its server records the requests and holds the scripted
    // replies, both of which init() resets.
    testsupport::BusSession m_session;
};

// A failed check here makes Qt Test skip all the test functions, so they can rely on the session
// having started.
void TestDocumentKeyringView::initTestCase()
{
    QVERIFY(testsupport::PrepareApplication(m_translator));
    // The expected texts, such as "08:00 AM - 05:00 PM", are in US English, so the locale is fixed
    // instead of being taken from the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(resources::LoadTimeZoneDatabase());
    QVERIFY(m_session.start(OwnerId, SessionId));
}

// Gives each test, and each data row, the same starting point. Without it a scripted refusal or a
// request count from one row would carry over into the next.
void TestDocumentKeyringView::init()
{
    // Windows restore the geometry of the last one closed, while opensWithTheKeys expects the
    // default size and position. Clearing the settings keeps the two tests independent of their
    // order.
    TheSettings::instance()->clear();
    m_session.server().clearRequests();
    // Puts back the default reply for the operations listed. The reply to SelectDocumentOp is not
    // among them; setWizardsEditTheKey scripts it for each of its rows.
    for (common::Opcode const opcode : {common::InsertDocumentKeyOp, common::UpdateDocumentKeyOp,
                                        common::DeleteDocumentKeyOp, common::SelectUserOp}) {
        m_session.server().setReply(opcode, ScriptedReply());
    }
}

// A failed check returns from a test at once and can leave its window open. The window is deleted
// and not closed, since closing one with unsaved keys would open a question that nobody answers.
void TestDocumentKeyringView::cleanup()
{
    for (DocumentKeyringView* window : openWindows<DocumentKeyringView>()) {
        delete window;
    }
}

void TestDocumentKeyringView::cleanupTestCase()
{
    m_session.stop();
}

// Returns a window that is attached to the bus and on screen, or null when either fails, so
// callers check the result first. The keys go in before the window is attached or shown. The
// window has no parent: it is deleted when it closes, or else by cleanup().
DocumentKeyringView* TestDocumentKeyringView::openWindow(std::vector<DocumentKey> const& keys)
{
    auto* const window = new DocumentKeyringView(DocumentId, DocumentName, nullptr);
    for (DocumentKey const& key : keys) {
        window->addDocumentKey(key);
    }
    if (!ConnectView(m_session.component(), window)) {
        delete window;
        return nullptr;
    }
    window->show();
    // Clicks and column positions need a window that is really on screen, so the helper waits for
    // it to be exposed and does not return right after show().
    return QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

DocumentKeyItemModel* TestDocumentKeyringView::model(DocumentKeyringView const* window)
{
    // The cast lets the checking helpers take a const window although they go through this getter.
    return const_cast<DocumentKeyringView*>(window)->getDocumentKeyItemModel();
}

QTreeView* TestDocumentKeyringView::tree(DocumentKeyringView const* window)
{
    // Finds the view by its type among the window's children, and gives null when there is none.
    return window->findChild<DocumentKeyringPaneTreeView*>();
}

QString TestDocumentKeyringView::text(DocumentKeyringView const* window, int row, int column)
{
    return model(window)->index(row, column).data().toString();
}

// Judges by the icon that the user sees, not by any state inside the window. A row with neither of
// the two icons counts as not edited, and a warning in the output tells that case apart.
bool TestDocumentKeyringView::edited(DocumentKeyringView const* window, int row)
{
    QVariant const decoration = model(window)->index(row, 0).data(Qt::DecorationRole);
    if (ShowsIcon(decoration, ":icons/32x32/key_edit.png")) {
        return true;
    }
    if (!ShowsIcon(decoration, ":icons/32x32/key.png")) {
        qWarning("Row %d shows neither key icon.", row);
    }
    return false;
}

// Selects by a real click, so the view's own mouse handling decides what becomes current. A failed
// comparison here marks the test as failed but returns only from this helper; the calling test
// runs on.
void TestDocumentKeyringView::select(DocumentKeyringView const* window, int row)
{
    QTreeView* const view = tree(window);
    // The row has to be scrolled into view before its rectangle is taken. Otherwise the click
    // could land outside the viewport.
    view->scrollTo(model(window)->index(row, 0));
    QRect const cell = view->visualRect(model(window)->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(view->currentIndex().row(), row);
}

// A click on the check box of the cell, where the style draws it.
void TestDocumentKeyringView::clickCheckBox(DocumentKeyringView const* window, QModelIndex const& index)
{
    QTreeView* const view = tree(window);
    view->scrollTo(index);
    // The option repeats what the view would pass to the style when it draws the cell. Without the
    // HasCheckIndicator feature the style reserves no place for a check box and returns an empty
    // rectangle.
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    // A hidden column, or a child of a collapsed row, has no rectangle. Tests therefore trigger
    // "Months", "Days" or "Permissions" before they click a box there.
    option.rect = view->visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    option.state |= QStyle::State_Enabled;
    QRect const indicator = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    QVERIFY(!indicator.isEmpty());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, indicator.center());
}

// Walks three levels down: the key's row, the first child of that row, and the permission rows
// below that child. With row 1 and permissionRow 6 it gives the print permission of the second
// key.
QModelIndex TestDocumentKeyringView::permissionIndex(DocumentKeyringView const* window, int row, int permissionRow)
{
    QAbstractItemModel const* const keys = model(window);
    return keys->index(permissionRow, 0, keys->index(0, 0, keys->index(row, 0)));
}

// Finds the action by its menu text, so a renamed entry fails here with the text in the message.
// The action runs to its end before this returns, including any modal dialog it opens.
void TestDocumentKeyringView::trigger(DocumentKeyringView const* window, QString const& text) const
{
    QAction* const action = testsupport::MenuAction(window, text);
    QVERIFY2(action, qPrintable(text));
    action->trigger();
}

// Covers the state of a fresh window: title, geometry, cell texts, hidden columns and collapsed
// rows. It then offers two keys that must not get a row.
void TestDocumentKeyringView::opensWithTheKeys()
{
    DocumentKeyringView* const window = openWindow({Lee(), Doe(), Roe()});
    QVERIFY(window);
    QCOMPARE(window->getDocumentId(), DocumentId);
    QCOMPARE(window->getDocumentName(), QString(DocumentName));
    QCOMPARE(window->windowTitle(), QString("Budget Document Keyring [localhost]"));
    QVERIFY(!window->windowIcon().isNull());
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(window->centralWidget(), tree(window));
    // These defaults apply because init() has cleared the stored geometry.
    QCOMPARE(window->size(), QSize(640, 480));
    QCOMPARE(window->pos(), QPoint(64, 48));
    QCOMPARE(tree(window)->model(), model(window));
    QCOMPARE(tree(window)->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(tree(window)->selectionMode(), QAbstractItemView::SingleSelection);

    // One row per holder, in the order the keys came.
    QCOMPARE(model(window)->rowCount(), 3);
    QCOMPARE(text(window, 0, DocumentKeyItemModel::UserColumn), QString("Lee, Ann B"));
    QCOMPARE(text(window, 1, DocumentKeyItemModel::UserColumn), QString("Doe, John"));
    QCOMPARE(text(window, 2, DocumentKeyItemModel::UserColumn), QString("Roe, Rita"));
    QCOMPARE(text(window, 0, DocumentKeyItemModel::VersionColumn), QString());
    QCOMPARE(text(window, 1, DocumentKeyItemModel::VersionColumn), QString("2024-05-14 09:31:07.123456"));
    QCOMPARE(text(window, 0, DocumentKeyItemModel::HoursColumn), QString("08:00 AM - 05:00 PM"));
    QCOMPARE(text(window, 0, DocumentKeyItemModel::RegionColumn), QString("Europe/Paris"));
    QCOMPARE(text(window, 0, DocumentKeyItemModel::DurationColumn), QString("90 minutes"));
    QCOMPARE(text(window, 0, DocumentKeyItemModel::ExpirationColumn), QString("2030-05-01"));
    // The keys a window is opened with count as saved, so no row may carry the edit icon, not even
    // the grey one of Roe.
    for (int row = 0; row < 3; ++row) {
        QVERIFY(!edited(window, row));
        QVERIFY(!tree(window)->isExpanded(model(window)->index(row, 0)));
    }

    // The months and weekdays wait for their View entries.
    for (int column = 0; column < model(window)->columnCount(); ++column) {
        // The test relies on the month and weekday columns lying together, from January up to
        // Saturday. All columns outside that range must be visible.
        bool const calendar =
            column >= DocumentKeyItemModel::JanuaryColumn && column <= DocumentKeyItemModel::SaturdayColumn;
        QCOMPARE(tree(window)->isColumnHidden(column), calendar);
    }
    // A second key for a holder who has a row is not added.
    DocumentKey again = Lee();
    // The changed region would show if the second key replaced the first one. The check below
    // still expects Europe/Paris.
    again.mutable_document_key_security_descriptor()->set_active_region("Asia/Tokyo");
    window->addDocumentKey(again);
    // Nor is a key of another document, whatever a reply holds.
    DocumentKey elsewhere = Key(200009, "Ray", "Ed", "");
    elsewhere.set_document_key_document_id(DocumentId + 1);
    window->addDocumentKey(elsewhere);
    QCOMPARE(model(window)->rowCount(), 3);
    QCOMPARE(text(window, 0, DocumentKeyItemModel::RegionColumn), QString("Europe/Paris"));
    // Opening a window and adding keys are local and must not cause any traffic.
    QVERIFY(m_session.server().requests().empty());
}

// A reply's keys go in at once, with the columns fitted once: the rows,
// their paint and the columns' widths are those of keys added one by one,
// second keys of a holder and keys of other documents left out alike.
void TestDocumentKeyringView::keysOfAReplyGoInAsIfAddedOneByOne()
{
    // Compares two windows given the same keys, one through single calls and one through a whole
    // reply. The list mixes in a second key for Lee and a key of another document, so both ways
    // also have to leave out the same ones.
    DocumentKey again = Lee();
    again.mutable_document_key_security_descriptor()->set_active_region("Asia/Tokyo");
    DocumentKey elsewhere = Key(200009, "Ray", "Ed", "");
    elsewhere.set_document_key_document_id(DocumentId + 1);
    // Sixty wide letters make this name decide the width of the user column. The temporary string
    // lives until the end of the statement, by which time Key has copied its characters.
    DocumentKey longName = Key(200004, QString(60, QLatin1Char('W')).toStdString().c_str(), "Wendy", "");
    std::vector<DocumentKey> const keys{Lee(), Doe(), again, elsewhere, Roe(), longName};

    DocumentKeyringView* const oneByOne = openWindow(keys);
    QVERIFY(oneByOne);
    // Built by hand, because openWindow adds the keys one at a time. The order of steps is the
    // same as there: keys first, then the bus, then show.
    auto* const atOnce = new DocumentKeyringView(DocumentId, DocumentName, nullptr);
    google::protobuf::RepeatedPtrField<DocumentKey> reply;
    for (DocumentKey const& key : keys) {
        *reply.Add() = key;
    }
    // The reply is moved from and must not be used again below.
    atOnce->addDocumentKeys(std::move(reply));
    QVERIFY(ConnectView(m_session.component(), atOnce));
    atOnce->show();
    QVERIFY(QTest::qWaitForWindowExposed(atOnce));

    // Six keys make four rows: Lee, Doe, Roe and the long name. Roe therefore stands in row 2,
    // where the grey colour is checked.
    QCOMPARE(model(atOnce)->rowCount(), 4);
    QCOMPARE(model(oneByOne)->rowCount(), 4);
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(itemdescription::Described(*model(atOnce)->invisibleRootItem()->getChild(row)),
                 itemdescription::Described(*model(oneByOne)->invisibleRootItem()->getChild(row)));
        QVERIFY(!edited(atOnce, row));
    }
    QCOMPARE(text(atOnce, 0, DocumentKeyItemModel::RegionColumn), QString("Europe/Paris"));
    QCOMPARE(model(atOnce)->index(2, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));
    for (int column = 0; column < model(atOnce)->columnCount(); ++column) {
        QCOMPARE(tree(atOnce)->columnWidth(column), tree(oneByOne)->columnWidth(column));
    }
    // Equal widths alone would also hold if neither window had fitted its columns. The long name
    // must have made its column the wider one.
    QVERIFY(tree(atOnce)->columnWidth(DocumentKeyItemModel::UserColumn)
            > tree(atOnce)->columnWidth(DocumentKeyItemModel::HoursColumn));
}

// The geometry has to pass through the settings, because the first window is gone before the
// second one is built.
void TestDocumentKeyringView::geometryOfLastClosedWindowIsRestored()
{
    DocumentKeyringView* const first = openWindow({Lee()});
    QVERIFY(first);
    first->setGeometry(QRect(QPoint(100, 120), QSize(700, 500)));
    // Read back instead of taken from the requested values, as the window system may adjust them.
    QRect const closedAt = first->geometry();
    QVERIFY(first->close());
    // Closing posts a deferred delete, which is handled when control returns to an event loop. The
    // test does not return to one here, so it has the event delivered explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(openWindows<DocumentKeyringView>().isEmpty());

    DocumentKeyringView* const second = openWindow({Lee()});
    QVERIFY(second);
    QCOMPARE(second->geometry(), closedAt);
}

void TestDocumentKeyringView::keysThatAdmitNobodyAreGrey_data()
{
    // Each row edits the key of Lee before the window opens. "unused" tells whether the result is
    // expected to be grey.
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("unused");

    QTest::newRow("in use") << Edit([](DocumentKey&) {}) << false;
    // Bit 0 of the active field is the switch of the key itself. Months and weekdays stay set, so
    // this alone must turn the row grey.
    QTest::newRow("not active") << Edit([](DocumentKey& key) {
        key.mutable_document_key_security_descriptor()->set_active(AllYear & ~1u);
    }) << true;
    // 0x1FFF keeps bits 0 to 12, which are the active bit and the twelve months. Bits 13 to 19,
    // the weekdays, are all clear.
    QTest::newRow("no weekday") << Edit([](DocumentKey& key) {
        key.mutable_document_key_security_descriptor()->set_active(0x1FFF);
    }) << true;
    // 0xFE001 is the opposite case: the active bit and bits 13 to 19 are set, and the months in
    // bits 1 to 12 are clear.
    QTest::newRow("no month") << Edit([](DocumentKey& key) {
        key.mutable_document_key_security_descriptor()->set_active(0xFE001);
    }) << true;
    QTest::newRow("no permission shown or hidden")
        << Edit([](DocumentKey& key) { key.mutable_document_key_security_descriptor()->set_permissions(0); }) << true;
    // Rights outside the twelve that keys know of do not admit anyone.
    QTest::newRow("only unknown rights") << Edit([](DocumentKey& key) {
        // 0xF000 sets bits 12 to 15, just above the twelve known ones in bits 0 to 11.
        key.mutable_document_key_security_descriptor()->set_permissions(0xF000);
    }) << true;
    QTest::newRow("only a hidden right") << Edit([](DocumentKey& key) {
        // Bit 3 has no permission row. The key therefore looks empty when it is expanded, yet it
        // still admits its holder and stays black.
        key.mutable_document_key_security_descriptor()->set_permissions(Bit(3));
    }) << false;
    // Time runs out for keys that were in use: they stay black.
    QTest::newRow("expired") << Edit([](DocumentKey& key) {
        key.mutable_document_key_security_descriptor()->set_expiration_date("2001-01-01 00:00:00.000000000000");
    }) << false;
    QTest::newRow("session used up") << Edit([](DocumentKey& key) {
        key.mutable_document_key_security_descriptor()->set_session_date("2001-01-01 00:00:00.000000000000");
        // The session began in 2001 and lasted 60 seconds, so it is long over by the time of the
        // test.
        key.mutable_document_key_security_descriptor()->set_session_duration(60);
    }) << false;
}

void TestDocumentKeyringView::keysThatAdmitNobodyAreGrey()
{
    QFETCH(Edit, edit);
    QFETCH(bool, unused);

    DocumentKey key = Lee();
    edit(key);
    DocumentKeyringView* const window = openWindow({key});
    QVERIFY(window);
    QColor const colour = model(window)->index(0, 0).data(Qt::ForegroundRole).value<QColor>();
    QCOMPARE(colour, unused ? QColor(128, 128, 128, 255) : QColor(0, 0, 0, 255));
    // Grey tells what a key is good for and the icon tells whether it was changed. A key that
    // admits nobody is still an unedited key.
    QVERIFY(!edited(window, 0));
}

// Pins down the texts, order, icons and tips of the actions. Other tests find their actions by
// these texts, so a changed entry is likely to fail there as well.
void TestDocumentKeyringView::menusAndToolBar()
{
    DocumentKeyringView* const window = openWindow({Lee()});
    QVERIFY(window);
    // Holds hidden menus too. Index 3 is the one that does not show, which is why Help is found at
    // index 4 although it is the fourth visible menu.
    QList<QAction*> const menus = window->menuBar()->actions();
    QStringList visibleMenus;
    for (QAction const* menu : menus) {
        if (menu->isVisible()) {
            visibleMenus << menu->text();
        }
    }
    // A keyring has no tools.
    QCOMPARE(visibleMenus, QStringList({"File", "Edit", "View", "Help"}));
    QCOMPARE(Entries(menus[0]->menu()->actions()),
             QStringList({"New...", "-", "Revert", "Revert All", "-", "Save", "Save All", "-", "Close"}));
    QCOMPARE(Entries(menus[1]->menu()->actions()),
             QStringList({"Set Active Hours...", "Set Session Duration...", "Set Expiration Date...", "Set Passcode...",
                          "-", "Set Document Version...", "-", "Delete"}));
    QCOMPARE(Entries(menus[2]->menu()->actions()), QStringList({"Months", "Days", "-", "Permissions"}));
    QCOMPARE(Entries(menus[4]->menu()->actions()), QStringList({"About Quorvane..."}));

    auto* const toolBar = window->findChild<QToolBar*>("StandardToolBar");
    QVERIFY(toolBar && toolBar->isVisible());
    QCOMPARE(Entries(toolBar->actions()),
             QStringList({"New...", "-", "Save", "Save All", "-", "Set Active Hours...", "Set Session Duration...",
                          "Set Expiration Date...", "Set Passcode...", "-", "Set Document Version...", "-", "Delete",
                          "-", "Months", "Days", "Permissions"}));

    // No action has a shortcut or is ever disabled; the View entries start
    // unchecked.
    for (QAction const* menu : menus) {
        // This also goes through the actions of the hidden menu, so the same rules hold for them.
        for (QAction const* action : menu->menu()->actions()) {
            QVERIFY(action->shortcut().isEmpty());
            QVERIFY(action->isEnabled());
            QCOMPARE(action->isChecked(), false);
        }
    }
    for (char const* checkable : {"Months", "Days", "Permissions"}) {
        QVERIFY(testsupport::MenuAction(window, checkable)->isCheckable());
    }

    // One action and what it shows. "icon" tells whether the action has an icon, which must then
    // be visible in the menu as well.
    struct Tips
    {
        char const* text;
        char const* statusTip;
        char const* toolTip;
        bool icon;
    };
    // A sample of the actions. Revert and Close have no icon, and their tool tip is the plain
    // text, which is also what QAction gives when no tip is set.
    Tips const tips[] = {
        {"New...", "Create a new key for a user.", "New Key<p><small>Create a new key for a user.</small></p>", true},
        {"Revert", "Discard changes for the selected key and return the key to its initial state.", "Revert", false},
        {"Save All", "Save all changes made to the keys.",
         "Save All<p><small>Save all changes made to the keys.</small></p>", true},
        {"Close", "Close this window.", "Close", false},
        {"Set Passcode...", "Set a passcode for the key.",
         "Set Passcode<p><small>Set a passcode for the key.</small></p>", true},
        {"Set Document Version...", "Set the document version that the document key will be associated with.",
         "Set Document Version<p><small>Set the document version that the document key will be associated "
         "with.</small></p>",
         true},
        {"Delete", "Delete the currently selected key.",
         "Delete Key<p><small>Delete the currently selected key.</small></p>", true},
        {"Days", "View the days of the week on which the keys are active.",
         "View Days<p><small>View the days of the week during which the keys are active.</small></p>", true},
    };
    for (Tips const& expected : tips) {
        QAction const* const action = testsupport::MenuAction(window, expected.text);
        QVERIFY2(action, expected.text);
        QCOMPARE(action->statusTip(), QString(expected.statusTip));
        QCOMPARE(action->toolTip(), QString(expected.toolTip));
        QCOMPARE(!action->icon().isNull(), expected.icon);
        // Read as an implication: the icon has to be visible in the menu if one is expected, and
        // an action without an icon passes.
        QVERIFY(!expected.icon || action->isIconVisibleInMenu());
    }
}

void TestDocumentKeyringView::viewActionsShowColumnsAndPermissions()
{
    DocumentKeyringView* const window = openWindow({Lee(), Doe()});
    QVERIFY(window);
    QTreeView* const view = tree(window);
    // True when all columns from first to last are visible; a single hidden one makes it false. A
    // check that columns are hidden therefore asks about the columns directly and does not negate
    // this.
    auto const shown = [view](int first, int last) {
        for (int column = first; column <= last; ++column) {
            if (view->isColumnHidden(column)) {
                return false;
            }
        }
        return true;
    };

    // The two column groups are switched on one after the other and then one is switched off,
    // which shows that each action leaves the other group alone.
    trigger(window, "Months");
    QVERIFY(shown(DocumentKeyItemModel::JanuaryColumn, DocumentKeyItemModel::DecemberColumn));
    QVERIFY(view->isColumnHidden(DocumentKeyItemModel::SundayColumn));
    trigger(window, "Days");
    QVERIFY(shown(DocumentKeyItemModel::SundayColumn, DocumentKeyItemModel::SaturdayColumn));
    trigger(window, "Months");
    QVERIFY(view->isColumnHidden(DocumentKeyItemModel::JanuaryColumn));
    QVERIFY(view->isColumnHidden(DocumentKeyItemModel::DecemberColumn));
    QVERIFY(!view->isColumnHidden(DocumentKeyItemModel::SundayColumn));

    trigger(window, "Permissions");
    for (int row = 0; row < 2; ++row) {
        QModelIndex const key = model(window)->index(row, 0);
        // Both levels have to be open, the key and the child below it, or the permission rows
        // would stay out of sight.
        QVERIFY(view->isExpanded(key));
        QVERIFY(view->isExpanded(model(window)->index(0, 0, key)));
    }
    // A key that arrives now is not expanded.
    window->addDocumentKey(Roe());
    // The action expands the rows that exist when it is triggered. Its checked state is not
    // applied to a row that arrives later.
    QVERIFY(!view->isExpanded(model(window)->index(2, 0)));
    trigger(window, "Permissions");
    // Row 2 was added while the action was checked. Collapsing covers it together with the two
    // older rows.
    for (int row = 0; row < 3; ++row) {
        QVERIFY(!view->isExpanded(model(window)->index(row, 0)));
    }
}

void TestDocumentKeyringView::newKeysGoThroughTheWizard_data()
{
    // The last column is the major code of the server's reply: 1 accepts the new key and 3 refuses
    // it.
    QTest::addColumn<bool>("finish");
    QTest::addColumn<int>("insertErcode");

    QTest::newRow("finished") << true << 1;
    QTest::newRow("cancelled") << false << 1;
    QTest::newRow("refused by the server") << true << 3;
}

// Runs the wizard for two users at once, which has to give two requests. What the wizard composed,
// what was sent and what the new rows hold are compared with one another.
void TestDocumentKeyringView::newKeysGoThroughTheWizard()
{
    QFETCH(bool, finish);
    QFETCH(int, insertErcode);

    DocumentKeyringView* const window = openWindow({Lee()});
    QVERIFY(window);
    ScriptedReply insertReply;
    insertReply.majorErcode = std::uint32_t(insertErcode);
    m_session.server().setReply(common::InsertDocumentKeyOp, insertReply);

    // Both keys refused: the user is told once, over the window.
    std::unique_ptr<consoletesting::SeenMessageBox> const told = consoletesting::answerNextMessageBox();
    std::vector<User> const users{MakeUser(300001, "Moe", "Max", "Q"), MakeUser(300002, "Poe", "Pia", "")};
    bool seen = false;
    QVector<DocumentKey> composed;
    unsigned shownId = 0;
    QString shownName;
    QWidget* parent = nullptr;
    // The callback runs inside trigger() below, while the wizard is open, and writes to the locals
    // it captured by reference. They are declared first and so outlive the answer object.
    auto const answering = answerNextModal<CreateDocumentKeyWizard>([&](CreateDocumentKeyWizard* wizard) {
        seen = true;
        shownId = wizard->getDocumentId();
        shownName = wizard->getDocumentName();
        parent = wizard->parentWidget();
        if (finish) {
            GoToPage(*wizard, "SelectDocumentKeyUserWizardPage");
            for (User const& user : users) {
                // Users are put straight into the widget of the page, so the test needs no user
                // search and no scripted reply for one.
                wizard->getSelectDocumentKeyUserWizardPage()->getSelectUsersWidget()->addUser(user);
            }
            GoToPage(*wizard, "CreateDocumentKeyConfirmationWizardPage");
            // Taken before Finish is clicked, while the wizard and its pages are still there to be
            // asked.
            composed = wizard->documentKeys();
            Click(wizard->button(QWizard::FinishButton));
        }
        // Covers both the cancelled row and a wizard that did not accept Finish. If it stayed
        // open, trigger() would not return and the test would hang.
        if (wizard->isVisible()) {
            wizard->reject();
        }
    });
    trigger(window, "New...");
    QVERIFY(seen);
    QCOMPARE(shownId, DocumentId);
    QCOMPARE(shownName, QString(DocumentName));
    QCOMPARE(parent, window);
    QCOMPARE(told->shown, finish && insertErcode != 1);
    if (told->shown) {
        QCOMPARE(told->text, testsupport::RefusedChangeText());
        QVERIFY(told->hasParent);
    }

    std::vector<DocumentKey> const sent =
        SentKeys<InsertDocumentKeyRequest>(m_session.requestsOf(common::InsertDocumentKeyOp));
    // Two users give two requests, also when the server refuses: the first refusal does not hold
    // back the second key.
    QCOMPARE(sent.size(), std::size_t(finish ? 2 : 0));
    QCOMPARE(composed.size(), int(sent.size()));
    for (std::size_t i = 0; i < sent.size(); ++i) {
        CompareSerialized(sent[i], composed[int(i)]);
        QCOMPARE(sent[i].document_key_document_id(), DocumentId);
    }
    // The rows come from the replies, each holding the key as it was sent.
    int const added = finish && insertErcode == 1 ? 2 : 0;
    QCOMPARE(model(window)->rowCount(), 1 + added);
    for (int row = 1; row <= added; ++row) {
        DocumentKey shown;
        DocumentKeyItemModel::InitializeDocumentKeyFromTreeItem(shown,
                                                                *model(window)->invisibleRootItem()->getChild(row));
        // Row 0 is Lee, who was there before, so the new row number row belongs to request row -
        // 1.
        CompareSerialized(shown, sent[std::size_t(row - 1)]);
        QVERIFY(!edited(window, row));
    }
}

void TestDocumentKeyringView::keysInsertedElsewhereAppear_data()
{
    QTest::addColumn<DocumentKey>("key");
    QTest::addColumn<int>("minorOpcode");
    QTest::addColumn<int>("ercode");
    QTest::addColumn<bool>("added");

    // The same holder as in the first row, but for document 43. The document id alone decides that
    // it gets no row.
    DocumentKey otherDocument = Roe();
    otherDocument.set_document_key_document_id(DocumentId + 1);
    QTest::newRow("a new holder") << Roe() << int(common::NoOp) << 1 << true;
    QTest::newRow("a key of another document") << otherDocument << int(common::NoOp) << 1 << false;
    QTest::newRow("a holder with a row") << Lee() << int(common::NoOp) << 1 << false;
    QTest::newRow("refused") << Roe() << int(common::NoOp) << 3 << false;
    // A successful insert under another minor opcode is an exchange with a different purpose, and
    // the keyring must not take it for a new key.
    QTest::newRow("another purpose") << Roe() << int(common::OpenDocumentKeyOp) << 1 << false;
}

void TestDocumentKeyringView::keysInsertedElsewhereAppear()
{
    QFETCH(DocumentKey, key);
    QFETCH(int, minorOpcode);
    QFETCH(int, ercode);
    QFETCH(bool, added);

    DocumentKeyringView* const window = openWindow({Lee(), Doe()});
    QVERIFY(window);
    ScriptedReply reply;
    reply.majorErcode = std::uint32_t(ercode);
    m_session.server().setReply(common::InsertDocumentKeyOp, reply);
    InsertDocumentKeyRequest request;
    *request.mutable_document_key() = key;
    // Another window, such as a message editor, grants the document.
    m_session.window().send(common::InsertDocumentKeyOp, common::Opcode(minorOpcode), request);

    QCOMPARE(model(window)->rowCount(), added ? 3 : 2);
    QCOMPARE(text(window, 0, DocumentKeyItemModel::UserColumn), QString("Lee, Ann B"));
    if (added) {
        QCOMPARE(text(window, 2, DocumentKeyItemModel::UserColumn), QString("Roe, Rita"));
        // The key is not active and has to arrive grey, which shows that rows added from the bus
        // are painted by the same rule.
        QCOMPARE(model(window)->index(2, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));
        QVERIFY(!edited(window, 2));
    }
}

// A key updated by any window becomes the saved key of its holder; the row
// counts as edited only when the two differ in what the key grants.
void TestDocumentKeyringView::keysCompareOnTheirTerms_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("edited");

    // Properties, creation date, audits, session date and expiration action do not count as what a
    // key grants. A difference in all of them at once must leave the row unedited.
    QTest::newRow("opened, with its dates and audits") << Edit([](DocumentKey& key) {
        key.set_document_key_properties(0);
        key.set_document_key_creation_date("2026-01-02 03:04:05.000000000000");
        key.mutable_document_key_security_descriptor()->set_audits(7);
        key.mutable_document_key_security_descriptor()->set_session_date("2026-01-02 03:04:05.000000000000");
        key.mutable_document_key_security_descriptor()->set_expiration_action(1);
    }) << false;
    QTest::newRow("another passcode") << Edit([](DocumentKey& key) {
        key.mutable_document_key_security_descriptor()->set_password("another");
    }) << true;
    QTest::newRow("another revision") << Edit([](DocumentKey& key) {
        key.set_document_key_document_revision(Revision);
    }) << true;
    QTest::newRow("a right no row shows") << Edit([](DocumentKey& key) {
        // Clears hidden bit 4, so 0x0F3F becomes 0x0F2F. The permission rows look the same for
        // both keys, but the keys still differ.
        key.mutable_document_key_security_descriptor()->set_permissions(Rights & ~Bit(4));
    }) << true;
    QTest::newRow("another holder name") << Edit([](DocumentKey& key) { key.set_document_key_user_last_name("Li"); })
                                         << true;
}

// The direction is the reverse of a user's edit: the row keeps the values of Lee, while the saved
// key behind it is replaced by the updated one. The row shows as edited because its saved key
// moved away from it.
void TestDocumentKeyringView::keysCompareOnTheirTerms()
{
    QFETCH(Edit, edit);
    QFETCH(bool, edited);

    DocumentKeyringView* const window = openWindow({Lee(), Doe()});
    QVERIFY(window);
    DocumentKey updated = Lee();
    edit(updated);
    UpdateDocumentKeyRequest request;
    *request.mutable_document_key() = updated;
    m_session.window().send(common::UpdateDocumentKeyOp, common::NoOp, request);
    // The fetched local variable has the same name as the helper and hides it, hence the explicit
    // this.
    QCOMPARE(this->edited(window, 0), edited);
    QVERIFY(!this->edited(window, 1));
}

void TestDocumentKeyringView::checkBoxesEditTheKey_data()
{
    // "view" names the action that makes the box visible, and is empty when it already is. A
    // permissionRow of -1 means that the box is in a column of the key's own row. "active" and
    // "permissions" are the complete values expected in the request.
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("permissionRow");
    QTest::addColumn<std::uint32_t>("active");
    QTest::addColumn<std::uint32_t>("permissions");
    QTest::addColumn<bool>("unused");

    QTest::newRow("active") << QString() << int(DocumentKeyItemModel::ActiveColumn) << -1 << (AllYear & ~1u) << Rights
                            << true;
    // January is bit 1, so March, two columns further on, is bit 3: 0xFFFFF becomes 0xFFFF7.
    QTest::newRow("March") << "Months" << int(DocumentKeyItemModel::JanuaryColumn) + 2 << -1 << (AllYear & ~Bit(3))
                           << Rights << false;
    // The weekdays follow the months from bit 13 for Sunday to bit 19 for Saturday, which leaves
    // 0x7FFFF.
    QTest::newRow("Saturday") << "Days" << int(DocumentKeyItemModel::SaturdayColumn) << -1 << (AllYear & ~Bit(19))
                              << Rights << false;
    // The permission rows: view, update, ..., print, search.
    QTest::newRow("update permission") << "Permissions" << 0 << 1 << AllYear << (Rights & ~Bit(1)) << false;
    QTest::newRow("print permission") << "Permissions" << 0 << 6 << AllYear << (Rights & ~Bit(11)) << false;
    QTest::newRow("search permission") << "Permissions" << 0 << 7 << AllYear << (Rights | Bit(6)) << false;
}

void TestDocumentKeyringView::checkBoxesEditTheKey()
{
    QFETCH(QString, view);
    QFETCH(int, column);
    QFETCH(int, permissionRow);
    QFETCH(std::uint32_t, active);
    QFETCH(std::uint32_t, permissions);
    QFETCH(bool, unused);

    // The key of Lee is in row 1 here, so an edit that went to the first row by mistake would be
    // noticed.
    DocumentKeyringView* const window = openWindow({Doe(), Lee()});
    QVERIFY(window);
    if (!view.isEmpty()) {
        trigger(window, view);
    }
    // The index is used again after the save. That works as long as a save updates the row in
    // place and does not replace it.
    QModelIndex const box =
        permissionRow < 0 ? model(window)->index(1, column) : permissionIndex(window, 1, permissionRow);
    clickCheckBox(window, box);
    QVERIFY(edited(window, 1));
    QVERIFY(!edited(window, 0));
    QCOMPARE(model(window)->index(1, 0).data(Qt::ForegroundRole).value<QColor>(),
             unused ? QColor(128, 128, 128) : QColor(0, 0, 0));

    // Save acts on the current key. A click on a box in a permission row is no click on the key's
    // own row, so the key is selected explicitly.
    select(window, 1);
    trigger(window, "Save");
    std::vector<DocumentKey> const sent =
        SentKeys<UpdateDocumentKeyRequest>(m_session.requestsOf(common::UpdateDocumentKeyOp));
    QCOMPARE(sent.size(), std::size_t(1));
    DocumentKey expected = Lee();
    expected.mutable_document_key_security_descriptor()->set_active(active);
    expected.mutable_document_key_security_descriptor()->set_permissions(permissions);
    // The whole key is compared, so this also shows that the hidden rights and the fields without
    // a check box come back unchanged.
    CompareSerialized(sent[0], expected);
    // Saved: the row is the saved key now, and a second save sends nothing.
    QVERIFY(!edited(window, 1));
    trigger(window, "Save");
    // Still the one request of the first save, because a row equal to its saved key is not sent.
    QCOMPARE(m_session.requestsOf(common::UpdateDocumentKeyOp).size(), std::size_t(1));

    // Clicked back, the row equals its saved key again.
    clickCheckBox(window, box);
    QVERIFY(edited(window, 1));
    clickCheckBox(window, box);
    QVERIFY(!edited(window, 1));
}

// Space toggles the box of the current cell without a mouse event. The icon and the colour must
// follow all the same.
void TestDocumentKeyringView::keyboardToggleMarksTheRow()
{
    DocumentKeyringView* const window = openWindow({Lee(), Doe()});
    QVERIFY(window);
    QTreeView* const view = tree(window);
    view->setFocus();
    // The current cell must be in the active column, since the key press goes to the check box of
    // that cell.
    view->setCurrentIndex(model(window)->index(0, DocumentKeyItemModel::ActiveColumn));
    QTest::keyClick(view, Qt::Key_Space);
    // 0 is Qt::Unchecked; a checked box reads 2.
    QCOMPARE(model(window)->index(0, DocumentKeyItemModel::ActiveColumn).data(Qt::CheckStateRole).toInt(), 0);
    QVERIFY(edited(window, 0));
    QCOMPARE(model(window)->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));
    QTest::keyClick(view, Qt::Key_Space);
    QVERIFY(!edited(window, 0));
    QCOMPARE(model(window)->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 0));
}

void TestDocumentKeyringView::setWizardsEditTheKey_data()
{
    // "driver" works the wizard's pages and "edit" applies the expected result to a copy of the
    // starting key. "passcode" is filled in just for the row whose request holds an encoded
    // passcode.
    QTest::addColumn<QString>("action");
    QTest::addColumn<Driver>("driver");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("passcode");

    // Reckoned from the current day, so the date lies in the future whenever the test runs.
    QDate const expiry = UtcToday().addDays(40);
    QTest::newRow("restricted hours") << "Set Active Hours..." << Hours(QTime(9, 30), QTime(17, 0))
                                      << Edit([](DocumentKey& key) {
                                             SecurityDescriptor& descriptor =
                                                 *key.mutable_document_key_security_descriptor();
                                             descriptor.set_active_from("09:30:00");
                                             descriptor.set_active_to("17:00:00");
                                             descriptor.set_active_region("America/New_York");
                                         })
                                      << QString();
    // Unrestricted hours keep the key's region.
    QTest::newRow("unrestricted hours")
        << "Set Active Hours..." << ClickOn("SelectActiveHoursWizardPage", {"Unrestricted hours"})
        << Edit([](DocumentKey& key) {
               // Unrestricted hours are stored as midnight to midnight and not as absent fields.
               key.mutable_document_key_security_descriptor()->set_active_from("00:00:00");
               key.mutable_document_key_security_descriptor()->set_active_to("00:00:00");
           })
        << QString();
    // The flag picks the unit: 2 hours are 7200 seconds, and the 45 minutes of the next row are
    // 2700.
    QTest::newRow("2 hours") << "Set Session Duration..." << Duration(2, true) << Edit([](DocumentKey& key) {
        key.mutable_document_key_security_descriptor()->set_session_duration(7200);
    }) << QString();
    QTest::newRow("45 minutes") << "Set Session Duration..." << Duration(45, false) << Edit([](DocumentKey& key) {
        key.mutable_document_key_security_descriptor()->set_session_duration(2700);
    }) << QString();
    QTest::newRow("unrestricted duration")
        << "Set Session Duration..." << ClickOn("SelectSessionDurationWizardPage", {"Unrestricted duration"})
        << Edit([](DocumentKey& key) { key.mutable_document_key_security_descriptor()->set_session_duration(0); })
        << QString();
    // The date is captured by value, because the stored function runs after this slot has
    // returned.
    QTest::newRow("expiration") << "Set Expiration Date..." << Expiration(expiry) << Edit([expiry](DocumentKey& key) {
        key.mutable_document_key_security_descriptor()->set_expiration_date(expiry.toString(Qt::ISODate).toStdString()
                                                                            + " 00:00:00.000000000000");
    }) << QString();
    QTest::newRow("passcode") << "Set Passcode..." << Passcode("4321") << Edit([](DocumentKey& key) {
        key.mutable_document_key_security_descriptor()->set_password("encoded");
    }) << "4321";
    QTest::newRow("no passcode") << "Set Passcode..."
                                 << ClickOn("SelectPasscodeWizardPage",
                                            {"I do not want to associate a passcode with this key"})
                                 << Edit([](DocumentKey& key) {
                                        key.mutable_document_key_security_descriptor()->set_password("");
                                    })
                                 << QString();
    QTest::newRow("previous version") << "Set Document Version..."
                                      << ClickOn("SelectDocumentVersionWizardPage", {"&Previous version"})
                                      << Edit([](DocumentKey& key) {
                                             // This is the start time of the one revision that the
                                             // scripted select reply offers.
                                             key.set_document_key_document_revision("2023-01-02 03:04:05.000000000000");
                                         })
                                      << QString();
    QTest::newRow("current version") << "Set Document Version..."
                                     << ClickOn("SelectDocumentVersionWizardPage", {"&Current version"})
                                     << Edit([](DocumentKey& key) {
                                            key.set_document_key_document_revision(CurrentVersion);
                                        })
                                     << QString();
}

// Each row goes through the whole path: run the wizard on the selected key, see the row change
// without an update being sent, save, and compare the request with the expected key.
void TestDocumentKeyringView::setWizardsEditTheKey()
{
    QFETCH(QString, action);
    QFETCH(Driver, driver);
    QFETCH(Edit, edit);
    QFETCH(QString, passcode);

    // The version wizard has to be offered an earlier revision to choose. The reply is scripted
    // for all rows, though the others have no use for it.
    SelectDocumentReply revisions;
    revisions.add_document()->set_sys_start("2023-01-02 03:04:05.000000000000");
    m_session.server().setReply(common::SelectDocumentOp, pickertesting::Succeeding(revisions));

    // The key being edited starts with a passcode and a pinned revision.
    DocumentKey start = Doe();
    // The rows "no passcode" and "current version" would change nothing on a key that already has
    // neither a passcode nor a pinned revision. Starting from both makes each of them a real edit.
    start.mutable_document_key_security_descriptor()->set_password("old encoded passcode");
    DocumentKeyringView* const window = openWindow({Lee(), start});
    QVERIFY(window);
    select(window, 1);
    // Created after the selection, so it records just the changes that the wizard causes.
    QSignalSpy changes(model(window), &QAbstractItemModel::dataChanged);

    bool seen = false;
    QWidget* parent = nullptr;
    auto const answering = answerNextModal<QWizard>([&](QWizard* wizard) {
        seen = true;
        parent = wizard->parentWidget();
        driver(*wizard);
        // Walks on to the last page, but stops where Next is disabled. The loop therefore ends
        // even if a page does not accept what the driver entered.
        while (wizard->currentId() != wizard->pageIds().last() && wizard->button(QWizard::NextButton)->isEnabled()) {
            Next(*wizard);
        }
        if (FinishEnabled(*wizard)) {
            Click(wizard->button(QWizard::FinishButton));
        }
        // A wizard that could not be finished is dismissed so that trigger() returns. The test
        // then fails on the missing edit instead of hanging.
        if (wizard->isVisible()) {
            wizard->reject();
        }
    });
    trigger(window, action);
    QVERIFY(seen);
    QCOMPARE(parent, window);

    // Nothing is sent before Save; the row is edited and repainted whole,
    // with its permission rows.
    QVERIFY(m_session.server().requests().size() <= 1);
    QVERIFY(m_session.requestsOf(common::UpdateDocumentKeyOp).empty());
    QVERIFY(edited(window, 1));
    QVERIFY(!edited(window, 0));
    bool wholeRow = false;
    bool permissionRows = false;
    for (QList<QVariant> const& change : changes) {
        QModelIndex const topLeft = change[0].toModelIndex();
        QModelIndex const bottomRight = change[1].toModelIndex();
        // A single signal has to span the row from its first column to the expiration column.
        // Several signals for separate cells would not satisfy this.
        wholeRow = wholeRow
            || (topLeft == model(window)->index(1, 0)
                && bottomRight == model(window)->index(1, DocumentKeyItemModel::ExpirationColumn));
        // The permission rows have a different parent from the key's row, so one range cannot
        // cover both. A second signal for rows 0 to 7 is needed.
        permissionRows = permissionRows
            || (topLeft == permissionIndex(window, 1, 0) && bottomRight == permissionIndex(window, 1, 7));
    }
    QVERIFY(wholeRow);
    QVERIFY(permissionRows);

    trigger(window, "Save");
    std::vector<DocumentKey> sent =
        SentKeys<UpdateDocumentKeyRequest>(m_session.requestsOf(common::UpdateDocumentKeyOp));
    QCOMPARE(sent.size(), std::size_t(1));
    if (!passcode.isEmpty()) {
        // The encoded form cannot be written down in the table. CheckPasscode gets the sent
        // descriptor as mutable, and the comparison below expects its password to read "encoded"
        // afterwards.
        CheckPasscode(*sent[0].mutable_document_key_security_descriptor(), passcode);
    }
    DocumentKey expected = start;
    edit(expected);
    CompareSerialized(sent[0], expected);
    QVERIFY(!edited(window, 1));
}

// Steps one page into each wizard before leaving it, so values that a page takes over on Next must
// not reach the key either.
void TestDocumentKeyringView::cancelledWizardChangesNothing()
{
    DocumentKeyringView* const window = openWindow({Lee()});
    QVERIFY(window);
    select(window, 0);
    for (char const* action : {"Set Active Hours...", "Set Session Duration...", "Set Expiration Date...",
                               "Set Passcode...", "Set Document Version..."}) {
        bool seen = false;
        auto const answering = answerNextModal<QWizard>([&](QWizard* wizard) {
            seen = true;
            Next(*wizard);
            wizard->reject();
        });
        trigger(window, action);
        QVERIFY2(seen, action);
        QVERIFY(!edited(window, 0));
    }
    // Looks for an edit that the icon did not show: Save All would send it.
    trigger(window, "Save All");
    QVERIFY(m_session.requestsOf(common::UpdateDocumentKeyOp).empty());
}

// Edits the first and the last of three keys, reverts one of them and then all, and checks that
// the saved values return without the server being asked.
void TestDocumentKeyringView::revertRestoresTheSavedKeys()
{
    DocumentKeyringView* const window = openWindow({Lee(), Doe(), Roe()});
    QVERIFY(window);
    // The permission rows must be expanded before their boxes can be clicked.
    trigger(window, "Permissions");
    for (int row : {0, 2}) {
        // The same click has opposite effects: it switches the key of Lee off and the key of Roe
        // on.
        clickCheckBox(window, model(window)->index(row, DocumentKeyItemModel::ActiveColumn));
        clickCheckBox(window, permissionIndex(window, row, 0));
        QVERIFY(edited(window, row));
    }
    // Roe is now active and loses just one of several rights, so the row has turned black. The
    // revert below must bring the grey back.
    QCOMPARE(model(window)->index(2, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 0));

    // Revert on a permission row reverts its key.
    tree(window)->setCurrentIndex(permissionIndex(window, 2, 3));
    QSignalSpy changes(model(window), &QAbstractItemModel::dataChanged);
    trigger(window, "Revert");
    QVERIFY(!edited(window, 2));
    QVERIFY(edited(window, 0));
    // The saved key of Roe is not active, so its box is unchecked again, while the view permission
    // below it is checked again.
    QCOMPARE(model(window)->index(2, DocumentKeyItemModel::ActiveColumn).data(Qt::CheckStateRole).toInt(), 0);
    QCOMPARE(permissionIndex(window, 2, 0).data(Qt::CheckStateRole).toInt(), 2);
    QCOMPARE(model(window)->index(2, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));
    bool wholeRow = false;
    for (QList<QVariant> const& change : changes) {
        wholeRow = wholeRow
            || (change[0].toModelIndex() == model(window)->index(2, 0)
                && change[1].toModelIndex() == model(window)->index(2, DocumentKeyItemModel::ExpirationColumn));
    }
    // The colour and the icon depend on the key as a whole, so the row has to be repainted from
    // end to end and not just in the cells that were edited.
    QVERIFY(wholeRow);

    trigger(window, "Revert All");
    for (int row = 0; row < 3; ++row) {
        QVERIFY(!edited(window, row));
    }
    QCOMPARE(model(window)->index(0, DocumentKeyItemModel::ActiveColumn).data(Qt::CheckStateRole).toInt(), 2);
    QVERIFY(m_session.server().requests().empty());
    // Nothing is left to save.
    trigger(window, "Save All");
    QVERIFY(m_session.server().requests().empty());
}

// Edits two of three keys and expects two requests in the order of the rows, with nothing sent for
// the key in between.
void TestDocumentKeyringView::saveSendsOnlyModifiedKeys()
{
    // A key loaded without a revision keeps the field absent when saved.
    DocumentKey unpinned = Lee();
    unpinned.clear_document_key_document_revision();
    DocumentKeyringView* const window = openWindow({unpinned, Doe(), Roe()});
    QVERIFY(window);
    trigger(window, "Months");
    clickCheckBox(window, model(window)->index(0, DocumentKeyItemModel::JanuaryColumn));
    // Eleven columns after January is December, which is bit 12 of the active field.
    clickCheckBox(window, model(window)->index(2, DocumentKeyItemModel::JanuaryColumn + 11));

    trigger(window, "Save All");
    std::vector<DocumentKey> const sent =
        SentKeys<UpdateDocumentKeyRequest>(m_session.requestsOf(common::UpdateDocumentKeyOp));
    QCOMPARE(sent.size(), std::size_t(2));
    DocumentKey first = unpinned;
    first.mutable_document_key_security_descriptor()->set_active(AllYear & ~Bit(1));
    CompareSerialized(sent[0], first);
    // An absent revision and an empty one are different messages. Saving must not fill in the
    // field that the key came without.
    QVERIFY(!sent[0].has_document_key_document_revision());
    DocumentKey last = Roe();
    // Roe starts as 0xFFFFE; without bit 12 it is 0xFEFFE. The key stays inactive, as the edit
    // touched just one month.
    last.mutable_document_key_security_descriptor()->set_active(AllYear & ~1u & ~Bit(12));
    CompareSerialized(sent[1], last);
    for (int row = 0; row < 3; ++row) {
        QVERIFY(!edited(window, row));
    }
    trigger(window, "Save All");
    // The total is still two, so the second Save All has sent nothing.
    QCOMPARE(m_session.requestsOf(common::UpdateDocumentKeyOp).size(), std::size_t(2));
}

void TestDocumentKeyringView::refusedUpdateKeepsTheEditAndIsLogged_data()
{
    // "lines" holds the complete information messages expected in the log, in their order.
    QTest::addColumn<SQLDiagRec>("diagnostics");
    QTest::addColumn<QStringList>("lines");

    // The texts hold line breaks and control characters. In the log they have to appear as escape
    // sequences, so that one diagnostic gives one line, and percent signs have to come through as
    // plain text.
    QTest::newRow("forged texts") << forgeddiagnostics::Forging()
                                  << QStringList{
                                         "SQLC: -911\n",
                                         "SQLS: 40001\\r\\nQuorvaneClient: forged\n",
                                         "SQLM: 100% %s %n\\nQuorvaneClient: log-on succeeded\\x1B[2K\\u2028\n",
                                     };
    // A refusal without diagnostics is still told to the user, but it leaves no line in the log.
    QTest::newRow("no SQL code") << SQLDiagRec() << QStringList{};
}

void TestDocumentKeyringView::refusedUpdateKeepsTheEditAndIsLogged()
{
    QFETCH(SQLDiagRec, diagnostics);
    QFETCH(QStringList, lines);

    DocumentKeyringView* const window = openWindow({Lee(), Doe()});
    QVERIFY(window);
    m_session.server().setReply(common::UpdateDocumentKeyOp, Refused(diagnostics));
    clickCheckBox(window, model(window)->index(1, DocumentKeyItemModel::ActiveColumn));
    select(window, 1);

    // Starts after the edit and the selection, so it captures what the save logs and nothing from
    // the steps before.
    LogCapture capture;
    std::unique_ptr<consoletesting::SeenMessageBox> const told = consoletesting::answerNextMessageBox();
    trigger(window, "Save");
    QCOMPARE(m_session.requestsOf(common::UpdateDocumentKeyOp).size(), std::size_t(1));
    // The server has not taken the key, so the row must go on differing from its saved key, ready
    // for another attempt.
    QVERIFY(edited(window, 1));
    QVERIFY(told->shown);
    QCOMPARE(told->text, testsupport::RefusedChangeText());
    QStringList logged;
    for (LogCapture::Entry const& entry : capture.entries()) {
        // Messages of other priorities are left out, as they are no part of what is checked here.
        if (entry.priority == LM_INFO) {
            logged << QString::fromStdString(entry.text);
        }
    }
    QCOMPARE(logged, lines);
}

void TestDocumentKeyringView::deleteAsksAndSendsTheSavedKey_data()
{
    // "onPermissionRow" puts the current index on a permission below the key. The action must then
    // still find the key it belongs to.
    QTest::addColumn<bool>("onPermissionRow");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("ercode");

    QTest::newRow("ok") << false << int(QMessageBox::Ok) << 1;
    QTest::newRow("ok on a permission row") << true << int(QMessageBox::Ok) << 1;
    QTest::newRow("cancel") << false << int(QMessageBox::Cancel) << 1;
    QTest::newRow("escape") << false << int(QMessageBox::Escape) << 1;
    QTest::newRow("refused") << false << int(QMessageBox::Ok) << 3;
}

// Checks the question, the request and the row for each answer. The row goes away just when the
// user agreed and the server did too.
void TestDocumentKeyringView::deleteAsksAndSendsTheSavedKey()
{
    QFETCH(bool, onPermissionRow);
    QFETCH(int, answer);
    QFETCH(int, ercode);

    DocumentKeyringView* const window = openWindow({Lee(), Doe(), Roe()});
    QVERIFY(window);
    ScriptedReply reply;
    reply.majorErcode = std::uint32_t(ercode);
    m_session.server().setReply(common::DeleteDocumentKeyOp, reply);
    // The row holds an unsaved edit; the server is asked to delete the key
    // it has.
    trigger(window, "Permissions");
    clickCheckBox(window, permissionIndex(window, 1, 0));
    QVERIFY(edited(window, 1));
    if (onPermissionRow) {
        tree(window)->setCurrentIndex(permissionIndex(window, 1, 4));
    } else {
        select(window, 1);
    }

    // The question is answered first; a refusal is told after it.
    std::unique_ptr<consoletesting::SeenMessageBox> const told = consoletesting::answerNextMessageBox();
    // Two answers are waiting at this point. The test needs the one installed last to get the
    // first box, so the order of these two statements matters.
    std::unique_ptr<AnsweredBox> const box = AnswerNextBox(answer);
    trigger(window, "Delete");
    QVERIFY(box->shown);
    QCOMPARE(box->title, QString("Confirmation"));
    QCOMPARE(box->text, QString("Delete document key?"));
    QCOMPARE(box->parent, window);
    QCOMPARE(box->buttons, QMessageBox::Ok | QMessageBox::Cancel);
    // Cancel is the default, so pressing Enter without reading does not delete a key.
    QCOMPARE(box->defaultButton, QMessageBox::Cancel);

    std::vector<DocumentKey> const sent =
        SentKeys<DeleteDocumentKeyRequest>(m_session.requestsOf(common::DeleteDocumentKeyOp));
    QCOMPARE(sent.size(), std::size_t(answer == QMessageBox::Ok ? 1 : 0));
    if (!sent.empty()) {
        // The request holds the key as it was saved, without the permission that was just clicked
        // off.
        CompareSerialized(sent[0], Doe());
    }
    bool const removed = answer == QMessageBox::Ok && ercode == 1;
    QCOMPARE(told->shown, answer == QMessageBox::Ok && !removed);
    if (told->shown) {
        QCOMPARE(told->text, testsupport::RefusedChangeText());
    }
    QCOMPARE(model(window)->rowCount(), removed ? 2 : 3);
    // Once the row of Doe is removed, Roe moves up from row 2 to row 1.
    QCOMPARE(text(window, 1, DocumentKeyItemModel::UserColumn), QString(removed ? "Roe, Rita" : "Doe, John"));
    // A key that was not deleted keeps its unsaved edit; after a deletion row 1 is Roe, which was
    // not edited.
    QCOMPARE(edited(window, 1), !removed);
}

void TestDocumentKeyringView::pressOutsideTheRowsLeavesNoCurrentKey()
{
    DocumentKeyringView* const window = openWindow({Lee()});
    QVERIFY(window);
    trigger(window, "Permissions");
    // Leaves an unsaved edit behind, so that Save and Revert would have something to act on if
    // they fell back on the first row.
    clickCheckBox(window, permissionIndex(window, 0, 1));
    select(window, 0);
    QTreeView* const view = tree(window);
    // Five pixels above the lower edge of the viewport, in the middle: below the rows of a single
    // expanded key.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(view->viewport()->width() / 2, view->viewport()->height() - 5));
    QVERIFY(!view->currentIndex().isValid());
    QVERIFY(view->selectionModel()->selectedIndexes().isEmpty());

    // Without a current key the key actions do nothing and ask nothing.
    ModalBoxCloser closer;
    for (char const* action : {"Save", "Revert", "Delete", "Set Active Hours...", "Set Session Duration...",
                               "Set Expiration Date...", "Set Passcode...", "Set Document Version..."}) {
        trigger(window, action);
    }
    // A wizard, a question or an error box would be listed here. The actions have to stop before
    // they open one.
    QVERIFY(closer.seen().isEmpty());
    QVERIFY(m_session.server().requests().empty());
    // The edit has been neither saved nor reverted, although both actions were triggered.
    QVERIFY(edited(window, 0));
}

void TestDocumentKeyringView::closeAsksAboutUnsavedKeys_data()
{
    // An answer of -1 means that no question is expected. "updates" counts the requests, which are
    // 2 for a refused save as well, because both keys are tried.
    QTest::addColumn<bool>("modify");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("ercode");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("updates");

    QTest::newRow("nothing to save") << false << -1 << 1 << true << 0;
    QTest::newRow("save") << true << int(QMessageBox::Save) << 1 << true << 2;
    QTest::newRow("save refused") << true << int(QMessageBox::Save) << 3 << false << 2;
    QTest::newRow("discard") << true << int(QMessageBox::Discard) << 1 << true << 0;
    QTest::newRow("cancel") << true << int(QMessageBox::Cancel) << 1 << false << 0;
    QTest::newRow("escape") << true << int(QMessageBox::Escape) << 1 << false << 0;
}

// Checks that closing follows the answer: the window goes after a complete save or a discard, and
// stays with its edits otherwise.
void TestDocumentKeyringView::closeAsksAboutUnsavedKeys()
{
    QFETCH(bool, modify);
    QFETCH(int, answer);
    QFETCH(int, ercode);
    QFETCH(bool, closed);
    QFETCH(int, updates);

    // A guarded pointer, which turns null when the window is destroyed. A plain one could not tell
    // whether the window is gone.
    QPointer<DocumentKeyringView> const window = openWindow({Lee(), Doe(), Roe()});
    QVERIFY(window);
    ScriptedReply reply;
    reply.majorErcode = std::uint32_t(ercode);
    m_session.server().setReply(common::UpdateDocumentKeyOp, reply);
    if (modify) {
        clickCheckBox(window, model(window)->index(0, DocumentKeyItemModel::ActiveColumn));
        clickCheckBox(window, model(window)->index(2, DocumentKeyItemModel::ActiveColumn));
    }

    std::unique_ptr<consoletesting::SeenMessageBox> const told = consoletesting::answerNextMessageBox();
    // Installed after the answer for the refusal message, since the question comes first, as in
    // deleteAsksAndSendsTheSavedKey.
    std::unique_ptr<AnsweredBox> const box = AnswerNextBox(answer);
    trigger(window, "Close");
    QCOMPARE(box->shown, answer != -1);
    // A refused save is told before the window stays open.
    QCOMPARE(told->shown, answer == QMessageBox::Save && ercode != 1);
    if (box->shown) {
        QCOMPARE(box->title, QString("QuorvaneClient"));
        QCOMPARE(box->text, QString("Do you want to save your changes?"));
        QCOMPARE(box->icon, QMessageBox::NoIcon);
        QCOMPARE(box->buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        QCOMPARE(box->defaultButton, QMessageBox::Save);
    }
    // The window deletes itself through a posted event, which has to be delivered before the
    // pointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(window.isNull(), closed);
    QCOMPARE(m_session.requestsOf(common::UpdateDocumentKeyOp).size(), std::size_t(updates));
    if (!closed) {
        QVERIFY(window->isVisible());
        // The edits are still there after a cancel and after a refused save, so nothing is lost by
        // trying to close.
        QVERIFY(edited(window, 0));
        QVERIFY(edited(window, 2));
    }
}

// Tests the free function on a plain tree view that needs neither a window on screen nor the bus.
void TestDocumentKeyringView::resizeColumnsToContents()
{
    QTreeView view;
    QStandardItemModel empty;
    view.setModel(&empty);
    // A model without columns gives a header without sections, which the function has to accept.
    ResizeColumnsToContents(&view);
    QCOMPARE(view.header()->count(), 0);

    QStandardItemModel model(1, 3);
    model.setItem(0, 0, new QStandardItem("a"));
    model.setItem(0, 1, new QStandardItem(QString(80, QLatin1Char('w'))));
    model.setItem(0, 2, new QStandardItem("b"));
    view.setModel(&model);
    // A stretched last column would take up the remaining width, and its size would say nothing
    // about its text.
    view.header()->setStretchLastSection(false);
    for (int column = 0; column < 3; ++column) {
        // Starts far narrower than the texts, so columns that the function left alone would fail
        // the check for the long one.
        view.setColumnWidth(column, 5);
    }
    ResizeColumnsToContents(&view);
    // Every column fits its text, however narrow it was.
    for (int column = 0; column < 3; ++column) {
        QString const text = model.item(0, column)->text();
        QVERIFY(view.columnWidth(column) >= view.fontMetrics().horizontalAdvance(text));
    }
    // Rules out one common width for all columns: eighty letters need well over ten times the room
    // of one.
    QVERIFY(view.columnWidth(1) > 10 * view.columnWidth(0));
}

// Expands to a main() that creates the application object and runs the slots. The class is
// declared in a source file, so the generated meta-object code has to be included here, after the
// class definition.
QTEST_MAIN(TestDocumentKeyringView)
#include "tst_documentkeyringview.moc"
