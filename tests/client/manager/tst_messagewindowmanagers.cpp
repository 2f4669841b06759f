/*
 * Checks on a live bus session that a request to open a message leads to an editor for the user's
 * own message and to a reader for another author's, and that a second request raises the window
 * already there. The session and its loopback server start once and serve every test, so each data
 * row begins by clearing the recorded requests and ends by deleting the windows. Requests enter
 * through the session's window, and the results are read back from the open top-level windows.
 * Closed windows linger until Qt delivers their deferred deletion, so the tests distinguish hidden
 * windows from deleted ones and deliver those events themselves.
 */
#include "support/bussession.h"
#include "support/consoletesting.h"

#include "manager/messageeditormanager.h"
#include "manager/messagereadermanager.h"
#include "view/messageeditorview.h"
#include "view/messagereaderview.h"

#include "testserver/testserver.h"

#include "deletemessagerequest.pb.h"
#include "openmessagerequest.pb.h"

#include <QPointer>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace consoletesting;
using testserver::ScriptedReply;

namespace {

// The session logs on with this id, and own messages carry it as their author; the two must agree
// for a message to count as the user's own.
std::uint32_t const UserId = 100001;
std::uint32_t const OtherUserId = 100002;
std::uint32_t const SessionId = 6161;

// Two messages of the user and two of another author.
std::uint32_t const OwnMessage = 812;
std::uint32_t const SecondOwnMessage = 813;
// Also the boundary between the two authors: ids below 900 belong to the user, the rest to the
// other one. A new own message needs an id below it.
std::uint32_t const OthersMessage = 900;
std::uint32_t const SecondOthersMessage = 901;

// The author follows from the id alone: 813 gives UserId, 901 gives OtherUserId.
vesk::Message MakeMessage(std::uint32_t id)
{
    vesk::Message message;
    message.set_message_id(id);
    message.set_message_user_id(id < OthersMessage ? UserId : OtherUserId);
    message.set_message_subject("Plans");
    message.set_message_body("<p>Hello</p>");
    return message;
}

using Ids = std::vector<std::uint32_t>;

// The messages of the open windows of type View, in order; a window that
// was closed and waits for its deletion is not open.
template <class View>
Ids openIds()
{
    // A minimized window still counts as visible in Qt, so it stays in the list. Sorting makes the
    // result independent of the order of the windows, which means that expected lists must be
    // written in ascending order.
    Ids ids;
    for (View const* view : openWindows<View>()) {
        if (view->isVisible()) {
            ids.push_back(view->getMessage().message_id());
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

template <class View>
View* windowOf(std::uint32_t messageId)
{
    for (View* view : openWindows<View>()) {
        if (view->isVisible() && view->getMessage().message_id() == messageId) {
            return view;
        }
    }
    return nullptr;
}

// Picks the window type by the same id boundary as MakeMessage, so a message shown in the wrong
// kind of window is not found and gives null.
QMainWindow* windowOf(std::uint32_t messageId)
{
    if (messageId < OthersMessage) {
        return windowOf<MessageEditorView>(messageId);
    }
    return windowOf<MessageReaderView>(messageId);
}

} // namespace

// Lets Ids serve as a column of test data. The macro specializes a Qt template and so has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Ids)

// The editor and reader managers on the whole bus, every exchange going to
// the loopback test server: the requests that open and raise the windows of
// messages, by their author, and the deletions that close them.
class TestMessageWindowManagers : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these four by name: the first and last once for the whole run, init and
    // cleanup around every data row.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void authorChoosesTheWindow_data();
    void authorChoosesTheWindow();
    void openWindowIsRaised_data();
    void openWindowIsRaised();
    void closedWindowOpensAnew_data();
    void closedWindowOpensAnew();
    void deletionClosesTheMessagesWindows_data();
    void deletionClosesTheMessagesWindows();
    void unparsableOpenRequestsAreIgnored_data();
    void unparsableOpenRequestsAreIgnored();
    void unparsableDeletionsCloseNothing_data();
    void unparsableDeletionsCloseNothing();

private:
    void open(std::uint32_t messageId);
    void openAll();

    QTranslator m_translator;
    testsupport::BusSession m_session;
};

void TestMessageWindowManagers::initTestCase()
{
    QVERIFY(testsupport::PrepareApplication(m_translator));
    QVERIFY(m_session.start(UserId, SessionId));
}

void TestMessageWindowManagers::init()
{
    m_session.server().clearRequests();
}

void TestMessageWindowManagers::cleanup()
{
    // Takes the hidden windows that still wait for their deletion as well; a leftover would be
    // counted in the next row, since the session lives on.
    for (MessageEditorView* window : openWindows<MessageEditorView>()) {
        delete window;
    }
    for (MessageReaderView* window : openWindows<MessageReaderView>()) {
        delete window;
    }
}

void TestMessageWindowManagers::cleanupTestCase()
{
    m_session.stop();
}

void TestMessageWindowManagers::open(std::uint32_t messageId)
{
    vesk::OpenMessageRequest request;
    *request.mutable_message() = MakeMessage(messageId);
    // The tests look at the windows as soon as this returns, so they rely on the request being
    // handled within the call.
    m_session.window().send(common::OpenMessageOp, common::NoOp, request);
}

void TestMessageWindowManagers::openAll()
{
    for (std::uint32_t const id : {OwnMessage, SecondOwnMessage, OthersMessage, SecondOthersMessage}) {
        open(id);
    }
}

// Each row: the messages opened, and the editors and readers then open.
void TestMessageWindowManagers::authorChoosesTheWindow_data()
{
    QTest::addColumn<Ids>("opened");
    QTest::addColumn<Ids>("editors");
    QTest::addColumn<Ids>("readers");

    QTest::newRow("own message") << Ids{OwnMessage} << Ids{OwnMessage} << Ids{};
    QTest::newRow("another author's") << Ids{OthersMessage} << Ids{} << Ids{OthersMessage};
    QTest::newRow("two of each") << Ids{OwnMessage, OthersMessage, SecondOwnMessage, SecondOthersMessage}
                                 << Ids{OwnMessage, SecondOwnMessage} << Ids{OthersMessage, SecondOthersMessage};
    // Four requests, two windows: the second request for 812 and for 900 must find the window of
    // the first.
    QTest::newRow("each twice") << Ids{OwnMessage, OthersMessage, OwnMessage, OthersMessage} << Ids{OwnMessage}
                                << Ids{OthersMessage};
}

void TestMessageWindowManagers::authorChoosesTheWindow()
{
    QFETCH(Ids, opened);
    QFETCH(Ids, editors);
    QFETCH(Ids, readers);

    for (std::uint32_t const id : opened) {
        open(id);
    }

    QCOMPARE(openIds<MessageEditorView>(), editors);
    QCOMPARE(openIds<MessageReaderView>(), readers);
    // These counts include hidden windows, which openIds leaves out, so a surplus window that was
    // made but not shown fails here.
    QCOMPARE(openWindows<MessageEditorView>().size(), int(editors.size()));
    QCOMPARE(openWindows<MessageReaderView>().size(), int(readers.size()));
    // The managers keep the windows on the bus, as their own windows.
    for (std::uint32_t const id : opened) {
        QVERIFY(!windowOf(id)->parentWidget());
    }
}

// Each row: the message whose window is opened again while another one is
// active, and whether that window was minimized.
void TestMessageWindowManagers::openWindowIsRaised_data()
{
    QTest::addColumn<std::uint32_t>("messageId");
    QTest::addColumn<bool>("minimized");

    QTest::newRow("editor") << OwnMessage << false;
    QTest::newRow("reader") << OthersMessage << false;
    QTest::newRow("minimized editor") << OwnMessage << true;
    QTest::newRow("minimized reader") << OthersMessage << true;
}

void TestMessageWindowManagers::openWindowIsRaised()
{
    QFETCH(std::uint32_t, messageId);
    QFETCH(bool, minimized);

    openAll();
    QPointer<QMainWindow> const window = windowOf(messageId);
    QVERIFY(window);
    // A window of the other kind: for 812 the reader of 900, for 900 the editor of 812.
    QMainWindow* const other = windowOf(messageId == OwnMessage ? OthersMessage : OwnMessage);
    other->activateWindow();
    // Activation may reach the application only through later events, hence the wait. Without
    // another active window first, the check after the second request could pass with nothing
    // raised.
    QTRY_COMPARE(QApplication::activeWindow(), other);
    if (minimized) {
        window->showMinimized();
        QVERIFY(window->isMinimized());
    }

    open(messageId);

    // The same object, not merely a window for the same message.
    QCOMPARE(windowOf(messageId), window.data());
    QTRY_COMPARE(QApplication::activeWindow(), window.data());
    QVERIFY(!window->isMinimized());
    QCOMPARE(openIds<MessageEditorView>(), (Ids{OwnMessage, SecondOwnMessage}));
    QCOMPARE(openIds<MessageReaderView>(), (Ids{OthersMessage, SecondOthersMessage}));
}

// Each row: the message, and whether the closed window is already deleted
// when the message is opened again.
void TestMessageWindowManagers::closedWindowOpensAnew_data()
{
    QTest::addColumn<std::uint32_t>("messageId");
    QTest::addColumn<bool>("deleted");

    QTest::newRow("editor, deleted") << OwnMessage << true;
    QTest::newRow("reader, deleted") << OthersMessage << true;
    QTest::newRow("editor, deletion pending") << OwnMessage << false;
    QTest::newRow("reader, deletion pending") << OthersMessage << false;
}

void TestMessageWindowManagers::closedWindowOpensAnew()
{
    QFETCH(std::uint32_t, messageId);
    QFETCH(bool, deleted);

    open(messageId);
    QPointer<QMainWindow> const first = windowOf(messageId);
    QVERIFY(first);
    QVERIFY(first->close());
    if (deleted) {
        // Delivers the deletion now, for all receivers, as no event loop runs here to do it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
    }

    open(messageId);

    QMainWindow* const second = windowOf(messageId);
    QVERIFY(second);
    // Matters for the rows with a pending deletion, where the old window still exists. In the
    // others the QPointer is null already, so a new window at a reused address is not mistaken for
    // the old one.
    QVERIFY(second != first.data());
    QVERIFY(second->isVisible());
    if (!deleted) {
        QVERIFY(first && !first->isVisible());
    }
    // The late deletion of the old window must leave the new one in place for the same message.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QCOMPARE(windowOf(messageId), second);
}

// Each row: the deleted message, the server's answer, and the windows left
// open of the four that were.
void TestMessageWindowManagers::deletionClosesTheMessagesWindows_data()
{
    QTest::addColumn<std::uint32_t>("messageId");
    QTest::addColumn<std::uint32_t>("serverErcode");
    QTest::addColumn<Ids>("editors");
    QTest::addColumn<Ids>("readers");

    // Code 1 is expected to close the one window of the message, leaving three; code 3 in the
    // later rows leaves all four.
    QTest::newRow("own message deleted") << OwnMessage << 1u << Ids{SecondOwnMessage}
                                         << Ids{OthersMessage, SecondOthersMessage};
    QTest::newRow("another author's deleted")
        << OthersMessage << 1u << Ids{OwnMessage, SecondOwnMessage} << Ids{SecondOthersMessage};
    QTest::newRow("own message refused") << OwnMessage << 3u << Ids{OwnMessage, SecondOwnMessage}
                                         << Ids{OthersMessage, SecondOthersMessage};
    QTest::newRow("another author's refused")
        << OthersMessage << 3u << Ids{OwnMessage, SecondOwnMessage} << Ids{OthersMessage, SecondOthersMessage};
}

void TestMessageWindowManagers::deletionClosesTheMessagesWindows()
{
    QFETCH(std::uint32_t, messageId);
    QFETCH(std::uint32_t, serverErcode);
    QFETCH(Ids, editors);
    QFETCH(Ids, readers);

    openAll();
    // The reply has to be queued before the request goes out, because the result is checked right
    // after sending.
    ScriptedReply reply;
    reply.majorErcode = serverErcode;
    // The server deletes an own message; of another author's it deletes the
    // user's recipient row.
    m_session.server().queueReply(messageId == OwnMessage ? common::DeleteMessageOp : common::DeleteMessageUserOp,
                                  reply);
    vesk::DeleteMessageRequest request;
    *request.mutable_message() = MakeMessage(messageId);
    // The same operation is sent for both authors, although for another author's message the
    // server is expected to receive DeleteMessageUserOp.
    m_session.window().send(common::DeleteMessageOp, common::NoOp, request);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(openIds<MessageEditorView>(), editors);
    QCOMPARE(openIds<MessageReaderView>(), readers);
    // With the deferred deletions delivered, the total shows that the closed window is gone and
    // not just hidden: three windows after a deletion, four after a refusal.
    QCOMPARE(openWindows<MessageEditorView>().size() + openWindows<MessageReaderView>().size(),
             int(editors.size() + readers.size()));
}

void TestMessageWindowManagers::unparsableOpenRequestsAreIgnored_data()
{
    QTest::addColumn<QByteArray>("request");

    QTest::newRow("no record") << QByteArray("\xff\xff\xff", 3);
    // The message is the request's one required field.
    QTest::newRow("no message") << QByteArray();
    vesk::OpenMessageRequest partial;
    *partial.mutable_message() = MakeMessage(OwnMessage);
    // The partial form serializes without checking for required fields.
    std::string const bytes = partial.SerializePartialAsString();
    // The embedded message is preceded by its length, so with three bytes missing it announces
    // more than follows and parsing fails.
    QTest::newRow("cut short") << QByteArray(bytes.data(), int(bytes.size()) - 3);
}

void TestMessageWindowManagers::unparsableOpenRequestsAreIgnored()
{
    QFETCH(QByteArray, request);

    m_session.window().sendRaw(common::OpenMessageOp, common::NoOp, request.toStdString());

    // Hidden windows count here too, so not even a window that was created and closed again would
    // pass.
    QVERIFY(openWindows<MessageEditorView>().isEmpty());
    QVERIFY(openWindows<MessageReaderView>().isEmpty());
}

// The echoed request of a successful deletion that names no message of an
// open window; it comes from the bus as the server component delivers it.
void TestMessageWindowManagers::unparsableDeletionsCloseNothing_data()
{
    QTest::addColumn<QByteArray>("request");

    QTest::newRow("no record") << QByteArray("\xff\xff\xff", 3);
    QTest::newRow("no message") << QByteArray();
}

void TestMessageWindowManagers::unparsableDeletionsCloseNothing()
{
    QFETCH(QByteArray, request);

    openAll();
    // Both are held as the base type so that one loop can treat them alike; findChild gives null
    // if the component has no such manager.
    MessageWindowManager* const editors = m_session.component()->findChild<MessageEditorManager*>();
    MessageWindowManager* const readers = m_session.component()->findChild<MessageReaderManager*>();
    for (MessageWindowManager* const manager : {editors, readers}) {
        QVERIFY(manager);
        // Both error codes report success, which leaves the unusable request as the only reason to
        // close nothing.
        manager->receiveReply(common::DeleteMessageOp, common::NoOp, request.toStdString(), common::NoEr, common::NoEr,
                              std::string());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(openIds<MessageEditorView>(), (Ids{OwnMessage, SecondOwnMessage}));
    QCOMPARE(openIds<MessageReaderView>(), (Ids{OthersMessage, SecondOthersMessage}));
}

// Creates the application object and runs the private slots as tests. The moc output is included
// below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestMessageWindowManagers)
#include "tst_messagewindowmanagers.moc"
