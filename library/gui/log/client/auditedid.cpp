/*
 * Ties each kind of id to its label key and warning text. Zero is accepted here and caught later
 * by ClientLogEvent::isValid(); the keys are only marked for translation, and
 * ClientLogEvent::addIdPair() translates them.
 */
#include "gui/log/client/auditedid.h"

#include <QtGlobal>

AuditedId AuditedId::document(std::uint32_t value)
{
    return {value, QT_TRANSLATE_NOOP("ClientLogEvent", "documentId"), "Invalid document id!"};
}

AuditedId AuditedId::folder(std::uint32_t value)
{
    return {value, QT_TRANSLATE_NOOP("ClientLogEvent", "folderId"), "Invalid folder id!"};
}

AuditedId AuditedId::message(std::uint32_t value)
{
    return {value, QT_TRANSLATE_NOOP("ClientLogEvent", "messageId"), "Invalid message id!"};
}

AuditedId AuditedId::user(std::uint32_t value)
{
    return {value, QT_TRANSLATE_NOOP("ClientLogEvent", "userId"), "Invalid user id!"};
}
