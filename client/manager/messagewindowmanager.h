#ifndef QUORVANE_CLIENT_MANAGER_MESSAGEWINDOWMANAGER_H
#define QUORVANE_CLIENT_MANAGER_MESSAGEWINDOWMANAGER_H

#include "manager/applicationviewmanager.h"

#include "gui/lib/qutils.h"

#include "message.pb.h"

#include <QApplication>
#include <QList>
#include <QPointer>

#include <cstdint>
#include <memory>

// What a look-up of a message's open windows does with each window found.
enum class MessageWindowAction
{
    Raise = 1,
    // The message has been deleted: its windows close without asking or
    // checking anything.
    CloseDeleted = 2,
};

// Raises, or closes as deleted, every open window of type View that shows
// the message; false when there is none. A window that is closing (hidden,
// its deletion still to come) is no longer open: it is neither raised nor
// closed again. Showing and closing windows changes the list of them, so
// the windows are collected first and each is treated only while it lives.
template <class View>
bool FindMessageWindow(vesk::Message const& message, MessageWindowAction action)
{
    QList<QPointer<View>> found;
    for (QWidget* const window : QApplication::topLevelWidgets()) {
        View* const view = qobject_cast<View*>(window);
        if (view && view->isVisible() && view->getMessage().message_id() == message.message_id()) {
            found.append(view);
        }
    }
    for (QPointer<View> const& view : found) {
        if (!view) {
            continue;
        }
        if (action == MessageWindowAction::Raise) {
            utils::BringToFront(*view);
        } else {
            view->closeDeleted();
        }
    }
    return !found.isEmpty();
}

// Opens the window of a message that a window asks to open, raises it
// instead when it is open already, and closes it once the message has been
// deleted. Each message is shown by exactly one kind of window, chosen by
// its author: the subclass says which messages are its own, how it finds
// their windows and how it builds one. The windows delete themselves when
// they are closed; those still open when the bus is taken down go with
// their manager, so their geometry is saved either way.
class MessageWindowManager : public ApplicationViewManager
{
    Q_OBJECT

public:
    ~MessageWindowManager() override;

public slots:
    void receiveReply(common::Opcode const majorOpcode,
                      common::Opcode const minorOpcode = common::NoOp,
                      std::string const& request = std::string(),
                      common::Ercode const majorErcode = common::NoEr,
                      common::Ercode const minorErcode = common::NoEr,
                      std::string const& reply = std::string()) override;
    void receiveRequest(common::Opcode const majorOpcode,
                        common::Opcode const minorOpcode = common::NoOp,
                        std::string const& request = std::string()) override;

protected:
    explicit MessageWindowManager(ApplicationComponentBase* component);

    // Whether this manager's kind of window shows a message of this author
    // to the logged-on user.
    virtual bool showsAuthor(std::uint32_t authorId, std::uint32_t userId) const = 0;
    virtual bool findWindow(vesk::Message const& message, MessageWindowAction action) const = 0;
    virtual std::unique_ptr<AbstractViewWindow> createWindow(vesk::Message const& message) const = 0;

private:
    void handleOpenMessage(std::string const& request);
    // The reply is not read: the echoed request names the deleted message.
    void handleDeleteMessage(std::string const& request, std::string const& reply);
    bool showsMessage(vesk::Message const& message) const;

    QList<QPointer<AbstractViewWindow>> m_windows;
};

#endif
