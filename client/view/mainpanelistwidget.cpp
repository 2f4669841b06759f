/*
 * Turns records into list items, and the user's activations, menu choices and drags on those items
 * into signals that carry the record. Records come in through the add, remove, rename and update
 * slots, which look items up through m_items; keys are also validated on the way in, and the
 * result sets their look. Going out, the parameterless slots, item activation and the item menu
 * all end in the overloads that take an item, which go by the item's type, read its record back
 * and emit it. Asking for a deletion, a rename or a move leaves the rows as they are: a row
 * changes when the matching slot is called.
 */
#include "view/mainpanelistwidget.h"

#include "view/documentbrowserdrop.h"

#include "core/lib/common.h"
#include "core/lib/registry.h"
#include "core/lib/timezonedatabase.h"
#include "core/proxy/documentkeyreader.h"
#include "core/proxy/documentkeyvalidator.h"
#include "core/proxy/folderkeyreader.h"
#include "core/proxy/folderkeyvalidator.h"
#include "gui/lib/listfill.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFont>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPixmap>

#include <memory>
#include <vector>

namespace {

// The window's actions and the pane's own share one translation context.
QAction* NewItemAction(QObject* parent, char const* key, char const* icon)
{
    // The key doubles as the text to translate, and windowAction finds actions by the translation
    // of such a key in this same context. Changing the context or a key on one side only would
    // break that match. The parent owns the action.
    auto* const action = new QAction(QCoreApplication::translate("DocumentBrowserView", key), parent);
    if (icon) {
        action->setIcon(QIcon(QString::fromLatin1(icon)));
        action->setIconVisibleInMenu(true);
    }
    return action;
}

// Runs `act` on the item's record of the kind; false when the item holds none.
template <typename Record, typename Act>
bool ForRecord(QListWidgetItem const& item, Act act)
{
    // The record is a copy taken out of the item, so `act` gets a reference that ends with this
    // block. The return value tells reportSelection whether a signal went out; other callers may
    // ignore it, as an item without the record then does nothing.
    if (std::optional<Record> const record = ItemRecord<Record>(item)) {
        act(*record);
        return true;
    }
    return false;
}

// A key item may be neither selected nor activated while its key cannot be
// used, and then says why; a usable key never opened yet is bold.
void ApplyKeyLook(QListWidgetItem& item, unsigned conditions, bool unopened)
{
    // The item may have been shown before with another look, so weight, flags and tooltip are each
    // set on both paths. A bold key that becomes unusable goes back to normal weight, and one that
    // becomes usable again loses its old tooltip.
    QFont font = item.font();
    font.setWeight(QFont::Normal);
    item.setFlags(Qt::NoItemFlags);
    if ((conditions & UnusableKeyConditions) != 0) {
        // A key may meet several conditions at once; a denied view permission is the one named,
        // and any other unusable condition reads as inactive.
        item.setToolTip((conditions & ViewPermissionDenied) != 0 ? MainPaneListWidget::tr("KeyViewPermissionDenied")
                                                                 : MainPaneListWidget::tr("KeyInactive"));
    } else {
        if (unopened) {
            font.setWeight(QFont::Bold);
        }
        item.setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        item.setToolTip(QString());
    }
    item.setFont(font);
}

// Changes the weight alone. Flags and tooltip stay as ApplyKeyLook last set them.
void SetBold(QListWidgetItem& item, bool bold)
{
    QFont font = item.font();
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    item.setFont(font);
}

} // namespace

// The actions are children of the pane and live as long as it does. They serve every item menu,
// which is why showItemMenu sets their state and opcode afresh each time.
MainPaneListWidget::MainPaneListWidget(QWidget* parent)
    : AbstractMainPaneListWidget(parent)
    , m_openItemAction(NewItemAction(this, "OpenItem", nullptr))
    , m_copyItemAction(NewItemAction(this, "CopyItem", ":icons/32x32/copy.png"))
    , m_deleteItemAction(NewItemAction(this, "DeleteItem", ":icons/32x32/folder_document_delete.png"))
    , m_renameItemAction(NewItemAction(this, "RenameItem", ":icons/32x32/folder_document_edit.png"))
    , m_openItemKeyringAction(NewItemAction(this, "OpenItemKeyring", ":icons/32x32/keys.png"))
    , m_dragStartPosition(0, 0)
    , m_items(*this)
{
    // The slots without a parameter and reportSelection work on one selected item, so the list
    // must not allow more.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // One line of text beside a 32-pixel icon on every row: a listing of
    // many rows is laid out without measuring each.
    setUniformItemSizes(true);
    // openItem has an overload without a parameter, so the one that takes the activated item must
    // be picked by its type.
    connect(this, &QListWidget::itemActivated, this, qOverload<QListWidgetItem*>(&MainPaneListWidget::openItem));
    connect(this, &QListWidget::itemSelectionChanged, this, &MainPaneListWidget::reportSelection);
}

MainPaneListWidget::~MainPaneListWidget() = default;

// A folder that already has an item gets no second one, so the same record may arrive twice, for
// instance from a listing and from a later reply.
void MainPaneListWidget::addFolderItem(Folder const& folder)
{
    m_items.findOrAppend(folder);
}

void MainPaneListWidget::addDocumentItem(Document const& document)
{
    m_items.findOrAppend(document);
}

void MainPaneListWidget::addGroupKeyItem(GroupKey const& groupKey)
{
    m_items.findOrAppend(groupKey);
}

void MainPaneListWidget::addUserItem(User const& user)
{
    m_items.findOrAppend(user);
}

// The template is defined here and not in the header, which works because both of its uses, for
// folder keys and document keys, are in this file.
template <typename Key, typename Validator, typename Reader>
void MainPaneListWidget::addKeyItem(Key const& key)
{
    unsigned const conditions = Validator(key, TheTimeZoneDatabase::instance()->getTimeZoneDatabase()).conditions();
    // Expiry is tested before the look, so an expired key is dropped whatever other conditions it
    // meets. If it was never shown, find gives null and the delete does nothing.
    if ((conditions & HasExpiredDate) != 0) {
        delete m_items.find<Key>(RecordItem<Key>::id(key));
        return;
    }
    // An item already shown keeps the key it holds; only its look follows.
    ApplyKeyLook(*m_items.findOrAppend(key), conditions, Reader(key).property(Reader::Unopened));
}

void MainPaneListWidget::addFolderKeyItem(FolderKey const& folderKey)
{
    addKeyItem<FolderKey, FolderKeyValidator, FolderKeyReader>(folderKey);
}

void MainPaneListWidget::addDocumentKeyItem(DocumentKey const& documentKey)
{
    addKeyItem<DocumentKey, DocumentKeyValidator, DocumentKeyReader>(documentKey);
}

// Takes away the folder, the folders directly under it and the documents in it. With folder 7
// removed, the items for folder 7, for a folder whose parent is 7 and for a document filed in 7
// all go, while a folder whose parent is 8 stays.
void MainPaneListWidget::removeFolderItem(Folder const& folder)
{
    std::uint32_t const folderId = folder.folder_id();
    // The items are gathered first and deleted afterwards, since deleting one inside the loop
    // would change the list being walked.
    std::vector<QListWidgetItem*> doomed;
    for (QListWidgetItem* const item : AllItems(*this)) {
        if (item->type() == DocumentType) {
            ForRecord<Document>(*item, [&](Document const& document) {
                if (document.document_folder_id() == folderId) {
                    doomed.push_back(item);
                }
            });
        } else if (item->type() == FolderType) {
            ForRecord<Folder>(*item, [&](Folder const& shown) {
                if (shown.folder_id() == folderId || shown.folder_parent_id() == folderId) {
                    doomed.push_back(item);
                }
            });
        }
    }
    // Deleting a QListWidgetItem also takes it out of its list, so no row has to be removed by
    // hand.
    for (QListWidgetItem* const item : doomed) {
        delete item;
    }
    // Sent even when no item matched, because the folder may have a shortcut while this pane lists
    // something else.
    emit removeFolderShortcutItem(folder);
}

void MainPaneListWidget::removeDocumentItem(Document const& document)
{
    // With no item for the document, find gives null and the delete does nothing.
    delete m_items.find<Document>(document.document_id());
}

void MainPaneListWidget::renameFolderItem(Folder const& folder)
{
    // The item here and the shortcut elsewhere are renamed separately; the signal goes out whether
    // or not this pane shows the folder.
    m_items.rename(folder);
    emit renameFolderShortcutItem(folder);
}

void MainPaneListWidget::renameDocumentItem(Document const& document)
{
    m_items.rename(document);
}

void MainPaneListWidget::updateDocumentKeyItem(DocumentKey const& documentKey)
{
    // Document keys are looked up by the id of their document, not by an id of the key. Unlike
    // addDocumentKeyItem, this replaces the record the item holds, so a later open sends the new
    // key.
    if (QListWidgetItem* const item = m_items.find<DocumentKey>(documentKey.document_key_document_id())) {
        SetBold(*item, DocumentKeyReader(documentKey).property(DocumentKeyProxy::Unopened));
        SetItemRecord(*item, documentKey);
    }
}

void MainPaneListWidget::openItem()
{
    // With nothing selected the pointer may be null. The overloads that take an item test for
    // that, so these slots need no check of their own.
    openItem(getSelectedListWidgetItem());
}

void MainPaneListWidget::copyItem()
{
    copyItem(getSelectedListWidgetItem());
}

void MainPaneListWidget::deleteItem()
{
    deleteItem(getSelectedListWidgetItem());
}

void MainPaneListWidget::renameItem()
{
    renameItem(getSelectedListWidgetItem());
}

void MainPaneListWidget::openItemKeyring()
{
    openItemKeyring(getSelectedListWidgetItem());
}

// Each change of selection ends in exactly one signal: the one for the record's kind, or
// noItemSelected.
void MainPaneListWidget::reportSelection()
{
    QListWidgetItem const* const item = getSelectedListWidgetItem();
    // Stays false for no item, for a type not listed below and for an item whose record cannot be
    // read. All three are reported as no selection, so the receiver is not left with the previous
    // item.
    bool reported = false;
    if (item) {
        switch (item->type()) {
        case FolderType:
            reported = ForRecord<Folder>(*item, [this](Folder const& record) { emit folderItemSelected(record); });
            break;
        case FolderKeyType:
            reported =
                ForRecord<FolderKey>(*item, [this](FolderKey const& record) { emit folderKeyItemSelected(record); });
            break;
        case DocumentType:
            reported =
                ForRecord<Document>(*item, [this](Document const& record) { emit documentItemSelected(record); });
            break;
        case DocumentKeyType:
            reported = ForRecord<DocumentKey>(
                *item, [this](DocumentKey const& record) { emit documentKeyItemSelected(record); });
            break;
        case GroupKeyType:
            reported =
                ForRecord<GroupKey>(*item, [this](GroupKey const& record) { emit groupKeyItemSelected(record); });
            break;
        case UserType:
            reported = ForRecord<User>(*item, [this](User const& record) { emit userItemSelected(record); });
            break;
        default:
            break;
        }
    }
    if (!reported) {
        emit noItemSelected();
    }
}

void MainPaneListWidget::openItem(QListWidgetItem* item)
{
    // A key that cannot be used is never opened, even if it was selected
    // before it became unusable.
    if (!item || !(item->flags() & Qt::ItemIsEnabled)) {
        return;
    }
    switch (item->type()) {
    case FolderType:
        // Folders, folder keys, group keys and users also get a shortcut when opened, announced
        // before the open itself. Documents and document keys are opened without one.
        ForRecord<Folder>(*item, [this](Folder const& record) {
            emit addFolderShortcutItem(record);
            emit openFolder(record);
        });
        break;
    case FolderKeyType:
        ForRecord<FolderKey>(*item, [this](FolderKey const& record) {
            emit addFolderKeyShortcutItem(record);
            emit openFolderKey(record);
        });
        break;
    case DocumentType:
        ForRecord<Document>(*item, [this](Document const& record) { emit openDocument(record); });
        break;
    case DocumentKeyType:
        ForRecord<DocumentKey>(*item, [this](DocumentKey const& record) { emit openDocumentKey(record); });
        break;
    case GroupKeyType:
        ForRecord<GroupKey>(*item, [this](GroupKey const& record) {
            emit addGroupKeyShortcutItem(record);
            emit openGroupKey(record);
        });
        break;
    case UserType:
        ForRecord<User>(*item, [this](User const& record) {
            emit addUserShortcutItem(record);
            emit openUser(record);
        });
        break;
    default:
        break;
    }
}

void MainPaneListWidget::copyItem(QListWidgetItem* item)
{
    // Only documents can be copied; for any other item the call does nothing, so callers need not
    // check the type first.
    if (item && item->type() == DocumentType) {
        ForRecord<Document>(*item, [this](Document const& record) { emit copyDocument(record); });
    }
}

void MainPaneListWidget::deleteItem(QListWidgetItem* item)
{
    // Emits the request and leaves the item in place. It goes when removeDocumentItem or
    // removeFolderItem is called.
    if (item && item->type() == DocumentType) {
        ForRecord<Document>(*item, [this](Document const& record) { emit deleteDocument(record); });
    } else if (item && item->type() == FolderType) {
        ForRecord<Folder>(*item, [this](Folder const& record) { emit deleteFolder(record); });
    }
}

void MainPaneListWidget::renameItem(QListWidgetItem* item)
{
    if (item && item->type() == DocumentType) {
        ForRecord<Document>(*item, [this](Document const& record) { emit renameDocument(record); });
    } else if (item && item->type() == FolderType) {
        ForRecord<Folder>(*item, [this](Folder const& record) { emit renameFolder(record); });
    }
}

// Keyrings belong to documents and folders; the other item types are ignored.
void MainPaneListWidget::openItemKeyring(QListWidgetItem* item)
{
    if (item && item->type() == DocumentType) {
        ForRecord<Document>(*item, [this](Document const& record) { emit openDocumentKeyring(record); });
    } else if (item && item->type() == FolderType) {
        ForRecord<Folder>(*item, [this](Folder const& record) { emit openFolderKeyring(record); });
    }
}

void MainPaneListWidget::mousePressEvent(QMouseEvent* event)
{
    // A press on empty space, with whichever button, drops the selection. This triggers
    // reportSelection, and lets a right click there reach the creation menu, which
    // contextMenuEvent shows only when nothing is selected.
    if (!itemAt(event->pos())) {
        clearSelection();
    }
    if (event->button() == Qt::LeftButton) {
        // Must be recorded before any move arrives, as mouseMoveEvent measures the drag distance
        // from here.
        m_dragStartPosition = event->pos();
    }
    AbstractMainPaneListWidget::mousePressEvent(event);
}

void MainPaneListWidget::mouseMoveEvent(QMouseEvent* event)
{
    // The list starts no drag of its own: only performDrag does, with the
    // record as its data.
    if ((event->buttons() & Qt::LeftButton)
        && (event->pos() - m_dragStartPosition).manhattanLength() > QApplication::startDragDistance()) {
        // The distance is the sum of the horizontal and vertical offsets. With a start distance of
        // 10, a move of 6 right and 4 down gives 10 and is still a click, while 6 and 5 give 11
        // and start the drag.
        performDrag();
    }
}

void MainPaneListWidget::performDrag()
{
    QListWidgetItem const* const item = currentItem();
    if (!item) {
        return;
    }
    std::unique_ptr<QMimeData> data = browserdrop::DragData(*item);
    // Null data means that this item cannot be dragged, and the gesture ends here.
    if (!data) {
        return;
    }
    // Qt deletes the drag once it has ended.
    auto* const drag = new QDrag(this);
    // The drag takes ownership of the data, hence the release; keeping it in the unique_ptr as
    // well would delete it twice.
    drag->setMimeData(data.release());
    drag->setPixmap(QPixmap(item->type() == FolderType ? QStringLiteral(":icons/32x32/folder.png")
                                                       : QStringLiteral(":icons/32x32/document_empty.png")));
    // The item leaves when the window hears that the move was made.
    drag->exec(Qt::MoveAction);
}

void MainPaneListWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // At this point only the data and the proposed action are judged. The place is left to
    // dragMoveEvent, because Qt sends no move events to a widget that ignored the enter event.
    if (browserdrop::MainPaneTakesDrag(*event->mimeData(), event->proposedAction())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void MainPaneListWidget::dragMoveEvent(QDragMoveEvent* event)
{
    // Asked again at each move, since the answer also depends on the item under the cursor, which
    // is null over empty space.
    if (browserdrop::MainPaneTakesDragOver(*event->mimeData(), event->proposedAction(), itemAt(event->pos()))) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void MainPaneListWidget::dropEvent(QDropEvent* event)
{
    // The drop is decided anew from the data, its source, the action, the target item and the
    // user's id. An empty result refuses it, and no signal goes out.
    std::optional<browserdrop::Move> const move =
        browserdrop::MainPaneDrop(*event->mimeData(), browserdrop::SourceOf(event->source(), *this),
                                  event->proposedAction(), itemAt(event->pos()), TheRegistry::instance()->getUserId());
    if (!move) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (Document const* const document = std::get_if<Document>(&move->record)) {
        // With a folder id the move goes into that folder. Without one the overload without a
        // target is emitted, and the receiver has to tell the two apart.
        if (move->folderId) {
            emit moveDocument(*document, *move->folderId);
        } else {
            emit moveDocument(*document);
        }
    } else if (Folder const* const folder = std::get_if<Folder>(&move->record)) {
        if (move->folderId) {
            emit moveFolder(*folder, *move->folderId);
        } else {
            emit moveFolder(*folder);
        }
    }
}

void MainPaneListWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // A selected item whose row is hidden gets no menu at all, not even the creation menu, so that
    // nothing acts on an item the user cannot see.
    if (QListWidgetItem* const item = getSelectedListWidgetItem()) {
        if (!isRowHidden(row(item))) {
            showItemMenu(item, event->globalPos());
        }
    } else if (selectedItems().isEmpty()) {
        showCreationMenu(event->globalPos());
    }
}

void MainPaneListWidget::showItemMenu(QListWidgetItem* item, QPoint const& globalPos)
{
    // The actions are shared between menus, and an earlier menu for a key may have left Open
    // disabled. Without this reset it would stay disabled for the next folder.
    m_openItemAction->setEnabled(true);
    m_deleteItemAction->setEnabled(true);
    m_renameItemAction->setEnabled(true);
    m_openItemKeyringAction->setEnabled(true);

    QMenu menu(this);
    // One action stands for several operations, so it carries the opcode for this item's type. The
    // data must be set on each showing, or the opcode of the previous menu would be read back.
    auto const add = [&menu](QAction* action, common::Opcode opcode) {
        action->setData(opcode);
        menu.addAction(action);
    };
    switch (item->type()) {
    case FolderType:
        add(m_openItemAction, common::OpenFolderOp);
        menu.addSeparator();
        add(m_deleteItemAction, common::DeleteFolderOp);
        menu.addSeparator();
        add(m_renameItemAction, common::RenameFolderOp);
        menu.addSeparator();
        add(m_openItemKeyringAction, common::SelectFolderKeyOp);
        break;
    case FolderKeyType:
        ForRecord<FolderKey>(*item, [this](FolderKey const& key) {
            // A key without the view permission still shows Open in its menu, but greyed out.
            m_openItemAction->setEnabled(FolderKeyReader(key).permission(FolderKeyProxy::ViewFolderContents));
        });
        add(m_openItemAction, common::OpenFolderKeyOp);
        break;
    case DocumentType:
        add(m_openItemAction, common::OpenDocumentOp);
        menu.addSeparator();
        add(m_copyItemAction, common::CopyDocumentOp);
        menu.addSeparator();
        add(m_deleteItemAction, common::DeleteDocumentOp);
        menu.addSeparator();
        add(m_renameItemAction, common::RenameDocumentOp);
        menu.addSeparator();
        add(m_openItemKeyringAction, common::SelectDocumentKeyOp);
        break;
    case DocumentKeyType:
        ForRecord<DocumentKey>(*item, [this](DocumentKey const& key) {
            m_openItemAction->setEnabled(DocumentKeyReader(key).permission(DocumentKeyProxy::ViewDocumentContents));
        });
        add(m_openItemAction, common::OpenDocumentKeyOp);
        break;
    case GroupKeyType:
        add(m_openItemAction, common::OpenGroupKeyOp);
        break;
    case UserType:
        add(m_openItemAction, common::OpenUserOp);
        break;
    default:
        return;
    }

    // A reply may take the item away while the menu is open.
    QPersistentModelIndex const index(indexFromItem(item));
    // exec runs its own event loop, so replies are handled and rows may come and go before it
    // returns. The `item` pointer must not be used after it until it is fetched again.
    QAction const* const chosen = menu.exec(globalPos);
    if (!chosen || !index.isValid()) {
        return;
    }
    // The persistent index follows its row when others are inserted or removed above it, so this
    // is still the item the menu was opened for.
    item = itemFromIndex(index);
    // The opcodes only sort the choice into five operations. Each method called then looks at the
    // item's own type to pick the signal.
    switch (chosen->data().toUInt()) {
    case common::OpenFolderOp:
    case common::OpenFolderKeyOp:
    case common::OpenDocumentOp:
    case common::OpenDocumentKeyOp:
    case common::OpenGroupKeyOp:
    case common::OpenUserOp:
        openItem(item);
        break;
    case common::RenameFolderOp:
    case common::RenameDocumentOp:
        renameItem(item);
        break;
    case common::CopyDocumentOp:
        copyItem(item);
        break;
    case common::DeleteDocumentOp:
    case common::DeleteFolderOp:
        deleteItem(item);
        break;
    case common::SelectDocumentKeyOp:
    case common::SelectFolderKeyOp:
        openItemKeyring(item);
        break;
    default:
        break;
    }
}

void MainPaneListWidget::showCreationMenu(QPoint const& globalPos)
{
    QAction* const paste = windowAction("PasteItem");
    QAction* const newFolder = windowAction("NewFolder");
    QAction* const newDocument = windowAction("NewDocument");
    auto const enabled = [](QAction const* action) { return action && action->isEnabled(); };
    // An empty menu is not shown. An action that is missing from the window counts the same as a
    // disabled one.
    if (!enabled(paste) && !enabled(newFolder) && !enabled(newDocument)) {
        return;
    }
    QMenu menu(this);
    if (enabled(paste)) {
        menu.addAction(paste);
        menu.addSeparator();
    }
    if (enabled(newFolder)) {
        menu.addAction(newFolder);
    }
    if (enabled(newDocument)) {
        menu.addAction(newDocument);
    }
    // The chosen action triggers itself.
    menu.exec(globalPos);
}

QAction* MainPaneListWidget::windowAction(char const* key) const
{
    // Actions are matched by their visible text, so both sides must use the same key and
    // translation context. The search covers all descendants of the parent widget and takes the
    // first match; callers must expect null.
    QString const text = QCoreApplication::translate("DocumentBrowserView", key);
    for (QAction* const action : m_parentWidget->findChildren<QAction*>()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}
