/*
 * Checks the functions between the message browser and its server: those that build select
 * requests, and those that turn serialized replies into records. Requests are compared as text,
 * that is table, WHERE clause, order and column names, so no database is involved. For replies,
 * the tests serialize protobuf messages or put bytes together by hand and compare the outcome with
 * what protobuf reads from the same bytes. A reply that cannot be parsed must give an empty
 * optional, which differs from a listing that is merely empty.
 */
#include "view/messagebrowserreplies.h"

#include "deletemessagerequest.pb.h"
#include "insertmessagefolderreply.pb.h"
#include "insertmessagereply.pb.h"
#include "selectmessagefolderreply.pb.h"
#include "selectmessagereply.pb.h"
#include "updatemessagereply.pb.h"
#include "updatemessagerequest.pb.h"

#include <QtTest>

#include <algorithm>
#include <functional>
#include <optional>

using messagebrowserreplies::Listing;

namespace {

// Appears in decimal in the expected WHERE texts below, so changing it means changing those too.
std::uint32_t const UserId = 100001;

// The tables for messages by the user. The join with vesk_user supplies the author's names.
char const* const MessageJoinUser = "vesk_message JOIN vesk_user ON message_user_id = user_id";
// The tables for messages to the user, with the recipient rows joined in. The names are close:
// message_user_id is the author of a message, message_user_user_id its recipient.
char const* const MessageJoinMessageUser =
    "vesk_message JOIN vesk_message_user ON message_id = message_user_message_id "
    "JOIN vesk_user ON message_user_id = user_id";

vesk::Message message(std::uint32_t id, std::uint32_t folderId)
{
    vesk::Message record;
    record.set_message_id(id);
    record.set_message_user_id(UserId);
    record.set_message_message_folder_id(folderId);
    record.set_message_subject("Subject " + std::to_string(id));
    return record;
}

// A message as the entry of a listing reply: field 11, length-delimited.
QByteArray MessageEntry(QByteArray const& body)
{
    // 0x5A is 11 * 8 + 2, the field number and the wire type. The length is written as one byte,
    // which holds for bodies of up to 127 bytes; a longer one would need a longer length. A body
    // of 3 bytes becomes 5A 03 and the body.
    return QByteArray(1, char(0x5A)) + char(body.size()) + body;
}

// Turns a repeated field into a list that QCOMPARE can print. Comparing with a list of one text
// also checks that there is no second one.
QStringList strings(google::protobuf::RepeatedPtrField<std::string> const& texts)
{
    QStringList list;
    for (std::string const& text : texts) {
        list << QString::fromStdString(text);
    }
    return list;
}

using RequestBuilder = std::function<vesk::SelectMessageRequest()>;

} // namespace

Q_DECLARE_METATYPE(Listing)
Q_DECLARE_METATYPE(RequestBuilder)

class TestMessageBrowserReplies : public QObject
{
    Q_OBJECT

private slots:
    void messageFolderListing();
    void messageListings_data();
    void messageListings();
    void messageProjection();
    void listedMessagesBelongToTheListing_data();
    void listedMessagesBelongToTheListing();
    void aListingIsReadAsTheWholeReplyWouldBe_data();
    void aListingIsReadAsTheWholeReplyWouldBe();
    void insertedRecordsNeedTheirIds_data();
    void insertedRecordsNeedTheirIds();
    void updatedMessageCarriesTheReplysDate_data();
    void updatedMessageCarriesTheReplysDate();
    void unparsableBytesGiveNothing();
};

void TestMessageBrowserReplies::messageFolderListing()
{
    SelectMessageFolderRequest const request =
        messagebrowserreplies::MessageFolderRequest(messagebrowserreplies::TopLevelMessageFoldersWhere(UserId));
    QCOMPARE(strings(request.table_name()), QStringList{"vesk_message_folder"});
    QCOMPARE(strings(request.sql_clauses().where_clause()),
             QStringList{"message_folder_user_id = 100001 AND message_folder_parent_id = 0"});
    // Folders are requested without an order, unlike messages, which come newest first.
    QCOMPARE(request.sql_clauses().order_by_clause_size(), 0);

    // The fields of this message hold column names, not values: they tell the server which columns
    // to read into which field.
    MessageFolderColumns const& columns = request.message_folder_columns();
    QCOMPARE(columns.message_folder_id(), std::string("message_folder_id"));
    QCOMPARE(columns.message_folder_user_id(), std::string("message_folder_user_id"));
    QCOMPARE(columns.message_folder_parent_id(), std::string("message_folder_parent_id"));
    QCOMPARE(columns.message_folder_name(), std::string("message_folder_name"));
    QCOMPARE(columns.message_folder_description(), std::string("message_folder_description"));
    QCOMPARE(columns.message_folder_properties(), std::string("message_folder_properties"));
    QCOMPARE(columns.message_folder_creation_date(), std::string("message_folder_creation_date"));
    SecurityDescriptorColumns const& descriptor = columns.message_folder_security_descriptor();
    // Parts of the descriptor are named by the column, two dots and the part.
    QCOMPARE(descriptor.active(), std::string("message_folder_security_descriptor..active"));
    QCOMPARE(descriptor.expiration_action(), std::string("message_folder_security_descriptor..expiration_action"));
    QCOMPARE(descriptor.audits(), std::string("message_folder_security_descriptor..audits"));
    // A part that is not requested stays unset instead of being sent as an empty name.
    QVERIFY(!descriptor.has_active_region());
}

// Each row: the listing, which of the two message selects, and the WHERE
// text and table the server receives.
void TestMessageBrowserReplies::messageListings_data()
{
    QTest::addColumn<RequestBuilder>("build");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("where");

    // The listing is captured by value, because the builder runs in the test itself, after this
    // function and its locals are gone.
    auto toUser = [](Listing listing) -> RequestBuilder {
        return [listing]() {
            return messagebrowserreplies::MessageJoinMessageUserRequest(
                messagebrowserreplies::MessagesToUserWhere(UserId, listing));
        };
    };
    auto byUser = [](Listing listing) -> RequestBuilder {
        return [listing]() {
            return messagebrowserreplies::MessageJoinUserRequest(
                messagebrowserreplies::MessagesByUserWhere(UserId, listing));
        };
    };
    QTest::newRow("all messages to the user")
        << toUser(Listing::Messages(false)) << MessageJoinMessageUser << "message_user_user_id = 100001";
    // Passing true keeps only messages outside any folder, written as folder id 0 in an added
    // condition.
    QTest::newRow("unfiled messages to the user")
        << toUser(Listing::Messages(true)) << MessageJoinMessageUser
        << "message_user_user_id = 100001 AND message_user_message_folder_id = 0";
    // For a recipient the folder is taken from the recipient's row, not from the message, so
    // author and recipient can file the same message differently.
    QTest::newRow("messages to the user in a folder")
        << toUser(Listing::Folder(7)) << MessageJoinMessageUser
        << "message_user_user_id = 100001 AND message_user_message_folder_id = 7";
    QTest::newRow("all messages by the user")
        << byUser(Listing::Messages(false)) << MessageJoinUser << "message_user_id = 100001";
    QTest::newRow("unfiled messages by the user") << byUser(Listing::Messages(true)) << MessageJoinUser
                                                  << "message_user_id = 100001 AND message_message_folder_id = 0";
    // A folder of the author's is looked up by its id alone, without the user. The id lies above
    // 2147483647, the largest signed 32-bit number, so a signed conversion would print it as
    // negative.
    QTest::newRow("messages filed in a folder")
        << byUser(Listing::Folder(4000000000u)) << MessageJoinUser << "message_message_folder_id = 4000000000";
}

void TestMessageBrowserReplies::messageListings()
{
    QFETCH(RequestBuilder, build);
    QFETCH(QString, table);
    QFETCH(QString, where);

    // The request is built only here, when the row's builder is called.
    vesk::SelectMessageRequest const request = build();
    QCOMPARE(strings(request.table_name()), QStringList{table});
    QCOMPARE(strings(request.sql_clauses().where_clause()), QStringList{where});
    QCOMPARE(strings(request.sql_clauses().order_by_clause()), QStringList{"message_creation_date DESC"});
}

void TestMessageBrowserReplies::messageProjection()
{
    // The WHERE text is a filler, as only the columns matter here. They are copied because the
    // request is a temporary that ends with this statement.
    vesk::MessageColumns const columns = messagebrowserreplies::MessageJoinUserRequest("1 = 1").message_columns();
    for (char const* own :
         {"message_id", "message_user_id", "message_parent_id", "message_parent_relation", "message_message_folder_id",
          "message_subject", "message_description", "message_properties", "message_creation_date",
          "message_modification_date", "message_body", "message_body_format"}) {
        google::protobuf::FieldDescriptor const* field = columns.GetDescriptor()->FindFieldByName(own);
        // Stops at a name the message does not have, which also keeps a null field out of the
        // reflection call below.
        QVERIFY2(field, own);
        QCOMPARE(columns.GetReflection()->GetString(columns, field), std::string(own));
    }
    // These three are filled from the joined user table, so the field and the column have
    // different names.
    QCOMPARE(columns.message_user_last_name(), std::string("user_last_name"));
    QCOMPARE(columns.message_user_middle_name(), std::string("user_middle_name"));
    QCOMPARE(columns.message_user_first_name(), std::string("user_first_name"));
    QCOMPARE(columns.message_security_descriptor().permissions(),
             std::string("message_security_descriptor..permissions"));
    QVERIFY(!columns.message_security_descriptor().has_active_region());
    QVERIFY(!columns.has_sys_start());
    QVERIFY(!columns.has_sys_end());
}

// Each row: the listing and the ids of the replied messages it keeps, of
// messages 1 (no folder), 2 (folder 7) and 3 (folder 8), in reply order.
void TestMessageBrowserReplies::listedMessagesBelongToTheListing_data()
{
    QTest::addColumn<Listing>("listing");
    QTest::addColumn<QList<std::uint32_t>>("kept");

    // The order is that of the reply, 3, 1, 2, and not that of the ids.
    QTest::newRow("all messages") << Listing::Messages(false) << QList<std::uint32_t>{3, 1, 2};
    QTest::newRow("unfiled messages") << Listing::Messages(true) << QList<std::uint32_t>{1};
    QTest::newRow("folder 7") << Listing::Folder(7) << QList<std::uint32_t>{2};
    // No message matches, yet the reply is good: the result must be an empty list and not an empty
    // optional.
    QTest::newRow("folder 9") << Listing::Folder(9) << QList<std::uint32_t>{};
}

void TestMessageBrowserReplies::listedMessagesBelongToTheListing()
{
    QFETCH(Listing, listing);
    QFETCH(QList<std::uint32_t>, kept);

    vesk::SelectMessageReply reply;
    *reply.add_message() = message(3, 8);
    *reply.add_message() = message(1, 0);
    *reply.add_message() = message(2, 7);

    QList<std::uint32_t> listed;
    std::string const bytes = reply.SerializeAsString();
    std::optional<std::vector<messagebrowserreplies::ListedMessage>> const records =
        messagebrowserreplies::ListedMessages(bytes, listing);
    QVERIFY(records);
    for (messagebrowserreplies::ListedMessage const& record : *records) {
        vesk::Message message;
        // Each listed record has to be a complete message by itself, readable without the reply
        // around it.
        QVERIFY(message.ParseFromArray(record.bytes.data(), int(record.bytes.size())));
        QCOMPARE(record.messageId, message.message_id());
        // The listing's own test must agree with the filter that picked the record.
        QVERIFY(listing.holds(message));
        auto const sent =
            std::find_if(reply.message().begin(), reply.message().end(),
                         [&record](vesk::Message const& other) { return other.message_id() == record.messageId; });
        QVERIFY(sent != reply.message().end());
        // Looked up by id and compared byte for byte: filtering must not alter a message.
        QCOMPARE(message.SerializeAsString(), sent->SerializeAsString());
        listed << record.messageId;
    }
    QCOMPARE(listed, kept);
}

// Replies around two messages (1 and 2) with what a whole parse of them
// skips or refuses: the listing lists what the parse reads, or nothing where
// the parse fails.
void TestMessageBrowserReplies::aListingIsReadAsTheWholeReplyWouldBe_data()
{
    QTest::addColumn<QByteArray>("middle");

    // The plain case, with the two messages side by side.
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("an unknown number") << QByteArray("\xa0\x06\x07", 3);
    QTest::newRow("an unknown text") << QByteArray("\xa2\x06\x02"
                                                   "xy",
                                                   5);
    QTest::newRow("an unknown group") << QByteArray("\xa3\x06\x08\x01\xa4\x06", 6);
    // 0x58 is field 11 again, but as a number (11 * 8 + 0) and not length-delimited like 0x5A, so
    // it must not be listed as a message.
    QTest::newRow("a message as a number") << QByteArray("\x58\x05", 2);
    // The lengths are given explicitly because a byte array made from a bare literal would end at
    // the first zero byte.
    QTest::newRow("the diagnostics") << QByteArray("\x52\x00", 2);
    // Reads as a message with no field set, so it has to be listed as a third one, with the id 0.
    QTest::newRow("an empty message") << MessageEntry(QByteArray());
    QTest::newRow("a zero tag") << QByteArray(1, '\0');
    QTest::newRow("a group that does not end") << QByteArray("\xa3\x06\x08\x01", 4);
    QTest::newRow("a message ended by a zero tag") << MessageEntry(QByteArray("\x08\x03\x00", 3));
    // The text claims 5 bytes where its message has 2 left. The literal is split because a and b
    // would otherwise be taken as further hex digits of the escape before them.
    QTest::newRow("a text longer than its message") << MessageEntry(QByteArray("\x12\x05"
                                                                               "ab",
                                                                               4));
    // The length 0x7f claims 127 bytes, more than the rest of the reply holds, even with the
    // second message counted in.
    QTest::newRow("a message longer than the reply") << QByteArray("\x5a\x7f\x08\x03", 4);
    // A tag takes five bytes at most; the whole parse refuses a longer one.
    QTest::newRow("a tag of five bytes") << QByteArray("\xb8\xaf\xaf\xaf\x0f\x05", 6);
    QTest::newRow("a tag of six bytes") << QByteArray("\xb8\xaf\xaf\xaf\x8f\x00\x05", 7);
    QTest::newRow("a field numbered zero") << QByteArray("\x02\x00", 2);
    QTest::newRow("a tag of nine bytes") << QByteArray("\xb8\xaf\xaf\xaf\xaf\xaf\xaf\xaf\x50\x05", 10);
}

void TestMessageBrowserReplies::aListingIsReadAsTheWholeReplyWouldBe()
{
    QFETCH(QByteArray, middle);
    // The bytes under test sit between two good messages. If they were skipped by the wrong
    // length, the second message would be lost or garbled and the comparison would show it.
    std::string const reply = (MessageEntry(QByteArray::fromStdString(message(1, 0).SerializeAsString())) + middle
                               + MessageEntry(QByteArray::fromStdString(message(2, 0).SerializeAsString())))
                                  .toStdString();

    vesk::SelectMessageReply whole;
    // Protobuf itself is the measure. The rows do not say which of them should fail; the listing
    // only has to agree with this parse.
    bool const parses = whole.ParseFromString(reply);
    std::optional<std::vector<messagebrowserreplies::ListedMessage>> const listed =
        messagebrowserreplies::ListedMessages(reply, Listing::Messages(false));
    QCOMPARE(listed.has_value(), parses);
    // Both refused the bytes, so there are no messages to compare.
    if (!listed) {
        return;
    }
    QCOMPARE(int(listed->size()), whole.message_size());
    for (int index = 0; index < whole.message_size(); ++index) {
        std::string_view const bytes = listed->at(std::size_t(index)).bytes;
        vesk::Message read;
        QVERIFY(read.ParseFromArray(bytes.data(), int(bytes.size())));
        // Compared after parsing, since the listed bytes need not be laid out as protobuf would
        // write them.
        QCOMPARE(read.SerializeAsString(), whole.message(index).SerializeAsString());
        QCOMPARE(listed->at(std::size_t(index)).messageId, whole.message(index).message_id());
    }
}

// Each row: the id and author of the stored message, and whether a browser
// takes it. A message without either would stand for no record.
void TestMessageBrowserReplies::insertedRecordsNeedTheirIds_data()
{
    QTest::addColumn<std::uint32_t>("id");
    QTest::addColumn<std::uint32_t>("author");
    QTest::addColumn<bool>("taken");

    QTest::newRow("stored") << 512u << UserId << true;
    QTest::newRow("no id") << 0u << UserId << false;
    QTest::newRow("no author") << 512u << 0u << false;
}

void TestMessageBrowserReplies::insertedRecordsNeedTheirIds()
{
    QFETCH(std::uint32_t, id);
    QFETCH(std::uint32_t, author);
    QFETCH(bool, taken);

    vesk::InsertMessageReply reply;
    *reply.mutable_message() = message(id, 0);
    // Replaces the author that message() filled in, so that a row can have none.
    reply.mutable_message()->set_message_user_id(author);
    std::optional<vesk::Message> const inserted = messagebrowserreplies::InsertedMessage(reply.SerializeAsString());
    QCOMPARE(inserted.has_value(), taken);
    // Only the row with id 512 is taken, so the subject can be spelled out.
    if (taken) {
        QCOMPARE(inserted->message_subject(), std::string("Subject 512"));
    }

    // A folder is judged by its id alone. In the row without an author the id is still 512, so the
    // message is refused but the folder is taken.
    InsertMessageFolderReply folderReply;
    folderReply.mutable_message_folder()->set_message_folder_id(id);
    folderReply.mutable_message_folder()->set_message_folder_name("Projects");
    std::optional<MessageFolder> const folder =
        messagebrowserreplies::InsertedMessageFolder(folderReply.SerializeAsString());
    QCOMPARE(folder.has_value(), id != 0);
}

void TestMessageBrowserReplies::updatedMessageCarriesTheReplysDate_data()
{
    QTest::addColumn<bool>("dated");
    QTest::addColumn<QString>("date");

    QTest::newRow("the author's update") << true << "2026-12-14 20:00:00.000000000000";
    // The server component answers a recipient's update without a date.
    QTest::newRow("a recipient's update") << false << "";
}

void TestMessageBrowserReplies::updatedMessageCarriesTheReplysDate()
{
    QFETCH(bool, dated);
    QFETCH(QString, date);

    vesk::UpdateMessageRequest request;
    *request.mutable_message() = message(512, 7);
    // An old date in the request, so that a result which kept it in place of the reply's date
    // would be noticed.
    request.mutable_message()->set_message_modification_date("2020-01-01 00:00:00.000000000000");
    vesk::UpdateMessageReply reply;
    // Otherwise the field stays unset, and the reply must still be accepted as a successful
    // update.
    if (dated) {
        reply.set_message_modification_date(date.toStdString());
    }
    // The record comes from the request, as the reply holds no message; only the modification date
    // is taken from the reply. Folder and subject below therefore have to match what was sent.
    std::optional<vesk::Message> const updated =
        messagebrowserreplies::UpdatedMessage(request.SerializeAsString(), reply.SerializeAsString());
    QVERIFY(updated);
    QCOMPARE(QString::fromStdString(updated->message_modification_date()), date);
    QCOMPARE(updated->message_message_folder_id(), 7u);
    QCOMPARE(updated->message_subject(), std::string("Subject 512"));
}

void TestMessageBrowserReplies::unparsableBytesGiveNothing()
{
    // Each of these bytes announces another one, so the first tag never ends and no message type
    // can parse them.
    std::string const garbage("\xff\xff\xff", 3);
    QVERIFY(!messagebrowserreplies::ListedMessages(garbage, Listing::Messages(false)));
    QVERIFY(!messagebrowserreplies::ListedMessageFolders(garbage));
    QVERIFY(!messagebrowserreplies::InsertedMessage(garbage));
    QVERIFY(!messagebrowserreplies::InsertedMessageFolder(garbage));
    QVERIFY(!messagebrowserreplies::DeletedMessage(garbage));
    QVERIFY(!messagebrowserreplies::DeletedMessageFolder(garbage));
    QVERIFY(!messagebrowserreplies::MovedMessage(garbage));
    QVERIFY(!messagebrowserreplies::UpdatedMessageFolder(garbage));
    vesk::UpdateMessageRequest request;
    *request.mutable_message() = message(512, 7);
    // An update needs both parts. Here the request is good and the reply is not.
    QVERIFY(!messagebrowserreplies::UpdatedMessage(request.SerializeAsString(), garbage));
    // Now the other way round: empty bytes parse as a reply with no field set, so the refusal has
    // to come from the request.
    QVERIFY(!messagebrowserreplies::UpdatedMessage(garbage, std::string()));
}

// Nothing here touches a widget, so a core application is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(TestMessageBrowserReplies)
#include "tst_messagebrowserreplies.moc"
