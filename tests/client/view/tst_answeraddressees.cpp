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
#include "editor/answeraddressees.h"
#include "gui/dialog/selectusersdialog.h"
#include "gui/lib/settings.h"
#include "testserver/testserver.h"

#include "insertmessagereply.pb.h"
#include "insertmessageuserrequest.pb.h"
#include "openmessagerequest.pb.h"
#include "selectgroupreply.pb.h"
#include "selectmessagereply.pb.h"
#include "selectmessagerequest.pb.h"
#include "selectmessageuserrequest.pb.h"
#include "selectuserrequest.pb.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>
#include <QtTest>

#include <QTextDocumentFragment>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <vector>

using namespace consoletesting;
using namespace messagewindowtesting;
using keytesting::Parsed;
using messagetesting::MakeUser;
using messagetesting::Refused;
using messagetesting::Row;
using messagetesting::RowsReply;
using messagetesting::UsersReply;
using messagetesting::WhereClauses;
using pickertesting::ButtonWithText;
using pickertesting::ClickItem;
using pickertesting::Succeeding;
using testserver::ScriptedReply;

// Who the writer of an answer or a forward may add to it, in its editor
// opened as the program opens it: right after Reply or Forward in the reader
// of the message answered, or later from the message browser. Every
// recipient reads the whole chain above the message written, so where a
// message of that chain may not be forwarded only the people who could read
// it already are added.
namespace {

std::uint32_t const SessionId = 6221;
std::uint32_t const ReadId = 77;
std::uint32_t const AboveId = 66;
std::uint32_t const FirstId = 55;
std::uint32_t const AnswerId = 901;

// Grace Hopper wrote to the user and Ann, with a copy to Ben and a blind
// copy to Carl; Dora had no part in it, and Eve only in the messages above
// it.
User const Grace = MakeUser(Author, "Hopper", "Grace");
User const Ann = MakeUser(100003, "Lovelace", "Ann");
User const Ben = MakeUser(100004, "Babbage", "Ben");
User const Carl = MakeUser(100005, "Sagan", "Carl");
User const Dora = MakeUser(100006, "Adams", "Dora");
User const Eve = MakeUser(100007, "Curie", "Eve");
User const Myself = MakeUser(Me, "Knuth", "Don");

std::uint32_t const Answerable = PermissionBit(MessageProxy::ViewMessageContents) | PermissionBit(MessageProxy::Reply)
    | PermissionBit(MessageProxy::ReplyAll);
std::uint32_t const Forwardable = Answerable | PermissionBit(MessageProxy::Forward);

using UserList = std::vector<User>;
using Ids = QVector<std::uint32_t>;

// A message of the chain above the one written, and its visible recipients.
struct ChainMessage
{
    std::uint32_t id = 0;
    User author;
    std::uint32_t permissions = 0;
    UserList to;
    UserList cc;
    std::uint32_t parentId = 0;
};

// From the message answered or forwarded up to the first.
using Chain = QVector<ChainMessage>;

// Grace's message that the user reads and answers.
ChainMessage answered(std::uint32_t permissions, std::uint32_t parentId = 0)
{
    return {ReadId, Grace, permissions, {Myself, Ann}, {Ben}, parentId};
}

// Above it, Ann's to Grace and the user, with a copy to Eve.
ChainMessage aboveAnswered(std::uint32_t permissions, std::uint32_t parentId = 0)
{
    return {AboveId, Ann, permissions, {Grace, Myself}, {Eve}, parentId};
}

// Above that, Eve's to Ann and Grace, with a copy to the user and Dora.
ChainMessage firstMessage(std::uint32_t permissions, std::uint32_t parentId = 0)
{
    return {FirstId, Eve, permissions, {Ann, Grace}, {Myself, Dora}, parentId};
}

Chain twoMessages(std::uint32_t answeredPermissions, std::uint32_t abovePermissions)
{
    return {answered(answeredPermissions, AboveId), aboveAnswered(abovePermissions)};
}

Chain threeMessages(std::uint32_t answeredPermissions, std::uint32_t abovePermissions, std::uint32_t firstPermissions)
{
    return {answered(answeredPermissions, AboveId), aboveAnswered(abovePermissions, FirstId),
            firstMessage(firstPermissions)};
}

vesk::Message stored(ChainMessage const& link)
{
    vesk::Message message = AuthorsMessage(link.id, "Budget", link.permissions);
    message.set_message_user_id(link.author.user_id());
    message.set_message_user_first_name(link.author.user_first_name());
    message.set_message_user_last_name(link.author.user_last_name());
    message.set_message_parent_id(link.parentId);
    if (link.parentId != 0) {
        message.set_message_parent_relation(vesk::Message::PARENT_RELATION_REPLY);
    }
    return message;
}

// How the editor of the user's message came to be opened.
enum class Opened
{
    AfterReply,
    AfterForward,
    FromBrowser,
};

// The user's answer or forward as the server stores it and the browser
// hands it on.
vesk::Message answer(Opened opened)
{
    vesk::Message message = DefaultInsertMessageRequest().message();
    message.set_message_id(AnswerId);
    message.set_message_user_id(Me);
    message.set_message_message_folder_id(0);
    message.set_message_parent_id(ReadId);
    message.set_message_parent_relation(opened == Opened::AfterForward ? vesk::Message::PARENT_RELATION_FORWARD
                                                                       : vesk::Message::PARENT_RELATION_REPLY);
    message.set_message_subject("RE: Budget");
    return message;
}

ScriptedReply users(std::vector<User> const& list)
{
    return Succeeding(UsersReply(list));
}

// The warning of a chain whose readers could not be learnt.
char const* const ChainNotRead = "The messages above this one in its chain could not be read from the server in full, "
                                 "so it could not be checked who may read them. Nobody has been added. Please try "
                                 "again.<br><br>These users have not been added:";

// How the server fails the writer's look-ups of the chain: of a message of
// it, or of the recipients of those that may not be forwarded, their rows or
// the users the rows name.
enum class LookUpFailure
{
    None,
    Message,
    RecipientRows,
    RecipientUsers,
};

// The number that follows `column = ` in the first clause naming it.
std::optional<std::uint32_t> IdInClauses(SqlClauses const& clauses, QString const& column)
{
    QRegularExpression const equals(QStringLiteral("\\b%1 = (\\d+)").arg(column));
    for (QString const& clause : WhereClauses(clauses)) {
        QRegularExpressionMatch const match = equals.match(clause);
        if (match.hasMatch()) {
            return match.captured(1).toUInt();
        }
    }
    return std::nullopt;
}

// "1, 2, 3": ids in ascending order, however they were listed.
QString IdList(std::set<std::uint32_t> const& ids)
{
    QStringList texts;
    for (std::uint32_t const id : ids) {
        texts << QString::number(id);
    }
    return texts.join(QStringLiteral(", "));
}

// The ids of a list "1, 2, 3" as a clause gives it.
std::set<std::uint32_t> IdsListed(QString const& list)
{
    std::set<std::uint32_t> ids;
    for (QString const& id : list.split(QStringLiteral(", "))) {
        ids.insert(id.toUInt());
    }
    return ids;
}

// The look-up of the To and Cc rows of the messages, as recipientLookUps()
// tells it.
QString RowsOf(Ids const& messages)
{
    return QStringLiteral("rows ") + IdList({messages.begin(), messages.end()});
}

// The look-up of the users named, as recipientLookUps() tells it.
QString UsersNamed(UserList const& named)
{
    std::set<std::uint32_t> ids;
    for (User const& user : named) {
        ids.insert(user.user_id());
    }
    return QStringLiteral("users ") + IdList(ids);
}

} // namespace

Q_DECLARE_METATYPE(UserList)
Q_DECLARE_METATYPE(Ids)
Q_DECLARE_METATYPE(Chain)
Q_DECLARE_METATYPE(Opened)
Q_DECLARE_METATYPE(LookUpFailure)

class TestAnswerAddressees : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pickersAddOnlyThoseWhoCouldReadTheChain_data();
    void pickersAddOnlyThoseWhoCouldReadTheChain();
    void aChainLongerThanAnyAnswerRefusesEveryAddition_data();
    void aChainLongerThanAnyAnswerRefusesEveryAddition();
    void anAnswerWithoutItsParentRefusesEveryAddition_data();
    void anAnswerWithoutItsParentRefusesEveryAddition();
    void aLongChainLooksItsRecipientsUpOnce();

private:
    // What the writer saw: whether the picker was shown, and after it the
    // texts of the warning boxes and the names the last one gave.
    struct Picked
    {
        bool pickerShown = false;
        QStringList boxes;
        QString named;
    };

    // The editor of `written`, the user's message below `read`, opened by
    // Reply or Forward in the reader of `read`, or from the message browser.
    MessageEditorView* openAnswer(vesk::Message const& read, Opened opened, vesk::Message const& written);
    // The server's replies to the picker of a field of the answer: the
    // answer's own fields (its author's answer names the author answered
    // in To, a forward nobody), the one group and whom it lists.
    void scriptPicker(Opened opened);
    // The server's replies to the walk up the chain, failing as asked.
    void scriptChain(Chain const& chain, LookUpFailure failure, int failedAt);
    Picked pick(MessageEditorView* window, QString const& button, UserList const& picked);
    static QLineEdit* lineEdit(MessageEditorView const* window, QString const& button);
    Ids insertedIds(int field) const;
    // The messages the editor looked up, in order, besides its own message.
    Ids lookedUpMessages() const;
    // The look-ups of recipients besides those of the answer itself and the
    // picker's, in order: "rows <message ids>" for the To and Cc rows of
    // messages, "users <user ids>" for the users named, and "users of
    // <message id>" for the users in a field of one message.
    QStringList recipientLookUps() const;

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

MessageEditorView* TestAnswerAddressees::openAnswer(vesk::Message const& read,
                                                    Opened opened,
                                                    vesk::Message const& written)
{
    // Whoever looks the message answered up is told it as the server holds
    // it now.
    vesk::SelectMessageReply selected;
    *selected.add_message() = read;
    m_session->server().setReply(common::SelectMessageOp, Succeeding(selected));

    vesk::OpenMessageRequest open;
    if (opened == Opened::FromBrowser) {
        *open.mutable_message() = written;
        m_session->window().send(common::OpenMessageOp, common::NoOp, open);
    } else {
        *open.mutable_message() = read;
        m_session->window().send(common::OpenMessageOp, common::NoOp, open);
        MessageReaderView* const reader = openWindows<MessageReaderView>().value(0);
        if (!reader) {
            return nullptr;
        }
        vesk::InsertMessageReply insertion;
        *insertion.mutable_message() = written;
        m_session->server().queueReply(common::InsertMessageOp, Succeeding(insertion));
        QPushButton* const action = ButtonWithText<QPushButton>(
            *reader, opened == Opened::AfterForward ? QStringLiteral("Forward...") : QStringLiteral("Reply..."));
        if (!action || !action->isEnabled()) {
            return nullptr;
        }
        QTest::mouseClick(action, Qt::LeftButton);
    }
    MessageEditorView* const editor = openWindows<MessageEditorView>().value(0);
    if (editor) {
        editor->show();
    }
    m_session->server().clearRequests();
    return editor;
}

void TestAnswerAddressees::scriptPicker(Opened opened)
{
    testserver::TestServer& server = m_session->server();
    UserList const answersTo = opened == Opened::AfterForward ? UserList{} : UserList{Grace};
    for (UserList const& answerField : {answersTo, UserList{}, UserList{}}) {
        server.queueReply(common::SelectUserOp, users(answerField));
    }
    SelectGroupReply groups;
    Group& staff = *groups.add_group();
    staff.set_group_id(7);
    staff.set_group_name("Staff");
    server.queueReply(common::SelectGroupOp, Succeeding(groups));
    server.queueReply(common::SelectUserOp, users({Ann, Ben, Carl, Dora, Eve}));
}

void TestAnswerAddressees::scriptChain(Chain const& chain, LookUpFailure failure, int failedAt)
{
    testserver::TestServer& server = m_session->server();
    // The To and Cc rows of the messages that may not be forwarded, and the
    // users they name, as the server holds them; a walk that stops early
    // leaves them unasked. The server answers each look-up of them so,
    // however often it is made, as it would: only the requests tell how
    // many were made.
    std::vector<Row> rows;
    UserList named;
    for (int level = 0; level < chain.size(); ++level) {
        ChainMessage const& link = chain.at(level);
        if (level == failedAt && failure == LookUpFailure::Message) {
            server.queueReply(common::SelectMessageOp, Refused());
            return;
        }
        vesk::SelectMessageReply selected;
        *selected.add_message() = stored(link);
        server.queueReply(common::SelectMessageOp, Succeeding(selected));
        if ((link.permissions & PermissionBit(MessageProxy::Forward)) != 0) {
            continue;
        }
        for (auto const& [field, users] : {std::pair(MessageUser::TO, link.to), std::pair(MessageUser::CC, link.cc)}) {
            for (User const& user : users) {
                rows.push_back({link.id, field, user.user_id()});
                auto const sameUser = [&user](User const& one) { return one.user_id() == user.user_id(); };
                if (std::none_of(named.begin(), named.end(), sameUser)) {
                    named.push_back(user);
                }
            }
        }
    }
    server.setReply(common::SelectMessageUserOp,
                    failure == LookUpFailure::RecipientRows ? Refused() : Succeeding(RowsReply(rows)));
    server.setReply(common::SelectUserOp, failure == LookUpFailure::RecipientUsers ? Refused() : users(named));
}

TestAnswerAddressees::Picked TestAnswerAddressees::pick(MessageEditorView* window,
                                                        QString const& button,
                                                        UserList const& picked)
{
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
    Picked seen;
    auto const warned = answerNextModal<QMessageBox>([&](QMessageBox* box) {
        seen.boxes << box->text();
        seen.named = QTextDocumentFragment::fromHtml(box->informativeText()).toPlainText();
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(box->windowTitle(), QString("Addressees Not Added"));
        QCOMPARE(box->parentWidget(), window);
        box->accept();
    });
    ButtonWithText<QPushButton>(*window, button)->click();
    seen.pickerShown = !picking->isActive();
    return seen;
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

Ids TestAnswerAddressees::lookedUpMessages() const
{
    Ids ids;
    for (testserver::RecordedRequest const& recorded : m_session->requestsOf(common::SelectMessageOp)) {
        auto const request = Parsed<vesk::SelectMessageRequest>(recorded.body);
        ids << IdInClauses(request.sql_clauses(), QStringLiteral("message_id")).value_or(0);
    }
    return ids;
}

QStringList TestAnswerAddressees::recipientLookUps() const
{
    QRegularExpression const rows(
        QStringLiteral("^message_user_message_id IN \\(([\\d, ]+)\\) AND message_user_field IN \\(%1, %2\\)$")
            .arg(int(MessageUser::TO))
            .arg(int(MessageUser::CC)));
    QRegularExpression const listed(QStringLiteral("^user_id IN \\(([\\d, ]+)\\)$"));
    QStringList lookUps;
    for (testserver::RecordedRequest const& recorded : m_session->server().requests()) {
        if (recorded.header.majorOpcode == common::SelectMessageUserOp) {
            // Only To and Cc rows are asked for: a blind copy is nobody the
            // writer may name.
            QStringList const where = WhereClauses(Parsed<SelectMessageUserRequest>(recorded.body).sql_clauses());
            QRegularExpressionMatch const match = rows.match(where.join(QStringLiteral(" | ")));
            lookUps << (match.hasMatch() ? QStringLiteral("rows ") + IdList(IdsListed(match.captured(1)))
                                         : QStringLiteral("rows where ") + where.join(QStringLiteral(" | ")));
        } else if (recorded.header.majorOpcode == common::SelectUserOp) {
            SqlClauses const clauses = Parsed<SelectUserRequest>(recorded.body).sql_clauses();
            std::optional<std::uint32_t> const message =
                IdInClauses(clauses, QStringLiteral("message_user_message_id"));
            if (message == AnswerId || IdInClauses(clauses, QStringLiteral("user_group_id"))) {
                continue;
            }
            QStringList const where = WhereClauses(clauses);
            QRegularExpressionMatch const match = listed.match(where.isEmpty() ? QString() : where.last());
            if (match.hasMatch()) {
                lookUps << QStringLiteral("users ") + IdList(IdsListed(match.captured(1)));
            } else {
                lookUps << QStringLiteral("users of %1").arg(message.value_or(0));
            }
        }
    }
    return lookUps;
}

void TestAnswerAddressees::pickersAddOnlyThoseWhoCouldReadTheChain_data()
{
    QTest::addColumn<Opened>("opened");
    QTest::addColumn<Chain>("chain");
    QTest::addColumn<LookUpFailure>("failure");
    QTest::addColumn<int>("failedAt");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("field");
    QTest::addColumn<UserList>("picked");
    QTest::addColumn<Ids>("inserted");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("refusedNames");
    QTest::addColumn<QString>("line");
    QTest::addColumn<Ids>("lookedUp");
    QTest::addColumn<QStringList>("recipientExchanges");
    QTest::addColumn<QString>("warning");

    QString const notForwardable =
        "The author of a message above this one in its chain does not allow it to be forwarded. Everyone to whom "
        "this message is addressed can read every message above it, so only the author and the recipients of that "
        "message can be added, and where several messages above it may not be forwarded, only those of all of "
        "them.<br><br>These users have not been added:";
    QString const notRead = ChainNotRead;
    int const to = MessageUser::TO;
    int const cc = MessageUser::CC;
    int const bcc = MessageUser::BCC;
    LookUpFailure const none = LookUpFailure::None;
    Chain const notForwarded{answered(Answerable)};
    Chain const forwarded{answered(Forwardable)};
    // The recipients of the messages that may not be forwarded, looked up
    // once for them all: their To and Cc rows, then each user those name.
    QStringList const ofAnswered{RowsOf({ReadId}), UsersNamed({Myself, Ann, Ben})};
    QStringList const ofAbove{RowsOf({AboveId}), UsersNamed({Grace, Myself, Eve})};
    QStringList const ofFirst{RowsOf({FirstId}), UsersNamed({Ann, Grace, Myself, Dora})};
    QStringList const noLookUp;

    for (Opened const opened : {Opened::AfterReply, Opened::FromBrowser}) {
        char const* const how = opened == Opened::FromBrowser ? "reopened" : "after reply";
        QTest::addRow("%s: a recipient of the message answered", how)
            << opened << notForwarded << none << -1 << "To..." << to << UserList{Ann} << Ids{Ann.user_id()} << QString()
            << QString() << "Hopper, Grace; Lovelace, Ann" << Ids{ReadId} << ofAnswered << QString();
        QTest::addRow("%s: its copy recipient, in Cc", how)
            << opened << notForwarded << none << -1 << "Cc..." << cc << UserList{Ben} << Ids{Ben.user_id()} << QString()
            << QString() << "Babbage, Ben" << Ids{ReadId} << ofAnswered << QString();
        QTest::addRow("%s: somebody else", how) << opened << notForwarded << none << -1 << "To..." << to
                                                << UserList{Dora} << Ids{} << notForwardable << "Adams, Dora"
                                                << "Hopper, Grace" << Ids{ReadId} << ofAnswered << QString();
        // A blind copy is nobody the writer may name.
        QTest::addRow("%s: its blind-copy recipient, in Bcc", how)
            << opened << notForwarded << none << -1 << "Bcc..." << bcc << UserList{Carl} << Ids{} << notForwardable
            << "Sagan, Carl"
            << "" << Ids{ReadId} << ofAnswered << QString();
        QTest::addRow("%s: a recipient and somebody else", how)
            << opened << notForwarded << none << -1 << "Cc..." << cc << UserList{Ann, Dora} << Ids{Ann.user_id()}
            << notForwardable << "Adams, Dora"
            << "Lovelace, Ann" << Ids{ReadId} << ofAnswered << QString();
        QTest::addRow("%s: somebody else, the message may be forwarded", how)
            << opened << forwarded << none << -1 << "To..." << to << UserList{Dora} << Ids{Dora.user_id()} << QString()
            << QString() << "Adams, Dora; Hopper, Grace" << Ids{ReadId} << noLookUp << QString();
        QTest::addRow("%s: the message answered cannot be read", how)
            << opened << notForwarded << LookUpFailure::Message << 0 << "To..." << to << UserList{Ann} << Ids{}
            << notRead << "Lovelace, Ann"
            << "Hopper, Grace" << Ids{ReadId} << noLookUp << QString();
        QTest::addRow("%s: its recipients cannot be read", how)
            << opened << notForwarded << LookUpFailure::RecipientRows << -1 << "To..." << to << UserList{Ann} << Ids{}
            << notRead << "Lovelace, Ann"
            << "Hopper, Grace" << Ids{ReadId} << QStringList{RowsOf({ReadId})} << QString();
        QTest::addRow("%s: the users its recipients' rows name cannot be read", how)
            << opened << notForwarded << LookUpFailure::RecipientUsers << -1 << "To..." << to << UserList{Ann} << Ids{}
            << notRead << "Lovelace, Ann"
            << "Hopper, Grace" << Ids{ReadId} << ofAnswered << QString();
    }

    // Readers of the three messages among those picked: of the message
    // answered Ann and Ben, of the one above it Ann and Eve, of the first Ann,
    // Eve and Dora.
    UserList const fourPicked{Ann, Ben, Dora, Eve};
    Opened const afterReply = Opened::AfterReply;
    QTest::newRow("two messages, the one answered may not be forwarded")
        << afterReply << twoMessages(Answerable, Forwardable) << none << -1 << "To..." << to << fourPicked
        << Ids{Ann.user_id(), Ben.user_id()} << notForwardable << "Adams, Dora; Curie, Eve"
        << "Babbage, Ben; Hopper, Grace; Lovelace, Ann" << Ids{ReadId, AboveId} << ofAnswered << QString();
    QTest::newRow("two messages, the one above it may not be forwarded")
        << afterReply << twoMessages(Forwardable, Answerable) << none << -1 << "To..." << to << fourPicked
        << Ids{Ann.user_id(), Eve.user_id()} << notForwardable << "Babbage, Ben; Adams, Dora"
        << "Curie, Eve; Hopper, Grace; Lovelace, Ann" << Ids{ReadId, AboveId} << ofAbove << QString();
    QTest::newRow("two messages, neither may be forwarded")
        << afterReply << twoMessages(Answerable, Answerable) << none << -1 << "To..." << to << fourPicked
        << Ids{Ann.user_id()} << notForwardable << "Babbage, Ben; Adams, Dora; Curie, Eve"
        << "Hopper, Grace; Lovelace, Ann" << Ids{ReadId, AboveId}
        << QStringList{RowsOf({ReadId, AboveId}), UsersNamed({Myself, Ann, Ben, Grace, Eve})} << QString();
    QTest::newRow("three messages, the one answered may not be forwarded")
        << afterReply << threeMessages(Answerable, Forwardable, Forwardable) << none << -1 << "To..." << to
        << fourPicked << Ids{Ann.user_id(), Ben.user_id()} << notForwardable << "Adams, Dora; Curie, Eve"
        << "Babbage, Ben; Hopper, Grace; Lovelace, Ann" << Ids{ReadId, AboveId, FirstId} << ofAnswered << QString();
    QTest::newRow("three messages, the middle one may not be forwarded")
        << afterReply << threeMessages(Forwardable, Answerable, Forwardable) << none << -1 << "Cc..." << cc
        << fourPicked << Ids{Ann.user_id(), Eve.user_id()} << notForwardable << "Babbage, Ben; Adams, Dora"
        << "Curie, Eve; Lovelace, Ann" << Ids{ReadId, AboveId, FirstId} << ofAbove << QString();
    QTest::newRow("three messages, the first may not be forwarded")
        << afterReply << threeMessages(Forwardable, Forwardable, Answerable) << none << -1 << "To..." << to
        << fourPicked << Ids{Ann.user_id(), Dora.user_id(), Eve.user_id()} << notForwardable << "Babbage, Ben"
        << "Adams, Dora; Curie, Eve; Hopper, Grace; Lovelace, Ann" << Ids{ReadId, AboveId, FirstId} << ofFirst
        << QString();
    // Each lets in one the other does not: only those both let in are added.
    QTest::newRow("three messages, the one answered and the first may not be forwarded")
        << afterReply << threeMessages(Answerable, Forwardable, Answerable) << none << -1 << "To..." << to << fourPicked
        << Ids{Ann.user_id()} << notForwardable << "Babbage, Ben; Adams, Dora; Curie, Eve"
        << "Hopper, Grace; Lovelace, Ann" << Ids{ReadId, AboveId, FirstId}
        << QStringList{RowsOf({ReadId, FirstId}), UsersNamed({Myself, Ann, Ben, Grace, Dora})} << QString();
    QTest::newRow("three messages, all may be forwarded")
        << afterReply << threeMessages(Forwardable, Forwardable, Forwardable) << none << -1 << "To..." << to
        << fourPicked << Ids{Ann.user_id(), Ben.user_id(), Dora.user_id(), Eve.user_id()} << QString() << QString()
        << "Adams, Dora; Babbage, Ben; Curie, Eve; Hopper, Grace; Lovelace, Ann" << Ids{ReadId, AboveId, FirstId}
        << noLookUp << QString();

    // A failure anywhere up the chain refuses everybody, also after the
    // messages below it were read; the recipients are looked up only once
    // the whole chain was.
    QTest::newRow("three messages, the middle one cannot be read")
        << afterReply << threeMessages(Forwardable, Answerable, Answerable) << LookUpFailure::Message << 1 << "To..."
        << to << UserList{Ann} << Ids{} << notRead << "Lovelace, Ann"
        << "Hopper, Grace" << Ids{ReadId, AboveId} << noLookUp << QString();
    QTest::newRow("three messages, the first cannot be read")
        << afterReply << threeMessages(Answerable, Forwardable, Answerable) << LookUpFailure::Message << 2 << "To..."
        << to << UserList{Ann} << Ids{} << notRead << "Lovelace, Ann"
        << "Hopper, Grace" << Ids{ReadId, AboveId, FirstId} << noLookUp << QString();
    QTest::newRow("three messages, the recipients of the first cannot be read")
        << afterReply << threeMessages(Forwardable, Forwardable, Answerable) << LookUpFailure::RecipientRows << -1
        << "To..." << to << UserList{Ann} << Ids{} << notRead << "Lovelace, Ann"
        << "Hopper, Grace" << Ids{ReadId, AboveId, FirstId} << QStringList{RowsOf({FirstId})} << QString();
    QTest::newRow("three messages, the users the first one's recipients' rows name cannot be read")
        << afterReply << threeMessages(Forwardable, Forwardable, Answerable) << LookUpFailure::RecipientUsers << -1
        << "To..." << to << UserList{Ann} << Ids{} << notRead << "Lovelace, Ann"
        << "Hopper, Grace" << Ids{ReadId, AboveId, FirstId} << ofFirst << QString();
    // Ann reads both messages that may not be forwarded, but whether she
    // is among their recipients could not be learnt.
    QTest::newRow("three messages, the recipients of two cannot be read")
        << afterReply << threeMessages(Answerable, Forwardable, Answerable) << LookUpFailure::RecipientRows << -1
        << "To..." << to << UserList{Ann} << Ids{} << notRead << "Lovelace, Ann"
        << "Hopper, Grace" << Ids{ReadId, AboveId, FirstId} << QStringList{RowsOf({ReadId, FirstId})} << QString();
    QTest::newRow("three messages, the users the rows of two name cannot be read")
        << afterReply << threeMessages(Answerable, Forwardable, Answerable) << LookUpFailure::RecipientUsers << -1
        << "To..." << to << UserList{Ann} << Ids{} << notRead << "Lovelace, Ann"
        << "Hopper, Grace" << Ids{ReadId, AboveId, FirstId}
        << QStringList{RowsOf({ReadId, FirstId}), UsersNamed({Myself, Ann, Ben, Grace, Dora})} << QString();

    // Parent ids as a faulty server might give them: the walk stops at the
    // first message it meets again.
    QTest::newRow("a chain that comes back to a message above")
        << afterReply
        << Chain{answered(Forwardable, AboveId), aboveAnswered(Forwardable, FirstId),
                 firstMessage(Forwardable, AboveId)}
        << none << -1 << "To..." << to << UserList{Ann} << Ids{} << notRead << "Lovelace, Ann"
        << "Hopper, Grace" << Ids{ReadId, AboveId, FirstId} << noLookUp
        << "Answer addressees: the chain above message 901 comes back to message 66; nobody is added.";
    QTest::newRow("a chain that comes back to the answer")
        << afterReply << Chain{answered(Forwardable, AboveId), aboveAnswered(Forwardable, AnswerId)} << none << -1
        << "To..." << to << UserList{Ann} << Ids{} << notRead << "Lovelace, Ann"
        << "Hopper, Grace" << Ids{ReadId, AboveId} << noLookUp
        << "Answer addressees: the chain above message 901 comes back to message 901; nobody is added.";
    QTest::newRow("a message that names itself as its parent")
        << afterReply << Chain{answered(Forwardable, ReadId)} << none << -1 << "To..." << to << UserList{Ann} << Ids{}
        << notRead << "Lovelace, Ann"
        << "Hopper, Grace" << Ids{ReadId} << noLookUp
        << "Answer addressees: the chain above message 901 comes back to message 77; nobody is added.";
    // A look-up answered with another message than the one asked for: its
    // rights and its parent are not those of the message in the chain.
    QTest::newRow("a look-up up the chain that finds another message")
        << afterReply << Chain{answered(Forwardable, AboveId), firstMessage(Answerable)} << none << -1 << "To..." << to
        << UserList{Dora} << Ids{} << notRead << "Adams, Dora"
        << "Hopper, Grace" << Ids{ReadId, AboveId} << noLookUp << "The look-up of message 66 found message 55 instead.";
    QTest::newRow("a look-up up the chain that finds another message, at the top of its chain")
        << afterReply << Chain{answered(Forwardable, AboveId), firstMessage(Forwardable)} << none << -1 << "To..." << to
        << UserList{Dora} << Ids{} << notRead << "Adams, Dora"
        << "Hopper, Grace" << Ids{ReadId, AboveId} << noLookUp << "The look-up of message 66 found message 55 instead.";

    // A forward is a message below the one forwarded, and its recipients
    // read the same chain.
    Opened const afterForward = Opened::AfterForward;
    QTest::newRow("forward, the message above the one forwarded may not be forwarded")
        << afterForward << twoMessages(Forwardable, Answerable) << none << -1 << "To..." << to << fourPicked
        << Ids{Ann.user_id(), Eve.user_id()} << notForwardable << "Babbage, Ben; Adams, Dora"
        << "Curie, Eve; Lovelace, Ann" << Ids{ReadId, AboveId} << ofAbove << QString();
    QTest::newRow("forward, the first of three may not be forwarded")
        << afterForward << threeMessages(Forwardable, Forwardable, Answerable) << none << -1 << "To..." << to
        << fourPicked << Ids{Ann.user_id(), Dora.user_id(), Eve.user_id()} << notForwardable << "Babbage, Ben"
        << "Adams, Dora; Curie, Eve; Lovelace, Ann" << Ids{ReadId, AboveId, FirstId} << ofFirst << QString();
    QTest::newRow("forward, a chain that may be forwarded")
        << afterForward << twoMessages(Forwardable, Forwardable) << none << -1 << "To..." << to << UserList{Dora}
        << Ids{Dora.user_id()} << QString() << QString() << "Adams, Dora" << Ids{ReadId, AboveId} << noLookUp
        << QString();
}

void TestAnswerAddressees::pickersAddOnlyThoseWhoCouldReadTheChain()
{
    QFETCH(Opened, opened);
    QFETCH(Chain, chain);
    QFETCH(LookUpFailure, failure);
    QFETCH(int, failedAt);
    QFETCH(QString, button);
    QFETCH(int, field);
    QFETCH(UserList, picked);
    QFETCH(Ids, inserted);
    QFETCH(QString, refusal);
    QFETCH(QString, refusedNames);
    QFETCH(QString, line);
    QFETCH(Ids, lookedUp);
    QFETCH(QStringList, recipientExchanges);
    QFETCH(QString, warning);

    MessageEditorView* const window = openAnswer(stored(chain.first()), opened, answer(opened));
    QVERIFY(window);
    QCOMPARE(window->getMessage().message_parent_id(), ReadId);

    scriptPicker(opened);
    scriptChain(chain, failure, failedAt);
    if (!warning.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, warning.toUtf8().constData());
    }
    Picked const seen = pick(window, button, picked);
    QVERIFY(seen.pickerShown);

    // Nothing is sent for a refused user, and the line shows who stands in
    // the field.
    QCOMPARE(insertedIds(field), inserted);
    QCOMPARE(lineEdit(window, button)->text(), line);
    QCOMPARE(seen.boxes, refusal.isEmpty() ? QStringList() : QStringList{refusal});
    QCOMPARE(seen.named, refusedNames);
    // One look-up for each message up the chain, then the recipients of
    // those that may not be forwarded, once for them all.
    QCOMPARE(lookedUpMessages(), lookedUp);
    QCOMPARE(recipientLookUps(), recipientExchanges);
}

void TestAnswerAddressees::aChainLongerThanAnyAnswerRefusesEveryAddition_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("added");

    QTest::newRow("as long as the longest walked") << AnswerAddressees::MaximumChainLength << true;
    QTest::newRow("one message longer") << AnswerAddressees::MaximumChainLength + 1 << false;
}

void TestAnswerAddressees::aChainLongerThanAnyAnswerRefusesEveryAddition()
{
    QFETCH(int, length);
    QFETCH(bool, added);

    // Each message answers the next, with ids counting down to the first,
    // and each may be forwarded.
    Chain chain;
    for (int level = 0; level < length; ++level) {
        std::uint32_t const id = level == 0 ? ReadId : std::uint32_t(10000 + length - level);
        std::uint32_t const parentId = level + 1 < length ? std::uint32_t(10000 + length - level - 1) : 0;
        chain << ChainMessage{id, Grace, Forwardable, {}, {}, parentId};
    }
    MessageEditorView* const window = openAnswer(stored(chain.first()), Opened::AfterReply, answer(Opened::AfterReply));
    QVERIFY(window);

    scriptPicker(Opened::AfterReply);
    scriptChain(chain, LookUpFailure::None, -1);
    if (!added) {
        QTest::ignoreMessage(
            QtWarningMsg,
            QStringLiteral(
                "Answer addressees: the chain above message 901 is longer than %1 messages; nobody is added.")
                .arg(AnswerAddressees::MaximumChainLength)
                .toUtf8()
                .constData());
    }
    Picked const seen = pick(window, QStringLiteral("To..."), UserList{Dora});
    QVERIFY(seen.pickerShown);

    QCOMPARE(insertedIds(MessageUser::TO), added ? Ids{Dora.user_id()} : Ids{});
    QCOMPARE(seen.boxes.size(), added ? 0 : 1);
    QCOMPARE(lookedUpMessages().size(), std::min(length, AnswerAddressees::MaximumChainLength));
}

void TestAnswerAddressees::anAnswerWithoutItsParentRefusesEveryAddition_data()
{
    QTest::addColumn<Opened>("opened");
    QTest::addColumn<int>("relation");
    QTest::addColumn<QString>("line");

    // Whoever it is addressed to reads a chain that the message does not
    // name: nobody can tell who may read it.
    QTest::newRow("after reply") << Opened::AfterReply << int(vesk::Message::PARENT_RELATION_REPLY) << "Hopper, Grace";
    QTest::newRow("after forward") << Opened::AfterForward << int(vesk::Message::PARENT_RELATION_FORWARD) << "";
    QTest::newRow("reopened reply") << Opened::FromBrowser << int(vesk::Message::PARENT_RELATION_REPLY)
                                    << "Hopper, Grace";
    QTest::newRow("reopened reply to all")
        << Opened::FromBrowser << int(vesk::Message::PARENT_RELATION_REPLY_ALL) << "Hopper, Grace";
    QTest::newRow("reopened forward") << Opened::FromBrowser << int(vesk::Message::PARENT_RELATION_FORWARD)
                                      << "Hopper, Grace";
}

void TestAnswerAddressees::anAnswerWithoutItsParentRefusesEveryAddition()
{
    QFETCH(Opened, opened);
    QFETCH(int, relation);
    QFETCH(QString, line);

    vesk::Message written = answer(opened);
    written.set_message_parent_id(0);
    written.set_message_parent_relation(vesk::Message_rfield(relation));
    MessageEditorView* const window = openAnswer(stored(answered(Forwardable)), opened, written);
    QVERIFY(window);
    QCOMPARE(window->getMessage().message_parent_id(), 0u);
    QCOMPARE(int(window->getMessage().message_parent_relation()), relation);

    scriptPicker(opened);
    QTest::ignoreMessage(
        QtWarningMsg,
        "Answer addressees: message 901 answers or forwards a message it does not name; nobody is added.");
    Picked const seen = pick(window, QStringLiteral("To..."), UserList{Dora});
    QVERIFY(seen.pickerShown);

    QCOMPARE(insertedIds(MessageUser::TO), Ids{});
    QCOMPARE(lineEdit(window, QStringLiteral("To..."))->text(), line);
    QCOMPARE(seen.boxes, QStringList{ChainNotRead});
    QCOMPARE(seen.named, QString("Adams, Dora"));
    QCOMPARE(lookedUpMessages(), Ids{});
}

// However long the chain of messages that may not be forwarded, their
// recipients, who recur from message to message, take two exchanges: their
// rows, then each user they name, once.
void TestAnswerAddressees::aLongChainLooksItsRecipientsUpOnce()
{
    // Grace and Ann write to each other and to the user in turn, Grace with
    // a copy to Ben, Ann with one to Eve: only the three of them read them
    // all.
    int const length = 50;
    Chain chain;
    Ids ids;
    for (int level = 0; level < length; ++level) {
        std::uint32_t const id = level == 0 ? ReadId : std::uint32_t(10000 + length - level);
        std::uint32_t const parentId = level + 1 < length ? std::uint32_t(10000 + length - level - 1) : 0;
        bool const byGrace = level % 2 == 0;
        chain << ChainMessage{
            id, byGrace ? Grace : Ann, Answerable, {byGrace ? Ann : Grace, Myself}, {byGrace ? Ben : Eve}, parentId};
        ids << id;
    }
    MessageEditorView* const window = openAnswer(stored(chain.first()), Opened::AfterReply, answer(Opened::AfterReply));
    QVERIFY(window);

    scriptPicker(Opened::AfterReply);
    scriptChain(chain, LookUpFailure::None, -1);
    Picked const seen = pick(window, QStringLiteral("To..."), UserList{Ann, Ben, Dora, Eve});
    QVERIFY(seen.pickerShown);

    QCOMPARE(insertedIds(MessageUser::TO), Ids{Ann.user_id()});
    QCOMPARE(lineEdit(window, QStringLiteral("To..."))->text(), QString("Hopper, Grace; Lovelace, Ann"));
    QCOMPARE(seen.boxes.size(), 1);
    QCOMPARE(seen.named, QString("Babbage, Ben; Adams, Dora; Curie, Eve"));
    QCOMPARE(lookedUpMessages(), ids);
    QCOMPARE(recipientLookUps(), (QStringList{RowsOf(ids), UsersNamed({Myself, Grace, Ann, Ben, Eve})}));
}

QTEST_MAIN(TestAnswerAddressees)
#include "tst_answeraddressees.moc"
