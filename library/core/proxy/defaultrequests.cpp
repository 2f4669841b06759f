/*
 * Builds protobuf requests already filled with the usual clauses, columns and message defaults.
 * The select builders share one path: StartSelectRequest adds the clauses and table name, the
 * builder maps each record field to the SQL column it is read from, and SelectDescriptorFields
 * adds the parts of a structured descriptor column where the record needs them. The insert request
 * instead copies a default descriptor that is built once and then shared. Requests are returned by
 * value, so a caller can extend its own without touching another's.
 */
#include "core/proxy/defaultrequests.h"

#include "core/proxy/messagewriter.h"
#include "core/proxy/timestamp.h"

#include <boost/format.hpp>

#include <initializer_list>

namespace {

// A request with one entry each of where, order by and table name.
template <class Request>
Request StartSelectRequest(std::string const& where, std::string const& orderBy, std::string const& tableName)
{
    // Works for any request type that has sql_clauses and a repeated table_name. The entries are
    // added, not set, so clauses a caller adds later stand beside these.
    Request request;
    request.mutable_sql_clauses()->add_where_clause(where);
    request.mutable_sql_clauses()->add_order_by_clause(orderBy);
    request.add_table_name(tableName);
    return request;
}

SecurityDescriptor BuildDefaultMessageSecurityDescriptor()
{
    // MessageWriter works on a whole message, so the permissions are written into a scratch
    // message of which only the descriptor is kept.
    vesk::Message scratch;
    MessageWriter writer(scratch);
    writer.setPermission(MessageProxy::ViewMessageContents, true);
    writer.setPermission(static_cast<MessageProxy::Permission>(1), true);
    writer.setPermission(static_cast<MessageProxy::Permission>(2), true);
    writer.setPermission(MessageProxy::CopyMessageContentsToClipboard, false);
    writer.setPermission(MessageProxy::ExportMessageContentsToTextFile, false);
    writer.setPermission(MessageProxy::ExportMessageContentsToPdfFile, false);
    writer.setPermission(MessageProxy::PrintMessageContents, false);
    writer.setPermission(MessageProxy::SearchMessageContents, false);
    writer.setPermission(MessageProxy::Reply, true);
    writer.setPermission(MessageProxy::ReplyAll, true);
    writer.setPermission(MessageProxy::Forward, false);

    // The copy must come after the last setPermission call; permissions written to the scratch
    // message later would not reach it.
    SecurityDescriptor descriptor(scratch.message_security_descriptor());
    // The value 1 sets activeword::ActiveBit alone; the month and weekday bits stay clear.
    descriptor.set_active(1);
    // Equal start and end times stand for no particular hours: displaytext::ActiveHours shows such
    // a pair as empty text.
    descriptor.set_active_from("00:00:00");
    descriptor.set_active_to("00:00:00");
    descriptor.set_audits(0);
    descriptor.set_password(std::string());
    // A duration of 0 is likewise shown as empty text by displaytext::SessionDuration.
    descriptor.set_session_duration(0);
    descriptor.set_expiration_date(timestamp::Never);
    descriptor.set_expiration_action(0);
    return descriptor;
}

// Built on first use rather than during static initialisation, so that it
// never runs before the protobuf runtime's own globals exist.
SecurityDescriptor const& DefaultMessageSecurityDescriptor()
{
    // A static local is initialised once, even when several threads arrive together, and later
    // calls return the same object. It is const because all new messages are copied from it.
    static const SecurityDescriptor descriptor = BuildDefaultMessageSecurityDescriptor();
    return descriptor;
}

} // namespace

void SelectDescriptorFields(SecurityDescriptorColumns& columns,
                            std::string const& descriptorColumn,
                            std::initializer_list<char const*> fields)
{
    // Reflection lets one function serve every descriptor column, with the fields chosen by name
    // at run time.
    google::protobuf::Descriptor const* type = columns.GetDescriptor();
    google::protobuf::Reflection const* reflection = columns.GetReflection();
    for (char const* field : fields) {
        // The name serves twice, as the protobuf field and as the SQL field, so both must be
        // spelled alike. "active_from" in "document_security_descriptor" sets the field
        // active_from to "document_security_descriptor..active_from". A misspelt name compiles,
        // but FindFieldByName then returns null and SetString has no field to write.
        reflection->SetString(&columns, type->FindFieldByName(field),
                              (boost::format("%1%..%2%") % descriptorColumn % field).str());
    }
}

SelectDocumentRequest DefaultSelectDocumentRequest(std::string const& where,
                                                   std::string const& orderBy,
                                                   std::string const& tableName)
{
    SelectDocumentRequest request = StartSelectRequest<SelectDocumentRequest>(where, orderBy, tableName);
    DocumentColumns& columns = *request.mutable_document_columns();
    // Each setter names the field of the record, its argument the SQL column that fills it.
    columns.set_document_id("document_id");
    columns.set_document_user_id("document_user_id");
    columns.set_document_folder_id("document_folder_id");
    columns.set_document_name("document_name");
    columns.set_document_description("document_description");
    columns.set_document_properties("document_properties");
    columns.set_document_creation_date("document_creation_date");
    columns.set_document_modification_date("document_modification_date");

    // The audits field is not selected here, unlike in the message requests.
    SelectDescriptorFields(*columns.mutable_document_security_descriptor(), "document_security_descriptor",
                           {"active", "active_from", "active_to", "password", "permissions", "session_duration",
                            "expiration_date", "expiration_action"});
    return request;
}

SelectFolderRequest DefaultSelectFolderRequest(std::string const& where,
                                               std::string const& orderBy,
                                               std::string const& tableName)
{
    SelectFolderRequest request = StartSelectRequest<SelectFolderRequest>(where, orderBy, tableName);
    FolderColumns& columns = *request.mutable_folder_columns();
    columns.set_folder_id("folder_id");
    columns.set_folder_user_id("folder_user_id");
    columns.set_folder_parent_id("folder_parent_id");
    columns.set_folder_name("folder_name");
    columns.set_folder_description("folder_description");
    return request;
}

vesk::SelectMessageRequest DefaultSelectMessageRequest(std::string const& where,
                                                       std::string const& orderBy,
                                                       std::string const& tableName)
{
    vesk::SelectMessageRequest request = StartSelectRequest<vesk::SelectMessageRequest>(where, orderBy, tableName);
    vesk::MessageColumns& columns = *request.mutable_message_columns();
    columns.set_message_id("message_id");
    columns.set_message_user_id("message_user_id");
    // The author's names are filled from user_ columns, so the field and column names differ here.
    // With a table name that leaves out the user table, these columns cannot be resolved.
    columns.set_message_user_last_name("user_last_name");
    columns.set_message_user_first_name("user_first_name");
    columns.set_message_user_middle_name("user_middle_name");
    columns.set_message_message_folder_id("message_message_folder_id");
    columns.set_message_parent_id("message_parent_id");
    columns.set_message_subject("message_subject");
    columns.set_message_description("message_description");
    columns.set_message_properties("message_properties");
    columns.set_message_creation_date("message_creation_date");
    columns.set_message_body("message_body");
    columns.set_message_body_format("message_body_format");

    // Kept in a function of its own so that other message requests can select the same descriptor
    // fields.
    SelectMessageDescriptorFields(columns);
    return request;
}

void SelectMessageDescriptorFields(vesk::MessageColumns& columns)
{
    // mutable_message_security_descriptor creates the nested column message when it is not there
    // yet, so the caller need not prepare it.
    SelectDescriptorFields(*columns.mutable_message_security_descriptor(), "message_security_descriptor",
                           {"active", "active_from", "active_to", "audits", "password", "permissions",
                            "session_duration", "expiration_date", "expiration_action"});
}

SelectUserRequest DefaultSelectUserRequest(std::string const& where,
                                           std::string const& orderBy,
                                           std::string const& tableName)
{
    SelectUserRequest request = StartSelectRequest<SelectUserRequest>(where, orderBy, tableName);
    UserColumns& columns = *request.mutable_user_columns();
    // No descriptor fields follow, so a caller that needs them has to add them to the returned
    // request.
    columns.set_user_id("user_id");
    columns.set_user_group_id("user_group_id");
    columns.set_user_last_name("user_last_name");
    columns.set_user_first_name("user_first_name");
    columns.set_user_middle_name("user_middle_name");
    columns.set_user_description("user_description");
    return request;
}

SelectDocumentKeyRequest DefaultSelectDocumentKeyRequest(std::string const& where,
                                                         std::string const& orderBy,
                                                         std::string const& tableName)
{
    SelectDocumentKeyRequest request = StartSelectRequest<SelectDocumentKeyRequest>(where, orderBy, tableName);
    DocumentKeyColumns& columns = *request.mutable_document_key_columns();
    columns.set_document_key_document_id("document_key_document_id");
    columns.set_document_key_user_id("document_key_user_id");
    columns.set_document_key_properties("document_key_properties");
    columns.set_document_key_document_revision("document_key_document_revision");
    // From here on the fields are filled from the document table's own columns, without the
    // document_key_ prefix. They describe the document itself, whereas the revision above is the
    // one stored with the key.
    columns.set_document_key_document_name("document_name");
    columns.set_document_key_document_description("document_description");
    columns.set_document_key_document_properties("document_properties");
    columns.set_document_key_document_creation_date("document_creation_date");
    columns.set_document_key_document_modification_date("document_modification_date");

    // Of the descriptor lists in these requests this is the only one with active_region, the
    // region that a key's active hours refer to. It selects neither audits nor expiration_action.
    SelectDescriptorFields(*columns.mutable_document_key_security_descriptor(), "document_key_security_descriptor",
                           {"active", "active_region", "active_from", "active_to", "password", "permissions",
                            "session_duration", "expiration_date"});
    return request;
}

vesk::InsertMessageRequest DefaultInsertMessageRequest()
{
    vesk::InsertMessageRequest request;
    // mutable_message creates the message inside the request, so what is set through this
    // reference is already part of what is returned.
    vesk::Message& message = *request.mutable_message();
    message.set_message_body(std::string());
    message.set_message_body_format(MessageProxy::RichText);
    *message.mutable_message_security_descriptor() = DefaultMessageSecurityDescriptor();
    return request;
}
