/*
 * Turns each NewFolderKeysOp request into a fresh window without a parent and hands it to the base
 * class, which attaches, shows and tracks it.
 */
#include "manager/folderkeysmanager.h"

#include "view/folderkeysview.h"

#include <memory>

FolderKeysManager::FolderKeysManager(ApplicationComponentBase* component)
    : KeyWindowManager(component)
{
}

void FolderKeysManager::receiveRequest(common::Opcode const majorOpcode, common::Opcode const, std::string const&)
{
    if (majorOpcode == common::NewFolderKeysOp) {
        openWindow(std::make_unique<FolderKeysView>(nullptr));
    }
}
