#ifndef QUORVANE_CLIENT_MANAGER_MESSAGEREADERMANAGER_H
#define QUORVANE_CLIENT_MANAGER_MESSAGEREADERMANAGER_H

#include "manager/messagewindowmanager.h"

// Raises (Raise) or closes as deleted (CloseDeleted) every open reader of the
// message; false when there is none.
bool FindMessageReaderView(vesk::Message const& message, MessageWindowAction action);

// Opens the messages of every other author in reader windows, one window
// per message, and closes a message's readers once the user has deleted the
// message.
class MessageReaderManager : public MessageWindowManager
{
    Q_OBJECT

public:
    explicit MessageReaderManager(ApplicationComponentBase* component);

protected:
    bool showsAuthor(std::uint32_t authorId, std::uint32_t userId) const override;
    bool findWindow(vesk::Message const& message, MessageWindowAction action) const override;
    std::unique_ptr<AbstractViewWindow> createWindow(vesk::Message const& message) const override;
};

#endif
