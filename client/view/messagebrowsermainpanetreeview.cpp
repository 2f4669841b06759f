/*
 * Keeps the rows of a message list in step with the messages handed to it, and turns edits,
 * deletions and drops into signals that carry a stored record. Its methods share the source
 * model's rows, an index from message id to row item and the id of the listed folder. Model and
 * index must change together, or a lookup returns an item the model has dropped. Row numbers here
 * belong to the source model, while the view's own indexes belong to the sort proxy and are mapped
 * first. A drop moves no row by itself: it emits a request, and the row changes when
 * moveMessageItem is called.
 */
#include "view/messagebrowsermainpanetreeview.h"

#include "model/messageitemmodel.h"
#include "model/treeitem.h"

#include "core/lib/registry.h"
#include "gui/lib/itemdata.h"
#include "gui/lib/qutils.h"
#include "gui/log/logger.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QFont>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// The distance a pressed mouse travels before a message is dragged: well
// beyond the platform's, so that a click that wobbles never moves a message.
constexpr int ExtraDragDistance = 25;

// A bit within message_properties, so other bits do not matter: properties 5 (binary 101) are
// unread, 4 (binary 100) are not.
constexpr unsigned UnreadProperty = 0x1;

std::array<QIcon, 4> relationIcons()
{
    // The order matters: relationIcon uses the relation's numeric value as the position in this
    // array.
    return {QIcon(":icons/32x32/mail_out.png"), QIcon(":icons/32x32/mail_reply.png"),
            QIcon(":icons/32x32/mail_reply_all.png"), QIcon(":icons/32x32/mail_forward.png")};
}

// The switch is also the bounds check: a relation it does not name gets the first icon instead of
// an index past the array. The result refers into `icons`, which must outlive it.
QIcon const& relationIcon(std::array<QIcon, 4> const& icons, vesk::Message_rfield relation)
{
    switch (relation) {
    case vesk::Message::PARENT_RELATION_REPLY:
    case vesk::Message::PARENT_RELATION_REPLY_ALL:
    case vesk::Message::PARENT_RELATION_FORWARD:
        return icons[std::size_t(relation)];
    default:
        return icons[0];
    }
}

// Unpacks the row's record and returns it by value, so the result stays usable after the row is
// removed. The row must already have been filled; one without a record fails the assertion.
vesk::Message storedRecord(TreeItem const& rowItem)
{
    const std::optional<vesk::Message> message = RecordFromVariant<vesk::Message>(rowItem.getData(MessageRole));
    QUORVANE_ASSERT(message.has_value());
    return *message;
}

// The messages of a listing handed over as records.
class ListedRecords
{
public:
    explicit ListedRecords(std::vector<vesk::Message> const& messages)
        : m_messages(messages)
    {
    }

    std::size_t size() const { return m_messages.size(); }
    std::uint32_t messageId(std::size_t place) const { return m_messages[place].message_id(); }
    vesk::Message const& message(std::size_t place) { return m_messages[place]; }
    QVariant packed(std::size_t place) const { return PackedRecordVariant(m_messages[place]); }

private:
    // A reference, not a copy: the listing must outlive this object.
    std::vector<vesk::Message> const& m_messages;
};

// The messages of a listing as its reply carries them: each is read when it
// is written, into one record for all, and kept as the bytes it came in.
class ListedEntries
{
public:
    explicit ListedEntries(std::vector<messagebrowserreplies::ListedMessage> const& messages)
        : m_messages(messages)
    {
    }

    std::size_t size() const { return m_messages.size(); }
    std::uint32_t messageId(std::size_t place) const { return m_messages[place].messageId; }
    // The reference is to the one shared record, so the next call overwrites it. Finish with one
    // message before asking for another.
    vesk::Message const& message(std::size_t place)
    {
        std::string_view const bytes = m_messages[place].bytes;
        // Parsing clears the record first, so no field of the previous message shows through. The
        // partial form accepts a message that lacks required fields.
        bool const parsed = m_message.ParsePartialFromArray(bytes.data(), int(bytes.size()));
        // The listing read it once already.
        QUORVANE_ASSERT(parsed);
        return m_message;
    }
    QVariant packed(std::size_t place) const
    {
        std::string_view const bytes = m_messages[place].bytes;
        // This QByteArray constructor copies the bytes, so the row does not depend on the reply's
        // buffer.
        return PackedRecordVariant<vesk::Message>(QByteArray(bytes.data(), int(bytes.size())));
    }

private:
    std::vector<messagebrowserreplies::ListedMessage> const& m_messages;
    vesk::Message m_message;
};

// The places of the messages, each message once, at the place where it
// comes first and with the place of its last copy: a later copy in the same
// listing refreshes the earlier one.
template <typename Messages>
std::vector<std::size_t> lastCopies(Messages const& messages, std::vector<std::size_t> places)
{
    // With places 0, 1, 2 holding the ids 7, 9, 7, the sorted pairs are (7,0), (7,2), (9,1).
    // Position 0 then takes place 2, position 2 is marked as a later copy, and the result is 2, 1:
    // message 7 keeps its early position but has its latest content.
    std::vector<std::pair<std::uint32_t, std::size_t>> byId;
    byId.reserve(places.size());
    for (std::size_t index = 0; index < places.size(); ++index) {
        byId.emplace_back(messages.messageId(places[index]), index);
    }
    // Pairs sort by id and then by index, so the copies of a message lie side by side, the first
    // one in front and the last one at the end.
    std::sort(byId.begin(), byId.end());
    std::vector<bool> later(places.size(), false);
    for (auto copy = byId.begin(); copy != byId.end();) {
        auto const end =
            std::find_if(copy, byId.end(), [copy](auto const& other) { return other.first != copy->first; });
        places[copy->second] = places[std::prev(end)->second];
        for (auto other = std::next(copy); other != end; ++other) {
            later[other->second] = true;
        }
        copy = end;
    }
    // Compacts in place: `kept` never runs ahead of `index`, so no entry is overwritten before it
    // is read.
    std::size_t kept = 0;
    for (std::size_t index = 0; index < places.size(); ++index) {
        if (!later[index]) {
            places[kept++] = places[index];
        }
    }
    places.resize(kept);
    return places;
}

// A read message gets an explicit plain font, which editMessage writes over the bold one.
QFont modifiedCellFont(bool unread)
{
    QFont font;
    if (unread) {
        font.setWeight(QFont::Bold);
    }
    return font;
}

QVariant unreadFont()
{
    return modifiedCellFont(true);
}

} // namespace

char const* const MessageBrowserMainPaneTreeView::MessageFormat = "vesk/proto/Message";

MessageBrowserMainPaneTreeView::MessageBrowserMainPaneTreeView(QWidget* parent)
    : AbstractMainPaneTreeView(parent)
    , m_dragStartPosition(0, 0)
    , m_messageFolderId(0)
    , m_proxyModel(new MessageItemProxyModel(this))
    , m_relationIcons(relationIcons())
    , m_unreadFont(unreadFont())
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);

    // sourceModel() casts back to this type without a check, so the proxy's source must remain a
    // MessageItemModel.
    m_proxyModel->setSourceModel(new MessageItemModel(this));
    setModel(m_proxyModel);
    // The newest message first.
    setSortingEnabled(true);
    sortByColumn(MessageItemModel::CreatedColumn, Qt::DescendingOrder);
}

MessageBrowserMainPaneTreeView::~MessageBrowserMainPaneTreeView() = default;

std::uint32_t MessageBrowserMainPaneTreeView::messageFolderId() const
{
    return m_messageFolderId;
}

std::optional<vesk::Message> MessageBrowserMainPaneTreeView::storedMessage(std::uint32_t messageId) const
{
    TreeItem const* const rowItem = findMessageItem(messageId);
    if (!rowItem) {
        return std::nullopt;
    }
    return storedRecord(*rowItem);
}

std::optional<vesk::Message> MessageBrowserMainPaneTreeView::DraggedMessage(QObject const* source,
                                                                            QMimeData const& data)
{
    // Only a message list of this program starts such a drag; anything else
    // (another application has no source here) is refused.
    auto const* const pane = qobject_cast<MessageBrowserMainPaneTreeView const*>(source);
    if (!pane || !data.hasFormat(MessageFormat)) {
        return std::nullopt;
    }
    const QByteArray payload = data.data(MessageFormat);
    vesk::Message carried;
    // Id 0 stands for no message, so a payload that parses but lacks an id is refused too.
    if (payload.isEmpty() || !carried.ParseFromArray(payload.constData(), payload.size())
        || carried.message_id() == 0) {
        return std::nullopt;
    }
    // Just the id is taken from the payload. The record comes from the dragging list, and there is
    // none if the row has gone since the drag began.
    return pane->storedMessage(carried.message_id());
}

std::unique_ptr<QMimeData> MessageBrowserMainPaneTreeView::DragData(vesk::Message const& message)
{
    if (message.message_id() == 0) {
        return nullptr;
    }
    vesk::Message carried;
    carried.set_message_id(message.message_id());
    auto data = std::make_unique<QMimeData>();
    data->setData(MessageFormat, QByteArray::fromStdString(carried.SerializeAsString()));
    return data;
}

void MessageBrowserMainPaneTreeView::hidePane()
{
    hide();
}

void MessageBrowserMainPaneTreeView::showPane()
{
    scrollToTop();
    show();
}

void MessageBrowserMainPaneTreeView::resetPane(std::uint32_t messageFolderId)
{
    m_messageFolderId = messageFolderId;
    MessageItemModel& model = sourceModel();
    if (model.rowCount() > 0) {
        model.removeRows(0, model.rowCount());
    }
    // The index still points at the removed row items; left in place, its entries would make
    // findMessageItem return them.
    m_messageItems.clear();
    QUORVANE_ASSERT(model.rowCount() == 0);
}

void MessageBrowserMainPaneTreeView::editMessage()
{
    TreeItem* const rowItem = currentMessageItem();
    if (!rowItem) {
        return;
    }
    // This changes the look of the row, not its record: the message emitted below still has its
    // unread bit, so a receiver can tell that it was unread until now.
    rowItem->setData(modifiedCellFont(false), MessageItemModel::ModifiedColumn, Qt::FontRole);
    sourceModel().notifyRowChanged(rowOf(rowItem));
    emit editMessage(storedRecord(*rowItem));
}

void MessageBrowserMainPaneTreeView::deleteMessage()
{
    if (TreeItem const* const rowItem = currentMessageItem()) {
        // The row stays listed; it goes when a removal is requested through one of the slots.
        emit deleteMessage(storedRecord(*rowItem));
    }
}

void MessageBrowserMainPaneTreeView::addMessageItem(vesk::Message const& message)
{
    addMessageItems({message});
}

void MessageBrowserMainPaneTreeView::addMessageItems(std::vector<vesk::Message> const& messages)
{
    ListedRecords records(messages);
    addMessages(records);
}

void MessageBrowserMainPaneTreeView::addListedMessageItems(
    std::vector<messagebrowserreplies::ListedMessage> const& messages)
{
    ListedEntries entries(messages);
    addMessages(entries);
}

// Works in two passes: listed messages are refreshed where they are, and the rest are collected
// and inserted as one block. `Messages` is ListedRecords or ListedEntries, which differ in how
// they read and pack a message.
template <typename Messages>
void MessageBrowserMainPaneTreeView::addMessages(Messages& messages)
{
    MessageItemModel& model = sourceModel();
    // Looked up once for the whole listing; the first pass removes no rows, so the pointer can be
    // compared throughout.
    TreeItem const* const current = currentMessageItem();
    MessageItemModel::RowTexts const texts;
    // The places of the messages not listed yet.
    std::vector<std::size_t> added;
    for (std::size_t place = 0; place < messages.size(); ++place) {
        // When a listed message occurs twice in the listing, its row is filled twice and the later
        // copy stays.
        if (TreeItem* const rowItem = findMessageItem(messages.messageId(place))) {
            vesk::Message const& message = messages.message(place);
            fillMessageItem(*rowItem, message, messages.packed(place), texts);
            model.notifyRowChanged(rowOf(rowItem));
            if (rowItem == current) {
                emit updateMessage(message);
            }
        } else {
            added.push_back(place);
        }
    }
    if (added.empty()) {
        return;
    }
    // Without this, a new message that occurs twice would get two rows under one id, and the index
    // could not tell them apart.
    added = lastCopies(messages, std::move(added));

    // A folder of a hundred thousand messages takes a while to go in.
    utils::WaitCursor const waiting(true);
    // New rows go to the end of the source model, and the proxy decides where they are shown. With
    // 200 rows listed and 3 to add, `first` is 200 and the loop fills rows 200 to 202.
    int const first = model.rowCount();
    model.insertRows(first, int(added.size()));
    TreeItem* const root = model.invisibleRootItem();
    std::vector<MessageRowIndex::Entry> rows;
    rows.reserve(added.size());
    SameCellLists sameCells;
    for (std::size_t index = 0; index < added.size(); ++index) {
        TreeItem* const rowItem = root->getChild(first + int(index));
        QUORVANE_ASSERT(rowItem != nullptr);
        vesk::Message const& message = messages.message(added[index]);
        fillMessageItem(*rowItem, message, messages.packed(added[index]), texts);
        markNewMessageItem(*rowItem, message);
        // The author with the relation's icon, and the Modified cell of an
        // unread message in its font, are mostly alike.
        sameCells.share(*rowItem, MessageItemModel::FromColumn);
        sameCells.share(*rowItem, MessageItemModel::ModifiedColumn);
        rows.emplace_back(message.message_id(), rowItem);
    }
    // Until this call findMessageItem does not know the new rows. They are added before the
    // notification, so that whoever reacts to it can already look them up.
    m_messageItems.add(std::move(rows));
    // The rows were inserted empty; this reports the whole filled range at once, 200 to 202 in the
    // example above.
    model.notifyNewRowsWritten(first, model.rowCount() - 1);
}

void MessageBrowserMainPaneTreeView::updateMessageItem(vesk::Message const& message)
{
    TreeItem* const rowItem = findMessageItem(message.message_id());
    if (!rowItem) {
        return;
    }
    // A refresh does not run markNewMessageItem, which is for added rows. The packed record is
    // made here because the caller has just the message.
    fillMessageItem(*rowItem, message, PackedRecordVariant(message), MessageItemModel::RowTexts());
    sourceModel().notifyRowChanged(rowOf(rowItem));
    if (rowItem == currentMessageItem()) {
        emit updateMessage(message);
    }
}

// With folder 5 listed, a message now filed in 5 is added or refreshed, and one now filed in 7
// loses its row. If it had no row, nothing happens.
void MessageBrowserMainPaneTreeView::moveMessageItem(vesk::Message const& message)
{
    if (message.message_message_folder_id() == m_messageFolderId) {
        addMessageItem(message);
    } else {
        removeMessageItem(message);
    }
}

void MessageBrowserMainPaneTreeView::removeMessageItem(vesk::Message const& message)
{
    removeMessageRow(message.message_id());
}

void MessageBrowserMainPaneTreeView::removeMessageFolderMessageItems(MessageFolder const& messageFolder)
{
    if (messageFolder.message_folder_id() == m_messageFolderId) {
        resetPane(0);
        // resetPane does not emit this itself, so the viewer has to be told here.
        emit resetMessageViewerPane();
        return;
    }
    // The ids are collected first because removing a row changes the very list of children the
    // loop walks.
    std::vector<std::uint32_t> filed;
    for (TreeItem const* const rowItem : sourceModel().invisibleRootItem()->getChildren()) {
        const vesk::Message message = storedRecord(*rowItem);
        if (message.message_message_folder_id() == messageFolder.message_folder_id()) {
            filed.push_back(message.message_id());
        }
    }
    for (std::uint32_t messageId : filed) {
        removeMessageRow(messageId);
    }
}

void MessageBrowserMainPaneTreeView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragStartPosition = event->pos();
    }
    AbstractMainPaneTreeView::mousePressEvent(event);
}

// The distance is horizontal plus vertical travel. If the platform's is 10, the limit is 35: a
// move of 20 across and 15 down does not start a drag, 20 across and 16 down does.
void MessageBrowserMainPaneTreeView::mouseMoveEvent(QMouseEvent* event)
{
    // The view's own drag and rubber band never start: only performDrag
    // drags, with the message's id as its data.
    if ((event->buttons() & Qt::LeftButton)
        && (event->pos() - m_dragStartPosition).manhattanLength()
            > QApplication::startDragDistance() + ExtraDragDistance) {
        performDrag();
    }
}

void MessageBrowserMainPaneTreeView::contextMenuEvent(QContextMenuEvent*)
{
    // The window gives the pane its menu as a list of actions.
}

void MessageBrowserMainPaneTreeView::dragEnterEvent(QDragEnterEvent* event)
{
    event->setAccepted(draggedMessage(*event).has_value());
}

// Tested again on every move because the proposed action can change during a drag, for instance
// with a modifier key.
void MessageBrowserMainPaneTreeView::dragMoveEvent(QDragMoveEvent* event)
{
    event->setAccepted(draggedMessage(*event).has_value());
}

void MessageBrowserMainPaneTreeView::dropEvent(QDropEvent* event)
{
    const std::optional<vesk::Message> message = draggedMessage(*event);
    // Two windows may list the same folder. Such a drag passes the enter and move tests, since its
    // source is another list, and is turned down here because the message is already filed there.
    if (!message || message->message_message_folder_id() == m_messageFolderId) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit moveMessage(*message, m_messageFolderId);
}

QModelIndex MessageBrowserMainPaneTreeView::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    // The keys never move the current message: a click opens it.
    return QModelIndex();
}

// Serves the enter, move and drop handlers alike, since Qt derives the enter and move events from
// QDropEvent.
std::optional<vesk::Message> MessageBrowserMainPaneTreeView::draggedMessage(QDropEvent const& event) const
{
    // A message dropped on the list of another browser window is filed in
    // the folder that list shows; never within the list it came from.
    if (event.proposedAction() != Qt::MoveAction || event.source() == this) {
        return std::nullopt;
    }
    return DraggedMessage(event.source(), *event.mimeData());
}

MessageItemModel& MessageBrowserMainPaneTreeView::sourceModel() const
{
    return *static_cast<MessageItemModel*>(m_proxyModel->sourceModel());
}

TreeItem* MessageBrowserMainPaneTreeView::currentMessageItem() const
{
    // currentIndex() belongs to the sort proxy, whose rows are in display order; used unmapped,
    // its row number could pick a different message.
    const QModelIndex current = m_proxyModel->mapToSource(currentIndex());
    if (!current.isValid()) {
        return nullptr;
    }
    // The current cell may be a permission below a message; the row wanted is that of the message
    // it belongs to.
    int const row = sourceModel().rowAncestor(current);
    return sourceModel().invisibleRootItem()->getChild(row);
}

TreeItem* MessageBrowserMainPaneTreeView::findMessageItem(std::uint32_t messageId) const
{
    return m_messageItems.find(messageId);
}

int MessageBrowserMainPaneTreeView::rowOf(TreeItem const* rowItem) const
{
    int const row = rowItem->getRow();
    // Catches an item that is not a top-level row, such as a permission, whose row number counts
    // within its own parent and would address an unrelated message.
    QUORVANE_ASSERT(row >= 0 && sourceModel().invisibleRootItem()->getChild(row) == rowItem);
    return row;
}

void MessageBrowserMainPaneTreeView::fillMessageItem(TreeItem& rowItem,
                                                     vesk::Message const& message,
                                                     QVariant const& packed,
                                                     MessageItemModel::RowTexts const& texts) const
{
    // `packed` has to hold the same message as `message`: storedRecord later reads the record back
    // from the row, while the texts and the icon are taken from `message`.
    MessageItemModel::InitializeTreeItemFromMessage(rowItem, message, packed, texts,
                                                    &sourceModel().sharedPermissionRows());
    rowItem.setData(relationIcon(m_relationIcons, message.message_parent_relation()), MessageItemModel::FromColumn,
                    Qt::DecorationRole);
}

void MessageBrowserMainPaneTreeView::markNewMessageItem(TreeItem& rowItem, vesk::Message const& message) const
{
    if (message.message_properties() & UnreadProperty) {
        rowItem.setData(m_unreadFont, MessageItemModel::ModifiedColumn, Qt::FontRole);
    }
    // In a message by somebody else the permission rows lose all their item flags and so cannot be
    // ticked.
    if (message.message_user_id() != TheRegistry::instance()->getUserId()) {
        // Only the author may change what the readers are allowed to do.
        TreeItem* const permissions = rowItem.getChild(0);
        QUORVANE_ASSERT(permissions != nullptr);
        for (TreeItem* const permission : permissions->getChildren()) {
            permission->setFlags(Qt::NoItemFlags, 0);
        }
    }
}

void MessageBrowserMainPaneTreeView::removeMessageRow(std::uint32_t messageId)
{
    TreeItem const* const rowItem = findMessageItem(messageId);
    if (!rowItem) {
        return;
    }
    // Emitted for any listed message that is removed, whether or not it is the current one; an id
    // without a row returns before this.
    emit resetMessageViewerPane();
    // The row number has to be taken while the item is still in the model. The index entry goes
    // next, before the row itself, so no lookup made during the removal can find the departing
    // item.
    int const row = rowOf(rowItem);
    m_messageItems.remove(messageId);
    sourceModel().removeRows(row, 1);
    clearSelection();
}

void MessageBrowserMainPaneTreeView::performDrag()
{
    TreeItem const* const rowItem = currentMessageItem();
    if (!rowItem) {
        return;
    }
    // The whole record is unpacked, but DragData puts just its id into the payload, and returns
    // null for id 0, in which case no drag starts.
    std::unique_ptr<QMimeData> data = DragData(storedRecord(*rowItem));
    if (!data) {
        return;
    }
    // Qt deletes the drag once it has ended.
    auto* const drag = new QDrag(this);
    // The drag takes ownership of the data, hence the release.
    drag->setMimeData(data.release());
    drag->setPixmap(QPixmap(":icons/32x32/mail.png"));
    // The row moves when the window hears that the move was made.
    drag->exec(Qt::MoveAction);
}
