#ifndef QUORVANE_GUI_LIB_SERVEREXCHANGE_H
#define QUORVANE_GUI_LIB_SERVEREXCHANGE_H

#include "core/lib/common.h"

#include <string>

class SQLDiagRec;

namespace google::protobuf {
class MessageLite;
}

// The outcome of one blocking exchange with the server, made under a wait
// cursor that is taken back before the outcome is handed over. The server
// component makes the bus exchanges with it, windows and dialogs their
// direct ones.
struct ServerExchange
{
    // False when no exchange took place; the error codes then tell whether a
    // reply header was read (non-zero) or not (0, 0).
    bool dispatched = false;
    common::Ercode majorErcode = 0;
    common::Ercode minorErcode = 0;
    std::string reply;

    // The exchange took place and the server reports success (1, 1).
    bool succeeded() const;
    // The exchange took place and the server reports anything else.
    bool refused() const;

    // When the server refused this exchange, writes the refusal to the
    // program's log at warning priority and under a fixed format: the
    // operation, the error codes and the server's SQL diagnostics. The
    // server's texts go as data with their control characters replaced, so
    // that they cannot split the entry or forge one of their own.
    void logIfRefused(char const* operation, SQLDiagRec const& diagnostics) const;

    // The same, with the diagnostics of the reply read as a Reply; a reply
    // that does not parse is logged with its error codes alone.
    template <typename Reply>
    void logIfRefused(char const* operation) const
    {
        // A successful reply is not parsed: it may carry secrets, such as
        // the log-on's session key, that a copy here would leave behind.
        if (!refused()) {
            return;
        }
        Reply parsed;
        if (!parsed.ParseFromString(reply)) {
            parsed.Clear();
        }
        logIfRefused(operation, parsed.sql_diag_rec());
    }

    // A cipher failure counts as an exchange that brought no reply header.
    static ServerExchange run(common::Opcode majorOpcode, common::Opcode minorOpcode, std::string request);

    // The same with the request record; one that does not serialize makes no
    // exchange and gives the outcome of one that brought no reply header.
    static ServerExchange run(common::Opcode majorOpcode,
                              common::Opcode minorOpcode,
                              google::protobuf::MessageLite const& request);
};

#endif
