/*
 * Drives the real client windows against a scripted loopback server and checks which keyring and
 * key list windows open, stay, come to the front or close. One bus session serves all tests; each
 * test queues replies by major opcode, then triggers a user action or sends a raw select, and
 * inspects the top-level widgets afterwards. A reply has to be queued before the action that
 * requests it. The browser path lists a home folder, clicks an item and chooses its menu entry,
 * while the raw path skips the browser and sets the purpose, request and reply directly. Windows
 * opened by a test are deleted after it.
 */
#include "client/view/panetesting.h"
#include "support/bussession.h"
#include "support/consoletesting.h"
#include "support/failedchange.h"
#include "support/keytesting.h"

#include "model/documentkeyitemmodel.h"
#include "model/folderkeyitemmodel.h"
#include "view/consoleview.h"
#include "view/documentbrowserview.h"
#include "view/documentkeyringview.h"
#include "view/documentkeysview.h"
#include "view/folderkeyringview.h"
#include "view/folderkeysview.h"
#include "view/mainpanelistwidget.h"
#include "view/sidepanelistwidget.h"

#include "core/lib/registry.h"
#include "core/proxy/documentkeywriter.h"
#include "core/proxy/folderkeywriter.h"
#include "core/proxy/keyclock.h"
#include "gui/lib/itemdata.h"
#include "testserver/testserver.h"

#include "selectdocumentkeyreply.pb.h"
#include "selectdocumentkeyrequest.pb.h"
#include "selectdocumentreply.pb.h"
#include "selectfolderkeyreply.pb.h"
#include "selectfolderkeyrequest.pb.h"
#include "selectfolderreply.pb.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QSettings>
#include <QTranslator>
#include <QTreeView>
#include <QtTest>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace consoletesting;
using testserver::ScriptedReply;
using testsupport::MenuAction;

namespace {

// The logged-on user, who also owns the folder and document listed in the browser. The two holders
// have other ids, so keys made for them belong to somebody else.
const std::uint32_t UserId = 100001;
const std::uint32_t SessionId = 7171;
const std::uint32_t FirstHolderId = 100002;
const std::uint32_t SecondHolderId = 100003;

// Runs `shown` on every widget the application shows while it lives.
class ShowWatch : public QObject
{
public:
    // Installing on the application object lets the filter see events for every object of the GUI
    // thread. Qt drops the filter when this object is destroyed, so a local ShowWatch observes
    // only its own scope.
    explicit ShowWatch(std::function<void(QWidget*)> shown)
        : m_shown(std::move(shown))
    {
        qApp->installEventFilter(this);
    }

protected:
    // Runs before the widget itself handles the event, so the callback sees the application state
    // at the moment of showing. Returning false lets the event go on to the widget; returning true
    // would swallow it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // QWindow objects receive Show events as well, so without the widget check the static cast
        // below would be applied to objects that are not widgets.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            m_shown(static_cast<QWidget*>(watched));
        }
        return false;
    }

private:
    std::function<void(QWidget*)> m_shown;
};

// Picks the opcode, message types and menu row in the helpers. The declaration order matters for
// sorting: documents come before folders in OpenKeyrings.
enum class Kind
{
    Document,
    Folder,
};

// Builds a key of one holder for one document. The holder id doubles as the last name, so keys of
// 100002 and 100003 differ in name as well as in id. No document name is set here; the name a
// keyring window shows has to come from the request.
DocumentKey MakeDocumentKey(std::uint32_t documentId, std::uint32_t holderId)
{
    DocumentKey key;
    *key.mutable_document_key_security_descriptor() = keytesting::UsableDescriptor();
    DocumentKeyWriter writer(key);
    writer.setDocumentId(documentId);
    writer.setUserId(holderId);
    writer.setUserFirstName("Holder");
    writer.setUserLastName(std::to_string(holderId));
    return key;
}

// The folder counterpart of MakeDocumentKey, with the same naming of holders and likewise no
// folder name.
FolderKey MakeFolderKey(std::uint32_t folderId, std::uint32_t holderId)
{
    FolderKey key;
    *key.mutable_folder_key_security_descriptor() = keytesting::UsableDescriptor();
    FolderKeyWriter writer(key);
    writer.setFolderId(folderId);
    writer.setUserId(holderId);
    writer.setUserFirstName("Holder");
    writer.setUserLastName(std::to_string(holderId));
    return key;
}

// The keyring windows open, of either kind, as (kind, object id, name, rows)
// in a stable order: top-level widgets come in no fixed order.
struct Keyring
{
    Kind kind;
    std::uint32_t id;
    QString name;
    int rows;

    // Compares all four fields, so a window with the right object but a wrong name or row count
    // fails a test.
    bool operator==(Keyring const& other) const
    {
        return kind == other.kind && id == other.id && name == other.name && rows == other.rows;
    }
    // Orders by kind and then id only; name and rows play no part. Two windows for the same object
    // would be equivalent here, but both stay in the list, so an unwanted second window still
    // makes a comparison fail.
    bool operator<(Keyring const& other) const { return std::tie(kind, id) < std::tie(other.kind, other.id); }
};
using Keyrings = std::vector<Keyring>;

// Takes a snapshot from the live windows on each call: the rows are counted in the view's item
// model, not taken from the reply. Comparing snapshots before and after an action shows whether it
// opened, closed or refilled anything.
Keyrings OpenKeyrings()
{
    Keyrings keyrings;
    for (DocumentKeyringView* view : openWindows<DocumentKeyringView>()) {
        keyrings.push_back({Kind::Document, view->getDocumentId(), view->getDocumentName(),
                            view->getDocumentKeyItemModel()->rowCount()});
    }
    for (FolderKeyringView* view : openWindows<FolderKeyringView>()) {
        keyrings.push_back(
            {Kind::Folder, view->getFolderId(), view->getFolderName(), view->getFolderKeyItemModel()->rowCount()});
    }
    // Expected lists in the tests must be written in this order, for example document 21 before
    // document 99.
    std::sort(keyrings.begin(), keyrings.end());
    return keyrings;
}

// The open windows whose class is exactly T, not one derived from it.
template <typename T>
int CountExactly()
{
    // Hidden windows are counted too, since topLevelWidgets() lists every parentless window that
    // exists. A count of zero therefore means the windows are destroyed, not merely closed, which
    // is why the log-off test processes deferred deletes before counting.
    int count = 0;
    for (QWidget const* window : QApplication::topLevelWidgets()) {
        // Each class with Q_OBJECT has its own static meta-object, so comparing addresses tells a
        // class from its subclasses, where qobject_cast or inherits() would accept both.
        if (window->metaObject() == &T::staticMetaObject) {
            ++count;
        }
    }
    return count;
}

} // namespace

// QTest::addColumn and QFETCH pass values through QVariant and need these declarations, which have
// to stand outside any namespace and before the first use of the types.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(testserver::ScriptedReply)
Q_DECLARE_METATYPE(Keyring)
Q_DECLARE_METATYPE(Keyrings)
Q_DECLARE_METATYPE(std::string)

namespace QTest {
// Gives QCOMPARE a readable text when two lists differ, such as: folder 12 "Projects" 1 rows. It
// has to be visible before the first QCOMPARE of Keyrings.
template <>
char* toString(Keyrings const& keyrings)
{
    QStringList texts;
    for (Keyring const& keyring : keyrings) {
        texts << QString("%1 %2 \"%3\" %4 rows")
                     .arg(keyring.kind == Kind::Document ? "document" : "folder")
                     .arg(keyring.id)
                     .arg(keyring.name)
                     .arg(keyring.rows);
    }
    // Qt Test releases the result with delete[], so the text must be a copy made by qstrdup, not a
    // pointer into the temporary byte array.
    return qstrdup(qPrintable(texts.join("; ")));
}
} // namespace QTest

// The managers of the keyring and key list windows on the whole bus, every
// exchange going to the loopback test server: keyrings opened and raised
// from a document browser's keyring requests and only from those, key list
// windows opened from the console, and the console's log-off closing them.
class TestKeyWindowManagers : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these four by name. The first and last run once for the whole class, init()
    // and cleanup() around every data row, so the session is shared while recorded requests and
    // opened windows are not.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void browserOpensKeyringOfEachObjectOnce_data();
    void browserOpensKeyringOfEachObjectOnce();
    void failedKeyringIsToldByItsBrowser_data();
    void failedKeyringIsToldByItsBrowser();
    void onlyKeyringRepliesOpenKeyrings_data();
    void onlyKeyringRepliesOpenKeyrings();
    void closedKeyringOpensAgain();
    void keyringFillsUnderTheWaitCursor_data();
    void keyringFillsUnderTheWaitCursor();
    void consoleOpensOneMoreKeyListEachTime_data();
    void consoleOpensOneMoreKeyListEachTime();
    void logOffClosesKeyListsAndWaitsForUnsavedKeyring();

private:
    // Returns the browser that the console has just opened, or null when none appeared; callers
    // check for null before using it.
    DocumentBrowserView* openBrowser();
    // Lists the home folder of the browser with the folder "Projects" (12)
    // and the document "Plan" (21), then asks for the keyring of the item
    // on that row, answered with these keys.
    void openKeyringFromBrowser(DocumentBrowserView* browser, Kind kind, int keyCount);
    // The same, answered as scripted.
    void openKeyringFromBrowser(DocumentBrowserView* browser, Kind kind, ScriptedReply const& answer);
    // Queues one reply holding these records for the given opcode. Passing the generated add_
    // method lets the compiler deduce both the reply and the record type, so one template serves
    // the folder and the document list.
    template <typename Reply, typename Record>
    void script(common::Opcode majorOpcode, std::vector<Record> const& records, Record* (Reply::*add)());
    // Sends a keyring select as a browser sends it, answered by the server
    // with these error codes and reply bytes.
    void sendSelect(Kind kind,
                    common::Opcode minorOpcode,
                    std::string const& request,
                    std::uint32_t majorErcode,
                    std::string const& reply);
    void triggerConsoleAction(QString const& text);

    // Handed to PrepareApplication by the test class and kept as a member, so that it lives as
    // long as all the tests do.
    QTranslator m_translator;
    testsupport::BusSession m_session;
};

// Fixes everything that could differ between machines, namely settings, time zone and clock,
// before the session starts and the first windows are created.
void TestKeyWindowManagers::initTestCase()
{
    QVERIFY(testsupport::PrepareApplication(m_translator));
    RegisterRecordTypes();
    // Leftover settings of an earlier run must not influence the windows opened here.
    QSettings().clear();
    // The value is a POSIX zone specification with offset zero. The C library takes over a changed
    // TZ only through tzset(), so the two lines belong together.
    qputenv("TZ", "UTC0");
    tzset();
    KeyClock::setUniversalTime(boost::posix_time::time_from_string(keytesting::Now));
    QVERIFY(m_session.start(UserId, SessionId));
    // Starting the session has to leave a console open, because triggerConsoleAction looks up
    // every console entry in it.
    QVERIFY(!openWindows<ConsoleView>().isEmpty());
}

// Request counts in a test start from zero only because of this; the session and its server carry
// over from the previous row.
void TestKeyWindowManagers::init()
{
    m_session.server().clearRequests();
}

void TestKeyWindowManagers::cleanup()
{
    // A window takes its menus, which are top-level widgets too, with it.
    QList<QPointer<AbstractViewWindow>> windows;
    // The windows are collected first and deleted afterwards, since deleting one changes the set
    // of top-level widgets and may take others with it.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        AbstractViewWindow* const view = qobject_cast<AbstractViewWindow*>(window);
        // The console and the session's own window belong to the shared session, and later tests
        // still need them.
        if (view && !qobject_cast<ConsoleView*>(view) && view != &m_session.window()) {
            windows << view;
        }
    }
    // The QPointer turns null if an earlier deletion already destroyed this window, and deleting
    // null does nothing.
    for (QPointer<AbstractViewWindow> const& window : windows) {
        delete window.data();
    }
}

void TestKeyWindowManagers::cleanupTestCase()
{
    m_session.stop();
    KeyClock::useSystemClock();
}

DocumentBrowserView* TestKeyWindowManagers::openBrowser()
{
    // Remembers the browsers already open, so that the new one is recognised by its absence from
    // this list and not by its position.
    QList<DocumentBrowserView*> const before = openWindows<DocumentBrowserView>();
    triggerConsoleAction("Document Browser...");
    for (DocumentBrowserView* browser : openWindows<DocumentBrowserView>()) {
        if (!before.contains(browser)) {
            return browser;
        }
    }
    return nullptr;
}

void TestKeyWindowManagers::triggerConsoleAction(QString const& text)
{
    // value(0) yields null on an empty list instead of asserting. QVERIFY2 returns only from this
    // helper and marks the test as failed; openBrowser then finds no new window and returns null
    // to its caller.
    QAction* const action = findAction(openWindows<ConsoleView>().value(0), text);
    QVERIFY2(action, qPrintable(text));
    // Enabled by the log-on, which this test leaves out.
    action->setEnabled(true);
    // A disabled action would emit nothing here. Callers examine the windows as soon as this
    // returns, without waiting.
    action->trigger();
}

template <typename Reply, typename Record>
void TestKeyWindowManagers::script(common::Opcode majorOpcode,
                                   std::vector<Record> const& records,
                                   Record* (Reply::*add)())
{
    Reply reply;
    for (Record const& record : records) {
        *(reply.*add)() = record;
    }
    // The error codes keep their defaults; sendSelect is the helper for replies with a chosen
    // code.
    ScriptedReply scripted;
    scripted.reply = reply.SerializeAsString();
    m_session.server().queueReply(majorOpcode, scripted);
}

void TestKeyWindowManagers::openKeyringFromBrowser(DocumentBrowserView* browser, Kind kind, int keyCount)
{
    // keyCount shortens this list: 0 leaves no holder, 1 leaves 100002, 2 keeps both. A larger
    // count would append holders with id 0, so callers stay within 0 to 2.
    std::vector<std::uint32_t> holders{FirstHolderId, SecondHolderId};
    holders.resize(keyCount);
    ScriptedReply answer;
    // The object ids 21 and 12 must match those of the document and folder that the other overload
    // lists in the browser.
    if (kind == Kind::Document) {
        SelectDocumentKeyReply keys;
        for (std::uint32_t holder : holders) {
            *keys.add_document_key() = MakeDocumentKey(21, holder);
        }
        answer.reply = keys.SerializeAsString();
    } else {
        SelectFolderKeyReply keys;
        for (std::uint32_t holder : holders) {
            *keys.add_folder_key() = MakeFolderKey(12, holder);
        }
        answer.reply = keys.SerializeAsString();
    }
    openKeyringFromBrowser(browser, kind, answer);
}

// Walks the user's path: click the home folder, click the item in the main pane, choose the menu
// entry. It may be called repeatedly on one browser, because it queues fresh list replies each
// time before clicking the home folder again.
void TestKeyWindowManagers::openKeyringFromBrowser(DocumentBrowserView* browser, Kind kind, ScriptedReply const& answer)
{
    Folder projects;
    projects.set_folder_id(12);
    projects.set_folder_user_id(UserId);
    projects.set_folder_name("Projects");
    Document plan;
    plan.set_document_id(21);
    plan.set_document_user_id(UserId);
    plan.set_document_name("Plan");
    // Both lists must be queued before the click below, which is what makes the browser ask for
    // the contents of the home folder.
    script(common::SelectFolderOp, std::vector<Folder>{projects}, &SelectFolderReply::add_folder);
    script(common::SelectDocumentOp, std::vector<Document>{plan}, &SelectDocumentReply::add_document);
    SidePaneListWidget* const side = browser->findChild<SidePaneListWidget*>();
    QVERIFY(side);
    // The home folder is found by its item type, so the test does not depend on its row in the
    // side pane.
    for (int row = 0; row < side->count(); ++row) {
        if (side->item(row)->type() == HomeFolderType) {
            panetesting::Click(*side, side->item(row));
        }
    }
    MainPaneListWidget* const main = browser->findChild<MainPaneListWidget*>();
    // One folder and one document are expected. The check directly after the click also proves
    // that both replies have been handled, so the rows used below exist.
    QVERIFY(main && main->count() == 2);

    m_session.server().queueReply(kind == Kind::Document ? common::SelectDocumentKeyOp : common::SelectFolderKeyOp,
                                  answer);
    // The folder stands above the document in the main pane: row 0 is "Projects" and row 1 is
    // "Plan".
    int const row = kind == Kind::Folder ? 0 : 1;
    panetesting::Click(*main, main->item(row));
    // Looked up after the click on the item, because the entry has to be enabled for the current
    // selection.
    QAction* const open = MenuAction(browser, "Open Keyring...");
    QVERIFY(open && open->isEnabled());
    open->trigger();
}

// Bypasses the browser, which allows combinations a browser would not produce: a purpose of the
// other kind, an unreadable request, or an object that no browser lists. The major opcode follows
// from the kind, the minor opcode states the purpose.
void TestKeyWindowManagers::sendSelect(Kind kind,
                                       common::Opcode minorOpcode,
                                       std::string const& request,
                                       std::uint32_t majorErcode,
                                       std::string const& reply)
{
    ScriptedReply scripted;
    scripted.majorErcode = majorErcode;
    scripted.reply = reply;
    common::Opcode const majorOpcode = kind == Kind::Document ? common::SelectDocumentKeyOp : common::SelectFolderKeyOp;
    // Queued before sending, so that the answer is ready when the server receives the request.
    m_session.server().queueReply(majorOpcode, scripted);
    m_session.window().sendRaw(majorOpcode, minorOpcode, request);
}

void TestKeyWindowManagers::browserOpensKeyringOfEachObjectOnce_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("keyCount");
    QTest::addColumn<Keyring>("opened");

    // The last column gives the window expected after the first request. Its row count equals
    // keyCount, also for zero keys: an empty keyring still opens a window.
    QTest::newRow("a document with two keys") << Kind::Document << 2 << Keyring{Kind::Document, 21, "Plan", 2};
    QTest::newRow("a document without keys") << Kind::Document << 0 << Keyring{Kind::Document, 21, "Plan", 0};
    QTest::newRow("a folder with one key") << Kind::Folder << 1 << Keyring{Kind::Folder, 12, "Projects", 1};
    QTest::newRow("a folder without keys") << Kind::Folder << 0 << Keyring{Kind::Folder, 12, "Projects", 0};
}

// The user asks a browser for the keyring of an item: the reply opens its
// window with the keys; asking again raises that window, which keeps its
// rows, and opens no second one; another object opens a window of its own.
void TestKeyWindowManagers::browserOpensKeyringOfEachObjectOnce()
{
    QFETCH(Kind, kind);
    QFETCH(int, keyCount);
    QFETCH(Keyring, opened);

    DocumentBrowserView* const browser = openBrowser();
    QVERIFY(browser);
    openKeyringFromBrowser(browser, kind, keyCount);
    QCOMPARE(OpenKeyrings(), Keyrings{opened});
    QList<QWidget*> keyringWindows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Matching by class name through the meta-object covers the document and the folder
        // keyring with one test, as both inherit from KeyringView.
        if (window->inherits("KeyringView")) {
            keyringWindows << window;
        }
    }
    QCOMPARE(keyringWindows.size(), 1);
    QWidget* const keyring = keyringWindows.front();
    QVERIFY(keyring->isVisible());
    // A keyring without a parent is a window in its own right and does not get destroyed along
    // with the browser that asked for it.
    QVERIFY(!keyring->parentWidget());

    // The browser is brought to the front first. Otherwise the keyring could still be active from
    // its opening, and the check for raising it would pass without anything being raised.
    browser->activateWindow();
    // The window system may report activation later, so this polls instead of comparing once.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(browser));
    // This answer always holds two keys, so a refilled window would show up: the folder keyring
    // opened with one key has to stay at one row, and an empty one at zero.
    openKeyringFromBrowser(browser, kind, 2);
    QCOMPARE(OpenKeyrings(), Keyrings{opened});
    QTRY_COMPARE(QApplication::activeWindow(), keyring);

    // Another object of the same kind: a second window.
    std::uint32_t const otherId = 99;
    // Sent without the browser, which lists only objects 12 and 21. The name "Other" is set in the
    // request alone, so finding it in the window shows that the name is taken from there.
    if (kind == Kind::Document) {
        SelectDocumentKeyRequest request;
        request.set_document_id(otherId);
        request.set_document_name("Other");
        SelectDocumentKeyReply reply;
        *reply.add_document_key() = MakeDocumentKey(otherId, FirstHolderId);
        sendSelect(kind, common::OpenDocumentKeyringOp, request.SerializeAsString(), common::NoEr,
                   reply.SerializeAsString());
    } else {
        SelectFolderKeyRequest request;
        request.set_folder_id(otherId);
        request.set_folder_name("Other");
        SelectFolderKeyReply reply;
        *reply.add_folder_key() = MakeFolderKey(otherId, FirstHolderId);
        sendSelect(kind, common::OpenFolderKeyringOp, request.SerializeAsString(), common::NoEr,
                   reply.SerializeAsString());
    }
    // Id 99 is above 12 and 21, so the second keyring sorts behind the first within the same kind,
    // as written here.
    QCOMPARE(OpenKeyrings(), (Keyrings{opened, Keyring{kind, otherId, "Other", 1}}));
}

// Each row: the keyring asked for, how the server answers, whether its
// window was open before, and what is written to the log.
void TestKeyWindowManagers::failedKeyringIsToldByItsBrowser_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<ScriptedReply>("answer");
    QTest::addColumn<bool>("openBefore");
    QTest::addColumn<QStringList>("logged");

    ScriptedReply const refused = testsupport::RefusedReply();
    ScriptedReply unreadable;
    // These two bytes begin a field whose length is cut short, so protobuf refuses to parse the
    // reply.
    unreadable.reply = std::string("\x0a\xff", 2);
    ScriptedReply const none = testsupport::NoReply();
    ScriptedReply const brokenOff = testsupport::BrokenOffReply();
    // The logged texts are regular expressions anchored at both ends; dots and parentheses are
    // escaped to match literally.
    QString const documentNotOpen("^The keyring of document 21 did not open\\.$");
    QString const folderNotOpen("^The keyring of folder 12 did not open\\.$");

    // A refused or unreadable list logs two lines, first the reason and then that the keyring did
    // not open.
    QTest::newRow("document keyring refused")
        << Kind::Document << refused << false
        << QStringList{"^The keyring of document 21 could not be listed: error codes \\(3, 1\\)\\.$", documentNotOpen};
    QTest::newRow("document keyring unreadable")
        << Kind::Document << unreadable << false
        << QStringList{"^The keyring of document 21 could not be listed: its reply does not parse\\.$",
                       documentNotOpen};
    QTest::newRow("folder keyring without a reply")
        << Kind::Folder << none << false
        << QStringList{"^The keyring of folder 12 could not be listed: error codes \\(2147483646, 0\\)\\.$",
                       folderNotOpen};
    // Here only the closing line is expected, without a separate one giving a reason.
    QTest::newRow("folder keyring broken off after the header")
        << Kind::Folder << brokenOff << false << QStringList{folderNotOpen};
    // With the window already open nothing may be logged, since the failed answer has no
    // consequence for the user.
    QTest::newRow("document keyring refused while it is open") << Kind::Document << refused << true << QStringList();
    QTest::newRow("folder keyring unreadable while it is open") << Kind::Folder << unreadable << true << QStringList();
}

// A keyring the server does not list opens no window, and the browser that
// asked for it says so once in a box: the user chose Open Keyring, and no
// bus delivery is running. A keyring already open comes to the front
// however the server answered, as it does on success: its rows are its own.
void TestKeyWindowManagers::failedKeyringIsToldByItsBrowser()
{
    QFETCH(Kind, kind);
    QFETCH(ScriptedReply, answer);
    QFETCH(bool, openBefore);
    QFETCH(QStringList, logged);

    DocumentBrowserView* const browser = openBrowser();
    QVERIFY(browser);
    if (openBefore) {
        openKeyringFromBrowser(browser, kind, 1);
        // As in the test of repeated opening, the browser must be active first so that raising the
        // keyring can be observed.
        browser->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(browser));
    }
    Keyrings const before = OpenKeyrings();
    // Guards the setup: without it, a keyring that failed to open beforehand would go unnoticed,
    // as the later comparison only looks for a change.
    QCOMPARE(int(before.size()), openBefore ? 1 : 0);

    // Must be registered before the request. Besides hiding the expected warnings, ignoreMessage
    // fails the test if one of them never arrives.
    for (QString const& line : logged) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(line));
    }
    // Armed before the request because a modal box runs its own event loop and would otherwise
    // block the test inside the call below. The returned object must stay alive, as it is read
    // afterwards.
    std::unique_ptr<SeenMessageBox> const box = answerNextMessageBox();
    openKeyringFromBrowser(browser, kind, answer);

    QCOMPARE(OpenKeyrings(), before);
    // The box appears exactly when no window was open: a raised keyring is answer enough, while a
    // missing one has to be explained.
    QCOMPARE(box->shown, !openBefore);
    if (openBefore) {
        QTRY_VERIFY(QApplication::activeWindow() && QApplication::activeWindow()->inherits("KeyringView"));
    } else {
        QCOMPARE(box->text, QString("The list could not be read from the server. Please try again."));
        // A parent ties the box to a window instead of leaving it free-standing.
        QVERIFY(box->hasParent);
    }
}

void TestKeyWindowManagers::onlyKeyringRepliesOpenKeyrings_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<common::Opcode>("minorOpcode");
    QTest::addColumn<bool>("requestParses");
    QTest::addColumn<std::uint32_t>("majorErcode");
    QTest::addColumn<bool>("replyParses");
    QTest::addColumn<Keyrings>("opened");

    // Qt Test checks the type of each value against its column when a row is filled. Hence the
    // typed copies, the explicit Opcode conversions and the suffix in 3u, instead of plain
    // enumerators and literals.
    std::uint32_t const ok = common::NoEr;
    common::Opcode const documentKeyring = common::OpenDocumentKeyringOp;
    common::Opcode const folderKeyring = common::OpenFolderKeyringOp;
    QTest::newRow("document keyring") << Kind::Document << documentKeyring << true << ok << true
                                      << Keyrings{{Kind::Document, 7, "Budget", 1}};
    QTest::newRow("document keys listed by a browser")
        << Kind::Document << common::Opcode(common::ListDocumentKeysOp) << true << ok << true << Keyrings();
    // The major opcode asks for document keys but the purpose is that of folder keyrings, so
    // neither kind of window may open. The matching folder row crosses them the other way round.
    QTest::newRow("document keys for the folder keyring's purpose")
        << Kind::Document << folderKeyring << true << ok << true << Keyrings();
    QTest::newRow("document keyring refused") << Kind::Document << documentKeyring << true << 3u << true << Keyrings();
    // The object's name is known only from the request, so readable keys alone are not enough to
    // open a window.
    QTest::newRow("document keyring request unreadable")
        << Kind::Document << documentKeyring << false << ok << true << Keyrings();
    QTest::newRow("document keyring reply unreadable")
        << Kind::Document << documentKeyring << true << ok << false << Keyrings();
    QTest::newRow("folder keyring") << Kind::Folder << folderKeyring << true << ok << true
                                    << Keyrings{{Kind::Folder, 7, "Budget", 1}};
    QTest::newRow("folder keys listed by a browser")
        << Kind::Folder << common::Opcode(common::ListFolderKeysOp) << true << ok << true << Keyrings();
    QTest::newRow("folder keys for the document keyring's purpose")
        << Kind::Folder << documentKeyring << true << ok << true << Keyrings();
    QTest::newRow("folder keyring refused") << Kind::Folder << folderKeyring << true << 3u << true << Keyrings();
    QTest::newRow("folder keyring request unreadable")
        << Kind::Folder << folderKeyring << false << ok << true << Keyrings();
    QTest::newRow("folder keyring reply unreadable")
        << Kind::Folder << folderKeyring << true << ok << false << Keyrings();
}

// The same selects list keys in the browsers: only the keyring's purpose,
// answered with success and readable records, opens a window.
void TestKeyWindowManagers::onlyKeyringRepliesOpenKeyrings()
{
    QFETCH(Kind, kind);
    QFETCH(common::Opcode, minorOpcode);
    QFETCH(bool, requestParses);
    QFETCH(std::uint32_t, majorErcode);
    QFETCH(bool, replyParses);
    QFETCH(Keyrings, opened);

    // Both messages are built in valid form first; the data row then decides which of them is
    // replaced by unreadable bytes. Each failing row thus departs from the successful one in a
    // single respect.
    std::string request;
    std::string reply;
    if (kind == Kind::Document) {
        SelectDocumentKeyRequest select;
        select.set_document_id(7);
        select.set_document_name("Budget");
        request = select.SerializeAsString();
        SelectDocumentKeyReply keys;
        *keys.add_document_key() = MakeDocumentKey(7, FirstHolderId);
        reply = keys.SerializeAsString();
    } else {
        SelectFolderKeyRequest select;
        select.set_folder_id(7);
        select.set_folder_name("Budget");
        request = select.SerializeAsString();
        SelectFolderKeyReply keys;
        *keys.add_folder_key() = MakeFolderKey(7, FirstHolderId);
        reply = keys.SerializeAsString();
    }
    // A field 1 announcing more bytes than follow parses as no record.
    std::string const unreadable("\x0a\xff", 2);
    sendSelect(kind, minorOpcode, requestParses ? request : unreadable, majorErcode, replyParses ? reply : unreadable);

    QCOMPARE(OpenKeyrings(), opened);
}

// A keyring window that is closing is no longer open: a new request for the
// same object opens a new window, not the one on its way out.
void TestKeyWindowManagers::closedKeyringOpensAgain()
{
    SelectFolderKeyRequest select;
    select.set_folder_id(7);
    select.set_folder_name("Budget");
    sendSelect(Kind::Folder, common::OpenFolderKeyringOp, select.SerializeAsString(), common::NoEr, std::string());
    QList<FolderKeyringView*> const first = openWindows<FolderKeyringView>();
    QCOMPARE(first.size(), 1);
    // The QPointer becomes null once the window is really destroyed, which a plain pointer could
    // not show.
    QPointer<FolderKeyringView> const closing = first.front();
    QVERIFY(closing->close());

    // Sent before the deferred deletes are processed, so the closed window may still exist as an
    // object for folder 7 while the manager looks for one to raise.
    sendSelect(Kind::Folder, common::OpenFolderKeyringOp, select.SerializeAsString(), common::NoEr, std::string());
    // deleteLater() normally takes effect when control returns to the event loop, which does not
    // happen inside a test function; the pending deletes are therefore carried out explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(!closing);
    QList<FolderKeyringView*> const reopened = openWindows<FolderKeyringView>();
    QCOMPARE(reopened.size(), 1);
    QVERIFY(reopened.front()->isVisible());
    QCOMPARE(reopened.front()->getFolderId(), 7u);
}

void TestKeyWindowManagers::keyringFillsUnderTheWaitCursor_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("document keyring") << Kind::Document;
    QTest::newRow("folder keyring") << Kind::Folder;
}

// A keyring of many keys takes a while to fill: the wait cursor shows from
// the reply until its window is shown, and is gone afterwards.
void TestKeyWindowManagers::keyringFillsUnderTheWaitCursor()
{
    QFETCH(Kind, kind);
    // Holds one entry for each showing of a keyring window: the shape of the override cursor at
    // that moment, or -1 if none was set. It is declared before the watch, so the reference
    // captured by the watch stays valid until the watch is gone.
    QList<int> shownUnder;
    ShowWatch const watch([&shownUnder](QWidget* window) {
        if (window->inherits("KeyringView")) {
            QCursor const* const cursor = QApplication::overrideCursor();
            shownUnder << (cursor ? int(cursor->shape()) : -1);
        }
    });
    if (kind == Kind::Document) {
        SelectDocumentKeyRequest request;
        request.set_document_id(7);
        request.set_document_name("Budget");
        SelectDocumentKeyReply reply;
        *reply.add_document_key() = MakeDocumentKey(7, FirstHolderId);
        sendSelect(kind, common::OpenDocumentKeyringOp, request.SerializeAsString(), common::NoEr,
                   reply.SerializeAsString());
    } else {
        SelectFolderKeyRequest request;
        request.set_folder_id(7);
        request.set_folder_name("Budget");
        SelectFolderKeyReply reply;
        *reply.add_folder_key() = MakeFolderKey(7, FirstHolderId);
        sendSelect(kind, common::OpenFolderKeyringOp, request.SerializeAsString(), common::NoEr,
                   reply.SerializeAsString());
    }
    // A single entry is expected, so this also fails if the window is shown twice or not at all.
    QCOMPARE(shownUnder, QList<int>{int(Qt::WaitCursor)});
    // overrideCursor() returns null only when the cursor stack is empty, so each cursor set while
    // filling must have been restored.
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

// The flag tells which key list class and which opcodes belong to the console entry; the title is
// compared as a prefix only.
void TestKeyWindowManagers::consoleOpensOneMoreKeyListEachTime_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("documents");
    QTest::addColumn<QString>("title");

    QTest::newRow("document keys") << "My Document Keyring..." << true << "My Document Keyring";
    QTest::newRow("folder keys") << "My Folder Keyring..." << false << "My Folder Keyring";
}

// Each choice of the console's entry opens one more key list window, which
// loads its keys from the server at once.
void TestKeyWindowManagers::consoleOpensOneMoreKeyListEachTime()
{
    QFETCH(QString, action);
    QFETCH(bool, documents);
    QFETCH(QString, title);

    // The major opcode names the kind of keys to load, and the minor one marks the request as
    // coming from a new key list window.
    common::Opcode const select = documents ? common::SelectDocumentKeyOp : common::SelectFolderKeyOp;
    common::Opcode const purpose = documents ? common::NewDocumentKeysOp : common::NewFolderKeysOp;
    // In the first pass one window and one request are expected, in the second two of each, while
    // the other class stays at zero. The requests add up because only init() clears them.
    for (int opened = 1; opened <= 2; ++opened) {
        triggerConsoleAction(action);
        QCOMPARE(CountExactly<DocumentKeysView>(), documents ? opened : 0);
        QCOMPARE(CountExactly<FolderKeysView>(), documents ? 0 : opened);
        std::vector<testserver::RecordedRequest> const loads = m_session.requestsOf(select);
        QCOMPARE(loads.size(), std::size_t(opened));
        QCOMPARE(loads.back().header.minorOpcode, std::uint32_t(purpose));
    }
    for (QWidget const* window : QApplication::topLevelWidgets()) {
        if (window->inherits("DocumentKeysView")) {
            QVERIFY(window->isVisible());
            QVERIFY(window->windowTitle().startsWith(title));
        }
    }
}

// Log-off closes every key list window, and asks about the unsaved edits of
// a keyring window: kept, they keep the window open and the user logged on.
void TestKeyWindowManagers::logOffClosesKeyListsAndWaitsForUnsavedKeyring()
{
    triggerConsoleAction("My Document Keyring...");
    triggerConsoleAction("My Folder Keyring...");
    SelectFolderKeyRequest select;
    select.set_folder_id(7);
    select.set_folder_name("Budget");
    SelectFolderKeyReply keys;
    *keys.add_folder_key() = MakeFolderKey(7, FirstHolderId);
    sendSelect(Kind::Folder, common::OpenFolderKeyringOp, select.SerializeAsString(), common::NoEr,
               keys.SerializeAsString());
    // value(0) gives null if no keyring opened, which the next line turns into a test failure
    // instead of an invalid access.
    QPointer<FolderKeyringView> const keyring = openWindows<FolderKeyringView>().value(0);
    QVERIFY(keyring);
    // The key is made inactive in the window and not saved.
    FolderKeyItemModel* const model = keyring->getFolderKeyItemModel();
    // The edit is what makes the log-off ask; a keyring without changes would give no reason for
    // the question. setData must report success, or the rest of the test would rest on nothing.
    QVERIFY(model->setData(model->index(0, FolderKeyItemModel::ActiveColumn), Qt::Unchecked, Qt::CheckStateRole));
    // Minimized on purpose, so that the check further down can show the window being restored when
    // its question comes up.
    keyring->showMinimized();
    // Drops the loads of the two key lists, so that any request found at the end was caused by the
    // log-off.
    m_session.server().clearRequests();

    bool asked = false;
    // Armed in advance, because the log-off waits inside the modal box until a button is clicked.
    // Cancel stands for the user who keeps the edits and stays logged on.
    std::unique_ptr<ModalAnswer> const cancel = answerNextModal<QMessageBox>([&asked](QMessageBox* box) {
        asked = true;
        box->button(QMessageBox::Cancel)->click();
    });
    triggerConsoleAction("Log Off");
    // Carries out the pending deletes of the closed lists, which CountExactly would otherwise
    // still count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(asked);
    QCOMPARE(CountExactly<DocumentKeysView>(), 0);
    QCOMPARE(CountExactly<FolderKeysView>(), 0);
    // The QPointer being set shows that the keyring survived the deletes above, and so the model
    // pointer used below is still valid.
    QVERIFY(keyring);
    QVERIFY(keyring->isVisible());
    QVERIFY(!keyring->isMinimized());
    QCOMPARE(model->data(model->index(0, FolderKeyItemModel::ActiveColumn), Qt::CheckStateRole).toInt(),
             int(Qt::Unchecked));
    // The registered user is unchanged and the server received nothing, so the cancelled log-off
    // neither saved the edit nor ended the session.
    QCOMPARE(TheRegistry::instance()->getUserId(), UserId);
    QVERIFY(m_session.server().requests().empty());
}

// Generates main() with the application object the widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(TestKeyWindowManagers)
#include "tst_keywindowmanagers.moc"
