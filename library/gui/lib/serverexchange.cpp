/*
 * Runs one blocking request through a MessageDispatcher and gathers its result, error codes and
 * reply into a ServerExchange. The overload for a protobuf message only serializes it and hands
 * the bytes to the other run. Callers then sort the outcome with succeeded and refused, which are
 * both false when nothing was dispatched.
 */
#include "gui/lib/serverexchange.h"

#include "gui/lib/qutils.h"
#include "gui/log/logger.h"
#include "network/messagedispatcher.h"

#include "sqldiagrec.pb.h"

#include <google/protobuf/message_lite.h>

#include <ace/Log_Msg.h>

#include <QtGlobal>

#include <exception>
#include <utility>

bool ServerExchange::succeeded() const
{
    return dispatched && majorErcode == common::NoEr && minorErcode == common::NoEr;
}

bool ServerExchange::refused() const
{
    return dispatched && !succeeded();
}

void ServerExchange::logIfRefused(char const* operation, SQLDiagRec const& diagnostics) const
{
    if (!refused()) {
        return;
    }
    // The c_str() pointers belong to temporaries that live until the end of this call, so the
    // sanitized texts must be made inside it.
    ACE_DEBUG(
        (LM_WARNING,
         ACE_TEXT("%C refused by the server: error codes (%u, %u), SQLCODE %d, SQLSTATE \"%C\", message \"%C\"\n"),
         operation, static_cast<unsigned int>(majorErcode), static_cast<unsigned int>(minorErcode),
         static_cast<int>(diagnostics.sqlc()), logger::SanitizedText(diagnostics.sqls()).c_str(),
         logger::SanitizedText(diagnostics.sqlm()).c_str()));
}

ServerExchange ServerExchange::run(common::Opcode const majorOpcode,
                                   common::Opcode const minorOpcode,
                                   std::string request)
{
    utils::WaitCursor waitCursor(true);
    MessageDispatcher dispatcher(majorOpcode, minorOpcode, std::move(request));
    ServerExchange outcome;
    try {
        // If this throws, the assignment does not happen, and the outcome goes back with its
        // initial values: not dispatched, codes (0, 0), empty reply.
        outcome.dispatched = dispatcher.dispatch();
    } catch (std::exception const& error) {
        qWarning("Exchange with the server failed: %s", error.what());
        return outcome;
    }
    // Copied whatever dispatch returned, because the codes also describe an exchange that did not
    // take place.
    outcome.majorErcode = dispatcher.getMajorErcode();
    outcome.minorErcode = dispatcher.getMinorErcode();
    outcome.reply = dispatcher.takeReply();
    return outcome;
}

ServerExchange ServerExchange::run(common::Opcode const majorOpcode,
                                   common::Opcode const minorOpcode,
                                   google::protobuf::MessageLite const& request)
{
    std::string bytes;
    if (!request.SerializeToString(&bytes)) {
        return ServerExchange();
    }
    return run(majorOpcode, minorOpcode, std::move(bytes));
}
