#include "view/messagereaderview.h"

void MessageReaderView::replyTo()
{
}

void MessageReaderView::replyToAll()
{
}

void MessageReaderView::forwardTo()
{
}
