#include "wireschematable.h"

// Every message file of the wire schema as the server expects it. One block
// per file, in the order of the file names:
//   file <name>            the file
//   package <name>         its package (none when absent)
//   import <name>          one line per imported file
//   message <name>         a message of the file, in order of declaration
//   enum <name> <V>=<n>..  an enum nested in the message above
//   <number> <field> <type> [repeated|required] [packed]
// A field without a label is optional; a message or enum type is written with
// its full name.
char const* const wireSchemaTable = R"(
file authenticateuserreply.proto
import sqldiagrec.proto
import user.proto
message AuthenticateUserReply
10 sql_diag_rec SQLDiagRec
20 user User
30 ekey uint32 repeated packed

file authenticateuserrequest.proto
import user.proto
message AuthenticateUserRequest
10 user User

file deletedocumentkeyreply.proto
import sqldiagrec.proto
message DeleteDocumentKeyReply
10 sql_diag_rec SQLDiagRec

file deletedocumentkeyrequest.proto
import documentkey.proto
message DeleteDocumentKeyRequest
10 document_key DocumentKey

file deletedocumentreply.proto
import sqldiagrec.proto
message DeleteDocumentReply
10 sql_diag_rec SQLDiagRec

file deletedocumentrequest.proto
import document.proto
message DeleteDocumentRequest
10 document Document

file deletedocumentwebpagereply.proto
import sqldiagrec.proto
message DeleteDocumentWebpageReply
10 sql_diag_rec SQLDiagRec

file deletedocumentwebpagerequest.proto
import documentwebpage.proto
message DeleteDocumentWebpageRequest
10 document_webpage DocumentWebpage

file deletefolderkeyreply.proto
import sqldiagrec.proto
message DeleteFolderKeyReply
10 sql_diag_rec SQLDiagRec

file deletefolderkeyrequest.proto
import folderkey.proto
message DeleteFolderKeyRequest
10 folder_key FolderKey

file deletefolderreply.proto
import sqldiagrec.proto
message DeleteFolderReply
10 sql_diag_rec SQLDiagRec

file deletefolderrequest.proto
import folder.proto
message DeleteFolderRequest
10 folder Folder

file deletemessagedocumentreply.proto
import sqldiagrec.proto
message DeleteMessageDocumentReply
10 sql_diag_rec SQLDiagRec

file deletemessagedocumentrequest.proto
import messagedocument.proto
message DeleteMessageDocumentRequest
10 message_document MessageDocument

file deletemessagefolderreply.proto
import sqldiagrec.proto
message DeleteMessageFolderReply
10 sql_diag_rec SQLDiagRec

file deletemessagefolderrequest.proto
import messagefolder.proto
message DeleteMessageFolderRequest
10 message_folder MessageFolder

file deletemessagereply.proto
package vesk
import sqldiagrec.proto
message DeleteMessageReply
10 sql_diag_rec SQLDiagRec

file deletemessagerequest.proto
package vesk
import message.proto
message DeleteMessageRequest
10 message vesk.Message

file deletemessageuserreply.proto
import sqldiagrec.proto
message DeleteMessageUserReply
10 sql_diag_rec SQLDiagRec

file deletemessageuserrequest.proto
import messageuser.proto
message DeleteMessageUserRequest
10 message_user MessageUser

file deleteusergroupreply.proto
import sqldiagrec.proto
message DeleteUserGroupReply
10 sql_diag_rec SQLDiagRec

file deleteusergrouprequest.proto
import usergroup.proto
message DeleteUserGroupRequest
10 user_group UserGroup

file dictionary.proto
message Dictionary
10 dictionary_user_id uint32
11 dictionary_word string
12 dictionary_description string
13 dictionary_definition string
14 dictionary_access uint32
message DictionaryColumns
10 dictionary_user_id string
11 dictionary_word string
12 dictionary_description string
13 dictionary_definition string
14 dictionary_access string

file document.proto
import securitydescriptor.proto
message Document
10 document_id uint32
11 document_user_id uint32
12 document_folder_id uint32
13 document_name string
14 document_description string
15 document_properties uint32
16 document_creation_date string
17 document_modification_date string
18 document_body string
19 document_body_format uint32
20 document_security_descriptor SecurityDescriptor
21 sys_start string
22 sys_end string
message DocumentColumns
10 document_id string
11 document_user_id string
12 document_folder_id string
13 document_name string
14 document_description string
15 document_properties string
16 document_creation_date string
17 document_modification_date string
18 document_body string
19 document_body_format string
20 document_security_descriptor SecurityDescriptorColumns
21 sys_start string
22 sys_end string

file documentkey.proto
import securitydescriptor.proto
message DocumentKey
10 document_key_document_id uint32
11 document_key_user_id uint32
12 document_key_user_last_name string
13 document_key_user_first_name string
14 document_key_user_middle_name string
15 document_key_description string
16 document_key_properties uint32
17 document_key_creation_date string
18 document_key_security_descriptor SecurityDescriptor
19 document_key_document_revision string
20 document_key_document_name string
21 document_key_document_description string
22 document_key_document_properties uint32
23 document_key_document_creation_date string
24 document_key_document_modification_date string
message DocumentKeyColumns
10 document_key_document_id string
11 document_key_user_id string
12 document_key_user_last_name string
13 document_key_user_first_name string
14 document_key_user_middle_name string
15 document_key_description string
16 document_key_properties string
17 document_key_creation_date string
18 document_key_security_descriptor SecurityDescriptorColumns
19 document_key_document_revision string
20 document_key_document_name string
21 document_key_document_description string
22 document_key_document_properties string
23 document_key_document_creation_date string
24 document_key_document_modification_date string

file documentkeys.proto
import documentkey.proto
message DocumentKeys
10 document_key DocumentKey repeated

file documents.proto
import document.proto
message Documents
10 document Document repeated

file documentwebpage.proto
message DocumentWebpage
10 document_webpage_document_id uint32
11 document_webpage_url string
12 document_webpage_description string
13 document_webpage_properties uint32
message DocumentWebpageColumns
10 document_webpage_document_id string
11 document_webpage_url string
12 document_webpage_description string
13 document_webpage_properties string

file folder.proto
import securitydescriptor.proto
message Folder
10 folder_id uint32
11 folder_user_id uint32
12 folder_parent_id uint32
13 folder_name string
14 folder_description string
15 folder_properties uint32
17 folder_security_descriptor SecurityDescriptor
message FolderColumns
10 folder_id string
11 folder_user_id string
12 folder_parent_id string
13 folder_name string
14 folder_description string
15 folder_properties string
17 folder_security_descriptor SecurityDescriptorColumns

file folderkey.proto
import securitydescriptor.proto
message FolderKey
10 folder_key_folder_id uint32
11 folder_key_user_id uint32
12 folder_key_user_last_name string
13 folder_key_user_first_name string
14 folder_key_user_middle_name string
15 folder_key_description string
16 folder_key_properties uint32
17 folder_key_creation_date string
18 folder_key_security_descriptor SecurityDescriptor
19 folder_key_folder_name string
message FolderKeyColumns
10 folder_key_folder_id string
11 folder_key_user_id string
12 folder_key_user_last_name string
13 folder_key_user_first_name string
14 folder_key_user_middle_name string
15 folder_key_description string
16 folder_key_properties string
17 folder_key_creation_date string
18 folder_key_security_descriptor SecurityDescriptorColumns
19 folder_key_folder_name string

file group.proto
import securitydescriptor.proto
message Group
10 group_id uint32
11 group_name string
12 group_description string
13 group_properties uint32
14 group_security_descriptor SecurityDescriptor
message GroupColumns
10 group_id string
11 group_name string
12 group_description string
13 group_properties string
15 group_security_descriptor SecurityDescriptorColumns

file groupkey.proto
import securitydescriptor.proto
message GroupKey
10 group_key_group_id uint32
11 group_key_user_id uint32
12 group_key_description string
13 group_key_properties uint32
14 group_key_security_descriptor SecurityDescriptor
15 group_key_group_name string
message GroupKeyColumns
10 group_key_group_id string
11 group_key_user_id string
12 group_key_description string
13 group_key_properties string
14 group_key_security_descriptor SecurityDescriptorColumns
15 group_key_group_name string

file insertdictionaryrequest.proto
import dictionary.proto
message InsertDictionaryRequest
10 dictionary Dictionary

file insertdocumentkeyreply.proto
import sqldiagrec.proto
message InsertDocumentKeyReply
10 sql_diag_rec SQLDiagRec

file insertdocumentkeyrequest.proto
import documentkey.proto
message InsertDocumentKeyRequest
10 document_key DocumentKey

file insertdocumentreply.proto
import sqldiagrec.proto
import document.proto
message InsertDocumentReply
10 sql_diag_rec SQLDiagRec
11 document Document

file insertdocumentrequest.proto
import document.proto
message InsertDocumentRequest
10 document Document

file insertdocumentwebpagerequest.proto
import documentwebpage.proto
message InsertDocumentWebpageRequest
10 document_webpage DocumentWebpage

file insertfolderkeyreply.proto
import sqldiagrec.proto
message InsertFolderKeyReply
10 sql_diag_rec SQLDiagRec

file insertfolderkeyrequest.proto
import folderkey.proto
message InsertFolderKeyRequest
10 folder_key FolderKey

file insertfolderreply.proto
import sqldiagrec.proto
import folder.proto
message InsertFolderReply
10 sql_diag_rec SQLDiagRec
11 folder Folder

file insertfolderrequest.proto
import folder.proto
message InsertFolderRequest
10 folder Folder

file insertmessagedocumentreply.proto
import sqldiagrec.proto
message InsertMessageDocumentReply
10 sql_diag_rec SQLDiagRec

file insertmessagedocumentrequest.proto
import messagedocument.proto
message InsertMessageDocumentRequest
10 message_document MessageDocument

file insertmessagefolderreply.proto
import sqldiagrec.proto
import messagefolder.proto
message InsertMessageFolderReply
10 sql_diag_rec SQLDiagRec
11 message_folder MessageFolder

file insertmessagefolderrequest.proto
import messagefolder.proto
message InsertMessageFolderRequest
10 message_folder MessageFolder

file insertmessagereply.proto
package vesk
import sqldiagrec.proto
import message.proto
import messageuser.proto
import messagedocument.proto
message InsertMessageReply
10 sql_diag_rec SQLDiagRec
11 message vesk.Message
12 message_user MessageUser repeated
13 message_document MessageDocument repeated

file insertmessagerequest.proto
package vesk
import message.proto
import messageuser.proto
import messagedocument.proto
message InsertMessageRequest
10 message vesk.Message
11 message_user MessageUser repeated
12 message_document MessageDocument repeated

file insertmessageuserreply.proto
import sqldiagrec.proto
message InsertMessageUserReply
10 sql_diag_rec SQLDiagRec

file insertmessageuserrequest.proto
import messageuser.proto
message InsertMessageUserRequest
10 message_user MessageUser

file insertusergroupreply.proto
import sqldiagrec.proto
import usergroup.proto
message InsertUserGroupReply
10 sql_diag_rec SQLDiagRec
11 user_group UserGroup

file insertusergrouprequest.proto
import usergroup.proto
message InsertUserGroupRequest
10 user_group UserGroup

file logeventcopydocumenttoclipboardrequest.proto
import document.proto
message LogEventCopyDocumentToClipboardRequest
10 document Document
20 size uint32

file logeventcopymessagetoclipboardrequest.proto
package vesk
import message.proto
message LogEventCopyMessageToClipboardRequest
10 message vesk.Message
20 size uint32

file logeventexportdocumenttopdffilerequest.proto
import document.proto
message LogEventExportDocumentToPdfFileRequest
10 document Document
20 size uint32

file logeventexportdocumenttotextfilerequest.proto
import document.proto
message LogEventExportDocumentToTextFileRequest
10 document Document
20 size uint32

file logeventexportmessagetopdffilerequest.proto
package vesk
import message.proto
message LogEventExportMessageToPdfFileRequest
10 message vesk.Message
20 size uint32

file logeventexportmessagetotextfilerequest.proto
package vesk
import message.proto
message LogEventExportMessageToTextFileRequest
10 message vesk.Message
20 size uint32

file logeventpastedocumentfromclipboardrequest.proto
import document.proto
message LogEventPasteDocumentFromClipboardRequest
10 document Document
20 size uint32

file logeventpastemessagefromclipboardrequest.proto
package vesk
import message.proto
message LogEventPasteMessageFromClipboardRequest
10 message vesk.Message
20 size uint32

file logeventprintdocumentrequest.proto
import document.proto
message LogEventPrintDocumentRequest
10 document Document
20 size uint32

file logeventprintmessagerequest.proto
package vesk
import message.proto
message LogEventPrintMessageRequest
10 message vesk.Message
20 size uint32

file message.proto
package vesk
import securitydescriptor.proto
message Message
enum rfield PARENT_RELATION_DEFAULT=0 PARENT_RELATION_REPLY=1 PARENT_RELATION_REPLY_ALL=2 PARENT_RELATION_FORWARD=3
10 message_id uint32
11 message_user_id uint32
12 message_user_last_name string
13 message_user_first_name string
14 message_user_middle_name string
15 message_message_folder_id uint32
16 message_parent_id uint32
17 message_parent_relation vesk.Message.rfield
18 message_subject string
19 message_description string
20 message_properties uint32
21 message_creation_date string
22 message_modification_date string
23 message_body string
24 message_body_format uint32
25 message_security_descriptor SecurityDescriptor
26 sys_start string
27 sys_end string
28 message_chain_cache string
29 message_parent_chain_cache string
message MessageColumns
10 message_id string
11 message_user_id string
12 message_user_last_name string
13 message_user_first_name string
14 message_user_middle_name string
15 message_message_folder_id string
16 message_parent_id string
17 message_parent_relation string
18 message_subject string
19 message_description string
20 message_properties string
21 message_creation_date string
22 message_modification_date string
23 message_body string
24 message_body_format string
25 message_security_descriptor SecurityDescriptorColumns
26 sys_start string
27 sys_end string

file messagedocument.proto
message MessageDocument
10 message_document_message_id uint32
11 message_document_document_id uint32
12 message_document_properties uint32
13 message_document_creation_date string
14 message_document_document_name string
message MessageDocumentColumns
10 message_document_message_id string
11 message_document_document_id string
12 message_document_properties string
13 message_document_creation_date string
14 message_document_document_name string

file messagefolder.proto
import securitydescriptor.proto
message MessageFolder
10 message_folder_id uint32
11 message_folder_user_id uint32
12 message_folder_parent_id uint32
13 message_folder_name string
14 message_folder_description string
15 message_folder_properties uint32
16 message_folder_creation_date string
17 message_folder_security_descriptor SecurityDescriptor
message MessageFolderColumns
10 message_folder_id string
11 message_folder_user_id string
12 message_folder_parent_id string
13 message_folder_name string
14 message_folder_description string
15 message_folder_properties string
16 message_folder_creation_date string
17 message_folder_security_descriptor SecurityDescriptorColumns

file messages.proto
package vesk
import message.proto
message Messages
10 message vesk.Message repeated

file messageuser.proto
message MessageUser
enum ufield TO=0 CC=1 BCC=2
10 message_user_message_id uint32
11 message_user_user_id uint32
12 message_user_user_last_name string
13 message_user_user_first_name string
14 message_user_user_middle_name string
15 message_user_message_folder_id uint32
16 message_user_field MessageUser.ufield
17 message_user_properties uint32
18 message_user_creation_date string
message MessageUserColumns
10 message_user_message_id string
11 message_user_user_id string
12 message_user_user_last_name string
13 message_user_user_first_name string
14 message_user_user_middle_name string
15 message_user_message_folder_id string
16 message_user_field string
17 message_user_properties string
18 message_user_creation_date string

file openfolderkeyrequest.proto
import folderkey.proto
message OpenFolderKeyRequest
10 folder_key FolderKey repeated

file openmessagerequest.proto
package vesk
import message.proto
message OpenMessageRequest
10 message vesk.Message required

file securitydescriptor.proto
message SecurityDescriptor
10 active uint32
11 active_region string
12 active_from string
13 active_to string
14 audits uint32
15 password string
16 permissions uint32
17 session_date string
18 session_duration uint32
19 expiration_date string
20 expiration_action uint32
message SecurityDescriptorColumns
10 active string
11 active_region string
12 active_from string
13 active_to string
14 audits string
15 password string
16 permissions string
17 session_duration string
18 expiration_date string
19 expiration_action string

file selectdictionaryreply.proto
import dictionary.proto
import sqldiagrec.proto
message SelectDictionaryReply
10 sql_diag_rec SQLDiagRec
11 dictionary Dictionary repeated

file selectdictionaryrequest.proto
import dictionary.proto
import sqlclauses.proto
message SelectDictionaryRequest
10 table_name string repeated
11 dictionary_columns DictionaryColumns
12 sql_clauses SqlClauses

file selectdocumentkeyreply.proto
import documentkey.proto
import sqldiagrec.proto
message SelectDocumentKeyReply
10 sql_diag_rec SQLDiagRec
11 document_key DocumentKey repeated

file selectdocumentkeyrequest.proto
import documentkey.proto
import sqlclauses.proto
message SelectDocumentKeyRequest
10 table_name string repeated
11 document_key_columns DocumentKeyColumns
12 sql_clauses SqlClauses
13 document_id uint32
14 document_name string

file selectdocumentreply.proto
import document.proto
import sqldiagrec.proto
message SelectDocumentReply
10 sql_diag_rec SQLDiagRec
11 document Document repeated

file selectdocumentrequest.proto
import document.proto
import documentkey.proto
import sqlclauses.proto
message SelectDocumentRequest
10 table_name string repeated
11 document_columns DocumentColumns
12 sql_clauses SqlClauses
13 document_key DocumentKey

file selectdocumentwebpagereply.proto
import documentwebpage.proto
import sqldiagrec.proto
message SelectDocumentWebpageReply
10 sql_diag_rec SQLDiagRec
11 document_webpage DocumentWebpage repeated

file selectdocumentwebpagerequest.proto
import documentwebpage.proto
import sqlclauses.proto
message SelectDocumentWebpageRequest
10 table_name string repeated
11 document_webpage_columns DocumentWebpageColumns
12 sql_clauses SqlClauses

file selectfolderkeyreply.proto
import folderkey.proto
import sqldiagrec.proto
message SelectFolderKeyReply
10 sql_diag_rec SQLDiagRec
11 folder_key FolderKey repeated

file selectfolderkeyrequest.proto
import folderkey.proto
import sqlclauses.proto
message SelectFolderKeyRequest
10 table_name string repeated
11 folder_key_columns FolderKeyColumns
12 sql_clauses SqlClauses
13 folder_id uint32
14 folder_name string

file selectfolderreply.proto
import folder.proto
import sqldiagrec.proto
message SelectFolderReply
10 sql_diag_rec SQLDiagRec
11 folder Folder repeated

file selectfolderrequest.proto
import folder.proto
import sqlclauses.proto
message SelectFolderRequest
10 table_name string repeated
11 folder_columns FolderColumns
12 sql_clauses SqlClauses

file selectgroupkeyreply.proto
import groupkey.proto
import sqldiagrec.proto
message SelectGroupKeyReply
10 sql_diag_rec SQLDiagRec
11 group_key GroupKey repeated

file selectgroupkeyrequest.proto
import groupkey.proto
import sqlclauses.proto
message SelectGroupKeyRequest
10 table_name string repeated
11 group_key_columns GroupKeyColumns
12 sql_clauses SqlClauses

file selectgroupreply.proto
import group.proto
import sqldiagrec.proto
message SelectGroupReply
10 sql_diag_rec SQLDiagRec
11 group Group repeated

file selectgrouprequest.proto
import group.proto
import sqlclauses.proto
message SelectGroupRequest
10 table_name string repeated
11 group_columns GroupColumns
12 sql_clauses SqlClauses

file selectmessagechainreply.proto
package vesk
import message.proto
import sqldiagrec.proto
message SelectMessageChainReply
10 sql_diag_rec SQLDiagRec
11 message vesk.Message repeated

file selectmessagechainrequest.proto
message SelectMessageChainRequest
10 message_id uint32

file selectmessagedocumentreply.proto
import messagedocument.proto
import sqldiagrec.proto
message SelectMessageDocumentReply
10 sql_diag_rec SQLDiagRec
11 message_document MessageDocument repeated

file selectmessagedocumentrequest.proto
import messagedocument.proto
import sqlclauses.proto
message SelectMessageDocumentRequest
10 table_name string repeated
11 message_document_columns MessageDocumentColumns
12 sql_clauses SqlClauses

file selectmessagefolderreply.proto
import messagefolder.proto
import sqldiagrec.proto
message SelectMessageFolderReply
10 sql_diag_rec SQLDiagRec
11 message_folder MessageFolder repeated

file selectmessagefolderrequest.proto
import messagefolder.proto
import sqlclauses.proto
message SelectMessageFolderRequest
10 table_name string repeated
11 message_folder_columns MessageFolderColumns
12 sql_clauses SqlClauses

file selectmessagereply.proto
package vesk
import message.proto
import sqldiagrec.proto
message SelectMessageReply
10 sql_diag_rec SQLDiagRec
11 message vesk.Message repeated

file selectmessagerequest.proto
package vesk
import message.proto
import sqlclauses.proto
message SelectMessageRequest
10 table_name string repeated
11 message_columns vesk.MessageColumns
12 sql_clauses SqlClauses

file selectmessageuserreply.proto
import messageuser.proto
import sqldiagrec.proto
message SelectMessageUserReply
10 sql_diag_rec SQLDiagRec
11 message_user MessageUser repeated

file selectmessageuserrequest.proto
import messageuser.proto
import sqlclauses.proto
message SelectMessageUserRequest
10 table_name string repeated
11 message_user_columns MessageUserColumns
12 sql_clauses SqlClauses

file selectusergroupreply.proto
import usergroup.proto
import sqldiagrec.proto
message SelectUserGroupReply
10 sql_diag_rec SQLDiagRec
11 user_group UserGroup repeated

file selectusergrouprequest.proto
import usergroup.proto
import sqlclauses.proto
message SelectUserGroupRequest
10 table_name string repeated
11 user_group_columns UserGroupColumns
12 sql_clauses SqlClauses

file selectuserreply.proto
import user.proto
import sqldiagrec.proto
message SelectUserReply
10 sql_diag_rec SQLDiagRec
11 user User repeated

file selectuserrequest.proto
import user.proto
import sqlclauses.proto
message SelectUserRequest
10 table_name string repeated
11 user_columns UserColumns
12 sql_clauses SqlClauses

file sqlclauses.proto
message SqlClauses
10 where_clause string repeated
11 group_by_clause string repeated
12 having_clause string repeated
13 order_by_clause string repeated
14 for_clause string
15 common_table_expression_clause string

file sqldiagrec.proto
message SQLDiagRec
10 sqlc sint32
11 sqls string
12 sqlm string

file updatedocumentkeyreply.proto
import sqldiagrec.proto
message UpdateDocumentKeyReply
10 sql_diag_rec SQLDiagRec

file updatedocumentkeyrequest.proto
import documentkey.proto
message UpdateDocumentKeyRequest
10 document_key DocumentKey

file updatedocumentreply.proto
import sqldiagrec.proto
message UpdateDocumentReply
10 sql_diag_rec SQLDiagRec
20 document_modification_date string

file updatedocumentrequest.proto
import document.proto
message UpdateDocumentRequest
10 document Document

file updatedocumentwebpagereply.proto
import sqldiagrec.proto
message UpdateDocumentWebpageReply
10 sql_diag_rec SQLDiagRec

file updatedocumentwebpagerequest.proto
import documentwebpage.proto
message UpdateDocumentWebpageRequest
10 document_webpage DocumentWebpage

file updatefolderkeyreply.proto
import sqldiagrec.proto
message UpdateFolderKeyReply
10 sql_diag_rec SQLDiagRec

file updatefolderkeyrequest.proto
import folderkey.proto
message UpdateFolderKeyRequest
10 folder_key FolderKey

file updatefolderreply.proto
import sqldiagrec.proto
message UpdateFolderReply
10 sql_diag_rec SQLDiagRec

file updatefolderrequest.proto
import folder.proto
message UpdateFolderRequest
10 folder Folder

file updatemessagedocumentreply.proto
import sqldiagrec.proto
message UpdateMessageDocumentReply
10 sql_diag_rec SQLDiagRec

file updatemessagedocumentrequest.proto
import messagedocument.proto
message UpdateMessageDocumentRequest
10 message_document MessageDocument

file updatemessagefolderreply.proto
import sqldiagrec.proto
message UpdateMessageFolderReply
10 sql_diag_rec SQLDiagRec

file updatemessagefolderrequest.proto
import messagefolder.proto
message UpdateMessageFolderRequest
10 message_folder MessageFolder

file updatemessagereply.proto
package vesk
import sqldiagrec.proto
message UpdateMessageReply
10 sql_diag_rec SQLDiagRec
20 message_modification_date string

file updatemessagerequest.proto
package vesk
import message.proto
message UpdateMessageRequest
10 message vesk.Message

file updatemessageuserreply.proto
import sqldiagrec.proto
message UpdateMessageUserReply
10 sql_diag_rec SQLDiagRec

file updatemessageuserrequest.proto
import messageuser.proto
message UpdateMessageUserRequest
10 message_user MessageUser

file updateusergroupreply.proto
import sqldiagrec.proto
message UpdateUserGroupReply
10 sql_diag_rec SQLDiagRec
11 insert_user_id uint32 repeated
12 delete_user_id uint32 repeated

file updateusergrouprequest.proto
import usergroup.proto
message UpdateUserGroupRequest
10 user_group UserGroup
11 insert_user_id uint32 repeated
12 delete_user_id uint32 repeated

file updateuserreply.proto
import sqldiagrec.proto
message UpdateUserReply
10 sql_diag_rec SQLDiagRec
11 insert_group_id uint32 repeated
12 delete_group_id uint32 repeated

file updateuserrequest.proto
import user.proto
message UpdateUserRequest
10 user User
11 insert_group_id uint32 repeated
12 delete_group_id uint32 repeated

file user.proto
import securitydescriptor.proto
message User
10 user_id uint32
11 user_group_id uint32
12 user_name string
13 user_last_name string
14 user_first_name string
15 user_middle_name string
16 user_description string
17 user_properties uint32
19 user_security_descriptor SecurityDescriptor
message UserColumns
10 user_id string
11 user_group_id string
12 user_name string
13 user_last_name string
14 user_first_name string
15 user_middle_name string
16 user_description string
17 user_properties string
19 user_security_descriptor SecurityDescriptorColumns

file usergroup.proto
message UserGroup
10 user_group_group_id uint32
11 user_group_user_id uint32
12 user_group_name string
13 user_group_description string
14 user_group_creation_date string
message UserGroupColumns
10 user_group_group_id string
11 user_group_user_id string
12 user_group_name string
13 user_group_description string
14 user_group_creation_date string

file usergroupuser.proto
message UserGroupUser
10 user_group_user_user_group_group_id uint32
11 user_group_user_user_id uint32
12 user_group_user_description string
13 user_group_user_creation_date string
message UserGroupUserColumns
10 user_group_user_user_group_group_id string
11 user_group_user_user_id string
12 user_group_user_description string
13 user_group_user_creation_date string

file users.proto
import user.proto
message Users
10 user User repeated
)";
