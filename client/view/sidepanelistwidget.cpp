/*
 * Runs a list of shortcuts that starts with two fixed entries, the home folder and the home
 * groups. The type of an item says which kind of record it carries; a click reads that record back
 * and emits a selection signal, then an opening one. Shortcuts are looked up through m_items,
 * which works on this very list. Drags can only come in: the browserdrop functions judge them, and
 * an accepted drop ends in a signal, so the move itself is left to the receiver.
 */
#include "view/sidepanelistwidget.h"

#include "view/documentbrowserdrop.h"

#include "core/lib/registry.h"
#include "core/lib/timezonedatabase.h"
#include "core/proxy/folderkeyvalidator.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QIcon>

#include <memory>
#include <optional>

SidePaneListWidget::SidePaneListWidget(QWidget* parent)
    : AbstractSidePaneListWidget(parent)
    , m_items(*this)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(false);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemClicked, this, &SidePaneListWidget::open);

    Folder home;
    // Folder id 0 with the user's own id stands for the home folder. The user id is read once,
    // here, so the registry must know the user before the pane is built.
    home.set_folder_id(0);
    home.set_folder_user_id(TheRegistry::instance()->getUserId());
    home.set_folder_parent_id(0);
    auto homeFolder = std::make_unique<QListWidgetItem>(
        QIcon(":icons/32x32/home.png"), QCoreApplication::translate("QObject", "HomeFolder"), nullptr, HomeFolderType);
    // The record is attached while the unique_ptr still owns the item; release() then hands the
    // item to the list, which deletes it in the end.
    SetItemRecord(*homeFolder, home);
    addItem(homeFolder.release());
    addItem(new QListWidgetItem(QIcon(":icons/32x32/houses.png"), QCoreApplication::translate("QObject", "HomeGroups"),
                                nullptr, HomeGroupsType));
}

SidePaneListWidget::~SidePaneListWidget() = default;

// An item whose record cannot be read back emits nothing, neither the selection nor the opening.
void SidePaneListWidget::open(QListWidgetItem* item)
{
    if (!item) {
        return;
    }
    switch (item->type()) {
    case HomeFolderType:
        if (std::optional<Folder> const home = ItemRecord<Folder>(*item)) {
            emit folderShortcutItemSelected(*home);
            emit openHomeFolder();
        }
        break;
    case FolderType:
        if (std::optional<Folder> const folder = ItemRecord<Folder>(*item)) {
            emit folderShortcutItemSelected(*folder);
            emit openFolder(*folder);
        }
        break;
    case FolderKeyType:
        if (std::optional<FolderKey> const folderKey = ItemRecord<FolderKey>(*item)) {
            emit folderKeyShortcutItemSelected(*folderKey);
            emit openFolderKey(*folderKey);
        }
        break;
    case HomeGroupsType:
        // The home groups entry carries no record, so an empty GroupKey stands in for it.
        emit groupKeyItemSelected(GroupKey());
        emit openHomeGroups();
        break;
    case GroupKeyType:
        if (std::optional<GroupKey> const groupKey = ItemRecord<GroupKey>(*item)) {
            emit groupKeyItemSelected(*groupKey);
            emit openGroupKey(*groupKey);
        }
        break;
    case UserType:
        if (std::optional<User> const user = ItemRecord<User>(*item)) {
            emit userItemSelected(*user);
            emit openUser(*user);
        }
        break;
    default:
        break;
    }
}

template <typename Record>
void SidePaneListWidget::addShortcutItem(Record const& record)
{
    // Making the item current does not open it, because open() is connected to itemClicked, which
    // setCurrentItem does not emit.
    setCurrentItem(m_items.findOrAppend(record));
}

void SidePaneListWidget::addFolderShortcutItem(Folder const& folder)
{
    addShortcutItem(folder);
}

void SidePaneListWidget::addGroupKeyShortcutItem(GroupKey const& groupKey)
{
    addShortcutItem(groupKey);
}

void SidePaneListWidget::addUserShortcutItem(User const& user)
{
    addShortcutItem(user);
}

void SidePaneListWidget::addFolderKeyShortcutItem(FolderKey const& folderKey)
{
    addShortcutItem(folderKey);
}

void SidePaneListWidget::updateFolderKeyShortcutItem(FolderKey const& folderKey)
{
    // Looked up by the folder's id rather than by anything of the key itself, so another key to
    // the same folder reaches the same shortcut. A key without a shortcut adds none.
    QListWidgetItem* const item = m_items.find<FolderKey>(folderKey.folder_key_folder_id());
    if (!item) {
        return;
    }
    unsigned const conditions =
        FolderKeyValidator(folderKey, TheTimeZoneDatabase::instance()->getTimeZoneDatabase()).conditions();
    // The conditions are bits, and a single one from the unusable set is enough to drop the
    // shortcut. Deleting the item also takes it out of the list; otherwise it keeps its place and
    // gets the new record.
    if ((conditions & UnusableKeyConditions) != 0) {
        delete item;
    } else {
        SetItemRecord(*item, folderKey);
    }
}

void SidePaneListWidget::renameFolderShortcutItem(Folder const& folder)
{
    m_items.rename(folder);
}

void SidePaneListWidget::removeFolderShortcutItem(Folder const& folder)
{
    // Deleting null does nothing, so a folder without a shortcut needs no check.
    delete m_items.find<Folder>(folder.folder_id());
}

QModelIndex SidePaneListWidget::moveCursor(CursorAction, Qt::KeyboardModifiers)
{
    // With an invalid index the view leaves the current item alone, so the arrow keys do not move
    // through the list.
    return QModelIndex();
}

void SidePaneListWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepting the event without showing anything keeps it from going on to the parent widget.
    event->accept();
}

void SidePaneListWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // On entry the item under the pointer is not asked about; dragMoveEvent judges it afresh as
    // the pointer moves.
    if (browserdrop::SidePaneTakesDrag(*event->mimeData(), browserdrop::SourceOf(event->source(), *this),
                                       event->proposedAction())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void SidePaneListWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (browserdrop::SidePaneTakesDragOver(*event->mimeData(), browserdrop::SourceOf(event->source(), *this),
                                           event->proposedAction(), itemAt(event->pos()))) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void SidePaneListWidget::dropEvent(QDropEvent* event)
{
    std::optional<browserdrop::Move> const move =
        browserdrop::SidePaneDrop(*event->mimeData(), browserdrop::SourceOf(event->source(), *this),
                                  event->proposedAction(), itemAt(event->pos()), TheRegistry::instance()->getUserId());
    // Every drop the side pane takes names its target folder.
    if (!move || !move->folderId) {
        event->ignore();
        return;
    }
    // Accepted before the signal goes out, so this tells the drag source that the drop was taken,
    // not that the move succeeded.
    event->acceptProposedAction();
    if (Document const* const document = std::get_if<Document>(&move->record)) {
        emit moveDocument(*document, *move->folderId);
    } else if (Folder const* const folder = std::get_if<Folder>(&move->record)) {
        emit moveFolder(*folder, *move->folderId);
    }
}
