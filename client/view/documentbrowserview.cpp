/*
 * Runs the document browser window: its menus and toolbar, a side pane of shortcuts, and a main
 * pane that lists folders, documents, keys, groups or users. The constructor wires the panes and
 * actions to the window's slots and the window's own signals to the panes, so reply handlers pass
 * records on by emitting. deliver marks the request in flight, and handleReply uses that mark to
 * leave other windows' listings alone, while successful changes are applied whoever sent them.
 * Listing handlers report back through m_listingAnswer while the emit is still running. The side
 * pane's selected item defines the current folder.
 */
#include "view/documentbrowserview.h"

#include "view/defaultgeometry.h"
#include "view/documentbrowserdrop.h"
#include "view/documentbrowserreplies.h"
#include "view/sessionduration.h"
#include "view/toolbaricon.h"

#include "core/lib/registry.h"
#include "core/proxy/folderkeyreader.h"
#include "gui/dialog/changefailure.h"
#include "gui/lib/itemdata.h"
#include "gui/lib/listfill.h"
#include "gui/lib/qutils.h"
#include "gui/lib/settings.h"
#include "network/messagedispatcher.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QToolBar>

#include <google/protobuf/message_lite.h>

#include <initializer_list>
#include <utility>

namespace {

// Gives several actions the same state. The selection slots call it once for what they allow and
// once for what they refuse; an action named in neither call keeps the state it had.
void enableActions(std::initializer_list<QAction*> actions, bool enabled)
{
    for (QAction* action : actions) {
        action->setEnabled(enabled);
    }
}

} // namespace

// Identifies the request this window is sending right now. It refers to the caller's bytes instead
// of copying them, so it must not outlive the deliver call that builds it.
struct DocumentBrowserView::SentRequest
{
    common::Opcode majorOpcode;
    common::Opcode minorOpcode;
    std::string const& request;
};

// The menus the actions go into belong to the base class, which is constructed first. Members are
// initialized in the order the class declares them, so m_newMenu has to be declared ahead of the
// two actions placed in it. m_sentRequest starts as null, which means that no request is under
// way.
DocumentBrowserView::DocumentBrowserView(QWidget* parent)
    : AbstractBrowserView(parent)
    , m_newMenu(m_fileMenu->addMenu(tr("New")))
    , m_newFolderAction(addAction(
          this, m_newMenu, ToolBarIcon("folder_add.png"), tr("NewFolder"), QString(), tr("NewFolderStatusTip")))
    , m_newDocumentAction(addAction(this,
                                    m_newMenu,
                                    ToolBarIcon("document_empty_add.png"),
                                    tr("NewDocument"),
                                    QString(),
                                    tr("NewDocumentStatusTip")))
    , m_openItemAction(addAction(this, m_fileMenu, tr("OpenItem"), QString(), tr("OpenItemStatusTip")))
    , m_closeAction(addAction(this, m_fileMenu, tr("Close"), QString(), QWidget::tr("CloseStatusTip")))
    , m_copyItemAction(
          addAction(this, m_editMenu, ToolBarIcon("copy.png"), tr("CopyItem"), QString(), tr("CopyItemStatusTip")))
    , m_pasteItemAction(addAction(
          this, m_editMenu, ToolBarIcon("clipboard_paste.png"), tr("PasteItem"), QString(), tr("PasteItemStatusTip")))
    , m_deleteItemAction(addAction(this,
                                   m_editMenu,
                                   ToolBarIcon("folder_document_delete.png"),
                                   tr("DeleteItem"),
                                   QString(),
                                   tr("DeleteItemStatusTip")))
    , m_renameItemAction(addAction(this,
                                   m_editMenu,
                                   ToolBarIcon("folder_document_edit.png"),
                                   tr("RenameItem"),
                                   QString(),
                                   tr("RenameItemStatusTip")))
    , m_openItemKeyringAction(addAction(
          this, m_editMenu, ToolBarIcon("keys.png"), tr("OpenItemKeyring"), QString(), tr("OpenItemKeyringStatusTip")))
    , m_folderDocumentSearchAction(addAction(this,
                                             m_editMenu,
                                             ToolBarIcon("magnifying_glass.png"),
                                             tr("FolderDocumentSearchItem"),
                                             QString(),
                                             tr("FolderDocumentSearchStatusTip")))
    , m_aboutAction(addAction(this, m_helpMenu, QObject::tr("AboutVESK"), QString(), QString()))
    , m_sessionDuration(std::make_unique<SessionDuration>(this))
    , m_sentRequest(nullptr)
{
    connect(m_newFolderAction, &QAction::triggered, this, &DocumentBrowserView::newFolder);
    connect(m_newDocumentAction, &QAction::triggered, this, &DocumentBrowserView::newDocument);
    // qOverload<> picks the version without parameters, and the checked flag that triggered
    // carries is dropped. Actions that concern the selected item go to the main pane, whose
    // signals, such as openFolder or deleteDocument, are wired back to this window in
    // initializeMainPane.
    connect(m_openItemAction, &QAction::triggered, m_mainPane, qOverload<>(&MainPaneListWidget::openItem));
    connect(m_closeAction, &QAction::triggered, this, &DocumentBrowserView::close);
    connect(m_copyItemAction, &QAction::triggered, m_mainPane, qOverload<>(&MainPaneListWidget::copyItem));
    connect(m_pasteItemAction, &QAction::triggered, this, &DocumentBrowserView::pasteItem);
    connect(m_deleteItemAction, &QAction::triggered, m_mainPane, qOverload<>(&MainPaneListWidget::deleteItem));
    connect(m_renameItemAction, &QAction::triggered, m_mainPane, qOverload<>(&MainPaneListWidget::renameItem));
    connect(m_openItemKeyringAction, &QAction::triggered, m_mainPane,
            qOverload<>(&MainPaneListWidget::openItemKeyring));
    connect(m_folderDocumentSearchAction, &QAction::triggered, this,
            qOverload<>(&DocumentBrowserView::folderDocumentSearch));
    connect(m_aboutAction, &QAction::triggered, this, &DocumentBrowserView::helpAbout);

    // These run after the initializer list has created every action, since the menu and toolbar
    // steps dereference them.
    initializeWindow();
    initializeSidePane();
    initializeMainPane();
    initializeFileMenu();
    initializeEditMenu();
    initializeViewMenu();
    initializeToolsMenu();
    initializeHelpMenu();
    initializeStandardToolBar();
}

// The body runs while the widget is still whole, so its geometry can be read. initializeWindow
// restores it under the same Settings::ClassName, so the two calls must keep using the same name.
DocumentBrowserView::~DocumentBrowserView()
{
    Settings().saveWidgetGeometrySettings(this, Settings::ClassName);
}

void DocumentBrowserView::initializeWindow()
{
    setWindowCaption(QObject::tr("DocumentBrowserWindowTitle"),
                     QString::fromLatin1(MessageDispatcher::getServerName().c_str()));
    setWindowIcon(ToolBarIcon("folder_document.png"));

    // The clipboard is shared by the whole application, so a copy made in another window also
    // refreshes the paste action here.
    connect(QApplication::clipboard(), &QClipboard::changed, this, &DocumentBrowserView::clipboardChanged);

    // The window connects its own signals to the panes. A reply handler only has to emit a record;
    // a new kind of item needs a connection here as well, or its signal reaches nobody.
    connect(this, &DocumentBrowserView::addFolderItem, m_mainPane, &MainPaneListWidget::addFolderItem);
    connect(this, &DocumentBrowserView::renameFolderItem, m_mainPane, &MainPaneListWidget::renameFolderItem);
    connect(this, &DocumentBrowserView::removeFolderItem, m_mainPane, &MainPaneListWidget::removeFolderItem);
    connect(this, &DocumentBrowserView::addDocumentItem, m_mainPane, &MainPaneListWidget::addDocumentItem);
    connect(this, &DocumentBrowserView::renameDocumentItem, m_mainPane, &MainPaneListWidget::renameDocumentItem);
    connect(this, &DocumentBrowserView::removeDocumentItem, m_mainPane, &MainPaneListWidget::removeDocumentItem);
    connect(this, &DocumentBrowserView::addGroupKeyItem, m_mainPane, &MainPaneListWidget::addGroupKeyItem);
    connect(this, &DocumentBrowserView::addUserItem, m_mainPane, &MainPaneListWidget::addUserItem);
    connect(this, &DocumentBrowserView::addFolderKeyItem, m_mainPane, &MainPaneListWidget::addFolderKeyItem);
    // Folder key shortcuts live in the side pane, so these two signals go there and not to the
    // main pane.
    connect(this, &DocumentBrowserView::addFolderKeyShortcutItem, m_sidePane,
            &SidePaneListWidget::addFolderKeyShortcutItem);
    connect(this, &DocumentBrowserView::updateFolderKeyShortcutItem, m_sidePane,
            &SidePaneListWidget::updateFolderKeyShortcutItem);
    connect(this, &DocumentBrowserView::addDocumentKeyItem, m_mainPane, &MainPaneListWidget::addDocumentKeyItem);
    connect(this, &DocumentBrowserView::updateDocumentKeyItem, m_mainPane, &MainPaneListWidget::updateDocumentKeyItem);

    Settings().restoreWidgetGeometrySettings(this, Settings::ClassName, DefaultWindowSize, DefaultWindowPosition);
}

// Connects the side pane to the window. Groups, users and the open requests end in the same slots
// as their main pane counterparts, whereas folder and folder key shortcuts have selection slots of
// their own, because they allow other actions than the same records do in the main pane.
void DocumentBrowserView::initializeSidePane()
{
    connect(m_sidePane, &SidePaneListWidget::folderShortcutItemSelected, this,
            &DocumentBrowserView::folderShortcutItemSelected);
    connect(m_sidePane, &SidePaneListWidget::folderKeyShortcutItemSelected, this,
            &DocumentBrowserView::folderKeyShortcutItemSelected);
    connect(m_sidePane, &SidePaneListWidget::groupKeyItemSelected, this, &DocumentBrowserView::groupKeyItemSelected);
    connect(m_sidePane, &SidePaneListWidget::userItemSelected, this, &DocumentBrowserView::userItemSelected);
    connect(m_sidePane, &SidePaneListWidget::openHomeFolder, this, &DocumentBrowserView::openHomeFolder);
    connect(m_sidePane, &SidePaneListWidget::openHomeGroups, this, &DocumentBrowserView::openHomeGroups);
    connect(m_sidePane, &SidePaneListWidget::openGroupKey, this, &DocumentBrowserView::openGroupKey);
    connect(m_sidePane, &SidePaneListWidget::openFolder, this, &DocumentBrowserView::openFolder);
    connect(m_sidePane, &SidePaneListWidget::openUser, this, &DocumentBrowserView::openUser);
    connect(m_sidePane, &SidePaneListWidget::openFolderKey, this, &DocumentBrowserView::openFolderKey);
    // The window's slot is overloaded, so the parameter list has to be spelled out. The side pane
    // is wired only to the version with a number as second argument; the main pane is wired to
    // both.
    connect(m_sidePane, &SidePaneListWidget::moveDocument, this,
            qOverload<Document const&, std::uint32_t>(&DocumentBrowserView::moveDocument));
    connect(m_sidePane, &SidePaneListWidget::moveFolder, this,
            qOverload<Folder const&, std::uint32_t>(&DocumentBrowserView::moveFolder));
}

// Connects the main pane in three groups: reports of what is selected, which set the actions;
// requests concerning one record, which the window carries out; and shortcut signals, which go to
// the side pane.
void DocumentBrowserView::initializeMainPane()
{
    connect(m_mainPane, &MainPaneListWidget::noItemSelected, this, &DocumentBrowserView::noItemSelected);
    connect(m_mainPane, &MainPaneListWidget::folderItemSelected, this, &DocumentBrowserView::folderItemSelected);
    connect(m_mainPane, &MainPaneListWidget::documentItemSelected, this, &DocumentBrowserView::documentItemSelected);
    connect(m_mainPane, &MainPaneListWidget::groupKeyItemSelected, this, &DocumentBrowserView::groupKeyItemSelected);
    connect(m_mainPane, &MainPaneListWidget::userItemSelected, this, &DocumentBrowserView::userItemSelected);
    connect(m_mainPane, &MainPaneListWidget::folderKeyItemSelected, this, &DocumentBrowserView::folderKeyItemSelected);
    connect(m_mainPane, &MainPaneListWidget::documentKeyItemSelected, this,
            &DocumentBrowserView::documentKeyItemSelected);
    connect(m_mainPane, &MainPaneListWidget::renameFolder, this, &DocumentBrowserView::renameFolder);
    // Signal and slot are both overloaded here. Each side must name the same parameter list, since
    // the compiler cannot choose between the versions by itself.
    connect(m_mainPane, qOverload<Folder const&>(&MainPaneListWidget::moveFolder), this,
            qOverload<Folder const&>(&DocumentBrowserView::moveFolder));
    connect(m_mainPane, qOverload<Folder const&, std::uint32_t>(&MainPaneListWidget::moveFolder), this,
            qOverload<Folder const&, std::uint32_t>(&DocumentBrowserView::moveFolder));
    connect(m_mainPane, &MainPaneListWidget::openFolder, this, &DocumentBrowserView::openFolder);
    connect(m_mainPane, &MainPaneListWidget::openFolderKeyring, this, &DocumentBrowserView::openFolderKeyring);
    connect(m_mainPane, &MainPaneListWidget::openDocumentKeyring, this, &DocumentBrowserView::openDocumentKeyring);
    connect(m_mainPane, &MainPaneListWidget::deleteFolder, this, &DocumentBrowserView::deleteFolder);
    connect(m_mainPane, &MainPaneListWidget::openDocument, this, &DocumentBrowserView::openDocument);
    connect(m_mainPane, &MainPaneListWidget::copyDocument, this, &DocumentBrowserView::copyDocument);
    connect(m_mainPane, &MainPaneListWidget::deleteDocument, this, &DocumentBrowserView::deleteDocument);
    connect(m_mainPane, &MainPaneListWidget::renameDocument, this, &DocumentBrowserView::renameDocument);
    connect(m_mainPane, qOverload<Document const&>(&MainPaneListWidget::moveDocument), this,
            qOverload<Document const&>(&DocumentBrowserView::moveDocument));
    connect(m_mainPane, qOverload<Document const&, std::uint32_t>(&MainPaneListWidget::moveDocument), this,
            qOverload<Document const&, std::uint32_t>(&DocumentBrowserView::moveDocument));
    connect(m_mainPane, &MainPaneListWidget::openGroupKey, this, &DocumentBrowserView::openGroupKey);
    connect(m_mainPane, &MainPaneListWidget::openUser, this, &DocumentBrowserView::openUser);
    connect(m_mainPane, &MainPaneListWidget::openFolderKey, this, &DocumentBrowserView::openFolderKey);
    connect(m_mainPane, &MainPaneListWidget::openDocumentKey, this, &DocumentBrowserView::openDocumentKey);

    // These connections run from pane to pane. The window takes no part in them, so code that must
    // see every shortcut change cannot rely on the window's slots.
    connect(m_mainPane, &MainPaneListWidget::addFolderShortcutItem, m_sidePane,
            &SidePaneListWidget::addFolderShortcutItem);
    connect(m_mainPane, &MainPaneListWidget::addGroupKeyShortcutItem, m_sidePane,
            &SidePaneListWidget::addGroupKeyShortcutItem);
    connect(m_mainPane, &MainPaneListWidget::addUserShortcutItem, m_sidePane, &SidePaneListWidget::addUserShortcutItem);
    connect(m_mainPane, &MainPaneListWidget::addFolderKeyShortcutItem, m_sidePane,
            &SidePaneListWidget::addFolderKeyShortcutItem);
    connect(m_mainPane, &MainPaneListWidget::renameFolderShortcutItem, m_sidePane,
            &SidePaneListWidget::renameFolderShortcutItem);
    connect(m_mainPane, &MainPaneListWidget::removeFolderShortcutItem, m_sidePane,
            &SidePaneListWidget::removeFolderShortcutItem);
}

// Creating and opening start disabled and wait for a selection slot to enable them, while closing
// stays available throughout. insertSeparator puts its line in front of the given action, which
// gives the order New, line, OpenItem, line, Close.
void DocumentBrowserView::initializeFileMenu()
{
    // Set explicitly because an application or platform default may hide icons in menus.
    for (QAction* action : {m_newFolderAction, m_newDocumentAction}) {
        action->setIconVisibleInMenu(true);
    }
    enableActions({m_newFolderAction, m_newDocumentAction, m_openItemAction}, false);
    m_fileMenu->insertSeparator(m_openItemAction);
    m_fileMenu->insertSeparator(m_closeAction);
}

// All edit actions start disabled, because nothing is selected yet. A separator goes in front of
// each of the last four, so copy and paste form one group and delete, rename, keyring and search
// each stand alone.
void DocumentBrowserView::initializeEditMenu()
{
    for (QAction* action : {m_copyItemAction, m_pasteItemAction, m_deleteItemAction, m_renameItemAction,
                            m_openItemKeyringAction, m_folderDocumentSearchAction}) {
        action->setIconVisibleInMenu(true);
        action->setEnabled(false);
    }
    for (QAction* action :
         {m_deleteItemAction, m_renameItemAction, m_openItemKeyringAction, m_folderDocumentSearchAction}) {
        m_editMenu->insertSeparator(action);
    }
}

// This window puts no action of its own into the view menu, so the menu's entry is hidden; the
// tools menu is treated alike.
void DocumentBrowserView::initializeViewMenu()
{
    m_viewMenuAction->setVisible(false);
}

void DocumentBrowserView::initializeToolsMenu()
{
    m_toolsMenuAction->setVisible(false);
}

void DocumentBrowserView::initializeHelpMenu()
{
}

// The base class part runs first, so whatever it puts on the bar stands ahead of these buttons.
// The bar uses the same QAction objects as the menus: one setEnabled call changes both places, and
// the tool tips set here belong to the shared action.
void DocumentBrowserView::initializeStandardToolBar()
{
    AbstractBrowserView::initializeStandardToolBar();
    m_newFolderAction->setToolTip(tr("NewFolderToolTip"));
    m_newDocumentAction->setToolTip(tr("NewDocumentToolTip"));
    m_copyItemAction->setToolTip(tr("CopyItemToolTip"));
    m_pasteItemAction->setToolTip(tr("PasteItemToolTip"));
    m_deleteItemAction->setToolTip(tr("DeleteItemToolTip"));
    m_renameItemAction->setToolTip(tr("RenameItemToolTip"));
    m_openItemKeyringAction->setToolTip(tr("OpenItemKeyringToolTip"));
    m_folderDocumentSearchAction->setToolTip(tr("FolderDocumentSearchToolTip"));

    m_standardToolBar->addAction(m_newFolderAction);
    m_standardToolBar->addAction(m_newDocumentAction);
    m_standardToolBar->addSeparator();
    m_standardToolBar->addAction(m_copyItemAction);
    m_standardToolBar->addAction(m_pasteItemAction);
    for (QAction* action :
         {m_deleteItemAction, m_renameItemAction, m_openItemKeyringAction, m_folderDocumentSearchAction}) {
        m_standardToolBar->addSeparator();
        m_standardToolBar->addAction(action);
    }
}

// Reads the current folder from the side pane's selection. It fails when nothing is selected, when
// the item is neither the home folder nor a folder shortcut (a group, user or key, for instance),
// or when the item yields no record. folderId is written only on success, so the result must be
// tested before the value is used.
bool DocumentBrowserView::currentFolderId(unsigned& folderId) const
{
    QListWidgetItem const* const item = m_sidePane->getSelectedListWidgetItem();
    if (!item || (item->type() != HomeFolderType && item->type() != FolderType)) {
        return false;
    }
    std::optional<Folder> const folder = ItemRecord<Folder>(*item);
    if (!folder) {
        return false;
    }
    folderId = folder->folder_id();
    return true;
}

// The optional form that the browserreplies functions take. The starting value 0 is dropped on
// failure, so having no current folder is never mistaken for a folder with id 0.
std::optional<std::uint32_t> DocumentBrowserView::currentFolder() const
{
    unsigned folderId = 0;
    if (!currentFolderId(folderId)) {
        return std::nullopt;
    }
    return folderId;
}

// Empties the status bar and the main pane and resets the session duration. The side pane is left
// alone, so its selection still tells the current folder.
void DocumentBrowserView::reset()
{
    m_sessionDuration->reset();
    m_statusBar->clearMessage();
    clearMainPane();
}

// A hidden widget does not paint, so taking out the rows of a large listing causes no redraws
// along the way. The pane must be shown again afterwards, even when it was empty before.
void DocumentBrowserView::clearMainPane()
{
    m_mainPane->hide();
    m_mainPane->clear();
    m_mainPane->show();
}

// Looks only at the format on offer and does not read the data, so a true result does not promise
// that the document can be parsed. Missing clipboard data counts as no document.
bool DocumentBrowserView::clipboardHoldsDocument() const
{
    QMimeData const* const data = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return data && data->hasFormat(browserdrop::DocumentFormat);
}

// Other modes are ignored. On X11, for example, marking text with the mouse changes the Selection
// mode, which has no bearing on pasting here.
void DocumentBrowserView::clipboardChanged(QClipboard::Mode mode)
{
    if (mode == QClipboard::Clipboard) {
        m_pasteItemAction->setEnabled(clipboardHoldsDocument());
    }
}

// Turns off everything that needs a selected item. Search and paste work on a folder as a whole,
// so they are decided afterwards from the current folder.
void DocumentBrowserView::noItemSelected()
{
    enableActions({m_openItemAction, m_copyItemAction, m_pasteItemAction, m_deleteItemAction, m_renameItemAction,
                   m_openItemKeyringAction},
                  false);
    if (currentFolder()) {
        m_folderDocumentSearchAction->setEnabled(true);
        // Paste was switched off just above with the rest. Going through clipboardChanged switches
        // it on again only if the clipboard holds a document.
        clipboardChanged(QClipboard::Clipboard);
    } else {
        m_folderDocumentSearchAction->setEnabled(false);
    }
}

// A folder in the main pane can be opened, deleted, renamed or have its keyring opened. Copy stays
// off: the window wires a copyDocument signal from the pane but none for folders.
void DocumentBrowserView::folderItemSelected(Folder const&)
{
    enableActions({m_newFolderAction, m_newDocumentAction, m_openItemAction, m_deleteItemAction, m_renameItemAction,
                   m_openItemKeyringAction},
                  true);
    enableActions({m_copyItemAction, m_pasteItemAction, m_folderDocumentSearchAction}, false);
}

// Unlike a folder, a document can be copied. The two creating actions are not named here and keep
// the state that the earlier selection gave them.
void DocumentBrowserView::documentItemSelected(Document const&)
{
    enableActions({m_openItemAction, m_copyItemAction, m_deleteItemAction, m_renameItemAction, m_openItemKeyringAction},
                  true);
    enableActions({m_pasteItemAction, m_folderDocumentSearchAction}, false);
}

// The item actions work on the main pane's selection, so they go off when a shortcut in the side
// pane is chosen. Creating, searching and pasting apply to the folder itself and become available,
// pasting only if the clipboard holds a document.
void DocumentBrowserView::folderShortcutItemSelected(Folder const&)
{
    enableActions({m_newFolderAction, m_newDocumentAction, m_folderDocumentSearchAction}, true);
    enableActions({m_openItemAction, m_copyItemAction, m_deleteItemAction, m_renameItemAction, m_openItemKeyringAction},
                  false);
    m_pasteItemAction->setEnabled(clipboardHoldsDocument());
}

// A folder key is not accepted by currentFolderId, so there is no folder to create or paste into.
// Only searching may remain, and only if the key itself grants SearchFolderContents.
void DocumentBrowserView::folderKeyShortcutItemSelected(FolderKey const& folderKey)
{
    enableActions({m_newFolderAction, m_newDocumentAction, m_openItemAction, m_copyItemAction, m_pasteItemAction,
                   m_deleteItemAction, m_renameItemAction, m_openItemKeyringAction},
                  false);
    m_folderDocumentSearchAction->setEnabled(
        FolderKeyReader(folderKey).permission(FolderKeyProxy::SearchFolderContents));
}

// A key, a group or a user can only be opened.
void DocumentBrowserView::enableOpenOnly()
{
    enableActions({m_newFolderAction, m_newDocumentAction, m_copyItemAction, m_pasteItemAction, m_deleteItemAction,
                   m_renameItemAction, m_openItemKeyringAction, m_folderDocumentSearchAction},
                  false);
    m_openItemAction->setEnabled(true);
}

// Both panes are connected to this slot, as they are to userItemSelected, so a group allows the
// same actions wherever it is selected.
void DocumentBrowserView::groupKeyItemSelected(GroupKey const&)
{
    enableOpenOnly();
}

void DocumentBrowserView::userItemSelected(User const&)
{
    enableOpenOnly();
}

// Serves folder keys in the main pane, which can only be opened. A folder key shortcut in the side
// pane goes to folderKeyShortcutItemSelected, which may allow a search instead.
void DocumentBrowserView::folderKeyItemSelected(FolderKey const&)
{
    enableOpenOnly();
}

void DocumentBrowserView::documentKeyItemSelected(DocumentKey const&)
{
    enableOpenOnly();
}

// Serializes the message and hands it to deliver. True means only that the request went out;
// whether the server accepted it shows in the error codes that reach handleReply. When serializing
// fails, for instance because a required field is unset, nothing is sent.
bool DocumentBrowserView::sendRequest(common::Opcode majorOpcode,
                                      common::Opcode minorOpcode,
                                      google::protobuf::MessageLite const& request)
{
    std::string bytes;
    if (!request.SerializeToString(&bytes)) {
        return false;
    }
    deliver(majorOpcode, minorOpcode, bytes);
    return true;
}

// Emits the request with m_sentRequest pointing at it, which is how answersOwnRequest recognizes a
// reply handled inside the emit. The guard puts back the earlier pointer instead of null: if a
// handler sends a second request during the first, the first is marked again once the second is
// done.
void DocumentBrowserView::deliver(common::Opcode majorOpcode, common::Opcode minorOpcode, std::string const& request)
{
    SentRequest const sent{majorOpcode, minorOpcode, request};
    // The window is the sender while the emit runs, and no longer once it
    // has returned, however it returns.
    QScopedValueRollback<SentRequest const*> const sending(m_sentRequest, &sent);
    emit deliverRequest(majorOpcode, minorOpcode, request);
}

// Sends a request that alters records, with deliver wrapped in the base class function and its
// result given to ConfirmChange. This function hides the base one of the same name, so the call
// must be qualified. The lambda captures the local bytes by reference and must not be kept for use
// after this function returns. If serializing fails, neither step is reached.
void DocumentBrowserView::sendChange(common::Opcode majorOpcode,
                                     common::Opcode minorOpcode,
                                     google::protobuf::MessageLite const& request)
{
    std::string bytes;
    if (!request.SerializeToString(&bytes)) {
        return;
    }
    ConfirmChange(this, majorOpcode, AbstractViewWindow::sendChange(majorOpcode, minorOpcode, bytes, [&] {
                      deliver(majorOpcode, minorOpcode, bytes);
                  }));
}

// Sends one listing request and tells whether its rows went into the main pane. The handler sets
// m_listingAnswer to Listed or Failed during the send; Failed and an unchanged Awaited both give
// false.
bool DocumentBrowserView::selectListed(common::Opcode majorOpcode,
                                       common::Opcode minorOpcode,
                                       google::protobuf::MessageLite const& request)
{
    // Must be set before sending. The reply is handled within the emit, so setting it afterwards
    // would wipe out the handler's answer.
    m_listingAnswer = ListingAnswer::Awaited;
    if (!sendRequest(majorOpcode, minorOpcode, request)) {
        return false;
    }
    // The bus answers inside the emit, or not at all when the exchange broke
    // off after the reply's header.
    if (m_listingAnswer == ListingAnswer::Awaited) {
        // A failed answer has already left a warning, in listingSucceeded or in the parse. Silence
        // leaves none, so it is logged here.
        qWarning("A document browser listing (%u) got no answer from the server.", majorOpcode);
    }
    return m_listingAnswer == ListingAnswer::Listed;
}

// Empties the pane before the user is told, so no partial listing stands behind the notice.
void DocumentBrowserView::listingFailed()
{
    // The rows of the listing's other requests would read as all of it.
    clearMainPane();
    TellFailedLookUp(this, m_failureNotice);
}

// A null pointer means this window is not sending, so the reply belongs to someone else. Two
// windows opening the same folder send equal bytes, and the comparison alone could not tell them
// apart; what does is that only the sender has its pointer set during the emit. The opcodes are
// compared first because that is cheaper than comparing the bytes.
bool DocumentBrowserView::answersOwnRequest(common::Opcode majorOpcode,
                                            common::Opcode minorOpcode,
                                            std::string const& request) const
{
    return m_sentRequest && m_sentRequest->majorOpcode == majorOpcode && m_sentRequest->minorOpcode == minorOpcode
        && m_sentRequest->request == request;
}

// Requests passing by are ignored. The display changes only when the reply arrives with its error
// codes, in handleReply.
void DocumentBrowserView::receiveRequest(common::Opcode const, common::Opcode const, std::string const&)
{
}

// Clock ticks are the only events used here; they drive the session duration display through
// timeoutEventHandler.
void DocumentBrowserView::receiveEvent(common::Evcode const majorEvcode,
                                       common::Evcode const minorEvcode,
                                       std::string const& event)
{
    if (majorEvcode == common::ClockTickEv) {
        timeoutEventHandler(majorEvcode, minorEvcode, event);
    }
}

void DocumentBrowserView::timeoutEventHandler(common::Evcode majorEvcode,
                                              common::Evcode minorEvcode,
                                              std::string const& event)
{
    // Tested here as well, so that calling this handler directly with another event does nothing.
    if (majorEvcode == common::ClockTickEv) {
        m_sessionDuration->timeoutEventHandler(minorEvcode, event);
    }
}

// Works in two steps: the first switch filters listings, the second hands the reply to the handler
// for its major opcode. Changes are not filtered, because a folder created or a document renamed
// in another window has to show up here too.
void DocumentBrowserView::handleReply(common::Opcode majorOpcode,
                                      common::Opcode minorOpcode,
                                      std::string const& request,
                                      common::Ercode majorErcode,
                                      common::Ercode minorErcode,
                                      std::string const& reply)
{
    // A new listing opcode has to be added to this switch as well as to the one below. Otherwise
    // rows requested by another window would land in this window's main pane.
    switch (majorOpcode) {
    case common::SelectDocumentKeyOp:
    case common::SelectDocumentOp:
    case common::SelectFolderKeyOp:
    case common::SelectFolderOp:
    case common::SelectGroupKeyOp:
    case common::SelectUserOp:
        // Another window may have sent the very same listing; it is that
        // window's to show.
        if (!answersOwnRequest(majorOpcode, minorOpcode, request)) {
            return;
        }
        break;
    default:
        break;
    }
    // Only the major opcode is looked at here; telling minor opcodes apart is left to the
    // handlers. Opcodes without a case are ignored.
    switch (majorOpcode) {
    case common::DeleteDocumentOp:
        deleteDocumentReplyHandler(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
        break;
    case common::DeleteFolderOp:
        deleteFolderReplyHandler(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
        break;
    case common::InsertDocumentOp:
        insertDocumentReplyHandler(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
        break;
    case common::InsertFolderOp:
        insertFolderReplyHandler(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
        break;
    case common::SelectDocumentKeyOp:
        selectDocumentKeyReplyHandler(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
        break;
    case common::SelectDocumentOp:
        selectDocumentReplyHandler(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
        break;
    case common::SelectFolderKeyOp:
        selectFolderKeyReplyHandler(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
        break;
    case common::SelectFolderOp:
        selectFolderReplyHandler(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
        break;
    case common::SelectGroupKeyOp:
        selectGroupKeyReplyHandler(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
        break;
    case common::SelectUserOp:
        selectUserReplyHandler(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
        break;
    case common::UpdateDocumentKeyOp:
        updateDocumentKeyReplyHandler(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
        break;
    case common::UpdateDocumentOp:
        updateDocumentReplyHandler(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
        break;
    case common::UpdateFolderOp:
        updateFolderReplyHandler(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
        break;
    default:
        break;
    }
}

// Checks the codes of a listing reply and notes a failure in m_listingAnswer, which makes the
// waiting selectListed return false. Callers test the opcodes ahead of it in the same condition,
// so a reply of another kind is skipped without marking the listing as failed. Changes use
// browserreplies::Succeeded directly, since nobody waits on m_listingAnswer for them.
bool DocumentBrowserView::listingSucceeded(common::Opcode majorOpcode,
                                           common::Ercode majorErcode,
                                           common::Ercode minorErcode)
{
    if (browserreplies::Succeeded(majorErcode, minorErcode)) {
        return true;
    }
    qWarning("A document browser listing (%u) failed: error codes (%u, %u).", majorOpcode, majorErcode, minorErcode);
    m_listingAnswer = ListingAnswer::Failed;
    return false;
}

// Shared by all listing handlers: list returns an optional set of records, and add emits one of
// them. list is passed as a callable so that parsing the reply already runs under the wait cursor.
// Rows are added to those already in the pane, so clearing it beforehand is up to the code that
// starts the listing.
template <typename List, typename Add>
void DocumentBrowserView::fillMainPane(List list, Add add)
{
    // A folder of a hundred thousand documents takes a while to go in.
    utils::WaitCursor const waiting(true);
    auto listed = list();
    // Empty here means that the reply did not parse. A reply that parses but holds no rows passes
    // this test, runs the loop zero times and ends as Listed.
    if (!listed) {
        m_listingAnswer = ListingAnswer::Failed;
        return;
    }
    // Lives until the function returns, so it spans the adding of every row. In the type below,
    // the first value_type is the record list inside the optional and the second is the record
    // itself.
    const ListFill batch(*m_mainPane);
    using Record = typename decltype(listed)::value_type::value_type;
    for (Record& record : *listed) {
        add(std::as_const(record));
        // Every receiver holds its own copy by now (the pane in its item). The
        // row's memory goes back at once and the next row's copy takes it
        // up: a large listing is not held twice, and its copies need no
        // memory the process has never used.
        record = Record();
    }
    // Set last, so an exception while rows are being added cannot leave the listing marked as
    // complete.
    m_listingAnswer = ListingAnswer::Listed;
}

// Adds the subfolders of an opened folder. Its documents come in a separate reply under the same
// minor opcode, handled by selectDocumentReplyHandler; since fillMainPane does not clear the pane,
// the rows of both stand there together.
void DocumentBrowserView::selectFolderReplyHandler(common::Opcode majorOpcode,
                                                   common::Opcode minorOpcode,
                                                   std::string const&,
                                                   common::Ercode majorErcode,
                                                   common::Ercode minorErcode,
                                                   std::string const& reply)
{
    if (majorOpcode != common::SelectFolderOp || minorOpcode != common::OpenFolderOp
        || !listingSucceeded(majorOpcode, majorErcode, minorErcode)) {
        return;
    }
    fillMainPane([&] { return browserreplies::ListedFolders(reply); },
                 [this](Folder const& folder) { emit addFolderItem(folder); });
}

// Accepts only the listing of an opened folder. A document reply with another minor opcode is
// dropped before its error codes are looked at.
void DocumentBrowserView::selectDocumentReplyHandler(common::Opcode majorOpcode,
                                                     common::Opcode minorOpcode,
                                                     std::string const& request,
                                                     common::Ercode majorErcode,
                                                     common::Ercode minorErcode,
                                                     std::string const& reply)
{
    if (majorOpcode == common::SelectDocumentOp && minorOpcode == common::OpenFolderOp
        && listingSucceeded(majorOpcode, majorErcode, minorErcode)) {
        openFolderHandler(request, reply);
    }
}

// Adds the documents to whatever the main pane already shows, such as the subfolders listed before
// them. The request is not needed, because handleReply has already matched it to this window.
void DocumentBrowserView::openFolderHandler(std::string const&, std::string const& reply)
{
    fillMainPane([&] { return browserreplies::ListedDocuments(reply); },
                 [this](Document const& document) { emit addDocumentItem(document); });
}

// Follows the same steps as the folder listing, but under the minor opcode NoOp. A reply with any
// other minor opcode leaves m_listingAnswer at Awaited, which selectListed then reports as no
// answer.
void DocumentBrowserView::selectGroupKeyReplyHandler(common::Opcode majorOpcode,
                                                     common::Opcode minorOpcode,
                                                     std::string const&,
                                                     common::Ercode majorErcode,
                                                     common::Ercode minorErcode,
                                                     std::string const& reply)
{
    if (majorOpcode != common::SelectGroupKeyOp || minorOpcode != common::NoOp
        || !listingSucceeded(majorOpcode, majorErcode, minorErcode)) {
        return;
    }
    fillMainPane([&] { return browserreplies::ListedGroupKeys(reply); },
                 [this](GroupKey const& groupKey) { emit addGroupKeyItem(groupKey); });
}

void DocumentBrowserView::selectUserReplyHandler(common::Opcode majorOpcode,
                                                 common::Opcode minorOpcode,
                                                 std::string const&,
                                                 common::Ercode majorErcode,
                                                 common::Ercode minorErcode,
                                                 std::string const& reply)
{
    if (majorOpcode != common::SelectUserOp || minorOpcode != common::NoOp
        || !listingSucceeded(majorOpcode, majorErcode, minorErcode)) {
        return;
    }
    // The logged-on user's id is read from the registry when the reply is handled, and ListedUsers
    // leaves that user out of the rows.
    fillMainPane([&] { return browserreplies::ListedUsers(reply, TheRegistry::instance()->getUserId()); },
                 [this](User const& user) { emit addUserItem(user); });
}

// Lists folder keys, the one listing that feeds both panes.
void DocumentBrowserView::selectFolderKeyReplyHandler(common::Opcode majorOpcode,
                                                      common::Opcode minorOpcode,
                                                      std::string const&,
                                                      common::Ercode majorErcode,
                                                      common::Ercode minorErcode,
                                                      std::string const& reply)
{
    if (majorOpcode != common::SelectFolderKeyOp || minorOpcode != common::ListFolderKeysOp
        || !listingSucceeded(majorOpcode, majorErcode, minorErcode)) {
        return;
    }
    fillMainPane([&] { return browserreplies::ListedFolderKeys(reply); },
                 [this](FolderKey const& folderKey) {
                     // The main pane gets an item for the key, and the side pane gets the same
                     // record so that it can bring its shortcut up to date. Both signals have to
                     // be emitted within this callable, because fillMainPane blanks the record as
                     // soon as it returns.
                     emit addFolderKeyItem(folderKey);
                     emit updateFolderKeyShortcutItem(folderKey);
                 });
}

void DocumentBrowserView::selectDocumentKeyReplyHandler(common::Opcode majorOpcode,
                                                        common::Opcode minorOpcode,
                                                        std::string const&,
                                                        common::Ercode majorErcode,
                                                        common::Ercode minorErcode,
                                                        std::string const& reply)
{
    if (majorOpcode != common::SelectDocumentKeyOp || minorOpcode != common::ListDocumentKeysOp
        || !listingSucceeded(majorOpcode, majorErcode, minorErcode)) {
        return;
    }
    // Document keys go to the main pane alone; unlike folder keys, they have no shortcut signal in
    // this window.
    fillMainPane([&] { return browserreplies::ListedDocumentKeys(reply); },
                 [this](DocumentKey const& documentKey) { emit addDocumentKeyItem(documentKey); });
}

// Passes on a document key after it has been opened, in whichever window that happened. The
// reply's body is not used: the key's new state is the record in the request, which holds once the
// error codes show success.
void DocumentBrowserView::updateDocumentKeyReplyHandler(common::Opcode majorOpcode,
                                                        common::Opcode minorOpcode,
                                                        std::string const& request,
                                                        common::Ercode majorErcode,
                                                        common::Ercode minorErcode,
                                                        std::string const&)
{
    if (majorOpcode != common::UpdateDocumentKeyOp || minorOpcode != common::OpenDocumentKeyOp
        || !browserreplies::Succeeded(majorErcode, minorErcode)) {
        return;
    }
    if (std::optional<DocumentKey> const documentKey = browserreplies::UpdatedDocumentKey(request)) {
        emit updateDocumentKeyItem(*documentKey);
    }
}

void DocumentBrowserView::insertFolderReplyHandler(common::Opcode majorOpcode,
                                                   common::Opcode minorOpcode,
                                                   std::string const& request,
                                                   common::Ercode majorErcode,
                                                   common::Ercode minorErcode,
                                                   std::string const& reply)
{
    if (majorOpcode != common::InsertFolderOp || minorOpcode != common::NoOp
        || !browserreplies::Succeeded(majorErcode, minorErcode)) {
        return;
    }
    // currentFolder is read when the reply arrives, so the new folder is judged by what the window
    // shows now and not by what it showed when the request was sent. The request supplies the
    // record and the reply only its id.
    if (std::optional<Folder> const folder = browserreplies::InsertedFolder(request, reply, currentFolder())) {
        emit addFolderItem(*folder);
    }
}

// New, pasted and restored documents alike.
void DocumentBrowserView::insertDocumentReplyHandler(common::Opcode majorOpcode,
                                                     common::Opcode,
                                                     std::string const& request,
                                                     common::Ercode majorErcode,
                                                     common::Ercode minorErcode,
                                                     std::string const& reply)
{
    // The minor opcode is left unnamed and untested, so each way of inserting a document ends in
    // the same check of its folder.
    if (majorOpcode != common::InsertDocumentOp || !browserreplies::Succeeded(majorErcode, minorErcode)) {
        return;
    }
    // With folder 7 current, a document pasted into folder 3 yields nothing here, while one pasted
    // into folder 7 becomes a new item, even if another window pasted it.
    if (std::optional<Document> const document = browserreplies::InsertedDocument(request, reply, currentFolder())) {
        emit addDocumentItem(*document);
    }
}

// Moving and renaming share one major opcode and are told apart by the minor one. The error codes
// are checked once for both, so the two functions called here may assume success; other minor
// opcodes change nothing.
void DocumentBrowserView::updateFolderReplyHandler(common::Opcode majorOpcode,
                                                   common::Opcode minorOpcode,
                                                   std::string const& request,
                                                   common::Ercode majorErcode,
                                                   common::Ercode minorErcode,
                                                   std::string const& reply)
{
    if (majorOpcode != common::UpdateFolderOp || !browserreplies::Succeeded(majorErcode, minorErcode)) {
        return;
    }
    if (minorOpcode == common::MoveFolderOp) {
        moveFolderHandler(request, reply);
    } else if (minorOpcode == common::RenameFolderOp) {
        renameFolderHandler(request, reply);
    }
}

// Each window judges the same move by its own current folder. When folder 9 goes from folder 3 to
// folder 7, a window on 7 adds it and a window on 3 removes it. A window on folder 5 emits the
// removal too, so the main pane must accept being asked to remove an item it does not hold.
void DocumentBrowserView::moveFolderHandler(std::string const& request, std::string const&)
{
    if (std::optional<browserreplies::Move<Folder>> const move =
            browserreplies::MovedFolder(request, currentFolder())) {
        if (move->intoCurrentFolder) {
            emit addFolderItem(move->record);
        } else {
            emit removeFolderItem(move->record);
        }
    }
}

// Emits the new name without looking at the current folder, so the main pane has to find out
// whether it holds the item. A request without a name emits nothing, which keeps an existing name
// from being blanked.
void DocumentBrowserView::renameFolderHandler(std::string const& request, std::string const&)
{
    if (std::optional<Folder> const folder = browserreplies::RenamedFolder(request)) {
        emit renameFolderItem(*folder);
    }
}

void DocumentBrowserView::deleteFolderReplyHandler(common::Opcode majorOpcode,
                                                   common::Opcode minorOpcode,
                                                   std::string const& request,
                                                   common::Ercode majorErcode,
                                                   common::Ercode minorErcode,
                                                   std::string const&)
{
    if (majorOpcode != common::DeleteFolderOp || minorOpcode != common::NoOp
        || !browserreplies::Succeeded(majorErcode, minorErcode)) {
        return;
    }
    // The deleted folder is known from the request, as the reply's body is not used. Its parent is
    // not compared with the current folder, so the removal is also emitted in windows that do not
    // list it.
    if (std::optional<Folder> const folder = browserreplies::DeletedFolder(request)) {
        emit removeFolderItem(*folder);
    }
}

// The document counterpart of updateFolderReplyHandler, with the same single check of the error
// codes ahead of the split. A new kind of document update needs its own branch here before it can
// show in the window.
void DocumentBrowserView::updateDocumentReplyHandler(common::Opcode majorOpcode,
                                                     common::Opcode minorOpcode,
                                                     std::string const& request,
                                                     common::Ercode majorErcode,
                                                     common::Ercode minorErcode,
                                                     std::string const& reply)
{
    if (majorOpcode != common::UpdateDocumentOp || !browserreplies::Succeeded(majorErcode, minorErcode)) {
        return;
    }
    if (minorOpcode == common::MoveDocumentOp) {
        moveDocumentHandler(request, reply);
    } else if (minorOpcode == common::RenameDocumentOp) {
        renameDocumentHandler(request, reply);
    }
}

// When document 40 goes from folder 7 to folder 3, a window on 3 adds it, and a window on 7, or on
// any other folder, emits its removal. Without a current folder, as when a group is selected in
// the side pane, nothing is emitted and the listed rows stay as they are.
void DocumentBrowserView::moveDocumentHandler(std::string const& request, std::string const&)
{
    if (std::optional<browserreplies::Move<Document>> const move =
            browserreplies::MovedDocument(request, currentFolder())) {
        if (move->intoCurrentFolder) {
            emit addDocumentItem(move->record);
        } else {
            emit removeDocumentItem(move->record);
        }
    }
}

// Works like renameFolderHandler: the record comes from the request, must carry a name, and is
// sent to the main pane whichever folder is current.
void DocumentBrowserView::renameDocumentHandler(std::string const& request, std::string const&)
{
    if (std::optional<Document> const document = browserreplies::RenamedDocument(request)) {
        emit renameDocumentItem(*document);
    }
}

// Takes out a deleted document once the server has confirmed it. Until then the item stays listed,
// so a refused deletion needs no undoing in the pane.
void DocumentBrowserView::deleteDocumentReplyHandler(common::Opcode majorOpcode,
                                                     common::Opcode minorOpcode,
                                                     std::string const& request,
                                                     common::Ercode majorErcode,
                                                     common::Ercode minorErcode,
                                                     std::string const&)
{
    if (majorOpcode != common::DeleteDocumentOp || minorOpcode != common::NoOp
        || !browserreplies::Succeeded(majorErcode, minorErcode)) {
        return;
    }
    if (std::optional<Document> const document = browserreplies::DeletedDocument(request)) {
        emit removeDocumentItem(*document);
    }
}
