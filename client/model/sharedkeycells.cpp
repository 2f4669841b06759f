#include "model/sharedkeycells.h"

#include <utility>

namespace {

// The list after the value was written into it under the role.
DatumList AfterWriting(DatumList list, QVariant const& value, int role)
{
    StoreDatum(list, value, role);
    return list;
}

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

// Where a list keeps its pairs: lists that share them have one address.
quintptr Address(DatumList const& list)
{
    return reinterpret_cast<quintptr>(list.constData());
}

} // namespace

SharedKeyCells::SharedKeyCells(RowPrototype blank)
    : m_blank(std::move(blank))
    , m_tickedPermissionRows(TickedRows(m_blank.permissionRows))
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

void SharedKeyCells::setText(TreeItem& row, int column, std::string const& text, int role)
{
    if (column < 0 || column >= row.getDatumLists().size()) {
        return;
    }
    DatumList const& cell = row.getDatumLists().at(column);
    bool const held = (column < m_blank.row.size() && Address(cell) == Address(m_blank.row.at(column)))
        || Address(cell) == Address(m_latest);
    if (!held) {
        row.setData(QString::fromStdString(text), column, role);
        return;
    }
    // Looked up by the bytes where they lie; kept as a copy of their own.
    Writing writing{Address(cell), {role, QByteArray::fromRawData(text.data(), int(text.size()))}};
    auto shared = m_written.constFind(writing);
    if (shared == m_written.constEnd()) {
        writing.second.second = QByteArray(text.data(), int(text.size()));
        shared = m_written.insert(writing, AfterWriting(cell, QString::fromStdString(text), role));
    }
    m_latest = *shared;
    row.setDatumList(column, m_latest);
}
