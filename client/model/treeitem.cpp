/*
 * Keeps a tree of items, each with one list of role and value pairs per column and, once written,
 * one more list for the item as a whole. That extra list sits last in the same vector as the
 * columns, so column access is bounded by getColumnCount, not by the vector's size. A parent owns
 * its children: insertChild links them, and removeChild or the parent's destructor deletes them.
 * Lists are implicitly shared between items until one is written.
 */
#include "model/treeitem.h"

#include "gui/log/logger.h"

#include <utility>

namespace {

QVariant FindDatum(DatumList const& list, int role)
{
    for (Datum const& datum : list) {
        if (datum.role == role) {
            return datum.value;
        }
    }
    return QVariant();
}

// The list of an item without data of its own.
DatumList const& NoData()
{
    // Static, so that the reference getDatumList hands out outlives the call.
    static DatumList const none;
    return none;
}

} // namespace

// Replaces the value of a role already present and appends otherwise, so writing never adds a
// second pair for a role. The loop is over a non-const list and detaches it from other holders
// even before a match is found.
void StoreDatum(DatumList& list, QVariant const& value, int role)
{
    for (Datum& datum : list) {
        if (datum.role == role) {
            datum.value = value;
            return;
        }
    }
    list.append(Datum{role, value});
}

bool SameData(DatumList const& one, DatumList const& other)
{
    if (one.size() != other.size()) {
        return false;
    }
    // Lists that share their pairs, as a row stamped from a prototype does.
    if (one.constData() == other.constData()) {
        return true;
    }
    for (int index = 0; index < one.size(); ++index) {
        QVariant const& value = one.at(index).value;
        QVariant const& otherValue = other.at(index).value;
        // Types are compared first because QVariant's own comparison may convert: int 1 and double
        // 1.0 can compare equal.
        if (one.at(index).role != other.at(index).role || value.userType() != otherValue.userType()
            || value != otherValue) {
            return false;
        }
    }
    return true;
}

TreeItem::TreeItem() = default;

TreeItem::TreeItem(QVector<DatumList> datumLists)
    : m_lists(std::move(datumLists))
{
}

// Deletes the whole subtree, but does not take this item out of its parent's list; removeChild
// does that before deleting.
TreeItem::~TreeItem()
{
    qDeleteAll(m_children);
}

TreeItem* TreeItem::getParent() const
{
    return m_parent;
}

QList<TreeItem*> const& TreeItem::getChildren() const
{
    return m_children;
}

DatumList const& TreeItem::getDatumList() const
{
    return m_hasOwnData ? m_lists.constLast() : NoData();
}

QVector<DatumList> TreeItem::getDatumLists() const
{
    // Without own data the vector is returned still sharing its block, which lets callers
    // recognise it by address; with own data, the columns are copied into a new vector.
    return m_hasOwnData ? m_lists.mid(0, getColumnCount()) : m_lists;
}

int TreeItem::getColumnCount() const
{
    // With three columns and own data the vector holds four lists: the count is 3, and index 3 is
    // the own data.
    return m_lists.size() - (m_hasOwnData ? 1 : 0);
}

DatumList const& TreeItem::getColumnList(int column) const
{
    QUORVANE_ASSERT(column >= 0 && column < getColumnCount());
    return m_lists.at(column);
}

// Gives -1 for top-level items as well as for the root: the third top-level item yields -1, while
// its second child yields 1. getRow gives the place on any level below the root.
int TreeItem::getIndex() const
{
    if (m_parent == nullptr || m_parent->m_parent == nullptr) {
        return -1;
    }
    int const index = m_parent->getRow();
    QUORVANE_ASSERT(index >= 0);
    return index;
}

int TreeItem::getRow() const
{
    if (m_parent == nullptr) {
        return -1;
    }
    QList<TreeItem*> const& siblings = m_parent->m_children;
    // The hint goes stale when siblings are inserted or removed before this item. If row 2 goes,
    // an item hinted at 5 is now at 4; the check fails, and the linear search finds 4 and stores
    // it.
    if (m_rowHint >= siblings.size() || siblings.at(m_rowHint) != this) {
        m_rowHint = siblings.indexOf(const_cast<TreeItem*>(this));
    }
    return m_rowHint;
}

QVariant TreeItem::getData(int role) const
{
    return FindDatum(getDatumList(), role);
}

QVariant TreeItem::getData(int column, int role) const
{
    if (column < 0 || column >= getColumnCount()) {
        return QVariant();
    }
    return FindDatum(m_lists.at(column), role);
}

void TreeItem::setData(QVariant const& value, int role)
{
    // The first write of own data adds the extra last list; columns keep their indexes.
    if (!m_hasOwnData) {
        m_lists.append(DatumList());
        m_hasOwnData = true;
    }
    StoreDatum(m_lists.last(), value, role);
}

void TreeItem::setData(QVariant const& value, int column, int role)
{
    if (column < 0 || column >= getColumnCount()) {
        return;
    }
    // Detaches this item's vector and then the one column's list, so items that shared them keep
    // the old value.
    StoreDatum(m_lists[column], value, role);
}

int TreeItem::getChildCount() const
{
    return m_children.size();
}

TreeItem* TreeItem::getChild(int index)
{
    return const_cast<TreeItem*>(static_cast<TreeItem const*>(this)->getChild(index));
}

Qt::ItemFlags TreeItem::getFlags(int column) const
{
    bool converted = false;
    const uint flags = getData(column, FlagsRole).toUInt(&converted);
    // A column without stored flags, or out of range, gets no flags at all, so it is not even
    // enabled.
    return converted ? Qt::ItemFlags(flags) : Qt::ItemFlags();
}

void TreeItem::setFlags(Qt::ItemFlags const& flags, int column)
{
    setData(QVariant(static_cast<uint>(flags)), column, FlagsRole);
}

void TreeItem::reserveChildren(int count)
{
    m_children.reserve(count);
}

TreeItem const* TreeItem::getChild(int index) const
{
    if (index < 0 || index >= m_children.size()) {
        return nullptr;
    }
    TreeItem const* child = m_children.at(index);
    QUORVANE_ASSERT(child != nullptr);
    return child;
}

// Takes ownership of an item that has no parent yet. Only the new child's hint is set; those of
// the siblings it pushes back are corrected when getRow next checks them.
bool TreeItem::insertChild(int index, TreeItem* item)
{
    QUORVANE_ASSERT(item != nullptr);
    QUORVANE_ASSERT(item->m_parent == nullptr);
    QUORVANE_ASSERT(index >= 0 && index <= m_children.size());
    m_children.insert(index, item);
    item->m_parent = this;
    item->m_rowHint = index;
    return true;
}

bool TreeItem::appendChild(TreeItem* item)
{
    return insertChild(m_children.size(), item);
}

bool TreeItem::removeChild(int index)
{
    QUORVANE_ASSERT(index >= 0 && index < m_children.size());
    // Unlinked before it is deleted, so the list never holds a dead pointer. The child's subtree
    // goes with it.
    TreeItem* child = m_children.takeAt(index);
    QUORVANE_ASSERT(child != nullptr);
    delete child;
    return true;
}

bool TreeItem::insertDatumList(int index, DatumList const& list)
{
    // An index equal to the column count is allowed and lands before the own data, which stays
    // last.
    QUORVANE_ASSERT(index >= 0 && index <= getColumnCount());
    m_lists.insert(index, list);
    return true;
}

bool TreeItem::appendDatumList(DatumList const& list)
{
    return insertDatumList(getColumnCount(), list);
}

bool TreeItem::setDatumList(int index, DatumList const& list)
{
    QUORVANE_ASSERT(index >= 0 && index < getColumnCount());
    m_lists[index] = list;
    return true;
}

void TreeItem::setDatumLists(QVector<DatumList> const& lists)
{
    if (!m_hasOwnData) {
        m_lists = lists;
        return;
    }
    // Copied out before the vector is replaced, since a reference into it would dangle. The new
    // lists may differ in number; the own data goes back behind them.
    DatumList const ownData = m_lists.constLast();
    m_lists = lists;
    m_lists.append(ownData);
}

bool TreeItem::removeDatumList(int index)
{
    // The bound keeps the own data from being removed as a column; later columns move down by one.
    QUORVANE_ASSERT(index >= 0 && index < getColumnCount());
    m_lists.remove(index);
    return true;
}
