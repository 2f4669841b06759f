#ifndef QUORVANE_CLIENT_MANAGER_CONSOLEMANAGER_H
#define QUORVANE_CLIENT_MANAGER_CONSOLEMANAGER_H

#include "manager/applicationviewmanager.h"

#include <QPointer>

class ConsoleView;

// Opens the console window when the program starts. The console deletes
// itself when it is closed; one still open when the bus is taken down goes
// with this manager, so its geometry is saved either way.
class ConsoleManager : public ApplicationViewManager
{
    Q_OBJECT

public:
    explicit ConsoleManager(ApplicationComponentBase* component);
    ~ConsoleManager() override;

public slots:
    void receiveEvent(common::Evcode const majorEvcode,
                      common::Evcode const minorEvcode = common::NoEv,
                      std::string const& event = std::string()) override;

private:
    QPointer<ConsoleView> m_console;
};

#endif
