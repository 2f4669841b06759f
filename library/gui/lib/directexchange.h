#ifndef QUORVANE_GUI_LIB_DIRECTEXCHANGE_H
#define QUORVANE_GUI_LIB_DIRECTEXCHANGE_H

#include "core/lib/common.h"
#include "gui/lib/serverexchange.h"

// Writes a failed direct exchange to the log in the words of the window that
// made it; given the major opcode and the outcome (a default outcome when the
// request did not serialize).
using DirectExchangeFailureLog = void (*)(common::Opcode majorOpcode, ServerExchange const& outcome);

// Makes one direct exchange with the server, outside the bus and without an
// audit record. True, with the reply record parsed, only when the request
// serialized, the exchange took place, the server reports success (1, 1) and
// the reply parses; every other outcome goes to logFailure, so that an empty
// list never passes for an empty answer.
template <typename Request, typename Reply>
bool DirectExchange(common::Opcode majorOpcode,
                    common::Opcode minorOpcode,
                    Request const& request,
                    Reply& reply,
                    DirectExchangeFailureLog logFailure)
{
    const ServerExchange outcome = ServerExchange::run(majorOpcode, minorOpcode, request);
    if (outcome.succeeded() && reply.ParseFromString(outcome.reply)) {
        return true;
    }
    logFailure(majorOpcode, outcome);
    return false;
}

#endif
