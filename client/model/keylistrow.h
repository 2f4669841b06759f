#ifndef QUORVANE_CLIENT_MODEL_KEYLISTROW_H
#define QUORVANE_CLIENT_MODEL_KEYLISTROW_H

#include "model/keyrowcells.h"
#include "model/treeitem.h"

#include "core/lib/timezonedatabase.h"
#include "core/proxy/keycondition.h"
#include "gui/lib/itemdata.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <string>

// The rows that the document and folder key lists share: the object's name
// and its owner first, then the key's cells as a keyring shows them with the
// creation date before the expiration date. Nothing in a key list can be
// ticked, and nothing can be chosen but the name of a key usable now.
namespace keylistrow {

constexpr int NameColumn = 0;
constexpr int OwnerColumn = 1;
constexpr Qt::ItemFlags UsableFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;

// A list's columns by where its runs of cells begin.
struct Layout
{
    int columnCount;
    int activeColumn; // the active switch, then the months and weekdays
    int hoursColumn; // then region, duration, created, expiration
};

// The leading headers, then "Active" to "Duration", "Created" and
// "Expiration" (context QObject).
inline QStringList HeaderTexts(QStringList const& leading)
{
    QStringList texts = leading + keyrowcells::DescriptorHeaderTexts();
    texts.insert(texts.size() - 1, QObject::tr("Created"));
    return texts;
}

// The texts of the rows under a key: "Permissions", then the label of each
// permission row (context QObject). A list makes them once and shares them
// with all its rows.
inline QStringList PermissionTexts(keyrowcells::PermissionRows const& permissions)
{
    QStringList texts{QObject::tr("Permissions")};
    for (keyrowcells::PermissionRow const& permission : permissions) {
        texts << QObject::tr(permission.labelKey);
    }
    return texts;
}

// A blank key row: its boxes clear, its texts empty, and under it the
// "Permissions" row, which alone has flags, with one clear box row per
// permission. Cells are given only the data they start with: a list of a
// hundred thousand keys makes every allocation count.
inline std::unique_ptr<TreeItem> BlankRow(Layout const& layout, QStringList const& permissionTexts)
{
    auto row = std::make_unique<TreeItem>();
    DatumList const box{Datum{Qt::CheckStateRole, keyrowcells::CheckState(false)}};
    int const boxEnd = layout.activeColumn + keyrowcells::ActiveCheckCount;
    for (int column = 0; column < layout.columnCount; ++column) {
        row->appendDatumList(column >= layout.activeColumn && column < boxEnd ? box : DatumList());
    }
    auto permissionsRow = std::make_unique<TreeItem>();
    permissionsRow->appendDatumList(DatumList{Datum{Qt::DisplayRole, permissionTexts.first()}});
    permissionsRow->setFlags(UsableFlags, 0);
    for (int index = 1; index < permissionTexts.size(); ++index) {
        auto permissionRow = std::make_unique<TreeItem>();
        permissionRow->appendDatumList(box + DatumList{Datum{Qt::DisplayRole, permissionTexts.at(index)}});
        permissionsRow->appendChild(permissionRow.release());
    }
    row->appendChild(permissionsRow.release());
    return row;
}

// Writes the key into a row made by BlankRow, through its reader, and gives
// the name cell its flags when the key may be used now; a later filling
// never takes them away.
template <typename Reader, typename Validator, typename Record>
void FillRow(TreeItem& item,
             Layout const& layout,
             Record const& key,
             std::string const& name,
             keyrowcells::PermissionRows const& permissions)
{
    Reader const reader(key);
    item.setData(QVariant::fromValue(key), RecordItem<Record>::role);
    item.setData(keyrowcells::CellText(name), NameColumn, Qt::DisplayRole);
    item.setData(keyrowcells::CellText(reader.userDisplayNameAlphabetical()), OwnerColumn, Qt::DisplayRole);
    keyrowcells::SetActiveCells(item, layout.activeColumn, keyrowcells::ReadActiveStates(reader));
    int column = layout.hoursColumn;
    for (std::string const& text : {reader.activeHoursDisplay(), reader.activeRegion(), reader.sessionDurationDisplay(),
                                    reader.creationDateDisplay(), reader.expirationDateDisplay()}) {
        item.setData(keyrowcells::CellText(text), column++, Qt::DisplayRole);
    }
    QList<TreeItem*> const permissionRows = keyrowcells::PermissionRowItems(item, permissions);
    for (int index = 0; index < permissions.size(); ++index) {
        auto const bit = static_cast<typename Reader::Permission>(permissions.at(index).bit);
        permissionRows.at(index)->setData(keyrowcells::CheckState(reader.permission(bit)), 0, Qt::CheckStateRole);
    }

    unsigned const conditions = Validator(key, TheTimeZoneDatabase::instance()->getTimeZoneDatabase()).conditions();
    if ((conditions & UnusableKeyConditions) == 0) {
        item.setFlags(UsableFlags, NameColumn);
    }
}

// The key the row holds; an empty key when it holds none.
template <typename Record>
void KeyFromRow(Record& key, TreeItem const& item)
{
    key = RecordFromVariant<Record>(item.getData(RecordItem<Record>::role)).value_or(Record());
}

} // namespace keylistrow

#endif // QUORVANE_CLIENT_MODEL_KEYLISTROW_H
