#include "model/sharedkeycells.h"

#include <utility>

namespace {

// The lists of an item whose lists were `lists`, after setData wrote the
// value under the role into a column.
QVector<DatumList> Written(QVector<DatumList> lists, int column, QVariant const& value, int role)
{
    TreeItem item(std::move(lists));
    item.setData(value, column, role);
    return item.getDatumLists();
}

QVector<QVector<DatumList>> TickedRows(QVector<QVector<DatumList>> const& rows)
{
    QVector<QVector<DatumList>> ticked;
    for (QVector<DatumList> const& lists : rows) {
        ticked.append(Written(lists, 0, QVariant(int(Qt::Checked)), Qt::CheckStateRole));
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

SharedKeyCells::SharedKeyCells(RowPrototype blank)
    : m_blank(std::move(blank))
    , m_tickedPermissionRows(TickedRows(m_blank.permissionRows))
    , m_texts(m_blank.row.size())
{
}

RowPrototype const& SharedKeyCells::blank() const
{
    return m_blank;
}

void SharedKeyCells::setPermission(TreeItem& permission, int index, bool granted) const
{
    if (index >= 0 && index < m_blank.permissionRows.size()) {
        QVector<DatumList> const& clear = m_blank.permissionRows.at(index);
        QVector<DatumList> const& ticked = m_tickedPermissionRows.at(index);
        if (SameLists(permission.getDatumLists(), clear) || SameLists(permission.getDatumLists(), ticked)) {
            permission.setDatumLists(granted ? ticked : clear);
            return;
        }
    }
    permission.setData(int(granted ? Qt::Checked : Qt::Unchecked), 0, Qt::CheckStateRole);
}

void SharedKeyCells::setText(TreeItem& row, int column, QString const& text)
{
    bool const blankCell = column >= 0 && column < m_blank.row.size() && column < row.getDatumLists().size()
        && SameData(row.getDatumLists().at(column), m_blank.row.at(column));
    if (!blankCell) {
        row.setData(text, column, Qt::DisplayRole);
        return;
    }
    QHash<QString, DatumList>& texts = m_texts[column];
    auto shared = texts.constFind(text);
    if (shared == texts.constEnd()) {
        shared = texts.insert(text, Written({m_blank.row.at(column)}, 0, text, Qt::DisplayRole).first());
    }
    row.setDatumList(column, *shared);
}
