#ifndef QUORVANE_CLIENT_VIEW_MESSAGEBROWSERVIEW_H
#define QUORVANE_CLIENT_VIEW_MESSAGEBROWSERVIEW_H

#include "view/messagebrowserreplies.h"

#include "editor/messageviewer.h"

#include "gui/abstract/abstractbrowserview.h"
#include "gui/abstract/sentchange.h"

#include "message.pb.h"
#include "messagefolder.pb.h"

#include <QBasicTimer>
#include <QModelIndex>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>

namespace google::protobuf {
class MessageLite;
}

class MessageBrowserMainPaneTreeView;
class MessageBrowserSidePaneTreeWidget;
class MessageItemModel;
class QAction;
class QCloseEvent;
class QMenu;
class QSortFilterProxyModel;
class QState;
class QStateMachine;
class QTimerEvent;
class TreeItem;

// Whether the user changed the permission boxes of a message row. If so,
// `stored` holds the message as it was loaded, `current` the message with
// the permissions as the boxes now show them. Both are written over either
// way: a caller that asks about every row reuses the two.
bool IsMessageRowModified(TreeItem const& row, vesk::Message& current, vesk::Message& stored);
// Appends the subject of every row whose permissions were changed, in row
// order; true when there is at least one.
bool CollectModifiedMessageSubjects(MessageItemModel const& model, QStringList& subjects);

// The message browser: the "Messages" entry and the user's message folders
// on the left, the messages of the chosen entry with their permissions in the
// middle, and the chain of the clicked message on the right. Every browser
// applies the changes any browser makes; a listing is applied only by the
// browser that asked for it. A message opens on a second click while the
// click timer of the first runs.
class MessageBrowserView : public AbstractBrowserView<MessageBrowserMainPaneTreeView, MessageBrowserSidePaneTreeWidget>,
                           public MessageViewer
{
    Q_OBJECT

public:
    explicit MessageBrowserView(QWidget* parent = nullptr);
    ~MessageBrowserView() override;

    // How long after a first click a second click on the same message opens
    // it; five seconds unless set.
    void setClickInterval(int milliseconds);

signals:
    void hidePanes();
    void resetPanes();
    void showPanes();
    void resetMainPane(uint messageFolderId);
    void resetMessageViewerPane();
    void addMessageItem(vesk::Message const& message);
    void updateMessageItem(vesk::Message const& message);
    void moveMessageItem(vesk::Message const& message);
    void removeMessageItem(vesk::Message const& message);
    void addMessageFolderItem(MessageFolder const& messageFolder);
    void updateMessageFolderItem(MessageFolder const& messageFolder);
    void removeMessageFolderItem(MessageFolder const& messageFolder);
    void removeMessageFolderMessageItems(MessageFolder const& messageFolder);

protected slots:
    void receiveError(common::Opcode const majorOpcode,
                      common::Opcode const minorOpcode,
                      std::string const& request,
                      common::Ercode const majorErcode,
                      common::Ercode const minorErcode,
                      std::string const& reply) override;
    void processReply(common::Opcode const majorOpcode,
                      common::Opcode const minorOpcode = common::NoOp,
                      std::string const& request = std::string(),
                      std::string const& reply = std::string()) override;

protected:
    void timerEvent(QTimerEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void initializeStandardToolBar() override;
    virtual void initializeFileMenu();
    virtual void initializeEditMenu();

private slots:
    // Loading (the selection in the side pane, and Refresh).
    void messagesSelected();
    void messageFolderItemSelected(MessageFolder const& messageFolder);
    void viewRefresh();
    void viewPermissionsToggled(bool checked);
    void toolsOptions();

    // Clicks on the message list.
    void messageItemClicked(QModelIndex const& index);
    void messageItemClickedUpdateActions(QModelIndex const& index);

    // Operations on messages and message folders.
    void editMessage(vesk::Message const& message);
    void updateMessage(vesk::Message const& message);
    void deleteMessage(vesk::Message const& message);
    void searchMessages();
    void moveMessage(vesk::Message const& message, std::uint32_t messageFolderId);
    void newMessageFolder(uint messageFolderParentId);
    void newMessage(uint messageFolderId);
    void saveMessage();
    void saveAllMessages();
    void editMessageFolder(MessageFolder const& messageFolder);
    void deleteMessageFolder(MessageFolder const& messageFolder);

private:
    void initializeWindow();
    void initializeSidePane();
    void initializeMainPane();
    void initializeViewMenu();
    void initializeStateMachine();
    void assignStateProperties();
    void addStateTransitions();

    // The active view is the browser whose own request the bus is answering:
    // only it applies listings and opens the message it inserted.
    void setActiveView(bool active);
    bool isActiveView() const;

    // Sends a request down the bus; false, sending nothing, when it cannot be
    // serialized. A marked request makes this window the active view for as
    // long as the bus is busy with it.
    bool sendRequest(common::Opcode majorOpcode,
                     common::Opcode minorOpcode,
                     google::protobuf::MessageLite const& request,
                     bool marked);
    void deliver(common::Opcode majorOpcode, common::Opcode minorOpcode, std::string const& request, bool marked);
    // Sends a change the user asked for, marked, and gives what became of
    // it once the bus has returned.
    SentChange sendChange(common::Opcode majorOpcode,
                          common::Opcode minorOpcode,
                          google::protobuf::MessageLite const& request);

    // The message of a row of the main pane (any of its cells, its
    // "Permissions" row or a permission row), with the permissions as its
    // boxes now show them.
    vesk::Message getMessage(QModelIndex const& index) const;
    // The main pane's models: the sorting proxy the view shows and the
    // message model under it.
    QSortFilterProxyModel* proxyModel() const;
    MessageItemModel* messageModel() const;
    // The top-level row of the message model under a main-pane index; null
    // for an index that maps to no row.
    TreeItem* messageRow(QModelIndex const& index) const;

    // Listings, each marked and sent with the given minor opcode; true when
    // its rows arrived.
    bool selectMessageFolderWhere(std::string const& where, common::Opcode minorOpcode);
    bool selectMessageJoinUserWhere(std::string const& where, common::Opcode minorOpcode);
    bool selectMessageJoinMessageUserWhere(std::string const& where, common::Opcode minorOpcode);
    // Sends one request of a listing, marked; true when its rows arrived and
    // are shown. A refused request, a reply that does not parse and an
    // exchange that brought no answer are written to the log.
    bool selectListed(common::Opcode majorOpcode,
                      common::Opcode minorOpcode,
                      google::protobuf::MessageLite const& request);
    // One failed request fails the whole listing: the caller has taken the
    // rows of the others away again, and the list takes nothing new until
    // the next listing. The user is told once, in a box.
    void listingFailed();
    // Sorting is off while a listing fills the main pane and on once it is
    // in.
    void suspendSorting();
    void resumeSorting();

    // Replies, one handler each: the serialized request and reply.
    void handleDeleteMessageFolder(std::string const& request, std::string const& reply);
    void handleDeleteMessage(std::string const& request, std::string const& reply);
    void handleInsertMessageFolder(std::string const& request, std::string const& reply);
    void handleInsertMessage(std::string const& request, std::string const& reply);
    void handleSelectMessageFolder(std::string const& request, std::string const& reply);
    void handleSelectMessage(std::string const& request, std::string const& reply);
    void handleUpdateMessageFolder(std::string const& request, std::string const& reply);
    void handleMoveMessage(std::string const& request, std::string const& reply);
    void handleUpdateMessage(std::string const& request, std::string const& reply);

    // Forgets the clicked message and stops its timer.
    void forgetClickedMessage();

    QMenu* m_newMenu;
    QAction* m_newMessageFolderAction;
    QAction* m_newMessageAction;
    QAction* m_saveAction;
    QAction* m_saveAllAction;
    QAction* m_editMessageFolderAction;
    QAction* m_editMessageAction;
    QAction* m_deleteMessageFolderAction;
    QAction* m_deleteMessageAction;
    QAction* m_searchMessagesAction;
    QAction* m_refreshAction;
    QAction* m_viewPermissionsAction;
    QAction* m_optionsAction;
    QAction* m_closeAction;
    QAction* m_aboutAction;

    QStateMachine* m_stateMachine;
    QState* m_initialState;
    QState* m_messagesSelectedState;
    QState* m_messageFolderSelectedState;
    QState* m_messageFolderDeletedState;
    QState* m_messageSelectedState;
    QState* m_messageMovedState;
    QState* m_messageDeletedState;

    QBasicTimer m_clickTimer;
    int m_clickInterval;
    // The message of the last first click, with the chain text it showed,
    // while the click timer runs.
    vesk::Message m_clickedMessage;
    // What the main pane lists, once the user chose an entry; nothing after
    // a listing that failed.
    std::optional<messagebrowserreplies::Listing> m_listing;
    // What became of the listing request the bus is answering.
    enum class ListingAnswer
    {
        Awaited,
        Listed,
        Failed,
    };
    ListingAnswer m_listingAnswer = ListingAnswer::Awaited;

    static MessageBrowserView* m_activeView;
};

#endif
