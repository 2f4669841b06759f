/*
 * Checks the reader and the writer that wrap a vesk::Message record. The reader tests fill a
 * record and look at plain and formatted values; the writer tests start from one record, run one
 * action and compare serialized bytes with an expected record, which also tells a field set to 0
 * from an absent one. Both wrappers refer to the caller's message, so that message must live
 * longer than they do. Refused input, such as bit 32 or an invalid relation, has to leave the
 * message as it was.
 */
#include "core/proxy/messagereader.h"
#include "core/proxy/messagewriter.h"

#include <QtTest>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

using MessageChange = std::function<void(vesk::Message&)>;
using WriterAction = std::function<void(MessageWriter&)>;

// Starts from an empty message, so the result contains only the fields that the change sets. The
// tables can thus hold functions and build the records when a row runs.
vesk::Message Built(MessageChange const& change)
{
    vesk::Message message;
    change(message);
    return message;
}

} // namespace

// Both function types serve as table columns, and QTest can store only types known to Qt's
// meta-type system.
Q_DECLARE_METATYPE(MessageChange)
Q_DECLARE_METATYPE(WriterAction)

class TestMessageReaderWriter : public QObject
{
    Q_OBJECT

private slots:
    void absentFieldsReadAsDefaults();
    void gettersReadTheRecord();
    void displayNames_data();
    void displayNames();
    void creationDateDisplay_data();
    void creationDateDisplay();
    void permissionOutsideTheWordThrows();
    void setters_data();
    void setters();
    void permissionOutsideTheWordChangesNothing();
    void invalidParentRelationIsRefused();
    void assignmentReplacesTheWholeRecord();
};

// A message without a descriptor must be readable without special care by the caller: permissions
// then read as not granted. As the message is const, the reader cannot create the missing parts on
// the way.
void TestMessageReaderWriter::absentFieldsReadAsDefaults()
{
    const vesk::Message message;
    const MessageReader reader(message);
    QCOMPARE(reader.id(), 0u);
    QCOMPARE(reader.subject(), std::string());
    QCOMPARE(reader.parentRelation(), vesk::Message::PARENT_RELATION_DEFAULT);
    QVERIFY(!reader.permission(MessageProxy::Forward));
    QVERIFY(!reader.permission(MessageProxy::ViewMessageContents));
    QCOMPARE(reader.creationDateDisplay(), std::string());
}

void TestMessageReaderWriter::gettersReadTheRecord()
{
    vesk::Message message;
    message.set_message_id(11);
    message.set_message_parent_id(10);
    message.set_message_user_id(100001);
    message.set_message_subject("Budget");
    message.set_message_description("numbers");
    message.set_message_body("<p>hi</p>");
    message.set_message_creation_date("2019-05-01 10:00:00.000000000000");
    message.set_message_parent_relation(vesk::Message::PARENT_RELATION_REPLY_ALL);
    // 0x307 sets bits 0, 1, 2, 8 and 9. Bit 10 (0x400), the one for Forward, is clear, and so the
    // checks below expect both answers from the same word.
    message.mutable_message_security_descriptor()->set_permissions(0x307);
    const MessageReader reader(message);
    QCOMPARE(reader.id(), 11u);
    QCOMPARE(reader.parentId(), 10u);
    QCOMPARE(reader.userId(), 100001u);
    QCOMPARE(reader.subject(), std::string("Budget"));
    QCOMPARE(reader.description(), std::string("numbers"));
    QCOMPARE(reader.content(), std::string("<p>hi</p>"));
    QCOMPARE(reader.creationDate(), std::string("2019-05-01 10:00:00.000000000000"));
    QCOMPARE(reader.parentRelation(), vesk::Message::PARENT_RELATION_REPLY_ALL);
    QVERIFY(reader.permission(MessageProxy::ViewMessageContents));
    QVERIFY(reader.permission(MessageProxy::Reply));
    QVERIFY(reader.permission(MessageProxy::ReplyAll));
    QVERIFY(!reader.permission(MessageProxy::Forward));
    QVERIFY(!reader.permission(MessageProxy::CopyMessageContentsToClipboard));
    // The conversion hands back the original message and not a copy, which the equal addresses
    // show.
    QVERIFY(&static_cast<vesk::Message const&>(reader) == &message);
}

// The display forms depend on whether the middle name is present, not on whether it has any text.
// Without the field, the space that belongs to it disappears as well.
void TestMessageReaderWriter::displayNames_data()
{
    QTest::addColumn<MessageChange>("names");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("alphabetical");
    QTest::newRow("with middle name") << MessageChange([](vesk::Message& m) {
        m.set_message_user_first_name("Ann");
        m.set_message_user_middle_name("B.");
        m.set_message_user_last_name("Lee");
    }) << "Ann B. Lee"
                                      << "Lee, Ann B.";
    QTest::newRow("without middle name") << MessageChange([](vesk::Message& m) {
        m.set_message_user_first_name("Ann");
        m.set_message_user_last_name("Lee");
    }) << "Ann Lee"
                                         << "Lee, Ann";
    // The field is present, so its space is written too: two spaces between the names in one form
    // and a trailing space in the other.
    QTest::newRow("middle name present but empty") << MessageChange([](vesk::Message& m) {
        m.set_message_user_first_name("Ann");
        m.set_message_user_middle_name("");
        m.set_message_user_last_name("Lee");
    }) << "Ann  Lee"
                                                   << "Lee, Ann ";
}

void TestMessageReaderWriter::displayNames()
{
    QFETCH(MessageChange, names);
    const vesk::Message message = Built(names);
    const MessageReader reader(message);
    QTEST(QString::fromStdString(reader.userDisplayName()), "display");
    QTEST(QString::fromStdString(reader.userDisplayNameAlphabetical()), "alphabetical");
}

void TestMessageReaderWriter::creationDateDisplay_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("display");
    QTest::newRow("timestamp") << "2019-05-01 10:00:00.000000000000"
                               << "2019-05-01";
    QTest::newRow("absent") << ""
                            << "";
    // A month of 00 makes the text unreadable as a date. The display is then empty, and no
    // exception reaches the caller.
    QTest::newRow("not a date") << "2019-00-01"
                                << "";
}

void TestMessageReaderWriter::creationDateDisplay()
{
    QFETCH(QString, text);
    vesk::Message message;
    message.set_message_creation_date(text.toStdString());
    QTEST(QString::fromStdString(MessageReader(message).creationDateDisplay()), "display");
}

void TestMessageReaderWriter::permissionOutsideTheWordThrows()
{
    // The message has no descriptor at all, so the index must be checked even when there is no
    // stored word to read from.
    const vesk::Message message;
    try {
        MessageReader(message).permission(MessageProxy::Permission(32));
        QFAIL("reading bit 32 did not throw");
    } catch (std::out_of_range const& error) {
        QCOMPARE(std::string(error.what()), std::string("bitset test argument out of range"));
    }
}

// A row holds the message before the action, the action on the writer, and the complete message
// afterwards. Each lambda is wrapped in its function type because a streamed value must match the
// type of its column.
void TestMessageReaderWriter::setters_data()
{
    QTest::addColumn<MessageChange>("start");
    QTest::addColumn<WriterAction>("action");
    QTest::addColumn<MessageChange>("expected");
    const MessageChange empty = [](vesk::Message&) {};

    // These setters mark their field as present even for 0. FolderKeyWriter differs: it leaves an
    // id of 0 absent.
    QTest::newRow("zero ids and empty texts are present") << empty << WriterAction([](MessageWriter& w) {
        w.setMessageId(0);
        w.setMessageUserId(0);
        w.setMessageParentId(0);
        w.setMessageFolderId(0);
        w.setSubject("");
        w.setDescription("");
        w.setText("");
        // RichText is stored as 0, so only the field's presence in the bytes shows that the setter
        // did anything.
        w.setTextFormat(MessageProxy::RichText);
        w.setParentRelation(vesk::Message::PARENT_RELATION_DEFAULT);
    }) << MessageChange([](vesk::Message& m) {
        m.set_message_id(0);
        m.set_message_user_id(0);
        m.set_message_parent_id(0);
        m.set_message_message_folder_id(0);
        m.set_message_subject("");
        m.set_message_description("");
        m.set_message_body("");
        m.set_message_body_format(0);
        m.set_message_parent_relation(vesk::Message::PARENT_RELATION_DEFAULT);
    });
    // Setting one permission creates the descriptor and its permissions word with bit 10 alone (1
    // << 10 = 0x400). The active word must not appear as a side effect.
    QTest::newRow("forward on a message without descriptor: only permissions present")
        << empty << WriterAction([](MessageWriter& w) { w.setPermission(MessageProxy::Forward, true); })
        << MessageChange([](vesk::Message& m) { m.mutable_message_security_descriptor()->set_permissions(0x400); });
    // Reply is bit 8: 0x307 & ~0x100 = 0x207.
    QTest::newRow("clearing a permission keeps the other bits")
        << MessageChange([](vesk::Message& m) { m.mutable_message_security_descriptor()->set_permissions(0x307); })
        << WriterAction([](MessageWriter& w) { w.setPermission(MessageProxy::Reply, false); })
        << MessageChange([](vesk::Message& m) { m.mutable_message_security_descriptor()->set_permissions(0x207); });
    // setActive touches bit 0 only, so 0x3 becomes 0x2 and the higher bits keep their meaning.
    QTest::newRow("inactive keeps the other bits of the word")
        << MessageChange([](vesk::Message& m) { m.mutable_message_security_descriptor()->set_active(0x3); })
        << WriterAction([](MessageWriter& w) { w.setActive(false); })
        << MessageChange([](vesk::Message& m) { m.mutable_message_security_descriptor()->set_active(0x2); });
    // Switching off a message that has no descriptor still records the decision: the active word
    // is present with value 0, which differs in the bytes from a message that was never touched.
    QTest::newRow("inactive on a message without descriptor: active present as 0")
        << empty << WriterAction([](MessageWriter& w) { w.setActive(false); })
        << MessageChange([](vesk::Message& m) { m.mutable_message_security_descriptor()->set_active(0); });
    QTest::newRow("values") << empty << WriterAction([](MessageWriter& w) {
        w.setMessageId(11);
        w.setMessageUserId(100001);
        w.setMessageParentId(10);
        w.setMessageFolderId(3);
        w.setSubject("Budget");
        w.setDescription("numbers");
        w.setText("<p>hi</p>");
        w.setParentRelation(vesk::Message::PARENT_RELATION_FORWARD);
    }) << MessageChange([](vesk::Message& m) {
        m.set_message_id(11);
        m.set_message_user_id(100001);
        m.set_message_parent_id(10);
        m.set_message_message_folder_id(3);
        m.set_message_subject("Budget");
        m.set_message_description("numbers");
        m.set_message_body("<p>hi</p>");
        m.set_message_parent_relation(vesk::Message::PARENT_RELATION_FORWARD);
    });
}

// The writer changes the message in place and has no separate save step, so the message can be
// serialized right after the action.
void TestMessageReaderWriter::setters()
{
    QFETCH(MessageChange, start);
    QFETCH(WriterAction, action);
    QFETCH(MessageChange, expected);
    vesk::Message message = Built(start);
    MessageWriter writer(message);
    action(writer);
    QCOMPARE(QByteArray::fromStdString(message.SerializeAsString()),
             QByteArray::fromStdString(Built(expected).SerializeAsString()));
}

// The index must be rejected before the descriptor is requested for writing, because that request
// would create it. The check on the descriptor's absence catches a range test that comes too late.
void TestMessageReaderWriter::permissionOutsideTheWordChangesNothing()
{
    vesk::Message message;
    MessageWriter writer(message);
    try {
        writer.setPermission(MessageProxy::Permission(32), true);
        QFAIL("writing bit 32 did not throw");
    } catch (std::out_of_range const& error) {
        QCOMPARE(std::string(error.what()), std::string("bitset set argument out of range"));
    }
    QVERIFY(!message.has_message_security_descriptor());
}

void TestMessageReaderWriter::invalidParentRelationIsRefused()
{
    vesk::Message message;
    // Starting from a relation other than the default shows that a refused value neither
    // overwrites the field nor resets it.
    message.set_message_parent_relation(vesk::Message::PARENT_RELATION_REPLY);
    MessageWriter writer(message);
    // The whole text must match, including the number 7, and the test fails if the warning does
    // not come. Unlike an index outside the word, a bad relation is logged and ignored, not
    // thrown.
    QTest::ignoreMessage(QtWarningMsg, "MessageWriter::setParentRelation(7): invalid relation");
    writer.setParentRelation(static_cast<vesk::Message_rfield>(7));
    QCOMPARE(message.message_parent_relation(), vesk::Message::PARENT_RELATION_REPLY);
}

// Unlike the assignment of FolderKeyWriter, which keeps target fields that the source lacks, this
// one replaces the record. The target starts with an id and permissions that the source does not
// have, and neither may survive.
void TestMessageReaderWriter::assignmentReplacesTheWholeRecord()
{
    vesk::Message target;
    target.set_message_id(1);
    target.set_message_subject("old");
    // The source's descriptor has only an active word. A merge would leave these permissions in
    // place, and the byte comparison would fail.
    target.mutable_message_security_descriptor()->set_permissions(0x7FF);
    vesk::Message source;
    source.set_message_subject("new");
    source.mutable_message_security_descriptor()->set_active(1);

    MessageWriter writer(target);
    writer = MessageReader(source);
    QCOMPARE(QByteArray::fromStdString(target.SerializeAsString()),
             QByteArray::fromStdString(source.SerializeAsString()));
    QVERIFY(!target.has_message_id());

    // Here reader and writer refer to the same message. An assignment that cleared the target
    // before copying would wipe its own source, so the content must come through unchanged.
    writer = MessageReader(target);
    QCOMPARE(QByteArray::fromStdString(target.SerializeAsString()),
             QByteArray::fromStdString(source.SerializeAsString()));
}

QTEST_APPLESS_MAIN(TestMessageReaderWriter)
#include "tst_messagereaderwriter.moc"
