/*
 * Puts the message in `message` and its document or recipient in `member`; the label key inside
 * `member` tells which of the two it is.
 */
#include "gui/log/client/auditedlink.h"

#include "messagedocument.pb.h"
#include "messageuser.pb.h"

AuditedLink AuditedLink::from(MessageDocument const& link)
{
    return {AuditedId::message(link.message_document_message_id()),
            AuditedId::document(link.message_document_document_id())};
}

AuditedLink AuditedLink::from(MessageUser const& link)
{
    return {AuditedId::message(link.message_user_message_id()), AuditedId::user(link.message_user_user_id())};
}
