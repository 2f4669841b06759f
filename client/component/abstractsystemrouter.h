#ifndef QUORVANE_CLIENT_COMPONENT_ABSTRACTSYSTEMROUTER_H
#define QUORVANE_CLIENT_COMPONENT_ABSTRACTSYSTEMROUTER_H

#include "gui/abstract/connector.h"

// Base of the router that carries traffic between the service connector and
// the system connector.
class AbstractSystemRouter : public Connector
{
    Q_OBJECT

public:
    explicit AbstractSystemRouter(QObject* parent = nullptr)
        : Connector(parent)
    {
    }
};

#endif
