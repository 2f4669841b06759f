/*
 * Shows the "Messages" entry with the user's folders as its children, and turns selections, menu
 * commands and drops into signals. Each item keeps a MessageFolder record, and the handlers read
 * ids from it rather than from the item's text. The root's record is an empty folder, so its id 0
 * stands for "in no folder" when a message is created or dropped there. The tree changes only
 * through the add, update, remove and reset methods: a drop or an edit just emits a signal and
 * leaves the items alone.
 */
#include "view/messagebrowsersidepanetreewidget.h"

#include "view/messagebrowsermainpanetreeview.h"

#include "gui/lib/itemdata.h"

#include <QDropEvent>
#include <QIcon>
#include <QSignalBlocker>

MessageBrowserSidePaneTreeWidget::MessageBrowserSidePaneTreeWidget(QWidget* parent)
    : AbstractSidePaneTreeWidget(parent)
    , m_messagesItem(new QTreeWidgetItem(this, MessagesType))
{
    m_messagesItem->setText(0, tr("Messages"));
    m_messagesItem->setIcon(0, QIcon(":icons/32x32/mails.png"));
    SetItemRecord(*m_messagesItem, MessageFolder());

    setSelectionMode(QAbstractItemView::SingleSelection);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setHeaderHidden(true);

    connect(this, &QTreeWidget::itemSelectionChanged, this, &MessageBrowserSidePaneTreeWidget::itemSelectionChanged);
}

MessageBrowserSidePaneTreeWidget::~MessageBrowserSidePaneTreeWidget() = default;

void MessageBrowserSidePaneTreeWidget::hidePane()
{
    hide();
}

void MessageBrowserSidePaneTreeWidget::showPane()
{
    // Selecting the root leads through itemSelectionChanged() to messagesSelected(), unless the
    // root was already selected; then no notification follows.
    setCurrentItem(m_messagesItem);
    scrollToTop();
    m_messagesItem->setExpanded(true);
    show();
}

void MessageBrowserSidePaneTreeWidget::resetPane()
{
    // takeChildren() hands over ownership of the folder items, so they must be deleted here. The
    // root stays.
    qDeleteAll(m_messagesItem->takeChildren());
}

void MessageBrowserSidePaneTreeWidget::newMessage()
{
    // With the root selected the record is the empty folder, so the signal carries 0; with nothing
    // selected no signal is sent.
    if (const std::optional<MessageFolder> messageFolder = selectedMessageFolder()) {
        emit newMessage(messageFolder->message_folder_id());
    }
}

void MessageBrowserSidePaneTreeWidget::addMessageItem(vesk::Message const& message)
{
    // With no item selected the message is not passed on. Whether it belongs in the selected
    // listing is not tested here.
    if (getSelectedTreeWidgetItem()) {
        emit addMainPaneMessageItem(message);
    }
}

void MessageBrowserSidePaneTreeWidget::newMessageFolder()
{
    emit newMessageFolder(0);
}

void MessageBrowserSidePaneTreeWidget::editMessageFolder()
{
    QTreeWidgetItem const* const item = getSelectedTreeWidgetItem();
    // The type test keeps the root out: it has a folder record too, and without the test an empty
    // folder would be offered for editing.
    if (!item || item->type() != MessageFolderType) {
        return;
    }
    if (const std::optional<MessageFolder> messageFolder = ItemRecord<MessageFolder>(*item)) {
        emit editMessageFolder(*messageFolder);
    }
}

void MessageBrowserSidePaneTreeWidget::deleteMessageFolder()
{
    QTreeWidgetItem const* const item = getSelectedTreeWidgetItem();
    if (!item || item->type() != MessageFolderType) {
        return;
    }
    if (const std::optional<MessageFolder> messageFolder = ItemRecord<MessageFolder>(*item)) {
        emit deleteMessageFolder(*messageFolder);
    }
}

// Items are appended in the order of the calls. No test is made for an id already in the tree, so
// add each folder once; findMessageFolderItem() would reach only the first of two.
void MessageBrowserSidePaneTreeWidget::addMessageFolderItem(MessageFolder const& messageFolder)
{
    // The tree has one level of folders: a sub-folder is never shown.
    if (messageFolder.message_folder_parent_id() != 0) {
        return;
    }
    auto* const item = new QTreeWidgetItem(m_messagesItem, MessageFolderType);
    item->setText(0, QString::fromStdString(messageFolder.message_folder_name()));
    item->setIcon(0, QIcon(":icons/32x32/folder3.png"));
    SetItemRecord(*item, messageFolder);
    item->setHidden(false);
}

void MessageBrowserSidePaneTreeWidget::updateMessageFolderItem(MessageFolder const& messageFolder)
{
    if (QTreeWidgetItem* const item = findMessageFolderItem(messageFolder.message_folder_id())) {
        item->setText(0, QString::fromStdString(messageFolder.message_folder_name()));
        // The record must change along with the text, since editing, deleting and dropping all
        // read the record. A folder that is not in the tree is ignored.
        SetItemRecord(*item, messageFolder);
    }
}

void MessageBrowserSidePaneTreeWidget::removeMessageFolderItem(MessageFolder const& messageFolder)
{
    QTreeWidgetItem* const item = findMessageFolderItem(messageFolder.message_folder_id());
    if (!item) {
        return;
    }
    // The window drops the folder's rows itself; a selection notification
    // here would make it list the root.
    const QSignalBlocker blocker(this);
    // Deleting the item also takes it out of its parent. The blocker was declared earlier and
    // lasts to the end of the function, so it covers the selection change this causes.
    delete item;
}

void MessageBrowserSidePaneTreeWidget::itemSelectionChanged()
{
    if (QTreeWidgetItem const* const item = getSelectedTreeWidgetItem()) {
        // The root is compared first because its record would otherwise pass for a folder and be
        // announced as one with id 0.
        if (item == m_messagesItem) {
            emit messagesSelected();
        } else if (const std::optional<MessageFolder> messageFolder = ItemRecord<MessageFolder>(*item)) {
            emit messageFolderItemSelected(*messageFolder);
        }
    }
    // Opens the root again after each selection change, so the folders do not stay hidden once the
    // user has collapsed it.
    m_messagesItem->setExpanded(true);
}

void MessageBrowserSidePaneTreeWidget::contextMenuEvent(QContextMenuEvent*)
{
    // The window gives the pane its menu as a list of actions.
}

// Looks only at the action and the source, not at the item under the cursor. Qt sends move events
// only after the enter event is accepted, so the test of the target is left to dragMoveEvent().
void MessageBrowserSidePaneTreeWidget::dragEnterEvent(QDragEnterEvent* event)
{
    bool const fromMessageList = event->proposedAction() == Qt::MoveAction
        && MessageBrowserMainPaneTreeView::DraggedMessage(event->source(), *event->mimeData());
    event->setAccepted(fromMessageList);
}

void MessageBrowserSidePaneTreeWidget::dragMoveEvent(QDragMoveEvent* event)
{
    event->setAccepted(moveOf(*event).has_value());
}

void MessageBrowserSidePaneTreeWidget::dropEvent(QDropEvent* event)
{
    // Worked out afresh from the drop's own position, by the same rule that dragMoveEvent() uses
    // for its feedback.
    const std::optional<Move> move = moveOf(*event);
    if (!move) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit moveMessage(move->message, move->messageFolderId);
}

QModelIndex MessageBrowserSidePaneTreeWidget::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    // The keys never move the current item: every selection lists a folder.
    return QModelIndex();
}

std::optional<MessageFolder> MessageBrowserSidePaneTreeWidget::selectedMessageFolder() const
{
    QTreeWidgetItem const* const item = getSelectedTreeWidgetItem();
    if (!item) {
        return std::nullopt;
    }
    return ItemRecord<MessageFolder>(*item);
}

// Searches the root's direct children, which is enough for a tree with one level of folders. The
// root itself is never returned, so id 0 does not find it.
QTreeWidgetItem* MessageBrowserSidePaneTreeWidget::findMessageFolderItem(std::uint32_t messageFolderId) const
{
    for (int index = 0; index < m_messagesItem->childCount(); ++index) {
        QTreeWidgetItem* const item = m_messagesItem->child(index);
        const std::optional<MessageFolder> messageFolder = ItemRecord<MessageFolder>(*item);
        if (messageFolder && messageFolder->message_folder_id() == messageFolderId) {
            return item;
        }
    }
    return nullptr;
}

std::optional<MessageBrowserSidePaneTreeWidget::Move> MessageBrowserSidePaneTreeWidget::moveOf(
    QDropEvent const& event) const
{
    if (event.proposedAction() != Qt::MoveAction) {
        return std::nullopt;
    }
    QTreeWidgetItem const* const item = itemAt(event.pos());
    if (!item || (item->type() != MessagesType && item->type() != MessageFolderType)) {
        return std::nullopt;
    }
    const std::optional<MessageFolder> messageFolder = ItemRecord<MessageFolder>(*item);
    std::optional<vesk::Message> message =
        MessageBrowserMainPaneTreeView::DraggedMessage(event.source(), *event.mimeData());
    // A drop on the folder the message is already in is no move. A message in folder 5 is refused
    // over folder 5 but accepted over the root, giving folder id 0; an unfiled message is refused
    // over the root.
    if (!messageFolder || !message || messageFolder->message_folder_id() == message->message_message_folder_id()) {
        return std::nullopt;
    }
    return Move{std::move(*message), messageFolder->message_folder_id()};
}
