#ifndef QUORVANE_CORE_PROXY_TIMESTAMP_H
#define QUORVANE_CORE_PROXY_TIMESTAMP_H

// Timestamp texts of keys: "yyyy-MM-dd hh:mm:ss" and twelve digits of a
// fraction of a second, in UTC.
namespace timestamp {

// The far-future sentinel: a key that never expires, or a key pinned to the
// current version of its document.
constexpr char const Never[] = "9999-12-31 00:00:00.000000000000";

} // namespace timestamp

#endif // QUORVANE_CORE_PROXY_TIMESTAMP_H
