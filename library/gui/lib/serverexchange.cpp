#include "gui/lib/serverexchange.h"

#include "gui/lib/qutils.h"
#include "network/messagedispatcher.h"

#include <QtGlobal>

#include <exception>

bool ServerExchange::succeeded() const
{
    return dispatched && majorErcode == common::NoEr && minorErcode == common::NoEr;
}

ServerExchange ServerExchange::run(common::Opcode const majorOpcode, common::Opcode const minorOpcode,
                                   std::string const& request)
{
    utils::WaitCursor waitCursor(true);
    MessageDispatcher dispatcher(majorOpcode, minorOpcode, request);
    ServerExchange outcome;
    try {
        outcome.dispatched = dispatcher.dispatch();
    } catch (std::exception const& error) {
        qWarning("Exchange with the server failed: %s", error.what());
        return outcome;
    }
    outcome.majorErcode = dispatcher.getMajorErcode();
    outcome.minorErcode = dispatcher.getMinorErcode();
    outcome.reply = dispatcher.getReply();
    return outcome;
}
