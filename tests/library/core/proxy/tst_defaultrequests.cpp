/*
 * Pins down the ready-made requests: five select builders that take a where text, an order-by text
 * and a table name, and one builder for a new message. The select builders are wrapped as
 * std::function values so that one test body can run them all from a data table. Their results are
 * compared as text or field by field, while the new message is compared as serialized bytes and
 * then read through MessageReader. The tests share no state of their own, so their order does not
 * matter.
 */
#include "core/proxy/defaultrequests.h"
#include "core/proxy/messagereader.h"

#include <QtTest>

#include <functional>
#include <string>

namespace {

using Builder = std::function<std::string(std::string const&, std::string const&, std::string const&)>;

// Request is deduced from the function passed in, so builders with different return types end up
// as one column type. The lambda copies the function pointer and so stays valid after Printed has
// returned. The request itself lives only until its text has been made.
template <class Request>
Builder Printed(Request (*build)(std::string const&, std::string const&, std::string const&))
{
    return [build](std::string const& where, std::string const& orderBy, std::string const& table) {
        return build(where, orderBy, table).ShortDebugString();
    };
}

} // namespace

// QTest::addColumn and QFETCH need a registered metatype for the column type. The macro has to
// stand at global scope, after the unnamed namespace is closed, because it specializes a Qt
// template.
Q_DECLARE_METATYPE(Builder)

class TestDefaultRequests : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slot with the _data suffix first and then runs the slot without it once
    // for each row, so the two names must stay in step.
    void projections_data();
    void projections();
    void emptyTextsStillBecomeOneEntryEach();
    void callsReturnIndependentRequests();
    void newMessage();
    void newMessagePermissions_data();
    void newMessagePermissions();
};

// The whole request in text form, so a column too many or too few, a wrong
// expression or a clause in the wrong list all show.
void TestDefaultRequests::projections_data()
{
    // Cells are streamed into a row in the order of these columns, and their types must match.
    // Text format prints fields by field number, so the order inside the expected strings follows
    // the schema and not the order in which a builder sets the fields.
    QTest::addColumn<Builder>("builder");
    QTest::addColumn<QString>("expected");

    // The descriptor part selects neither the region nor audits nor the session date.
    QTest::newRow("documents")
        << Printed(&DefaultSelectDocumentRequest)
        << "table_name: \"vesk_document\" document_columns { document_id: \"document_id\" "
           "document_user_id: \"document_user_id\" document_folder_id: \"document_folder_id\" "
           "document_name: \"document_name\" document_description: \"document_description\" "
           "document_properties: \"document_properties\" "
           "document_creation_date: \"document_creation_date\" "
           "document_modification_date: \"document_modification_date\" "
           "document_security_descriptor { active: \"document_security_descriptor..active\" "
           "active_from: \"document_security_descriptor..active_from\" "
           "active_to: \"document_security_descriptor..active_to\" "
           "password: \"document_security_descriptor..password\" "
           "permissions: \"document_security_descriptor..permissions\" "
           "session_duration: \"document_security_descriptor..session_duration\" "
           "expiration_date: \"document_security_descriptor..expiration_date\" "
           "expiration_action: \"document_security_descriptor..expiration_action\" } } "
           "sql_clauses { where_clause: \"document_folder_id = 3\" order_by_clause: \"document_name\" }";

    // The where and order-by texts name document columns even here: the builder is expected to
    // pass them on unchanged, whatever table they belong to.
    QTest::newRow("folders")
        << Printed(&DefaultSelectFolderRequest)
        << "table_name: \"vesk_folder\" folder_columns { folder_id: \"folder_id\" "
           "folder_user_id: \"folder_user_id\" folder_parent_id: \"folder_parent_id\" "
           "folder_name: \"folder_name\" folder_description: \"folder_description\" } "
           "sql_clauses { where_clause: \"document_folder_id = 3\" order_by_clause: \"document_name\" }";

    // The sender's names are read from user_last_name, user_first_name and user_middle_name,
    // though the fields that receive them carry a message_ prefix. Unlike the documents row, the
    // descriptor here also selects audits.
    QTest::newRow("messages")
        << Printed(&DefaultSelectMessageRequest)
        << "table_name: \"vesk_message\" message_columns { message_id: \"message_id\" "
           "message_user_id: \"message_user_id\" message_user_last_name: \"user_last_name\" "
           "message_user_first_name: \"user_first_name\" message_user_middle_name: \"user_middle_name\" "
           "message_message_folder_id: \"message_message_folder_id\" "
           "message_parent_id: \"message_parent_id\" message_subject: \"message_subject\" "
           "message_description: \"message_description\" message_properties: \"message_properties\" "
           "message_creation_date: \"message_creation_date\" message_body: \"message_body\" "
           "message_body_format: \"message_body_format\" "
           "message_security_descriptor { active: \"message_security_descriptor..active\" "
           "active_from: \"message_security_descriptor..active_from\" "
           "active_to: \"message_security_descriptor..active_to\" "
           "audits: \"message_security_descriptor..audits\" "
           "password: \"message_security_descriptor..password\" "
           "permissions: \"message_security_descriptor..permissions\" "
           "session_duration: \"message_security_descriptor..session_duration\" "
           "expiration_date: \"message_security_descriptor..expiration_date\" "
           "expiration_action: \"message_security_descriptor..expiration_action\" } } "
           "sql_clauses { where_clause: \"document_folder_id = 3\" order_by_clause: \"document_name\" }";

    QTest::newRow("users")
        << Printed(&DefaultSelectUserRequest)
        << "table_name: \"vesk_user\" user_columns { user_id: \"user_id\" "
           "user_group_id: \"user_group_id\" user_last_name: \"user_last_name\" "
           "user_first_name: \"user_first_name\" user_middle_name: \"user_middle_name\" "
           "user_description: \"user_description\" } "
           "sql_clauses { where_clause: \"document_folder_id = 3\" order_by_clause: \"document_name\" }";

    // Five of the document's columns are selected under their plain names, such as document_name
    // for document_key_document_name, while the revision keeps the key's prefix. The descriptor
    // adds the region but leaves out audits, the session date and the expiration action.
    QTest::newRow("document keys")
        << Printed(&DefaultSelectDocumentKeyRequest)
        << "table_name: \"vesk_document_key\" document_key_columns { "
           "document_key_document_id: \"document_key_document_id\" "
           "document_key_user_id: \"document_key_user_id\" "
           "document_key_properties: \"document_key_properties\" "
           "document_key_security_descriptor { "
           "active: \"document_key_security_descriptor..active\" "
           "active_region: \"document_key_security_descriptor..active_region\" "
           "active_from: \"document_key_security_descriptor..active_from\" "
           "active_to: \"document_key_security_descriptor..active_to\" "
           "password: \"document_key_security_descriptor..password\" "
           "permissions: \"document_key_security_descriptor..permissions\" "
           "session_duration: \"document_key_security_descriptor..session_duration\" "
           "expiration_date: \"document_key_security_descriptor..expiration_date\" } "
           "document_key_document_revision: \"document_key_document_revision\" "
           "document_key_document_name: \"document_name\" "
           "document_key_document_description: \"document_description\" "
           "document_key_document_properties: \"document_properties\" "
           "document_key_document_creation_date: \"document_creation_date\" "
           "document_key_document_modification_date: \"document_modification_date\" } "
           "sql_clauses { where_clause: \"document_folder_id = 3\" order_by_clause: \"document_name\" }";
}

void TestDefaultRequests::projections()
{
    QFETCH(Builder, builder);
    QFETCH(QString, expected);
    // Splitting at double quotes makes section 1 the table name: in the users row, section 0 is
    // the text before the first quote and section 1 is vesk_user. An expected text therefore has
    // to begin with table_name, or the builder is handed the wrong table.
    const QString table = expected.section('"', 1, 1);
    QCOMPARE(QString::fromStdString(builder("document_folder_id = 3", "document_name", table.toStdString())), expected);
}

// Empty arguments are added to the repeated fields like other texts, so each list has size 1 and
// not 0, and entry 0 can be read.
void TestDefaultRequests::emptyTextsStillBecomeOneEntryEach()
{
    const SelectDocumentKeyRequest request = DefaultSelectDocumentKeyRequest("", "", "");
    QCOMPARE(request.table_name_size(), 1);
    QCOMPARE(request.table_name(0), std::string());
    QCOMPARE(request.sql_clauses().where_clause_size(), 1);
    QCOMPARE(request.sql_clauses().where_clause(0), std::string());
    QCOMPARE(request.sql_clauses().order_by_clause_size(), 1);
    QCOMPARE(request.sql_clauses().order_by_clause(0), std::string());
    QCOMPARE(request.sql_clauses().group_by_clause_size(), 0);
    QCOMPARE(request.sql_clauses().having_clause_size(), 0);
    // A has_ call returns true even for a field set to an empty text, so these two checks demand
    // that the builder leaves the clauses alone altogether.
    QVERIFY(!request.sql_clauses().has_for_clause());
    QVERIFY(!request.sql_clauses().has_common_table_expression_clause());
    // The columns do not depend on the arguments: they are filled in even when all three texts are
    // empty.
    QCOMPARE(request.document_key_columns().document_key_document_id(), std::string("document_key_document_id"));
}

void TestDefaultRequests::callsReturnIndependentRequests()
{
    SelectFolderRequest first = DefaultSelectFolderRequest("a", "b", "c");
    // The first request is changed before the second is built. If the builder kept one stored
    // request and reused it, the second would show the extra where clause, or table names and
    // order-by texts that pile up from call to call.
    first.mutable_sql_clauses()->add_where_clause("folder_parent_id = 0");
    const SelectFolderRequest second = DefaultSelectFolderRequest("a", "b", "c");
    QCOMPARE(first.sql_clauses().where_clause_size(), 2);
    QCOMPARE(second.sql_clauses().where_clause_size(), 1);
    QCOMPARE(second.table_name_size(), 1);
    QCOMPARE(second.sql_clauses().order_by_clause_size(), 1);
}

void TestDefaultRequests::newMessage()
{
    const vesk::InsertMessageRequest request = DefaultInsertMessageRequest();
    QCOMPARE(request.message_user_size(), 0);
    QCOMPARE(request.message_document_size(), 0);

    vesk::Message expected;
    // Setting a field to zero or to an empty text still marks it as present, so it is serialized.
    // Dropping one of these calls would change the expected bytes.
    expected.set_message_body("");
    expected.set_message_body_format(0);
    SecurityDescriptor& descriptor = *expected.mutable_message_security_descriptor();
    descriptor.set_active(1);
    descriptor.set_active_from("00:00:00");
    descriptor.set_active_to("00:00:00");
    descriptor.set_audits(0);
    descriptor.set_password("");
    // 775 is 512 + 256 + 4 + 2 + 1, which sets bits 0, 1, 2, 8 and 9. newMessagePermissions()
    // checks the same word through the reader, one permission per row.
    descriptor.set_permissions(775);
    descriptor.set_session_duration(0);
    descriptor.set_expiration_date("9999-12-31 00:00:00.000000000000");
    descriptor.set_expiration_action(0);
    // Compared on the bytes: the zero and empty fields must be on the wire,
    // region and session date must not.
    QCOMPARE(QByteArray::fromStdString(request.message().SerializeAsString()),
             QByteArray::fromStdString(expected.SerializeAsString()));
    // A second call must give the same bytes, so nothing in a new message may vary from call to
    // call.
    QCOMPARE(QByteArray::fromStdString(DefaultInsertMessageRequest().SerializeAsString()),
             QByteArray::fromStdString(request.SerializeAsString()));
}

// Five rows are granted, as many as there are bits set in 775, and six are refused. Permissions 1
// and 2 are given as plain numbers, and the enumerators are cast to uint because a cell has to
// have the type of its column.
void TestDefaultRequests::newMessagePermissions_data()
{
    QTest::addColumn<uint>("permission");
    QTest::addColumn<bool>("granted");
    QTest::newRow("view") << uint(MessageProxy::ViewMessageContents) << true;
    QTest::newRow("nameless 1") << 1u << true;
    QTest::newRow("nameless 2") << 2u << true;
    QTest::newRow("copy") << uint(MessageProxy::CopyMessageContentsToClipboard) << false;
    QTest::newRow("text file") << uint(MessageProxy::ExportMessageContentsToTextFile) << false;
    QTest::newRow("PDF file") << uint(MessageProxy::ExportMessageContentsToPdfFile) << false;
    QTest::newRow("print") << uint(MessageProxy::PrintMessageContents) << false;
    QTest::newRow("search") << uint(MessageProxy::SearchMessageContents) << false;
    QTest::newRow("reply") << uint(MessageProxy::Reply) << true;
    QTest::newRow("reply to all") << uint(MessageProxy::ReplyAll) << true;
    QTest::newRow("forward") << uint(MessageProxy::Forward) << false;
}

void TestDefaultRequests::newMessagePermissions()
{
    QFETCH(uint, permission);
    const vesk::InsertMessageRequest request = DefaultInsertMessageRequest();
    // The cast lets the nameless numbers pass as permissions. QTEST compares the result with the
    // cell in the column called granted, so that column needs no QFETCH.
    QTEST(MessageReader(request.message()).permission(MessageProxy::Permission(permission)), "granted");
}

// None of the tests needs an event loop, so this main creates no application object.
QTEST_APPLESS_MAIN(TestDefaultRequests)
#include "tst_defaultrequests.moc"
