#ifndef QUORVANE_CLIENT_COMPONENT_ABSTRACTAPPLICATIONCOMPONENT_H
#define QUORVANE_CLIENT_COMPONENT_ABSTRACTAPPLICATIONCOMPONENT_H

#include "gui/abstract/component.h"
#include "gui/abstract/linkcomponent.h"

// Creates the six fixed parts of the bus and links them. Parts linked to the
// same neighbours receive in the order of linking, so the system router sees
// every request before the server component, and the server component before
// the assembling component itself.
template <typename SystemConnectorType,
          typename SystemRouterType,
          typename ServerComponentType,
          typename ServiceConnectorType,
          typename ServiceRouterType,
          typename ExecutiveConnectorType>
class AbstractApplicationComponent : public Component
{
public:
    explicit AbstractApplicationComponent(QObject* parent = nullptr)
        : Component(parent)
        , m_systemConnector(new SystemConnectorType(this))
        , m_systemRouter(new SystemRouterType(this))
        , m_serverComponent(new ServerComponentType(this))
        , m_serviceConnector(new ServiceConnectorType(this))
        , m_serviceRouter(new ServiceRouterType(this))
        , m_executiveConnector(new ExecutiveConnectorType(this))
    {
        // A link that fails leaves that part deaf; there is nobody to tell.
        LinkComponent(m_serviceConnector, m_systemRouter, m_systemConnector, LinkOrder::SystemRouter);
        LinkComponent(m_executiveConnector, m_serviceRouter, m_serviceConnector);
        LinkComponent(m_serviceConnector, m_serverComponent, m_systemConnector);
        LinkComponent(m_serviceConnector, this, m_systemConnector);
    }

    SystemConnectorType* systemConnector() const { return m_systemConnector; }
    SystemRouterType* systemRouter() const { return m_systemRouter; }
    ServerComponentType* serverComponent() const { return m_serverComponent; }
    ServiceConnectorType* serviceConnector() const { return m_serviceConnector; }
    ServiceRouterType* serviceRouter() const { return m_serviceRouter; }
    ExecutiveConnectorType* executiveConnector() const { return m_executiveConnector; }

private:
    SystemConnectorType* const m_systemConnector;
    SystemRouterType* const m_systemRouter;
    ServerComponentType* const m_serverComponent;
    ServiceConnectorType* const m_serviceConnector;
    ServiceRouterType* const m_serviceRouter;
    ExecutiveConnectorType* const m_executiveConnector;
};

#endif
