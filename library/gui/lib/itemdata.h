#ifndef QUORVANE_GUI_LIB_ITEMDATA_H
#define QUORVANE_GUI_LIB_ITEMDATA_H

#include "document.pb.h"
#include "documentkey.pb.h"
#include "folder.pb.h"
#include "folderkey.pb.h"
#include "group.pb.h"
#include "groupkey.pb.h"
#include "message.pb.h"
#include "messagefolder.pb.h"
#include "securitydescriptor.pb.h"
#include "user.pb.h"
#include "usergroup.pb.h"

#include <QByteArray>
#include <QListWidgetItem>
#include <QMetaType>
#include <QTreeWidgetItem>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <utility>

// Every list and tree row of the client carries its own copy of the wire
// record it stands for. The item's type number says what kind of thing it
// stands for; the record lies under the data role of its kind (in column 0
// of a tree item). Two items stand for the same thing when the ids of their
// records are equal: display texts are never compared.

// The type number given to a QListWidgetItem or QTreeWidgetItem when it is
// made. 2010 and 2011 are never given.
enum ItemType
{
    HomeFolderType = 2001, // an empty Folder (folder_id 0), counts as a folder
    FolderType = 2002,
    FolderKeyType = 2003,
    DocumentType = 2004,
    DocumentKeyType = 2005,
    HomeGroupsType = 2006, // carries no record
    GroupType = 2007,
    GroupKeyType = 2008,
    UserType = 2009,
    MessagesType = 2012, // an empty MessageFolder (id 0)
    MessageFolderType = 2013,
    UserGroupType = 2014
};

// The data role under which an item, or a row of an item model, keeps its
// record. UserRole is the program's own role (263), not Qt::UserRole (256).
// 264 is never used.
enum ItemRole
{
    FolderRole = Qt::UserRole + 1,
    FolderKeyRole = Qt::UserRole + 2,
    DocumentRole = Qt::UserRole + 3,
    DocumentKeyRole = Qt::UserRole + 4,
    GroupRole = Qt::UserRole + 5,
    GroupKeyRole = Qt::UserRole + 6,
    UserRole = Qt::UserRole + 7,
    MessageRole = Qt::UserRole + 9,
    MessageFolderRole = Qt::UserRole + 10,
    UserGroupRole = Qt::UserRole + 11
};

Q_DECLARE_METATYPE(Folder)
Q_DECLARE_METATYPE(FolderKey)
Q_DECLARE_METATYPE(Document)
Q_DECLARE_METATYPE(DocumentKey)
Q_DECLARE_METATYPE(Group)
Q_DECLARE_METATYPE(GroupKey)
Q_DECLARE_METATYPE(User)
Q_DECLARE_METATYPE(vesk::Message)
Q_DECLARE_METATYPE(MessageFolder)
Q_DECLARE_METATYPE(UserGroup)
Q_DECLARE_METATYPE(SecurityDescriptor)

// The role under which a record of each kind is kept, and the id by which
// two records of the kind are the same thing.
template <typename Record>
struct RecordItem;

template <>
struct RecordItem<Folder>
{
    static constexpr ItemRole role = FolderRole;
    static std::uint32_t id(Folder const& record) { return record.folder_id(); }
};
template <>
struct RecordItem<FolderKey>
{
    static constexpr ItemRole role = FolderKeyRole;
    static std::uint32_t id(FolderKey const& record) { return record.folder_key_folder_id(); }
};
template <>
struct RecordItem<Document>
{
    static constexpr ItemRole role = DocumentRole;
    static std::uint32_t id(Document const& record) { return record.document_id(); }
};
template <>
struct RecordItem<DocumentKey>
{
    static constexpr ItemRole role = DocumentKeyRole;
    static std::uint32_t id(DocumentKey const& record) { return record.document_key_document_id(); }
};
template <>
struct RecordItem<Group>
{
    static constexpr ItemRole role = GroupRole;
    static std::uint32_t id(Group const& record) { return record.group_id(); }
};
template <>
struct RecordItem<GroupKey>
{
    static constexpr ItemRole role = GroupKeyRole;
    static std::uint32_t id(GroupKey const& record) { return record.group_key_group_id(); }
};
template <>
struct RecordItem<User>
{
    static constexpr ItemRole role = UserRole;
    static std::uint32_t id(User const& record) { return record.user_id(); }
};
template <>
struct RecordItem<vesk::Message>
{
    static constexpr ItemRole role = MessageRole;
    static std::uint32_t id(vesk::Message const& record) { return record.message_id(); }
};
template <>
struct RecordItem<MessageFolder>
{
    static constexpr ItemRole role = MessageFolderRole;
    static std::uint32_t id(MessageFolder const& record) { return record.message_folder_id(); }
};
template <>
struct RecordItem<UserGroup>
{
    static constexpr ItemRole role = UserGroupRole;
    static std::uint32_t id(UserGroup const& record) { return record.user_group_group_id(); }
};

// A record as the rows of a long list keep it: its wire bytes. The parsed
// record takes several times that, each of its texts in a block of its own,
// and a list may hold a hundred thousand. A variant holding one gives the
// record to RecordFromVariant and QVariant::value, which parse the bytes;
// the record kind's conversion is declared when the first one is packed.
template <typename Record>
struct PackedRecord
{
    QByteArray bytes;
};

Q_DECLARE_TYPEINFO(PackedRecord<DocumentKey>, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(PackedRecord<FolderKey>, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(PackedRecord<vesk::Message>, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(PackedRecord<DocumentKey>)
Q_DECLARE_METATYPE(PackedRecord<FolderKey>)
Q_DECLARE_METATYPE(PackedRecord<vesk::Message>)

template <typename Record>
Record UnpackedRecord(PackedRecord<Record> const& packed)
{
    Record record;
    // The bytes were written from a record: they parse.
    record.ParsePartialFromArray(packed.bytes.constData(), packed.bytes.size());
    return record;
}

// A variant holding a record of the kind packed as these wire bytes, which
// must parse (a reply's entry that was read).
template <typename Record>
QVariant PackedRecordVariant(QByteArray bytes)
{
    static bool const declared = QMetaType::registerConverter<PackedRecord<Record>, Record>(&UnpackedRecord<Record>);
    Q_UNUSED(declared)
    return QVariant::fromValue(PackedRecord<Record>{std::move(bytes)});
}

// A variant holding the record packed.
template <typename Record>
QVariant PackedRecordVariant(Record const& record)
{
    QByteArray bytes(int(record.ByteSizeLong()), Qt::Uninitialized);
    record.SerializePartialToArray(bytes.data(), bytes.size());
    return PackedRecordVariant<Record>(std::move(bytes));
}

// The record a variant holds, or nothing when it holds no record of that
// type: the variant is tested before the record is taken out.
template <typename Record>
std::optional<Record> RecordFromVariant(QVariant const& data)
{
    if (!data.canConvert<Record>()) {
        return std::nullopt;
    }
    return data.value<Record>();
}

// Reads the record a variant holds into `record`, reusing the memory that
// its fields hold already: a list that reads its rows one after another
// reads them all into one record. False when the variant holds no record of
// that type.
template <typename Record>
bool ReadRecordFromVariant(QVariant const& data, Record& record)
{
    if (data.userType() == qMetaTypeId<PackedRecord<Record>>()) {
        QByteArray const& bytes = static_cast<PackedRecord<Record> const*>(data.constData())->bytes;
        return record.ParsePartialFromArray(bytes.constData(), bytes.size());
    }
    std::optional<Record> taken = RecordFromVariant<Record>(data);
    if (!taken) {
        return false;
    }
    record = std::move(*taken);
    return true;
}

// A list item's record of the given kind, read from the record's own role.
template <typename Record>
std::optional<Record> ItemRecord(QListWidgetItem const& item)
{
    return RecordFromVariant<Record>(item.data(RecordItem<Record>::role));
}

// A tree item keeps its record in column 0.
template <typename Record>
std::optional<Record> ItemRecord(QTreeWidgetItem const& item)
{
    return RecordFromVariant<Record>(item.data(0, RecordItem<Record>::role));
}

template <typename Record>
void SetItemRecord(QListWidgetItem& item, Record const& record)
{
    item.setData(RecordItem<Record>::role, QVariant::fromValue(record));
}

template <typename Record>
void SetItemRecord(QTreeWidgetItem& item, Record const& record)
{
    item.setData(0, RecordItem<Record>::role, QVariant::fromValue(record));
}

// The nine record types that start-up declares to the variant system before
// the first window opens. Group and UserGroup are declared on first use.
void RegisterRecordTypes();

#endif
