#ifndef QUORVANE_GUI_LOG_CLIENT_AUDITEDRECORD_H
#define QUORVANE_GUI_LOG_CLIENT_AUDITEDRECORD_H

#include "gui/log/client/auditedid.h"

#include <string>

class Document;
class Folder;
namespace vesk {
class Message;
}

// What an audit record tells of a document, folder or message: its id and
// its name (a message's subject) with their labels.
struct AuditedRecord
{
    AuditedId id;
    std::string name;
    char const* nameLabelKey;

    static AuditedRecord from(Document const& document);
    static AuditedRecord from(Folder const& folder);
    static AuditedRecord from(vesk::Message const& message);
};

#endif
