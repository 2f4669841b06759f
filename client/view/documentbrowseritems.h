#ifndef QUORVANE_CLIENT_VIEW_DOCUMENTBROWSERITEMS_H
#define QUORVANE_CLIENT_VIEW_DOCUMENTBROWSERITEMS_H

#include "core/proxy/keycondition.h"
#include "gui/lib/itemdata.h"

#include <QHash>
#include <QIcon>
#include <QListWidget>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

// How an item of the document browser's panes looks for each kind of record:
// its type, icon and text. Texts are the record's UTF-8 strings.
template <typename Record>
struct BrowserItemLook;

template <>
struct BrowserItemLook<Folder>
{
    static constexpr ItemType type = FolderType;
    static constexpr char const* icon = ":icons/32x32/folder.png";
    static QString text(Folder const& record) { return QString::fromStdString(record.folder_name()); }
    static void rename(Folder& record, Folder const& renamed) { record.set_folder_name(renamed.folder_name()); }
};
template <>
struct BrowserItemLook<FolderKey>
{
    static constexpr ItemType type = FolderKeyType;
    static constexpr char const* icon = ":icons/32x32/folder_lock.png";
    static QString text(FolderKey const& record) { return QString::fromStdString(record.folder_key_folder_name()); }
};
template <>
struct BrowserItemLook<Document>
{
    static constexpr ItemType type = DocumentType;
    static constexpr char const* icon = ":icons/32x32/document_empty.png";
    static QString text(Document const& record) { return QString::fromStdString(record.document_name()); }
    static void rename(Document& record, Document const& renamed) { record.set_document_name(renamed.document_name()); }
};
template <>
struct BrowserItemLook<DocumentKey>
{
    static constexpr ItemType type = DocumentKeyType;
    static constexpr char const* icon = ":icons/32x32/document_empty_lock.png";
    static QString text(DocumentKey const& record)
    {
        return QString::fromStdString(record.document_key_document_name());
    }
};
template <>
struct BrowserItemLook<GroupKey>
{
    static constexpr ItemType type = GroupKeyType;
    static constexpr char const* icon = ":icons/32x32/users.png";
    static QString text(GroupKey const& record) { return QString::fromStdString(record.group_key_group_name()); }
};
template <>
struct BrowserItemLook<User>
{
    static constexpr ItemType type = UserType;
    static constexpr char const* icon = ":icons/32x32/user.png";
    // Last name, comma, first name; the middle name is left out.
    static QString text(User const& record)
    {
        return QString::fromStdString(record.user_last_name() + ", " + record.user_first_name());
    }
};

// The record items of a document browser pane, found by kind and id without
// a pass over the list, so that a listing of a hundred thousand rows checks
// each row against those already shown in constant time. It follows the
// list's model: items deleted, taken or cleared by anyone leave the index
// with them. Items without a record (the side pane's fixed entries) are not
// indexed.
class BrowserItemIndex : public QObject
{
public:
    explicit BrowserItemIndex(QListWidget& list);
    ~BrowserItemIndex() override;

    // The item that shows the record of that kind and id, or null.
    template <typename Record>
    QListWidgetItem* find(std::uint32_t id) const
    {
        auto const found = m_items.find(key(BrowserItemLook<Record>::type, id));
        return found == m_items.end() ? nullptr : found->second;
    }

    // Appends an item that shows the record; the list owns it.
    template <typename Record>
    QListWidgetItem* append(Record const& record)
    {
        using Look = BrowserItemLook<Record>;
        auto item =
            std::make_unique<QListWidgetItem>(icon(Look::type, Look::icon), Look::text(record), nullptr, Look::type);
        SetItemRecord(*item, record);
        remember(*item, key(Look::type, RecordItem<Record>::id(record)));
        QListWidgetItem* const appended = item.get();
        m_list.addItem(item.release());
        return appended;
    }

    // The item that shows the record, appended first when there is none; an
    // item already shown keeps the record it holds.
    template <typename Record>
    QListWidgetItem* findOrAppend(Record const& record)
    {
        QListWidgetItem* const found = find<Record>(RecordItem<Record>::id(record));
        return found ? found : append(record);
    }

    // Gives the item that shows the record the record's new name; the rest
    // of the record the item holds stays as it is.
    template <typename Record>
    void rename(Record const& renamed)
    {
        using Look = BrowserItemLook<Record>;
        QListWidgetItem* const item = find<Record>(RecordItem<Record>::id(renamed));
        if (!item) {
            return;
        }
        if (std::optional<Record> shown = ItemRecord<Record>(*item)) {
            Look::rename(*shown, renamed);
            SetItemRecord(*item, *shown);
            item->setText(Look::text(*shown));
        }
    }

private:
    static std::uint64_t key(ItemType type, std::uint32_t id) { return (std::uint64_t(type) << 32) | id; }

    // One icon per kind, shared by all its rows.
    QIcon icon(ItemType type, char const* path);
    void remember(QListWidgetItem& item, std::uint64_t key);
    void forgetRows(int first, int last);
    void forgetAll();

    QListWidget& m_list;
    QHash<int, QIcon> m_icons;
    std::unordered_map<std::uint64_t, QListWidgetItem*> m_items;
    std::unordered_map<QListWidgetItem const*, std::uint64_t> m_keys;
};

#endif
