/*
 * Lists folder keys through the same keylistrow code as the document keys, giving it the folder's
 * reader, validator, name field and permissions. The constructor builds one blank row,
 * createRowItem stamps new rows from it, and a fill then replaces their cells. Rows filled from a
 * reply entry share the model's lists, while the static conversion works without a model and
 * shares none.
 */
#include "model/folderkeysitemmodel.h"

#include "model/keylistrow.h"
#include "model/treeitem.h"

#include "core/proxy/folderkeyreader.h"
#include "core/proxy/folderkeyvalidator.h"
#include "gui/log/logger.h"

namespace {

// The blank row and both fills must use this same layout, or cells would be written to columns the
// blank row made for something else.
keylistrow::Layout const FolderKeyRowLayout{FolderKeysItemModel::ColumnCount, FolderKeysItemModel::ActiveColumn,
                                            FolderKeysItemModel::HoursColumn};

keyrowcells::PermissionRows const& FolderKeyPermissions()
{
    // The blank row and both fills take their permissions from this list, so a permission added
    // here reaches them all.
    static keyrowcells::PermissionRows const rows{
        {FolderKeyProxy::ViewFolderContents, QT_TRANSLATE_NOOP("QObject", "PermissionViewFolderContents")},
        {FolderKeyProxy::SearchFolderContents, QT_TRANSLATE_NOOP("QObject", "PermissionSearchFolderContents")}};
    return rows;
}

} // namespace

FolderKeysItemModel::FolderKeysItemModel(QObject* parent)
    : AbstractItemModel(parent)
    , m_cells(keylistrow::BlankRow(FolderKeyRowLayout, keylistrow::PermissionTexts(FolderKeyPermissions())))
{
    // The two headings given here and those HeaderTexts adds must come to ColumnCount, the width
    // the blank row is built with.
    setHeaderTexts(keylistrow::HeaderTexts({QObject::tr("Folder"), QObject::tr("Owner")}));
    QUORVANE_ASSERT(columnCount() == ColumnCount);
}

FolderKeysItemModel::~FolderKeysItemModel() = default;

std::unique_ptr<TreeItem> FolderKeysItemModel::createRowItem() const
{
    return m_cells.blank().stamp();
}

void FolderKeysItemModel::InitializeTreeItemFromFolderKey(TreeItem& item, FolderKey const& key)
{
    keylistrow::FillRow<FolderKeyReader, FolderKeyValidator>(item, FolderKeyRowLayout, key, PackedRecordVariant(key),
                                                             &FolderKey::folder_key_folder_name, FolderKeyPermissions(),
                                                             nullptr);
}

void FolderKeysItemModel::fillRow(int row, std::string_view entry, FolderKey& key)
{
    // Reads the entry into key before the fill uses it; the caller's key therefore holds this
    // row's data afterwards, until the next call replaces it.
    QVariant const packed = keylistrow::ReadEntry(entry, key);
    keylistrow::FillRow<FolderKeyReader, FolderKeyValidator>(*invisibleRootItem()->getChild(row), FolderKeyRowLayout,
                                                             key, packed, &FolderKey::folder_key_folder_name,
                                                             FolderKeyPermissions(), &m_cells);
}

void FolderKeysItemModel::InitializeFolderKeyFromTreeItem(FolderKey& key, TreeItem const& item)
{
    keylistrow::KeyFromRow(key, item);
}

FolderKeysItemProxyModel::FolderKeysItemProxyModel(QObject* parent)
    : TextSortProxyModel(parent)
{
}

FolderKeysItemProxyModel::~FolderKeysItemProxyModel() = default;
