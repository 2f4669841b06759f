#ifndef CORE_PROTO_DB2SQL_CAST_H
#define CORE_PROTO_DB2SQL_CAST_H

#include <boost/format.hpp>

#include <locale>
#include <ostream>
#include <string>
#include <type_traits>

// The kinds of literal of the server's SQL dialect (Db2) that clause texts
// are written with.
struct Db2Type
{
    enum TYPE
    {
        RAW = 0,
        INTEGER = 1,
        CHAR = 2,
        VARCHAR = 3,
        BINARY = 4,
        TIME = 5,
        TIMESTAMP = 6
    };
};

namespace db2sql {
// Text handed over by the caller, refused (std::invalid_argument) when it is
// a null pointer or holds a NUL character, which would silently cut the text.
std::string textOf(char const* text);
std::string textOf(std::string const& text);

// Every single quote doubled, so the text cannot end the literal early.
std::string doubledQuotes(std::string const& text);

// The kinds that insert their text unchanged accept only their own form, so
// no quote can reach the statement through them; anything else throws
// std::invalid_argument. Each returns its argument.
std::string const& requireHexDigits(std::string const& text);
std::string const& requireTimeOfDay(std::string const& text);
std::string const& requireTimestamp(std::string const& text);
} // namespace db2sql

// One value written as a literal, ready to be fed into a numbered format:
//   boost::format("%1% = %2%") % "dictionary_user_id"
//       % db2sql_cast<Db2Type::INTEGER>(userId)
// The literal is complete when the constructor returns; the caller's text
// need not outlive it.
template <Db2Type::TYPE Kind>
class db2sql_cast
{
public:
    template <Db2Type::TYPE K = Kind, std::enable_if_t<K == Db2Type::INTEGER, int> = 0>
    explicit db2sql_cast(unsigned int value)
        : m_literal(formatOf("%1%") % value)
    {
    }

    template <Db2Type::TYPE K = Kind, std::enable_if_t<K != Db2Type::INTEGER, int> = 0>
    explicit db2sql_cast(char const* text)
        : m_literal(literalOf(db2sql::textOf(text)))
    {
    }

    template <Db2Type::TYPE K = Kind, std::enable_if_t<K != Db2Type::INTEGER, int> = 0>
    explicit db2sql_cast(std::string const& text)
        : m_literal(literalOf(db2sql::textOf(text)))
    {
    }

    operator std::string() const { return m_literal.str(); }

    friend std::ostream& operator<<(std::ostream& stream, db2sql_cast const& literal)
    {
        return stream << literal.m_literal;
    }

private:
    // The classic locale, so that a program-wide locale with digit grouping
    // can never put separators into an id.
    static boost::format formatOf(char const* pattern) { return boost::format(pattern, std::locale::classic()); }

    static boost::format literalOf(std::string const& text)
    {
        if constexpr (Kind == Db2Type::RAW) {
            return formatOf("%1%") % text;
        } else if constexpr (Kind == Db2Type::CHAR || Kind == Db2Type::VARCHAR) {
            return formatOf("'%1%'") % db2sql::doubledQuotes(text);
        } else if constexpr (Kind == Db2Type::BINARY) {
            return formatOf("BINARY(X'%1%')") % db2sql::requireHexDigits(text);
        } else if constexpr (Kind == Db2Type::TIME) {
            return formatOf("%1%('%2%')") % "TIME" % db2sql::requireTimeOfDay(text);
        } else {
            static_assert(Kind == Db2Type::TIMESTAMP, "unknown literal kind");
            return formatOf("%1%('%2%')") % "TIMESTAMP" % db2sql::requireTimestamp(text);
        }
    }

    boost::format m_literal;
};

namespace db2sql {
// "column = id", the clause that picks the rows of one id.
std::string idEquals(char const* column, unsigned int id);
} // namespace db2sql

#endif // CORE_PROTO_DB2SQL_CAST_H
