#ifndef QUORVANE_CLIENT_MANAGER_DOCUMENTBROWSERMANAGER_H
#define QUORVANE_CLIENT_MANAGER_DOCUMENTBROWSERMANAGER_H

#include "manager/applicationviewmanager.h"

#include <QList>
#include <QPointer>

class DocumentBrowserView;

// Opens a document browser window when the console asks for one, and one
// window per folder key when the user opens keys granted to him. The windows
// delete themselves when they are closed; those still open when the bus is
// taken down go with this manager, so their geometry is saved either way.
class DocumentBrowserManager : public ApplicationViewManager
{
    Q_OBJECT

public:
    explicit DocumentBrowserManager(ApplicationComponentBase* component);
    ~DocumentBrowserManager() override;

public slots:
    void receiveRequest(common::Opcode const majorOpcode,
                        common::Opcode const minorOpcode = common::NoOp,
                        std::string const& request = std::string()) override;

private:
    // A new window on the bus, shown; null when it could not be attached.
    DocumentBrowserView* openView();

    QList<QPointer<DocumentBrowserView>> m_views;
};

#endif
