#ifndef QUORVANE_GUI_ABSTRACT_LINKCOMPONENT_H
#define QUORVANE_GUI_ABSTRACT_LINKCOMPONENT_H

class QObject;

// The order in which the six connections of a part are made. Parts linked to
// the same neighbours receive in the order of their link steps; within one
// step the order shows only when a connection fails, since the links made
// before it stay.
//
// Standard: events and replies from below, requests to below, events and
// replies to above, requests from above.
// SystemRouter: the system router's own order: events and replies from below,
// requests from above, events and replies to above, requests to below.
enum class LinkOrder
{
    Standard,
    SystemRouter
};

// Links `part` between the bus part `upper` above it and `lower` below it with
// string-based connections of the bus signals and slots. Stops at the first
// connection that cannot be made and reports false; the connections made
// before it stay.
bool LinkComponent(QObject const* upper,
                   QObject const* part,
                   QObject const* lower,
                   LinkOrder order = LinkOrder::Standard);

// The upper half of a standard link, for a part at the bottom of the bus:
// the part's events and replies go to `upper`, whose requests come to it.
bool LinkToUpper(QObject const* upper, QObject const* part);

// The lower half of a standard link, for a part on top of the bus: the
// events and replies of `lower` come to the part, whose requests go to it.
bool LinkToLower(QObject const* part, QObject const* lower);

#endif
