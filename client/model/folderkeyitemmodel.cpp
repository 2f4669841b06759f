/*
 * Keeps each folder key whole in its row and shows parts of it as cells. A new row starts as a
 * stamp of the model's blank row, is filled through FillRow, and is turned back by writing the
 * ticked state over the stored key. Both public ways of filling end in FillRow, which consumes the
 * key it gets.
 */
#include "model/folderkeyitemmodel.h"

#include "model/keyrowcells.h"
#include "model/treeitem.h"

#include "core/proxy/folderkeyreader.h"
#include "core/proxy/folderkeywriter.h"
#include "gui/lib/itemdata.h"
#include "gui/log/logger.h"

namespace {
// The permission rows under "Permissions", in the order they are shown.
keyrowcells::PermissionRows const& FolderPermissionRows()
{
    static const keyrowcells::PermissionRows rows{
        {FolderKeyProxy::ViewFolderContents, QT_TRANSLATE_NOOP("QObject", "PermissionViewFolderContents")},
        {FolderKeyProxy::SearchFolderContents, QT_TRANSLATE_NOOP("QObject", "PermissionSearchFolderContents")}};
    return rows;
}
} // namespace

FolderKeyItemModel::FolderKeyItemModel(QObject* parent)
    : AbstractItemModel(parent)
    , m_cells(keyrowcells::KeyRow(
          ExpirationColumn + 1, ActiveColumn, keyrowcells::TranslatedPermissionTexts(FolderPermissionRows())))
{
    // One heading of its own and 24 from DescriptorHeaderTexts make the 25 columns that end with
    // ExpirationColumn, which is 24.
    setHeaderTexts(QStringList{tr("User")} + keyrowcells::DescriptorHeaderTexts());
    QUORVANE_ASSERT(columnCount() == ExpirationColumn + 1);
}

FolderKeyItemModel::~FolderKeyItemModel() = default;

void FolderKeyItemModel::sort(int /*column*/, Qt::SortOrder /*order*/)
{
}

std::unique_ptr<TreeItem> FolderKeyItemModel::createRowItem() const
{
    return m_cells.blank().stamp();
}

void FolderKeyItemModel::InitializeTreeItemFromFolderKey(TreeItem& item, FolderKey const& folderKey)
{
    // The copy is what FillRow empties; the caller's key stays whole.
    FolderKey copy(folderKey);
    FillRow(item, copy, nullptr);
}

void FolderKeyItemModel::fillRow(int row, FolderKey&& folderKey)
{
    FillRow(*invisibleRootItem()->getChild(row), folderKey, &m_cells);
}

void FolderKeyItemModel::FillRow(TreeItem& item, FolderKey& folderKey, SharedKeyCells* shared)
{
    QVariant const record = keyrowcells::TakenRecord(folderKey);
    // The key is stored before any cell is written, and the reader below works on the stored
    // record because folderKey no longer holds the data.
    item.setData(record, FolderKeyRole);
    const FolderKeyReader reader(keyrowcells::HeldRecord<FolderKey>(record));
    keyrowcells::SetKeyCells(item, reader, UserColumn, ActiveColumn, HoursColumn, FolderPermissionRows(), shared);
}

void FolderKeyItemModel::InitializeFolderKeyFromTreeItem(FolderKey& folderKey, TreeItem const& item)
{
    folderKey = RecordFromVariant<FolderKey>(item.getData(FolderKeyRole)).value_or(FolderKey());
    FolderKeyWriter writer(folderKey);
    // Only what a user can tick is written back; hours, region, duration and expiration keep the
    // values of the stored key.
    keyrowcells::WriteKeyCells(writer, item, ActiveColumn, FolderPermissionRows());
}
