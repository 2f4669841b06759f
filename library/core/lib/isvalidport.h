#ifndef QUORVANE_CORE_LIB_ISVALIDPORT_H
#define QUORVANE_CORE_LIB_ISVALIDPORT_H

#include <cstdint>

namespace network {

// The server is never reached on a privileged port.
const std::int32_t MinPort = 1024;
const std::int32_t MaxPort = 65535;

// The one rule for server ports, shared by the network settings and the
// dispatcher.
bool IsValidPort(std::int32_t port);

} // namespace network

#endif // QUORVANE_CORE_LIB_ISVALIDPORT_H
