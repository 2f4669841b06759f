#ifndef QUORVANE_GUI_LIB_LISTFILL_H
#define QUORVANE_GUI_LIB_LISTFILL_H

#include "gui/lib/itemdata.h"

#include <QIcon>
#include <QListWidget>
#include <QSignalBlocker>

#include <cstdint>
#include <unordered_set>
#include <vector>

// Changes a list widget in one pass, however many rows a reply brings: while
// it lives the list neither sorts nor repaints nor reports selection
// changes; when it ends the list sorts once in ascending order of the
// texts, if it sorted before, and repaints. The owner reports the outcome itself.
class ListFill
{
public:
    explicit ListFill(QListWidget& list);
    ~ListFill();

    ListFill(ListFill const&) = delete;
    ListFill& operator=(ListFill const&) = delete;

private:
    QListWidget& m_list;
    bool const m_sorting;
    bool const m_updates;
    const QSignalBlocker m_blocker;
};

// Appends an item of the type that carries the record; the list owns it.
template <typename Record>
void AddRecordItem(QListWidget& list, Record const& record, ItemType type, QString const& text, QIcon const& icon)
{
    QListWidgetItem* const item = new QListWidgetItem(icon, text, &list, type);
    SetItemRecord(*item, record);
}

// The records of the items, in the order given; an item without a record of
// the kind is passed over.
template <typename Record>
std::vector<Record> ItemRecords(QList<QListWidgetItem*> const& items)
{
    std::vector<Record> records;
    records.reserve(static_cast<std::size_t>(items.size()));
    for (QListWidgetItem const* const item : items) {
        if (const std::optional<Record> record = ItemRecord<Record>(*item)) {
            records.push_back(*record);
        }
    }
    return records;
}

// Every item of the list, in row order.
QList<QListWidgetItem*> AllItems(QListWidget const& list);

// The ids of the records of the kind that the list's items carry.
template <typename Record>
std::unordered_set<std::uint32_t> ListedIds(QListWidget const& list)
{
    std::unordered_set<std::uint32_t> ids;
    for (Record const& record : ItemRecords<Record>(AllItems(list))) {
        ids.insert(RecordItem<Record>::id(record));
    }
    return ids;
}

// Deletes the selected items. The list is rebuilt from the items it keeps
// rather than losing its rows one by one, which would cost a pass over the
// list for each row.
void DeleteSelectedItems(QListWidget& list);

// A copy of the item, owned by the caller, with its type: QListWidgetItem's
// own copy leaves the type out, and the type tells what record a row holds.
inline QListWidgetItem* CopyItem(QListWidgetItem const& item)
{
    QListWidgetItem* const copy = new QListWidgetItem(nullptr, item.type());
    *copy = item;
    return copy;
}

// Moves the selected items of one list to another in one pass. An item whose
// record is in the target list already is dropped: a record is listed at
// most once in each list.
template <typename Record>
void MoveSelectedItems(QListWidget& from, QListWidget& to)
{
    std::unordered_set<std::uint32_t> listed = ListedIds<Record>(to);
    {
        ListFill const fill(to);
        for (QListWidgetItem const* const item : from.selectedItems()) {
            std::optional<Record> const record = ItemRecord<Record>(*item);
            if (record && listed.insert(RecordItem<Record>::id(*record)).second) {
                to.addItem(CopyItem(*item));
            }
        }
    }
    ListFill const fill(from);
    DeleteSelectedItems(from);
}

#endif
