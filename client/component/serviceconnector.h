#ifndef QUORVANE_CLIENT_COMPONENT_SERVICECONNECTOR_H
#define QUORVANE_CLIENT_COMPONENT_SERVICECONNECTOR_H

#include "component/abstractserviceconnector.h"

// Bus segment between the service router with the view managers above and the
// system router, the server component and the application component below.
class ServiceConnector : public AbstractServiceConnector
{
    Q_OBJECT

public:
    explicit ServiceConnector(QObject* parent = nullptr)
        : AbstractServiceConnector(parent)
    {
    }
};

#endif
