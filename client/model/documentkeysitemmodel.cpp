/*
 * Shows keys in a read-only list, one tree row per key, leaving most of the work to the key list
 * code in keylistrow. A reply entry is first read into a key; the key then supplies the cells,
 * while its packed form goes along to be kept in the row. Both ways of filling a row meet in
 * FillDocumentKeyRow and differ only in where the packed form comes from and whether cells share
 * the model's lists. The proxy adds nothing to TextSortProxyModel but its own type.
 */
#include "model/documentkeysitemmodel.h"

#include "model/keylistrow.h"
#include "model/treeitem.h"

#include "core/proxy/documentkeyreader.h"
#include "core/proxy/documentkeyvalidator.h"
#include "gui/log/logger.h"

namespace {

// Tells the shared code where this list's cells lie. ActiveColumn is 3 and HoursColumn 23, with
// the twelve months and seven weekdays at 4 to 22 between them, so an enum value put in there
// would break the run.
keylistrow::Layout const Columns{DocumentKeysItemModel::ColumnCount, DocumentKeysItemModel::ActiveColumn,
                                 DocumentKeysItemModel::HoursColumn};

// The permission rows under "Permissions", in the keyrings' order.
keyrowcells::PermissionRows const& Permissions()
{
    static keyrowcells::PermissionRows const rows{
        {DocumentKeyProxy::ViewDocumentContents, QT_TRANSLATE_NOOP("QObject", "PermissionViewDocumentContents")},
        {DocumentKeyProxy::UpdateDocument, QT_TRANSLATE_NOOP("QObject", "PermissionUpdateDocument")},
        {DocumentKeyProxy::CopyDocumentContentsFromClipboard,
         QT_TRANSLATE_NOOP("QObject", "PermissionCopyDocumentContentsFromClipboard")},
        {DocumentKeyProxy::CopyDocumentContentsToClipboard,
         QT_TRANSLATE_NOOP("QObject", "PermissionCopyDocumentContentsToClipboard")},
        {DocumentKeyProxy::ExportDocumentContentsToTextFile,
         QT_TRANSLATE_NOOP("QObject", "PermissionExportDocumentContentsToTextFile")},
        {DocumentKeyProxy::ExportDocumentContentsToPdfFile,
         QT_TRANSLATE_NOOP("QObject", "PermissionExportDocumentContentsToPdfFile")},
        {DocumentKeyProxy::PrintDocumentContents, QT_TRANSLATE_NOOP("QObject", "PermissionPrintDocumentContentsFile")},
        {DocumentKeyProxy::SearchDocumentContents, QT_TRANSLATE_NOOP("QObject", "PermissionSearchDocumentContents")}};
    return rows;
}

} // namespace

DocumentKeysItemModel::DocumentKeysItemModel(QObject* parent)
    : AbstractItemModel(parent)
    , m_cells(keylistrow::BlankRow(Columns, keylistrow::PermissionTexts(Permissions())))
{
    // The three headings given here come first and HeaderTexts has to add 25 more, since
    // ColumnCount is 28.
    setHeaderTexts(keylistrow::HeaderTexts({QObject::tr("Document"), QObject::tr("Owner"), QObject::tr("Version")}));
    QUORVANE_ASSERT(columnCount() == ColumnCount);
}

DocumentKeysItemModel::~DocumentKeysItemModel() = default;

void DocumentKeysItemModel::sort(int, Qt::SortOrder)
{
}

std::unique_ptr<TreeItem> DocumentKeysItemModel::createRowItem() const
{
    return m_cells.blank().stamp();
}

namespace {

void FillDocumentKeyRow(TreeItem& item, DocumentKey const& key, QVariant const& packed, SharedKeyCells* shared)
{
    keylistrow::FillRow<DocumentKeyReader, DocumentKeyValidator>(
        item, Columns, key, packed, &DocumentKey::document_key_document_name, Permissions(), shared);
    // The shared layout has no place for a version, so this cell is written separately, from the
    // same key.
    keyrowcells::SetTextCell(item, DocumentKeysItemModel::VersionColumn,
                             DocumentKeyReader(key).documentRevisionDisplay(), shared);
}

} // namespace

void DocumentKeysItemModel::InitializeTreeItemFromDocumentKey(TreeItem& item, DocumentKey const& key)
{
    // There is no reply entry here whose bytes the row could keep, so the key is packed anew.
    FillDocumentKeyRow(item, key, PackedRecordVariant(key), nullptr);
}

void DocumentKeysItemModel::fillRow(int row, std::string_view entry, DocumentKey& key)
{
    // This has to come first: it reads the entry into key, from which the cells are made. Filling
    // before it would show the key left over from the previous row.
    QVariant const packed = keylistrow::ReadEntry(entry, key);
    FillDocumentKeyRow(*invisibleRootItem()->getChild(row), key, packed, &m_cells);
}

void DocumentKeysItemModel::InitializeDocumentKeyFromTreeItem(DocumentKey& key, TreeItem const& item)
{
    keylistrow::KeyFromRow(key, item);
}

DocumentKeysItemProxyModel::DocumentKeysItemProxyModel(QObject* parent)
    : TextSortProxyModel(parent)
{
}

DocumentKeysItemProxyModel::~DocumentKeysItemProxyModel() = default;
