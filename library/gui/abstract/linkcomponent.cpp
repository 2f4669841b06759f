/*
 * Wires the parts of a message bus together through Qt's string-based signals and slots, events
 * and replies travelling up and requests down. Each linking function describes its connections as
 * Link values, and their place in the list is the order in which ConnectInOrder makes them. No
 * connection is kept or undone here: the caller learns only whether all of them were made.
 */
#include "gui/abstract/linkcomponent.h"

#include <QObject>

#include <initializer_list>

namespace {

// Qt matches these strings with the signatures moc recorded at run time, so a parameter type
// spelled differently from the class's declaration still compiles and shows only as a connect that
// fails.
char const* const EventSignal = SIGNAL(deliverEvent(common::Evcode, common::Evcode, std::string));
char const* const ReplySignal =
    SIGNAL(deliverReply(common::Opcode, common::Opcode, std::string, common::Ercode, common::Ercode, std::string));
char const* const RequestSignal = SIGNAL(deliverRequest(common::Opcode, common::Opcode, std::string));
char const* const EventSlot = SLOT(receiveEvent(common::Evcode, common::Evcode, std::string));
char const* const ReplySlot =
    SLOT(receiveReply(common::Opcode, common::Opcode, std::string, common::Ercode, common::Ercode, std::string));
char const* const RequestSlot = SLOT(receiveRequest(common::Opcode, common::Opcode, std::string));

struct Link
{
    QObject const* sender;
    char const* signal;
    QObject const* receiver;
    char const* slot;
};

// Makes the links in order and stops at the first that fails; the ones
// made before it stay.
bool ConnectInOrder(std::initializer_list<Link> links)
{
    for (Link const& link : links) {
        // Made without Qt::UniqueConnection: linking the same pair twice succeeds and delivers
        // each message twice.
        if (!QObject::connect(link.sender, link.signal, link.receiver, link.slot)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool LinkComponent(QObject const* upper, QObject const* part, QObject const* lower, LinkOrder order)
{
    Link const eventsFromBelow{lower, EventSignal, part, EventSlot};
    Link const repliesFromBelow{lower, ReplySignal, part, ReplySlot};
    Link const requestsToBelow{part, RequestSignal, lower, RequestSlot};
    Link const eventsToAbove{part, EventSignal, upper, EventSlot};
    Link const repliesToAbove{part, ReplySignal, upper, ReplySlot};
    Link const requestsFromAbove{upper, RequestSignal, part, RequestSlot};

    // The two request links trade places. With a null `upper` and the other ends sound, Standard
    // fails at its fourth link and leaves three made, SystemRouter at its third and leaves two.
    return order == LinkOrder::Standard ? ConnectInOrder(
               {eventsFromBelow, repliesFromBelow, requestsToBelow, eventsToAbove, repliesToAbove, requestsFromAbove})
                                        : ConnectInOrder({eventsFromBelow, repliesFromBelow, requestsFromAbove,
                                                          eventsToAbove, repliesToAbove, requestsToBelow});
}

bool LinkToUpper(QObject const* upper, QObject const* part)
{
    return ConnectInOrder({{part, EventSignal, upper, EventSlot},
                           {part, ReplySignal, upper, ReplySlot},
                           {upper, RequestSignal, part, RequestSlot}});
}

bool LinkToLower(QObject const* part, QObject const* lower)
{
    return ConnectInOrder({{lower, EventSignal, part, EventSlot},
                           {lower, ReplySignal, part, ReplySlot},
                           {part, RequestSignal, lower, RequestSlot}});
}
