/*
 * Gives the three receive slots empty bodies, so a subclass overrides just the kinds of message it
 * handles; the rest end here, with no signal emitted and no error reported.
 */
#include "gui/abstract/component.h"

Component::Component(QObject* parent)
    : QObject(parent)
{
}

void Component::receiveEvent(common::Evcode const, common::Evcode const, std::string const&)
{
}

void Component::receiveReply(common::Opcode const,
                             common::Opcode const,
                             std::string const&,
                             common::Ercode const,
                             common::Ercode const,
                             std::string const&)
{
}

void Component::receiveRequest(common::Opcode const, common::Opcode const, std::string const&)
{
}
