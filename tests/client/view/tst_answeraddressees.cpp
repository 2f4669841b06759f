#include "client/editor/messagetesting.h"
#include "client/view/messagewindowtesting.h"
#include "support/bussession.h"
#include "support/consoletesting.h"
#include "support/keytesting.h"

#include "view/messageeditorview.h"
#include "view/messagereaderview.h"

#include "core/lib/common.h"
#include "core/proxy/defaultrequests.h"
#include "core/proxy/messageproxy.h"
#include "gui/dialog/selectusersdialog.h"
#include "gui/lib/settings.h"
#include "testserver/testserver.h"

#include "insertmessagereply.pb.h"
#include "insertmessageuserrequest.pb.h"
#include "openmessagerequest.pb.h"
#include "selectgroupreply.pb.h"
#include "selectmessagereply.pb.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include <QTextDocumentFragment>

#include <memory>
#include <optional>
#include <vector>

using namespace consoletesting;
using namespace messagewindowtesting;
using keytesting::Parsed;
using messagetesting::MakeUser;
using messagetesting::Refused;
using messagetesting::UsersReply;
using pickertesting::ButtonWithText;
using pickertesting::ClickItem;
using pickertesting::Succeeding;
using testserver::ScriptedReply;

// Who the writer of an answer may add to it, in the answer's editor opened
// as the program opens it: right after Reply in the reader of the message
// answered, or later from the message browser. Every recipient of an answer
// reads the message it answers, so where that message may not be forwarded
// only the people who could read it already are added.
namespace {

std::uint32_t const SessionId = 6221;
std::uint32_t const ReadId = 77;
std::uint32_t const AnswerId = 901;

// Grace Hopper wrote to the user and Ann, with a copy to Ben and a blind
// copy to Carl; Dora had no part in it.
User const Grace = MakeUser(Author, "Hopper", "Grace");
User const Ann = MakeUser(100003, "Lovelace", "Ann");
User const Ben = MakeUser(100004, "Babbage", "Ben");
User const Carl = MakeUser(100005, "Sagan", "Carl");
User const Dora = MakeUser(100006, "Adams", "Dora");
User const Myself = MakeUser(Me, "Knuth", "Don");

std::uint32_t const Answerable = PermissionBit(MessageProxy::ViewMessageContents) | PermissionBit(MessageProxy::Reply)
    | PermissionBit(MessageProxy::ReplyAll);
std::uint32_t const Forwardable = Answerable | PermissionBit(MessageProxy::Forward);

vesk::Message readMessage(std::uint32_t permissions)
{
    return AuthorsMessage(ReadId, "Budget", permissions);
}

// The user's answer as the server stores it and the browser hands it on.
vesk::Message answer()
{
    vesk::Message message = DefaultInsertMessageRequest().message();
    message.set_message_id(AnswerId);
    message.set_message_user_id(Me);
    message.set_message_message_folder_id(0);
    message.set_message_parent_id(ReadId);
    message.set_message_parent_relation(vesk::Message::PARENT_RELATION_REPLY);
    message.set_message_subject("RE: Budget");
    return message;
}

ScriptedReply users(std::vector<User> const& list)
{
    return Succeeding(UsersReply(list));
}

using UserList = std::vector<User>;
using Ids = QVector<std::uint32_t>;

// How the server fails the writer's look-ups of the message answered.
enum class LookUpFailure
{
    None,
    AnsweredMessage,
    Recipients,
};

} // namespace

Q_DECLARE_METATYPE(UserList)
Q_DECLARE_METATYPE(Ids)
Q_DECLARE_METATYPE(LookUpFailure)

class TestAnswerAddressees : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pickersAddOnlyThoseWhoCouldReadTheAnsweredMessage_data();
    void pickersAddOnlyThoseWhoCouldReadTheAnsweredMessage();

private:
    // The editor of the answer, opened by Reply in the reader of the
    // message, or from the message browser.
    MessageEditorView* openAnswer(std::uint32_t permissions, bool fromBrowser);
    static QLineEdit* lineEdit(MessageEditorView const* window, QString const& button);
    Ids insertedIds(int field) const;

    QTranslator m_translator;
    std::unique_ptr<testsupport::BusSession> m_session;
};

void TestAnswerAddressees::initTestCase()
{
    QVERIFY(testsupport::PrepareApplication(m_translator));
}

void TestAnswerAddressees::init()
{
    TheSettings::instance()->clear();
    // A server of its own for each test: no scripted reply outlives it.
    m_session = std::make_unique<testsupport::BusSession>();
    QVERIFY(m_session->start(Me, SessionId));
}

void TestAnswerAddressees::cleanup()
{
    for (MessageEditorView* window : openWindows<MessageEditorView>()) {
        delete window;
    }
    for (MessageReaderView* window : openWindows<MessageReaderView>()) {
        delete window;
    }
    m_session->stop();
    m_session.reset();
}

MessageEditorView* TestAnswerAddressees::openAnswer(std::uint32_t permissions, bool fromBrowser)
{
    // Whoever looks the message answered up is told it as the server holds
    // it now.
    vesk::SelectMessageReply selected;
    *selected.add_message() = readMessage(permissions);
    m_session->server().setReply(common::SelectMessageOp, Succeeding(selected));

    vesk::OpenMessageRequest open;
    if (fromBrowser) {
        *open.mutable_message() = answer();
        m_session->window().send(common::OpenMessageOp, common::NoOp, open);
    } else {
        *open.mutable_message() = readMessage(permissions);
        m_session->window().send(common::OpenMessageOp, common::NoOp, open);
        MessageReaderView* const reader = openWindows<MessageReaderView>().value(0);
        if (!reader) {
            return nullptr;
        }
        vesk::InsertMessageReply stored;
        *stored.mutable_message() = answer();
        m_session->server().queueReply(common::InsertMessageOp, Succeeding(stored));
        QPushButton* const reply = ButtonWithText<QPushButton>(*reader, QStringLiteral("Reply..."));
        if (!reply || !reply->isEnabled()) {
            return nullptr;
        }
        QTest::mouseClick(reply, Qt::LeftButton);
    }
    MessageEditorView* const editor = openWindows<MessageEditorView>().value(0);
    if (editor) {
        editor->show();
    }
    m_session->server().clearRequests();
    return editor;
}

QLineEdit* TestAnswerAddressees::lineEdit(MessageEditorView const* window, QString const& button)
{
    // Each line edit stands right of its button in the addressee grid.
    QPushButton* const labelButton = ButtonWithText<QPushButton>(*window, button);
    auto* const grid = labelButton ? labelButton->parentWidget()->findChild<QGridLayout*>() : nullptr;
    if (!grid) {
        return nullptr;
    }
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(grid->indexOf(labelButton), &row, &column, &rowSpan, &columnSpan);
    QLayoutItem* const item = grid->itemAtPosition(row, column + 1);
    return item ? qobject_cast<QLineEdit*>(item->widget()) : nullptr;
}

Ids TestAnswerAddressees::insertedIds(int field) const
{
    Ids ids;
    for (testserver::RecordedRequest const& recorded : m_session->requestsOf(common::InsertMessageUserOp)) {
        MessageUser const row = Parsed<InsertMessageUserRequest>(recorded.body).message_user();
        if (row.message_user_message_id() == AnswerId && int(row.message_user_field()) == field) {
            ids << row.message_user_user_id();
        }
    }
    return ids;
}

void TestAnswerAddressees::pickersAddOnlyThoseWhoCouldReadTheAnsweredMessage_data()
{
    QTest::addColumn<bool>("fromBrowser");
    QTest::addColumn<std::uint32_t>("permissions");
    QTest::addColumn<LookUpFailure>("failure");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("field");
    QTest::addColumn<UserList>("picked");
    QTest::addColumn<Ids>("inserted");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("refusedNames");
    QTest::addColumn<QString>("line");

    QString const notForwardable =
        "This message answers a message whose author does not allow it to be forwarded. Everyone to whom this "
        "message is addressed can read the message it answers, so only the author and the recipients of that "
        "message can be added.<br><br>These users have not been added:";
    QString const notRead = "The message that this message answers could not be read from the server, so it could "
                            "not be checked who may read it. Nobody has been added. Please try again.<br><br>These "
                            "users have not been added:";
    int const to = MessageUser::TO;
    int const cc = MessageUser::CC;
    int const bcc = MessageUser::BCC;
    LookUpFailure const none = LookUpFailure::None;

    for (bool const fromBrowser : {false, true}) {
        char const* const opened = fromBrowser ? "reopened" : "after reply";
        QTest::addRow("%s: a recipient of the message answered", opened)
            << fromBrowser << Answerable << none << "To..." << to << UserList{Ann} << Ids{Ann.user_id()} << QString()
            << QString() << "Hopper, Grace; Lovelace, Ann";
        QTest::addRow("%s: its copy recipient, in Cc", opened)
            << fromBrowser << Answerable << none << "Cc..." << cc << UserList{Ben} << Ids{Ben.user_id()} << QString()
            << QString() << "Babbage, Ben";
        QTest::addRow("%s: somebody else", opened) << fromBrowser << Answerable << none << "To..." << to
                                                   << UserList{Dora} << Ids{} << notForwardable << "Adams, Dora"
                                                   << "Hopper, Grace";
        // A blind copy is nobody the writer may name.
        QTest::addRow("%s: its blind-copy recipient, in Bcc", opened)
            << fromBrowser << Answerable << none << "Bcc..." << bcc << UserList{Carl} << Ids{} << notForwardable
            << "Sagan, Carl"
            << "";
        QTest::addRow("%s: a recipient and somebody else", opened)
            << fromBrowser << Answerable << none << "Cc..." << cc << UserList{Ann, Dora} << Ids{Ann.user_id()}
            << notForwardable << "Adams, Dora"
            << "Lovelace, Ann";
        QTest::addRow("%s: somebody else, the message may be forwarded", opened)
            << fromBrowser << Forwardable << none << "To..." << to << UserList{Dora} << Ids{Dora.user_id()} << QString()
            << QString() << "Adams, Dora; Hopper, Grace";
        QTest::addRow("%s: the message answered cannot be read", opened)
            << fromBrowser << Answerable << LookUpFailure::AnsweredMessage << "To..." << to << UserList{Ann} << Ids{}
            << notRead << "Lovelace, Ann"
            << "Hopper, Grace";
        QTest::addRow("%s: its recipients cannot be read", opened)
            << fromBrowser << Answerable << LookUpFailure::Recipients << "To..." << to << UserList{Ann} << Ids{}
            << notRead << "Lovelace, Ann"
            << "Hopper, Grace";
    }
}

void TestAnswerAddressees::pickersAddOnlyThoseWhoCouldReadTheAnsweredMessage()
{
    QFETCH(bool, fromBrowser);
    QFETCH(std::uint32_t, permissions);
    QFETCH(LookUpFailure, failure);
    QFETCH(QString, button);
    QFETCH(int, field);
    QFETCH(UserList, picked);
    QFETCH(Ids, inserted);
    QFETCH(QString, refusal);
    QFETCH(QString, refusedNames);
    QFETCH(QString, line);

    MessageEditorView* const window = openAnswer(permissions, fromBrowser);
    QVERIFY(window);
    QCOMPARE(window->getMessage().message_parent_id(), ReadId);

    testserver::TestServer& server = m_session->server();
    // The answer's own fields: the author of the message answered in To.
    for (UserList const& answerField : {UserList{Grace}, UserList{}, UserList{}}) {
        server.queueReply(common::SelectUserOp, users(answerField));
    }
    // The picker's one group, and whom it lists.
    SelectGroupReply groups;
    Group& staff = *groups.add_group();
    staff.set_group_id(7);
    staff.set_group_name("Staff");
    server.queueReply(common::SelectGroupOp, Succeeding(groups));
    server.queueReply(common::SelectUserOp, users({Ann, Ben, Carl, Dora}));
    // The message answered, and its visible recipients where it may not be
    // forwarded.
    if (failure == LookUpFailure::AnsweredMessage) {
        server.queueReply(common::SelectMessageOp, Refused());
    } else if (failure == LookUpFailure::Recipients) {
        server.queueReply(common::SelectUserOp, Refused());
    } else if (permissions == Answerable) {
        server.queueReply(common::SelectUserOp, users({Myself, Ann}));
        server.queueReply(common::SelectUserOp, users({Ben}));
    }

    auto const picking = answerNextModal<SelectUsersDialog>([&picked](SelectUsersDialog* dialog) {
        QList<QListWidget*> const lists = dialog->findChildren<QListWidget*>();
        ClickItem(lists.at(0), "Staff");
        ButtonWithText<QPushButton>(*dialog, QStringLiteral("Include"))->click();
        for (User const& user : picked) {
            lists.at(1)->clearSelection();
            ClickItem(lists.at(1), QString::fromStdString(user.user_last_name() + ", " + user.user_first_name()));
            ButtonWithText<QPushButton>(*dialog, QStringLiteral("Add"))->click();
        }
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QStringList boxes;
    QString named;
    auto const warned = answerNextModal<QMessageBox>([&](QMessageBox* box) {
        boxes << box->text();
        named = QTextDocumentFragment::fromHtml(box->informativeText()).toPlainText();
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(box->windowTitle(), QString("Addressees Not Added"));
        QCOMPARE(box->parentWidget(), window);
        box->accept();
    });
    ButtonWithText<QPushButton>(*window, button)->click();
    QVERIFY(!picking->isActive());

    // Nothing is sent for a refused user, and the line shows who stands in
    // the field.
    QCOMPARE(insertedIds(field), inserted);
    QCOMPARE(lineEdit(window, button)->text(), line);
    QCOMPARE(boxes, refusal.isEmpty() ? QStringList() : QStringList{refusal});
    QCOMPARE(named, refusedNames);
}

QTEST_MAIN(TestAnswerAddressees)
#include "tst_answeraddressees.moc"
