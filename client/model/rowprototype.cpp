#include "model/rowprototype.h"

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
