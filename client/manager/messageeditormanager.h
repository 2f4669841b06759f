#ifndef QUORVANE_CLIENT_MANAGER_MESSAGEEDITORMANAGER_H
#define QUORVANE_CLIENT_MANAGER_MESSAGEEDITORMANAGER_H

#include "manager/messagewindowmanager.h"

// Raises (Raise) or closes as deleted (CloseDeleted) every open editor of the
// message; false when there is none.
bool FindMessageEditorView(vesk::Message const& message, MessageWindowAction action);

// Opens the logged-on user's own messages in editor windows, one window per
// message, and closes a message's editors once the message has been
// deleted.
class MessageEditorManager : public MessageWindowManager
{
    Q_OBJECT

public:
    explicit MessageEditorManager(ApplicationComponentBase* component);

protected:
    bool showsAuthor(std::uint32_t authorId, std::uint32_t userId) const override;
    bool findWindow(vesk::Message const& message, MessageWindowAction action) const override;
    std::unique_ptr<AbstractViewWindow> createWindow(vesk::Message const& message) const override;
};

#endif
