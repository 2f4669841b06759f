#ifndef QUORVANE_CLIENT_MANAGER_DOCUMENTKEYRINGMANAGER_H
#define QUORVANE_CLIENT_MANAGER_DOCUMENTKEYRINGMANAGER_H

#include "manager/keywindowmanager.h"

// Opens the keyring window of a document when a document browser has asked
// for the document's keys to manage them, or raises the one already open: a
// document has one keyring window at most. The open window keeps its rows
// and unsaved edits; the keys of the reply are used only for a new window.
class DocumentKeyringManager : public KeyWindowManager
{
    Q_OBJECT

public:
    explicit DocumentKeyringManager(ApplicationComponentBase* component);

public slots:
    void receiveReply(common::Opcode const majorOpcode,
                      common::Opcode const minorOpcode = common::NoOp,
                      std::string const& request = std::string(),
                      common::Ercode const majorErcode = common::NoEr,
                      common::Ercode const minorErcode = common::NoEr,
                      std::string const& reply = std::string()) override;

private:
    void handleSelectDocumentKeyReply(common::Opcode majorOpcode,
                                      common::Opcode minorOpcode,
                                      std::string const& request,
                                      common::Ercode majorErcode,
                                      common::Ercode minorErcode,
                                      std::string const& reply);
};

#endif
