#include "model/keyrowcells.h"

#include "gui/log/logger.h"

#include <QCoreApplication>
#include <QObject>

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

bool IsChecked(TreeItem const& item, int column)
{
    return item.getData(column, Qt::CheckStateRole).toInt() == Qt::Checked;
}

QString CellText(std::string const& text)
{
    return QString::fromStdString(text);
}

void AppendKeyColumns(TreeItem& row, int columnCount, int activeColumn)
{
    int const checkEnd = activeColumn + ActiveCheckCount;
    for (int column = 0; column < columnCount; ++column) {
        bool const checkCell = column >= activeColumn && column < checkEnd;
        row.appendDatumList(checkCell ? DatumList{Datum{Qt::CheckStateRole, CheckState(false)}} : DatumList());
        row.setFlags(checkCell ? CheckCellFlags : TextCellFlags, column);
    }
}

PermissionTexts TranslatedPermissionTexts(PermissionRows const& permissions)
{
    PermissionTexts texts{QObject::tr("Permissions"), {}};
    for (PermissionRow const& permission : permissions) {
        texts.labels << QCoreApplication::translate("QObject", permission.labelKey);
    }
    return texts;
}

void AppendPermissionRows(TreeItem& row, PermissionTexts const& texts)
{
    auto permissionsRowItem = std::make_unique<TreeItem>();
    permissionsRowItem->appendDatumList(DatumList{Datum{Qt::DisplayRole, texts.permissions}});
    permissionsRowItem->setFlags(TextCellFlags, 0);
    for (QString const& label : texts.labels) {
        auto permissionRowItem = std::make_unique<TreeItem>();
        permissionRowItem->appendDatumList(
            DatumList{Datum{Qt::CheckStateRole, CheckState(false)}, Datum{Qt::DisplayRole, label}});
        permissionRowItem->setFlags(CheckCellFlags, 0);
        permissionsRowItem->appendChild(permissionRowItem.release());
    }
    row.appendChild(permissionsRowItem.release());
}

void AppendPermissionRows(TreeItem& row, PermissionRows const& permissions)
{
    AppendPermissionRows(row, TranslatedPermissionTexts(permissions));
}

QList<TreeItem*> PermissionRowItems(TreeItem const& row, PermissionRows const& permissions)
{
    QList<TreeItem*> const& childRows = row.getChildren();
    QUORVANE_ASSERT(!childRows.isEmpty());
    TreeItem const* permissionsRowItem = childRows.first();
    QList<TreeItem*> const& permissionRowItems = permissionsRowItem->getChildren();
    QUORVANE_ASSERT(permissionRowItems.size() >= permissions.size());
    return permissionRowItems.mid(0, permissions.size());
}

void SetActiveCells(TreeItem& row, int activeColumn, ActiveStates const& states)
{
    for (int i = 0; i < ActiveCheckCount; ++i) {
        row.setData(CheckState(states[i]), activeColumn + i, Qt::CheckStateRole);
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
