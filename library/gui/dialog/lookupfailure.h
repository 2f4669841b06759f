#ifndef QUORVANE_GUI_DIALOG_LOOKUPFAILURE_H
#define QUORVANE_GUI_DIALOG_LOOKUPFAILURE_H

#include "core/lib/common.h"
#include "gui/lib/serverexchange.h"

#include <string>

class QWidget;

void LogFailedLookUp(common::Opcode majorOpcode, ServerExchange const& outcome);

// Makes one direct look-up with the server, outside the bus and without an
// audit record. True, with the reply record parsed, only when the request
// serialized, the exchange took place, the server reports success and the
// reply parses; every other outcome is written to the log, so that an empty
// list never passes for an empty answer.
template <typename Request, typename Reply>
bool LookUp(common::Opcode majorOpcode, Request const& request, Reply& reply)
{
    std::string bytes;
    if (!request.SerializeToString(&bytes)) {
        LogFailedLookUp(majorOpcode, ServerExchange());
        return false;
    }
    const ServerExchange outcome = ServerExchange::run(majorOpcode, common::NoOp, bytes);
    if (outcome.succeeded() && reply.ParseFromString(outcome.reply)) {
        return true;
    }
    LogFailedLookUp(majorOpcode, outcome);
    return false;
}

// Tells the user that a list could not be read from the server, once for the
// action that failed.
void WarnFailedLookUp(QWidget* parent);

#endif
