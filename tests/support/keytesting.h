#ifndef QUORVANE_TESTS_SUPPORT_KEYTESTING_H
#define QUORVANE_TESTS_SUPPORT_KEYTESTING_H

#include "network/cryptographer.h"

#include "securitydescriptor.pb.h"

#include <QStringView>
#include <QtGlobal>

#include <cstddef>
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

// Passcodes looked for in memory once they are typed, and the shortest run
// of one that counts as found (support/heapwatch). Passcodes are digits,
// and memory holds many digits: times, dates, ids. A run of sixteen
// consecutive digits of these, at one distance, is one sixteen-digit number
// in particular, which chance writes in a given place once in 10^16; with
// no digit again within four of itself and no three in a step, the runs
// look like no date, count or pattern a program writes. Shorter runs may be
// left by chance; the leaks looked for (each digit's string, the display's
// texts, the copies made to hash it) hold all of it.
constexpr QStringView TypedPasscode = u"13925708239146538021964703195624";
constexpr QStringView OtherTypedPasscode = u"80941528971208513209146297162947";
constexpr std::size_t TypedPasscodeRun = 16;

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
