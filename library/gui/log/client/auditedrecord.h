#ifndef QUORVANE_GUI_LOG_CLIENT_AUDITEDRECORD_H
#define QUORVANE_GUI_LOG_CLIENT_AUDITEDRECORD_H

#include "gui/log/client/auditedid.h"

#include <string>

class Document;
class Folder;
namespace vesk
{
class Message;
}

// What an audit record tells of a document, folder or message: its id and
// its name (a message's subject) with their labels.
struct AuditedRecord
{
    AuditedId id;
    std::string name;
    const char* nameLabelKey;

    static AuditedRecord from(const Document& document);
    static AuditedRecord from(const Folder& folder);
    static AuditedRecord from(const vesk::Message& message);
};

#endif
