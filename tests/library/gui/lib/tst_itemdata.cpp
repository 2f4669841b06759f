/*
 * Checks how protobuf records are kept in Qt item rows and read back. A record goes into an item
 * under the role of its kind with SetItemRecord and comes out with ItemRecord as an optional; the
 * packed functions do the same with a bare QVariant. Round trips compare serialised bytes, which
 * covers every field that was set, nested ones included. Reading a record as another kind has to
 * fail instead of giving a default one.
 */
#include "gui/lib/itemdata.h"

#include <QListWidget>
#include <QTreeWidget>
#include <QtTest>

// Rows carry copies of their records under fixed roles and type numbers that
// every window of the client shares, so the numbers themselves are checked:
// a shifted enumerator would make one window read another's records as the
// wrong kind.
class TestItemData : public QObject
{
    Q_OBJECT

private slots:
    void typeNumbersLeaveTheTwoFreeNumbersFree();
    void rolesFollowQtUserRole();
    void startUpDeclaresNineRecordTypesByName();
    void groupTypesAreDeclaredOnFirstUse();
    void recordsRoundTripThroughListAndTreeItems();
    void aRecordOfAnotherKindIsNotTakenOut();
    void treeItemsKeepTheirRecordInColumnZero();
    void packedRecordsComeBackWhole();
    void aPackedRecordOfAnotherKindIsNotTakenOut();
    void rowsAreReadOneAfterAnotherIntoOneRecord();
};

void TestItemData::typeNumbersLeaveTheTwoFreeNumbersFree()
{
    // Listed in ascending order of their numbers, so the gap shows between UserType (2009) and
    // MessagesType (2012): 2010 and 2011 stay unassigned.
    QList<int> const types{HomeFolderType, FolderType,   FolderKeyType, DocumentType, DocumentKeyType,   HomeGroupsType,
                           GroupType,      GroupKeyType, UserType,      MessagesType, MessageFolderType, UserGroupType};
    QCOMPARE(types, (QList<int>{2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2012, 2013, 2014}));
    // Qt keeps item types below its UserType (1000) for itself. HomeFolderType is the lowest
    // number in the list, so checking it covers the others.
    QVERIFY(int(HomeFolderType) > int(QListWidgetItem::UserType));
    QVERIFY(int(HomeFolderType) > int(QTreeWidgetItem::UserType));
}

void TestItemData::rolesFollowQtUserRole()
{
    QList<int> const roles{FolderRole,   FolderKeyRole, DocumentRole, DocumentKeyRole,   GroupRole,
                           GroupKeyRole, UserRole,      MessageRole,  MessageFolderRole, UserGroupRole};
    // The roles start one above Qt::UserRole (256), and 264 is skipped between UserRole (263) and
    // MessageRole (265).
    QCOMPARE(roles, (QList<int>{257, 258, 259, 260, 261, 262, 263, 265, 266, 267}));
    // The unqualified UserRole is the role for user records, 263, and not Qt's constant of the
    // same name, 256; mixing them up would address another slot of the item.
    QVERIFY(int(UserRole) != int(Qt::UserRole));
}

void TestItemData::startUpDeclaresNineRecordTypesByName()
{
    RegisterRecordTypes();
    QList<QPair<char const*, int>> const declared{{"User", qMetaTypeId<User>()},
                                                  {"Folder", qMetaTypeId<Folder>()},
                                                  {"Document", qMetaTypeId<Document>()},
                                                  {"GroupKey", qMetaTypeId<GroupKey>()},
                                                  {"FolderKey", qMetaTypeId<FolderKey>()},
                                                  {"DocumentKey", qMetaTypeId<DocumentKey>()},
                                                  {"SecurityDescriptor", qMetaTypeId<SecurityDescriptor>()},
                                                  {"vesk::Message", qMetaTypeId<vesk::Message>()},
                                                  {"MessageFolder", qMetaTypeId<MessageFolder>()}};
    for (auto const& name : declared) {
        // The name is looked up as a string in Qt's registry, which gives 0 for an unknown one. It
        // has to match to the letter, which is why Message carries its namespace.
        QCOMPARE(QMetaType::type(name.first), name.second);
    }
}

// Group and UserGroup are not among the nine names checked above. Putting a record into a variant
// registers its type, so the lookups by name come after both records are stored.
void TestItemData::groupTypesAreDeclaredOnFirstUse()
{
    Group group;
    group.set_group_id(12);
    UserGroup userGroup;
    userGroup.set_user_group_group_id(13);
    QListWidgetItem item(nullptr, GroupType);
    SetItemRecord(item, group);
    // Roles are separate slots, so this record lies beside the group on the same item without
    // replacing it.
    item.setData(UserGroupRole, QVariant::fromValue(userGroup));

    QCOMPARE(QMetaType::type("Group"), qMetaTypeId<Group>());
    QCOMPARE(QMetaType::type("UserGroup"), qMetaTypeId<UserGroup>());
    QCOMPARE(item.data(GroupRole).typeName(), "Group");
}

namespace {

// Puts the record into a list item and a tree item of the type and reads it
// back byte for byte.
template <typename Record>
void CheckRoundTrip(Record const& record, int type)
{
    QListWidgetItem listItem(nullptr, type);
    SetItemRecord(listItem, record);
    const std::optional<Record> fromList = ItemRecord<Record>(listItem);
    // QVERIFY returns from this helper when the record is missing, which keeps the next line from
    // dereferencing an empty optional. The calling test goes on with its next record.
    QVERIFY(fromList);
    QCOMPARE(fromList->SerializeAsString(), record.SerializeAsString());
    QCOMPARE(listItem.type(), int(type));

    QTreeWidgetItem treeItem(type);
    SetItemRecord(treeItem, record);
    const std::optional<Record> fromTree = ItemRecord<Record>(treeItem);
    QVERIFY(fromTree);
    QCOMPARE(fromTree->SerializeAsString(), record.SerializeAsString());
}

} // namespace

void TestItemData::recordsRoundTripThroughListAndTreeItems()
{
    Folder folder;
    folder.set_folder_id(1);
    folder.set_folder_name("Bücher");
    CheckRoundTrip(folder, FolderType);
    // An empty record must still come back as present, not as missing. The same kind of record is
    // used here with a second item type.
    CheckRoundTrip(Folder(), HomeFolderType);

    FolderKey folderKey;
    folderKey.set_folder_key_folder_id(2);
    // The nested descriptor is part of the serialised bytes, so losing it on the way would fail
    // the comparison.
    folderKey.mutable_folder_key_security_descriptor()->set_permissions(0x41);
    CheckRoundTrip(folderKey, FolderKeyType);

    Document document;
    document.set_document_id(3);
    document.set_document_name("Résumé");
    CheckRoundTrip(document, DocumentType);

    DocumentKey documentKey;
    documentKey.set_document_key_document_id(4);
    documentKey.set_document_key_user_id(100004);
    CheckRoundTrip(documentKey, DocumentKeyType);

    Group group;
    group.set_group_id(5);
    CheckRoundTrip(group, GroupType);

    GroupKey groupKey;
    groupKey.set_group_key_group_id(6);
    CheckRoundTrip(groupKey, GroupKeyType);

    User user;
    user.set_user_id(100007);
    user.set_user_last_name("Østergaard");
    CheckRoundTrip(user, UserType);

    // Messages are rows of the message model, not items of a type.
    vesk::Message message;
    message.set_message_id(8);
    CheckRoundTrip(message, QListWidgetItem::Type);

    MessageFolder messageFolder;
    CheckRoundTrip(messageFolder, MessagesType);

    UserGroup userGroup;
    userGroup.set_user_group_group_id(9);
    userGroup.set_user_group_description("");
    CheckRoundTrip(userGroup, UserGroupType);
}

namespace {

// Packs the record into a variant and takes it out again both ways a row's
// reader does, byte for byte.
template <typename Record>
void CheckPackedRoundTrip(Record const& record)
{
    QVariant const packed = PackedRecordVariant(record);
    // Checked first because value() gives a default record when it cannot convert, and for an
    // empty record that would look like success.
    QVERIFY(packed.canConvert<Record>());
    std::optional<Record> const taken = RecordFromVariant<Record>(packed);
    QVERIFY(taken);
    QCOMPARE(taken->SerializeAsString(), record.SerializeAsString());
    QCOMPARE(packed.value<Record>().SerializeAsString(), record.SerializeAsString());
}

} // namespace

void TestItemData::packedRecordsComeBackWhole()
{
    vesk::Message message;
    message.set_message_id(8);
    message.set_message_subject("Grüße");
    // The explicit length carries the body past its embedded zero byte, where a plain literal
    // would end after "<p>". The 9 bytes are the 8 written characters and the literal's own
    // terminating zero.
    message.set_message_body(std::string("<p>\0</p>", 9));
    message.mutable_message_security_descriptor()->set_permissions(0x387);
    // A field of a newer server goes along unread.
    message.mutable_unknown_fields()->AddVarint(9999, 7);
    CheckPackedRoundTrip(message);
    CheckPackedRoundTrip(vesk::Message());

    DocumentKey documentKey;
    documentKey.set_document_key_document_id(4);
    documentKey.set_document_key_document_name("Résumé");
    documentKey.mutable_document_key_security_descriptor()->set_active_region("Europe/Berlin");
    CheckPackedRoundTrip(documentKey);

    FolderKey folderKey;
    folderKey.set_folder_key_folder_id(2);
    folderKey.mutable_folder_key_security_descriptor()->set_permissions(0x41);
    CheckPackedRoundTrip(folderKey);
}

void TestItemData::aPackedRecordOfAnotherKindIsNotTakenOut()
{
    FolderKey folderKey;
    folderKey.set_folder_key_folder_id(2);
    QVariant const packed = PackedRecordVariant(folderKey);

    // The packed form has to remember which kind it holds: the bytes of one protobuf message can
    // often be parsed as another, so parsing alone would not tell them apart.
    QVERIFY(!RecordFromVariant<DocumentKey>(packed));
    QVERIFY(!RecordFromVariant<vesk::Message>(packed));
    QVERIFY(!RecordFromVariant<Folder>(packed));
}

void TestItemData::rowsAreReadOneAfterAnotherIntoOneRecord()
{
    vesk::Message first;
    first.set_message_id(1);
    // With 43 characters the subject exceeds the inline buffer of common std::string
    // implementations, so its text has storage of its own when the same record is read into again.
    first.set_message_subject("A subject too long to sit inside its string");
    first.mutable_message_security_descriptor()->set_permissions(0x387);
    vesk::Message second;
    second.set_message_id(2);
    vesk::Message read;

    QVERIFY(ReadRecordFromVariant(PackedRecordVariant(first), read));
    QCOMPARE(read.SerializeAsString(), first.SerializeAsString());
    // Nothing of the record read before stays behind.
    QVERIFY(ReadRecordFromVariant(PackedRecordVariant(second), read));
    // The second record has an id but no subject or descriptor, so either one left over from the
    // first would show up as extra bytes.
    QCOMPARE(read.SerializeAsString(), second.SerializeAsString());
    // A variant made directly from a record, without packing, has to be readable through the same
    // function.
    QVERIFY(ReadRecordFromVariant(QVariant::fromValue(first), read));
    QCOMPARE(read.SerializeAsString(), first.SerializeAsString());

    // Three inputs are refused: a packed record of another kind, an unpacked one of another kind,
    // and an invalid variant. What the target holds after a refusal is not checked.
    QVERIFY(!ReadRecordFromVariant(PackedRecordVariant(FolderKey()), read));
    QVERIFY(!ReadRecordFromVariant(QVariant::fromValue(FolderKey()), read));
    QVERIFY(!ReadRecordFromVariant(QVariant(), read));
}

void TestItemData::aRecordOfAnotherKindIsNotTakenOut()
{
    User user;
    user.set_user_id(100001);
    QListWidgetItem item(nullptr, UserType);
    // A record put under a role that belongs to another kind.
    item.setData(GroupRole, QVariant::fromValue(user));

    // Both reads fail for different reasons: the group's role holds a User, and the user's own
    // role holds nothing.
    QVERIFY(!ItemRecord<Group>(item));
    QVERIFY(!ItemRecord<User>(item));
    QVERIFY(!RecordFromVariant<Document>(QVariant()));
    // A valid variant of an unrelated type is refused just like the invalid one before it.
    QVERIFY(!RecordFromVariant<Document>(QVariant(QStringLiteral("document"))));
}

void TestItemData::treeItemsKeepTheirRecordInColumnZero()
{
    UserGroup userGroup;
    userGroup.set_user_group_group_id(21);
    QTreeWidgetItem item(UserGroupType);
    SetItemRecord(item, userGroup);

    // Tree items store data per column, so a record looked up in another column is not found, even
    // under the right role.
    QVERIFY(item.data(0, UserGroupRole).isValid());
    QVERIFY(!item.data(1, UserGroupRole).isValid());
    QCOMPARE(item.data(0, UserGroupRole).value<UserGroup>().user_group_group_id(), 21u);
}

// No application object is created; list and tree items are not widgets themselves and can be used
// here without one.
QTEST_APPLESS_MAIN(TestItemData)
#include "tst_itemdata.moc"
