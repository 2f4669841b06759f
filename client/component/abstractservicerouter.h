#ifndef QUORVANE_CLIENT_COMPONENT_ABSTRACTSERVICEROUTER_H
#define QUORVANE_CLIENT_COMPONENT_ABSTRACTSERVICEROUTER_H

#include "gui/abstract/connector.h"

// Base of the router below the executive connector that audits traffic.
class AbstractServiceRouter : public Connector
{
    Q_OBJECT

public:
    explicit AbstractServiceRouter(QObject* parent = nullptr)
        : Connector(parent)
    {
    }
};

#endif
