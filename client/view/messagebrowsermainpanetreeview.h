#ifndef QUORVANE_CLIENT_VIEW_MESSAGEBROWSERMAINPANETREEVIEW_H
#define QUORVANE_CLIENT_VIEW_MESSAGEBROWSERMAINPANETREEVIEW_H

#include "view/messagebrowserreplies.h"
#include "view/messagerowindex.h"

#include "model/messageitemmodel.h"

#include "gui/abstract/abstractmainpanetreeview.h"

#include "message.pb.h"
#include "messagefolder.pb.h"

#include <QIcon>
#include <QPoint>
#include <QVariant>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class MessageItemModel;
class MessageItemProxyModel;
class QDropEvent;
class QMimeData;
class TreeItem;

// The message browser's message list: one row per message of the folder it
// lists (0: the "Messages" item, no folder), over a MessageItemModel seen
// through its sort proxy. Each row keeps the message's whole record; the
// pane adds, refreshes, moves and removes rows on the window's request and
// reports the user's gestures as signals. It never talks to the server.
//
// A drag of a message carries only the message's id under the format
// "vesk/proto/Message" (a serialized vesk::Message with nothing but its id),
// so that no other application reads a body the author did not allow to be
// copied. A pane that takes the drop asks the dragging list for its stored
// record; a payload from anywhere else is refused.
class MessageBrowserMainPaneTreeView : public AbstractMainPaneTreeView
{
    Q_OBJECT

public:
    explicit MessageBrowserMainPaneTreeView(QWidget* parent);
    ~MessageBrowserMainPaneTreeView() override;

    // The format of a dragged message.
    static char const* const MessageFormat; // "vesk/proto/Message"

    // The id of the folder the pane lists; 0 for none.
    std::uint32_t messageFolderId() const;
    // The record stored in the row of that message, if it is listed.
    std::optional<vesk::Message> storedMessage(std::uint32_t messageId) const;
    // The message a drag from a message list of this program carries: the
    // stored record of the dragging list, or nothing for a payload that came
    // from anywhere else, is empty, does not parse or names no listed
    // message.
    static std::optional<vesk::Message> DraggedMessage(QObject const* source, QMimeData const& data);
    // The payload of a drag of the message: its id only; null when it has
    // none.
    static std::unique_ptr<QMimeData> DragData(vesk::Message const& message);

signals:
    void editMessage(vesk::Message const& message);
    void updateMessage(vesk::Message const& message);
    void deleteMessage(vesk::Message const& message);
    void moveMessage(vesk::Message const& message, std::uint32_t messageFolderId);
    void resetMessageViewerPane();

public slots:
    void hidePane();
    // Scrolls to the top and shows.
    void showPane();
    // Lists the folder afresh: no rows.
    void resetPane(std::uint32_t messageFolderId = 0);
    // Reset the current message's unread font and emit its stored record.
    void editMessage();
    void deleteMessage();
    // Refreshes the message's row, or appends one.
    void addMessageItem(vesk::Message const& message);
    // The same for every message of a listing, in one insertion of the new
    // rows: a folder may hold a hundred thousand messages.
    void addMessageItems(std::vector<vesk::Message> const& messages);
    // The same for the messages of a listing as its reply carries them.
    void addListedMessageItems(std::vector<messagebrowserreplies::ListedMessage> const& messages);
    // Refreshes the message's row, if it is listed.
    void updateMessageItem(vesk::Message const& message);
    // Adds the message when it is filed in the listed folder, else removes it.
    void moveMessageItem(vesk::Message const& message);
    void removeMessageItem(vesk::Message const& message);
    // Clears the pane when the listed folder is gone, else removes the rows
    // filed in that folder.
    void removeMessageFolderMessageItems(MessageFolder const& messageFolder);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    template <typename Messages>
    void addMessages(Messages& messages);
    MessageItemModel& sourceModel() const;
    // The row item of the current message (also from a cell below it), or
    // null.
    TreeItem* currentMessageItem() const;
    // The row item of the message with that id, or null.
    TreeItem* findMessageItem(std::uint32_t messageId) const;
    // The source row of a row item.
    int rowOf(TreeItem const* rowItem) const;
    // Writes the message, packed in `packed`, into its row item: texts,
    // permission states, icon.
    void fillMessageItem(TreeItem& rowItem,
                         vesk::Message const& message,
                         QVariant const& packed,
                         MessageItemModel::RowTexts const& texts) const;
    // What a row gets once, when it is added: the bold Modified cell of an
    // unread message, and permission rows that only the author can tick.
    void markNewMessageItem(TreeItem& rowItem, vesk::Message const& message) const;
    void removeMessageRow(std::uint32_t messageId);
    // The message a drag over this list would file in the listed folder.
    std::optional<vesk::Message> draggedMessage(QDropEvent const& event) const;
    void performDrag();

    QPoint m_dragStartPosition;
    std::uint32_t m_messageFolderId;
    MessageItemProxyModel* const m_proxyModel;
    // The column-0 icons of new messages, replies, replies to all and
    // forwards, loaded once for every row.
    const std::array<QIcon, 4> m_relationIcons;
    // The Modified cell's font of an unread message, one for every row.
    QVariant const m_unreadFont;
    // Every row item by its message's id: a listing refreshes or appends
    // each of its messages without scanning the list.
    MessageRowIndex m_messageItems;
};

#endif
