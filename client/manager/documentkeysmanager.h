#ifndef QUORVANE_CLIENT_MANAGER_DOCUMENTKEYSMANAGER_H
#define QUORVANE_CLIENT_MANAGER_DOCUMENTKEYSMANAGER_H

#include "manager/keywindowmanager.h"

// Opens one more "My Document Keyring" window, the list of the document keys granted to
// the user, each time the console asks for one.
class DocumentKeysManager : public KeyWindowManager
{
    Q_OBJECT

public:
    explicit DocumentKeysManager(ApplicationComponentBase* component);

public slots:
    void receiveRequest(common::Opcode const majorOpcode,
                        common::Opcode const minorOpcode = common::NoOp,
                        std::string const& request = std::string()) override;
};

#endif
