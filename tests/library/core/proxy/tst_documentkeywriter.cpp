/*
 * Checks how DocumentKeyWriter changes the protobuf DocumentKey it is bound to, first through
 * single setters and then through assignment from a DocumentKeyReader. The data rows hold
 * functions rather than finished keys: a KeyChange fills a fresh key, a WriterAction drives the
 * writer, and the test body runs them and compares serialized keys. Comparing bytes separates an
 * absent field from one that is present with 0 or empty text, a distinction many rows turn on. The
 * last test uses the reader's equality instead.
 */
#include "core/proxy/documentkeyreader.h"
#include "core/proxy/documentkeywriter.h"
#include "documentkeyfixture.h"

#include <QtTest>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

using KeyChange = std::function<void(DocumentKey&)>;
using WriterAction = std::function<void(DocumentKeyWriter&)>;

// Applies the change to a default-constructed key and returns it by value, so start, source and
// expected keys share no state. A change that does nothing yields a key with no field present.
DocumentKey Built(KeyChange const& change)
{
    DocumentKey key;
    change(key);
    return key;
}

// The mutable accessor creates the descriptor when it is absent, so merely calling this makes the
// submessage present and adds to the serialized bytes. An expected key that should have no
// descriptor must not go through here.
SecurityDescriptor& Descriptor(DocumentKey& key)
{
    return *key.mutable_document_key_security_descriptor();
}

} // namespace

// Test data columns need both types known to Qt's meta-type system, and the macro has to stand at
// global scope, outside the unnamed namespace. The differing parameter types make these two
// distinct std::function types, so each needs its own declaration.
Q_DECLARE_METATYPE(KeyChange)
Q_DECLARE_METATYPE(WriterAction)

class TestDocumentKeyWriter : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: the _data slot fills a table, then the slot without the suffix
    // runs once per row. Both names of a pair have to change together.
    void setters_data();
    void setters();
    void bitWritesOutsideTheWordChangeNothing_data();
    void bitWritesOutsideTheWordChangeNothing();
    void assignment_data();
    void assignment();
    void assignmentOntoEmptyKeyReproducesEveryComparedField();
};

// Presence is checked on the serialized bytes: a setter that leaves a field
// absent, or makes one present that it should not, gives other bytes.
void TestDocumentKeyWriter::setters_data()
{
    // QFETCH finds a column by the name of its variable, so these strings must match the variables
    // in setters(). Each row streams its values in this order and with exactly these types.
    QTest::addColumn<KeyChange>("start");
    QTest::addColumn<WriterAction>("action");
    QTest::addColumn<KeyChange>("expected");

    // Declared as KeyChange, not auto, because a bare lambda has its own type and would not match
    // the column. The rows wrap their lambdas for the same reason.
    const KeyChange empty = [](DocumentKey&) {};

    QTest::newRow("document id 0 on a key without one: stays absent")
        << empty << WriterAction([](DocumentKeyWriter& w) { w.setDocumentId(0); }) << empty;
    // Together with the row before, this pins down that 0 is skipped: it neither becomes a present
    // 0 nor erases a stored id.
    QTest::newRow("document id 0 keeps 5") << KeyChange([](DocumentKey& k) { k.set_document_key_document_id(5); })
                                           << WriterAction([](DocumentKeyWriter& w) { w.setDocumentId(0); })
                                           << KeyChange([](DocumentKey& k) { k.set_document_key_document_id(5); });
    QTest::newRow("document id") << empty << WriterAction([](DocumentKeyWriter& w) { w.setDocumentId(9); })
                                 << KeyChange([](DocumentKey& k) { k.set_document_key_document_id(9); });
    QTest::newRow("user id 0 ignored") << empty << WriterAction([](DocumentKeyWriter& w) { w.setUserId(0); }) << empty;
    QTest::newRow("user id") << empty << WriterAction([](DocumentKeyWriter& w) { w.setUserId(100001); })
                             << KeyChange([](DocumentKey& k) { k.set_document_key_user_id(100001); });
    // The last name treats empty text as no value, unlike the first and middle names below, where
    // an empty string is stored and makes the field present.
    QTest::newRow("empty last name keeps the previous one")
        << KeyChange([](DocumentKey& k) { k.set_document_key_user_last_name("Lee"); })
        << WriterAction([](DocumentKeyWriter& w) { w.setUserLastName(""); })
        << KeyChange([](DocumentKey& k) { k.set_document_key_user_last_name("Lee"); });
    QTest::newRow("empty first name is present")
        << empty << WriterAction([](DocumentKeyWriter& w) { w.setUserFirstName(""); })
        << KeyChange([](DocumentKey& k) { k.set_document_key_user_first_name(""); });
    QTest::newRow("empty middle name is present")
        << empty << WriterAction([](DocumentKeyWriter& w) { w.setUserMiddleName(""); })
        << KeyChange([](DocumentKey& k) { k.set_document_key_user_middle_name(""); });
    QTest::newRow("empty description is present")
        << empty << WriterAction([](DocumentKeyWriter& w) { w.setDescription(""); })
        << KeyChange([](DocumentKey& k) { k.set_document_key_description(""); });
    QTest::newRow("empty document name is present")
        << empty << WriterAction([](DocumentKeyWriter& w) { w.setDocumentName(""); })
        << KeyChange([](DocumentKey& k) { k.set_document_key_document_name(""); });
    QTest::newRow("revision") << empty << WriterAction([](DocumentKeyWriter& w) {
        w.setDocumentRevision("9999-12-31 00:00:00.000000000000");
    }) << KeyChange([](DocumentKey& k) { k.set_document_key_document_revision("9999-12-31 00:00:00.000000000000"); });
    // Clearing a bit that was never set still writes the word, so the descriptor is created and
    // active becomes present as 0.
    QTest::newRow("clearing Monday on a key without descriptor: active present as 0")
        << empty << WriterAction([](DocumentKeyWriter& w) { w.setActiveOnMonday(false); })
        << KeyChange([](DocumentKey& k) { Descriptor(k).set_active(0); });
    QTest::newRow("active bit") << empty << WriterAction([](DocumentKeyWriter& w) { w.setActive(true); })
                                << KeyChange([](DocumentKey& k) { Descriptor(k).set_active(0x1); });
    // Bit 13 is 0x2000 and bit 19 is 0x80000, together 0x82000.
    QTest::newRow("Sunday is bit 13, Saturday bit 19") << empty << WriterAction([](DocumentKeyWriter& w) {
        w.setActiveOnSunday(true);
        w.setActiveOnSaturday(true);
    }) << KeyChange([](DocumentKey& k) { Descriptor(k).set_active(0x82000); });
    // Bit 1 is 0x2 and bit 12 is 0x1000, together 0x1002, so the months end just below Sunday's
    // bit 13.
    QTest::newRow("January is bit 1, December bit 12") << empty << WriterAction([](DocumentKeyWriter& w) {
        w.setActiveDuringJanuary(true);
        w.setActiveDuringDecember(true);
    }) << KeyChange([](DocumentKey& k) { Descriptor(k).set_active(0x1002); });
    // Seven weekdays and twelve months fill bits 1 to 19, which is 0xFFFFE; bit 0 stays clear
    // because setActive is not called. Two setters sharing a bit would leave a gap in the word and
    // fail the row.
    QTest::newRow("every weekday and month setter") << empty << WriterAction([](DocumentKeyWriter& w) {
        w.setActiveOnSunday(true);
        w.setActiveOnMonday(true);
        w.setActiveOnTuesday(true);
        w.setActiveOnWednesday(true);
        w.setActiveOnThursday(true);
        w.setActiveOnFriday(true);
        w.setActiveOnSaturday(true);
        w.setActiveDuringJanuary(true);
        w.setActiveDuringFebruary(true);
        w.setActiveDuringMarch(true);
        w.setActiveDuringApril(true);
        w.setActiveDuringMay(true);
        w.setActiveDuringJune(true);
        w.setActiveDuringJuly(true);
        w.setActiveDuringAugust(true);
        w.setActiveDuringSeptember(true);
        w.setActiveDuringOctober(true);
        w.setActiveDuringNovember(true);
        w.setActiveDuringDecember(true);
    }) << KeyChange([](DocumentKey& k) { Descriptor(k).set_active(0xFFFFE); });
    // March is bit 3, so only 0x8 leaves the full word. The upper twelve bits must survive the
    // write, which rules out rebuilding the word from the named bits alone.
    QTest::newRow("clearing a bit keeps bits 20 to 31")
        << KeyChange([](DocumentKey& k) { Descriptor(k).set_active(0xFFFFFFFF); })
        << WriterAction([](DocumentKeyWriter& w) { w.setActiveDuringMarch(false); })
        << KeyChange([](DocumentKey& k) { Descriptor(k).set_active(0xFFFFFFF7); });
    // 0xFFFFFFF0 with 0x8 added is 0xFFFFFFF8. The zeros in bits 0 to 2 reveal a write to a
    // neighbour, the ones above reveal lost bits.
    QTest::newRow("permission bit 3 alone changes")
        << KeyChange([](DocumentKey& k) { Descriptor(k).set_permissions(0xFFFFFFF0); })
        << WriterAction([](DocumentKeyWriter& w) { w.setPermission(DocumentKeyProxy::Permission(3), true); })
        << KeyChange([](DocumentKey& k) { Descriptor(k).set_permissions(0xFFFFFFF8); });
    // The highest index that fits the 32-bit word; index 32 is covered by the out-of-range test.
    QTest::newRow("permission bit 31") << empty << WriterAction([](DocumentKeyWriter& w) {
        w.setPermission(DocumentKeyProxy::Permission(31), true);
    }) << KeyChange([](DocumentKey& k) { Descriptor(k).set_permissions(0x80000000); });
    QTest::newRow("clearing a permission stores the word 0") << empty << WriterAction([](DocumentKeyWriter& w) {
        w.setPermission(DocumentKeyProxy::PrintDocumentContents, false);
    }) << KeyChange([](DocumentKey& k) { Descriptor(k).set_permissions(0); });
    // Audits and expiration actions are separate words, so clearing in one and setting in the
    // other leaves 0 and 1, both present.
    QTest::newRow("audit 0 cleared, action 0 set") << empty << WriterAction([](DocumentKeyWriter& w) {
        w.setAudit(DocumentKeyProxy::Audit(0), false);
        w.setExpirationAction(DocumentKeyProxy::Action(0), true);
    }) << KeyChange([](DocumentKey& k) {
        Descriptor(k).set_audits(0);
        Descriptor(k).set_expiration_action(1);
    });
    // Unopened is bit 0, so 0x3 becomes 0x2. The expected key has no descriptor, so a setter that
    // created one would fail here.
    QTest::newRow("property on the record, not the descriptor")
        << KeyChange([](DocumentKey& k) { k.set_document_key_properties(0x3); })
        << WriterAction([](DocumentKeyWriter& w) { w.setProperty(DocumentKeyProxy::Unopened, false); })
        << KeyChange([](DocumentKey& k) { k.set_document_key_properties(0x2); });
    // The expected key sets its fields in another order than the action does. That has no effect,
    // since protobuf writes fields by number and not by order of the calls.
    QTest::newRow("descriptor texts, empty ones present") << empty << WriterAction([](DocumentKeyWriter& w) {
        w.setActiveFrom("08:00:00");
        w.setActiveTo("17:00:00");
        w.setActiveRegion("");
        w.setPassword("");
        w.setExpirationDate("2030-01-01 00:00:00.000000000000");
    }) << KeyChange([](DocumentKey& k) {
        Descriptor(k).set_active_region("");
        Descriptor(k).set_active_from("08:00:00");
        Descriptor(k).set_active_to("17:00:00");
        Descriptor(k).set_password("");
        Descriptor(k).set_expiration_date("2030-01-01 00:00:00.000000000000");
    });
    // Unlike the ids, a duration of 0 counts as a value and is stored.
    QTest::newRow("session duration 0 is present")
        << empty << WriterAction([](DocumentKeyWriter& w) { w.setSessionDuration(0); })
        << KeyChange([](DocumentKey& k) { Descriptor(k).set_session_duration(0); });
}

void TestDocumentKeyWriter::setters()
{
    QFETCH(KeyChange, start);
    QFETCH(WriterAction, action);
    QFETCH(KeyChange, expected);
    DocumentKey key = Built(start);
    // The writer changes key in place, so key can be serialized right after the action with no
    // commit step. It has to outlive the writer.
    DocumentKeyWriter writer(key);
    action(writer);
    QCOMPARE(QByteArray::fromStdString(key.SerializeAsString()),
             QByteArray::fromStdString(Built(expected).SerializeAsString()));
}

void TestDocumentKeyWriter::bitWritesOutsideTheWordChangeNothing_data()
{
    QTest::addColumn<KeyChange>("start");
    QTest::addColumn<WriterAction>("action");
    const KeyChange empty = [](DocumentKey&) {};
    const KeyChange filled = FillDocumentKey;
    const WriterAction permission = [](DocumentKeyWriter& w) {
        w.setPermission(DocumentKeyProxy::Permission(32), true);
    };
    const WriterAction audit = [](DocumentKeyWriter& w) { w.setAudit(DocumentKeyProxy::Audit(32), true); };
    // Passes false, so the range rule is checked for clearing a bit as well as for setting one.
    const WriterAction action = [](DocumentKeyWriter& w) {
        w.setExpirationAction(DocumentKeyProxy::Action(32), false);
    };
    const WriterAction property = [](DocumentKeyWriter& w) { w.setProperty(DocumentKeyProxy::Property(32), true); };
    // An empty key exposes a writer that creates the descriptor before it checks the index: even
    // an empty submessage adds bytes.
    QTest::newRow("permission on empty key") << empty << permission;
    QTest::newRow("permission on full key") << filled << permission;
    QTest::newRow("audit on empty key") << empty << audit;
    QTest::newRow("action on empty key") << empty << action;
    QTest::newRow("property on full key") << filled << property;
}

void TestDocumentKeyWriter::bitWritesOutsideTheWordChangeNothing()
{
    QFETCH(KeyChange, start);
    QFETCH(WriterAction, action);
    DocumentKey key = Built(start);
    const std::string before = key.SerializeAsString();
    DocumentKeyWriter writer(key);
    try {
        action(writer);
        // Reached only when nothing was thrown; QFAIL records the failure and leaves the function.
        // An exception of another type is not caught below and fails the test too.
        QFAIL("writing bit 32 did not throw");
    } catch (std::out_of_range const& error) {
        // The exact text is compared, so rewording the message in the writer means changing it
        // here.
        QCOMPARE(std::string(error.what()), std::string("bitset set argument out of range"));
    }
    // The throw must come before any change to the key, including the presence of fields.
    QCOMPARE(QByteArray::fromStdString(key.SerializeAsString()), QByteArray::fromStdString(before));
}

void TestDocumentKeyWriter::assignment_data()
{
    QTest::addColumn<KeyChange>("target");
    QTest::addColumn<KeyChange>("source");
    QTest::addColumn<KeyChange>("expected");

    const KeyChange empty = [](DocumentKey&) {};
    const KeyChange filled = FillDocumentKey;

    QTest::newRow("empty source changes nothing") << filled << empty << filled;
    QTest::newRow("source without descriptor attaches none")
        << empty << KeyChange([](DocumentKey& k) { k.set_document_key_document_id(3); })
        << KeyChange([](DocumentKey& k) { k.set_document_key_document_id(3); });
    // Byte comparison also proves what is left out: a copied audit, session date, expiration
    // action or property word would add bytes that this expected key lacks.
    QTest::newRow("full source onto empty key: only the settings of the grant")
        << empty << filled << KeyChange([](DocumentKey& k) {
               k.set_document_key_document_id(7);
               k.set_document_key_user_id(100001);
               k.set_document_key_user_last_name("Lee");
               k.set_document_key_user_first_name("Ann");
               k.set_document_key_user_middle_name("B.");
               k.set_document_key_description("for review");
               k.set_document_key_document_name("Plan");
               k.set_document_key_document_revision("2019-05-01 13:45:00.123456789012");
               SecurityDescriptor& d = Descriptor(k);
               d.set_active(0x000FFFFF);
               d.set_active_from("08:00:00");
               d.set_active_to("17:00:00");
               d.set_active_region("America/New_York");
               d.set_password("ABCDEF");
               d.set_permissions(0xFFF);
               d.set_session_duration(3600);
               d.set_expiration_date("2030-01-01 00:00:00.000000000000");
           });
    // Assignment follows the same skip rules as the setters: ids of 0 and an empty last name do
    // not overwrite, even though they are present in the source.
    QTest::newRow("ignored values in the source keep the target's") << filled << KeyChange([](DocumentKey& k) {
        k.set_document_key_document_id(0);
        k.set_document_key_user_id(0);
        k.set_document_key_user_last_name("");
    }) << filled;
    QTest::newRow("present empty texts are copied") << filled << KeyChange([](DocumentKey& k) {
        k.set_document_key_user_first_name("");
        k.set_document_key_user_middle_name("");
        k.set_document_key_description("");
        k.set_document_key_document_name("");
    }) << KeyChange([](DocumentKey& k) {
        FillDocumentKey(k);
        k.set_document_key_user_first_name("");
        k.set_document_key_user_middle_name("");
        k.set_document_key_description("");
        k.set_document_key_document_name("");
    });
    // The source has a descriptor, but permissions is absent in it. Absent must not be read as 0,
    // or the target's 0x5A5 would be wiped.
    QTest::newRow("source without permissions keeps the target's")
        << KeyChange([](DocumentKey& k) { Descriptor(k).set_permissions(0x5A5); })
        << KeyChange([](DocumentKey& k) { Descriptor(k).set_password("X"); }) << KeyChange([](DocumentKey& k) {
               Descriptor(k).set_password("X");
               Descriptor(k).set_permissions(0x5A5);
           });
    // The target keeps 0xFFF00000 and takes the low twenty bits, 0x00001, from the source, giving
    // 0xFFF00001.
    QTest::newRow("active word: the twenty bits follow the source, bits 20 to 31 stay")
        << KeyChange([](DocumentKey& k) { Descriptor(k).set_active(0xFFFFFFFF); })
        << KeyChange([](DocumentKey& k) { Descriptor(k).set_active(0x00000001); })
        << KeyChange([](DocumentKey& k) { Descriptor(k).set_active(0xFFF00001); });
    // The same merge with a narrower range: 0xFFFFF000 from the target and 0x840 from the source
    // give 0xFFFFF840.
    QTest::newRow("permissions: bits 0 to 11 follow the source, 12 to 31 stay")
        << KeyChange([](DocumentKey& k) { Descriptor(k).set_permissions(0xFFFFFFFF); })
        << KeyChange([](DocumentKey& k) { Descriptor(k).set_permissions(0x00000840); })
        << KeyChange([](DocumentKey& k) { Descriptor(k).set_permissions(0xFFFFF840); });
    // The low bits of both source words are 0, yet the words are present, so the target receives
    // present zeros instead of staying without a descriptor.
    QTest::newRow("source bits beyond the meaningful ones are not copied") << empty << KeyChange([](DocumentKey& k) {
        Descriptor(k).set_active(0xFFF00000);
        Descriptor(k).set_permissions(0xFFFFF000);
    }) << KeyChange([](DocumentKey& k) {
        Descriptor(k).set_active(0);
        Descriptor(k).set_permissions(0);
    });
    // A source descriptor being present is not enough to create one in the target; it takes a
    // field that assignment copies.
    QTest::newRow("audits, session date and action alone attach no descriptor")
        << empty << KeyChange([](DocumentKey& k) {
               Descriptor(k).set_audits(1);
               Descriptor(k).set_session_date("2019-05-01 10:00:00");
               Descriptor(k).set_expiration_action(1);
           })
        << empty;
}

void TestDocumentKeyWriter::assignment()
{
    QFETCH(KeyChange, target);
    QFETCH(KeyChange, source);
    QFETCH(KeyChange, expected);
    DocumentKey key = Built(target);
    const DocumentKey sourceKey = Built(source);
    DocumentKeyWriter writer(key);
    // Assigning a reader merges its values into key and does not rebind the writer to another key.
    // The returned reference must be the writer itself, which the address comparison below checks.
    DocumentKeyWriter& result = (writer = DocumentKeyReader(sourceKey));
    QCOMPARE(&result, &writer);
    QCOMPARE(QByteArray::fromStdString(key.SerializeAsString()),
             QByteArray::fromStdString(Built(expected).SerializeAsString()));
}

void TestDocumentKeyWriter::assignmentOntoEmptyKeyReproducesEveryComparedField()
{
    DocumentKey source;
    FillDocumentKey(source);
    DocumentKey target;
    DocumentKeyWriter writer(target);
    writer = DocumentKeyReader(source);
    // The const getter returns a default instance when the descriptor is absent, so these two
    // checks alone do not show that one was attached.
    QVERIFY(!target.document_key_security_descriptor().has_audits());
    QVERIFY(!target.document_key_security_descriptor().has_expiration_action());
    // Equality has to hold although the target has no audits and no expiration action, because
    // assignment does not carry them over.
    QVERIFY(DocumentKeyReader(target) == DocumentKeyReader(source));
}

// Runs the tests without creating an application object. The moc output is included afterwards
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestDocumentKeyWriter)
#include "tst_documentkeywriter.moc"
