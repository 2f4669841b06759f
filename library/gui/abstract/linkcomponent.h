#ifndef QUORVANE_GUI_ABSTRACT_LINKCOMPONENT_H
#define QUORVANE_GUI_ABSTRACT_LINKCOMPONENT_H

class QObject;

// The order in which the six connections of a part are made. The slots of one
// signal run in the order of connection, so the order decides which part of a
// level sees a request, reply or event first.
//
// Standard: events and replies from below, requests to below, events and
// replies to above, requests from above.
// SystemRouter: the system router's own order; its request link
// to the part below is made last.
enum class LinkOrder
{
    Standard,
    SystemRouter
};

// Links `part` between the bus part `upper` above it and `lower` below it with
// string-based connections of the bus signals and slots. Stops at the first
// connection that cannot be made and reports false; the connections made
// before it stay.
bool LinkComponent(QObject const* upper, QObject const* part, QObject const* lower,
                   LinkOrder order = LinkOrder::Standard);

#endif
