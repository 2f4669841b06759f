#include "client/editor/messagetesting.h"
#include "client/view/messagewindowtesting.h"
#include "support/bussession.h"
#include "support/consoletesting.h"

#include "editor/messageeditor.h"
#include "view/messageeditorview.h"
#include "view/messagereaderview.h"

#include "core/lib/common.h"
#include "core/proxy/defaultrequests.h"
#include "core/proxy/messageproxy.h"
#include "gui/lib/settings.h"
#include "testserver/testserver.h"

#include "insertmessagereply.pb.h"
#include "insertmessagerequest.pb.h"
#include "openmessagerequest.pb.h"
#include "selectmessagereply.pb.h"
#include "updatemessagerequest.pb.h"

#include <QPointer>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include <string>
#include <vector>

using namespace consoletesting;
using namespace messagewindowtesting;
using messagetesting::MakeUser;
using messagetesting::UsersReply;
using pickertesting::ButtonWithText;
using pickertesting::Received;
using pickertesting::Succeeding;

// A message travels through the program's windows on the whole bus, as the
// user meets it: a message from another user, opened from the message
// browser, shows in a reader; its Reply button stores an answer on the
// loopback test server and opens that in the editor; the user writes the
// answer there and sends it.
namespace {

std::uint32_t const SessionId = 7113;
std::uint32_t const ReadId = 77;
std::uint32_t const AnswerId = 901;

// Grace's message, as the message browser opens it after a click: with
// the chain it showed.
vesk::Message readMessage()
{
    vesk::Message message =
        AuthorsMessage(ReadId, "Budget",
                       PermissionBit(MessageProxy::ViewMessageContents) | PermissionBit(MessageProxy::Reply)
                           | PermissionBit(MessageProxy::Forward));
    message.set_message_chain_cache("<b>From</b>: Hopper, Grace<br><p>Can you check the figures?</p>");
    return message;
}

// The answer as the server stores it.
vesk::Message storedAnswer()
{
    vesk::Message message = DefaultInsertMessageRequest().message();
    message.set_message_id(AnswerId);
    message.set_message_user_id(Me);
    message.set_message_user_first_name("Ada");
    message.set_message_user_last_name("Lovelace");
    message.set_message_message_folder_id(0);
    message.set_message_parent_id(ReadId);
    message.set_message_parent_relation(vesk::Message::PARENT_RELATION_REPLY);
    message.set_message_subject("RE: Budget");
    message.set_message_properties(0);
    message.set_message_creation_date("2026-05-11 10:00:00.000000000000");
    return message;
}

} // namespace

class TestMessageFlow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void replyIsWrittenAndSentInTheEditor();

private:
    QTranslator m_translator;
    testsupport::BusSession m_session;
};

void TestMessageFlow::initTestCase()
{
    QVERIFY(testsupport::PrepareApplication(m_translator));
    QVERIFY(m_session.start(Me, SessionId));
}

void TestMessageFlow::init()
{
    TheSettings::instance()->clear();
    m_session.server().clearRequests();
}

void TestMessageFlow::cleanup()
{
    for (MessageReaderView* window : openWindows<MessageReaderView>()) {
        delete window;
    }
    for (MessageEditorView* window : openWindows<MessageEditorView>()) {
        delete window;
    }
}

void TestMessageFlow::cleanupTestCase()
{
    m_session.stop();
}

void TestMessageFlow::replyIsWrittenAndSentInTheEditor()
{
    // Opened from the browser: a reader, no editor, for another's message.
    vesk::OpenMessageRequest open;
    *open.mutable_message() = readMessage();
    m_session.window().send(common::OpenMessageOp, common::NoOp, open);
    QList<MessageReaderView*> const readers = openWindows<MessageReaderView>();
    QCOMPARE(readers.size(), 1);
    QPointer<MessageReaderView> const reader = readers[0];
    QCOMPARE(reader->getMessage().message_id(), ReadId);
    QVERIFY(openWindows<MessageEditorView>().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(reader->isVisible(), 10000);
    m_session.server().clearRequests();

    // The server stores the answer; the editor then reads its recipients
    // (Grace in To), its documents and the message it answers.
    vesk::InsertMessageReply inserted;
    *inserted.mutable_message() = storedAnswer();
    m_session.server().queueReply(common::InsertMessageOp, Succeeding(inserted));
    m_session.server().queueReply(common::SelectUserOp, Succeeding(UsersReply({MakeUser(Author, "Hopper", "Grace")})));
    vesk::SelectMessageReply parent;
    *parent.add_message() = readMessage();
    parent.mutable_message(0)->clear_message_chain_cache();
    m_session.server().setReply(common::SelectMessageOp, Succeeding(parent));

    QPushButton* const reply = ButtonWithText<QPushButton>(*reader, "Reply...");
    QVERIFY(reply);
    QVERIFY(reply->isEnabled());
    QTest::mouseClick(reply, Qt::LeftButton);

    std::vector<vesk::InsertMessageRequest> const insertions =
        Received<vesk::InsertMessageRequest>(m_session.server(), common::InsertMessageOp);
    QCOMPARE(insertions.size(), std::size_t(1));
    QCOMPARE(insertions[0].message().message_parent_id(), ReadId);
    QCOMPARE(insertions[0].message().message_user_id(), Me);
    QCOMPARE(insertions[0].message_user_size(), 1);
    QCOMPARE(insertions[0].message_user(0).message_user_user_id(), Author);

    QTRY_VERIFY_WITH_TIMEOUT(reader.isNull(), 10000);
    QList<MessageEditorView*> const editors = openWindows<MessageEditorView>();
    QCOMPARE(editors.size(), 1);
    QPointer<MessageEditorView> const editor = editors[0];
    QCOMPARE(editor->getMessage().message_id(), AnswerId);
    QCOMPARE(editor->getMessage().message_parent_id(), ReadId);
    QTRY_VERIFY_WITH_TIMEOUT(editor->isVisible(), 10000);

    // The user writes the answer and sends it.
    MessageEditor* const text = editor->findChild<MessageEditor*>();
    QVERIFY(text);
    text->setFocus();
    text->moveCursor(QTextCursor::End);
    // Key by key, as typed; the text holds a letter beyond ASCII.
    for (QChar const character : QStringLiteral("Figures checked, Müller agrees.")) {
        QTest::sendKeyEvent(QTest::Click, text, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
    QPushButton* const send = ButtonWithText<QPushButton>(*editor, "Send");
    QVERIFY(send);
    QVERIFY(send->isEnabled());
    m_session.server().clearRequests();
    QTest::mouseClick(send, Qt::LeftButton);

    std::vector<vesk::UpdateMessageRequest> const updates =
        Received<vesk::UpdateMessageRequest>(m_session.server(), common::UpdateMessageOp);
    QCOMPARE(updates.size(), std::size_t(1));
    QCOMPARE(updates[0].message().message_id(), AnswerId);
    QCOMPARE(updates[0].message().message_parent_id(), ReadId);
    QCOMPARE(updates[0].message().message_subject(), std::string("RE: Budget"));
    QString const body = QString::fromUtf8(updates[0].message().message_body().c_str());
    QVERIFY2(body.contains(QStringLiteral("Figures checked, Müller agrees.")), qPrintable(body));
    QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), 10000);
}

QTEST_MAIN(TestMessageFlow)
#include "tst_messageflow.moc"
