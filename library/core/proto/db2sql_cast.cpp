/*
 * Checks and escapes the texts that db2sql_cast puts into SQL literals. Text first passes textOf,
 * then the check or quoting of its literal kind, and a refusal is thrown before a literal exists.
 * The require functions return a reference to their argument, so that argument must outlive the
 * use of the result.
 */
#include "core/proto/db2sql_cast.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace db2sql {
namespace {
bool isDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// True when text has the shape of pattern, where '9' stands for any decimal
// digit and every other character for itself.
bool hasShape(std::string const& text, std::string const& pattern)
{
    // The sizes are compared first, because std::equal would otherwise read past the end of a
    // shorter pattern.
    return text.size() == pattern.size() && std::equal(text.begin(), text.end(), pattern.begin(), [](char c, char p) {
               return p == '9' ? isDigit(c) : c == p;
           });
}

std::string const& requireShape(std::string const& text, std::string const& pattern, char const* what)
{
    // Only the shape counts, not the range: "29:75:00" matches "99:99:99".
    if (!hasShape(text, pattern)) {
        throw std::invalid_argument(std::string("db2sql_cast: not a ") + what);
    }
    return text;
}
} // namespace

std::string textOf(char const* text)
{
    if (text == nullptr) {
        throw std::invalid_argument("db2sql_cast: null text");
    }
    return text;
}

std::string textOf(std::string const& text)
{
    if (text.find('\0') != std::string::npos) {
        throw std::invalid_argument("db2sql_cast: text holds a NUL character");
    }
    return text;
}

std::string doubledQuotes(std::string const& text)
{
    std::string doubled;
    doubled.reserve(text.size());
    for (char const c : text) {
        doubled += c;
        // "it's" becomes "it''s", which SQL reads back as one quote.
        if (c == '\'') {
            doubled += '\'';
        }
    }
    return doubled;
}

std::string const& requireHexDigits(std::string const& text)
{
    bool const hex =
        std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    if (!hex) {
        throw std::invalid_argument("db2sql_cast: not hexadecimal digits");
    }
    return text;
}

std::string const& requireTimeOfDay(std::string const& text)
{
    return requireShape(text, "99:99:99", "time of day");
}

std::string const& requireTimestamp(std::string const& text)
{
    return requireShape(text, "9999-99-99 99:99:99.999999999999", "timestamp");
}
} // namespace db2sql

std::string db2sql::idEquals(char const* column, unsigned int id)
{
    // The column goes in unchanged, the id as finished text: "folder_id" and 1234 give "folder_id
    // = 1234" whatever the global locale.
    return (boost::format("%1% = %2%") % db2sql::textOf(column) % db2sql_cast<Db2Type::INTEGER>(id)).str();
}
