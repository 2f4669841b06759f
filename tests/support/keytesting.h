#ifndef QUORVANE_TESTS_SUPPORT_KEYTESTING_H
#define QUORVANE_TESTS_SUPPORT_KEYTESTING_H

#include "network/cryptographer.h"

#include "securitydescriptor.pb.h"

#include <QtGlobal>

#include <string>

// Keys as the tests of opening through keys build them, judged at one fixed
// moment with the computer's clock on UTC, and the requests they send as the
// loopback server records them.
namespace keytesting {

// Wednesday 15 July 2026, noon.
constexpr char const* Now = "2026-07-15 12:00:00";

// A descriptor that lets its key be used at Now: every month and weekday, no
// hours, no session limit, never expires, every permission granted.
inline SecurityDescriptor UsableDescriptor()
{
    SecurityDescriptor descriptor;
    descriptor.set_active(0xFFFFF);
    descriptor.set_active_from("00:00:00");
    descriptor.set_active_to("00:00:00");
    descriptor.set_active_region("");
    descriptor.set_permissions(0xFFF);
    descriptor.set_session_duration(0);
    descriptor.set_expiration_date("9999-12-31 00:00:00.000000000000");
    return descriptor;
}

// A passcode stored as the owner's client stores it on the key.
inline std::string EncodedPasscode(std::string const& digits)
{
    Cryptographer const* const cryptographer = TheCryptographer::instance();
    return cryptographer->encodePassword(cryptographer->hashPassword(digits));
}

template <typename Record>
Record Parsed(std::string const& bytes)
{
    Record record;
    if (!record.ParseFromString(bytes)) {
        qWarning("A recorded request does not parse.");
    }
    return record;
}

} // namespace keytesting

#endif
