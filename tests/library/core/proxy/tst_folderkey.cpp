/*
 * Runs folder keys, which are protobuf records, through a reader and a writer and compares the
 * outcome with values or whole records built by hand. FillKey gives a full record, and Built turns
 * an edit function into a finished key, so a data row can carry an edit instead of a record.
 * Reader and writer work directly on the key they are given, which therefore has to outlive them.
 * Where the presence of a field matters, the tests compare serialized bytes, because an absent
 * field and one set to its default read the same through a getter.
 */
#include "core/proxy/folderkeyreader.h"
#include "core/proxy/folderkeywriter.h"

#include <QtTest>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

using KeyChange = std::function<void(FolderKey&)>;

// Calling this is itself a write: the mutable accessor creates the nested descriptor when it is
// absent and so marks it present.
SecurityDescriptor& Descriptor(FolderKey& key)
{
    return *key.mutable_folder_key_security_descriptor();
}

// Gives a value to every field that the equality rows alter, so that a difference found there
// comes from the one altered field and not from a gap in the record.
void FillKey(FolderKey& key)
{
    key.set_folder_key_folder_id(4);
    key.set_folder_key_user_id(100001);
    key.set_folder_key_user_last_name("Lee");
    key.set_folder_key_user_first_name("Ann");
    key.set_folder_key_user_middle_name("B.");
    key.set_folder_key_description("shared");
    key.set_folder_key_folder_name("Projects");
    key.set_folder_key_properties(1);
    key.set_folder_key_creation_date("2019-04-01 09:00:00.000000000000");
    SecurityDescriptor& descriptor = Descriptor(key);
    // Bits 0 to 19 are set. Bit 20 stays clear so that one equality row can turn it on, while
    // another turns bit 13 off.
    descriptor.set_active(0x000FFFFF);
    descriptor.set_active_from("08:00:00");
    descriptor.set_active_to("17:00:00");
    descriptor.set_active_region("Asia/Tokyo");
    descriptor.set_password("ABCDEF");
    descriptor.set_permissions(0x7F);
    descriptor.set_session_duration(7200);
    descriptor.set_session_date("2019-05-01 10:00:00");
    descriptor.set_expiration_date("2019-05-01 00:00:00.000000000000");
    descriptor.set_audits(1);
    descriptor.set_expiration_action(1);
}

// Starts from an empty key, so only the fields that the change sets are present in the result.
FolderKey Built(KeyChange const& change)
{
    FolderKey key;
    change(key);
    return key;
}

} // namespace

// QTest stores table values through Qt's meta-type system, so this function type has to be
// declared before addColumn and QFETCH can use it. The macro belongs at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(KeyChange)

class TestFolderKey : public QObject
{
    Q_OBJECT

private slots:
    void gettersReadTheRecord();
    void expirationDateDisplay_data();
    void expirationDateDisplay();
    void noPermissions_data();
    void noPermissions();
    void equality_data();
    void equality();
    void setters();
    void bitWriteOutsideTheWordChangesNothing();
    void assignment_data();
    void assignment();
};

void TestFolderKey::gettersReadTheRecord()
{
    FolderKey key;
    FillKey(key);
    const FolderKeyReader reader(key);
    QCOMPARE(reader.folderId(), 4u);
    QCOMPARE(reader.userId(), 100001u);
    QCOMPARE(reader.folderName(), std::string("Projects"));
    QCOMPARE(reader.description(), std::string("shared"));
    QCOMPARE(reader.userDisplayName(), std::string("Ann B. Lee"));
    QCOMPARE(reader.userDisplayNameAlphabetical(), std::string("Lee, Ann B."));
    QCOMPARE(reader.creationDateDisplay(), std::string("2019-04-01"));
    QCOMPARE(reader.activeHoursDisplay(), std::string("08:00 AM - 05:00 PM"));
    // 7200 / 3600 gives the 2 hours shown.
    QCOMPARE(reader.sessionDurationDisplay(), std::string("2 hours"));
    QCOMPARE(reader.activeRegion(), std::string("Asia/Tokyo"));
    QVERIFY(reader.property(FolderKeyProxy::Unopened));
    QVERIFY(reader.permission(FolderKeyProxy::SearchFolderContents));
    // A 32-bit word has bits 0 to 31, so 32 is the first index past its end. The cast brings that
    // value into the enum type.
    QVERIFY_EXCEPTION_THROWN(reader.permission(FolderKeyProxy::Permission(32)), std::out_of_range);
    // Equal addresses prove that the reader refers to the very key it was built on and not to a
    // copy.
    QVERIFY(&static_cast<FolderKey const&>(reader) == &key);
}

void TestFolderKey::expirationDateDisplay_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("display");
    QTest::newRow("month, day, two-digit year") << "2019-05-01 00:00:00.000000000000"
                                                << "05/01/19";
    // Only the last two digits of the year are shown, so 9999 appears as 99.
    QTest::newRow("never expires") << "9999-12-31 00:00:00.000000000000"
                                   << "12/31/99";
    QTest::newRow("absent") << ""
                            << "";
    // There is no month 13. The reader answers with an empty text instead of throwing.
    QTest::newRow("not a date") << "2019-13-01"
                                << "";
}

void TestFolderKey::expirationDateDisplay()
{
    QFETCH(QString, text);
    FolderKey key;
    Descriptor(key).set_expiration_date(text.toStdString());
    // QTEST compares with the named column of the current row, so that column needs no QFETCH.
    QTEST(QString::fromStdString(FolderKeyReader(key).expirationDateDisplay()), "display");
}

void TestFolderKey::noPermissions_data()
{
    QTest::addColumn<quint32>("permissions");
    QTest::addColumn<bool>("none");
    // Bit 7 does not count as a permission here, while bit 6 one place lower does. The quint32
    // casts are needed because a streamed value must have the exact type of its column, and a
    // plain literal would be an int.
    QTest::newRow("only bit 7") << quint32(0x80) << true;
    QTest::newRow("only bit 3") << quint32(0x08) << false;
    QTest::newRow("only search, bit 6") << quint32(0x40) << false;
    QTest::newRow("zero") << quint32(0) << true;
}

void TestFolderKey::noPermissions()
{
    QFETCH(quint32, permissions);
    FolderKey key;
    Descriptor(key).set_permissions(permissions);
    QTEST(FolderKeyReader(key).noPermissions(), "none");
}

// Each row alters one field of the full key. The rows down to active bit 20 show what the
// comparison ignores; the rows after it show what must make two keys differ. A field that is added
// to the comparison needs a row here and a value in FillKey.
void TestFolderKey::equality_data()
{
    QTest::addColumn<KeyChange>("change");
    QTest::addColumn<bool>("equal");
    QTest::newRow("permission bit 7") << KeyChange([](FolderKey& k) { Descriptor(k).set_permissions(0xFF); }) << true;
    QTest::newRow("properties") << KeyChange([](FolderKey& k) { k.set_folder_key_properties(0); }) << true;
    QTest::newRow("creation date") << KeyChange([](FolderKey& k) { k.set_folder_key_creation_date(""); }) << true;
    QTest::newRow("audits") << KeyChange([](FolderKey& k) { Descriptor(k).set_audits(0); }) << true;
    QTest::newRow("session date") << KeyChange([](FolderKey& k) { Descriptor(k).clear_session_date(); }) << true;
    QTest::newRow("expiration action") << KeyChange([](FolderKey& k) { Descriptor(k).set_expiration_action(0); })
                                       << true;
    QTest::newRow("active bit 20") << KeyChange([](FolderKey& k) { Descriptor(k).set_active(0x1FFFFF); }) << true;
    // 0x7F without bit 5 (0x20) is 0x5F.
    QTest::newRow("permission bit 5") << KeyChange([](FolderKey& k) { Descriptor(k).set_permissions(0x5F); }) << false;
    QTest::newRow("folder id") << KeyChange([](FolderKey& k) { k.set_folder_key_folder_id(5); }) << false;
    QTest::newRow("folder name") << KeyChange([](FolderKey& k) { k.set_folder_key_folder_name("Other"); }) << false;
    QTest::newRow("user id") << KeyChange([](FolderKey& k) { k.set_folder_key_user_id(100002); }) << false;
    QTest::newRow("last name") << KeyChange([](FolderKey& k) { k.set_folder_key_user_last_name("Li"); }) << false;
    QTest::newRow("first name") << KeyChange([](FolderKey& k) { k.set_folder_key_user_first_name("An"); }) << false;
    QTest::newRow("middle name") << KeyChange([](FolderKey& k) { k.set_folder_key_user_middle_name("C."); }) << false;
    QTest::newRow("description") << KeyChange([](FolderKey& k) { k.set_folder_key_description("x"); }) << false;
    QTest::newRow("middle name absent") << KeyChange([](FolderKey& k) { k.clear_folder_key_user_middle_name(); })
                                        << false;
    // 0xFFFFF without bit 13 (0x2000) is 0xFDFFF.
    QTest::newRow("active bit 13") << KeyChange([](FolderKey& k) { Descriptor(k).set_active(0xFDFFF); }) << false;
    QTest::newRow("region") << KeyChange([](FolderKey& k) { Descriptor(k).set_active_region(""); }) << false;
    QTest::newRow("session duration") << KeyChange([](FolderKey& k) { Descriptor(k).set_session_duration(0); })
                                      << false;
    QTest::newRow("expiration date") << KeyChange([](FolderKey& k) {
        Descriptor(k).set_expiration_date("9999-12-31 00:00:00.000000000000");
    }) << false;
    QTest::newRow("password") << KeyChange([](FolderKey& k) { Descriptor(k).set_password("X"); }) << false;
}

void TestFolderKey::equality()
{
    QFETCH(KeyChange, change);
    QFETCH(bool, equal);
    const FolderKey original = Built(FillKey);
    FolderKey changed = Built(FillKey);
    change(changed);
    QCOMPARE(FolderKeyReader(original) == FolderKeyReader(changed), equal);
    // The two operators must give opposite answers in every row, so a change to one that is not
    // carried over to the other shows up here.
    QCOMPARE(FolderKeyReader(original) != FolderKeyReader(changed), !equal);
}

void TestFolderKey::setters()
{
    FolderKey key;
    FolderKeyWriter writer(key);
    writer.setFolderId(0);
    writer.setUserId(0);
    writer.setUserLastName("");
    writer.setFolderName("");
    writer.setProperty(FolderKeyProxy::Unopened, true);
    writer.setPermission(FolderKeyProxy::ViewFolderContents, true);
    writer.setActiveOnFriday(true);

    FolderKey expected;
    // The folder id, user id and last name are missing from the expected record: for the values
    // passed above the writer leaves those fields absent, whereas it does store the folder name.
    expected.set_folder_key_folder_name("");
    expected.set_folder_key_properties(1);
    // 0x40000 is 1 << 18, the bit that setActiveOnFriday turns on. The rest of the new word stays
    // 0.
    Descriptor(expected).set_active(0x40000);
    Descriptor(expected).set_permissions(1);
    QCOMPARE(QByteArray::fromStdString(key.SerializeAsString()),
             QByteArray::fromStdString(expected.SerializeAsString()));

    // The same three setters do store these values, so the absences checked above depend on the
    // value passed.
    writer.setFolderId(12);
    writer.setUserId(100002);
    writer.setUserLastName("Lee");
    QCOMPARE(key.folder_key_folder_id(), 12u);
    QCOMPARE(key.folder_key_user_id(), 100002u);
    QCOMPARE(key.folder_key_user_last_name(), std::string("Lee"));
}

// The index has to be rejected before the descriptor is fetched for writing, since that fetch
// creates it. A later check would still throw but leave an empty descriptor behind in the key.
void TestFolderKey::bitWriteOutsideTheWordChangesNothing()
{
    FolderKey key;
    FolderKeyWriter writer(key);
    QVERIFY_EXCEPTION_THROWN(writer.setPermission(FolderKeyProxy::Permission(32), true), std::out_of_range);
    QVERIFY_EXCEPTION_THROWN(writer.setProperty(FolderKeyProxy::Property(32), true), std::out_of_range);
    QVERIFY(!key.has_folder_key_security_descriptor());
    // A size of zero means that no field is present at all, which covers the properties word as
    // well.
    QCOMPARE(key.ByteSizeLong(), std::size_t(0));
}

void TestFolderKey::assignment_data()
{
    QTest::addColumn<KeyChange>("target");
    QTest::addColumn<KeyChange>("source");
    QTest::addColumn<KeyChange>("expected");
    const KeyChange empty = [](FolderKey&) {};
    // Bit 7 comes from the target and bits 0 to 6 from the source: (0xFF & 0x80) | 0x01 = 0x81.
    QTest::newRow("permissions: bits 0 to 6 follow the source, bit 7 stays")
        << KeyChange([](FolderKey& k) { Descriptor(k).set_permissions(0xFF); })
        << KeyChange([](FolderKey& k) { Descriptor(k).set_permissions(0x01); })
        << KeyChange([](FolderKey& k) { Descriptor(k).set_permissions(0x81); });
    // Properties, creation date, session date, audits and expiration action are set by FillKey but
    // do not reach the target. The equality rows ignore the same five fields.
    QTest::newRow("full source onto empty key: only the settings of the grant")
        << empty << KeyChange(FillKey) << KeyChange([](FolderKey& k) {
               k.set_folder_key_folder_id(4);
               k.set_folder_key_user_id(100001);
               k.set_folder_key_user_last_name("Lee");
               k.set_folder_key_user_first_name("Ann");
               k.set_folder_key_user_middle_name("B.");
               k.set_folder_key_description("shared");
               k.set_folder_key_folder_name("Projects");
               SecurityDescriptor& d = Descriptor(k);
               d.set_active(0x000FFFFF);
               d.set_active_from("08:00:00");
               d.set_active_to("17:00:00");
               d.set_active_region("Asia/Tokyo");
               d.set_password("ABCDEF");
               d.set_permissions(0x7F);
               d.set_session_duration(7200);
               d.set_expiration_date("2019-05-01 00:00:00.000000000000");
           });
    // A field that is absent in the source leaves the target's value alone, so this assignment
    // merges and does not replace.
    QTest::newRow("empty source changes nothing") << KeyChange(FillKey) << empty << KeyChange(FillKey);
}

void TestFolderKey::assignment()
{
    QFETCH(KeyChange, target);
    QFETCH(KeyChange, source);
    QFETCH(KeyChange, expected);
    FolderKey key = Built(target);
    const FolderKey sourceKey = Built(source);
    FolderKeyWriter writer(key);
    // This writes into key through the writer; it does not make the writer refer to sourceKey.
    writer = FolderKeyReader(sourceKey);
    QCOMPARE(QByteArray::fromStdString(key.SerializeAsString()),
             QByteArray::fromStdString(Built(expected).SerializeAsString()));
}

QTEST_APPLESS_MAIN(TestFolderKey)
#include "tst_folderkey.moc"
