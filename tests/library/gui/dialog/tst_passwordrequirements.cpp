/*
 * Checks how PasswordRequirements judges a password, first through a table of passwords with the
 * expected verdict for each rule, then through a sweep over printable ASCII. A password is
 * acceptable in the table when it has six characters or more and meets at least three of the four
 * optional rules. The sweep derives the set of symbols from Qt's character classes instead of
 * repeating a literal list.
 */
#include "gui/dialog/passwordrequirements.h"

#include <QtTest>

class TestPasswordRequirements : public QObject
{
    Q_OBJECT

private slots:
    void judgesEachRule_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("length");
        QTest::addColumn<bool>("lowercase");
        QTest::addColumn<bool>("uppercase");
        QTest::addColumn<bool>("digit");
        QTest::addColumn<bool>("symbol");
        QTest::addColumn<int>("optionalMet");
        QTest::addColumn<bool>("acceptable");

        QTest::newRow("empty") << "" << false << false << false << false << false << 0 << false;
        // Meets the four optional rules but has five characters, so length alone turns it down.
        QTest::newRow("five characters") << "aB1!x" << false << true << true << true << true << 4 << false;
        QTest::newRow("six lowercase and digits") << "abc123" << true << true << false << true << false << 2 << false;
        QTest::newRow("all four") << "aB1!xy" << true << true << true << true << true << 4 << true;
        QTest::newRow("no symbol") << "Abcdef12" << true << true << true << true << false << 3 << true;
        QTest::newRow("no digit") << "Abcdef#" << true << true << true << false << true << 3 << true;
        QTest::newRow("quotes are no symbols") << "ab\"'cd12" << true << true << false << true << false << 2 << false;
        // Seven characters, of which only the digit counts: the umlauts are letters to Unicode but
        // not to these rules.
        QTest::newRow("letters beyond ASCII")
            << QString::fromUtf8("äöüÄÖÜ1") << true << false << false << true << false << 1 << false;
        QTest::newRow("blank is no symbol") << "ab cd 12" << true << true << false << true << false << 2 << false;
        // Four characters take eight bytes in UTF-8, so counting bytes would wrongly satisfy the
        // length rule.
        QTest::newRow("characters, not bytes")
            << QString::fromUtf8("éééé") << false << false << false << false << false << 0 << false;
    }

    void judgesEachRule()
    {
        QFETCH(QString, password);
        QFETCH(bool, length);
        QFETCH(bool, lowercase);
        QFETCH(bool, uppercase);
        QFETCH(bool, digit);
        QFETCH(bool, symbol);
        QFETCH(int, optionalMet);
        QFETCH(bool, acceptable);

        const PasswordRequirements requirements(password);
        QCOMPARE(requirements.hasLength(), length);
        QCOMPARE(requirements.hasLowercase(), lowercase);
        QCOMPARE(requirements.hasUppercase(), uppercase);
        QCOMPARE(requirements.hasDigit(), digit);
        QCOMPARE(requirements.hasSymbol(), symbol);
        QCOMPARE(requirements.optionalRequirementsMet(), optionalMet);
        QCOMPARE(requirements.isAcceptable(), acceptable);
    }

    // Every printable ASCII punctuation character but the two quotes.
    void theThirtySymbols()
    {
        // Qt files signs such as + and $ under symbols, not punctuation, so both classes are
        // asked; 32 characters less two quotes leaves 30.
        QString expected;
        for (int code = 33; code <= 126; ++code) {
            const QChar c(code);
            if (c.isPunct() || c.isSymbol()) {
                if (c != '"' && c != '\'') {
                    expected += c;
                }
            }
        }
        QCOMPARE(expected.size(), 30);
        // Comparing strings fixes the order too: ascending character code.
        QCOMPARE(PasswordRequirements::symbols(), expected);

        // Starts at 32 to include the blank, which must not count.
        for (int code = 32; code <= 126; ++code) {
            const QChar c(code);
            QCOMPARE(PasswordRequirements(QString(c)).hasSymbol(), expected.contains(c));
        }
    }
};

QTEST_APPLESS_MAIN(TestPasswordRequirements)
#include "tst_passwordrequirements.moc"
