#ifndef QUORVANE_CLIENT_MANAGER_LOADINGWEBBROWSERMANAGER_H
#define QUORVANE_CLIENT_MANAGER_LOADINGWEBBROWSERMANAGER_H

#include "manager/applicationviewmanager.h"

#include <QString>

// Stands on the bus for the web browser manager, which lives with the web
// engine in a module of its own: mapping the engine's libraries costs the
// start-up about as much as all the rest, and no window needs them before a
// web browser opens. The first request for a browser window loads the module
// and makes the manager, a child of this one; from then on every request
// goes on to it and what it sends comes out of this one. A module that
// cannot be loaded is logged and opens no window; the next request tries
// again.
class LoadingWebBrowserManager : public ApplicationViewManager
{
    Q_OBJECT

public:
    LoadingWebBrowserManager(ApplicationComponentBase* component, QString const& modulePath);

public slots:
    void receiveRequest(common::Opcode const majorOpcode,
                        common::Opcode const minorOpcode = common::NoOp,
                        std::string const& request = std::string()) override;

private:
    // Loads the module and makes the manager; false when it cannot.
    bool loadManager();

    ApplicationComponentBase* const m_component;
    QString const m_modulePath;
    // The manager from the module, null until a browser window is asked for.
    AbstractViewManager* m_manager = nullptr;
};

#endif
