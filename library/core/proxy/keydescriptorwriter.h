#ifndef QUORVANE_CORE_PROXY_KEYDESCRIPTORWRITER_H
#define QUORVANE_CORE_PROXY_KEYDESCRIPTORWRITER_H

#include "core/proxy/activeword.h"
#include "core/proxy/bitword.h"

#include "securitydescriptor.pb.h"

#include <cstdint>
#include <string>

// The setters that document keys and folder keys share: everything a key
// carries in its SecurityDescriptor. `Derived` gives the key's descriptor for
// reading through `securityDescriptor()` and for writing through
// `mutableSecurityDescriptor()`, which attaches an empty descriptor to a key
// that has none. Every setter marks the field it writes present, so it goes
// on the wire even when it holds 0 or the empty text.
template <class Derived, class Proxy>
class KeyDescriptorWriter
{
public:
    void setActive(bool value) { setActiveBit(activeword::ActiveBit, value); }

    void setActiveOnSunday(bool value) { setActiveBit(activeword::SundayBit, value); }
    void setActiveOnMonday(bool value) { setActiveBit(activeword::SundayBit + 1, value); }
    void setActiveOnTuesday(bool value) { setActiveBit(activeword::SundayBit + 2, value); }
    void setActiveOnWednesday(bool value) { setActiveBit(activeword::SundayBit + 3, value); }
    void setActiveOnThursday(bool value) { setActiveBit(activeword::SundayBit + 4, value); }
    void setActiveOnFriday(bool value) { setActiveBit(activeword::SundayBit + 5, value); }
    void setActiveOnSaturday(bool value) { setActiveBit(activeword::SundayBit + 6, value); }

    void setActiveDuringJanuary(bool value) { setActiveBit(activeword::JanuaryBit, value); }
    void setActiveDuringFebruary(bool value) { setActiveBit(activeword::JanuaryBit + 1, value); }
    void setActiveDuringMarch(bool value) { setActiveBit(activeword::JanuaryBit + 2, value); }
    void setActiveDuringApril(bool value) { setActiveBit(activeword::JanuaryBit + 3, value); }
    void setActiveDuringMay(bool value) { setActiveBit(activeword::JanuaryBit + 4, value); }
    void setActiveDuringJune(bool value) { setActiveBit(activeword::JanuaryBit + 5, value); }
    void setActiveDuringJuly(bool value) { setActiveBit(activeword::JanuaryBit + 6, value); }
    void setActiveDuringAugust(bool value) { setActiveBit(activeword::JanuaryBit + 7, value); }
    void setActiveDuringSeptember(bool value) { setActiveBit(activeword::JanuaryBit + 8, value); }
    void setActiveDuringOctober(bool value) { setActiveBit(activeword::JanuaryBit + 9, value); }
    void setActiveDuringNovember(bool value) { setActiveBit(activeword::JanuaryBit + 10, value); }
    void setActiveDuringDecember(bool value) { setActiveBit(activeword::JanuaryBit + 11, value); }

    void setActiveFrom(std::string const& time) { mutableDescriptor().set_active_from(time); }
    void setActiveTo(std::string const& time) { mutableDescriptor().set_active_to(time); }
    void setActiveRegion(std::string const& region) { mutableDescriptor().set_active_region(region); }
    void setPassword(std::string const& encoded) { mutableDescriptor().set_password(encoded); }
    void setSessionDuration(unsigned seconds) { mutableDescriptor().set_session_duration(seconds); }
    void setExpirationDate(std::string const& timestamp) { mutableDescriptor().set_expiration_date(timestamp); }

    void setPermission(typename Proxy::Permission n, bool value)
    {
        const std::uint32_t word = bitword::SetBit(descriptor().permissions(), n, value);
        mutableDescriptor().set_permissions(word);
    }
    void setAudit(typename Proxy::Audit n, bool value)
    {
        const std::uint32_t word = bitword::SetBit(descriptor().audits(), n, value);
        mutableDescriptor().set_audits(word);
    }
    void setExpirationAction(typename Proxy::Action n, bool value)
    {
        const std::uint32_t word = bitword::SetBit(descriptor().expiration_action(), n, value);
        mutableDescriptor().set_expiration_action(word);
    }

protected:
    KeyDescriptorWriter() = default;
    ~KeyDescriptorWriter() = default;

    // Copies the settings of a grant that are present in `source`: the
    // meaningful active bits, hours, region, passcode, the permission bits of
    // `permissionMask`, session length and expiration date. Bits outside the
    // masks keep their values; a field absent in the source is left alone, so
    // a source without any of them attaches no descriptor to this key.
    // Audits, session date and expiration action are never copied.
    void copyDescriptorSettings(SecurityDescriptor const& source, std::uint32_t permissionMask)
    {
        if (source.has_active()) {
            mutableDescriptor().set_active(
                bitword::CopyBits(descriptor().active(), source.active(), activeword::MeaningfulMask));
        }
        if (source.has_active_from()) {
            setActiveFrom(source.active_from());
        }
        if (source.has_active_to()) {
            setActiveTo(source.active_to());
        }
        if (source.has_active_region()) {
            setActiveRegion(source.active_region());
        }
        if (source.has_password()) {
            setPassword(source.password());
        }
        if (source.has_permissions()) {
            mutableDescriptor().set_permissions(
                bitword::CopyBits(descriptor().permissions(), source.permissions(), permissionMask));
        }
        if (source.has_session_duration()) {
            setSessionDuration(source.session_duration());
        }
        if (source.has_expiration_date()) {
            setExpirationDate(source.expiration_date());
        }
    }

private:
    SecurityDescriptor const& descriptor() const { return static_cast<Derived const&>(*this).securityDescriptor(); }
    SecurityDescriptor& mutableDescriptor() { return static_cast<Derived&>(*this).mutableSecurityDescriptor(); }

    // The index is tested before the descriptor is touched, so a bad index
    // leaves a key without descriptor without one.
    void setActiveBit(unsigned n, bool value)
    {
        const std::uint32_t word = bitword::SetBit(descriptor().active(), n, value);
        mutableDescriptor().set_active(word);
    }
};

#endif // QUORVANE_CORE_PROXY_KEYDESCRIPTORWRITER_H
