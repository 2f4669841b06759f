/*
 * Turns start and stop requests from the bus into control of one repeating timer, whose timeouts
 * go up as clock tick events.
 */
#include "component/clockcomponent.h"

#include <QTimer>

ClockComponent::ClockComponent(QObject* parent)
    : Component(parent)
    , m_timer(new QTimer(this))
{
    connectSignals();
}

void ClockComponent::connectSignals()
{
    connect(m_timer, SIGNAL(timeout()), this, SLOT(handleTimeout()));
}

void ClockComponent::receiveRequest(common::Opcode const majorOpcode, common::Opcode const, std::string const&)
{
    if (majorOpcode == common::StopClockOp) {
        m_timer->stop();
    } else if (majorOpcode == common::StartClockOp) {
        // Starting a running timer restarts it, so the next tick is again a full interval away.
        m_timer->start(TickInterval);
    }
}

void ClockComponent::handleTimeout()
{
    emit deliverEvent(common::ClockTickEv, common::NoEv, std::string());
}
