// Placeholder so that the window links until its operations land.

#include "view/messagebrowserview.h"

bool IsMessageRowModified(TreeItem const&, vesk::Message&, vesk::Message&)
{
    return false;
}

bool CollectModifiedMessageSubjects(MessageItemModel const&, QStringList&)
{
    return false;
}

void MessageBrowserView::editMessage(vesk::Message const&)
{
}
void MessageBrowserView::updateMessage(vesk::Message const&)
{
}
void MessageBrowserView::deleteMessage(vesk::Message const&)
{
}
void MessageBrowserView::searchMessages()
{
}
void MessageBrowserView::moveMessage(vesk::Message const&, std::uint32_t)
{
}
void MessageBrowserView::newMessageFolder(uint)
{
}
void MessageBrowserView::newMessage(uint)
{
}
void MessageBrowserView::saveMessage()
{
}
void MessageBrowserView::saveAllMessages()
{
}
void MessageBrowserView::editMessageFolder(MessageFolder const&)
{
}
void MessageBrowserView::deleteMessageFolder(MessageFolder const&)
{
}
