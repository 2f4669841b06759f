#ifndef QUORVANE_CORE_PROXY_DEFAULTREQUESTS_H
#define QUORVANE_CORE_PROXY_DEFAULTREQUESTS_H

#include "insertmessagerequest.pb.h"
#include "selectdocumentkeyrequest.pb.h"
#include "selectdocumentrequest.pb.h"
#include "selectfolderrequest.pb.h"
#include "selectmessagerequest.pb.h"
#include "selectuserrequest.pb.h"

#include <initializer_list>
#include <string>

// The standard select requests. Each carries the where text, the order-by
// text and the table name as one entry of its list (empty texts included)
// and the standard projection of its record; callers add further clauses or
// fields before sending. The texts go into the SQL as they are: callers pass
// constants and values already made literal.

// Documents without body and system-time period.
SelectDocumentRequest DefaultSelectDocumentRequest(std::string const& where,
                                                   std::string const& orderBy,
                                                   std::string const& tableName);

// Folders without properties and descriptor.
SelectFolderRequest DefaultSelectFolderRequest(std::string const& where,
                                               std::string const& orderBy,
                                               std::string const& tableName);

// Messages with body and the author's names, which come from the user table:
// the table name joins vesk_message with vesk_user.
vesk::SelectMessageRequest DefaultSelectMessageRequest(std::string const& where,
                                                       std::string const& orderBy,
                                                       std::string const& tableName);

// Selects the named fields of a security-descriptor column, each as
// "column..field"; the column lists of the records select different subsets.
void SelectDescriptorFields(SecurityDescriptorColumns& columns,
                            std::string const& descriptorColumn,
                            std::initializer_list<char const*> fields);

// The message's security descriptor as the message requests select it: each
// of its fields as "message_security_descriptor..field".
void SelectMessageDescriptorFields(vesk::MessageColumns& columns);

// Users without their log-on names, properties and descriptors.
SelectUserRequest DefaultSelectUserRequest(std::string const& where,
                                           std::string const& orderBy,
                                           std::string const& tableName);

// Document keys with their documents' names, descriptions, properties and
// dates, which come from the document table: the table name joins
// vesk_document_key with vesk_document.
SelectDocumentKeyRequest DefaultSelectDocumentKeyRequest(std::string const& where,
                                                         std::string const& orderBy,
                                                         std::string const& tableName);

// A new message: empty rich-text body and the default security descriptor,
// which lets the readers view the message, reply and reply to all, and
// nothing else, and never expires. No recipients and no documents.
vesk::InsertMessageRequest DefaultInsertMessageRequest();

#endif // QUORVANE_CORE_PROXY_DEFAULTREQUESTS_H
