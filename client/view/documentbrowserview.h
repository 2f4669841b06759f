#ifndef QUORVANE_CLIENT_VIEW_DOCUMENTBROWSERVIEW_H
#define QUORVANE_CLIENT_VIEW_DOCUMENTBROWSERVIEW_H

#include "view/mainpanelistwidget.h"
#include "view/sidepanelistwidget.h"

#include "gui/abstract/abstractbrowserview.h"
#include "gui/dialog/lookupfailure.h"

#include "document.pb.h"
#include "documentkey.pb.h"
#include "folder.pb.h"
#include "folderkey.pb.h"
#include "groupkey.pb.h"
#include "selectdocumentkeyrequest.pb.h"
#include "selectfolderkeyrequest.pb.h"
#include "user.pb.h"

#include <QClipboard>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace google::protobuf {
class MessageLite;
}

class QAction;
class QMenu;
class SessionDuration;

// The folder and document browser: the user's own tree, the groups and users
// whose grants the user holds, and what those grants reach through keys. The
// window changes its panes only in answer to bus replies, so every open
// browser follows a change made in any of them.
class DocumentBrowserView : public AbstractBrowserView<MainPaneListWidget, SidePaneListWidget>
{
    Q_OBJECT

public:
    explicit DocumentBrowserView(QWidget* parent);
    ~DocumentBrowserView() override;

    // The folder chosen in the side pane, the Home Folder counting as 0;
    // false when the side pane's selection names no folder of the user's own.
    bool currentFolderId(unsigned& folderId) const;
    // Stops the count-down and empties the main pane, before a new listing.
    void reset();
    // Opens a folder key as the manager opens one in the window it made for
    // it: the bus is delivering the request for the window, where no box may
    // open, so a listing that fails is told in the status bar.
    void openFolderKeyInDelivery(FolderKey const& folderKey);

signals:
    void addFolderItem(Folder const& folder);
    void removeFolderItem(Folder const& folder);
    void renameFolderItem(Folder const& folder);
    void addDocumentItem(Document const& document);
    void removeDocumentItem(Document const& document);
    void renameDocumentItem(Document const& document);
    void addGroupKeyItem(GroupKey const& groupKey);
    void addUserItem(User const& user);
    void addFolderKeyItem(FolderKey const& folderKey);
    void addFolderKeyShortcutItem(FolderKey const& folderKey);
    void updateFolderKeyShortcutItem(FolderKey const& folderKey);
    void addDocumentKeyItem(DocumentKey const& documentKey);
    void updateDocumentKeyItem(DocumentKey const& documentKey);

public slots:
    // Checks the key and lists what it reaches.
    void openFolderKey(FolderKey const& folderKey);

protected slots:
    void receiveEvent(common::Evcode const majorEvcode,
                      common::Evcode const minorEvcode = common::NoEv,
                      std::string const& event = std::string()) override;
    void receiveRequest(common::Opcode const majorOpcode,
                        common::Opcode const minorOpcode = common::NoOp,
                        std::string const& request = std::string()) override;

protected:
    void handleReply(common::Opcode majorOpcode,
                     common::Opcode minorOpcode,
                     std::string const& request,
                     common::Ercode majorErcode,
                     common::Ercode minorErcode,
                     std::string const& reply) override;
    void initializeStandardToolBar() override;
    virtual void initializeHelpMenu();

private slots:
    // Navigation and opening.
    void openHomeFolder();
    void openHomeGroups();
    void openFolder(Folder const& folder);
    void openFolderKeyring(Folder const& folder);
    void openDocument(Document const& document);
    void openDocumentKeyring(Document const& document);
    void openGroupKey(GroupKey const& groupKey);
    void openUser(User const& user);
    void openDocumentKey(DocumentKey const& documentKey);
    void folderDocumentSearch();

    // Selection: each switches the actions for what is now selected.
    void noItemSelected();
    void folderItemSelected(Folder const& folder);
    void folderShortcutItemSelected(Folder const& folder);
    void folderKeyShortcutItemSelected(FolderKey const& folderKey);
    void documentItemSelected(Document const& document);
    void groupKeyItemSelected(GroupKey const& groupKey);
    void userItemSelected(User const& user);
    void folderKeyItemSelected(FolderKey const& folderKey);
    void documentKeyItemSelected(DocumentKey const& documentKey);
    void clipboardChanged(QClipboard::Mode mode);

    // Editing the user's own folders and documents.
    void newFolder();
    void newDocument();
    void renameFolder(Folder const& folder);
    void renameDocument(Document const& document);
    void moveFolder(Folder const& folder);
    void moveFolder(Folder const& folder, std::uint32_t folderId);
    void moveDocument(Document const& document);
    void moveDocument(Document const& document, std::uint32_t folderId);
    void deleteFolder(Folder const& folder);
    void deleteDocument(Document const& document);
    void copyDocument(Document const& document);
    void pasteItem();

private:
    void initializeWindow();
    void initializeSidePane();
    void initializeMainPane();
    void initializeFileMenu();
    void initializeEditMenu();
    void initializeViewMenu();
    void initializeToolsMenu();

    // Searches started by folderDocumentSearch, by what the side pane holds.
    void folderDocumentSearch(Folder const& folder);
    void folderKeyDocumentSearch(FolderKey const& folderKey);

    // Replies, one handler per kind; each repeats its own opcode and code
    // tests, so it may be called on its own.
    void selectFolderReplyHandler(common::Opcode majorOpcode,
                                  common::Opcode minorOpcode,
                                  std::string const& request,
                                  common::Ercode majorErcode,
                                  common::Ercode minorErcode,
                                  std::string const& reply);
    void selectDocumentReplyHandler(common::Opcode majorOpcode,
                                    common::Opcode minorOpcode,
                                    std::string const& request,
                                    common::Ercode majorErcode,
                                    common::Ercode minorErcode,
                                    std::string const& reply);
    void selectGroupKeyReplyHandler(common::Opcode majorOpcode,
                                    common::Opcode minorOpcode,
                                    std::string const& request,
                                    common::Ercode majorErcode,
                                    common::Ercode minorErcode,
                                    std::string const& reply);
    void selectUserReplyHandler(common::Opcode majorOpcode,
                                common::Opcode minorOpcode,
                                std::string const& request,
                                common::Ercode majorErcode,
                                common::Ercode minorErcode,
                                std::string const& reply);
    void selectFolderKeyReplyHandler(common::Opcode majorOpcode,
                                     common::Opcode minorOpcode,
                                     std::string const& request,
                                     common::Ercode majorErcode,
                                     common::Ercode minorErcode,
                                     std::string const& reply);
    void selectDocumentKeyReplyHandler(common::Opcode majorOpcode,
                                       common::Opcode minorOpcode,
                                       std::string const& request,
                                       common::Ercode majorErcode,
                                       common::Ercode minorErcode,
                                       std::string const& reply);
    void updateDocumentKeyReplyHandler(common::Opcode majorOpcode,
                                       common::Opcode minorOpcode,
                                       std::string const& request,
                                       common::Ercode majorErcode,
                                       common::Ercode minorErcode,
                                       std::string const& reply);
    void insertFolderReplyHandler(common::Opcode majorOpcode,
                                  common::Opcode minorOpcode,
                                  std::string const& request,
                                  common::Ercode majorErcode,
                                  common::Ercode minorErcode,
                                  std::string const& reply);
    void updateFolderReplyHandler(common::Opcode majorOpcode,
                                  common::Opcode minorOpcode,
                                  std::string const& request,
                                  common::Ercode majorErcode,
                                  common::Ercode minorErcode,
                                  std::string const& reply);
    void deleteFolderReplyHandler(common::Opcode majorOpcode,
                                  common::Opcode minorOpcode,
                                  std::string const& request,
                                  common::Ercode majorErcode,
                                  common::Ercode minorErcode,
                                  std::string const& reply);
    void insertDocumentReplyHandler(common::Opcode majorOpcode,
                                    common::Opcode minorOpcode,
                                    std::string const& request,
                                    common::Ercode majorErcode,
                                    common::Ercode minorErcode,
                                    std::string const& reply);
    void updateDocumentReplyHandler(common::Opcode majorOpcode,
                                    common::Opcode minorOpcode,
                                    std::string const& request,
                                    common::Ercode majorErcode,
                                    common::Ercode minorErcode,
                                    std::string const& reply);
    void deleteDocumentReplyHandler(common::Opcode majorOpcode,
                                    common::Opcode minorOpcode,
                                    std::string const& request,
                                    common::Ercode majorErcode,
                                    common::Ercode minorErcode,
                                    std::string const& reply);
    void renameFolderHandler(std::string const& request, std::string const& reply);
    void moveFolderHandler(std::string const& request, std::string const& reply);
    void renameDocumentHandler(std::string const& request, std::string const& reply);
    void moveDocumentHandler(std::string const& request, std::string const& reply);
    void openFolderHandler(std::string const& request, std::string const& reply);
    void timeoutEventHandler(common::Evcode majorEvcode, common::Evcode minorEvcode, std::string const& event);
    // Whether the server listed what the window asked for; a refusal fails
    // the listing and is written to the log.
    bool listingSucceeded(common::Opcode majorOpcode, common::Ercode majorErcode, common::Ercode minorErcode);
    // Adds each record that `list` reads from a listing's reply through
    // `add`, in order, in one pass over the main pane and under the wait
    // cursor. A reply that does not parse adds nothing and fails the
    // listing.
    template <typename List, typename Add>
    void fillMainPane(List list, Add add);

    // Sends a request down the bus; false, sending nothing, when it cannot
    // be serialized. Every request of the window goes through here: the bus
    // answers inside the emit, and a listing's reply is applied only by the
    // window that sent it (another window may have sent the same listing).
    bool sendRequest(common::Opcode majorOpcode,
                     common::Opcode minorOpcode,
                     google::protobuf::MessageLite const& request);
    void deliver(common::Opcode majorOpcode, common::Opcode minorOpcode, std::string const& request);
    // Sends a change of the user's to the folders and documents and tells
    // the user once, after the bus has returned, when the server refused it
    // or did not answer.
    void sendChange(common::Opcode majorOpcode,
                    common::Opcode minorOpcode,
                    google::protobuf::MessageLite const& request);
    // Whether a reply answers the request this window is sending.
    bool answersOwnRequest(common::Opcode majorOpcode, common::Opcode minorOpcode, std::string const& request) const;
    // A listing is whole or nothing. Each of its requests is sent with this
    // in turn, the next only when this gave true: its rows arrived and are
    // shown. A refused request, a reply that does not parse and an exchange
    // that brought no answer are written to the log.
    bool selectListed(common::Opcode majorOpcode,
                      common::Opcode minorOpcode,
                      google::protobuf::MessageLite const& request);
    // After a request of a listing failed: the main pane shows none of the
    // listing's rows, and the user is told once.
    void listingFailed();
    void clearMainPane();
    std::optional<std::uint32_t> currentFolder() const;
    bool clipboardHoldsDocument() const;
    void enableOpenOnly();

    // Asks for the document to be opened in an editor, through the user's
    // ownership or through a key; true when an editor shows it once the bus
    // has returned, or when a key was refused before anything was sent.
    bool requestDocument(Document const& document);
    bool requestDocumentThroughKey(DocumentKey const& documentKey);

    // Key listings: the keyrings of the user's own objects, which open a
    // keyring window, and the keys the user holds from another user or
    // inside a folder key's folder, which the main pane lists (true when
    // their rows are shown).
    void selectFolderKey(Folder const& folder);
    bool selectFolderKey(User const& user);
    bool selectFolderKey(FolderKey const& folderKey);
    bool listFolderKeys(SelectFolderKeyRequest& request);
    void selectDocumentKey(Document const& document);
    bool selectDocumentKey(User const& user);
    bool selectDocumentKey(FolderKey const& folderKey);
    bool listDocumentKeys(SelectDocumentKeyRequest& request);
    // After a keyring was asked for: the user is told when no keyring window
    // shows it, the server having refused it or sent what cannot be read.
    void keyringOpened(bool open, char const* kind, std::uint32_t id);

    QMenu* m_newMenu;
    QAction* m_newFolderAction;
    QAction* m_newDocumentAction;
    QAction* m_openItemAction;
    QAction* m_closeAction;
    QAction* m_copyItemAction;
    QAction* m_pasteItemAction;
    QAction* m_deleteItemAction;
    QAction* m_renameItemAction;
    QAction* m_openItemKeyringAction;
    QAction* m_folderDocumentSearchAction;
    QAction* m_aboutAction;
    std::unique_ptr<SessionDuration> m_sessionDuration;

    struct SentRequest;
    // The request this window is sending, while the bus answers it.
    SentRequest const* m_sentRequest;
    // What became of the listing request the bus is answering.
    enum class ListingAnswer
    {
        Awaited,
        Listed,
        Failed,
    };
    ListingAnswer m_listingAnswer = ListingAnswer::Awaited;
    // Where a listing that failed is told: in a box, unless the bus is
    // delivering the request that made the window list.
    FailureNotice m_failureNotice = FailureNotice::Box;
};

#endif
