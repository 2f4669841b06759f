/*
 * Builds rows whose cell lists are shared through Qt's implicit sharing: copying a list copies a
 * reference to one block, and the first write through a copy gives it a block of its own. Stamping
 * starts a row off on the prototype's blocks. Later steps bring written rows back to common
 * blocks, by swapping a permission row's lists as a whole or by replacing a cell's list with an
 * equal one kept from an earlier row.
 */
#include "model/rowprototype.h"

#include <QIcon>

namespace {

QVector<QVector<DatumList>> TickedRows(QVector<QVector<DatumList>> const& rows)
{
    QVector<QVector<DatumList>> ticked;
    // Taken by value: the write below detaches the copy's first column, while its other columns go
    // on sharing with the clear row.
    for (QVector<DatumList> lists : rows) {
        if (!lists.isEmpty()) {
            // An int, as setPermission writes it: SameData also compares types, so another type
            // here would never match.
            StoreDatum(lists[0], QVariant(int(Qt::Checked)), Qt::CheckStateRole);
        }
        // A row without columns is kept too, so that an index means the same row in the clear and
        // the ticked lists.
        ticked.append(lists);
    }
    return ticked;
}

bool SameLists(QVector<DatumList> const& one, QVector<DatumList> const& other)
{
    if (one.size() != other.size()) {
        return false;
    }
    if (one.constData() == other.constData()) {
        return true;
    }
    for (int column = 0; column < one.size(); ++column) {
        if (!SameData(one.at(column), other.at(column))) {
            return false;
        }
    }
    return true;
}

// Whether two values show the same: icons are told apart by their key, as
// they have no comparison of their own.
bool SameValue(QVariant const& one, QVariant const& other)
{
    if (one.userType() != other.userType()) {
        return false;
    }
    if (one.userType() == QMetaType::QIcon) {
        return one.value<QIcon>().cacheKey() == other.value<QIcon>().cacheKey();
    }
    return one == other;
}

bool SamePairs(DatumList const& one, DatumList const& other)
{
    if (one.size() != other.size()) {
        return false;
    }
    for (int index = 0; index < one.size(); ++index) {
        if (one.at(index).role != other.at(index).role || !SameValue(one.at(index).value, other.at(index).value)) {
            return false;
        }
    }
    return true;
}

// Lists with the same pairs hash alike; texts tell most of the others apart.
uint PairsHash(DatumList const& list)
{
    // Icons add only their type, so lists that differ just in an icon collide here and are told
    // apart by SamePairs.
    uint hash = uint(list.size());
    for (Datum const& datum : list) {
        hash = hash * 31 + uint(datum.role) * 7 + uint(datum.value.userType());
        if (datum.value.userType() == QMetaType::QString) {
            hash ^= qHash(datum.value.toString());
        }
    }
    return hash;
}

} // namespace

std::unique_ptr<TreeItem> RowPrototype::stamp() const
{
    auto stamped = std::make_unique<TreeItem>(row);
    auto permissionsRow = std::make_unique<TreeItem>(permissions);
    permissionsRow->reserveChildren(permissionRows.size());
    for (QVector<DatumList> const& lists : permissionRows) {
        permissionsRow->appendChild(std::make_unique<TreeItem>(lists).release());
    }
    stamped->appendChild(permissionsRow.release());
    return stamped;
}

SharedPermissionRows::SharedPermissionRows(RowPrototype const& prototype)
    : m_clear(prototype.permissionRows)
    , m_ticked(TickedRows(prototype.permissionRows))
{
}

void SharedPermissionRows::setPermission(TreeItem& permission, int index, bool granted) const
{
    if (index >= 0 && index < m_clear.size()) {
        QVector<DatumList> const& clear = m_clear.at(index);
        QVector<DatumList> const& ticked = m_ticked.at(index);
        QVector<DatumList> const lists = permission.getDatumLists();
        // A row with any other change matches neither and has only its box written; swapping its
        // lists would lose that change.
        if (SameLists(lists, clear) || SameLists(lists, ticked)) {
            permission.setDatumLists(granted ? ticked : clear);
            return;
        }
    }
    permission.setData(int(granted ? Qt::Checked : Qt::Unchecked), 0, Qt::CheckStateRole);
}

void SameCellLists::share(TreeItem& row, int column)
{
    if (column < 0 || column >= row.getColumnCount()) {
        return;
    }
    DatumList const& list = row.getColumnList(column);
    QVector<DatumList>& kept = m_lists[PairsHash(list)];
    for (DatumList const& same : kept) {
        if (same.constData() == list.constData()) {
            return;
        }
        if (SamePairs(same, list)) {
            row.setDatumList(column, same);
            return;
        }
    }
    // Shares its block with the row; a later write to the row detaches the row and leaves this
    // copy unchanged.
    kept.append(list);
}
