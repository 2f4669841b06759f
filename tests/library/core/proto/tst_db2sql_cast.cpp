/*
 * Checks that db2sql_cast turns values into SQL literal text for DB2: plain digits, quoted strings
 * with inner quotes doubled, hex constants, and TIME and TIMESTAMP expressions. Text that does not
 * fit its kind must raise std::invalid_argument. The kind is a template argument, so the
 * table-driven tests store it as an int and go through literal(), which picks the matching
 * instance. The later tests feed literals to boost::format and to a stream, and check that a
 * literal holds its own text.
 */
#include "core/proto/db2sql_cast.h"

#include <QtTest>

#include <cstring>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>

// Lets QTest columns hold std::string; the macro has to stand outside any namespace and before the
// first use.
Q_DECLARE_METATYPE(std::string)

namespace {
// The literal of one text kind, picked at run time so that the kinds can
// share one table; Text is the constructor's argument type.
template <typename Text>
std::string literal(Db2Type::TYPE kind, Text const& text)
{
    // A template argument must be known at compile time, so each kind needs its own case; the
    // return converts the literal to std::string.
    switch (kind) {
    case Db2Type::RAW:
        return db2sql_cast<Db2Type::RAW>(text);
    case Db2Type::CHAR:
        return db2sql_cast<Db2Type::CHAR>(text);
    case Db2Type::VARCHAR:
        return db2sql_cast<Db2Type::VARCHAR>(text);
    case Db2Type::BINARY:
        return db2sql_cast<Db2Type::BINARY>(text);
    case Db2Type::TIME:
        return db2sql_cast<Db2Type::TIME>(text);
    case Db2Type::TIMESTAMP:
        return db2sql_cast<Db2Type::TIMESTAMP>(text);
    // INTEGER takes a number, not text. The logic_error thrown below is not an invalid_argument,
    // so a wrong kind in a table cannot pass for a refusal.
    case Db2Type::INTEGER:
        break;
    }
    throw std::logic_error("no text kind");
}

// A locale that groups digits in threes, as many national locales do.
struct GroupingPunctuation : std::numpunct<char>
{
    char do_thousands_sep() const override { return ','; }
    // The character's value is the group size, 3, and the last size repeats: 1234567 becomes
    // 1,234,567.
    std::string do_grouping() const override { return "\3"; }
};

// Makes a grouping locale the program's for one scope.
class GlobalGroupingLocale
{
public:
    // std::locale::global returns the locale it replaces, which is kept for the destructor. The
    // new locale owns the facet and deletes it.
    GlobalGroupingLocale()
        : m_previous(std::locale::global(std::locale(std::locale::classic(), new GroupingPunctuation)))
    {
    }
    // Runs also when a failed QCOMPARE returns early, so later tests get the old locale back.
    ~GlobalGroupingLocale() { std::locale::global(m_previous); }
    GlobalGroupingLocale(GlobalGroupingLocale const&) = delete;
    GlobalGroupingLocale& operator=(GlobalGroupingLocale const&) = delete;

private:
    std::locale m_previous;
};

void addKinds()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<std::string>("text");
}
} // namespace

class TestDb2SqlCast : public QObject
{
    Q_OBJECT

private slots:
    void kindValues()
    {
        QCOMPARE(int(Db2Type::RAW), 0);
        QCOMPARE(int(Db2Type::INTEGER), 1);
        QCOMPARE(int(Db2Type::CHAR), 2);
        QCOMPARE(int(Db2Type::VARCHAR), 3);
        QCOMPARE(int(Db2Type::BINARY), 4);
        QCOMPARE(int(Db2Type::TIME), 5);
        QCOMPARE(int(Db2Type::TIMESTAMP), 6);
    }

    void integer_data()
    {
        QTest::addColumn<uint>("value");
        QTest::addColumn<std::string>("expected");
        QTest::newRow("zero") << 0u << std::string("0");
        QTest::newRow("largest") << 4294967295u << std::string("4294967295");
        QTest::newRow("no grouping") << 1234567u << std::string("1234567");
        QTest::newRow("system user bound") << 99999u << std::string("99999");
    }

    void integer()
    {
        QFETCH(uint, value);
        QFETCH(std::string, expected);
        QCOMPARE(std::string(db2sql_cast<Db2Type::INTEGER>(value)), expected);
    }

    void integerIgnoresTheProgramLocale()
    {
        const GlobalGroupingLocale grouping;
        QCOMPARE(std::string(db2sql_cast<Db2Type::INTEGER>(4294967295u)), std::string("4294967295"));
        // boost::format writes numbers in the program's locale, so a bare 100001u would come out
        // as 100,001; the literal goes in as finished text.
        QCOMPARE((boost::format("%1% = %2%") % "user_id" % db2sql_cast<Db2Type::INTEGER>(100001u)).str(),
                 std::string("user_id = 100001"));
    }

    void text_data()
    {
        addKinds();
        QTest::addColumn<std::string>("expected");
        // The streamed types must match the columns: a bare char const* would be stored as a
        // QString, hence the std::string parameters.
        auto const row = [](char const* name, Db2Type::TYPE kind, std::string const& text,
                            std::string const& expected) { QTest::newRow(name) << int(kind) << text << expected; };
        row("raw unchanged", Db2Type::RAW, "user_id IN (1, 2)", "user_id IN (1, 2)");
        row("raw keeps quotes", Db2Type::RAW, "a = 'b'", "a = 'b'");
        row("char O'Brien", Db2Type::CHAR, "O'Brien", "'O''Brien'");
        row("char empty", Db2Type::CHAR, "", "''");
        // The quote is doubled and then enclosed, 2 + 2 = 4 quotes.
        row("char one quote", Db2Type::CHAR, "'", "''''");
        row("char quote run", Db2Type::CHAR, "a''b'", "'a''''b'''");
        // Backslash, percent signs, double quotes and dashes stay as they are; the single quote is
        // what gets doubled.
        row("char only quotes escaped", Db2Type::CHAR, "\\%1% \"x\" --", "'\\%1% \"x\" --'");
        row("varchar O'Brien", Db2Type::VARCHAR, "O'Brien", "'O''Brien'");
        // All four inner quotes are doubled, so the text remains one string and OR is not read as
        // SQL.
        row("varchar injection stays inside", Db2Type::VARCHAR, "x' OR '1'='1", "'x'' OR ''1''=''1'");
        row("varchar utf-8", Db2Type::VARCHAR, "Zo\xC3\xAB's", "'Zo\xC3\xAB''s'");
        row("binary", Db2Type::BINARY, "0A1B", "BINARY(X'0A1B')");
        row("binary lower case", Db2Type::BINARY, "ff00", "BINARY(X'ff00')");
        row("binary empty", Db2Type::BINARY, "", "BINARY(X'')");
        row("time", Db2Type::TIME, "12:00:00", "TIME('12:00:00')");
        row("time midnight", Db2Type::TIME, "00:00:00", "TIME('00:00:00')");
        row("timestamp never", Db2Type::TIMESTAMP, "9999-12-31 00:00:00.000000000000",
            "TIMESTAMP('9999-12-31 00:00:00.000000000000')");
        row("timestamp history start", Db2Type::TIMESTAMP, "1753-01-01 00:00:00.000000000000",
            "TIMESTAMP('1753-01-01 00:00:00.000000000000')");
    }

    void text()
    {
        QFETCH(int, kind);
        QFETCH(std::string, text);
        QFETCH(std::string, expected);
        // Each row goes in as char const* and as std::string, and both must give the same literal.
        QCOMPARE(literal(Db2Type::TYPE(kind), text.c_str()), expected);
        QCOMPARE(literal(Db2Type::TYPE(kind), text), expected);
    }

    void refused_data()
    {
        addKinds();
        auto const row = [](char const* name, Db2Type::TYPE kind, std::string const& text) {
            QTest::newRow(name) << int(kind) << text;
        };
        row("binary quote", Db2Type::BINARY, "0A') OR 1=1 --");
        row("binary non-hex letter", Db2Type::BINARY, "0G");
        row("binary blank", Db2Type::BINARY, "0A 1B");
        // Eight characters, the length of hh:mm:ss, so a length check alone would let it pass; the
        // quote is what rules it out.
        row("time quote", Db2Type::TIME, "12:00:0'");
        row("time too long", Db2Type::TIME, "12:00:00') OR ('1'='1");
        row("time too short", Db2Type::TIME, "12:00");
        row("time letters", Db2Type::TIME, "ab:cd:ef");
        row("time empty", Db2Type::TIME, "");
        row("timestamp quote", Db2Type::TIMESTAMP, "9999-12-31 00:00:00.00000000000'");
        row("timestamp short", Db2Type::TIMESTAMP, "9999-12-31 00:00:00");
        row("timestamp wrong separator", Db2Type::TIMESTAMP, "9999-12-31T00:00:00.000000000000");
        row("timestamp trailing text", Db2Type::TIMESTAMP, "9999-12-31 00:00:00.000000000000') OR 1=1 --");
        row("timestamp empty", Db2Type::TIMESTAMP, "");
    }

    void refused()
    {
        QFETCH(int, kind);
        QFETCH(std::string, text);
        QVERIFY_EXCEPTION_THROWN(literal(Db2Type::TYPE(kind), text.c_str()), std::invalid_argument);
        QVERIFY_EXCEPTION_THROWN(literal(Db2Type::TYPE(kind), text), std::invalid_argument);
    }

    void nulCharacterRefused_data()
    {
        addKinds();
        // The length, 11, is given because a plain char const* would stop at the NUL and leave ab.
        const std::string withNul("ab\0' OR 1=1", 11);
        QTest::newRow("char") << int(Db2Type::CHAR) << withNul;
        QTest::newRow("varchar") << int(Db2Type::VARCHAR) << withNul;
        QTest::newRow("raw") << int(Db2Type::RAW) << withNul;
        // The literal is split because \01 would be read as one octal escape; the 5 counts 0, A,
        // NUL, 1 and B.
        QTest::newRow("binary") << int(Db2Type::BINARY)
                                << std::string("0A\0"
                                               "1B",
                                               5);
    }

    void nulCharacterRefused()
    {
        QFETCH(int, kind);
        QFETCH(std::string, text);
        // Just std::string is tried, since c_str() would hide everything after the NUL.
        QVERIFY_EXCEPTION_THROWN(literal(Db2Type::TYPE(kind), text), std::invalid_argument);
    }

    void nullPointerRefused()
    {
        char const* const none = nullptr;
        // Braces matter: with parentheses the statement would declare a variable named none
        // instead of converting the pointer.
        QVERIFY_EXCEPTION_THROWN(db2sql_cast<Db2Type::VARCHAR>{none}, std::invalid_argument);
        QVERIFY_EXCEPTION_THROWN(db2sql_cast<Db2Type::RAW>{none}, std::invalid_argument);
    }

    void feedsNumberedFormat()
    {
        const std::string condition =
            (boost::format("%1% = %2%") % "dictionary_user_id" % db2sql_cast<Db2Type::INTEGER>(1234u)).str();
        QCOMPARE(condition, std::string("dictionary_user_id = 1234"));

        const std::string twoConditions =
            (boost::format("%1% = %2% AND %3% = %4%") % "message_user_message_id" % db2sql_cast<Db2Type::INTEGER>(7u)
             % "message_user_user_id" % db2sql_cast<Db2Type::INTEGER>(100001u))
                .str();
        QCOMPARE(twoConditions, std::string("message_user_message_id = 7 AND message_user_user_id = 100001"));

        // boost::format reads placeholders in the format string alone, so the %2% inside the
        // argument stays as text.
        const std::string named =
            (boost::format("%1% = %2%") % "user_group_name" % db2sql_cast<Db2Type::VARCHAR>("it's %2%")).str();
        QCOMPARE(named, std::string("user_group_name = 'it''s %2%'"));
    }

    void writesToStream()
    {
        std::ostringstream stream;
        stream << db2sql_cast<Db2Type::TIME>("23:59:59") << ' ' << db2sql_cast<Db2Type::INTEGER>(42u);
        QCOMPARE(stream.str(), std::string("TIME('23:59:59') 42"));
    }

    void callerTextNeedNotOutliveTheLiteral()
    {
        char buffer[] = "O'Brien";
        db2sql_cast<Db2Type::VARCHAR> const name(buffer);
        char hex[] = "0A1B";
        db2sql_cast<Db2Type::BINARY> const bytes(hex);
        // Overwrites all but the closing NUL. A literal that still pointed at the buffer would now
        // give 'xxxxxxx'.
        std::memset(buffer, 'x', sizeof buffer - 1);
        // F is a hex digit, so a late read would show up as FFFF and not as a refusal.
        std::memset(hex, 'F', sizeof hex - 1);
        QCOMPARE(std::string(name), std::string("'O''Brien'"));
        QCOMPARE(std::string(bytes), std::string("BINARY(X'0A1B')"));
    }

    void convertsMoreThanOnce()
    {
        // The object is const, and the first conversion must leave its text in place for the
        // second.
        db2sql_cast<Db2Type::CHAR> const literal("a'b");
        QCOMPARE(std::string(literal), std::string("'a''b'"));
        QCOMPARE(std::string(literal), std::string("'a''b'"));
    }
};

QTEST_APPLESS_MAIN(TestDb2SqlCast)
#include "tst_db2sql_cast.moc"
