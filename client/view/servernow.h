#ifndef QUORVANE_CLIENT_VIEW_SERVERNOW_H
#define QUORVANE_CLIENT_VIEW_SERVERNOW_H

// The server's present moment in UTC, as SQL, against which the expiration
// dates of keys are compared.
inline constexpr char ServerNowUtc[] = "CURRENT_TIMESTAMP - CURRENT_TIMEZONE";

#endif
