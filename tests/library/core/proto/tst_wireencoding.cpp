/*
 * Pins the exact bytes that the generated protobuf messages write and accept, so that a changed
 * field number, type or packing shows up as a failing row. Most cases run through encoding(),
 * which compares serialized messages from its data table with hex written by hand. The other tests
 * go the opposite way: they parse hand-made bytes, or a message's own output, and check presence,
 * defaults and kept values. Each case builds its own messages, so the tests share no state and
 * need no order.
 */
#include "authenticateuserreply.pb.h"
#include "document.pb.h"
#include "group.pb.h"
#include "insertmessagereply.pb.h"
#include "logeventcopydocumenttoclipboardrequest.pb.h"
#include "logeventcopymessagetoclipboardrequest.pb.h"
#include "logeventexportdocumenttopdffilerequest.pb.h"
#include "logeventexportdocumenttotextfilerequest.pb.h"
#include "logeventexportmessagetopdffilerequest.pb.h"
#include "logeventexportmessagetotextfilerequest.pb.h"
#include "logeventpastedocumentfromclipboardrequest.pb.h"
#include "logeventpastemessagefromclipboardrequest.pb.h"
#include "logeventprintdocumentrequest.pb.h"
#include "logeventprintmessagerequest.pb.h"
#include "message.pb.h"
#include "messageuser.pb.h" // looked up by name below
#include "openmessagerequest.pb.h"
#include "securitydescriptor.pb.h"
#include "selectdocumentreply.pb.h"
#include "selectmessagechainreply.pb.h"
#include "sqldiagrec.pb.h"
#include "updatedocumentreply.pb.h"
#include "updatemessagereply.pb.h"
#include "updateusergrouprequest.pb.h"
#include "updateuserrequest.pb.h"

#include <QtTest>

#include <memory>
#include <string>

namespace {
// Taking MessageLite lets one helper serve all the message types here. It suits messages without
// required fields, since a missing one would make serialization fail.
QByteArray bytesOf(google::protobuf::MessageLite const& message)
{
    return QByteArray::fromStdString(message.SerializeAsString());
}

std::string wire(char const* hex)
{
    // The conversion goes by length and not by a terminator, so zero bytes survive: "5200" becomes
    // two bytes, the second of them 0.
    return QByteArray::fromHex(hex).toStdString();
}

// An audit action request whose record is present but empty, with a count
// of 0.
template <typename Request, typename Record>
QByteArray emptyAuditRequest(Record* (Request::*record)())
{
    // Request and Record are both deduced from the member pointer, so a caller passes only
    // something like &LogEventPrintDocumentRequest::mutable_document.
    Request request;
    (request.*record)();
    // An explicit 0 still counts as set in proto2 and is written. Without this call the three
    // bytes a0 01 00 would be absent from the output.
    request.set_size(0);
    return bytesOf(request);
}
} // namespace

class TestWireEncoding : public QObject
{
    Q_OBJECT

private slots:
    // Each row holds the finished bytes and the expected ones. A field key is (number << 3) | wire
    // type, written as a varint: type 0 for integers, type 2 for strings, submessages and packed
    // lists. Keys from field 16 upwards therefore take two bytes.
    void encoding_data()
    {
        QTest::addColumn<QByteArray>("actual");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("empty record") << bytesOf(Document()) << QByteArray();

        // Key 10 << 3 = 0x50. The sint32 type maps -532 to 2 * 532 - 1 = 1063, whose varint is a7
        // 08. A plain int32 would spend ten bytes on a negative number.
        SQLDiagRec diag;
        diag.set_sqlc(-532);
        QTest::newRow("sqlc zig-zag") << bytesOf(diag) << QByteArray::fromHex("50a708");

        // Field 30 with wire type 2 gives 242, written f2 01. The sixteen values are all below 128
        // and take one byte each, hence the single length 0x10 in front of them.
        AuthenticateUserReply logon;
        for (unsigned int i = 0; i < 16; ++i) {
            logon.add_ekey(i);
        }
        QTest::newRow("ekey packed") << bytesOf(logon) << QByteArray::fromHex("f20110000102030405060708090a0b0c0d0e0f");

        // The untouched diagnostic record is present only because mutable_sql_diag_rec() was
        // called, and shows as 52 00. The user follows under a2 01 with length 4: key 50, then
        // 100001 as a1 8d 06.
        AuthenticateUserReply logonFields;
        logonFields.mutable_sql_diag_rec();
        logonFields.mutable_user()->set_user_id(100001);
        QTest::newRow("logon reply at 10 and 20") << bytesOf(logonFields) << QByteArray::fromHex("5200a2010450a18d06");

        // Unlike ekey, these lists repeat the key before each value: 58 05 58 06 for field 11,
        // then 60 07 for field 12. Packing them would give one 5a key with a length.
        UpdateUserGroupRequest members;
        members.add_insert_user_id(5);
        members.add_insert_user_id(6);
        members.add_delete_user_id(7);
        QTest::newRow("member ids unpacked") << bytesOf(members) << QByteArray::fromHex("580558066007");

        UpdateUserRequest groups;
        groups.add_insert_group_id(5);
        groups.add_delete_group_id(6);
        QTest::newRow("group ids unpacked") << bytesOf(groups) << QByteArray::fromHex("58056006");

        // Field 20 as a string has the key 20 << 3 | 2 = 162, written a2 01, followed by length 1
        // and the letter x (78).
        UpdateDocumentReply documentDate;
        documentDate.set_document_modification_date("x");
        QTest::newRow("document date at 20") << bytesOf(documentDate) << QByteArray::fromHex("a2010178");

        vesk::UpdateMessageReply messageDate;
        messageDate.set_message_modification_date("x");
        QTest::newRow("message date at 20") << bytesOf(messageDate) << QByteArray::fromHex("a2010178");

        // Adding an element to a repeated field is enough to write it, even when the element is
        // empty. The three keys 5a, 62 and 6a each carry length 0.
        vesk::InsertMessageReply inserted;
        inserted.mutable_message();
        inserted.add_message_user();
        inserted.add_message_document();
        QTest::newRow("insert message reply 11 12 13") << bytesOf(inserted) << QByteArray::fromHex("5a0062006a00");

        // The descriptor sits at 14 in Group (key 72) but at 15 in GroupColumns (key 7a), so the
        // two messages must not be aligned with each other.
        Group group;
        group.mutable_group_security_descriptor();
        QTest::newRow("group descriptor at 14") << bytesOf(group) << QByteArray::fromHex("7200");

        GroupColumns groupColumns;
        groupColumns.mutable_group_security_descriptor();
        QTest::newRow("group columns descriptor at 15") << bytesOf(groupColumns) << QByteArray::fromHex("7a00");

        // SecurityDescriptorColumns has no session_date, which moves its session_duration to 17,
        // where SecurityDescriptor keeps the date. The same key 8a 01 thus means different things
        // in the two messages.
        SecurityDescriptor descriptor;
        descriptor.set_session_date("d");
        descriptor.set_session_duration(1);
        QTest::newRow("session date 17, duration 18") << bytesOf(descriptor) << QByteArray::fromHex("8a010164900101");

        SecurityDescriptorColumns descriptorColumns;
        descriptorColumns.set_session_duration("d");
        QTest::newRow("columns session duration 17") << bytesOf(descriptorColumns) << QByteArray::fromHex("8a010164");

        // Record at 10, present but empty; the count at 20, written also when 0.
        const QByteArray audit = QByteArray::fromHex("5200a00100");
        QTest::newRow("print document") << emptyAuditRequest(&LogEventPrintDocumentRequest::mutable_document) << audit;
        QTest::newRow("copy document") << emptyAuditRequest(&LogEventCopyDocumentToClipboardRequest::mutable_document)
                                       << audit;
        QTest::newRow("paste document") << emptyAuditRequest(
            &LogEventPasteDocumentFromClipboardRequest::mutable_document)
                                        << audit;
        QTest::newRow("export document pdf")
            << emptyAuditRequest(&LogEventExportDocumentToPdfFileRequest::mutable_document) << audit;
        QTest::newRow("export document text")
            << emptyAuditRequest(&LogEventExportDocumentToTextFileRequest::mutable_document) << audit;
        QTest::newRow("print message") << emptyAuditRequest(&vesk::LogEventPrintMessageRequest::mutable_message)
                                       << audit;
        QTest::newRow("copy message") << emptyAuditRequest(
            &vesk::LogEventCopyMessageToClipboardRequest::mutable_message)
                                      << audit;
        QTest::newRow("paste message") << emptyAuditRequest(
            &vesk::LogEventPasteMessageFromClipboardRequest::mutable_message)
                                       << audit;
        QTest::newRow("export message pdf")
            << emptyAuditRequest(&vesk::LogEventExportMessageToPdfFileRequest::mutable_message) << audit;
        QTest::newRow("export message text")
            << emptyAuditRequest(&vesk::LogEventExportMessageToTextFileRequest::mutable_message) << audit;
    }

    void encoding()
    {
        // Comparing the hex text keeps a failure readable, as the raw bytes are mostly
        // unprintable.
        QFETCH(QByteArray, actual);
        QFETCH(QByteArray, expected);
        QCOMPARE(actual.toHex(), expected.toHex());
    }

    // A parser must take both forms of a repeated number, whatever the schema declares, and append
    // them in the order of arrival. Here f0 01 (field 30, type 0) brings 3 and ff 03 = 127 + 3 *
    // 128 = 511, then f2 01 brings a packed block of two bytes, 9 and 10.
    void ekeyAlsoReadUnpacked()
    {
        AuthenticateUserReply reply;
        QVERIFY(reply.ParseFromString(wire("f00103f001ff03f20102090a")));
        QCOMPARE(reply.ekey_size(), 4);
        QCOMPARE(reply.ekey(0), 3u);
        QCOMPARE(reply.ekey(1), 0x1FFu);
        QCOMPARE(reply.ekey(2), 9u);
        QCOMPARE(reply.ekey(3), 10u);
    }

    // Zero bytes are a valid message when no field is required. Reading the absent record yields
    // its default instance, so sqlc() is 0 although has_sql_diag_rec() is false; a caller who must
    // tell the two apart has to ask for presence.
    void emptyReplyParses()
    {
        SelectDocumentReply reply;
        QVERIFY(reply.ParseFromString(std::string()));
        QVERIFY(!reply.has_sql_diag_rec());
        QCOMPARE(reply.sql_diag_rec().sqlc(), 0);
        QVERIFY(reply.sql_diag_rec().sqls().empty());
        QVERIFY(reply.sql_diag_rec().sqlm().empty());
        QCOMPARE(reply.document_size(), 0);
    }

    // The key 88 01 is field 17 as a varint (17 << 3 = 136). The unset row expects the same
    // default value a sender could write explicitly, so the present column is what separates them.
    void parentRelationFromWire_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("relation");
        QTest::newRow("unset") << QByteArray() << false << int(vesk::Message::PARENT_RELATION_DEFAULT);
        QTest::newRow("reply") << QByteArray::fromHex("880101") << true << int(vesk::Message::PARENT_RELATION_REPLY);
        QTest::newRow("reply all") << QByteArray::fromHex("880102") << true
                                   << int(vesk::Message::PARENT_RELATION_REPLY_ALL);
        QTest::newRow("forward") << QByteArray::fromHex("880103") << true
                                 << int(vesk::Message::PARENT_RELATION_FORWARD);
    }

    void parentRelationFromWire()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, present);
        QFETCH(int, relation);
        vesk::Message message;
        QVERIFY(message.ParseFromString(bytes.toStdString()));
        QCOMPARE(message.has_message_parent_relation(), present);
        QCOMPARE(int(message.message_parent_relation()), relation);
    }

    // Both enums stop below 7. The type is given by name and the field by number, so that one test
    // body can handle two unrelated messages through reflection.
    void unknownEnumValueKept_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("number");
        QTest::newRow("message relation 7") << QByteArray::fromHex("880107") << "vesk.Message" << 17;
        QTest::newRow("recipient field 7") << QByteArray::fromHex("800107") << "MessageUser" << 16;
    }

    // A proto2 parser does not store an undeclared enum value in the field but among the unknown
    // fields. The field then reads as unset with its default 0, while serializing again still
    // writes the 7.
    void unknownEnumValueKept()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, type);
        QFETCH(int, number);
        google::protobuf::Descriptor const* descriptor =
            google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(type.toStdString());
        QVERIFY(descriptor != nullptr);
        // New() hands over a heap object that the caller owns, hence the unique_ptr.
        const std::unique_ptr<google::protobuf::Message> record(
            google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor)->New());
        QVERIFY(record->ParseFromString(bytes.toStdString()));

        google::protobuf::FieldDescriptor const* field = descriptor->FindFieldByNumber(number);
        google::protobuf::Reflection const* reflection = record->GetReflection();
        QVERIFY(!reflection->HasField(*record, field));
        QCOMPARE(reflection->GetEnumValue(*record, field), 0);
        QCOMPARE(QByteArray::fromStdString(record->SerializeAsString()).toHex(), bytes.toHex());
    }

    // Sends both cache strings through a full write and read inside a repeated message, which
    // would lose them if either field were missing from the schema.
    void chainCachesSurvive()
    {
        vesk::Message message;
        message.set_message_id(3);
        message.set_message_chain_cache("chain");
        message.set_message_parent_chain_cache("parent chain");
        vesk::SelectMessageChainReply reply;
        *reply.add_message() = message;

        vesk::SelectMessageChainReply parsed;
        QVERIFY(parsed.ParseFromString(reply.SerializeAsString()));
        QCOMPARE(parsed.message_size(), 1);
        QCOMPARE(parsed.message(0).message_chain_cache(), std::string("chain"));
        QCOMPARE(parsed.message(0).message_parent_chain_cache(), std::string("parent chain"));
    }

    void unsetSysEndReadsEmpty()
    {
        // The bytes 50 00 set document_id to 0, so the document is not empty and sys_end alone is
        // tested as missing.
        Document document;
        QVERIFY(document.ParseFromString(wire("5000")));
        QVERIFY(!document.has_sys_end());
        QVERIFY(document.sys_end().empty());
    }

    // The only message here with a required field. Empty input fails to parse, while 52 00 is
    // enough: the inner message must be present, but may itself be empty.
    void openMessageRequiresItsMessage()
    {
        vesk::OpenMessageRequest request;
        QVERIFY(!request.ParseFromString(std::string()));
        QVERIFY(request.ParseFromString(wire("5200")));
        QVERIFY(request.has_message());
        QCOMPARE(request.message().message_user_id(), 0u);

        // A fresh request is incomplete in the same way before any parsing, so a sender has to
        // fill in the message first.
        QVERIFY(!vesk::OpenMessageRequest().IsInitialized());
    }
};

// The tests need no application object or event loop. The moc include after it is required because
// the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestWireEncoding)
#include "tst_wireencoding.moc"
