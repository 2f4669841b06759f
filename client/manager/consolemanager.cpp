/*
 * Creates and shows the console on the application start event that carries no minor code.
 */
#include "manager/consolemanager.h"

#include "view/consoleview.h"

ConsoleManager::ConsoleManager(ApplicationComponentBase* component)
    : ApplicationViewManager(component)
{
}

ConsoleManager::~ConsoleManager()
{
    // The QPointer is null once the console has been destroyed, and deleting null does nothing.
    delete m_console;
}

void ConsoleManager::receiveEvent(common::Evcode const majorEvcode,
                                  common::Evcode const minorEvcode,
                                  std::string const&)
{
    if (majorEvcode != common::ApplicationStartEv || minorEvcode != common::NoEv) {
        return;
    }
    m_console = new ConsoleView(nullptr);
    connectView(m_console);
    m_console->show();
}
