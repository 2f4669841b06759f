#ifndef QUORVANE_GUI_LIB_SERVEREXCHANGE_H
#define QUORVANE_GUI_LIB_SERVEREXCHANGE_H

#include "core/lib/common.h"

#include <string>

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

    // A cipher failure counts as an exchange that brought no reply header.
    static ServerExchange run(common::Opcode const majorOpcode, common::Opcode const minorOpcode,
                              std::string const& request);
};

#endif
