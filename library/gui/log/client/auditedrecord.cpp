/*
 * Reduces a document, folder or message to its id, its name and the label key of that name, a
 * message giving its subject instead. The name is copied, so the result may outlive the protobuf
 * object it came from.
 */
#include "gui/log/client/auditedrecord.h"

#include "document.pb.h"
#include "folder.pb.h"
#include "message.pb.h"

#include <QtGlobal>

AuditedRecord AuditedRecord::from(Document const& document)
{
    return {AuditedId::document(document.document_id()), document.document_name(),
            QT_TRANSLATE_NOOP("ClientLogEvent", "documentName")};
}

AuditedRecord AuditedRecord::from(Folder const& folder)
{
    return {AuditedId::folder(folder.folder_id()), folder.folder_name(),
            QT_TRANSLATE_NOOP("ClientLogEvent", "folderName")};
}

AuditedRecord AuditedRecord::from(vesk::Message const& message)
{
    return {AuditedId::message(message.message_id()), message.message_subject(),
            QT_TRANSLATE_NOOP("ClientLogEvent", "messageSubject")};
}
