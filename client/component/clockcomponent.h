#ifndef QUORVANE_CLIENT_COMPONENT_CLOCKCOMPONENT_H
#define QUORVANE_CLIENT_COMPONENT_CLOCKCOMPONENT_H

#include "gui/abstract/component.h"

class QTimer;

// The bus's timer at the bottom of the stack: while it runs it sends a clock
// tick up to every window once a minute, counted from the start request. The
// windows count key session durations down by it.
class ClockComponent : public Component
{
    Q_OBJECT

public:
    static int const TickInterval = 60000;

    explicit ClockComponent(QObject* parent = nullptr);

    virtual void connectSignals();

public slots:
    void receiveRequest(common::Opcode const majorOpcode,
                        common::Opcode const minorOpcode = common::NoOp,
                        std::string const& request = std::string()) override;
    void handleTimeout();

private:
    QTimer* const m_timer;
};

#endif
