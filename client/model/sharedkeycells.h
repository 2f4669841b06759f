#ifndef QUORVANE_CLIENT_MODEL_SHAREDKEYCELLS_H
#define QUORVANE_CLIENT_MODEL_SHAREDKEYCELLS_H

#include "model/rowprototype.h"
#include "model/treeitem.h"

#include <QHash>
#include <QString>

// The lists that a key model's rows share: its blank row, each of its
// permission rows ticked, and one list for each text a column shows. A row
// written through these takes one of them wherever it comes to show what
// that list holds, instead of a copy of its own: a list of a hundred
// thousand keys shows a handful of hours, regions, durations and dates, and
// mostly the same permissions.
class SharedKeyCells
{
public:
    explicit SharedKeyCells(RowPrototype blank);

    // The row the model stamps its new rows from.
    RowPrototype const& blank() const;

    // Writes the state into the box of the permission row at `index` under
    // a key row, as setData does.
    void setPermission(TreeItem& permission, int index, bool granted) const;
    // Writes the text into the row's cell as setData does.
    void setText(TreeItem& row, int column, QString const& text);

private:
    RowPrototype const m_blank;
    QVector<QVector<DatumList>> const m_tickedPermissionRows;
    // By column, each text's list: the blank cell with that text.
    QVector<QHash<QString, DatumList>> m_texts;
};

#endif // QUORVANE_CLIENT_MODEL_SHAREDKEYCELLS_H
