/*
 * Fills in the base class's three hooks for readers, so that requests and replies are handled
 * there and only the choices are made here.
 */
#include "manager/messagereadermanager.h"

#include "view/messagereaderview.h"

bool FindMessageReaderView(vesk::Message const& message, MessageWindowAction action)
{
    return FindMessageWindow<MessageReaderView>(message, action);
}

MessageReaderManager::MessageReaderManager(ApplicationComponentBase* component)
    : MessageWindowManager(component)
{
}

bool MessageReaderManager::showsAuthor(std::uint32_t authorId, std::uint32_t userId) const
{
    // Must stay the negation of MessageEditorManager's test: if both accepted an author, one
    // message would open two windows.
    return authorId != userId;
}

bool MessageReaderManager::findWindow(vesk::Message const& message, MessageWindowAction action) const
{
    return FindMessageReaderView(message, action);
}

std::unique_ptr<AbstractViewWindow> MessageReaderManager::createWindow(vesk::Message const& message) const
{
    return std::make_unique<MessageReaderView>(message, nullptr);
}
