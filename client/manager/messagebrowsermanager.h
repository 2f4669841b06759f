#ifndef QUORVANE_CLIENT_MANAGER_MESSAGEBROWSERMANAGER_H
#define QUORVANE_CLIENT_MANAGER_MESSAGEBROWSERMANAGER_H

#include "manager/applicationviewmanager.h"

#include <QList>
#include <QPointer>

class MessageBrowserView;

// Opens one more message browser each time the console asks for one. The
// windows delete themselves when they are closed; those still open when the
// bus is taken down go with this manager, so their geometry is saved either
// way.
class MessageBrowserManager : public ApplicationViewManager
{
    Q_OBJECT

public:
    explicit MessageBrowserManager(ApplicationComponentBase* component);
    ~MessageBrowserManager() override;

public slots:
    void receiveRequest(common::Opcode const majorOpcode,
                        common::Opcode const minorOpcode = common::NoOp,
                        std::string const& request = std::string()) override;

private:
    QList<QPointer<MessageBrowserView>> m_views;
};

#endif
