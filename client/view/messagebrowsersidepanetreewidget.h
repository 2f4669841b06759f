#ifndef QUORVANE_CLIENT_VIEW_MESSAGEBROWSERSIDEPANETREEWIDGET_H
#define QUORVANE_CLIENT_VIEW_MESSAGEBROWSERSIDEPANETREEWIDGET_H

#include "gui/abstract/abstractsidepanetreewidget.h"

#include "message.pb.h"
#include "messagefolder.pb.h"

#include <cstdint>
#include <optional>

class QDropEvent;

// The message browser's folder tree: the fixed "Messages" item and under it
// one item per top-level message folder of the user, in the order they were
// added. The pane keeps only what the window gives it and reports the
// user's gestures as signals; it never talks to the server.
class MessageBrowserSidePaneTreeWidget : public AbstractSidePaneTreeWidget
{
    Q_OBJECT

public:
    explicit MessageBrowserSidePaneTreeWidget(QWidget* parent);
    ~MessageBrowserSidePaneTreeWidget() override;

signals:
    void messagesSelected();
    void messageFolderItemSelected(MessageFolder const& messageFolder);
    void newMessage(std::uint32_t messageFolderId);
    void addMainPaneMessageItem(vesk::Message const& message);
    // Always 0: new folders are top-level.
    void newMessageFolder(std::uint32_t messageFolderParentId);
    // A message dragged from a message list of this program was dropped on
    // an item filed elsewhere; the list's own record of the message and the
    // id of the item's folder (0 for Messages: out of every folder).
    void moveMessage(vesk::Message const& message, std::uint32_t messageFolderId);
    void editMessageFolder(MessageFolder const& messageFolder);
    void deleteMessageFolder(MessageFolder const& messageFolder);

public slots:
    void hidePane();
    // Selects Messages, scrolls to the top, expands Messages and shows.
    void showPane();
    // Deletes every folder item; Messages stays.
    void resetPane();
    // The following act on the one selected item; without one, nothing.
    void newMessage();
    void addMessageItem(vesk::Message const& message);
    void newMessageFolder();
    // Only for a selected folder item.
    void editMessageFolder();
    void deleteMessageFolder();

    // Only a top-level folder gets an item.
    void addMessageFolderItem(MessageFolder const& messageFolder);
    void updateMessageFolderItem(MessageFolder const& messageFolder);
    // Emits no selection notification.
    void removeMessageFolderItem(MessageFolder const& messageFolder);

private slots:
    void itemSelectionChanged();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    // The record of the selected item (Messages or a folder), if exactly one
    // is selected.
    std::optional<MessageFolder> selectedMessageFolder() const;
    // The first folder item of that id, or null.
    QTreeWidgetItem* findMessageFolderItem(std::uint32_t messageFolderId) const;
    // The message and target folder a drop at the event's position asks to
    // move, or nothing when the drop is refused.
    struct Move
    {
        vesk::Message message;
        std::uint32_t messageFolderId;
    };
    std::optional<Move> moveOf(QDropEvent const& event) const;

    QTreeWidgetItem* const m_messagesItem;
};

#endif
