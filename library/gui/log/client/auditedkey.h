#ifndef QUORVANE_GUI_LOG_CLIENT_AUDITEDKEY_H
#define QUORVANE_GUI_LOG_CLIENT_AUDITEDKEY_H

#include "gui/log/client/auditedid.h"
#include "gui/log/client/auditedrecord.h"

#include <string>

class DocumentKey;
class FolderKey;

// A key granted on a document or folder to a user, with the names that the
// record's details list.
struct AuditedKey
{
    AuditedRecord target;
    AuditedId user;
    std::string userLastName;
    std::string userFirstName;
    std::string userMiddleName;

    static AuditedKey from(DocumentKey const& key);
    static AuditedKey from(FolderKey const& key);
};

#endif
