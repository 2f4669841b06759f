#ifndef QUORVANE_CLIENT_COMPONENT_ABSTRACTSERVERCOMPONENT_H
#define QUORVANE_CLIENT_COMPONENT_ABSTRACTSERVERCOMPONENT_H

#include "gui/abstract/component.h"

struct ServerExchange;

// The bus part that talks to the server: each request it serves is one
// blocking exchange, answered by at most one reply up the bus.
class AbstractServerComponent : public Component
{
    Q_OBJECT

public:
    explicit AbstractServerComponent(QObject* parent = nullptr);

    // The plain exchange: the server's answer goes up as it is.
    virtual void defaultRequestHandler(common::Opcode const majorOpcode,
                                       common::Opcode const minorOpcode,
                                       std::string const& request);

public slots:
    void receiveRequest(common::Opcode const majorOpcode,
                        common::Opcode const minorOpcode = common::NoOp,
                        std::string const& request = std::string()) override;

protected:
    // Sends an exchange's outcome up: the server's codes and reply when the
    // exchange took place; the no-reply pair when no reply header was read;
    // nothing when the reply broke off after its header.
    void deliverExchange(common::Opcode const majorOpcode,
                         common::Opcode const minorOpcode,
                         std::string const& request,
                         ServerExchange const& outcome);

    // Sends the no-reply pair (ServiceNoReplyEr, 0) with an empty reply.
    void deliverNoReply(common::Opcode const majorOpcode, common::Opcode const minorOpcode, std::string const& request);
};

#endif
