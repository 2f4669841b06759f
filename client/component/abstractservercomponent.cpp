/*
 * Runs a request from the bus as one blocking exchange with the server and sends the outcome up as
 * a reply signal. The request and its opcodes travel back with the reply, so a receiver can tell
 * which request is being answered.
 */
#include "component/abstractservercomponent.h"

#include "gui/lib/serverexchange.h"

AbstractServerComponent::AbstractServerComponent(QObject* parent)
    : Component(parent)
{
}

void AbstractServerComponent::receiveRequest(common::Opcode const majorOpcode,
                                             common::Opcode const minorOpcode,
                                             std::string const& request)
{
    defaultRequestHandler(majorOpcode, minorOpcode, request);
}

void AbstractServerComponent::defaultRequestHandler(common::Opcode const majorOpcode,
                                                    common::Opcode const minorOpcode,
                                                    std::string const& request)
{
    // The exchange runs while the arguments are evaluated, so this call blocks until the server
    // has answered or the exchange has failed.
    deliverExchange(majorOpcode, minorOpcode, request, ServerExchange::run(majorOpcode, minorOpcode, request));
}

void AbstractServerComponent::deliverExchange(common::Opcode const majorOpcode,
                                              common::Opcode const minorOpcode,
                                              std::string const& request,
                                              ServerExchange const& outcome)
{
    // An undispatched exchange with a nonzero code matches neither branch and sends nothing.
    if (outcome.dispatched) {
        emit deliverReply(majorOpcode, minorOpcode, request, outcome.majorErcode, outcome.minorErcode, outcome.reply);
    } else if (outcome.majorErcode == 0 && outcome.minorErcode == 0) {
        deliverNoReply(majorOpcode, minorOpcode, request);
    }
}

void AbstractServerComponent::deliverNoReply(common::Opcode const majorOpcode,
                                             common::Opcode const minorOpcode,
                                             std::string const& request)
{
    // The error sits in the major code; the minor stays 0.
    emit deliverReply(majorOpcode, minorOpcode, request, common::ServiceNoReplyEr, 0, std::string());
}
