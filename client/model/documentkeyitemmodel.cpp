/*
 * Turns document keys into tree rows and back, keeping the whole key in the row beside the cells
 * made from it. insertRows gets a blank row with its permission rows from createRowItem, and
 * fillRow or the static conversion then fills it. The way back starts from the stored key and lays
 * the state of the cells over it, so key fields without a cell survive the round trip. One
 * permission list serves the blank row, the filling and the way back.
 */
#include "model/documentkeyitemmodel.h"

#include "model/keyrowcells.h"
#include "model/treeitem.h"

#include "core/proxy/documentkeyreader.h"
#include "core/proxy/documentkeywriter.h"
#include "gui/lib/itemdata.h"
#include "gui/log/logger.h"

namespace {
// The permission rows under "Permissions", in the order they are shown.
keyrowcells::PermissionRows const& DocumentPermissionRows()
{
    // Built on the first call and shared afterwards. The texts are only marked for translation
    // here, under the context QObject, which the later lookup has to name as well.
    static const keyrowcells::PermissionRows rows{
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

DocumentKeyItemModel::DocumentKeyItemModel(QObject* parent)
    : AbstractItemModel(parent)
    , m_cells(keyrowcells::KeyRow(
          ExpirationColumn + 1, ActiveColumn, keyrowcells::TranslatedPermissionTexts(DocumentPermissionRows())))
{
    // Two headings of its own and 24 from DescriptorHeaderTexts make the 26 columns that end with
    // ExpirationColumn, which is 25. A new enum value needs a heading too, or the counts part.
    setHeaderTexts(QStringList{tr("User"), tr("Version")} + keyrowcells::DescriptorHeaderTexts());
    QUORVANE_ASSERT(columnCount() == ExpirationColumn + 1);
}

DocumentKeyItemModel::~DocumentKeyItemModel() = default;

void DocumentKeyItemModel::sort(int /*column*/, Qt::SortOrder /*order*/)
{
}

std::unique_ptr<TreeItem> DocumentKeyItemModel::createRowItem() const
{
    return m_cells.blank().stamp();
}

void DocumentKeyItemModel::InitializeTreeItemFromDocumentKey(TreeItem& item, DocumentKey const& documentKey)
{
    // FillRow empties the key it is given, so the caller's constant key is copied first.
    DocumentKey copy(documentKey);
    FillRow(item, copy, nullptr);
}

void DocumentKeyItemModel::fillRow(int row, DocumentKey&& documentKey)
{
    // The row must have been inserted before, as its item is dereferenced at once.
    FillRow(*invisibleRootItem()->getChild(row), documentKey, &m_cells);
}

void DocumentKeyItemModel::FillRow(TreeItem& item, DocumentKey& documentKey, SharedKeyCells* shared)
{
    QVariant const record = keyrowcells::TakenRecord(documentKey);
    item.setData(record, DocumentKeyRole);
    // From here on the key is read from the record: TakenRecord has emptied documentKey, and a
    // reader on that would find nothing to show.
    const DocumentKeyReader reader(keyrowcells::HeldRecord<DocumentKey>(record));
    keyrowcells::SetTextCell(item, VersionColumn, reader.documentRevisionDisplay(), shared);
    // The raw revision lies in the same cell under its own role, because the way back needs the
    // exact value and not the text made for display.
    keyrowcells::SetTextCell(item, VersionColumn, reader.documentRevision(), shared, DocumentRevisionRole);
    keyrowcells::SetKeyCells(item, reader, UserColumn, ActiveColumn, HoursColumn, DocumentPermissionRows(), shared);
}

void DocumentKeyItemModel::InitializeDocumentKeyFromTreeItem(DocumentKey& documentKey, TreeItem const& item)
{
    // A row that was never filled holds no key, and the conversion then starts from an empty one.
    documentKey = RecordFromVariant<DocumentKey>(item.getData(DocumentKeyRole)).value_or(DocumentKey());
    DocumentKeyWriter writer(documentKey);
    const QString revision = item.getData(VersionColumn, DocumentRevisionRole).toString();
    // A key stored without a revision keeps it absent rather than sending an
    // empty one.
    if (!revision.isEmpty() || documentKey.has_document_key_document_revision()) {
        writer.setDocumentRevision(revision.toStdString());
    }
    keyrowcells::WriteKeyCells(writer, item, ActiveColumn, DocumentPermissionRows());
}
