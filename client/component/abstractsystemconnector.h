#ifndef QUORVANE_CLIENT_COMPONENT_ABSTRACTSYSTEMCONNECTOR_H
#define QUORVANE_CLIENT_COMPONENT_ABSTRACTSYSTEMCONNECTOR_H

#include "gui/abstract/connector.h"

// Base of the bus segment above the clock.
class AbstractSystemConnector : public Connector
{
    Q_OBJECT

public:
    explicit AbstractSystemConnector(QObject* parent = nullptr)
        : Connector(parent)
    {
    }
};

#endif
