#ifndef QUORVANE_CLIENT_COMPONENT_ABSTRACTEXECUTIVECONNECTOR_H
#define QUORVANE_CLIENT_COMPONENT_ABSTRACTEXECUTIVECONNECTOR_H

#include "gui/abstract/connector.h"

// Base of the bus segment to which every window is attached.
class AbstractExecutiveConnector : public Connector
{
    Q_OBJECT

public:
    explicit AbstractExecutiveConnector(QObject* parent = nullptr)
        : Connector(parent)
    {
    }
};

#endif
