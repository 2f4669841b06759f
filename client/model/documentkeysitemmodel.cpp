#include "model/documentkeysitemmodel.h"

#include "model/keylistrow.h"
#include "model/treeitem.h"

#include "core/proxy/documentkeyreader.h"
#include "core/proxy/documentkeyvalidator.h"
#include "gui/log/logger.h"

namespace {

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
    , m_permissionTexts(keylistrow::PermissionTexts(Permissions()))
{
    setHeaderTexts(keylistrow::HeaderTexts({QObject::tr("Document"), QObject::tr("Owner"), QObject::tr("Version")}));
    QUORVANE_ASSERT(columnCount() == ColumnCount);
}

DocumentKeysItemModel::~DocumentKeysItemModel() = default;

void DocumentKeysItemModel::sort(int, Qt::SortOrder)
{
}

std::unique_ptr<TreeItem> DocumentKeysItemModel::createRowItem() const
{
    return keylistrow::BlankRow(Columns, m_permissionTexts);
}

void DocumentKeysItemModel::InitializeTreeItemFromDocumentKey(TreeItem& item, DocumentKey const& key)
{
    keylistrow::FillRow<DocumentKeyReader, DocumentKeyValidator>(item, Columns, key, key.document_key_document_name(),
                                                                 Permissions());
    item.setData(keyrowcells::CellText(DocumentKeyReader(key).documentRevisionDisplay()), VersionColumn,
                 Qt::DisplayRole);
}

void DocumentKeysItemModel::InitializeDocumentKeyFromTreeItem(DocumentKey& key, TreeItem const& item)
{
    keylistrow::KeyFromRow(key, item);
}

DocumentKeysItemProxyModel::DocumentKeysItemProxyModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

DocumentKeysItemProxyModel::~DocumentKeysItemProxyModel() = default;
