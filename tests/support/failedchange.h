#ifndef QUORVANE_TESTS_SUPPORT_FAILEDCHANGE_H
#define QUORVANE_TESTS_SUPPORT_FAILEDCHANGE_H

#include "testserver/testserver.h"

#include "core/lib/common.h"

#include <QString>

namespace testsupport {

// The loopback server's answer to a request it refuses: a database error.
inline testserver::ScriptedReply RefusedReply()
{
    testserver::ScriptedReply refused;
    refused.majorErcode = common::DatabaseEr;
    return refused;
}

// A request the loopback server reads and leaves without a reply.
inline testserver::ScriptedReply NoReply()
{
    testserver::ScriptedReply none;
    none.fault = testserver::ReplyFault::NoReply;
    return none;
}

// A reply that breaks off after its header, which the bus answers with
// nothing.
inline testserver::ScriptedReply BrokenOffReply()
{
    testserver::ScriptedReply brokenOff;
    brokenOff.fault = testserver::ReplyFault::ShortCode;
    return brokenOff;
}

// What the box over a window says of a change the server refused.
inline QString RefusedChangeText()
{
    return QStringLiteral("The server refused the change, so it has not been made.");
}

// What it says of a change the server did not answer.
inline QString UnansweredChangeText()
{
    return QStringLiteral("No answer came from the server, so the change may not have been made. Please try again.");
}

// What the box over a window says of a document the user asked to open that
// no editor shows.
inline QString UnopenedDocumentText()
{
    return QStringLiteral("The document could not be read from the server, so it has not been opened. Please try "
                          "again.");
}

} // namespace testsupport

#endif
