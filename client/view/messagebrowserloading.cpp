// The message browser's listings and what every browser makes of the
// replies that travel up the bus.

#include "view/messagebrowserview.h"

#include "view/keyringview.h"
#include "view/messagebrowsermainpanetreeview.h"
#include "view/messagebrowsersidepanetreewidget.h"

#include "dialog/messagebrowseroptionsdialog.h"
#include "model/messageitemmodel.h"

#include "core/lib/registry.h"
#include "gui/dialog/lookupfailure.h"
#include "gui/lib/itemdata.h"

#include "openmessagerequest.pb.h"

#include <QAction>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTreeWidgetItem>

using messagebrowserreplies::Listing;

// Loads the top level in three requests, first the folders, then the messages to the user, then
// those by the user. Each is answered before the next is sent, and the first failure stops the
// chain.
void MessageBrowserView::messagesSelected()
{
    suspendSorting();
    // Edits are saved before the panes are reset, while the rows that hold them are still there.
    saveAllMessages();
    emit resetPanes();

    // The option is read at each load, so a change takes effect at the next.
    m_listing = Listing::Messages(MessageBrowserOptionsDialog::GetActivationMode() == ShowMessagesNotAssignedToFolders);
    // m_listing has to be set by now: the conditions below are built from it, and
    // handleSelectMessage ignores replies while it is empty.
    std::uint32_t const userId = TheRegistry::instance()->getUserId();
    bool const listed =
        selectMessageFolderWhere(messagebrowserreplies::TopLevelMessageFoldersWhere(userId), common::NoOp)
        && selectMessageJoinMessageUserWhere(messagebrowserreplies::MessagesToUserWhere(userId, *m_listing),
                                             common::NoOp)
        && selectMessageJoinUserWhere(messagebrowserreplies::MessagesByUserWhere(userId, *m_listing), common::NoOp);
    if (!listed) {
        // An earlier request of the three may already have filled in rows. They are cleared again,
        // so that a partial listing is not taken for a complete one.
        emit resetPanes();
        listingFailed();
    }
    resumeSorting();
}

// Loads the messages of one folder. The side pane is left alone and no folders are requested, so
// two requests do instead of three; otherwise the order of steps is that of messagesSelected and
// matters for the same reasons.
void MessageBrowserView::messageFolderItemSelected(MessageFolder const& messageFolder)
{
    suspendSorting();
    saveAllMessages();
    emit resetMainPane(messageFolder.message_folder_id());
    emit resetMessageViewerPane();

    m_listing = Listing::Folder(messageFolder.message_folder_id());
    std::uint32_t const userId = TheRegistry::instance()->getUserId();
    bool const listed =
        selectMessageJoinMessageUserWhere(messagebrowserreplies::MessagesToUserWhere(userId, *m_listing), common::NoOp)
        && selectMessageJoinUserWhere(messagebrowserreplies::MessagesByUserWhere(userId, *m_listing), common::NoOp);
    if (!listed) {
        emit resetMainPane(messageFolder.message_folder_id());
        emit resetMessageViewerPane();
        listingFailed();
    }
    // Reached after a failure too, so the sorting that was suspended at the start comes back in
    // either case.
    resumeSorting();
}

// Callers reset the panes first; this only forgets the listing and tells the user. With m_listing
// empty, handleInsertMessage adds no rows until the next listing is chosen.
void MessageBrowserView::listingFailed()
{
    // Nothing more belongs in a list that shows nothing. Every listing is the
    // user's choice in the side pane or Refresh, never one the bus delivers:
    // the failure is told in a box over the empty list.
    m_listing.reset();
    WarnFailedLookUp(this);
}

void MessageBrowserView::viewRefresh()
{
    // Refresh repeats whatever the side pane has selected, by the same methods a selection uses. A
    // folder item without a readable record, or an item of another type, loads nothing.
    QTreeWidgetItem const* const item = m_sidePane->getSelectedTreeWidgetItem();
    if (item == nullptr) {
        // The side pane selects the Messages entry, which loads it.
        emit showPanes();
    } else if (item->type() == MessageFolderType) {
        QVariant const folder = item->data(0, MessageFolderRole);
        if (folder.canConvert<MessageFolder>()) {
            messageFolderItemSelected(folder.value<MessageFolder>());
        }
    } else if (item->type() == MessagesType) {
        messagesSelected();
    }
    m_mainPane->setFocus(Qt::OtherFocusReason);
}

// Column -1 puts the proxy back into the order of its source model. Each call needs a
// resumeSorting after it, or the list stays unsorted.
void MessageBrowserView::suspendSorting()
{
    // Rows go in as they come; sorting each one into place would cost a
    // search per row.
    proxyModel()->sort(-1, Qt::DescendingOrder);
}

void MessageBrowserView::resumeSorting()
{
    // Every listing ends newest first, whatever column was sorted before. The proxy is sorted
    // directly, so the header's arrow has to be set to match.
    proxyModel()->sort(MessageItemModel::CreatedColumn, Qt::DescendingOrder);
    m_mainPane->header()->setSortIndicator(MessageItemModel::CreatedColumn, Qt::DescendingOrder);
    m_mainPane->setFocus(Qt::OtherFocusReason);
}

bool MessageBrowserView::selectMessageFolderWhere(std::string const& where, common::Opcode minorOpcode)
{
    return selectListed(common::SelectMessageFolderOp, minorOpcode, messagebrowserreplies::MessageFolderRequest(where));
}

// Shares its major opcode with selectMessageJoinMessageUserWhere. Both replies therefore arrive in
// handleSelectMessage, which adds each to the same list.
bool MessageBrowserView::selectMessageJoinUserWhere(std::string const& where, common::Opcode minorOpcode)
{
    return selectListed(common::SelectMessageOp, minorOpcode, messagebrowserreplies::MessageJoinUserRequest(where));
}

bool MessageBrowserView::selectMessageJoinMessageUserWhere(std::string const& where, common::Opcode minorOpcode)
{
    return selectListed(common::SelectMessageOp, minorOpcode,
                        messagebrowserreplies::MessageJoinMessageUserRequest(where));
}

// Sends one listing request and returns whether its rows were listed. The result comes by way of
// m_listingAnswer, which handleSelectMessageFolder and handleSelectMessage set while sendRequest
// is still running.
bool MessageBrowserView::selectListed(common::Opcode majorOpcode,
                                      common::Opcode minorOpcode,
                                      google::protobuf::MessageLite const& request)
{
    // Set before sending, because the reply is handled inside sendRequest; setting it afterwards
    // would wipe out the answer.
    m_listingAnswer = ListingAnswer::Awaited;
    if (!sendRequest(majorOpcode, minorOpcode, request, true)) {
        return false;
    }
    // The bus answers inside the emit, or not at all when the exchange broke
    // off after the reply's header.
    if (m_listingAnswer == ListingAnswer::Awaited) {
        qWarning("A message browser listing (%u) got no answer from the server.", majorOpcode);
    }
    // An answer that is still awaited counts as a failure, just like one that could not be read.
    return m_listingAnswer == ListingAnswer::Listed;
}

void MessageBrowserView::processReply(common::Opcode const majorOpcode,
                                      common::Opcode const minorOpcode,
                                      std::string const& request,
                                      std::string const& reply)
{
    switch (majorOpcode) {
    case common::DeleteMessageFolderOp:
        handleDeleteMessageFolder(request, reply);
        break;
    case common::DeleteMessageOp:
        handleDeleteMessage(request, reply);
        break;
    case common::InsertMessageFolderOp:
        handleInsertMessageFolder(request, reply);
        break;
    case common::InsertMessageOp:
        handleInsertMessage(request, reply);
        break;
    case common::SelectMessageFolderOp:
        handleSelectMessageFolder(request, reply);
        break;
    case common::SelectMessageOp:
        handleSelectMessage(request, reply);
        break;
    case common::UpdateMessageFolderOp:
        handleUpdateMessageFolder(request, reply);
        break;
    case common::UpdateMessageOp:
        // Moves and edits share the major opcode; the minor one tells them apart.
        if (minorOpcode == common::MoveMessageOp) {
            handleMoveMessage(request, reply);
        } else {
            handleUpdateMessage(request, reply);
        }
        break;
    default:
        break;
    }
    // Cleared after the handler has run, since the select and insert handlers read it to decide
    // whether the reply is for this view. This also happens for opcodes that have no handler here.
    setActiveView(false);
}

void MessageBrowserView::handleDeleteMessageFolder(std::string const& request, std::string const&)
{
    // The record is taken from the request, and the reply is not looked at. If it cannot be read,
    // the panes stay as they are.
    if (std::optional<MessageFolder> const folder = messagebrowserreplies::DeletedMessageFolder(request)) {
        emit removeMessageFolderItem(*folder);
        emit removeMessageFolderMessageItems(*folder);
        // The listed folder is gone: nothing new belongs in the list.
        if (m_listing && *m_listing == messagebrowserreplies::Listing::Folder(folder->message_folder_id())) {
            m_listing.reset();
        }
    }
}

void MessageBrowserView::handleDeleteMessage(std::string const& request, std::string const&)
{
    if (std::optional<vesk::Message> const message = messagebrowserreplies::DeletedMessage(request)) {
        emit removeMessageItem(*message);
    }
}

void MessageBrowserView::handleInsertMessageFolder(std::string const&, std::string const& reply)
{
    if (std::optional<MessageFolder> const folder = messagebrowserreplies::InsertedMessageFolder(reply)) {
        emit addMessageFolderItem(*folder);
    }
}

void MessageBrowserView::handleInsertMessage(std::string const&, std::string const& reply)
{
    std::optional<vesk::Message> const message = messagebrowserreplies::InsertedMessage(reply);
    if (!message) {
        return;
    }
    // Only where it belongs, by the rule the listing itself follows.
    if (m_listing && m_listing->holds(*message)) {
        emit addMessageItem(*message);
    }
    // Any view may add the row above, but only the active one goes on to open the new message.
    // Without this test each browser that sees the reply would ask for it to be opened.
    if (isActiveView()) {
        vesk::OpenMessageRequest openMessageRequest;
        *openMessageRequest.mutable_message() = *message;
        sendRequest(common::OpenMessageOp, common::NoOp, openMessageRequest, true);
    }
}

void MessageBrowserView::handleSelectMessageFolder(std::string const&, std::string const& reply)
{
    // Other views see this reply too and must not add its folders. Returning here leaves
    // m_listingAnswer untouched.
    if (!isActiveView()) {
        return;
    }
    std::optional<messagebrowserreplies::Records<MessageFolder>> const listed =
        messagebrowserreplies::ListedMessageFolders(reply);
    // No value means the reply could not be read, which is a failure. A listing with zero folders
    // does have a value: the loop adds nothing and the answer is still Listed, so messagesSelected
    // goes on to the messages.
    if (!listed) {
        m_listingAnswer = ListingAnswer::Failed;
        return;
    }
    for (MessageFolder const& folder : *listed) {
        emit addMessageFolderItem(folder);
    }
    m_listingAnswer = ListingAnswer::Listed;
}

void MessageBrowserView::handleSelectMessage(std::string const&, std::string const& reply)
{
    // m_listing is dereferenced below, so a reply that comes when no listing is set has to be
    // dropped here.
    if (!isActiveView() || !m_listing) {
        return;
    }
    std::optional<std::vector<messagebrowserreplies::ListedMessage>> const listed =
        messagebrowserreplies::ListedMessages(reply, *m_listing);
    if (!listed) {
        m_listingAnswer = ListingAnswer::Failed;
        return;
    }
    // One insertion for the whole listing: a folder may hold a hundred
    // thousand messages.
    m_mainPane->addListedMessageItems(*listed);
    // The new rows came in after the option was last applied, so its current state is applied
    // again.
    viewPermissionsToggled(m_viewPermissionsAction->isChecked());
    m_listingAnswer = ListingAnswer::Listed;
}

void MessageBrowserView::handleUpdateMessageFolder(std::string const& request, std::string const&)
{
    if (std::optional<MessageFolder> const folder = messagebrowserreplies::UpdatedMessageFolder(request)) {
        emit updateMessageFolderItem(*folder);
    }
}

void MessageBrowserView::handleMoveMessage(std::string const& request, std::string const&)
{
    // A move is read from the request alone, while handleUpdateMessage needs the reply as well.
    std::optional<vesk::Message> const message = messagebrowserreplies::MovedMessage(request);
    if (!message) {
        return;
    }
    // A list of all messages keeps a message wherever it is filed, as its
    // listing would; the other lists gain or lose it by its new folder.
    if (m_listing && m_listing->kind == Listing::AllMessages) {
        emit updateMessageItem(*message);
    } else {
        emit moveMessageItem(*message);
    }
}

void MessageBrowserView::handleUpdateMessage(std::string const& request, std::string const& reply)
{
    std::optional<vesk::Message> const message = messagebrowserreplies::UpdatedMessage(request, reply);
    if (!message) {
        return;
    }
    // The row gets the saved record before the scan below, which looks through the model for
    // messages still modified.
    emit updateMessageItem(*message);

    QStringList subjects;
    if (!CollectModifiedMessageSubjects(*messageModel(), subjects)) {
        m_saveAction->setEnabled(false);
        m_saveAllAction->setEnabled(false);
        return;
    }
    // Other edits remain, so saving all stays possible. If messages 5 and 9 were edited and this
    // reply is for 5, Save All stays on because of 9. Save is turned off if 5 is the current
    // message and left as it is if 9 is.
    m_saveAllAction->setEnabled(true);
    QModelIndex const currentIndex = m_mainPane->currentIndex();
    if (currentIndex.isValid() && getMessage(currentIndex).message_id() == message->message_id()) {
        m_saveAction->setEnabled(false);
    }
}
