/*
 * Reads and changes single bits or masked groups of a 32-bit word, returning the new word by
 * value.
 */
#include "core/proxy/bitword.h"

#include <stdexcept>

namespace bitword {

namespace {

constexpr unsigned WordSize = 32;

} // namespace

bool TestBit(std::uint32_t word, unsigned index)
{
    // Shifting a 32-bit value by 32 or more is undefined, so the check must precede the shift.
    if (index >= WordSize) {
        throw std::out_of_range("bitset test argument out of range");
    }
    return ((word >> index) & 1u) != 0;
}

std::uint32_t SetBit(std::uint32_t word, unsigned index, bool value)
{
    if (index >= WordSize) {
        throw std::out_of_range("bitset set argument out of range");
    }
    const std::uint32_t mask = std::uint32_t{1} << index;
    return value ? (word | mask) : (word & ~mask);
}

std::uint32_t CopyBits(std::uint32_t word, std::uint32_t source, std::uint32_t mask)
{
    // Word 0xF0, source 0x3C and mask 0x0F give 0xFC.
    return (word & ~mask) | (source & mask);
}

} // namespace bitword
