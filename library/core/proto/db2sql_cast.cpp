#include "core/proto/db2sql_cast.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace db2sql
{
namespace
{
bool isDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// True when text has the shape of pattern, where '9' stands for any decimal
// digit and every other character for itself.
bool hasShape(const std::string& text, const std::string& pattern)
{
    return text.size() == pattern.size()
        && std::equal(text.begin(), text.end(), pattern.begin(), [](char c, char p) {
               return p == '9' ? isDigit(c) : c == p;
           });
}

const std::string& requireShape(const std::string& text, const std::string& pattern,
                                const char* what)
{
    if (!hasShape(text, pattern)) {
        throw std::invalid_argument(std::string("db2sql_cast: not a ") + what);
    }
    return text;
}
} // namespace

std::string textOf(const char* text)
{
    if (text == nullptr) {
        throw std::invalid_argument("db2sql_cast: null text");
    }
    return text;
}

std::string textOf(const std::string& text)
{
    if (text.find('\0') != std::string::npos) {
        throw std::invalid_argument("db2sql_cast: text holds a NUL character");
    }
    return text;
}

std::string doubledQuotes(const std::string& text)
{
    std::string doubled;
    doubled.reserve(text.size());
    for (const char c : text) {
        doubled += c;
        if (c == '\'') {
            doubled += '\'';
        }
    }
    return doubled;
}

const std::string& requireHexDigits(const std::string& text)
{
    const bool hex = std::all_of(text.begin(), text.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) != 0;
    });
    if (!hex) {
        throw std::invalid_argument("db2sql_cast: not hexadecimal digits");
    }
    return text;
}

const std::string& requireTimeOfDay(const std::string& text)
{
    return requireShape(text, "99:99:99", "time of day");
}

const std::string& requireTimestamp(const std::string& text)
{
    return requireShape(text, "9999-99-99 99:99:99.999999999999", "timestamp");
}
} // namespace db2sql
