#ifndef QUORVANE_GUI_LOG_CLIENT_AUDITEDLINK_H
#define QUORVANE_GUI_LOG_CLIENT_AUDITEDLINK_H

#include "gui/log/client/auditedid.h"

class MessageDocument;
class MessageUser;

// A link between a message and one of its documents or recipients.
struct AuditedLink
{
    AuditedId message;
    AuditedId member;

    static AuditedLink from(MessageDocument const& link);
    static AuditedLink from(MessageUser const& link);
};

#endif
