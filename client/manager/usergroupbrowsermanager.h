#ifndef QUORVANE_CLIENT_MANAGER_USERGROUPBROWSERMANAGER_H
#define QUORVANE_CLIENT_MANAGER_USERGROUPBROWSERMANAGER_H

#include "manager/applicationviewmanager.h"

#include <QList>
#include <QPointer>

class UserGroupBrowserView;

// Opens one more "My Groups" window each time the console asks for one. The
// windows delete themselves when they are closed; those still open when the
// bus is taken down go with this manager, so their geometry is saved either
// way.
class UserGroupBrowserManager : public ApplicationViewManager
{
    Q_OBJECT

public:
    explicit UserGroupBrowserManager(ApplicationComponentBase* component);
    ~UserGroupBrowserManager() override;

public slots:
    void receiveRequest(common::Opcode const majorOpcode,
                        common::Opcode const minorOpcode = common::NoOp,
                        std::string const& request = std::string()) override;

private:
    QList<QPointer<UserGroupBrowserView>> m_views;
};

#endif
