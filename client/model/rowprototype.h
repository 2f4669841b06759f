#ifndef QUORVANE_CLIENT_MODEL_ROWPROTOTYPE_H
#define QUORVANE_CLIENT_MODEL_ROWPROTOTYPE_H

#include "model/treeitem.h"

#include <memory>

// A new top-level row as the key and message models make it: the row's
// column lists, and under it one row (the "Permissions" row) with child rows
// of its own. A list may show a hundred thousand rows: every row stamped
// from the prototype shares its lists with it until one is written.
struct RowPrototype
{
    QVector<DatumList> row;
    QVector<DatumList> permissions;
    // The column lists of each child row of the Permissions row, in order.
    QVector<QVector<DatumList>> permissionRows;

    std::unique_ptr<TreeItem> stamp() const;
};

#endif // QUORVANE_CLIENT_MODEL_ROWPROTOTYPE_H
