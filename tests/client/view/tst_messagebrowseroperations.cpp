#include "support/bussession.h"
#include "support/consoletesting.h"
#include "support/deliverywatch.h"
#include "support/failedchange.h"
#include "support/modalboxcloser.h"

#include "dialog/createmessagedialog.h"
#include "editor/messageeditor.h"
#include "model/messageitemmodel.h"
#include "view/consoleview.h"
#include "view/messagebrowsermainpanetreeview.h"
#include "view/messagebrowsersidepanetreewidget.h"
#include "view/messagebrowserview.h"
#include "view/messageeditorview.h"
#include "view/messagereaderview.h"

#include "gui/lib/itemdata.h"
#include "gui/lib/settings.h"
#include "gui/search/criteria.h"
#include "gui/search/messagesearchdialog.h"
#include "gui/search/searchtableview.h"

#include "deletemessagefolderreply.pb.h"
#include "deletemessagefolderrequest.pb.h"
#include "deletemessagereply.pb.h"
#include "deletemessagerequest.pb.h"
#include "deletemessageuserrequest.pb.h"
#include "insertmessagefolderreply.pb.h"
#include "insertmessagefolderrequest.pb.h"
#include "insertmessagereply.pb.h"
#include "insertmessagerequest.pb.h"
#include "openmessagerequest.pb.h"
#include "selectdocumentreply.pb.h"
#include "selectmessagefolderreply.pb.h"
#include "selectmessagereply.pb.h"
#include "selectmessagerequest.pb.h"
#include "selectmessageuserreply.pb.h"
#include "selectuserreply.pb.h"
#include "updatemessagefolderrequest.pb.h"
#include "updatemessagerequest.pb.h"
#include "updatemessageuserrequest.pb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTextDocument>
#include <QTranslator>
#include <QtTest>

#include <google/protobuf/util/message_differencer.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

using namespace consoletesting;
using testserver::ScriptedReply;

// The folder and message operations of message browsers opened from the
// console, on the whole bus: what the user is asked, and the exact request
// the loopback test server receives (or, for the local open request, what
// the browser sends down the bus).
namespace {

std::uint32_t const Me = 100001;
std::uint32_t const Author = 100002;
std::uint32_t const SessionId = 5150;
std::uint32_t const Unread = 0x1;

MessageFolder makeFolder(std::uint32_t id, char const* name)
{
    MessageFolder folder;
    folder.set_message_folder_id(id);
    folder.set_message_folder_user_id(Me);
    folder.set_message_folder_parent_id(0);
    folder.set_message_folder_name(name);
    return folder;
}

// A message as the server component hands it to the browser: for another
// author's message, folder and properties come from the user's recipient row.
vesk::Message makeMessage(std::uint32_t id, char const* subject, std::uint32_t author, std::uint32_t properties)
{
    vesk::Message message;
    message.set_message_id(id);
    message.set_message_user_id(author);
    message.set_message_user_first_name("Grace");
    message.set_message_user_last_name("Hopper");
    message.set_message_message_folder_id(0);
    message.set_message_parent_id(0);
    message.set_message_parent_relation(vesk::Message::PARENT_RELATION_DEFAULT);
    message.set_message_subject(subject);
    message.set_message_properties(properties);
    message.set_message_creation_date("2026-05-0" + std::to_string(id % 9 + 1) + " 09:00:00.000000000000");
    message.set_message_modification_date("2026-05-10 09:00:00.000000000000");
    message.set_message_body("<p>Body of " + std::string(subject) + "</p>");
    message.set_message_body_format(0);
    SecurityDescriptor& descriptor = *message.mutable_message_security_descriptor();
    descriptor.set_active(1);
    descriptor.set_permissions(0x387);
    descriptor.set_expiration_date("9999-12-31 00:00:00.000000000000");
    return message;
}

MessageFolder const Projects = makeFolder(7, "Projects <Q3>");
MessageFolder const Archive = makeFolder(8, "Archive");
// Listed newest first: Review, Minutes, Budget.
vesk::Message const Budget = makeMessage(511, "Budget", Me, 0);
vesk::Message const Minutes = makeMessage(512, "Minutes", Me, Unread);
vesk::Message const Review = makeMessage(513, "Review <draft>", Author, Unread);

template <typename Record>
Record parsed(std::string const& bytes)
{
    Record record;
    if (!record.ParseFromString(bytes)) {
        qWarning("A recorded request does not parse.");
    }
    return record;
}

bool same(google::protobuf::Message const& a, google::protobuf::Message const& b)
{
    return google::protobuf::util::MessageDifferencer::Equals(a, b);
}

template <typename Reply>
ScriptedReply answer(Reply const& reply, std::uint32_t majorErcode = 1)
{
    ScriptedReply scripted;
    scripted.majorErcode = majorErcode;
    scripted.reply = reply.SerializeAsString();
    return scripted;
}

// The record an update carries for the message: the whole stored record.
vesk::Message withProperties(vesk::Message message, std::uint32_t properties)
{
    message.set_message_properties(properties);
    return message;
}

// Answers the next message box with the button of that role and notes it.
struct AnsweredBox
{
    bool shown = false;
    QString title;
    QString text;
    QString informativeText;
    int width = 0;
    bool iconSet = false;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    std::unique_ptr<ModalAnswer> answering;
};

std::unique_ptr<AnsweredBox> answerBox(QMessageBox::StandardButton button)
{
    auto seen = std::make_unique<AnsweredBox>();
    AnsweredBox* const record = seen.get();
    seen->answering = answerNextModal<QMessageBox>([record, button](QMessageBox* box) {
        record->shown = true;
        record->title = box->windowTitle();
        record->text = box->text();
        record->informativeText = box->informativeText();
        record->width = box->width();
        record->iconSet = !box->windowIcon().pixmap(32).isNull();
        record->defaultButton = box->standardButton(box->defaultButton());
        box->button(button)->click();
    });
    return seen;
}

// The plain text a rich informative text shows.
QString shown(QString const& richText)
{
    QTextDocument document;
    document.setHtml(richText);
    return document.toPlainText();
}

} // namespace

Q_DECLARE_METATYPE(QMessageBox::StandardButton)
Q_DECLARE_METATYPE(std::vector<vesk::Message>)
Q_DECLARE_METATYPE(ScriptedReply)
Q_DECLARE_METATYPE(std::vector<std::uint32_t>)

class TestMessageBrowserOperations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void newFolderSendsTheNameAsTyped_data();
    void newFolderSendsTheNameAsTyped();
    void renameSendsIdAndNameEvenWhenUnchanged();
    void deleteFolderAsksFirst_data();
    void deleteFolderAsksFirst();
    void refusedDeleteOfNonEmptyFolderIsExplained();
    void newMessageSendsTheDialogsRecord_data();
    void newMessageSendsTheDialogsRecord();
    void cancelledNewMessageSendsNothing();
    void openingClearsTheUnreadBitFirst_data();
    void openingClearsTheUnreadBitFirst();
    void deleteMessageAsksFirst_data();
    void deleteMessageAsksFirst();
    void refusedDeleteOfReferencedMessageIsExplained();
    void deleteSettlesTheOpenEditorFirst_data();
    void deleteSettlesTheOpenEditorFirst();
    void saveAllAsksOnceAndSendsEachEditedRow_data();
    void saveAllAsksOnceAndSendsEachEditedRow();
    void saveAllWithoutEditsAsksNothing();
    void tickedPermissionEnablesSave_data();
    void tickedPermissionEnablesSave();
    void searchOpensTheSelectedResultsInTheirOrder_data();
    void searchOpensTheSelectedResultsInTheirOrder();
    void cancelledSearchOpensNothing();
    void failedChangeIsToldOverTheBrowser_data();
    void failedChangeIsToldOverTheBrowser();

private:
    // A browser opened from the console and listing the Messages root with
    // the two folders and the three messages.
    MessageBrowserView* openListingBrowser();
    void selectFolder(MessageBrowserView* browser, MessageFolder const& folder);
    void selectMessage(MessageBrowserView* browser, vesk::Message const& message);
    void trigger(MessageBrowserView* browser, QString const& actionText);
    // Ticks or clears a permission box of the message's row by a click.
    void clickPermission(MessageBrowserView* browser, vesk::Message const& message, int permissionRow);
    std::vector<testserver::RecordedRequest> received(std::uint32_t majorOpcode) const;
    // The local open requests the browsers sent, in order.
    std::vector<vesk::Message> opened() const;

    static MessageBrowserMainPaneTreeView* mainPane(MessageBrowserView* browser);
    static MessageBrowserSidePaneTreeWidget* sidePane(MessageBrowserView* browser);
    static QModelIndex rowOf(MessageBrowserView* browser, vesk::Message const& message);
    static QStringList folderNames(MessageBrowserView* browser);

    QTranslator m_translator;
    testsupport::BusSession m_session;
    QPointer<ConsoleView> m_console;
    struct SentRequest
    {
        common::Opcode major;
        common::Opcode minor;
        std::string body;
    };
    std::vector<SentRequest> m_sent;
};

void TestMessageBrowserOperations::initTestCase()
{
    QVERIFY(testsupport::PrepareApplication(m_translator));
    QVERIFY(m_session.start(Me, SessionId));
    m_console = openWindows<ConsoleView>().value(0);
    QVERIFY(m_console);
}

void TestMessageBrowserOperations::init()
{
    Settings().clear();
    m_session.server().clearRequests();
    // The server's own answer: no user, as a test that scripts the users
    // did not leave it.
    m_session.server().setReply(common::SelectUserOp, ScriptedReply());
    m_sent.clear();
}

void TestMessageBrowserOperations::cleanup()
{
    for (MessageBrowserView* browser : openWindows<MessageBrowserView>()) {
        delete browser;
    }
    // The windows of the messages the browsers opened.
    for (MessageEditorView* editor : openWindows<MessageEditorView>()) {
        delete editor;
    }
    for (MessageReaderView* reader : openWindows<MessageReaderView>()) {
        delete reader;
    }
}

void TestMessageBrowserOperations::cleanupTestCase()
{
    m_session.stop();
}

MessageBrowserView* TestMessageBrowserOperations::openListingBrowser()
{
    QList<MessageBrowserView*> const before = openWindows<MessageBrowserView>();
    QAction* const open = findAction(m_console, "Message Browser...");
    if (!open) {
        return nullptr;
    }
    open->setEnabled(true);
    open->trigger();
    MessageBrowserView* browser = nullptr;
    for (MessageBrowserView* candidate : openWindows<MessageBrowserView>()) {
        if (!before.contains(candidate)) {
            browser = candidate;
        }
    }
    if (!browser) {
        return nullptr;
    }
    connect(browser, &MessageBrowserView::deliverRequest, this,
            [this](common::Opcode major, common::Opcode minor, std::string const& request) {
                m_sent.push_back({major, minor, request});
            });
    QCoreApplication::processEvents();

    SelectMessageFolderReply folders;
    *folders.add_message_folder() = Projects;
    *folders.add_message_folder() = Archive;
    m_session.server().queueReply(common::SelectMessageFolderOp, answer(folders));
    // Addressed to the user: Review, whose recipient row the server component
    // reads; written by the user: Budget and Minutes.
    vesk::SelectMessageReply toMe;
    *toMe.add_message() = Review;
    m_session.server().queueReply(common::SelectMessageOp, answer(toMe));
    vesk::SelectMessageReply byMe;
    *byMe.add_message() = Budget;
    *byMe.add_message() = Minutes;
    m_session.server().queueReply(common::SelectMessageOp, answer(byMe));
    SelectMessageUserReply recipientRow;
    MessageUser& row = *recipientRow.add_message_user();
    row.set_message_user_message_folder_id(Review.message_message_folder_id());
    row.set_message_user_properties(Review.message_properties());
    m_session.server().setReply(common::SelectMessageUserOp, answer(recipientRow));

    sidePane(browser)->topLevelItem(0)->setSelected(true);
    m_session.server().clearRequests();
    m_sent.clear();
    return browser;
}

void TestMessageBrowserOperations::selectFolder(MessageBrowserView* browser, MessageFolder const& folder)
{
    m_session.server().queueReply(common::SelectMessageOp, answer(vesk::SelectMessageReply()));
    m_session.server().queueReply(common::SelectMessageOp, answer(vesk::SelectMessageReply()));
    QTreeWidgetItem* const messages = sidePane(browser)->topLevelItem(0);
    for (int index = 0; index < messages->childCount(); ++index) {
        if (messages->child(index)->text(0) == QString::fromStdString(folder.message_folder_name())) {
            sidePane(browser)->clearSelection();
            messages->child(index)->setSelected(true);
        }
    }
    m_session.server().clearRequests();
    m_sent.clear();
}

void TestMessageBrowserOperations::selectMessage(MessageBrowserView* browser, vesk::Message const& message)
{
    MessageBrowserMainPaneTreeView* const pane = mainPane(browser);
    QModelIndex const index = rowOf(browser, message);
    QVERIFY(index.isValid());
    pane->scrollTo(index);
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, Qt::NoModifier, pane->visualRect(index).center());
    // The click shows the chain, read in a direct exchange.
    m_session.server().clearRequests();
}

void TestMessageBrowserOperations::trigger(MessageBrowserView* browser, QString const& actionText)
{
    // The action states follow the state machine, which runs in the event
    // loop.
    QCoreApplication::processEvents();
    QAction* const action = testsupport::MenuAction(browser, actionText);
    QVERIFY2(action, qPrintable(actionText));
    QVERIFY2(action->isEnabled(), qPrintable(actionText));
    action->trigger();
}

void TestMessageBrowserOperations::clickPermission(MessageBrowserView* browser,
                                                   vesk::Message const& message,
                                                   int permissionRow)
{
    MessageBrowserMainPaneTreeView* const pane = mainPane(browser);
    QModelIndex const permissions = pane->model()->index(0, 0, rowOf(browser, message).siblingAtColumn(0));
    QModelIndex const box = pane->model()->index(permissionRow, 0, permissions);
    QVERIFY(box.isValid());
    pane->scrollTo(box);
    QStyleOptionViewItem option;
    option.initFrom(pane->viewport());
    option.rect = pane->visualRect(box);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    QRect const indicator = pane->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, pane);
    QTest::mouseClick(pane->viewport(), Qt::LeftButton, Qt::NoModifier, indicator.center());
    m_session.server().clearRequests();
}

std::vector<testserver::RecordedRequest> TestMessageBrowserOperations::received(std::uint32_t majorOpcode) const
{
    return m_session.requestsOf(majorOpcode);
}

std::vector<vesk::Message> TestMessageBrowserOperations::opened() const
{
    std::vector<vesk::Message> messages;
    for (SentRequest const& sent : m_sent) {
        if (sent.major == common::OpenMessageOp) {
            if (sent.minor != common::NoOp) {
                qWarning("An open request went with minor %u.", sent.minor);
                return {};
            }
            messages.push_back(parsed<vesk::OpenMessageRequest>(sent.body).message());
        }
    }
    return messages;
}

MessageBrowserMainPaneTreeView* TestMessageBrowserOperations::mainPane(MessageBrowserView* browser)
{
    return browser->findChild<MessageBrowserMainPaneTreeView*>();
}

MessageBrowserSidePaneTreeWidget* TestMessageBrowserOperations::sidePane(MessageBrowserView* browser)
{
    return browser->findChild<MessageBrowserSidePaneTreeWidget*>();
}

QModelIndex TestMessageBrowserOperations::rowOf(MessageBrowserView* browser, vesk::Message const& message)
{
    QAbstractItemModel const* const model = mainPane(browser)->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QModelIndex const subject = model->index(row, MessageItemModel::SubjectColumn);
        if (subject.data().toString() == QString::fromStdString(message.message_subject())) {
            return subject;
        }
    }
    return QModelIndex();
}

QStringList TestMessageBrowserOperations::folderNames(MessageBrowserView* browser)
{
    QStringList names;
    QTreeWidgetItem const* const messages = sidePane(browser)->topLevelItem(0);
    for (int index = 0; index < messages->childCount(); ++index) {
        names << messages->child(index)->text(0);
    }
    return names;
}

void TestMessageBrowserOperations::newFolderSendsTheNameAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("sent");

    QTest::newRow("a name") << QString::fromUtf8("Verträge") << true << true;
    QTest::newRow("three spaces, untrimmed") << "   " << true << true;
    QTest::newRow("empty") << "" << true << false;
    QTest::newRow("cancelled") << "Kept back" << false << false;
}

void TestMessageBrowserOperations::newFolderSendsTheNameAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(bool, sent);

    MessageBrowserView* const browser = openListingBrowser();
    MessageBrowserView* const other = openListingBrowser();
    QVERIFY(browser && other);
    // Scripted only when it is sent: a reply left over would answer a later
    // test's insert.
    if (sent) {
        InsertMessageFolderReply reply;
        *reply.mutable_message_folder() = makeFolder(9, "Stored name");
        m_session.server().queueReply(common::InsertMessageFolderOp, answer(reply));
    }

    QString title;
    QString label;
    auto const answered = answerNextModal<QInputDialog>([&](QInputDialog* dialog) {
        title = dialog->windowTitle();
        label = dialog->labelText();
        dialog->setTextValue(typed);
        accepted ? dialog->accept() : dialog->reject();
    });
    trigger(browser, "Message Folder...");

    QCOMPARE(title, QString("New Message Folder"));
    QCOMPARE(label, QString("Message folder name:"));
    std::vector<testserver::RecordedRequest> const requests = received(common::InsertMessageFolderOp);
    QCOMPARE(requests.size(), std::size_t(sent ? 1 : 0));
    if (!sent) {
        QCOMPARE(m_session.server().requests().size(), std::size_t(0));
        return;
    }
    QCOMPARE(requests[0].header.minorOpcode, std::uint32_t(common::NoOp));
    MessageFolder const folder = parsed<InsertMessageFolderRequest>(requests[0].body).message_folder();
    MessageFolder expected;
    expected.set_message_folder_user_id(Me);
    expected.set_message_folder_parent_id(0);
    expected.set_message_folder_name(typed.toStdString());
    SecurityDescriptor& descriptor = *expected.mutable_message_folder_security_descriptor();
    descriptor.set_active(1);
    descriptor.set_active_from("00:00:00");
    descriptor.set_active_to("00:00:00");
    descriptor.set_audits(0);
    descriptor.set_password("");
    descriptor.set_permissions(0);
    descriptor.set_session_duration(0);
    descriptor.set_expiration_date("9999-12-31 00:00:00.000000000000");
    descriptor.set_expiration_action(0);
    QVERIFY2(same(folder, expected), folder.DebugString().c_str());
    // The stored folder reaches every browser.
    QCOMPARE(folderNames(browser), QStringList({"Projects <Q3>", "Archive", "Stored name"}));
    QCOMPARE(folderNames(other), QStringList({"Projects <Q3>", "Archive", "Stored name"}));
}

void TestMessageBrowserOperations::renameSendsIdAndNameEvenWhenUnchanged()
{
    MessageBrowserView* const browser = openListingBrowser();
    QVERIFY(browser);
    selectFolder(browser, Projects);

    QString shownName;
    QString title;
    auto const answered = answerNextModal<QInputDialog>([&](QInputDialog* dialog) {
        title = dialog->windowTitle();
        shownName = dialog->textValue();
        dialog->accept();
    });
    trigger(browser, "Edit Message Folder...");

    QCOMPARE(title, QString("Edit Message Folder"));
    QCOMPARE(shownName, QString("Projects <Q3>"));
    std::vector<testserver::RecordedRequest> const requests = received(common::UpdateMessageFolderOp);
    QCOMPARE(requests.size(), std::size_t(1));
    QCOMPARE(requests[0].header.minorOpcode, std::uint32_t(common::NoOp));
    MessageFolder expected;
    expected.set_message_folder_id(7);
    expected.set_message_folder_name("Projects <Q3>");
    QVERIFY(same(parsed<UpdateMessageFolderRequest>(requests[0].body).message_folder(), expected));
}

void TestMessageBrowserOperations::deleteFolderAsksFirst_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("button");
    QTest::addColumn<bool>("sent");
    QTest::newRow("OK") << QMessageBox::Ok << true;
    QTest::newRow("Cancel") << QMessageBox::Cancel << false;
}

void TestMessageBrowserOperations::deleteFolderAsksFirst()
{
    QFETCH(QMessageBox::StandardButton, button);
    QFETCH(bool, sent);

    MessageBrowserView* const browser = openListingBrowser();
    MessageBrowserView* const other = openListingBrowser();
    QVERIFY(browser && other);
    selectFolder(browser, Projects);

    auto const box = answerBox(button);
    trigger(browser, "Delete Message Folder...");

    QVERIFY(box->shown);
    QCOMPARE(box->title, QString("Delete Message"));
    QVERIFY(box->iconSet);
    QCOMPARE(box->text, QString("Are you sure you want to delete this folder?"));
    // The name as typed, not as markup.
    QCOMPARE(shown(box->informativeText), QString("Projects <Q3>"));
    QCOMPARE(box->defaultButton, QMessageBox::Cancel);
    std::vector<testserver::RecordedRequest> const requests = received(common::DeleteMessageFolderOp);
    QCOMPARE(requests.size(), std::size_t(sent ? 1 : 0));
    if (sent) {
        MessageFolder expected;
        expected.set_message_folder_id(7);
        QVERIFY(same(parsed<DeleteMessageFolderRequest>(requests[0].body).message_folder(), expected));
    }
    QStringList const remaining = sent ? QStringList({"Archive"}) : QStringList({"Projects <Q3>", "Archive"});
    QCOMPARE(folderNames(other), remaining);
}

void TestMessageBrowserOperations::refusedDeleteOfNonEmptyFolderIsExplained()
{
    MessageBrowserView* const browser = openListingBrowser();
    QVERIFY(browser);
    selectFolder(browser, Projects);
    DeleteMessageFolderReply refusal;
    refusal.mutable_sql_diag_rec()->set_sqlc(-532);
    m_session.server().queueReply(common::DeleteMessageFolderOp, answer(refusal, 3));

    ModalBoxCloser closer([](QWidget* window) {
        if (auto* const box = qobject_cast<QMessageBox*>(window)) {
            box->button(QMessageBox::Ok)->click();
        }
    });
    trigger(browser, "Delete Message Folder...");

    QCOMPARE(
        closer.texts(),
        QStringList({"Are you sure you want to delete this folder?", "You cannot delete a non-empty message folder."}));
    QCOMPARE(received(common::DeleteMessageFolderOp).size(), std::size_t(1));
    QCOMPARE(folderNames(browser), QStringList({"Projects <Q3>", "Archive"}));
}

void TestMessageBrowserOperations::newMessageSendsTheDialogsRecord_data()
{
    QTest::addColumn<bool>("inFolder");
    QTest::newRow("Messages selected") << false;
    QTest::newRow("folder selected") << true;
}

void TestMessageBrowserOperations::newMessageSendsTheDialogsRecord()
{
    QFETCH(bool, inFolder);

    MessageBrowserView* const browser = openListingBrowser();
    QVERIFY(browser);
    if (inFolder) {
        selectFolder(browser, Projects);
    }
    vesk::InsertMessageReply reply;
    *reply.mutable_message() = makeMessage(600, "Agenda", Me, 0);
    m_session.server().queueReply(common::InsertMessageOp, answer(reply));

    auto const answered = answerNextModal<CreateMessageDialog>([](CreateMessageDialog* dialog) {
        QTest::keyClicks(dialog->findChild<QLineEdit*>(), " Agenda ");
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->text() == "Allow forward to others") {
                qobject_cast<QCheckBox*>(label->buddy())->click();
            }
        }
        dialog->findChild<QDialogButtonBox*>()->buttons().first()->click();
    });
    trigger(browser, "Message...");

    std::vector<testserver::RecordedRequest> const requests = received(common::InsertMessageOp);
    QCOMPARE(requests.size(), std::size_t(1));
    QCOMPARE(requests[0].header.minorOpcode, std::uint32_t(common::NoOp));
    vesk::InsertMessageRequest const request = parsed<vesk::InsertMessageRequest>(requests[0].body);
    QCOMPARE(request.message_user_size(), 0);
    QCOMPARE(request.message_document_size(), 0);
    vesk::Message const& message = request.message();
    QCOMPARE(message.message_user_id(), Me);
    QVERIFY(message.has_message_message_folder_id());
    QCOMPARE(message.message_message_folder_id(), inFolder ? 7u : 0u);
    QVERIFY(message.has_message_parent_id());
    QCOMPARE(message.message_parent_id(), 0u);
    QVERIFY(message.has_message_parent_relation());
    QCOMPARE(message.message_parent_relation(), vesk::Message::PARENT_RELATION_DEFAULT);
    QCOMPARE(message.message_subject(), std::string("Agenda"));
    QCOMPARE(message.message_security_descriptor().permissions(), 0x387u | 0x400u);
    QVERIFY(message.has_message_body());
    QVERIFY(!message.has_message_id());
    // The browser that asked opens the stored message.
    std::vector<vesk::Message> const opens = opened();
    QCOMPARE(opens.size(), std::size_t(1));
    QCOMPARE(opens[0].message_id(), 600u);
}

void TestMessageBrowserOperations::cancelledNewMessageSendsNothing()
{
    MessageBrowserView* const browser = openListingBrowser();
    QVERIFY(browser);
    auto const answered = answerNextModal<CreateMessageDialog>([](CreateMessageDialog* dialog) {
        QTest::keyClicks(dialog->findChild<QLineEdit*>(), "Never sent");
        dialog->reject();
    });
    trigger(browser, "Message...");
    QCOMPARE(m_session.server().requests().size(), std::size_t(0));
    QVERIFY(m_sent.empty());
}

void TestMessageBrowserOperations::openingClearsTheUnreadBitFirst_data()
{
    QTest::addColumn<vesk::Message>("message");
    QTest::addColumn<std::uint32_t>("updateOpcode");

    QTest::newRow("own, read") << Budget << std::uint32_t(0);
    QTest::newRow("own, unread") << Minutes << std::uint32_t(common::UpdateMessageOp);
    // The server component files another author's message in the user's
    // recipient row: folder and properties must be present for it.
    QTest::newRow("another author's, unread") << Review << std::uint32_t(common::UpdateMessageUserOp);
}

void TestMessageBrowserOperations::openingClearsTheUnreadBitFirst()
{
    QFETCH(vesk::Message, message);
    QFETCH(std::uint32_t, updateOpcode);

    MessageBrowserView* const browser = openListingBrowser();
    QVERIFY(browser);
    selectMessage(browser, message);
    trigger(browser, "Edit Message...");

    vesk::Message const read = withProperties(message, message.message_properties() & ~Unread);
    if (updateOpcode == common::UpdateMessageOp) {
        std::vector<testserver::RecordedRequest> const updates = received(common::UpdateMessageOp);
        QCOMPARE(updates.size(), std::size_t(1));
        QCOMPARE(updates[0].header.minorOpcode, std::uint32_t(common::NoOp));
        vesk::Message const sent = parsed<vesk::UpdateMessageRequest>(updates[0].body).message();
        QVERIFY2(same(sent, read), sent.DebugString().c_str());
    } else if (updateOpcode == common::UpdateMessageUserOp) {
        std::vector<testserver::RecordedRequest> const rows = received(common::UpdateMessageUserOp);
        QCOMPARE(rows.size(), std::size_t(1));
        MessageUser const row = parsed<UpdateMessageUserRequest>(rows[0].body).message_user();
        QCOMPARE(row.message_user_message_id(), message.message_id());
        QCOMPARE(row.message_user_user_id(), Me);
        QVERIFY(row.has_message_user_message_folder_id());
        QVERIFY(row.has_message_user_properties());
        QCOMPARE(row.message_user_properties(), 0u);
    } else {
        // The window that opens the message looks up what it shows, but
        // nothing is updated.
        QVERIFY(received(common::UpdateMessageOp).empty());
        QVERIFY(received(common::UpdateMessageUserOp).empty());
    }
    // The message opened is read too.
    std::vector<vesk::Message> const opens = opened();
    QCOMPARE(opens.size(), std::size_t(1));
    QCOMPARE(opens[0].message_id(), message.message_id());
    QCOMPARE(opens[0].message_properties() & Unread, 0u);
    QCOMPARE(opens[0].message_body(), message.message_body());
}

void TestMessageBrowserOperations::deleteMessageAsksFirst_data()
{
    QTest::addColumn<vesk::Message>("message");
    QTest::addColumn<QMessageBox::StandardButton>("button");
    QTest::addColumn<std::uint32_t>("deleteOpcode");

    QTest::newRow("own, OK") << Budget << QMessageBox::Ok << std::uint32_t(common::DeleteMessageOp);
    QTest::newRow("own, Cancel") << Budget << QMessageBox::Cancel << std::uint32_t(0);
    // Only the user's recipient row goes; the author keeps the message.
    QTest::newRow("another author's, OK") << Review << QMessageBox::Ok << std::uint32_t(common::DeleteMessageUserOp);
}

void TestMessageBrowserOperations::deleteMessageAsksFirst()
{
    QFETCH(vesk::Message, message);
    QFETCH(QMessageBox::StandardButton, button);
    QFETCH(std::uint32_t, deleteOpcode);

    MessageBrowserView* const browser = openListingBrowser();
    MessageBrowserView* const other = openListingBrowser();
    QVERIFY(browser && other);
    selectMessage(browser, message);
    auto const box = answerBox(button);
    trigger(browser, "Delete Message...");

    QVERIFY(box->shown);
    QCOMPARE(box->title, QString("Delete Message"));
    QVERIFY(box->iconSet);
    QCOMPARE(box->text, QString("Are you sure you want to delete this message?"));
    QCOMPARE(shown(box->informativeText), QString::fromStdString(message.message_subject()));
    QCOMPARE(box->defaultButton, QMessageBox::Cancel);
    QVERIFY(box->width >= 400);

    if (deleteOpcode == common::DeleteMessageOp) {
        std::vector<testserver::RecordedRequest> const requests = received(common::DeleteMessageOp);
        QCOMPARE(requests.size(), std::size_t(1));
        QVERIFY(same(parsed<vesk::DeleteMessageRequest>(requests[0].body).message(), message));
    } else if (deleteOpcode == common::DeleteMessageUserOp) {
        std::vector<testserver::RecordedRequest> const requests = received(common::DeleteMessageUserOp);
        QCOMPARE(requests.size(), std::size_t(1));
        MessageUser const row = parsed<DeleteMessageUserRequest>(requests[0].body).message_user();
        QCOMPARE(row.message_user_message_id(), message.message_id());
        QCOMPARE(row.message_user_user_id(), Me);
        QCOMPARE(received(common::DeleteMessageOp).size(), std::size_t(0));
    } else {
        QCOMPARE(m_session.server().requests().size(), std::size_t(0));
    }
    // Deleted from every browser, or kept in every one.
    bool const kept = deleteOpcode == 0;
    QCOMPARE(rowOf(browser, message).isValid(), kept);
    QCOMPARE(rowOf(other, message).isValid(), kept);
}

void TestMessageBrowserOperations::refusedDeleteOfReferencedMessageIsExplained()
{
    MessageBrowserView* const browser = openListingBrowser();
    QVERIFY(browser);
    selectMessage(browser, Budget);
    vesk::DeleteMessageReply refusal;
    refusal.mutable_sql_diag_rec()->set_sqlc(-532);
    m_session.server().queueReply(common::DeleteMessageOp, answer(refusal, 3));

    ModalBoxCloser closer([](QWidget* window) {
        if (auto* const box = qobject_cast<QMessageBox*>(window)) {
            box->button(QMessageBox::Ok)->click();
        }
    });
    trigger(browser, "Delete Message...");

    QCOMPARE(closer.texts(),
             QStringList({"Are you sure you want to delete this message?", "You cannot delete a referenced message."}));
    QVERIFY(rowOf(browser, Budget).isValid());
}

void TestMessageBrowserOperations::deleteSettlesTheOpenEditorFirst_data()
{
    QTest::addColumn<bool>("typed");
    QTest::addColumn<bool>("keyLacking");
    QTest::addColumn<QMessageBox::StandardButton>("confirmation");
    QTest::addColumn<QMessageBox::StandardButton>("choice");
    QTest::addColumn<ScriptedReply>("saveReply");
    QTest::addColumn<ScriptedReply>("deleteReply");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<std::vector<std::uint32_t>>("sent");
    QTest::addColumn<bool>("closed");

    QString const confirm("Are you sure you want to delete this message?");
    QString const question("Do you want to save changes you made to Budget?");
    ScriptedReply const stored;
    ScriptedReply const refused = testsupport::RefusedReply();
    ScriptedReply const none = testsupport::NoReply();
    std::uint32_t const update = common::UpdateMessageOp;
    std::uint32_t const erase = common::DeleteMessageOp;
    using Sent = std::vector<std::uint32_t>;

    for (bool const keyLacking : {false, true}) {
        // An addressee lacks the key of an attached document: a deleted
        // message has no addressees, so nothing about keys is asked.
        char const* const keys = keyLacking ? ", a key lacking" : "";
        QTest::addRow("unsaved%s, saved, then deleted", keys)
            << true << keyLacking << QMessageBox::Ok << QMessageBox::Save << stored << stored
            << QStringList{confirm, question} << Sent{update, erase} << true;
        QTest::addRow("unsaved%s, discarded, then deleted", keys)
            << true << keyLacking << QMessageBox::Ok << QMessageBox::Discard << stored << stored
            << QStringList{confirm, question} << Sent{erase} << true;
        QTest::addRow("unsaved%s, cancelled", keys)
            << true << keyLacking << QMessageBox::Ok << QMessageBox::Cancel << stored << stored
            << QStringList{confirm, question} << Sent{} << false;
        QTest::addRow("unchanged%s, deleted", keys) << false << keyLacking << QMessageBox::Ok << QMessageBox::NoButton
                                                    << stored << stored << QStringList{confirm} << Sent{erase} << true;
    }
    // The save is told over the editor; the message is not deleted.
    QTest::newRow("unsaved, save refused")
        << true << false << QMessageBox::Ok << QMessageBox::Save << refused << stored
        << QStringList{confirm, question, testsupport::RefusedChangeText()} << Sent{update} << false;
    QTest::newRow("unsaved, save unanswered")
        << true << false << QMessageBox::Ok << QMessageBox::Save << none << stored
        << QStringList{confirm, question, testsupport::UnansweredChangeText()} << Sent{update} << false;
    // The delete's own question comes first; cancelled, the editor is not
    // asked.
    QTest::newRow("unsaved, delete not confirmed") << true << false << QMessageBox::Cancel << QMessageBox::NoButton
                                                   << stored << stored << QStringList{confirm} << Sent{} << false;
    // The message stays, and the editor with the changes it holds.
    QTest::newRow("unsaved, discarded, delete refused")
        << true << false << QMessageBox::Ok << QMessageBox::Discard << stored << refused
        << QStringList{confirm, question, testsupport::RefusedChangeText()} << Sent{erase} << false;
}

// The editor of the user's own message asks about its unsaved changes after
// the delete is confirmed and before it is sent, come to the front with the
// question over it; once the delete is made the editor closes without
// asking or checking keys. No box opens while the bus delivers the delete's
// reply.
void TestMessageBrowserOperations::deleteSettlesTheOpenEditorFirst()
{
    QFETCH(bool, typed);
    QFETCH(bool, keyLacking);
    QFETCH(QMessageBox::StandardButton, confirmation);
    QFETCH(QMessageBox::StandardButton, choice);
    QFETCH(ScriptedReply, saveReply);
    QFETCH(ScriptedReply, deleteReply);
    QFETCH(QStringList, boxes);
    QFETCH(std::vector<std::uint32_t>, sent);
    QFETCH(bool, closed);

    MessageBrowserView* const browser = openListingBrowser();
    QVERIFY(browser);
    if (keyLacking) {
        SelectDocumentReply attached;
        Document& document = *attached.add_document();
        document.set_document_id(41);
        document.set_document_name("Roadmap");
        m_session.server().queueReply(common::SelectDocumentOp, answer(attached));
        SelectUserReply lacking;
        User& user = *lacking.add_user();
        user.set_user_id(Author);
        user.set_user_first_name("Grace");
        user.set_user_last_name("Hopper");
        m_session.server().setReply(common::SelectUserOp, answer(lacking));
    }
    selectMessage(browser, Budget);
    trigger(browser, "Edit Message...");
    QPointer<MessageEditorView> editor;
    for (MessageEditorView* const open : openWindows<MessageEditorView>()) {
        if (open->isVisible() && open->getMessage().message_id() == Budget.message_id()) {
            editor = open;
        }
    }
    QVERIFY(editor);
    MessageEditor* const text = editor->findChild<MessageEditor*>();
    if (typed) {
        text->moveCursor(QTextCursor::Start);
        QTest::keyClicks(text, "Unsaved ");
    }
    QWidget* const editorWindow = editor;
    // Out of sight: the question brings it back.
    editor->showMinimized();
    QApplication::setActiveWindow(browser);
    m_session.server().clearRequests();
    // Only the requests the row sends are answered, so that no answer is
    // left for a later test.
    for (auto const& [opcode, reply] :
         {std::pair{common::UpdateMessageOp, saveReply}, std::pair{common::DeleteMessageOp, deleteReply}}) {
        if (std::find(sent.begin(), sent.end(), opcode) == sent.end()) {
            continue;
        }
        m_session.server().queueReply(opcode, reply);
        if (reply.majorErcode != 1 || reply.fault != testserver::ReplyFault::None) {
            QTest::ignoreMessage(
                QtWarningMsg,
                QRegularExpression(reply.fault == testserver::ReplyFault::None
                                       ? QStringLiteral("^Change %1 refused by the server").arg(opcode)
                                       : QStringLiteral("^Change %1 got no answer from the server").arg(opcode)));
        }
    }

    DeliveryWatch const watch(*browser, m_session.server(), common::DeleteMessageOp);
    QList<bool> inDelivery;
    QList<QWidget*> parents;
    QList<bool> editorMinimized;
    ModalBoxCloser closer([&](QWidget* shown) {
        inDelivery << watch.delivering();
        parents << shown->parentWidget();
        editorMinimized << (editor && editor->isMinimized());
        QMessageBox* const box = qobject_cast<QMessageBox*>(shown);
        if (box && box->text() == boxes.value(0)) {
            box->button(confirmation)->click();
        } else if (box && box->text() == boxes.value(1) && box->button(choice)) {
            box->button(choice)->click();
        } else {
            shown->close();
        }
    });
    trigger(browser, "Delete Message...");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(closer.texts(), boxes);
    QVERIFY2(!inDelivery.contains(true), "a box opened while the bus delivered the delete's reply");
    if (boxes.size() > 1) {
        // The question belongs to the editor, which the user sees.
        QCOMPARE(parents.at(1), editorWindow);
        QVERIFY(!editorMinimized.at(1));
    }
    if (boxes.size() > 2) {
        QCOMPARE(parents.at(2), sent.back() == common::DeleteMessageOp ? static_cast<QWidget*>(browser) : editorWindow);
    }
    std::vector<std::uint32_t> changes;
    for (testserver::RecordedRequest const& request : m_session.server().requests()) {
        if (request.header.majorOpcode == common::UpdateMessageOp
            || request.header.majorOpcode == common::DeleteMessageOp) {
            changes.push_back(request.header.majorOpcode);
        }
    }
    QCOMPARE(changes, sent);
    for (testserver::RecordedRequest const& request : received(common::UpdateMessageOp)) {
        // The editor's own save, of what it shows.
        vesk::Message const saved = parsed<vesk::UpdateMessageRequest>(request.body).message();
        QCOMPARE(saved.message_id(), Budget.message_id());
        QVERIFY(QString::fromStdString(saved.message_body()).contains("Unsaved Body of Budget"));
    }
    QCOMPARE(editor.isNull(), closed);
    QCOMPARE(rowOf(browser, Budget).isValid(), !closed);
    if (!closed) {
        QCOMPARE(text->toPlainText(), typed ? QString("Unsaved Body of Budget") : QString("Body of Budget"));
        QCOMPARE(text->document()->isModified(), typed);
    }
}

void TestMessageBrowserOperations::saveAllAsksOnceAndSendsEachEditedRow_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("button");
    QTest::newRow("Yes") << QMessageBox::Yes;
    QTest::newRow("No") << QMessageBox::No;
}

void TestMessageBrowserOperations::saveAllAsksOnceAndSendsEachEditedRow()
{
    QFETCH(QMessageBox::StandardButton, button);

    MessageBrowserView* const browser = openListingBrowser();
    QVERIFY(browser);
    trigger(browser, "View Permissions");
    // Search off on Minutes, copy on Budget.
    clickPermission(browser, Minutes, 5);
    clickPermission(browser, Budget, 1);
    auto const box = answerBox(button);
    trigger(browser, "Save All...");

    QVERIFY(box->shown);
    QCOMPARE(box->title, QString("Save Modified Message Permissions"));
    QCOMPARE(box->text, QString("Save permissions for messages with the following subjects?"));
    QCOMPARE(box->defaultButton, QMessageBox::No);
    // In the order the rows were listed.
    QCOMPARE(shown(box->informativeText), QString("Budget\nMinutes"));

    std::vector<testserver::RecordedRequest> const updates = received(common::UpdateMessageOp);
    if (button == QMessageBox::No) {
        QCOMPARE(updates.size(), std::size_t(0));
        return;
    }
    QCOMPARE(updates.size(), std::size_t(2));
    vesk::Message budget = Budget;
    budget.mutable_message_security_descriptor()->set_permissions(0x387u | 0x8u);
    vesk::Message minutes = Minutes;
    minutes.mutable_message_security_descriptor()->set_permissions(0x387u & ~0x80u);
    QVERIFY(same(parsed<vesk::UpdateMessageRequest>(updates[0].body).message(), budget));
    QVERIFY(same(parsed<vesk::UpdateMessageRequest>(updates[1].body).message(), minutes));
    QVERIFY(!testsupport::MenuAction(browser, "Save All...")->isEnabled());
}

void TestMessageBrowserOperations::saveAllWithoutEditsAsksNothing()
{
    MessageBrowserView* const browser = openListingBrowser();
    QVERIFY(browser);
    ModalBoxCloser closer;
    // Closing saves edited permissions after asking; with none, it asks
    // nothing.
    browser->close();
    QVERIFY(closer.seen().isEmpty());
    QCOMPARE(m_session.server().requests().size(), std::size_t(0));
}

void TestMessageBrowserOperations::tickedPermissionEnablesSave_data()
{
    QTest::addColumn<vesk::Message>("current");
    QTest::addColumn<vesk::Message>("message");
    QTest::addColumn<int>("permissionRow");
    QTest::addColumn<std::uint32_t>("permissions");
    // Copy on Budget; search off on Minutes, which is unread.
    QTest::newRow("tick") << Budget << Budget << 1 << (0x387u | 0x8u);
    QTest::newRow("clear") << Minutes << Minutes << 5 << (0x387u & ~0x80u);
    // Save acts on the current row: a box of another message leaves it off.
    QTest::newRow("other message current") << Minutes << Budget << 1 << 0u;
}

void TestMessageBrowserOperations::tickedPermissionEnablesSave()
{
    QFETCH(vesk::Message, current);
    QFETCH(vesk::Message, message);
    QFETCH(int, permissionRow);
    QFETCH(std::uint32_t, permissions);

    MessageBrowserView* const browser = openListingBrowser();
    QVERIFY(browser);
    trigger(browser, "View Permissions");
    QAction* const save = testsupport::MenuAction(browser, "Save");
    QVERIFY(save);
    selectMessage(browser, current);
    QVERIFY(!save->isEnabled());
    clickPermission(browser, message, permissionRow);
    QVERIFY(testsupport::MenuAction(browser, "Save All...")->isEnabled());
    if (current.message_id() != message.message_id()) {
        QVERIFY(!save->isEnabled());
        return;
    }
    QVERIFY(save->isEnabled());
    trigger(browser, "Save");

    std::vector<testserver::RecordedRequest> const updates = received(common::UpdateMessageOp);
    QCOMPARE(updates.size(), std::size_t(1));
    vesk::Message const sent = parsed<vesk::UpdateMessageRequest>(updates[0].body).message();
    QVERIFY(sent.has_message_message_folder_id());
    QVERIFY(sent.has_message_properties());
    vesk::Message expected = message;
    expected.mutable_message_security_descriptor()->set_permissions(permissions);
    QVERIFY2(same(sent, expected), sent.ShortDebugString().c_str());
}

void TestMessageBrowserOperations::searchOpensTheSelectedResultsInTheirOrder_data()
{
    QTest::addColumn<QStringList>("clicked");
    QTest::addColumn<std::vector<vesk::Message>>("expected");

    vesk::Message const readMinutes = withProperties(Minutes, 0);
    vesk::Message const readReview = withProperties(Review, 0);
    // The table lists the user's own messages first; the clicks go against
    // that order, and the unread ones open read.
    QTest::newRow("three, last listed first") << QStringList{"Review <draft>", "Minutes", "Budget"}
                                              << std::vector<vesk::Message>{readReview, readMinutes, Budget};
    QTest::newRow("two of three") << QStringList{"Budget", "Review <draft>"}
                                  << std::vector<vesk::Message>{Budget, readReview};
}

void TestMessageBrowserOperations::searchOpensTheSelectedResultsInTheirOrder()
{
    QFETCH(QStringList, clicked);
    QFETCH(std::vector<vesk::Message>, expected);

    MessageBrowserView* const browser = openListingBrowser();
    QVERIFY(browser);
    vesk::SelectMessageReply byMe;
    *byMe.add_message() = Budget;
    *byMe.add_message() = Minutes;
    vesk::SelectMessageReply toMe;
    *toMe.add_message() = Review;
    // The dialog asks for the user's own messages first.
    m_session.server().queueReply(common::SelectMessageOp, answer(byMe));
    m_session.server().queueReply(common::SelectMessageOp, answer(toMe));

    int listed = 0;
    QStringList selected;
    auto const answered = answerNextModal<MessageSearchDialog>([&](MessageSearchDialog* dialog) {
        auto* const criteria = dialog->findChild<SearchTableView*>();
        QWidget* const editor = criteria->indexWidget(criteria->getStandardItemModel()->index(0, 0));
        editor->findChildren<QComboBox*>().at(0)->setCurrentIndex(MessageSubjectSubject);
        editor->findChildren<QComboBox*>().at(1)->setCurrentIndex(LikeText);
        // Typed into the active dialog, as the user does: the field's focus
        // takes the default from Search, so Return only commits the
        // criterion and Search runs the search, once.
        QTRY_VERIFY(dialog->isActiveWindow());
        auto* const field = editor->findChild<QLineEdit*>();
        field->setFocus();
        QTest::keyClicks(field, "%");
        QTest::keyClick(field, Qt::Key_Return);
        auto* const buttons = dialog->findChild<QDialogButtonBox*>();
        QTableWidget* const results = dialog->findChild<QTableWidget*>();
        QTest::mouseClick(buttons->button(QDialogButtonBox::Apply), Qt::LeftButton);
        listed = results->rowCount();
        for (QString const& subject : clicked) {
            QList<QTableWidgetItem*> const found = results->findItems(subject, Qt::MatchExactly);
            if (found.size() == 1) {
                QRect const cell = results->visualItemRect(found.at(0));
                QTest::mouseClick(results->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
                selected << subject;
            }
        }
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    trigger(browser, "Search Messages...");

    QCOMPARE(listed, 3);
    QCOMPARE(selected, clicked);
    // The search goes straight to the server; only the local open requests
    // go down the bus.
    std::vector<testserver::RecordedRequest> const searches = received(common::SelectMessageOp);
    QCOMPARE(searches.size(), std::size_t(2));
    // Both carry the criterion as typed, after the condition on the user.
    for (testserver::RecordedRequest const& search : searches) {
        vesk::SelectMessageRequest const request = parsed<vesk::SelectMessageRequest>(search.body);
        QCOMPARE(request.sql_clauses().where_clause_size(), 2);
        QCOMPARE(QString::fromStdString(request.sql_clauses().where_clause(1)),
                 QString("((VARCHAR(message_subject) LIKE '%'))"));
    }
    QCOMPARE(m_sent.size(), expected.size());
    std::vector<vesk::Message> const opens = opened();
    QCOMPARE(opens.size(), expected.size());
    for (std::size_t index = 0; index < opens.size(); ++index) {
        QVERIFY2(same(opens[index], expected[index]), opens[index].ShortDebugString().c_str());
    }
}

void TestMessageBrowserOperations::cancelledSearchOpensNothing()
{
    MessageBrowserView* const browser = openListingBrowser();
    QVERIFY(browser);
    vesk::SelectMessageReply byMe;
    *byMe.add_message() = Budget;
    m_session.server().queueReply(common::SelectMessageOp, answer(byMe));
    m_session.server().queueReply(common::SelectMessageOp, answer(vesk::SelectMessageReply()));

    auto const answered = answerNextModal<MessageSearchDialog>([](MessageSearchDialog* dialog) {
        auto* const buttons = dialog->findChild<QDialogButtonBox*>();
        QTest::mouseClick(buttons->button(QDialogButtonBox::Apply), Qt::LeftButton);
        QTableWidget* const results = dialog->findChild<QTableWidget*>();
        results->selectRow(0);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Close), Qt::LeftButton);
    });
    trigger(browser, "Search Messages...");

    QCOMPARE(received(common::SelectMessageOp).size(), std::size_t(2));
    QVERIFY(m_sent.empty());
}

// Each row: the change the user makes, the operation the server is asked
// for and its answers, the log line of each failure, and the title and text
// of the one box that tells the user.
void TestMessageBrowserOperations::failedChangeIsToldOverTheBrowser_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<std::uint32_t>("serverOpcode");
    QTest::addColumn<QList<ScriptedReply>>("answers");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    ScriptedReply const refused = testsupport::RefusedReply();
    ScriptedReply const brokenOff = testsupport::BrokenOffReply();
    ScriptedReply const none = testsupport::NoReply();
    DeleteMessageFolderReply nonEmpty;
    nonEmpty.mutable_sql_diag_rec()->set_sqlc(-532);
    vesk::DeleteMessageReply referenced;
    referenced.mutable_sql_diag_rec()->set_sqlc(-532);
    QString const serverChange("Server Change");
    QString const refusedText = testsupport::RefusedChangeText();
    QString const unanswered = testsupport::UnansweredChangeText();
    auto const refusal = [](std::uint32_t opcode) {
        return QStringLiteral("^Change %1 refused by the server: error codes \\(3, 1\\)\\.$").arg(opcode);
    };
    auto const silence = [](std::uint32_t opcode) {
        return QStringLiteral("^Change %1 got no answer from the server\\.$").arg(opcode);
    };

    QTest::newRow("new folder, refused") << "new folder" << std::uint32_t(common::InsertMessageFolderOp)
                                         << QList<ScriptedReply>{refused} << refusal(common::InsertMessageFolderOp)
                                         << serverChange << refusedText;
    QTest::newRow("renamed folder, broken off after the header")
        << "rename folder" << std::uint32_t(common::UpdateMessageFolderOp) << QList<ScriptedReply>{brokenOff}
        << silence(common::UpdateMessageFolderOp) << serverChange << unanswered;
    QTest::newRow("deleted folder, no reply")
        << "delete folder" << std::uint32_t(common::DeleteMessageFolderOp) << QList<ScriptedReply>{none}
        << silence(common::DeleteMessageFolderOp) << serverChange << unanswered;
    QTest::newRow("deleted folder, not empty")
        << "delete folder" << std::uint32_t(common::DeleteMessageFolderOp) << QList<ScriptedReply>{answer(nonEmpty, 3)}
        << refusal(common::DeleteMessageFolderOp) << "Information"
        << "You cannot delete a non-empty message folder.";
    QTest::newRow("new message, refused")
        << "new message" << std::uint32_t(common::InsertMessageOp) << QList<ScriptedReply>{refused}
        << refusal(common::InsertMessageOp) << serverChange << refusedText;
    QTest::newRow("own message deleted, refused")
        << "delete own message" << std::uint32_t(common::DeleteMessageOp) << QList<ScriptedReply>{refused}
        << refusal(common::DeleteMessageOp) << serverChange << refusedText;
    QTest::newRow("own message deleted, referenced")
        << "delete own message" << std::uint32_t(common::DeleteMessageOp) << QList<ScriptedReply>{answer(referenced, 3)}
        << refusal(common::DeleteMessageOp) << "Information"
        << "You cannot delete a referenced message.";
    // The server component deletes the user's recipient row instead.
    QTest::newRow("another author's message deleted, no reply")
        << "delete another author's message" << std::uint32_t(common::DeleteMessageUserOp) << QList<ScriptedReply>{none}
        << silence(common::DeleteMessageOp) << serverChange << unanswered;
    QTest::newRow("permissions saved, refused")
        << "save" << std::uint32_t(common::UpdateMessageOp) << QList<ScriptedReply>{refused}
        << refusal(common::UpdateMessageOp) << serverChange << refusedText;
    QTest::newRow("all permissions saved, both refused")
        << "save all" << std::uint32_t(common::UpdateMessageOp) << QList<ScriptedReply>{refused, refused}
        << refusal(common::UpdateMessageOp) << serverChange << refusedText;
}

// A change the server refuses, or does not answer, is told once, in a box
// over the browser that asked for it once the bus has returned, and written
// to the log; no browser shows it as made.
void TestMessageBrowserOperations::failedChangeIsToldOverTheBrowser()
{
    QFETCH(QString, change);
    QFETCH(std::uint32_t, serverOpcode);
    QFETCH(QList<ScriptedReply>, answers);
    QFETCH(QString, logged);
    QFETCH(QString, title);
    QFETCH(QString, text);

    MessageBrowserView* const browser = openListingBrowser();
    MessageBrowserView* const other = openListingBrowser();
    QVERIFY(browser && other);
    if (change.endsWith("folder")) {
        selectFolder(browser, Projects);
    } else if (change == "delete own message") {
        selectMessage(browser, Budget);
    } else if (change == "delete another author's message") {
        selectMessage(browser, Review);
    } else if (change.startsWith("save")) {
        trigger(browser, "View Permissions");
        selectMessage(browser, Budget);
        clickPermission(browser, Budget, 1);
        clickPermission(browser, Minutes, 5);
    }
    QStringList const folders = folderNames(other);
    for (ScriptedReply const& scripted : answers) {
        m_session.server().queueReply(serverOpcode, scripted);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(logged));
    }

    // The questions and the dialogs are answered as the user would; every
    // box is noted with the window it stands over.
    QList<QWidget*> parents;
    ModalBoxCloser const closer([&parents](QWidget* window) {
        parents << window->parentWidget();
        if (auto* const input = qobject_cast<QInputDialog*>(window)) {
            input->setTextValue("Renamed");
            input->accept();
        } else if (auto* const dialog = qobject_cast<CreateMessageDialog*>(window)) {
            QTest::keyClicks(dialog->findChild<QLineEdit*>(), "Agenda");
            dialog->findChild<QDialogButtonBox*>()->buttons().first()->click();
        } else if (auto* const box = qobject_cast<QMessageBox*>(window); box && box->button(QMessageBox::Yes)) {
            box->button(QMessageBox::Yes)->click();
        } else if (auto* const question = qobject_cast<QMessageBox*>(window);
                   question && question->icon() == QMessageBox::Question) {
            question->button(QMessageBox::Ok)->click();
        } else {
            window->close();
        }
    });
    QMap<QString, QString> const actions{{"new folder", "Message Folder..."},
                                         {"rename folder", "Edit Message Folder..."},
                                         {"delete folder", "Delete Message Folder..."},
                                         {"new message", "Message..."},
                                         {"delete own message", "Delete Message..."},
                                         {"delete another author's message", "Delete Message..."},
                                         {"save", "Save"},
                                         {"save all", "Save All..."}};
    trigger(browser, actions.value(change));

    QCOMPARE(m_session.requestsOf(serverOpcode).size(), std::size_t(answers.size()));
    QList<ModalBoxCloser::Seen> told;
    for (int index = 0; index < closer.seen().size(); ++index) {
        ModalBoxCloser::Seen const& seen = closer.seen().at(index);
        if (seen.title == title) {
            told << seen;
            QCOMPARE(parents.at(index), browser);
        }
    }
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.front().text, text);
    QVERIFY(openWindows<MessageEditorView>().isEmpty());
    QCOMPARE(folderNames(other), folders);
    for (vesk::Message const& message : {Budget, Minutes, Review}) {
        QVERIFY(rowOf(other, message).isValid());
    }
}

QTEST_MAIN(TestMessageBrowserOperations)
#include "tst_messagebrowseroperations.moc"
