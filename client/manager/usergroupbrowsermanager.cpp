/*
 * Answers each NewUserGroupBrowserOp with another window, even when one is open already, and
 * tracks it so the destructor can delete it.
 */
#include "manager/usergroupbrowsermanager.h"

#include "view/usergroupbrowserview.h"

#include <memory>

UserGroupBrowserManager::UserGroupBrowserManager(ApplicationComponentBase* component)
    : ApplicationViewManager(component)
{
}

UserGroupBrowserManager::~UserGroupBrowserManager()
{
    // Deleting a window nulls its pointer but leaves the list as it is, so the loop stays valid.
    for (QPointer<UserGroupBrowserView> const& view : m_views) {
        delete view.data();
    }
}

void UserGroupBrowserManager::receiveRequest(common::Opcode const majorOpcode, common::Opcode const, std::string const&)
{
    if (majorOpcode != common::NewUserGroupBrowserOp) {
        return;
    }
    auto view = std::make_unique<UserGroupBrowserView>(nullptr);
    // A window the bus cannot reach is of no use and is not kept.
    if (!connectView(view.get())) {
        qWarning("A new user group window could not be attached to the bus.");
        return;
    }
    m_views.removeAll(nullptr);
    m_views.append(view.get());
    // From here the window is no longer held by the unique_ptr; the list only observes it.
    view.release()->show();
}
