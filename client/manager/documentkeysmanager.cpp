/*
 * Answers each NewDocumentKeysOp, whatever its minor code, by creating a new DocumentKeysView and
 * handing its ownership to openWindow.
 */
#include "manager/documentkeysmanager.h"

#include "view/documentkeysview.h"

#include <memory>

DocumentKeysManager::DocumentKeysManager(ApplicationComponentBase* component)
    : KeyWindowManager(component)
{
}

void DocumentKeysManager::receiveRequest(common::Opcode const majorOpcode, common::Opcode const, std::string const&)
{
    if (majorOpcode == common::NewDocumentKeysOp) {
        openWindow(std::make_unique<DocumentKeysView>(nullptr));
    }
}
