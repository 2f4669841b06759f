/*
 * Runs one exchange with the server and turns its outcome into either the reply's bytes or a
 * reported failure.
 */
#include "view/directlookup.h"

#include "gui/dialog/lookupfailure.h"
#include "gui/lib/serverexchange.h"

#include <utility>

std::optional<std::string> LookUpDirectly(common::Opcode majorOpcode,
                                          common::Opcode minorOpcode,
                                          google::protobuf::MessageLite const& request,
                                          QWidget* window)
{
    // Not const, because moving the reply out of a const outcome would copy it.
    ServerExchange outcome = ServerExchange::run(majorOpcode, minorOpcode, request);
    if (!outcome.succeeded()) {
        LogFailedLookUp(majorOpcode, outcome);
        WarnFailedLookUp(window);
        // Only this means failure; a successful empty reply is still a value.
        return std::nullopt;
    }
    // A revision's body may be megabytes long: handed on, not copied.
    return std::move(outcome.reply);
}
