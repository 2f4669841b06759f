#ifndef QUORVANE_CLIENT_COMPONENT_ABSTRACTSERVICECONNECTOR_H
#define QUORVANE_CLIENT_COMPONENT_ABSTRACTSERVICECONNECTOR_H

#include "gui/abstract/connector.h"

// Base of the bus segment between the service router with the view managers
// above and the system router with the server component below.
class AbstractServiceConnector : public Connector
{
    Q_OBJECT

public:
    explicit AbstractServiceConnector(QObject* parent = nullptr)
        : Connector(parent)
    {
    }
};

#endif
