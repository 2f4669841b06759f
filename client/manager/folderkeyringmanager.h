#ifndef QUORVANE_CLIENT_MANAGER_FOLDERKEYRINGMANAGER_H
#define QUORVANE_CLIENT_MANAGER_FOLDERKEYRINGMANAGER_H

#include "manager/keywindowmanager.h"

// Opens the keyring window of a folder when a document browser has asked
// for the folder's keys to manage them, or raises the one already open: a
// folder has one keyring window at most. The open window keeps its rows
// and unsaved edits; the keys of the reply are used only for a new window.
class FolderKeyringManager : public KeyWindowManager
{
    Q_OBJECT

public:
    explicit FolderKeyringManager(ApplicationComponentBase* component);

public slots:
    void receiveReply(common::Opcode const majorOpcode,
                      common::Opcode const minorOpcode = common::NoOp,
                      std::string const& request = std::string(),
                      common::Ercode const majorErcode = common::NoEr,
                      common::Ercode const minorErcode = common::NoEr,
                      std::string const& reply = std::string()) override;

private:
    void handleSelectFolderKeyReply(common::Opcode majorOpcode,
                                    common::Opcode minorOpcode,
                                    std::string const& request,
                                    common::Ercode majorErcode,
                                    common::Ercode minorErcode,
                                    std::string const& reply);
};

#endif
