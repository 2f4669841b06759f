/*
 * Acts on requests to open a message and on replies to its deletion, in both cases only when the
 * subclass accepts the message's author. Opening first asks the subclass to raise an existing
 * window and builds one only when there is none; deletion uses the same look-up to close. The list
 * of windows kept here serves the destructor, not the look-ups.
 */
#include "manager/messagewindowmanager.h"

#include "gui/abstract/abstractviewwindow.h"

#include "core/lib/registry.h"

#include "deletemessagerequest.pb.h"
#include "openmessagerequest.pb.h"

MessageWindowManager::MessageWindowManager(ApplicationComponentBase* component)
    : ApplicationViewManager(component)
{
}

MessageWindowManager::~MessageWindowManager()
{
    // The pointers are guarded, so a window that was closed and deleted earlier is not deleted
    // twice.
    for (QPointer<AbstractViewWindow> const& window : m_windows) {
        delete window.data();
    }
}

void MessageWindowManager::receiveReply(common::Opcode const majorOpcode,
                                        common::Opcode const,
                                        std::string const& request,
                                        common::Ercode const majorErcode,
                                        common::Ercode const minorErcode,
                                        std::string const& reply)
{
    // A failure in either code leaves the message's windows open.
    if (majorOpcode == common::DeleteMessageOp && majorErcode == common::NoEr && minorErcode == common::NoEr) {
        handleDeleteMessage(request, reply);
    }
}

void MessageWindowManager::receiveRequest(common::Opcode const majorOpcode,
                                          common::Opcode const,
                                          std::string const& request)
{
    if (majorOpcode == common::OpenMessageOp) {
        handleOpenMessage(request);
    }
}

void MessageWindowManager::handleOpenMessage(std::string const& request)
{
    vesk::OpenMessageRequest opened;
    if (!opened.ParseFromString(request)) {
        return;
    }
    vesk::Message const& message = opened.message();
    // The author test comes first, so a message of the other kind is never looked up. The look-up
    // itself raises what it finds, so when it returns true nothing is left to do.
    if (!showsMessage(message) || findWindow(message, MessageWindowAction::Raise)) {
        return;
    }
    std::unique_ptr<AbstractViewWindow> window = createWindow(message);
    // A window the bus cannot reach could never save nor answer anything; it
    // is deleted rather than shown.
    if (!connectView(window.get())) {
        qWarning("A new %s window could not be attached to the bus.", window->metaObject()->className());
        return;
    }
    m_windows.removeAll(nullptr);
    m_windows.append(window.get());
    window.release()->show();
}

void MessageWindowManager::handleDeleteMessage(std::string const& request, std::string const&)
{
    vesk::DeleteMessageRequest deleted;
    // The result is ignored, as a deleted message need not have had a window open.
    if (deleted.ParseFromString(request) && showsMessage(deleted.message())) {
        findWindow(deleted.message(), MessageWindowAction::CloseDeleted);
    }
}

bool MessageWindowManager::showsMessage(vesk::Message const& message) const
{
    // The user id is read on each call rather than kept, so the test follows the registry's
    // current value.
    return showsAuthor(message.message_user_id(), TheRegistry::instance()->getUserId());
}
