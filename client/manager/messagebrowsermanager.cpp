/*
 * Answers each NewMessageBrowserOp with a new window, attached to the bus before it is shown and
 * then tracked for the destructor.
 */
#include "manager/messagebrowsermanager.h"

#include "view/messagebrowserview.h"

#include <memory>

MessageBrowserManager::MessageBrowserManager(ApplicationComponentBase* component)
    : ApplicationViewManager(component)
{
}

MessageBrowserManager::~MessageBrowserManager()
{
    for (QPointer<MessageBrowserView> const& view : m_views) {
        delete view.data();
    }
}

void MessageBrowserManager::receiveRequest(common::Opcode const majorOpcode, common::Opcode const, std::string const&)
{
    if (majorOpcode != common::NewMessageBrowserOp) {
        return;
    }
    auto view = std::make_unique<MessageBrowserView>(nullptr);
    // A browser the bus cannot reach would never list a message; it is
    // deleted rather than shown.
    if (!connectView(view.get())) {
        qWarning("A new message browser window could not be attached to the bus.");
        return;
    }
    // Browsers deleted since the last opening have left null pointers, which would otherwise pile
    // up.
    m_views.removeAll(nullptr);
    m_views.append(view.get());
    // Ownership is given up only here, so the early return above still deletes the window.
    view.release()->show();
}
