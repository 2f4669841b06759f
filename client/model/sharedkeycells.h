#ifndef QUORVANE_CLIENT_MODEL_SHAREDKEYCELLS_H
#define QUORVANE_CLIENT_MODEL_SHAREDKEYCELLS_H

#include "model/rowprototype.h"
#include "model/treeitem.h"

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include <string>

// The lists that a key model's rows share: its blank row, each of its
// permission rows ticked, and the lists its cells come to hold as texts are
// written into them. A row written through these takes such a list wherever
// it comes to show what the list holds, instead of a copy of its own: a list
// of a hundred thousand keys shows a handful of hours, regions, durations,
// dates and revisions, and mostly the same permissions.
class SharedKeyCells
{
public:
    explicit SharedKeyCells(RowPrototype blank);

    // The row the model stamps its new rows from.
    RowPrototype const& blank() const;

    // Writes the state into the box of the permission row at `index` under
    // a key row, as setData does.
    void setPermission(TreeItem& permission, int index, bool granted) const;
    // Writes the text (UTF-8, as the key readers give it) under the role
    // into the row's cell, as setData does. A text shared before is not
    // converted again.
    void setText(TreeItem& row, int column, std::string const& text, int role);

private:
    RowPrototype const m_blank;
    SharedPermissionRows const m_permissionRows;
    // What writing a text under a role makes of a cell list held here (its
    // column's blank list, or one made here before), by the list's pairs,
    // the role and the text's bytes. Lists are told apart by their pairs'
    // address, which no other list can take while these hold them.
    using Writing = QPair<quintptr, QPair<int, QByteArray>>;
    QHash<Writing, DatumList> m_written;
    // The list made or found by the latest write, which the next write into
    // the same cell starts from.
    DatumList m_latest;
};

#endif // QUORVANE_CLIENT_MODEL_SHAREDKEYCELLS_H
