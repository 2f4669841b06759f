#ifndef QUORVANE_CORE_PROXY_ACTIVEWORD_H
#define QUORVANE_CORE_PROXY_ACTIVEWORD_H

#include <cstdint>

// Layout of the `active` word of a SecurityDescriptor. The week begins on
// Sunday; bits 20 to 31 carry no meaning.
namespace activeword {

constexpr unsigned ActiveBit = 0;
constexpr unsigned JanuaryBit = 1; // January to December: bits 1 to 12
constexpr unsigned SundayBit = 13; // Sunday to Saturday: bits 13 to 19

constexpr std::uint32_t MonthMask = 0x01FFEu;
constexpr std::uint32_t WeekdayMask = 0xFE000u;
constexpr std::uint32_t MeaningfulMask = 0xFFFFFu;

} // namespace activeword

#endif // QUORVANE_CORE_PROXY_ACTIVEWORD_H
