#ifndef QUORVANE_CLIENT_COMPONENT_SYSTEMROUTER_H
#define QUORVANE_CLIENT_COMPONENT_SYSTEMROUTER_H

#include "component/abstractsystemrouter.h"

// Carries requests down to the clock and the clock's events up to the windows;
// it is linked before the server component, so it sees everything first.
class SystemRouter : public AbstractSystemRouter
{
    Q_OBJECT

public:
    explicit SystemRouter(QObject* parent = nullptr)
        : AbstractSystemRouter(parent)
    {
    }
};

#endif
