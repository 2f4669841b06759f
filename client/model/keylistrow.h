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

// A blank key row: the "Permissions" row keeps its flags, every other cell
// and every permission row has none.
inline std::unique_ptr<TreeItem> BlankRow(Layout const& layout, keyrowcells::PermissionRows const& permissions)
{
    auto row = std::make_unique<TreeItem>();
    keyrowcells::AppendKeyColumns(*row, layout.columnCount, layout.activeColumn);
    keyrowcells::AppendPermissionRows(*row, permissions);
    for (int column = 0; column < layout.columnCount; ++column) {
        row->setFlags(Qt::NoItemFlags, column);
    }
    for (TreeItem* const permissionRow : keyrowcells::PermissionRowItems(*row, permissions)) {
        permissionRow->setFlags(Qt::NoItemFlags, 0);
    }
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
    for (std::string const& text : {reader.activeHoursDisplay(), reader.activeRegion(),
                                    reader.sessionDurationDisplay(), reader.creationDateDisplay(),
                                    reader.expirationDateDisplay()}) {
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
