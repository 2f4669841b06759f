#include "view/directlookup.h"

#include "gui/dialog/lookupfailure.h"
#include "gui/lib/serverexchange.h"

#include <google/protobuf/message_lite.h>

#include <utility>

std::optional<std::string> LookUpDirectly(common::Opcode majorOpcode,
                                          common::Opcode minorOpcode,
                                          google::protobuf::MessageLite const& request,
                                          QWidget* window)
{
    std::string bytes;
    ServerExchange outcome;
    if (request.SerializeToString(&bytes)) {
        outcome = ServerExchange::run(majorOpcode, minorOpcode, bytes);
    }
    if (!outcome.succeeded()) {
        LogFailedLookUp(majorOpcode, outcome);
        WarnFailedLookUp(window);
        return std::nullopt;
    }
    // A revision's body may be megabytes long: handed on, not copied.
    return std::move(outcome.reply);
}
