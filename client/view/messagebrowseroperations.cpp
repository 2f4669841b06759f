#include "view/messagebrowserview.h"

#include "view/editorsbeforedeletion.h"
#include "view/messagebrowsermainpanetreeview.h"

#include "dialog/createmessagedialog.h"
#include "model/messageitemmodel.h"
#include "model/treeitem.h"

#include "core/lib/registry.h"
#include "core/proxy/defaultrequests.h"
#include "core/proxy/messagewriter.h"
#include "gui/dialog/changefailure.h"
#include "gui/lib/itemdata.h"
#include "gui/search/messagesearchdialog.h"

#include "deletemessagefolderrequest.pb.h"
#include "deletemessagerequest.pb.h"
#include "insertmessagefolderrequest.pb.h"
#include "insertmessagerequest.pb.h"
#include "openmessagerequest.pb.h"
#include "updatemessagefolderrequest.pb.h"
#include "updatemessagerequest.pb.h"

#include <QAction>
#include <QGridLayout>
#include <QIcon>
#include <QInputDialog>
#include <QMessageBox>
#include <QSpacerItem>
#include <QTextDocument>

#include <optional>

namespace {

constexpr std::uint32_t UnreadBit = 0x1;

// A question the browser asks before it changes something on the server.
struct Question
{
    char const* title;
    char const* icon;
    char const* text;
    QMessageBox::StandardButton yes;
    QMessageBox::StandardButton no;
    int minimumWidth;
};

Question const DeleteMessageFolderQuestion = {"DeleteMessageFolderDialogTitle",
                                              ":icons/32x32/folder3_delete.png",
                                              "DeleteMessageFolderDialogText",
                                              QMessageBox::Ok,
                                              QMessageBox::Cancel,
                                              0};
Question const DeleteMessageQuestion = {"DeleteMessageDialogTitle", ":icons/32x32/mail_delete.png",
                                        "DeleteMessageDialogText",  QMessageBox::Ok,
                                        QMessageBox::Cancel,        400};
Question const SaveModifiedPermissionsQuestion = {"SaveModifiedPermissionsConfirmationWindowTitle",
                                                  nullptr,
                                                  "SaveModifiedPermissionsConfirmation",
                                                  QMessageBox::Yes,
                                                  QMessageBox::No,
                                                  0};

// Asks the question about what `details` names, rich text in which every
// text of a person is escaped; true only when the user agrees. The default
// answer is the safe one.
bool ask(QWidget* parent, Question const& question, QString const& details)
{
    QMessageBox box(parent);
    box.setWindowTitle(MessageBrowserView::tr(question.title));
    if (question.icon) {
        box.setWindowIcon(QIcon(QString::fromLatin1(question.icon)));
    }
    box.setIcon(QMessageBox::Question);
    box.setText(MessageBrowserView::tr(question.text));
    box.setInformativeText(details);
    box.setStandardButtons(question.yes | question.no);
    box.setDefaultButton(question.no);
    if (question.minimumWidth > 0) {
        // A message box sizes itself to its texts and ignores a minimum width
        // of its own; a spacer across its grid holds it open.
        if (auto* const grid = qobject_cast<QGridLayout*>(box.layout())) {
            grid->addItem(new QSpacerItem(question.minimumWidth, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                          grid->rowCount(), 0, 1, grid->columnCount());
        }
    }
    return box.exec() == question.yes;
}

// Names and subjects are shown as they were typed, never as markup.
QString AsTyped(std::string const& text)
{
    return Qt::convertFromPlainText(QString::fromStdString(text), Qt::WhiteSpaceNormal);
}

// The subjects one under the other, each as it was typed.
QString AsTypedLines(QStringList const& texts)
{
    QStringList escaped;
    for (QString const& text : texts) {
        escaped << text.toHtmlEscaped();
    }
    return QStringLiteral("<p>") + escaped.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
}

// A folder name as typed, neither trimmed nor checked; nothing when the user
// cancels or leaves it empty.
std::optional<std::string> askMessageFolderName(QWidget* parent, char const* title, QString const& initialName)
{
    bool accepted = false;
    QString const name =
        QInputDialog::getText(parent, MessageBrowserView::tr(title), MessageBrowserView::tr("MessageFolderName"),
                              QLineEdit::Normal, initialName, &accepted);
    if (!accepted || name.isEmpty()) {
        return std::nullopt;
    }
    return name.toStdString();
}

// The descriptor of a new message folder: that of a new message (active, no
// hours, no passcode, no session limit, never expires) without any
// permission.
SecurityDescriptor NewMessageFolderDescriptor()
{
    SecurityDescriptor descriptor = DefaultInsertMessageRequest().message().message_security_descriptor();
    descriptor.set_permissions(0);
    return descriptor;
}

// Only a message the server stored, with its id and author, can be changed or
// opened.
bool IsStoredMessage(vesk::Message const& message)
{
    return message.message_id() != 0 && message.message_user_id() != 0;
}

// The record an update or deletion carries: the whole message, its folder
// and properties present even where they read 0 (for another author's
// message the server files exactly these in the user's recipient row), and
// without the chain texts this window rendered, which are no column of the
// server's.
vesk::Message WholeRecord(vesk::Message message)
{
    message.set_message_message_folder_id(message.message_message_folder_id());
    message.set_message_properties(message.message_properties());
    message.clear_message_chain_cache();
    message.clear_message_parent_chain_cache();
    return message;
}

bool IsUnread(vesk::Message const& message)
{
    return message.has_message_properties() && (message.message_properties() & UnreadBit) != 0;
}

// The message as it is opened: read, so that a later save of the whole
// record in its window does not mark it unread again.
vesk::Message OpenedRecord(vesk::Message message)
{
    if (IsUnread(message)) {
        message.set_message_properties(message.message_properties() & ~UnreadBit);
    }
    return message;
}

template <typename Request>
Request WithMessage(vesk::Message const& message)
{
    Request request;
    *request.mutable_message() = message;
    return request;
}

} // namespace

bool IsMessageRowModified(TreeItem const& row, vesk::Message& current, vesk::Message& stored)
{
    if (!ReadRecordFromVariant(row.getData(MessageRole), stored)) {
        return false;
    }
    // An absent descriptor reads as permissions 0. A list compares every row
    // on each click: the current record is made only for a changed one.
    std::uint32_t const permissions = stored.message_security_descriptor().permissions();
    std::uint32_t const ticked = MessageItemModel::TickedPermissions(row, permissions);
    if (ticked == permissions) {
        return false;
    }
    current = stored;
    current.mutable_message_security_descriptor()->set_permissions(ticked);
    return true;
}

bool CollectModifiedMessageSubjects(MessageItemModel const& model, QStringList& subjects)
{
    TreeItem const* const root = model.invisibleRootItem();
    bool appended = false;
    // Every row is read into the same two records.
    vesk::Message current;
    vesk::Message stored;
    for (TreeItem const* const row : root->getChildren()) {
        if (IsMessageRowModified(*row, current, stored)) {
            subjects << QString::fromStdString(current.message_subject());
            appended = true;
        }
    }
    return appended;
}

void MessageBrowserView::newMessageFolder(uint messageFolderParentId)
{
    std::optional<std::string> const name = askMessageFolderName(this, "NewMessageFolderInputDialog", QString());
    if (!name) {
        return;
    }
    InsertMessageFolderRequest request;
    MessageFolder& folder = *request.mutable_message_folder();
    folder.set_message_folder_user_id(TheRegistry::instance()->getUserId());
    folder.set_message_folder_parent_id(messageFolderParentId);
    folder.set_message_folder_name(*name);
    *folder.mutable_message_folder_security_descriptor() = NewMessageFolderDescriptor();
    ConfirmChange(this, common::InsertMessageFolderOp,
                  sendChange(common::InsertMessageFolderOp, common::NoOp, request));
}

void MessageBrowserView::editMessageFolder(MessageFolder const& messageFolder)
{
    std::optional<std::string> const name = askMessageFolderName(
        this, "EditMessageFolderInputDialog", QString::fromStdString(messageFolder.message_folder_name()));
    if (!name) {
        return;
    }
    UpdateMessageFolderRequest request;
    MessageFolder& folder = *request.mutable_message_folder();
    folder.set_message_folder_id(messageFolder.message_folder_id());
    folder.set_message_folder_name(*name);
    ConfirmChange(this, common::UpdateMessageFolderOp,
                  sendChange(common::UpdateMessageFolderOp, common::NoOp, request));
}

void MessageBrowserView::deleteMessageFolder(MessageFolder const& messageFolder)
{
    if (!ask(this, DeleteMessageFolderQuestion, AsTyped(messageFolder.message_folder_name()))) {
        return;
    }
    DeleteMessageFolderRequest request;
    request.mutable_message_folder()->set_message_folder_id(messageFolder.message_folder_id());
    // A folder that still holds messages is refused by the database: every
    // browser keeps the folder, and the user is told why.
    ConfirmChange(this, common::DeleteMessageFolderOp,
                  sendChange(common::DeleteMessageFolderOp, common::NoOp, request));
}

void MessageBrowserView::newMessage(uint messageFolderId)
{
    vesk::InsertMessageRequest request;
    vesk::Message& message = *request.mutable_message();
    MessageWriter writer(message);
    writer.setMessageUserId(TheRegistry::instance()->getUserId());
    writer.setMessageFolderId(messageFolderId);
    writer.setMessageParentId(0);
    writer.setParentRelation(vesk::Message::PARENT_RELATION_DEFAULT);

    CreateMessageDialog dialog(&message, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    // The reply adds the message to every browser that lists its folder, and
    // this window, still marked, asks for it to be opened in the editor.
    ConfirmChange(this, common::InsertMessageOp, sendChange(common::InsertMessageOp, common::NoOp, request));
}

void MessageBrowserView::editMessage(vesk::Message const& message)
{
    if (!IsStoredMessage(message)) {
        return;
    }
    if (IsUnread(message)) {
        vesk::Message read = WholeRecord(message);
        read.set_message_properties(read.message_properties() & ~UnreadBit);
        sendRequest(common::UpdateMessageOp, common::NoOp, WithMessage<vesk::UpdateMessageRequest>(read), false);
    }
    // The chain text cached by the first click travels with the message.
    sendRequest(common::OpenMessageOp, common::NoOp, WithMessage<vesk::OpenMessageRequest>(OpenedRecord(message)),
                true);
}

void MessageBrowserView::moveMessage(vesk::Message const& message, std::uint32_t messageFolderId)
{
    // The side pane hands over the stored record of the list the message was
    // dragged from, and refuses a drop on the folder it already lies in.
    if (!IsStoredMessage(message)) {
        return;
    }
    vesk::Message moved = WholeRecord(message);
    moved.set_message_message_folder_id(messageFolderId);
    ConfirmChange(
        this, common::UpdateMessageOp,
        sendChange(common::UpdateMessageOp, common::MoveMessageOp, WithMessage<vesk::UpdateMessageRequest>(moved)));
}

void MessageBrowserView::deleteMessage(vesk::Message const& message)
{
    // The editor of the message settles its unsaved changes before the
    // delete goes; once it is made, the message's windows close without
    // asking.
    if (!IsStoredMessage(message) || !ask(this, DeleteMessageQuestion, AsTyped(message.message_subject()))
        || !deletion::SettleMessageEditors(message.message_id())) {
        return;
    }
    // For another author's message the server deletes only the user's
    // recipient row; a message another message refers to is refused, and the
    // user is told why.
    ConfirmChange(this, common::DeleteMessageOp,
                  sendChange(common::DeleteMessageOp, common::NoOp,
                             WithMessage<vesk::DeleteMessageRequest>(WholeRecord(message))));
}

void MessageBrowserView::saveMessage()
{
    QModelIndex const index = m_mainPane->currentIndex();
    if (!index.isValid()) {
        return;
    }
    TreeItem const* const row = messageRow(index);
    if (!row) {
        return;
    }
    vesk::Message current;
    vesk::Message stored;
    if (!IsMessageRowModified(*row, current, stored)) {
        return;
    }
    ConfirmChange(this, common::UpdateMessageOp,
                  sendChange(common::UpdateMessageOp, common::NoOp,
                             WithMessage<vesk::UpdateMessageRequest>(WholeRecord(current))));
}

void MessageBrowserView::saveAllMessages()
{
    QStringList subjects;
    if (!CollectModifiedMessageSubjects(*messageModel(), subjects)) {
        return;
    }
    if (!ask(this, SaveModifiedPermissionsQuestion, AsTypedLines(subjects))) {
        // The edits stay in the rows until the rows are dropped.
        return;
    }
    // Each reply arrives inside its own request and refreshes its row before
    // the next row is read, so the rows are read afresh by position. The
    // user is told once of the rows that were not saved.
    TreeItem const* const root = messageModel()->invisibleRootItem();
    ChangeReport saves;
    for (int position = 0; position < root->getChildCount(); ++position) {
        vesk::Message current;
        vesk::Message stored;
        if (!IsMessageRowModified(*root->getChild(position), current, stored)) {
            continue;
        }
        saves.note(common::UpdateMessageOp,
                   sendChange(common::UpdateMessageOp, common::NoOp,
                              WithMessage<vesk::UpdateMessageRequest>(WholeRecord(current))));
    }
    saves.tell(this);
}

void MessageBrowserView::searchMessages()
{
    MessageSearchDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    vesk::Messages const selected = dialog.selectedMessages();
    for (vesk::Message const& message : selected.message()) {
        if (IsStoredMessage(message)) {
            sendRequest(common::OpenMessageOp, common::NoOp,
                        WithMessage<vesk::OpenMessageRequest>(OpenedRecord(message)), true);
        }
    }
}

void MessageBrowserView::updateMessage(vesk::Message const& message)
{
    m_saveAction->setEnabled(false);
    displayMessageChain(message, false, false, false, false);
}
