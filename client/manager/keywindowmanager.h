#ifndef QUORVANE_CLIENT_MANAGER_KEYWINDOWMANAGER_H
#define QUORVANE_CLIENT_MANAGER_KEYWINDOWMANAGER_H

#include "manager/applicationviewmanager.h"

#include "view/openwindow.h"

#include <QList>
#include <QPointer>

#include <memory>

// A manager of key windows: keyrings of one document or folder, and lists of
// the keys granted to the user. The windows delete themselves when they are
// closed; those still open when the bus is taken down go with their manager,
// so their geometry is saved either way.
class KeyWindowManager : public ApplicationViewManager
{
    Q_OBJECT

public:
    explicit KeyWindowManager(ApplicationComponentBase* component);
    ~KeyWindowManager() override;

protected:
    // Attaches a window just built to the bus and shows it. A window the bus
    // cannot reach could never save nor open anything and is deleted.
    void openWindow(std::unique_ptr<AbstractViewWindow> window);

private:
    QList<QPointer<AbstractViewWindow>> m_windows;
};

// Brings the first open window of type View that `shows` accepts to the
// front; false when there is none. A window that is closing is no longer
// open.
template <typename View, typename Shows>
bool RaiseOpenWindow(Shows shows)
{
    View* const view = FindOpenWindow<View>(shows);
    if (!view) {
        return false;
    }
    if (view->isMinimized()) {
        view->showNormal();
    }
    view->activateWindow();
    view->raise();
    return true;
}

#endif
