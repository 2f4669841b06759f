/*
 * Registers record types with Qt by name, which queued signals need to carry them; each name must
 * match the spelling in the signal's signature.
 */
#include "gui/lib/itemdata.h"

void RegisterRecordTypes()
{
    qRegisterMetaType<User>("User");
    qRegisterMetaType<Folder>("Folder");
    qRegisterMetaType<Document>("Document");
    qRegisterMetaType<GroupKey>("GroupKey");
    qRegisterMetaType<FolderKey>("FolderKey");
    qRegisterMetaType<DocumentKey>("DocumentKey");
    qRegisterMetaType<SecurityDescriptor>("SecurityDescriptor");
    qRegisterMetaType<vesk::Message>("vesk::Message");
    qRegisterMetaType<MessageFolder>("MessageFolder");
}
