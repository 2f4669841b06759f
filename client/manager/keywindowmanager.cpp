/*
 * Attaches each new key window to the bus before showing it, and remembers it by a guarded pointer
 * for the destructor.
 */
#include "manager/keywindowmanager.h"

#include "gui/abstract/abstractviewwindow.h"

KeyWindowManager::KeyWindowManager(ApplicationComponentBase* component)
    : ApplicationViewManager(component)
{
}

KeyWindowManager::~KeyWindowManager()
{
    // A window that has already deleted itself reads as null here, and deleting null does nothing.
    for (QPointer<AbstractViewWindow> const& window : m_windows) {
        delete window.data();
    }
}

void KeyWindowManager::openWindow(std::unique_ptr<AbstractViewWindow> window)
{
    if (!connectView(window.get())) {
        qWarning("A new %s window could not be attached to the bus.", window->metaObject()->className());
        return;
    }
    m_windows.removeAll(nullptr);
    m_windows.append(window.get());
    window.release()->show();
}
