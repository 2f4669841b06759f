/*
 * Accepts a port from 1024 to 65535, both ends included.
 */
#include "core/lib/isvalidport.h"

namespace network {

bool IsValidPort(std::int32_t port)
{
    return port >= MinPort && port <= MaxPort;
}

} // namespace network
