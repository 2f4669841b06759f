#include "model/sharedkeycells.h"

#include <utility>

namespace {

// The list after the value was written into it under the role.
DatumList AfterWriting(DatumList list, QVariant const& value, int role)
{
    StoreDatum(list, value, role);
    return list;
}

// Where a list keeps its pairs: lists that share them have one address.
quintptr Address(DatumList const& list)
{
    return reinterpret_cast<quintptr>(list.constData());
}

} // namespace

SharedKeyCells::SharedKeyCells(RowPrototype blank)
    : m_blank(std::move(blank))
    , m_permissionRows(m_blank)
{
}

RowPrototype const& SharedKeyCells::blank() const
{
    return m_blank;
}

void SharedKeyCells::setPermission(TreeItem& permission, int index, bool granted) const
{
    m_permissionRows.setPermission(permission, index, granted);
}

void SharedKeyCells::setText(TreeItem& row, int column, std::string const& text, int role)
{
    if (column < 0 || column >= row.getColumnCount()) {
        return;
    }
    DatumList const& cell = row.getColumnList(column);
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
