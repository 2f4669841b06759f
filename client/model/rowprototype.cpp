#include "model/rowprototype.h"

namespace {

QVector<QVector<DatumList>> TickedRows(QVector<QVector<DatumList>> const& rows)
{
    QVector<QVector<DatumList>> ticked;
    for (QVector<DatumList> lists : rows) {
        if (!lists.isEmpty()) {
            StoreDatum(lists[0], QVariant(int(Qt::Checked)), Qt::CheckStateRole);
        }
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
        if (SameLists(lists, clear) || SameLists(lists, ticked)) {
            permission.setDatumLists(granted ? ticked : clear);
            return;
        }
    }
    permission.setData(int(granted ? Qt::Checked : Qt::Unchecked), 0, Qt::CheckStateRole);
}
