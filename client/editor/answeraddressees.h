#ifndef QUORVANE_CLIENT_EDITOR_ANSWERADDRESSEES_H
#define QUORVANE_CLIENT_EDITOR_ANSWERADDRESSEES_H

#include "message.pb.h"

#include <cstdint>
#include <optional>
#include <set>

// Who may be added to the addressees of a message. Whoever a message is
// addressed to also reads the chain of messages it answers, so adding
// someone to an answer forwards the message it answers. Where the author of
// that message does not allow it to be forwarded, only those who could read
// it already may be added: its author and its visible (To and Cc)
// recipients. A message that answers none, or answers one that may be
// forwarded, may be addressed to anyone.
class AnswerAddressees
{
public:
    // Reads the message answered and its recipients from the server, in
    // direct exchanges without a wait cursor of their own; nothing when a
    // look-up failed, so that a failure never lets anyone in.
    static std::optional<AnswerAddressees> LookUp(vesk::Message const& message);

    bool mayAdd(std::uint32_t userId) const;

private:
    AnswerAddressees() = default;

    bool m_anyone = true;
    std::set<std::uint32_t> m_readers;
};

// The message that `message` answers, as one direct look-up reads it;
// nothing when the look-up failed or did not find exactly one.
std::optional<vesk::Message> SelectParentMessage(vesk::Message const& message);

#endif
