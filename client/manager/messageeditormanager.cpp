/*
 * Supplies the author test, the window look-up and the window type for editors; the base class
 * decides when each is called.
 */
#include "manager/messageeditormanager.h"

#include "view/messageeditorview.h"

bool FindMessageEditorView(vesk::Message const& message, MessageWindowAction action)
{
    return FindMessageWindow<MessageEditorView>(message, action);
}

MessageEditorManager::MessageEditorManager(ApplicationComponentBase* component)
    : MessageWindowManager(component)
{
}

bool MessageEditorManager::showsAuthor(std::uint32_t authorId, std::uint32_t userId) const
{
    // MessageReaderManager tests the exact opposite: with user 7 logged on, author 7 is accepted
    // here and author 9 there.
    return authorId == userId;
}

bool MessageEditorManager::findWindow(vesk::Message const& message, MessageWindowAction action) const
{
    return FindMessageEditorView(message, action);
}

std::unique_ptr<AbstractViewWindow> MessageEditorManager::createWindow(vesk::Message const& message) const
{
    return std::make_unique<MessageEditorView>(message, nullptr);
}
