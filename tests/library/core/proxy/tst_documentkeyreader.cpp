/*
 * Exercises DocumentKeyReader, a view over a DocumentKey record that decodes bit words, formats
 * names, dates, hours and durations for display, and compares two keys. Most tests start from an
 * empty key and set just the fields they probe. The tests of the getters, of bit limits and of
 * equality start from the full fixture, so that a change in a single field shows. The reader
 * refers to the key and does not copy it, so a key has to outlive the readers built on it.
 */
#include "core/proxy/documentkeyreader.h"
#include "documentkeyfixture.h"

#include <QtTest>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

using KeyChange = std::function<void(DocumentKey&)>;

// Builds a new key on each call, so a test can change its key without touching another. The
// equality rows depend on the fixture's values: a row that expects a difference must set something
// other than what FillDocumentKey wrote.
DocumentKey FullKey()
{
    DocumentKey key;
    FillDocumentKey(key);
    return key;
}

// The mutable accessor creates the descriptor if the key has none, so calling this helper is
// enough to make the descriptor present. The reference points into the key and must not be used
// after the key is gone.
SecurityDescriptor& Descriptor(DocumentKey& key)
{
    return *key.mutable_document_key_security_descriptor();
}

} // namespace

// Lets QTest store a KeyChange as a cell. A lambda has a type of its own that does not match the
// column, so each one is wrapped in KeyChange before it is streamed into a row.
Q_DECLARE_METATYPE(KeyChange)

class TestDocumentKeyReader : public QObject
{
    Q_OBJECT

private slots:
    void keyWithoutDescriptorGrantsNothing();
    void gettersReadTheRecord();
    void readerSeesLaterChanges();
    void activeWord_data();
    void activeWord();
    void bitReadsOutsideTheWordThrow();
    void noPermissions_data();
    void noPermissions();
    void displayNames_data();
    void displayNames();
    void dateDisplays_data();
    void dateDisplays();
    void activeHoursDisplay_data();
    void activeHoursDisplay();
    void sessionDurationDisplay_data();
    void sessionDurationDisplay();
    void revision_data();
    void revision();
    void equality_data();
    void equality();
    void presentEmptyMiddleNameDiffersFromAbsentOne();
};

void TestDocumentKeyReader::keyWithoutDescriptorGrantsNothing()
{
    // Descriptor() is not called here, so the descriptor really is absent. Reads that go through
    // it must fall back to false, zero or empty text, and noPermissions() must be true.
    const DocumentKey key;
    const DocumentKeyReader reader(key);
    QVERIFY(!reader.active());
    QVERIFY(!reader.activeDuringWeek());
    QVERIFY(!reader.activeDuringYear());
    QVERIFY(!reader.activeOnMonday());
    QVERIFY(!reader.activeDuringJuly());
    QVERIFY(reader.noPermissions());
    QVERIFY(!reader.permission(DocumentKeyProxy::ViewDocumentContents));
    QCOMPARE(reader.activeHoursDisplay(), std::string());
    QCOMPARE(reader.sessionDurationDisplay(), std::string());
    QCOMPARE(reader.password(), std::string());
    QCOMPARE(reader.expirationDate(), std::string());
    QCOMPARE(reader.expirationDateDisplay(), std::string());
    QCOMPARE(reader.creationDateDisplay(), std::string());
    QCOMPARE(reader.sessionDuration(), 0u);
}

void TestDocumentKeyReader::gettersReadTheRecord()
{
    const DocumentKey key = FullKey();
    const DocumentKeyReader reader(key);
    QCOMPARE(reader.documentId(), 7u);
    QCOMPARE(reader.userId(), 100001u);
    QCOMPARE(reader.userLastName(), std::string("Lee"));
    QCOMPARE(reader.userFirstName(), std::string("Ann"));
    QCOMPARE(reader.userMiddleName(), std::string("B."));
    QCOMPARE(reader.description(), std::string("for review"));
    QCOMPARE(reader.documentName(), std::string("Plan"));
    QCOMPARE(reader.creationDate(), std::string("2019-04-01 09:00:00.000000000000"));
    QCOMPARE(reader.activeFrom(), std::string("08:00:00"));
    QCOMPARE(reader.activeTo(), std::string("17:00:00"));
    QCOMPARE(reader.activeRegion(), std::string("America/New_York"));
    QCOMPARE(reader.sessionDate(), std::string("2019-05-01 10:00:00"));
    QCOMPARE(reader.sessionDuration(), 3600u);
    QCOMPARE(reader.password(), std::string("ABCDEF"));
    QVERIFY(reader.property(DocumentKeyProxy::Unopened));
    // The fixture stores 1 in audits. The argument is a bit number and not a mask, so bit 0 reads
    // true and bit 1 reads false.
    QVERIFY(reader.audit(DocumentKeyProxy::Audit(0)));
    QVERIFY(!reader.audit(DocumentKeyProxy::Audit(1)));
    QVERIFY(reader.expirationAction(DocumentKeyProxy::Action(0)));
    // Converting the reader back must give the very record it was built on. The addresses are
    // compared because a copy would have equal fields and pass a comparison by value.
    QVERIFY(&static_cast<DocumentKey const&>(reader) == &key);
}

void TestDocumentKeyReader::readerSeesLaterChanges()
{
    DocumentKey key;
    const DocumentKeyReader reader(key);
    QCOMPARE(reader.documentId(), 0u);
    // The key changes after the reader was built. A reader that had copied the key or cached the
    // id would still return 0.
    key.set_document_key_document_id(12);
    QCOMPARE(reader.documentId(), 12u);
}

void TestDocumentKeyReader::activeWord_data()
{
    // Bit 0 is the active flag, bits 1 to 12 run from January to December, and bits 13 to 19 run
    // from Sunday to Saturday. For example, 0x01000 is bit 12, December, and 0x02000 is bit 13,
    // Sunday.
    QTest::addColumn<quint32>("word");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("week");
    QTest::addColumn<bool>("year");
    QTest::addColumn<bool>("sunday");
    QTest::addColumn<bool>("saturday");
    QTest::addColumn<bool>("january");
    QTest::addColumn<bool>("december");
    // The three groups are read apart from each other. The active flag implies neither a month nor
    // a day, and in the next row Sunday alone makes activeDuringWeek() true while active() stays
    // false.
    QTest::newRow("active alone: no month, no day")
        << quint32(0x00001) << true << false << false << false << false << false << false;
    QTest::newRow("Sunday alone") << quint32(0x02000) << false << true << false << true << false << false << false;
    QTest::newRow("Saturday alone") << quint32(0x80000) << false << true << false << false << true << false << false;
    QTest::newRow("January alone") << quint32(0x00002) << false << false << true << false << false << true << false;
    QTest::newRow("December alone") << quint32(0x01000) << false << false << true << false << false << false << true;
    // This word is not zero, yet it has no bit below 20. The reader must therefore look at the
    // bits of each group and not just test the word against zero.
    QTest::newRow("bits 20 to 31 mean nothing")
        << quint32(0xFFF00000) << false << false << false << false << false << false << false;
    QTest::newRow("everything") << quint32(0xFFFFFFFF) << true << true << true << true << true << true << true;
}

void TestDocumentKeyReader::activeWord()
{
    QFETCH(quint32, word);
    DocumentKey key;
    Descriptor(key).set_active(word);
    const DocumentKeyReader reader(key);
    QTEST(reader.active(), "active");
    QTEST(reader.activeDuringWeek(), "week");
    QTEST(reader.activeDuringYear(), "year");
    QTEST(reader.activeOnSunday(), "sunday");
    QTEST(reader.activeOnSaturday(), "saturday");
    QTEST(reader.activeDuringJanuary(), "january");
    QTEST(reader.activeDuringDecember(), "december");
}

void TestDocumentKeyReader::bitReadsOutsideTheWordThrow()
{
    DocumentKey key = FullKey();
    // 0x80000000 has only bit 31 set, the highest in a 32-bit word, so 31 reads true and 32 must
    // throw. Shifting a 32-bit value by 32 is undefined in C++, so the limit has to be enforced.
    // The same limit is checked for all four bit readers.
    Descriptor(key).set_permissions(0x80000000);
    const DocumentKeyReader reader(key);
    QVERIFY(reader.permission(DocumentKeyProxy::Permission(31)));
    QVERIFY_EXCEPTION_THROWN(reader.permission(DocumentKeyProxy::Permission(32)), std::out_of_range);
    QVERIFY_EXCEPTION_THROWN(reader.property(DocumentKeyProxy::Property(32)), std::out_of_range);
    QVERIFY_EXCEPTION_THROWN(reader.audit(DocumentKeyProxy::Audit(32)), std::out_of_range);
    QVERIFY_EXCEPTION_THROWN(reader.expirationAction(DocumentKeyProxy::Action(32)), std::out_of_range);
}

// Only the low twelve bits, mask 0xFFF, count as permissions. Bit 3 has no name but still counts,
// so 0x8 is not "none", whereas 0xFFFFF000 shares no bit with the mask and is.
void TestDocumentKeyReader::noPermissions_data()
{
    QTest::addColumn<quint32>("permissions");
    QTest::addColumn<bool>("none");
    QTest::newRow("zero") << quint32(0) << true;
    QTest::newRow("view") << quint32(0x1) << false;
    QTest::newRow("nameless bit 3") << quint32(0x8) << false;
    QTest::newRow("print, bit 11") << quint32(0x800) << false;
    QTest::newRow("only bits 12 to 31") << quint32(0xFFFFF000) << true;
}

void TestDocumentKeyReader::noPermissions()
{
    QFETCH(quint32, permissions);
    DocumentKey key;
    Descriptor(key).set_permissions(permissions);
    QTEST(DocumentKeyReader(key).noPermissions(), "none");
}

void TestDocumentKeyReader::displayNames_data()
{
    QTest::addColumn<KeyChange>("names");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("alphabetical");
    QTest::newRow("with middle name") << KeyChange([](DocumentKey& key) {
        key.set_document_key_user_first_name("Ann");
        key.set_document_key_user_middle_name("B.");
        key.set_document_key_user_last_name("Lee");
    }) << "Ann B. Lee"
                                      << "Lee, Ann B.";
    QTest::newRow("without middle name") << KeyChange([](DocumentKey& key) {
        key.set_document_key_user_first_name("Ann");
        key.set_document_key_user_last_name("Lee");
    }) << "Ann Lee"
                                         << "Lee, Ann";
    // Presence decides here, not length: a middle name that is set but empty still brings its
    // separator along. The display name then has two spaces in the middle, and the alphabetical
    // form ends in a space.
    QTest::newRow("middle name present but empty") << KeyChange([](DocumentKey& key) {
        key.set_document_key_user_first_name("Ann");
        key.set_document_key_user_middle_name("");
        key.set_document_key_user_last_name("Lee");
    }) << "Ann  Lee"
                                                   << "Lee, Ann ";
    // With nothing set, only the fixed separators remain: the space between first and last name,
    // and the comma with its space in the alphabetical form.
    QTest::newRow("no names at all") << KeyChange([](DocumentKey&) {}) << " "
                                     << ", ";
}

void TestDocumentKeyReader::displayNames()
{
    QFETCH(KeyChange, names);
    DocumentKey key;
    // The row's function sets the names on an empty key, so a name it does not mention stays
    // absent. A plain text column could not tell absent from empty.
    names(key);
    const DocumentKeyReader reader(key);
    QTEST(QString::fromStdString(reader.userDisplayName()), "display");
    QTEST(QString::fromStdString(reader.userDisplayNameAlphabetical()), "alphabetical");
}

// Dates are shown year first and the time of day is dropped. Text that is no real date, such as 30
// February, gives an empty display and no exception.
void TestDocumentKeyReader::dateDisplays_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("display");
    QTest::newRow("timestamp") << "2019-05-01 13:45:00.000000000000"
                               << "2019-05-01";
    QTest::newRow("never expires") << "9999-12-31 00:00:00.000000000000"
                                   << "9999-12-31";
    QTest::newRow("slashes and one-digit fields") << "2019/5/1"
                                                  << "2019-05-01";
    QTest::newRow("absent") << ""
                            << "";
    QTest::newRow("no such day") << "2019-02-30 00:00:00.000000000000"
                                 << "";
    QTest::newRow("year out of range") << "1399-01-01"
                                       << "";
    QTest::newRow("not a number") << "tomorrow"
                                  << "";
}

void TestDocumentKeyReader::dateDisplays()
{
    QFETCH(QString, text);
    DocumentKey key;
    // One text goes into both fields because both displays must give the same result. The fields
    // are set even when the text is empty; keyWithoutDescriptorGrantsNothing() covers fields that
    // were not set at all.
    key.set_document_key_creation_date(text.toStdString());
    Descriptor(key).set_expiration_date(text.toStdString());
    const DocumentKeyReader reader(key);
    QTEST(QString::fromStdString(reader.creationDateDisplay()), "display");
    QTEST(QString::fromStdString(reader.expirationDateDisplay()), "display");
}

void TestDocumentKeyReader::activeHoursDisplay_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("display");
    // Hours are shown on a twelve-hour clock without seconds, so 17:00:00 becomes 05:00 PM.
    QTest::newRow("office hours") << "08:00:00"
                                  << "17:00:00"
                                  << "08:00 AM - 05:00 PM";
    // Equal texts mean that no hours are excluded, so there is no range to show, not even one from
    // midnight to midnight.
    QTest::newRow("equal texts: no restriction") << "00:00:00"
                                                 << "00:00:00"
                                                 << "";
    QTest::newRow("both empty") << ""
                                << ""
                                << "";
    // Both texts mean eight o'clock, but equality is judged on the stored texts and not on the
    // times, so a range is still shown.
    QTest::newRow("same time, different texts") << "08:00:00"
                                                << "08:00"
                                                << "08:00 AM - 08:00 AM";
    // A range needs two readable times. If one cannot be read, the whole display is empty and not
    // half a range.
    QTest::newRow("one not a time") << "08:00:00"
                                    << ""
                                    << "";
}

void TestDocumentKeyReader::activeHoursDisplay()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    DocumentKey key;
    Descriptor(key).set_active_from(from.toStdString());
    Descriptor(key).set_active_to(to.toStdString());
    QTEST(QString::fromStdString(DocumentKeyReader(key).activeHoursDisplay()), "display");
}

// Seconds are cut down to whole minutes and not rounded: 119 / 60 gives 1 minute. Hours appear
// only when the duration divides evenly by 3600, so 3660 shows as 61 minutes and 5400 as 90
// minutes, while 7200 becomes 2 hours. A count of 1 takes the singular.
void TestDocumentKeyReader::sessionDurationDisplay_data()
{
    QTest::addColumn<uint>("seconds");
    QTest::addColumn<QString>("display");
    QTest::newRow("no limit") << 0u << "";
    // Zero means no limit and gives no text, but one second is a limit. It must show something,
    // even though it comes to 0 minutes.
    QTest::newRow("1 s") << 1u << "0 minutes";
    QTest::newRow("59 s") << 59u << "0 minutes";
    QTest::newRow("60 s") << 60u << "1 minute";
    QTest::newRow("90 s") << 90u << "1 minute";
    QTest::newRow("119 s") << 119u << "1 minute";
    QTest::newRow("120 s") << 120u << "2 minutes";
    QTest::newRow("1800 s") << 1800u << "30 minutes";
    QTest::newRow("3660 s") << 3660u << "61 minutes";
    QTest::newRow("5400 s") << 5400u << "90 minutes";
    QTest::newRow("3600 s") << 3600u << "1 hour";
    QTest::newRow("7200 s") << 7200u << "2 hours";
}

void TestDocumentKeyReader::sessionDurationDisplay()
{
    QFETCH(uint, seconds);
    DocumentKey key;
    Descriptor(key).set_session_duration(seconds);
    QTEST(QString::fromStdString(DocumentKeyReader(key).sessionDurationDisplay()), "display");
}

void TestDocumentKeyReader::revision_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("revision");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("display");
    QTest::newRow("absent") << false << "" << false << "";
    // This far-off date stands for the current version, so the key is not pinned: the revision is
    // not valid and has no display. The raw getter still returns the stored text.
    QTest::newRow("current version") << true << "9999-12-31 00:00:00.000000000000" << false << "";
    // The display keeps the first 26 characters, which leaves six of the twelve fractional digits.
    // documentRevision() must still return the full text, since the cut is for display only.
    QTest::newRow("pinned revision") << true << "2019-05-01 13:45:00.123456789012" << true
                                     << "2019-05-01 13:45:00.123456";
    // A revision that is present counts as valid unless it is the text for the current version, so
    // even an empty one is valid, with an empty display.
    QTest::newRow("present but empty") << true << "" << true << "";
    // Cutting to 26 characters must also cope with a shorter text and leave it as it is.
    QTest::newRow("shorter than a timestamp") << true << "2019-05-01" << true << "2019-05-01";
}

void TestDocumentKeyReader::revision()
{
    QFETCH(bool, present);
    QFETCH(QString, revision);
    DocumentKey key;
    // Setting an empty text would still mark the field as present, so the absent case has to skip
    // the call.
    if (present) {
        key.set_document_key_document_revision(revision.toStdString());
    }
    const DocumentKeyReader reader(key);
    QTEST(reader.documentRevisionValid(), "valid");
    QTEST(QString::fromStdString(reader.documentRevisionDisplay()), "display");
    QCOMPARE(QString::fromStdString(reader.documentRevision()), revision);
}

void TestDocumentKeyReader::equality_data()
{
    // Each row changes one field of a key that otherwise equals the fixture, so a failing row
    // names the field that is wrongly compared or wrongly ignored. A new field in the comparison
    // needs a row here as well as a value in the fixture.
    QTest::addColumn<KeyChange>("change");
    QTest::addColumn<bool>("equal");

    // Not part of the grant: never compared.
    QTest::newRow("creation date") << KeyChange([](DocumentKey& k) { k.set_document_key_creation_date("2020-01-01"); })
                                   << true;
    QTest::newRow("properties") << KeyChange([](DocumentKey& k) { k.set_document_key_properties(0); }) << true;
    QTest::newRow("audits") << KeyChange([](DocumentKey& k) { Descriptor(k).set_audits(0); }) << true;
    QTest::newRow("session date") << KeyChange([](DocumentKey& k) {
        Descriptor(k).set_session_date("2020-01-01 00:00:00");
    }) << true;
    QTest::newRow("expiration action") << KeyChange([](DocumentKey& k) { Descriptor(k).set_expiration_action(0); })
                                       << true;
    QTest::newRow("document description")
        << KeyChange([](DocumentKey& k) { k.set_document_key_document_description("x"); }) << true;
    QTest::newRow("document properties") << KeyChange([](DocumentKey& k) { k.set_document_key_document_properties(3); })
                                         << true;
    QTest::newRow("document creation date")
        << KeyChange([](DocumentKey& k) { k.set_document_key_document_creation_date("x"); }) << true;
    QTest::newRow("document modification date")
        << KeyChange([](DocumentKey& k) { k.set_document_key_document_modification_date("x"); }) << true;
    // The fixture holds 0xFFF, and 0x1FFF adds only bit 12, which lies above the meaningful
    // permissions. Comparing the whole words would make these keys differ.
    QTest::newRow("permission bit 12") << KeyChange([](DocumentKey& k) { Descriptor(k).set_permissions(0x1FFF); })
                                       << true;
    // 0x1FFFFF is the fixture's 0xFFFFF with bit 20 added, one above the Saturday bit, so it must
    // not count either.
    QTest::newRow("active bit 20") << KeyChange([](DocumentKey& k) { Descriptor(k).set_active(0x1FFFFF); }) << true;

    // The grant itself.
    QTest::newRow("document id") << KeyChange([](DocumentKey& k) { k.set_document_key_document_id(8); }) << false;
    QTest::newRow("user id") << KeyChange([](DocumentKey& k) { k.set_document_key_user_id(100002); }) << false;
    QTest::newRow("last name") << KeyChange([](DocumentKey& k) { k.set_document_key_user_last_name("Li"); }) << false;
    QTest::newRow("first name") << KeyChange([](DocumentKey& k) { k.set_document_key_user_first_name("An"); }) << false;
    QTest::newRow("middle name") << KeyChange([](DocumentKey& k) { k.set_document_key_user_middle_name("C."); })
                                 << false;
    QTest::newRow("description") << KeyChange([](DocumentKey& k) { k.set_document_key_description("x"); }) << false;
    QTest::newRow("document name") << KeyChange([](DocumentKey& k) { k.set_document_key_document_name("x"); }) << false;
    // 0xFFFFE is the fixture's word without bit 0, and 0x7FFFF in the next row lacks bit 19.
    // Testing both ends of the range catches a mask that is too narrow on either side.
    QTest::newRow("active bit 0") << KeyChange([](DocumentKey& k) { Descriptor(k).set_active(0xFFFFE); }) << false;
    QTest::newRow("active bit 19") << KeyChange([](DocumentKey& k) { Descriptor(k).set_active(0x7FFFF); }) << false;
    QTest::newRow("active from") << KeyChange([](DocumentKey& k) { Descriptor(k).set_active_from("09:00:00"); })
                                 << false;
    QTest::newRow("active to") << KeyChange([](DocumentKey& k) { Descriptor(k).set_active_to("18:00:00"); }) << false;
    QTest::newRow("active region") << KeyChange([](DocumentKey& k) { Descriptor(k).set_active_region("Asia/Tokyo"); })
                                   << false;
    QTest::newRow("session duration") << KeyChange([](DocumentKey& k) { Descriptor(k).set_session_duration(60); })
                                      << false;
    QTest::newRow("expiration date") << KeyChange([](DocumentKey& k) {
        Descriptor(k).set_expiration_date("2031-01-01 00:00:00.000000000000");
    }) << false;
    QTest::newRow("password") << KeyChange([](DocumentKey& k) { Descriptor(k).set_password(""); }) << false;
    // 0xFF7 is 0xFFF without bit 3. That permission has no name, but it is part of the grant and
    // has to be compared like the others. The next row clears bit 11, the highest one that counts.
    QTest::newRow("permission bit 3") << KeyChange([](DocumentKey& k) { Descriptor(k).set_permissions(0xFF7); })
                                      << false;
    QTest::newRow("permission bit 11") << KeyChange([](DocumentKey& k) { Descriptor(k).set_permissions(0x7FF); })
                                       << false;
    // The fixture's pinned revision is replaced by the text for the current version, so a pinned
    // key and an unpinned one must not be taken for the same grant.
    QTest::newRow("revision") << KeyChange([](DocumentKey& k) {
        k.set_document_key_document_revision("9999-12-31 00:00:00.000000000000");
    }) << false;
}

void TestDocumentKeyReader::equality()
{
    QFETCH(KeyChange, change);
    QFETCH(bool, equal);
    const DocumentKey original = FullKey();
    DocumentKey changed = FullKey();
    change(changed);
    // Both orders are tried because a comparison that checks only one side, for instance whether
    // its own field is present, could give different answers. The last check holds != to be the
    // exact opposite of ==.
    QCOMPARE(DocumentKeyReader(original) == DocumentKeyReader(changed), equal);
    QCOMPARE(DocumentKeyReader(changed) == DocumentKeyReader(original), equal);
    QCOMPARE(DocumentKeyReader(original) != DocumentKeyReader(changed), !equal);
}

void TestDocumentKeyReader::presentEmptyMiddleNameDiffersFromAbsentOne()
{
    DocumentKey withoutMiddle = FullKey();
    withoutMiddle.clear_document_key_user_middle_name();
    DocumentKey emptyMiddle = FullKey();
    emptyMiddle.set_document_key_user_middle_name("");
    // Both middle names read back as empty text, so only the presence of the field tells these
    // keys apart. The display names differ in the same case, by one space.
    QVERIFY(DocumentKeyReader(withoutMiddle) != DocumentKeyReader(emptyMiddle));
    // Two absent middle names must compare equal, so absence is not treated as different from
    // itself.
    QVERIFY(DocumentKeyReader(withoutMiddle) == DocumentKeyReader(withoutMiddle));
}

// The readers work on plain records in memory, so the tests run without an application object.
QTEST_APPLESS_MAIN(TestDocumentKeyReader)
#include "tst_documentkeyreader.moc"
