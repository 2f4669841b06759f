#ifndef QUORVANE_CLIENT_VIEW_DIRECTLOOKUP_H
#define QUORVANE_CLIENT_VIEW_DIRECTLOOKUP_H

#include "core/lib/common.h"

#include <optional>
#include <string>

namespace google::protobuf {
class MessageLite;
}

class QWidget;

// One look-up a window makes for itself, straight to the server: outside the
// bus, so without an audit record, and under a wait cursor. Its reply is the
// answer to this window's own request, whichever window is active when it
// arrives. Gives the reply's bytes when the request serialized, the exchange
// took place and the server reports success (1, 1); otherwise nothing, with
// the failure written to the log and shown to the user over the window, so
// that a failed look-up never passes for an empty answer.
std::optional<std::string> LookUpDirectly(common::Opcode majorOpcode,
                                          common::Opcode minorOpcode,
                                          google::protobuf::MessageLite const& request,
                                          QWidget* window);

#endif
