/*
 * Assembles the bus: the base class links the fixed parts, then this class attaches the clock at
 * the bottom and the view managers beside the service router. The start-up event and the clock
 * request are emitted once that linking is done. Windows are attached later through ConnectView,
 * at the top.
 */
#include "component/applicationcomponent.h"

#include "component/clockcomponent.h"
#include "gui/abstract/abstractviewwindow.h"
#include "gui/abstract/linkcomponent.h"
#include "manager/consolemanager.h"

#include <initializer_list>

namespace {

// String-based connections compare normalised signatures, in which a const reference counts as a
// plain value; hence std::string here although the slots take std::string const&.
const char* const EventSignal = SIGNAL(deliverEvent(common::Evcode, common::Evcode, std::string));
const char* const ReplySignal = SIGNAL(
    deliverReply(common::Opcode, common::Opcode, std::string, common::Ercode, common::Ercode, std::string));
const char* const RequestSignal = SIGNAL(deliverRequest(common::Opcode, common::Opcode, std::string));
const char* const EventSlot = SLOT(receiveEvent(common::Evcode, common::Evcode, std::string));
const char* const ReplySlot = SLOT(
    receiveReply(common::Opcode, common::Opcode, std::string, common::Ercode, common::Ercode, std::string));
const char* const RequestSlot = SLOT(receiveRequest(common::Opcode, common::Opcode, std::string));

struct Connection
{
    const QObject* sender;
    const char* signal;
    const QObject* receiver;
    const char* slot;
};

// Makes the connections in order and stops at the first that fails; the
// ones made before it stay.
bool connectInOrder(std::initializer_list<Connection> connections)
{
    for (const Connection& connection : connections) {
        // The returned connection handle converts to false when a signature is unknown or does not
        // match.
        if (!QObject::connect(connection.sender, connection.signal, connection.receiver, connection.slot))
            return false;
    }
    return true;
}

} // namespace

ApplicationComponent::ApplicationComponent(QObject* parent)
    : ApplicationComponentBase(parent)
    , m_clockComponent(new ClockComponent(this))
    // The order of the managers is the order in which they see every reply,
    // event and request. Each subsystem adds its manager here, one line each.
    , m_viewManagers{
          new ConsoleManager(this),
      }
{
    // The first failure stops further linking: if the clock cannot be attached, no manager is
    // linked.
    bool linked = connectClockComponent();
    for (AbstractViewManager* viewManager : m_viewManagers) {
        if (!linked)
            break;
        linked = ConnectViewManager(this, viewManager);
    }
    // Has to follow the linking, since a signal emitted earlier would miss receivers not yet
    // connected.
    emit deliverEvent(common::ApplicationStartEv, common::NoEv, std::string());
    emit deliverRequest(common::StartClockOp, common::NoOp, std::string());
}

ApplicationComponent::~ApplicationComponent()
{
    // The parts are child objects, deleted only in the QObject base destructor, so the clock still
    // exists to receive this.
    emit deliverRequest(common::StopClockOp, common::NoOp, std::string());
}

bool ApplicationComponent::connectClockComponent()
{
    // Events and replies go up from the clock, requests come down to it.
    return connectInOrder({
        {m_clockComponent, EventSignal, systemConnector(), EventSlot},
        {m_clockComponent, ReplySignal, systemConnector(), ReplySlot},
        {systemConnector(), RequestSignal, m_clockComponent, RequestSlot},
    });
}

bool ConnectViewManager(ApplicationComponent* component, AbstractViewManager* viewManager)
{
    return LinkComponent(component->executiveConnector(), viewManager, component->serviceConnector());
}

bool ConnectView(ApplicationComponent* component, AbstractViewWindow* window)
{
    const ExecutiveConnector* const executiveConnector = component->executiveConnector();
    return connectInOrder({
        {executiveConnector, EventSignal, window, EventSlot},
        {executiveConnector, ReplySignal, window, ReplySlot},
        {window, RequestSignal, executiveConnector, RequestSlot},
    });
}
