/*
 * Builds, fills and reads the cells of a key row: a run of check boxes among text cells, and below
 * it a "Permissions" row with one box row per permission. Writes to the active cells pick from a
 * few static lists where they can, so that many rows share the same storage. The permission helper
 * relies on the tree shape that the row prototype lays down, so a row needs its child rows before
 * its permissions are reached.
 */
#include "model/keyrowcells.h"

#include "gui/log/logger.h"

#include <QCoreApplication>
#include <QObject>

#include <array>

namespace keyrowcells {

QStringList DescriptorHeaderTexts()
{
    return {QObject::tr("Active"),    QObject::tr("January"),   QObject::tr("February"), QObject::tr("March"),
            QObject::tr("April"),     QObject::tr("May"),       QObject::tr("June"),     QObject::tr("July"),
            QObject::tr("August"),    QObject::tr("September"), QObject::tr("October"),  QObject::tr("November"),
            QObject::tr("December"),  QObject::tr("Sunday"),    QObject::tr("Monday"),   QObject::tr("Tuesday"),
            QObject::tr("Wednesday"), QObject::tr("Thursday"),  QObject::tr("Friday"),   QObject::tr("Saturday"),
            QObject::tr("Hours"),     QObject::tr("Region"),    QObject::tr("Duration"), QObject::tr("Expiration")};
}

QVariant CheckState(bool checked)
{
    return QVariant(static_cast<int>(checked ? Qt::Checked : Qt::Unchecked));
}

DatumList const& CheckCell(bool checked, bool withFlags)
{
    // Made once, on the first call, and constant from then on, so the returned references stay
    // valid. The index is the ticked state plus 2 for flags: 0 clear, 1 ticked, 2 clear with
    // flags, 3 ticked with flags.
    static std::array<DatumList, 4> const lists = [] {
        std::array<DatumList, 4> made;
        for (bool const ticked : {false, true}) {
            DatumList list{Datum{Qt::CheckStateRole, CheckState(ticked)}};
            // Stored before the flags are appended, so that this entry keeps the check state
            // alone.
            made[std::size_t(ticked)] = list;
            list.append(Datum{TreeItem::FlagsRole, uint(CheckCellFlags)});
            made[std::size_t(ticked) + 2] = list;
        }
        return made;
    }();
    return lists[std::size_t(checked) + (withFlags ? 2 : 0)];
}

void SetCheckCell(TreeItem& row, int column, bool checked)
{
    // A column outside the row has no list to compare and goes straight to setData.
    if (column >= 0 && column < row.getColumnCount()) {
        DatumList const& cell = row.getColumnList(column);
        for (bool const withFlags : {false, true}) {
            // The cell may show either state now, so both are compared. It keeps its kind: a cell
            // with list 2 that gets ticked takes list 3, not list 1, which would lose its flags.
            if (SameData(cell, CheckCell(false, withFlags)) || SameData(cell, CheckCell(true, withFlags))) {
                row.setDatumList(column, CheckCell(checked, withFlags));
                return;
            }
        }
    }
    // A cell with other data must keep it, so only its check state is written.
    row.setData(CheckState(checked), column, Qt::CheckStateRole);
}

bool IsChecked(TreeItem const& item, int column)
{
    // Qt::PartiallyChecked, which is 1, also counts as not ticked.
    return item.getData(column, Qt::CheckStateRole).toInt() == Qt::Checked;
}

QString CellText(std::string const& text)
{
    return QString::fromStdString(text);
}

PermissionTexts TranslatedPermissionTexts(PermissionRows const& permissions)
{
    PermissionTexts texts{QObject::tr("Permissions"), {}};
    for (PermissionRow const& permission : permissions) {
        // The labels keep the order of `permissions`, because a permission's row is later found by
        // its index alone.
        texts.labels << QCoreApplication::translate("QObject", permission.labelKey);
    }
    return texts;
}

void SetTextCell(TreeItem& row, int column, std::string const& text, SharedKeyCells* shared, int role)
{
    if (shared != nullptr) {
        shared->setText(row, column, text, role);
    } else {
        row.setData(CellText(text), column, role);
    }
}

RowPrototype KeyRow(int columnCount, int activeColumn, PermissionTexts const& texts)
{
    RowPrototype prototype;
    DatumList const& checkCell = CheckCell(false, true);
    DatumList const textCell{Datum{TreeItem::FlagsRole, uint(TextCellFlags)}};
    // One past the last box: with `activeColumn` 2 the boxes fill columns 2 to 21, and column 22
    // is a text cell again.
    int const checkEnd = activeColumn + ActiveCheckCount;
    for (int column = 0; column < columnCount; ++column) {
        prototype.row.append(column >= activeColumn && column < checkEnd ? checkCell : textCell);
    }
    prototype.permissions = {
        DatumList{Datum{Qt::DisplayRole, texts.permissions}, Datum{TreeItem::FlagsRole, uint(TextCellFlags)}}};
    for (QString const& label : texts.labels) {
        // Box and label share one cell, which is why a permission's state is read and written at
        // column 0.
        prototype.permissionRows.append(
            {DatumList{Datum{Qt::CheckStateRole, CheckState(false)}, Datum{Qt::DisplayRole, label},
                       Datum{TreeItem::FlagsRole, uint(CheckCellFlags)}}});
    }
    return prototype;
}

QList<TreeItem*> const& PermissionRowItems(TreeItem const& row, PermissionRows const& permissions)
{
    QList<TreeItem*> const& childRows = row.getChildren();
    QUORVANE_ASSERT(!childRows.isEmpty());
    TreeItem const* permissionsRowItem = childRows.first();
    QList<TreeItem*> const& permissionRowItems = permissionsRowItem->getChildren();
    // Callers index these rows by position in `permissions`, so more rows are allowed but fewer
    // are not.
    QUORVANE_ASSERT(permissionRowItems.size() >= permissions.size());
    return permissionRowItems;
}

void SetActiveCells(TreeItem& row, int activeColumn, ActiveStates const& states)
{
    for (int i = 0; i < ActiveCheckCount; ++i) {
        // The position in `states` is the offset from the first box: with `activeColumn` 2,
        // February, at index 2, goes to column 4. ActiveCells reads back by the same rule.
        SetCheckCell(row, activeColumn + i, states[i]);
    }
}

ActiveStates ActiveCells(TreeItem const& row, int activeColumn)
{
    ActiveStates states{};
    for (int i = 0; i < ActiveCheckCount; ++i) {
        states[i] = IsChecked(row, activeColumn + i);
    }
    return states;
}

} // namespace keyrowcells
