#ifndef QUORVANE_CORE_PROXY_KEYDESCRIPTORREADER_H
#define QUORVANE_CORE_PROXY_KEYDESCRIPTORREADER_H

#include "core/proxy/activeword.h"
#include "core/proxy/bitword.h"
#include "core/proxy/displaytext.h"

#include "securitydescriptor.pb.h"

#include <cstdint>
#include <string>

// The getters that document keys and folder keys share: everything a key
// carries in its SecurityDescriptor. `Derived` gives the key's descriptor
// through `securityDescriptor()` (the record type's default instance when the
// key has none, so every word reads 0 and every text empty); `Proxy` names the
// key's bits.
template <class Derived, class Proxy>
class KeyDescriptorReader
{
public:
    bool active() const { return activeBit(activeword::ActiveBit); }

    bool activeOnSunday() const { return activeBit(activeword::SundayBit); }
    bool activeOnMonday() const { return activeBit(activeword::SundayBit + 1); }
    bool activeOnTuesday() const { return activeBit(activeword::SundayBit + 2); }
    bool activeOnWednesday() const { return activeBit(activeword::SundayBit + 3); }
    bool activeOnThursday() const { return activeBit(activeword::SundayBit + 4); }
    bool activeOnFriday() const { return activeBit(activeword::SundayBit + 5); }
    bool activeOnSaturday() const { return activeBit(activeword::SundayBit + 6); }

    bool activeDuringJanuary() const { return activeBit(activeword::JanuaryBit); }
    bool activeDuringFebruary() const { return activeBit(activeword::JanuaryBit + 1); }
    bool activeDuringMarch() const { return activeBit(activeword::JanuaryBit + 2); }
    bool activeDuringApril() const { return activeBit(activeword::JanuaryBit + 3); }
    bool activeDuringMay() const { return activeBit(activeword::JanuaryBit + 4); }
    bool activeDuringJune() const { return activeBit(activeword::JanuaryBit + 5); }
    bool activeDuringJuly() const { return activeBit(activeword::JanuaryBit + 6); }
    bool activeDuringAugust() const { return activeBit(activeword::JanuaryBit + 7); }
    bool activeDuringSeptember() const { return activeBit(activeword::JanuaryBit + 8); }
    bool activeDuringOctober() const { return activeBit(activeword::JanuaryBit + 9); }
    bool activeDuringNovember() const { return activeBit(activeword::JanuaryBit + 10); }
    bool activeDuringDecember() const { return activeBit(activeword::JanuaryBit + 11); }

    // Active on at least one weekday, or in at least one month; the active
    // bit itself plays no part.
    bool activeDuringWeek() const { return (descriptor().active() & activeword::WeekdayMask) != 0; }
    bool activeDuringYear() const { return (descriptor().active() & activeword::MonthMask) != 0; }

    std::string activeFrom() const { return descriptor().active_from(); }
    std::string activeTo() const { return descriptor().active_to(); }
    std::string activeRegion() const { return descriptor().active_region(); }
    std::string activeHoursDisplay() const
    {
        return displaytext::ActiveHours(descriptor().active_from(), descriptor().active_to());
    }

    std::string sessionDate() const { return descriptor().session_date(); }
    unsigned sessionDuration() const { return descriptor().session_duration(); }
    std::string sessionDurationDisplay() const { return displaytext::SessionDuration(descriptor().session_duration()); }

    std::string expirationDate() const { return descriptor().expiration_date(); }
    std::string password() const { return descriptor().password(); }

    bool permission(typename Proxy::Permission n) const { return bitword::TestBit(descriptor().permissions(), n); }
    bool audit(typename Proxy::Audit n) const { return bitword::TestBit(descriptor().audits(), n); }
    bool expirationAction(typename Proxy::Action n) const
    {
        return bitword::TestBit(descriptor().expiration_action(), n);
    }

protected:
    KeyDescriptorReader() = default;
    ~KeyDescriptorReader() = default;

    // True when the two keys grant the same: the meaningful active bits, the
    // hours and their region, session length, expiration date, passcode and
    // the meaningful permission bits. Audits, session date and expiration
    // action are not settings of the grant and are not compared.
    bool sameDescriptorSettings(KeyDescriptorReader const& other, std::uint32_t permissionMask) const
    {
        SecurityDescriptor const& lhs = descriptor();
        SecurityDescriptor const& rhs = other.descriptor();
        return (lhs.active() & activeword::MeaningfulMask) == (rhs.active() & activeword::MeaningfulMask)
            && lhs.active_from() == rhs.active_from() && lhs.active_to() == rhs.active_to()
            && lhs.active_region() == rhs.active_region() && lhs.session_duration() == rhs.session_duration()
            && lhs.expiration_date() == rhs.expiration_date() && lhs.password() == rhs.password()
            && (lhs.permissions() & permissionMask) == (rhs.permissions() & permissionMask);
    }

private:
    SecurityDescriptor const& descriptor() const { return static_cast<Derived const&>(*this).securityDescriptor(); }

    bool activeBit(unsigned n) const { return bitword::TestBit(descriptor().active(), n); }
};

#endif // QUORVANE_CORE_PROXY_KEYDESCRIPTORREADER_H
