/*
 * Splits a text at its separators and measures each part, so that overlong parts are turned away
 * before a parser sees them. Only lengths are judged: an empty text passes, and so does "99:99".
 */
#include "core/lib/datetimetext.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace datetimetext {

namespace {

constexpr std::size_t LongestPart = 4;
constexpr std::size_t LongestFraction = 12;

bool IsSeparator(char c)
{
    return std::string_view(" -/,.:").find(c) != std::string_view::npos;
}

} // namespace

bool HasReadableParts(std::string const& text)
{
    // Set by the first ':' and kept to the end: in "10:30:00.123456" the six digits pass as a
    // fraction, while in "1.23456" five digits after the '.' are too many.
    bool afterTime = false;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = start;
        while (end < text.size() && !IsSeparator(text[end])) {
            ++end;
        }
        std::size_t const length = end - start;
        bool const fraction = afterTime && start > 0 && text[start - 1] == '.';
        bool const digits = std::all_of(text.begin() + start, text.begin() + end,
                                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
        if (length > (fraction && digits ? LongestFraction : LongestPart)) {
            return false;
        }
        if (end < text.size() && text[end] == ':') {
            afterTime = true;
        }
        // Steps over the separator; after the last part it lands beyond the size, which ends the
        // loop.
        start = end + 1;
    }
    return true;
}

void RequireReadableParts(std::string const& text)
{
    if (!HasReadableParts(text)) {
        throw std::invalid_argument("not a date or time");
    }
}

std::string Printable(std::string text)
{
    for (char& c : text) {
        if (std::iscntrl(static_cast<unsigned char>(c))) {
            c = '?';
        }
    }
    return text;
}

} // namespace datetimetext
