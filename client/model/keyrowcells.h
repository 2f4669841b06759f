#ifndef QUORVANE_CLIENT_MODEL_KEYROWCELLS_H
#define QUORVANE_CLIENT_MODEL_KEYROWCELLS_H

#include "model/rowprototype.h"
#include "model/sharedkeycells.h"
#include "model/treeitem.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <Qt>

#include <array>
#include <memory>
#include <string>

// The cells that every key row shares, document key or folder key: the
// active switch followed by the twelve months and seven weekdays as check
// boxes, the hours, region, duration and expiration texts, and the
// "Permissions" row with one check-box row per permission bit.
namespace keyrowcells {

// A text cell can be selected; a check cell can also be ticked. Nothing is
// editable as text.
constexpr Qt::ItemFlags TextCellFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
constexpr Qt::ItemFlags CheckCellFlags = TextCellFlags | Qt::ItemIsUserCheckable;

// The active switch, January to December, Sunday to Saturday: the bits 0 to
// 19 of the active word, in the order of their columns.
constexpr int ActiveCheckCount = 20;
using ActiveStates = std::array<bool, ActiveCheckCount>;

// One permission row: the key's bit and the label's translation key in
// context QObject.
struct PermissionRow
{
    unsigned bit;
    char const* labelKey;
};
using PermissionRows = QVector<PermissionRow>;

// The headers of the columns from the active switch to the expiration
// date: "Active", the months, the weekdays, "Hours", "Region", "Duration",
// "Expiration".
QStringList DescriptorHeaderTexts();

// The cell's check state as the views store it: 2 ticked, 0 clear.
QVariant CheckState(bool checked);
// The list of a check cell as a new key row holds it, clear or ticked: the
// state alone in a key list's rows, the state and the check cell's flags in
// a keyring's. Every such cell shares one of these lists until it holds
// more.
DatumList const& CheckCell(bool checked, bool withFlags);
// Writes the state into the cell as setData does. A cell that holds one of
// the CheckCell lists takes the other list of its kind instead of a copy of
// its own: a list of a hundred thousand keys has twenty such cells a row.
void SetCheckCell(TreeItem& row, int column, bool checked);
// True when the cell holds the ticked state; a missing value reads as clear.
bool IsChecked(TreeItem const& item, int column);

// A text as the cells show it: the readers' texts are UTF-8.
QString CellText(std::string const& text);

// The translated texts of the "Permissions" row and of its permission rows.
// A model translates them once and hands them to every row it makes, so
// that its rows share one copy of each text.
struct PermissionTexts
{
    QString permissions;
    QStringList labels;
};
PermissionTexts TranslatedPermissionTexts(PermissionRows const& permissions);

// A new key row: `columnCount` columns, the active check cells from
// `activeColumn` on clear and the others empty text cells, each with its
// flags, and under it the "Permissions" row with one clear check-box row per
// label.
RowPrototype KeyRow(int columnCount, int activeColumn, PermissionTexts const& texts);

// Writes the text under the role into the cell as setData does, or through
// `shared` when given.
void SetTextCell(
    TreeItem& row, int column, std::string const& text, SharedKeyCells* shared, int role = Qt::DisplayRole);

// A variant that holds the key, taken over from `key`, which is left empty:
// a list of a hundred thousand keys does not copy each.
template <typename Record>
QVariant TakenRecord(Record& key)
{
    QVariant record(qMetaTypeId<Record>(), nullptr);
    static_cast<Record*>(record.data())->Swap(&key);
    return record;
}

// The key a variant made by TakenRecord holds.
template <typename Record>
Record const& HeldRecord(QVariant const& record)
{
    return *static_cast<Record const*>(record.constData());
}

// The permission rows under a key row made by KeyRow, in the order of their
// entries (and any rows after them); the program ends when one is missing.
QList<TreeItem*> const& PermissionRowItems(TreeItem const& row, PermissionRows const& permissions);

// Ticks each permission row whose bit the key grants and clears the others,
// through `shared` when given; a row already showing its state is left
// alone, as writing it would only unshare the row's list from its
// prototype's.
template <class Reader>
void SetPermissionCells(TreeItem& row, Reader const& reader, PermissionRows const& permissions, SharedKeyCells* shared)
{
    QList<TreeItem*> const& permissionRows = PermissionRowItems(row, permissions);
    for (int i = 0; i < permissions.size(); ++i) {
        bool const granted = reader.permission(static_cast<typename Reader::Permission>(permissions.at(i).bit));
        TreeItem& permission = *permissionRows.at(i);
        QVariant const state = CheckState(granted);
        QVariant const shown = permission.getData(0, Qt::CheckStateRole);
        if (shown.userType() == state.userType() && shown == state) {
            continue;
        }
        if (shared != nullptr) {
            shared->setPermission(permission, i, granted);
        } else {
            permission.setData(state, 0, Qt::CheckStateRole);
        }
    }
}

// The active check cells from `activeColumn` on.
void SetActiveCells(TreeItem& row, int activeColumn, ActiveStates const& states);
ActiveStates ActiveCells(TreeItem const& row, int activeColumn);

template <class Reader>
ActiveStates ReadActiveStates(Reader const& reader)
{
    return {reader.active(),
            reader.activeDuringJanuary(),
            reader.activeDuringFebruary(),
            reader.activeDuringMarch(),
            reader.activeDuringApril(),
            reader.activeDuringMay(),
            reader.activeDuringJune(),
            reader.activeDuringJuly(),
            reader.activeDuringAugust(),
            reader.activeDuringSeptember(),
            reader.activeDuringOctober(),
            reader.activeDuringNovember(),
            reader.activeDuringDecember(),
            reader.activeOnSunday(),
            reader.activeOnMonday(),
            reader.activeOnTuesday(),
            reader.activeOnWednesday(),
            reader.activeOnThursday(),
            reader.activeOnFriday(),
            reader.activeOnSaturday()};
}

template <class Writer>
void WriteActiveStates(Writer& writer, ActiveStates const& states)
{
    writer.setActive(states[0]);
    writer.setActiveDuringJanuary(states[1]);
    writer.setActiveDuringFebruary(states[2]);
    writer.setActiveDuringMarch(states[3]);
    writer.setActiveDuringApril(states[4]);
    writer.setActiveDuringMay(states[5]);
    writer.setActiveDuringJune(states[6]);
    writer.setActiveDuringJuly(states[7]);
    writer.setActiveDuringAugust(states[8]);
    writer.setActiveDuringSeptember(states[9]);
    writer.setActiveDuringOctober(states[10]);
    writer.setActiveDuringNovember(states[11]);
    writer.setActiveDuringDecember(states[12]);
    writer.setActiveOnSunday(states[13]);
    writer.setActiveOnMonday(states[14]);
    writer.setActiveOnTuesday(states[15]);
    writer.setActiveOnWednesday(states[16]);
    writer.setActiveOnThursday(states[17]);
    writer.setActiveOnFriday(states[18]);
    writer.setActiveOnSaturday(states[19]);
}

// Fills the cells a key row shares from a key reader: the user, the active
// check cells, the four texts from `hoursColumn` on and the permission rows,
// through `shared` when given.
template <class Reader>
void SetKeyCells(TreeItem& row,
                 Reader const& reader,
                 int userColumn,
                 int activeColumn,
                 int hoursColumn,
                 PermissionRows const& permissions,
                 SharedKeyCells* shared)
{
    // Each holder has one key in a keyring, and the window paints the cell:
    // the name is not shared.
    SetTextCell(row, userColumn, reader.userDisplayNameAlphabetical(), nullptr);
    SetActiveCells(row, activeColumn, ReadActiveStates(reader));
    SetTextCell(row, hoursColumn, reader.activeHoursDisplay(), shared);
    SetTextCell(row, hoursColumn + 1, reader.activeRegion(), shared);
    SetTextCell(row, hoursColumn + 2, reader.sessionDurationDisplay(), shared);
    SetTextCell(row, hoursColumn + 3, reader.expirationDateDisplay(), shared);
    SetPermissionCells(row, reader, permissions, shared);
}

// Writes what the row's check boxes show into a key: the active bits and the
// permission bits of the rows. Other permission bits keep their values.
template <class Writer>
void WriteKeyCells(Writer& writer, TreeItem const& row, int activeColumn, PermissionRows const& permissions)
{
    WriteActiveStates(writer, ActiveCells(row, activeColumn));
    QList<TreeItem*> const& permissionRows = PermissionRowItems(row, permissions);
    for (int i = 0; i < permissions.size(); ++i) {
        auto const bit = static_cast<typename Writer::Permission>(permissions.at(i).bit);
        writer.setPermission(bit, IsChecked(*permissionRows.at(i), 0));
    }
}

} // namespace keyrowcells

#endif // QUORVANE_CLIENT_MODEL_KEYROWCELLS_H
