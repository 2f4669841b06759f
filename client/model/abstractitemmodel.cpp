/*
 * Presents a tree of TreeItems to Qt views by storing a row's item pointer in the indexes it hands
 * out and reading it back in itemFromIndex. An invalid index stands for the hidden root, so the
 * same code serves top-level rows, child rows and the header, whose texts are the root's own
 * columns. Changes of structure run between Qt's begin and end calls, while changes of content are
 * announced with dataChanged; views and proxies stay in step only if both are kept up.
 */
#include "model/abstractitemmodel.h"

#include "model/treeitem.h"

#include "gui/log/logger.h"

AbstractItemModel::AbstractItemModel(QObject* parent)
    : QAbstractItemModel(parent)
    , m_rootItem(std::make_unique<TreeItem>())
{
}

// Defined here, where TreeItem is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete the root.
AbstractItemModel::~AbstractItemModel() = default;

TreeItem* AbstractItemModel::invisibleRootItem() const
{
    return m_rootItem.get();
}

QModelIndex AbstractItemModel::index(int row, int column, QModelIndex const& parent) const
{
    if (row < 0 || column < 0 || (parent.isValid() && parent.column() != 0)) {
        return QModelIndex();
    }
    TreeItem* child = itemFromIndex(parent)->getChild(row);
    if (child == nullptr) {
        return QModelIndex();
    }
    return createIndex(row, column, child);
}

QModelIndex AbstractItemModel::parent(QModelIndex const& index) const
{
    if (!index.isValid()) {
        return QModelIndex();
    }
    TreeItem* parentItem = itemFromIndex(index)->getParent();
    // A top-level row hangs under the root, which has no index of its own, so its parent has to
    // look invalid to the views.
    if (parentItem == nullptr || parentItem == m_rootItem.get()) {
        return QModelIndex();
    }
    int const row = parentItem->getRow();
    QUORVANE_ASSERT(row >= 0);
    // Column 0 is fixed because index() gives children only under that column; any other value
    // would name a parent that reports no rows.
    return createIndex(row, 0, parentItem);
}

int AbstractItemModel::rowCount(QModelIndex const& parent) const
{
    // Child rows hang under column 0 only: index() gives no child of another
    // column, so no rows are counted there either.
    if (parent.isValid() && parent.column() != 0) {
        return 0;
    }
    return itemFromIndex(parent)->getChildCount();
}

int AbstractItemModel::columnCount(QModelIndex const& parent) const
{
    if (parent.isValid() && parent.column() != 0) {
        return 0;
    }
    return itemFromIndex(parent)->getColumnCount();
}

QVariant AbstractItemModel::data(QModelIndex const& index, int role) const
{
    if (!index.isValid()) {
        return QVariant();
    }
    return itemFromIndex(index)->getData(index.column(), role);
}

bool AbstractItemModel::setData(QModelIndex const& index, QVariant const& value, int role)
{
    if (!index.isValid()) {
        return false;
    }
    itemFromIndex(index)->setData(value, index.column(), role);
    emit dataChanged(index, index, {});
    return true;
}

QVariant AbstractItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) {
        return QVariant();
    }
    return m_rootItem->getData(section, role);
}

bool AbstractItemModel::insertRows(int row, int count, QModelIndex const& parent)
{
    TreeItem* parentItem = itemFromIndex(parent);
    QUORVANE_ASSERT(row >= 0 && row <= parentItem->getChildCount());
    QUORVANE_ASSERT(count >= 1);
    // Qt wants this call before the tree changes and counts the last new row in: two rows inserted
    // at 3 are announced as 3 to 4.
    beginInsertRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<TreeItem> item =
            parentItem == m_rootItem.get() ? createRowItem() : std::make_unique<TreeItem>();
        // The item leaves its unique_ptr here, so the parent item has to hold it from now on.
        parentItem->insertChild(row + i, item.release());
    }
    endInsertRows();
    return true;
}

bool AbstractItemModel::insertColumns(int column, int count, QModelIndex const& parent)
{
    TreeItem* parentItem = itemFromIndex(parent);
    QUORVANE_ASSERT(column >= 0 && column <= parentItem->getColumnCount());
    QUORVANE_ASSERT(count >= 1);
    beginInsertColumns(parent, column, column + count - 1);
    for (int i = 0; i < count; ++i) {
        parentItem->insertDatumList(column + i, DatumList());
    }
    endInsertColumns();
    return true;
}

bool AbstractItemModel::removeRows(int row, int count, QModelIndex const& parent)
{
    TreeItem* parentItem = itemFromIndex(parent);
    QUORVANE_ASSERT(row >= 0 && row < parentItem->getChildCount());
    // The subtraction cannot overflow, however large count is: with 5 children and row 3, at most
    // 2 rows may go.
    QUORVANE_ASSERT(count >= 1 && count <= parentItem->getChildCount() - row);
    beginRemoveRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i) {
        // The rows behind move up after each removal, so the same position is used again: taking 2
        // rows at 3 removes the old rows 3 and 4.
        parentItem->removeChild(row);
    }
    endRemoveRows();
    return true;
}

bool AbstractItemModel::removeColumns(int column, int count, QModelIndex const& parent)
{
    TreeItem* parentItem = itemFromIndex(parent);
    int const columns = parentItem->getColumnCount();
    QUORVANE_ASSERT(column >= 0 && column < columns);
    QUORVANE_ASSERT(count >= 1 && column + count <= columns);
    beginRemoveColumns(parent, column, column + count - 1);
    for (int i = 0; i < count; ++i) {
        parentItem->removeDatumList(column);
    }
    endRemoveColumns();
    return true;
}

Qt::ItemFlags AbstractItemModel::flags(QModelIndex const& index) const
{
    if (!index.isValid()) {
        return Qt::ItemFlags();
    }
    return itemFromIndex(index)->getFlags(index.column());
}

TreeItem* AbstractItemModel::itemFromIndex(QModelIndex const& index) const
{
    if (!index.isValid()) {
        return m_rootItem.get();
    }
    auto* item = static_cast<TreeItem*>(index.internalPointer());
    QUORVANE_ASSERT(item != nullptr);
    return item;
}

QModelIndex AbstractItemModel::ancestor(QModelIndex const& index) const
{
    if (!index.isValid()) {
        return QModelIndex();
    }
    QModelIndex current = index;
    // Climbs until parent() gives an invalid index, so current ends one step below the root. From
    // a permission row under the "Permissions" row of key row 4, this takes two steps and ends at
    // row 4, column 0.
    for (QModelIndex up = parent(current); up.isValid(); up = parent(current)) {
        current = up;
    }
    QUORVANE_ASSERT(current.isValid());
    return current;
}

int AbstractItemModel::rowAncestor(QModelIndex const& index) const
{
    const QModelIndex top = ancestor(index);
    return top.isValid() ? top.row() : -1;
}

bool AbstractItemModel::setFlags(QModelIndex const& index, Qt::ItemFlags const& flags)
{
    if (!index.isValid()) {
        return false;
    }
    itemFromIndex(index)->setFlags(flags, index.column());
    emit dataChanged(index, index, {});
    return true;
}

void AbstractItemModel::notifyRowChanged(int row)
{
    QUORVANE_ASSERT(row >= 0 && row < rowCount());
    int const lastColumn = columnCount() - 1;
    if (lastColumn >= 0) {
        emit dataChanged(index(row, 0), index(row, lastColumn), {});
    }
    notifyChildrenChanged(index(row, 0));
}

void AbstractItemModel::notifyChildrenChanged(QModelIndex const& parent)
{
    int const rows = rowCount(parent);
    int const lastColumn = columnCount(parent) - 1;
    // Ends the recursion at a row without children. A level whose parent has no columns is left
    // out together with everything below it.
    if (rows == 0 || lastColumn < 0) {
        return;
    }
    // One signal covers a whole block of siblings, but its range lies under a single parent, so
    // the loop announces each row's children separately.
    emit dataChanged(index(0, 0, parent), index(rows - 1, lastColumn, parent), {});
    for (int row = 0; row < rows; ++row) {
        notifyChildrenChanged(index(row, 0, parent));
    }
}

std::unique_ptr<TreeItem> AbstractItemModel::createRowItem() const
{
    return std::make_unique<TreeItem>();
}

void AbstractItemModel::setHeaderTexts(QStringList const& texts)
{
    for (QString const& text : texts) {
        m_rootItem->appendDatumList(DatumList{Datum{Qt::DisplayRole, text}});
    }
    // Holds only if the root had no columns before, so this is called once per model: three texts
    // given twice would leave 6 columns against 3.
    QUORVANE_ASSERT(m_rootItem->getColumnCount() == texts.size());
}
