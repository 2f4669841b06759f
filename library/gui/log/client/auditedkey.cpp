/*
 * Turns the two protobuf key types into one common form: the document or folder as `target`, then
 * the user's id and names. Ids are copied unchecked, so a 0 is carried along.
 */
#include "gui/log/client/auditedkey.h"

#include "documentkey.pb.h"
#include "folderkey.pb.h"

#include <QtGlobal>

AuditedKey AuditedKey::from(DocumentKey const& key)
{
    // The values are matched to the members by position. The three user names share one type, so
    // swapping last, first and middle would still compile.
    return {{AuditedId::document(key.document_key_document_id()), key.document_key_document_name(),
             QT_TRANSLATE_NOOP("ClientLogEvent", "documentName")},
            AuditedId::user(key.document_key_user_id()),
            key.document_key_user_last_name(),
            key.document_key_user_first_name(),
            key.document_key_user_middle_name()};
}

AuditedKey AuditedKey::from(FolderKey const& key)
{
    return {{AuditedId::folder(key.folder_key_folder_id()), key.folder_key_folder_name(),
             QT_TRANSLATE_NOOP("ClientLogEvent", "folderName")},
            AuditedId::user(key.folder_key_user_id()),
            key.folder_key_user_last_name(),
            key.folder_key_user_first_name(),
            key.folder_key_user_middle_name()};
}
