#ifndef QUORVANE_CORE_PROXY_KEYCONDITION_H
#define QUORVANE_CORE_PROXY_KEYCONDITION_H

// Bits of a key's condition word: each names one reason why the key cannot be
// used at the moment it was judged. A key is usable when no bit other than
// SessionElapsed is set.
enum KeyCondition : unsigned
{
    NotActive = 0x01, // the key's active bit is clear
    NotActiveMonth = 0x02, // not active in the current local month
    NotActiveDay = 0x04, // not active on the current local weekday
    NotActiveNow = 0x08, // outside the active hours in the key's region
    SessionElapsed = 0x10, // the key's session has run out
    HasExpiredDate = 0x20, // the expiration date (UTC) has come
    ViewPermissionDenied = 0x40 // the key does not grant viewing
};

// The conditions that keep a key out of use: a key whose session has run out
// is still offered, and opens again.
constexpr unsigned UnusableKeyConditions =
    NotActive | NotActiveMonth | NotActiveDay | NotActiveNow | HasExpiredDate | ViewPermissionDenied;

#endif // QUORVANE_CORE_PROXY_KEYCONDITION_H
