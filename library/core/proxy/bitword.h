#ifndef QUORVANE_CORE_PROXY_BITWORD_H
#define QUORVANE_CORE_PROXY_BITWORD_H

#include <cstdint>

// The permission, property, audit, action and active words of keys and
// messages are sets of 32 bits addressed by index. An index outside the word
// is refused with std::out_of_range before anything is read or written; the
// texts are fixed so that every platform reports the same words.
namespace bitword {

bool TestBit(std::uint32_t word, unsigned index);

// The word with one bit set (value true) or cleared; the other 31 bits stay.
std::uint32_t SetBit(std::uint32_t word, unsigned index, bool value);

// Bits `mask` of the word replaced by the same bits of `source`.
std::uint32_t CopyBits(std::uint32_t word, std::uint32_t source, std::uint32_t mask);

} // namespace bitword

#endif // QUORVANE_CORE_PROXY_BITWORD_H
