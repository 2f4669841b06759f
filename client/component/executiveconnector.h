#ifndef QUORVANE_CLIENT_COMPONENT_EXECUTIVECONNECTOR_H
#define QUORVANE_CLIENT_COMPONENT_EXECUTIVECONNECTOR_H

#include "component/abstractexecutiveconnector.h"

// Topmost bus segment: everything the windows send enters the bus here, and
// every reply and event reaches the windows from here.
class ExecutiveConnector : public AbstractExecutiveConnector
{
    Q_OBJECT

public:
    explicit ExecutiveConnector(QObject* parent = nullptr)
        : AbstractExecutiveConnector(parent)
    {
    }
};

#endif
