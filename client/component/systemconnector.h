#ifndef QUORVANE_CLIENT_COMPONENT_SYSTEMCONNECTOR_H
#define QUORVANE_CLIENT_COMPONENT_SYSTEMCONNECTOR_H

#include "component/abstractsystemconnector.h"

// Bus segment between the system router, the server component and the
// application component above and the clock below.
class SystemConnector : public AbstractSystemConnector
{
    Q_OBJECT

public:
    explicit SystemConnector(QObject* parent = nullptr)
        : AbstractSystemConnector(parent)
    {
    }
};

#endif
