#ifndef QUORVANE_CLIENT_EDITOR_ANSWERADDRESSEES_H
#define QUORVANE_CLIENT_EDITOR_ANSWERADDRESSEES_H

#include "message.pb.h"

#include <cstdint>
#include <optional>
#include <set>

// Who may be added to the addressees of a message. Whoever a message is
// addressed to also reads the whole chain of messages above it (the one it
// answers or forwards, that one's parent, and so on up to the first), so
// adding someone to it forwards each of them. Every message of that chain
// whose author does not allow it to be forwarded lets in only those who
// could read it already: its author and its visible (To and Cc) recipients.
// With several such messages, only those whom all of them let in may be
// added. A message with no such message above it may be addressed to anyone.
class AnswerAddressees
{
public:
    // More messages above one than anybody answers in turn: a chain that
    // long is taken for the server's fault, as a chain that loops is.
    static constexpr int MaximumChainLength = 256;

    // Reads each message of the chain above `message`, one look-up each, then
    // the recipients of all those that may not be forwarded at once
    // (SelectRecipients: two look-ups however many they are and however
    // often their users recur, none when every message may be forwarded), in
    // direct exchanges without a wait cursor of their own; nothing when a
    // look-up failed or found another message than the one asked for, when
    // the chain loops or is longer than MaximumChainLength, or when `message`
    // is a reply or a forward that names no message above it, so that no
    // such failure ever lets anyone in.
    static std::optional<AnswerAddressees> LookUp(vesk::Message const& message);

    bool mayAdd(std::uint32_t userId) const;

private:
    AnswerAddressees() = default;

    // Only `readers`, those of a message that may not be forwarded, stay
    // addable, among those still addable.
    void limitTo(std::set<std::uint32_t> readers);

    bool m_anyone = true;
    std::set<std::uint32_t> m_readers;
};

// The message that `message` answers, as one direct look-up reads it;
// nothing, with a line in the log, when the look-up failed or did not find
// exactly that one.
std::optional<vesk::Message> SelectParentMessage(vesk::Message const& message);

#endif
