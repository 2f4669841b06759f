#ifndef QUORVANE_CLIENT_MODEL_KEYROWCELLS_H
#define QUORVANE_CLIENT_MODEL_KEYROWCELLS_H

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
// True when the cell holds the ticked state; a missing value reads as clear.
bool IsChecked(TreeItem const& item, int column);

// A text as the cells show it: the readers' texts are UTF-8.
QString CellText(std::string const& text);

// Appends `columnCount` column lists to a new row and sets their flags: the
// active check cells from `activeColumn` start clear, the others are empty
// text cells.
void AppendKeyColumns(TreeItem& row, int columnCount, int activeColumn);

// The translated texts of the "Permissions" row and of its permission rows.
// A model translates them once and hands them to every row it makes, so
// that its rows share one copy of each text.
struct PermissionTexts
{
    QString permissions;
    QStringList labels;
};
PermissionTexts TranslatedPermissionTexts(PermissionRows const& permissions);

// Appends the "Permissions" row with one clear check-box row per label.
void AppendPermissionRows(TreeItem& row, PermissionTexts const& texts);
void AppendPermissionRows(TreeItem& row, PermissionRows const& permissions);

// The permission rows under a key row made by AppendPermissionRows, in the
// order of their entries; the program ends when one is missing.
QList<TreeItem*> PermissionRowItems(TreeItem const& row, PermissionRows const& permissions);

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
// check cells, the four texts from `hoursColumn` on and the permission rows.
template <class Reader>
void SetKeyCells(TreeItem& row,
                 Reader const& reader,
                 int userColumn,
                 int activeColumn,
                 int hoursColumn,
                 PermissionRows const& permissions)
{
    row.setData(CellText(reader.userDisplayNameAlphabetical()), userColumn, Qt::DisplayRole);
    SetActiveCells(row, activeColumn, ReadActiveStates(reader));
    row.setData(CellText(reader.activeHoursDisplay()), hoursColumn, Qt::DisplayRole);
    row.setData(CellText(reader.activeRegion()), hoursColumn + 1, Qt::DisplayRole);
    row.setData(CellText(reader.sessionDurationDisplay()), hoursColumn + 2, Qt::DisplayRole);
    row.setData(CellText(reader.expirationDateDisplay()), hoursColumn + 3, Qt::DisplayRole);
    QList<TreeItem*> const permissionRows = PermissionRowItems(row, permissions);
    for (int i = 0; i < permissions.size(); ++i) {
        auto const bit = static_cast<typename Reader::Permission>(permissions.at(i).bit);
        permissionRows.at(i)->setData(CheckState(reader.permission(bit)), 0, Qt::CheckStateRole);
    }
}

// Writes what the row's check boxes show into a key: the active bits and the
// permission bits of the rows. Other permission bits keep their values.
template <class Writer>
void WriteKeyCells(Writer& writer, TreeItem const& row, int activeColumn, PermissionRows const& permissions)
{
    WriteActiveStates(writer, ActiveCells(row, activeColumn));
    QList<TreeItem*> const permissionRows = PermissionRowItems(row, permissions);
    for (int i = 0; i < permissions.size(); ++i) {
        auto const bit = static_cast<typename Writer::Permission>(permissions.at(i).bit);
        writer.setPermission(bit, IsChecked(*permissionRows.at(i), 0));
    }
}

} // namespace keyrowcells

#endif // QUORVANE_CLIENT_MODEL_KEYROWCELLS_H
