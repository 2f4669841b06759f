#ifndef QUORVANE_GUI_ABSTRACT_ICOMPONENT_H
#define QUORVANE_GUI_ABSTRACT_ICOMPONENT_H

#include "core/lib/common.h"

#include <string>

// What every participant of the component bus receives. Requests come down
// from the windows; replies and events come up towards them. A code left off
// is the neutral 1, a byte string left off is empty, and error codes left off
// mean success.
class IComponent
{
public:
    virtual ~IComponent() = default;

    virtual void receiveEvent(common::Evcode const majorEvcode,
                              common::Evcode const minorEvcode = common::NoEv,
                              std::string const& event = std::string()) = 0;
    virtual void receiveReply(common::Opcode const majorOpcode,
                              common::Opcode const minorOpcode = common::NoOp,
                              std::string const& request = std::string(),
                              common::Ercode const majorErcode = common::NoEr,
                              common::Ercode const minorErcode = common::NoEr,
                              std::string const& reply = std::string()) = 0;
    virtual void receiveRequest(common::Opcode const majorOpcode,
                                common::Opcode const minorOpcode = common::NoOp,
                                std::string const& request = std::string()) = 0;
};

#endif
