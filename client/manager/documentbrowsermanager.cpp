#include "manager/documentbrowsermanager.h"

#include "view/documentbrowserview.h"

DocumentBrowserManager::DocumentBrowserManager(ApplicationComponentBase* component)
    : ApplicationViewManager(component)
{
}

DocumentBrowserManager::~DocumentBrowserManager() = default;

void DocumentBrowserManager::receiveRequest(common::Opcode const, common::Opcode const, std::string const&)
{
}
