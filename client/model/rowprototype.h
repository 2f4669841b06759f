#ifndef QUORVANE_CLIENT_MODEL_ROWPROTOTYPE_H
#define QUORVANE_CLIENT_MODEL_ROWPROTOTYPE_H

#include "model/treeitem.h"

#include <QHash>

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

// The permission rows of a prototype, clear and ticked, made once. A row
// stamped from the prototype whose permission row still shows one of them
// takes the other when its box changes, instead of a copy of its own: a
// list of a hundred thousand rows has mostly the same permissions ticked.
class SharedPermissionRows
{
public:
    explicit SharedPermissionRows(RowPrototype const& prototype);

    // Writes the state into the box of the permission row at `index` under
    // a row, as setData does.
    void setPermission(TreeItem& permission, int index, bool granted) const;

private:
    QVector<QVector<DatumList>> const m_clear;
    QVector<QVector<DatumList>> const m_ticked;
};

// The cell lists that the rows of one listing come to hold alike, kept while
// the listing fills: a row whose cell holds the same pairs as a list kept
// here takes that list and lets its own copy go. A list of a hundred
// thousand messages shows a handful of authors with their icons, and an
// unread message's date in one font.
class SameCellLists
{
public:
    // Shares the row's list of that column with the rows before it that
    // hold the same; nothing for a column the row does not have.
    void share(TreeItem& row, int column);

private:
    QHash<uint, QVector<DatumList>> m_lists;
};

#endif // QUORVANE_CLIENT_MODEL_ROWPROTOTYPE_H
