/*
 * Re-emits each received message as the signal of the same kind, its arguments in the same order,
 * and keeps no state between calls.
 */
#include "gui/abstract/connector.h"

Connector::Connector(QObject* parent)
    : QObject(parent)
{
}

void Connector::receiveEvent(common::Evcode const majorEvcode,
                             common::Evcode const minorEvcode,
                             std::string const& event)
{
    // Directly connected slots run inside this call, so wiring the signal back to this slot would
    // recurse without end.
    emit deliverEvent(majorEvcode, minorEvcode, event);
}

void Connector::receiveReply(common::Opcode const majorOpcode,
                             common::Opcode const minorOpcode,
                             std::string const& request,
                             common::Ercode const majorErcode,
                             common::Ercode const minorErcode,
                             std::string const& reply)
{
    // Every argument is passed on by hand: since the signal has defaults, one left off the end
    // would still compile and be lost.
    emit deliverReply(majorOpcode, minorOpcode, request, majorErcode, minorErcode, reply);
}

void Connector::receiveRequest(common::Opcode const majorOpcode,
                               common::Opcode const minorOpcode,
                               std::string const& request)
{
    emit deliverRequest(majorOpcode, minorOpcode, request);
}
