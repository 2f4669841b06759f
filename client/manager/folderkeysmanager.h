#ifndef QUORVANE_CLIENT_MANAGER_FOLDERKEYSMANAGER_H
#define QUORVANE_CLIENT_MANAGER_FOLDERKEYSMANAGER_H

#include "manager/keywindowmanager.h"

// Opens one more "My Folder Keyring" window, the list of the folder keys granted to
// the user, each time the console asks for one.
class FolderKeysManager : public KeyWindowManager
{
    Q_OBJECT

public:
    explicit FolderKeysManager(ApplicationComponentBase* component);

public slots:
    void receiveRequest(common::Opcode const majorOpcode,
                        common::Opcode const minorOpcode = common::NoOp,
                        std::string const& request = std::string()) override;
};

#endif
