/*
 * Presses the answer buttons of a message reader and compares the requests that reach a loopback
 * server with the expected ones. One bus session lasts for the whole class, while init() and
 * cleanup() reset settings, recorded requests, opened messages and leftover windows around each
 * row. A test opens its reader first, then queues the scripted replies and then clicks; replies
 * queued earlier would be taken by the look-ups the reader makes while it opens. After the click,
 * the recorded requests are parsed back into messages, and m_opened tells which message the reader
 * asked to have opened.
 */
#include "client/editor/messagetesting.h"
#include "client/view/messagewindowtesting.h"
#include "support/bussession.h"
#include "support/consoletesting.h"
#include "support/failedchange.h"
#include "support/modalboxcloser.h"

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
#include "selectuserreply.pb.h"
#include "selectuserrequest.pb.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include <google/protobuf/util/message_differencer.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace consoletesting;
using namespace messagewindowtesting;
using messagetesting::MakeUser;
using messagetesting::Refused;
using messagetesting::UsersReply;
using pickertesting::ButtonWithText;
using pickertesting::Succeeding;
using testserver::ScriptedReply;

// The three answers of a message reader window on the whole bus: the message
// the loopback test server is asked to store, the users it is asked about,
// and what the window does with the server's answer.
namespace {

// The ids all differ, so a request that puts one of them in the place of another fails its
// comparison.
std::uint32_t const Ann = 100003;
std::uint32_t const Ben = 100004;
std::uint32_t const SessionId = 6113;
// ReadId is the message being answered and has to come back as the parent id of the answer;
// AnswerId is the id the scripted server gives to the stored answer.
std::uint32_t const ReadId = 77;
std::uint32_t const AnswerId = 901;

// Kept as masks, so that a row can take a single right away with Granted & ~Reply and leave the
// other two answers allowed.
std::uint32_t const Reply = PermissionBit(MessageProxy::Reply);
std::uint32_t const ReplyAll = PermissionBit(MessageProxy::ReplyAll);
std::uint32_t const Forward = PermissionBit(MessageProxy::Forward);
// Rights the author gave that a new message does not have by default.
std::uint32_t const Granted = PermissionBit(MessageProxy::ViewMessageContents)
    | PermissionBit(MessageProxy::PrintMessageContents) | Reply | ReplyAll | Forward;

// A message of another author, itself a reply filed in a folder.
vesk::Message readMessage(std::uint32_t permissions, std::string const& subject = "RE: Budget")
{
    vesk::Message message = AuthorsMessage(ReadId, subject, permissions);
    // Folder 5 and parent 12 are values the answer must not inherit: it is expected in folder 0
    // and below ReadId, so copying the read message's fields would show.
    message.set_message_message_folder_id(5);
    message.set_message_parent_id(12);
    message.set_message_parent_relation(vesk::Message::PARENT_RELATION_REPLY);
    return message;
}

// What the server answers a user look-up: these users, or a refusal.
using LookUp = std::optional<std::vector<User>>;

// No value and an empty list mean different things: std::nullopt becomes a refusal, while an empty
// vector becomes a successful reply that found nobody.
ScriptedReply lookUpReply(LookUp const& users)
{
    return users ? Succeeding(UsersReply(*users)) : Refused();
}

// Recipient rows as (user id, field).
using Rows = std::vector<std::pair<std::uint32_t, int>>;

// The rows keep the order they have in the request, so comparing them checks the order of the
// recipients as well as their ids and fields.
Rows rowsOf(vesk::InsertMessageRequest const& request)
{
    Rows rows;
    for (MessageUser const& row : request.message_user()) {
        rows.emplace_back(row.message_user_user_id(), row.message_user_field());
    }
    return rows;
}

// Turns rows into text so that a failed QCOMPARE prints both sides readably: {100003, 1} and
// {100004, 1} become "100003:1, 100004:1", and no rows become an empty text.
QString describe(Rows const& rows)
{
    QStringList texts;
    for (auto const& [id, field] : rows) {
        texts << QStringLiteral("%1:%2").arg(id).arg(field);
    }
    return texts.join(QStringLiteral(", "));
}

// Equals() tells a field that was never set from one set to its default value. An expected message
// therefore has to set zeros and empty texts explicitly wherever the request carries them.
bool same(google::protobuf::Message const& a, google::protobuf::Message const& b)
{
    return google::protobuf::util::MessageDifferencer::Equals(a, b);
}

// The message a stored answer comes back as.
vesk::InsertMessageReply stored(std::uint32_t id, std::uint32_t author)
{
    vesk::InsertMessageReply reply;
    // A reference into the reply: what is assigned below lands in the reply itself, and the
    // message is not copied back at the end.
    vesk::Message& message = *reply.mutable_message();
    message = DefaultInsertMessageRequest().message();
    // Zero for the id or the author leaves that field as the default message has it, which is how
    // the rows "stored without id" and "stored without author" are made.
    if (id != 0) {
        message.set_message_id(id);
    }
    if (author != 0) {
        message.set_message_user_id(author);
    }
    message.set_message_parent_id(ReadId);
    message.set_message_parent_relation(vesk::Message::PARENT_RELATION_REPLY);
    message.set_message_subject("RE: RE: Budget");
    return reply;
}

} // namespace

// addColumn() and QFETCH carry these types through QVariant, which needs them declared as
// metatypes. The declarations stand outside the unnamed namespace, because the macro specialises a
// Qt template at global scope, and before the first use in a data function.
Q_DECLARE_METATYPE(LookUp)
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(vesk::Message_rfield)
Q_DECLARE_METATYPE(testserver::ScriptedReply)
Q_DECLARE_METATYPE(std::string)

class TestMessageReaderReplies : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these four by name: the first and the last run once for the class, init() and
    // cleanup() around each test row. A slot whose name ends in _data supplies the rows of the
    // slot named like it.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void answerIsAnEmptyNewMessageBelowTheReadOne_data();
    void answerIsAnEmptyNewMessageBelowTheReadOne();
    void recipientsOfEachAnswer_data();
    void recipientsOfEachAnswer();
    void readerClosesWhateverTheServerAnswers_data();
    void readerClosesWhateverTheServerAnswers();
    void answerWithoutItsRightSendsNothing_data();
    void answerWithoutItsRightSendsNothing();
    void replyToAllWithoutItsRecipientsStoresNothing_data();
    void replyToAllWithoutItsRecipientsStoresNothing();

private:
    // A reader of the message, attached to the bus and shown; the server's
    // requests of its opening are forgotten.
    MessageReaderView* openReader(vesk::Message const& message);
    // The tests read the recorded requests directly after this call, without waiting, so they
    // depend on the exchange with the server being over when the click returns.
    void click(MessageReaderView* reader, QString const& text);
    // The insertions the server received.
    std::vector<vesk::InsertMessageRequest> insertions() const;
    // The user look-ups the server received before the first insertion.
    std::vector<SelectUserRequest> lookUpsBeforeInsertion() const;

    QTranslator m_translator;
    testsupport::BusSession m_session;
    // The messages the readers asked to open, in order.
    std::vector<vesk::Message> m_opened;
};

void TestMessageReaderReplies::initTestCase()
{
    // When a check fails here, Qt Test runs none of the test functions, so they may take a started
    // session for granted.
    QVERIFY(testsupport::PrepareApplication(m_translator));
    QVERIFY(m_session.start(Me, SessionId));
}

void TestMessageReaderReplies::init()
{
    // Settings outlive a window, so without this a reader could start from what the reader of an
    // earlier test had saved.
    TheSettings::instance()->clear();
    m_session.server().clearRequests();
    m_opened.clear();
}

void TestMessageReaderReplies::cleanup()
{
    // The readers, and the editors their answers opened.
    QList<QPointer<AbstractViewWindow>> windows;
    // The session's own window is skipped because the session needs it for the following tests and
    // ends it in stop().
    for (AbstractViewWindow* window : openWindows<AbstractViewWindow>()) {
        if (window != &m_session.window()) {
            windows << window;
        }
    }
    // Deleting one window may take another with it. The QPointer of that other one is then null,
    // and deleting null does nothing, where a plain pointer would be deleted twice.
    qDeleteAll(windows);
}

void TestMessageReaderReplies::cleanupTestCase()
{
    m_session.stop();
}

MessageReaderView* TestMessageReaderReplies::openReader(vesk::Message const& message)
{
    // Has no parent and is not deleted by the tests that wait for it to close: the reader deletes
    // itself then. A reader that could not be attached to the bus is deleted here, and the caller
    // gets null, which it has to check.
    auto* const reader = new MessageReaderView(message, nullptr);
    if (!ConnectView(m_session.component(), reader)) {
        delete reader;
        return nullptr;
    }
    // Listens to the reader's own requests rather than to the server, since an opening is asked
    // for inside the program. The minor opcode is ignored, and a request that does not parse is
    // left out of m_opened.
    connect(reader, &MessageReaderView::deliverRequest, this,
            [this](common::Opcode major, common::Opcode, std::string const& request) {
                vesk::OpenMessageRequest open;
                if (major == common::OpenMessageOp && open.ParseFromString(request)) {
                    m_opened.push_back(open.message());
                }
            });
    reader->show();
    // Has to follow show(). The counts in the tests, such as no request at all in
    // answerWithoutItsRightSendsNothing(), start from this point.
    m_session.server().clearRequests();
    return reader;
}

void TestMessageReaderReplies::click(MessageReaderView* reader, QString const& text)
{
    QPushButton* const button = ButtonWithText<QPushButton>(*reader, text);
    // A failed check returns from this helper alone: the test is marked as failed, but its body
    // goes on after the call.
    QVERIFY2(button, qPrintable(text));
    // A disabled button swallows the click without a word; checking first names the button instead
    // of leaving a missing request to explain.
    QVERIFY2(button->isEnabled(), qPrintable(text));
    QTest::mouseClick(button, Qt::LeftButton);
}

std::vector<vesk::InsertMessageRequest> TestMessageReaderReplies::insertions() const
{
    std::vector<vesk::InsertMessageRequest> found;
    for (testserver::RecordedRequest const& recorded : m_session.requestsOf(common::InsertMessageOp)) {
        vesk::InsertMessageRequest request;
        // An insertion with another minor opcode or an unreadable body is not counted, so a test
        // that expects one insertion also checks these two.
        if (recorded.header.minorOpcode == common::NoOp && request.ParseFromString(recorded.body)) {
            found.push_back(request);
        }
    }
    return found;
}

std::vector<SelectUserRequest> TestMessageReaderReplies::lookUpsBeforeInsertion() const
{
    std::vector<SelectUserRequest> found;
    for (testserver::RecordedRequest const& recorded : m_session.server().requests()) {
        if (recorded.header.majorOpcode == common::InsertMessageOp) {
            // Look-ups after the insertion do not belong to the choice of recipients; an editor
            // that opens for the stored answer could make some of its own. Without an insertion
            // the whole record is searched.
            break;
        }
        SelectUserRequest request;
        if (recorded.header.majorOpcode == common::SelectUserOp && request.ParseFromString(recorded.body)) {
            found.push_back(request);
        }
    }
    return found;
}

void TestMessageReaderReplies::answerIsAnEmptyNewMessageBelowTheReadOne_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<std::string>("subject");
    QTest::addColumn<vesk::Message_rfield>("relation");
    QTest::addColumn<std::string>("answerSubject");

    // The prefix is added again, and a forward gets it too.
    QTest::newRow("reply") << "Reply..." << std::string("RE: Budget") << vesk::Message::PARENT_RELATION_REPLY
                           << std::string("RE: RE: Budget");
    QTest::newRow("reply to all") << "Reply to All..." << std::string("RE: Budget")
                                  << vesk::Message::PARENT_RELATION_REPLY_ALL << std::string("RE: RE: Budget");
    // The umlaut, the apostrophe and the angle brackets have to arrive as typed: a subject escaped
    // as markup or encoded again would not match.
    QTest::newRow("forward") << "Forward..." << std::string("Müller's <plan>") << vesk::Message::PARENT_RELATION_FORWARD
                             << std::string("RE: Müller's <plan>");
}

void TestMessageReaderReplies::answerIsAnEmptyNewMessageBelowTheReadOne()
{
    QFETCH(QString, button);
    QFETCH(std::string, subject);
    QFETCH(vesk::Message_rfield, relation);
    QFETCH(std::string, answerSubject);

    MessageReaderView* const reader = openReader(readMessage(Granted, subject));
    QVERIFY(reader);
    click(reader, button);

    std::vector<vesk::InsertMessageRequest> const sent = insertions();
    // Has to be checked before sent[0] is read below; on failure the macro leaves the test, so an
    // empty list is not indexed.
    QCOMPARE(sent.size(), std::size_t(1));
    // Written by the user, in no folder, below the message read, empty, with
    // the rights every new message starts with rather than the author's.
    vesk::Message expected;
    // Zeros and empty texts are set on purpose, since same() would report a field that only one
    // side has set.
    expected.set_message_user_id(Me);
    expected.set_message_message_folder_id(0);
    expected.set_message_parent_id(ReadId);
    expected.set_message_parent_relation(relation);
    expected.set_message_subject(answerSubject);
    expected.set_message_body(std::string());
    expected.set_message_body_format(0);
    *expected.mutable_message_security_descriptor() =
        DefaultInsertMessageRequest().message().message_security_descriptor();
    QVERIFY2(same(sent[0].message(), expected), sent[0].message().DebugString().c_str());
    // The default request feeds the expected message as well as the answer, so a change of its
    // rights would pass the comparison above. The literal pins them.
    QCOMPARE(sent[0].message().message_security_descriptor().permissions(), 0x307u);
    QVERIFY(sent[0].message().has_message_message_folder_id());
    QCOMPARE(sent[0].message_document_size(), 0);
}

void TestMessageReaderReplies::recipientsOfEachAnswer_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<LookUp>("to");
    QTest::addColumn<LookUp>("cc");
    QTest::addColumn<std::vector<int>>("fieldsLookedUp");
    QTest::addColumn<Rows>("rows");

    User const ann = MakeUser(Ann, "Lovelace", "Ada");
    User const ben = MakeUser(Ben, "Babbage", "Charles");
    User const author = MakeUser(Author, "Hopper", "Grace");
    // In the row with both fields filled, the To look-up finds Ann and the author and the Cc
    // look-up finds Ben and Ann. The answer goes to the author as To and then to Ann and Ben as
    // Cc: the author is not repeated, Ann appears once, and she becomes a copy although she was an
    // addressee.
    int const to = MessageUser::TO;
    int const cc = MessageUser::CC;

    QTest::newRow("reply: the author") << "Reply..." << LookUp() << LookUp() << std::vector<int>()
                                       << Rows{{Author, to}};
    // The author also among the recipients, Ann in both fields: each once,
    // in the first field found.
    QTest::newRow("reply to all: the author, then the others")
        << "Reply to All..." << LookUp({ann, author}) << LookUp({ben, ann}) << std::vector<int>{to, cc}
        << Rows{{Author, to}, {Ann, cc}, {Ben, cc}};
    // The look-up leaves the user out: the message was for him alone.
    QTest::newRow("reply to all: only to me")
        << "Reply to All..." << LookUp(std::vector<User>()) << LookUp(std::vector<User>()) << std::vector<int>{to, cc}
        << Rows{{Author, to}};
    // A forward makes no look-up, so the two refusals queued for it do not stop it from being
    // stored without recipients.
    QTest::newRow("forward: nobody") << "Forward..." << LookUp() << LookUp() << std::vector<int>() << Rows();
}

void TestMessageReaderReplies::recipientsOfEachAnswer()
{
    QFETCH(QString, button);
    QFETCH(LookUp, to);
    QFETCH(LookUp, cc);
    QFETCH(std::vector<int>, fieldsLookedUp);
    QFETCH(Rows, rows);

    MessageReaderView* const reader = openReader(readMessage(Granted));
    QVERIFY(reader);
    // Queued replies are used in order: the first answers the look-up of the To field, the second
    // that of the Cc field. Both have to wait until the reader is open, since its opening selects
    // users too.
    m_session.server().queueReply(common::SelectUserOp, lookUpReply(to));
    m_session.server().queueReply(common::SelectUserOp, lookUpReply(cc));
    click(reader, button);

    std::vector<vesk::InsertMessageRequest> const sent = insertions();
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(describe(rowsOf(sent[0])), describe(rows));
    for (MessageUser const& row : sent[0].message_user()) {
        QVERIFY(row.has_message_user_message_folder_id());
        QCOMPARE(row.message_user_message_folder_id(), 0u);
        // The message has no id before the server stores it, so its recipient rows must not claim
        // one.
        QVERIFY(!row.has_message_user_message_id());
        QVERIFY(!row.has_message_user_properties());
    }

    // The recipients of the message read, field by field, never the user
    // himself, never the blind copies, and never anybody's log-on name.
    std::vector<SelectUserRequest> const lookUps = lookUpsBeforeInsertion();
    QCOMPARE(lookUps.size(), fieldsLookedUp.size());
    for (std::size_t index = 0; index < lookUps.size(); ++index) {
        QStringList clauses;
        for (std::string const& clause : lookUps[index].sql_clauses().where_clause()) {
            clauses << QString::fromStdString(clause);
        }
        // Joined into one text so that the checks do not depend on how the conditions are spread
        // over the clauses. For the first look-up the text has to hold "message_user_message_id =
        // 77 AND message_user_field = " and the number of the To field.
        QString const all = clauses.join(QStringLiteral(" AND "));
        QVERIFY2(all.contains(QStringLiteral("message_user_message_id = %1 AND message_user_field = %2")
                                  .arg(ReadId)
                                  .arg(fieldsLookedUp[index])),
                 qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("user_id <> %1").arg(Me)), qPrintable(all));
        QVERIFY(!lookUps[index].user_columns().has_user_name());
    }
}

void TestMessageReaderReplies::readerClosesWhateverTheServerAnswers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<ScriptedReply>("reply");
    // The id of the message that has to open, or 0 when nothing may open.
    QTest::addColumn<std::uint32_t>("opened");
    // What the user is told before the reader closes: that the answer was
    // not stored, or may not have been.
    QTest::addColumn<QString>("told");

    QString const refused = testsupport::RefusedChangeText();
    QTest::newRow("reply stored") << "Reply..." << Succeeding(stored(AnswerId, Me)) << AnswerId << QString();
    QTest::newRow("forward stored") << "Forward..." << Succeeding(stored(AnswerId, Me)) << AnswerId << QString();
    QTest::newRow("reply refused") << "Reply..." << Refused() << 0u << refused;
    QTest::newRow("reply to all refused") << "Reply to All..." << Refused() << 0u << refused;
    // Here the server may have stored the message before the reply broke off, so the user gets
    // another text than after a refusal.
    QTest::newRow("forward broken off after the header")
        << "Forward..." << testsupport::BrokenOffReply() << 0u << testsupport::UnansweredChangeText();
    // A reply that does not name the stored message opens nothing.
    QTest::newRow("stored without id") << "Reply..." << Succeeding(stored(0, Me)) << 0u << QString();
    QTest::newRow("stored without author") << "Forward..." << Succeeding(stored(AnswerId, 0)) << 0u << QString();
}

void TestMessageReaderReplies::readerClosesWhateverTheServerAnswers()
{
    QFETCH(QString, button);
    QFETCH(ScriptedReply, reply);
    QFETCH(std::uint32_t, opened);
    QFETCH(QString, told);

    // The reader deletes itself after the answer; a QPointer turns null then, so the last check
    // can see it without touching a dead object.
    QPointer<MessageReaderView> const reader = openReader(readMessage(Granted));
    QVERIFY(reader);
    m_session.server().queueReply(common::InsertMessageOp, reply);
    // Qt Test fails a test when an announced message does not come, so this also proves that the
    // failure was logged.
    if (!told.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Change %1 ").arg(common::InsertMessageOp)));
    }
    // Has to be ready before the click: a modal box runs an event loop of its own, and click()
    // does not return until somebody has closed it.
    auto const box = consoletesting::answerNextMessageBox();
    click(reader, button);

    // A refused or broken-off insertion is not sent a second time.
    QCOMPARE(insertions().size(), std::size_t(1));
    QCOMPARE(box->shown, !told.isEmpty());
    if (box->shown) {
        QCOMPARE(box->title, QString("Server Change"));
        QCOMPARE(box->text, told);
        QVERIFY(box->hasParent);
    }
    QList<MessageEditorView*> const editors = openWindows<MessageEditorView>();
    if (opened == 0) {
        QCOMPARE(m_opened.size(), std::size_t(0));
        QCOMPARE(editors.size(), 0);
    } else {
        QCOMPARE(m_opened.size(), std::size_t(1));
        QCOMPARE(m_opened[0].message_id(), opened);
        QCOMPARE(m_opened[0].message_user_id(), Me);
        // The user's own new message opens in the editor.
        QCOMPARE(editors.size(), 1);
        QCOMPARE(editors[0]->getMessage().message_id(), opened);
    }
    // The close and the deletion take place in the event loop, so the pointer is polled, for ten
    // seconds at most.
    QTRY_VERIFY_WITH_TIMEOUT(reader.isNull(), 10000);
}

void TestMessageReaderReplies::answerWithoutItsRightSendsNothing_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("button");
    QTest::addColumn<std::uint32_t>("permissions");

    // Takes away one right and leaves the other two, so a slot that tested the wrong bit would
    // send its request and fail.
    QTest::newRow("reply") << QByteArray("replyTo") << "Reply..." << (Granted & ~Reply);
    QTest::newRow("reply to all") << QByteArray("replyToAll") << "Reply to All..." << (Granted & ~ReplyAll);
    QTest::newRow("forward") << QByteArray("forwardTo") << "Forward..." << (Granted & ~Forward);
}

void TestMessageReaderReplies::answerWithoutItsRightSendsNothing()
{
    QFETCH(QByteArray, slot);
    QFETCH(QString, button);
    QFETCH(std::uint32_t, permissions);

    QPointer<MessageReaderView> const reader = openReader(readMessage(permissions));
    QVERIFY(reader);
    // The slot reached without the button, as another caller could.
    QVERIFY(QMetaObject::invokeMethod(reader, slot.constData()));

    QCOMPARE(m_session.server().requests().size(), std::size_t(0));
    QCOMPARE(m_opened.size(), std::size_t(0));
    // Runs the events that are waiting, so that a close that had merely been queued would show in
    // the next two checks.
    QCoreApplication::processEvents();
    QVERIFY(reader);
    QVERIFY(reader->isVisible());
    QPushButton* const disabled = ButtonWithText<QPushButton>(*reader, button);
    QVERIFY(disabled);
    QVERIFY(!disabled->isEnabled());
}

void TestMessageReaderReplies::replyToAllWithoutItsRecipientsStoresNothing_data()
{
    QTest::addColumn<ScriptedReply>("toLookUp");
    QTest::addColumn<ScriptedReply>("ccLookUp");
    // How many look-ups reply to all makes before it gives up: 1 when the addressees fail, 2 when
    // the copies fail.
    QTest::addColumn<int>("lookUps");

    ScriptedReply const none = testsupport::NoReply();
    ScriptedReply const brokenOff = testsupport::BrokenOffReply();
    ScriptedReply const found = lookUpReply(LookUp({MakeUser(Ann, "Lovelace", "Ada")}));

    // A failed first look-up makes the second one pointless.
    QTest::newRow("recipients refused") << Refused() << found << 1;
    QTest::newRow("recipients without reply") << none << found << 1;
    QTest::newRow("copies refused") << found << Refused() << 2;
    QTest::newRow("copies broken off after the header") << found << brokenOff << 2;
}

// An answer to all that lacks some of the recipients would read as one to
// all of them: when a recipient field cannot be read, nothing is stored and
// the user is told; the reader then closes, as after every answer.
void TestMessageReaderReplies::replyToAllWithoutItsRecipientsStoresNothing()
{
    QFETCH(ScriptedReply, toLookUp);
    QFETCH(ScriptedReply, ccLookUp);
    QFETCH(int, lookUps);

    QPointer<MessageReaderView> const reader = openReader(readMessage(Granted));
    QVERIFY(reader);
    m_session.server().queueReply(common::SelectUserOp, toLookUp);
    // A second reply that nobody asks for would stay in the queue and answer a look-up of the
    // reader opened further down.
    if (lookUps == 2) {
        m_session.server().queueReply(common::SelectUserOp, ccLookUp);
    }
    ModalBoxCloser closer;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Look-up 42 failed"));
    click(reader, "Reply to All...");

    QCOMPARE(insertions().size(), std::size_t(0));
    QCOMPARE(m_session.requestsOf(common::SelectUserOp).size(), std::size_t(lookUps));
    QCOMPARE(closer.seen().size(), 1);
    QCOMPARE(closer.seen().front().title, QString("Reply to All"));
    QCOMPARE(closer.texts(),
             QStringList{"The recipients of this message could not be read from the server, so no "
                         "answer to all of them has been created. Please try again."});
    // A wait cursor set for the look-ups has to be taken back on the failing path too.
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(reader.isNull(), 10000);
    QVERIFY(m_opened.empty());

    // Tried again from a new reader, both fields read: the answer is stored
    // with all of its recipients.
    QPointer<MessageReaderView> const again = openReader(readMessage(Granted));
    QVERIFY(again);
    m_session.server().queueReply(common::SelectUserOp, lookUpReply(LookUp({MakeUser(Ann, "Lovelace", "Ada")})));
    m_session.server().queueReply(common::SelectUserOp, lookUpReply(LookUp({MakeUser(Ben, "Babbage", "Charles")})));
    click(again, "Reply to All...");
    std::vector<vesk::InsertMessageRequest> const sent = insertions();
    QCOMPARE(sent.size(), std::size_t(1));
    QCOMPARE(sent[0].message().message_parent_relation(), vesk::Message::PARENT_RELATION_REPLY_ALL);
    int const to = MessageUser::TO;
    int const cc = MessageUser::CC;
    QCOMPARE(describe(rowsOf(sent[0])), describe(Rows{{Author, to}, {Ann, cc}, {Ben, cc}}));
    // Still the one box of the first attempt: the second attempt succeeded without a message.
    QCOMPARE(closer.seen().size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(again.isNull(), 10000);
}

// Supplies main() with a QApplication. The class is declared in a source file, so its moc output
// has to be included after it.
QTEST_MAIN(TestMessageReaderReplies)
#include "tst_messagereaderreplies.moc"
