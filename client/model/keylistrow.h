#ifndef QUORVANE_CLIENT_MODEL_KEYLISTROW_H
#define QUORVANE_CLIENT_MODEL_KEYLISTROW_H

#include "model/keyrowcells.h"
#include "model/rowprototype.h"
#include "model/treeitem.h"

#include "core/lib/timezonedatabase.h"
#include "core/proxy/keycondition.h"
#include "gui/lib/itemdata.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <string>
#include <string_view>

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
inline RowPrototype BlankRow(Layout const& layout, QStringList const& permissionTexts)
{
    RowPrototype prototype;
    DatumList const& box = keyrowcells::CheckCell(false, false);
    int const boxEnd = layout.activeColumn + keyrowcells::ActiveCheckCount;
    for (int column = 0; column < layout.columnCount; ++column) {
        prototype.row.append(column >= layout.activeColumn && column < boxEnd ? box : DatumList());
    }
    // The name gains its flags, and from the window an icon and a font, in
    // room kept for them.
    prototype.row[NameColumn].reserve(4);
    prototype.permissions = {
        DatumList{Datum{Qt::DisplayRole, permissionTexts.first()}, Datum{TreeItem::FlagsRole, uint(UsableFlags)}}};
    for (int index = 1; index < permissionTexts.size(); ++index) {
        prototype.permissionRows.append({box + DatumList{Datum{Qt::DisplayRole, permissionTexts.at(index)}}});
    }
    return prototype;
}

// Writes the key into a row made by BlankRow, through its reader, and gives
// the name cell its flags when the key may be used now; a later filling
// never takes them away. The row keeps the key as `packed` holds it, its
// wire bytes (PackedRecordVariant): a parsed key holds each of its texts in
// a block of its own, and a list may hold a hundred thousand. `nameOf` reads
// the name cell's text from the key. The other texts and the permission rows
// are written through `shared` when given.
template <typename Reader, typename Validator, typename Record>
void FillRow(TreeItem& item,
             Layout const& layout,
             Record const& key,
             QVariant const& packed,
             std::string const& (Record::*nameOf)() const,
             keyrowcells::PermissionRows const& permissions,
             SharedKeyCells* shared)
{
    item.setData(packed, RecordItem<Record>::role);

    Reader const reader(key);
    item.setData(keyrowcells::CellText((key.*nameOf)()), NameColumn, Qt::DisplayRole);
    keyrowcells::SetTextCell(item, OwnerColumn, reader.userDisplayNameAlphabetical(), shared);
    keyrowcells::SetActiveCells(item, layout.activeColumn, keyrowcells::ReadActiveStates(reader));
    int column = layout.hoursColumn;
    for (std::string const& text : {reader.activeHoursDisplay(), reader.activeRegion(), reader.sessionDurationDisplay(),
                                    reader.creationDateDisplay(), reader.expirationDateDisplay()}) {
        keyrowcells::SetTextCell(item, column++, text, shared);
    }
    keyrowcells::SetPermissionCells(item, reader, permissions, shared);

    unsigned const conditions = Validator(key, TheTimeZoneDatabase::instance()->getTimeZoneDatabase()).conditions();
    if ((conditions & UnusableKeyConditions) == 0) {
        item.setFlags(UsableFlags, NameColumn);
    }
}

// Reads a key list reply's entry (see keylistreplies) into `key`, and
// gives the variant that keeps the entry's bytes for the key's row.
template <typename Record>
QVariant ReadEntry(std::string_view entry, Record& key)
{
    bool const parsed = key.ParsePartialFromArray(entry.data(), int(entry.size()));
    // The reply was read entry by entry already.
    QUORVANE_ASSERT(parsed);
    Q_UNUSED(parsed)
    return PackedRecordVariant<Record>(QByteArray(entry.data(), int(entry.size())));
}

// The key the row holds; an empty key when it holds none.
template <typename Record>
void KeyFromRow(Record& key, TreeItem const& item)
{
    key = RecordFromVariant<Record>(item.getData(RecordItem<Record>::role)).value_or(Record());
}

} // namespace keylistrow

#endif // QUORVANE_CLIENT_MODEL_KEYLISTROW_H
