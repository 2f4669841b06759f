/*
 * Checks SpellChecker, which wraps a Hunspell engine and keeps a set of dictionary entries beside
 * it. The tests name a small dictionary and affix file, call reset() and then work with the engine
 * from getSpellChecker(). That order is needed, as there is no engine before the first reset(). A
 * reset throws away added words and entries, and the files are read only when the engine is next
 * asked for.
 */
#include "gui/lib/spellchecker.h"

#include <QtTest>

#include <hunspell.hxx>

#include <algorithm>

class TestSpellChecker : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void noEngineBeforeFirstReset();
    void engineChecksAgainstTheFiles_data();
    void engineChecksAgainstTheFiles();
    void suggestsDictionaryWords();
    void resetForgetsAddedWordsAndEntries();
    void filesAreAskedForWhenTheEngineIsBuilt();
    void firstEntryForAWordWins();
    void entriesDifferingInCaseAreKept();

private:
    void resetWithFixture();

    std::unique_ptr<SpellChecker> m_spellChecker;
};

// Each test, and each data row, gets a new checker that has never been reset.
void TestSpellChecker::init()
{
    m_spellChecker = std::make_unique<SpellChecker>();
}

// Both files are named before reset(). Their paths go through encodeName() because the engine
// opens them by their names in the file system's encoding.
void TestSpellChecker::resetWithFixture()
{
    m_spellChecker->setDictionaryFile(QFile::encodeName(QFINDTESTDATA("fixtures/tiny.dic")).toStdString());
    m_spellChecker->setAffixFile(QFile::encodeName(QFINDTESTDATA("fixtures/tiny.aff")).toStdString());
    m_spellChecker->reset();
}

void TestSpellChecker::noEngineBeforeFirstReset()
{
    QVERIFY(!m_spellChecker->getSpellChecker());
    QVERIFY(m_spellChecker->getDictionaryEntries().isEmpty());
}

void TestSpellChecker::engineChecksAgainstTheFiles_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("correct");
    QTest::newRow("known") << "hello" << true;
    // The word is handed over as UTF-8, so this passes only if the engine takes the dictionary's
    // words in that encoding too.
    QTest::newRow("known UTF-8") << "über" << true;
    QTest::newRow("misspelled") << "wrold" << false;
    QTest::newRow("unknown") << "quorvane" << false;
}

void TestSpellChecker::engineChecksAgainstTheFiles()
{
    QFETCH(QString, word);
    QFETCH(bool, correct);
    resetWithFixture();
    QCOMPARE(m_spellChecker->getSpellChecker()->spell(word.toStdString()), correct);
}

void TestSpellChecker::suggestsDictionaryWords()
{
    resetWithFixture();
    const std::vector<std::string> suggestions = m_spellChecker->getSpellChecker()->suggest(std::string("wrold"));
    QVERIFY(std::find(suggestions.cbegin(), suggestions.cend(), "world") != suggestions.cend());
}

// "quorvane" is not in the fixture, as the row "unknown" shows, so the engine accepts it only
// through add().
void TestSpellChecker::resetForgetsAddedWordsAndEntries()
{
    resetWithFixture();
    m_spellChecker->getSpellChecker()->add(std::string("quorvane"));
    m_spellChecker->addDictionaryEntry(DictionaryEntry("quorvane", "", DictionaryEntry::DefaultAccess));
    QVERIFY(m_spellChecker->getSpellChecker()->spell(std::string("quorvane")));

    m_spellChecker->reset();

    QVERIFY(!m_spellChecker->getSpellChecker()->spell(std::string("quorvane")));
    // Tells a freshly loaded engine from an empty one, which would also reject "quorvane".
    QVERIFY(m_spellChecker->getSpellChecker()->spell(std::string("zebra")));
    QVERIFY(m_spellChecker->getDictionaryEntries().isEmpty());
}

// The file names can be given as functions, and these are called as late as possible: not by
// reset() but by the first getSpellChecker() after it.
void TestSpellChecker::filesAreAskedForWhenTheEngineIsBuilt()
{
    // Counts the calls for the dictionary file; the lambda refers to this variable, so it must
    // outlive the checker's use of it.
    int asked = 0;
    m_spellChecker->setDictionaryFile([&asked] {
        ++asked;
        return QFile::encodeName(QFINDTESTDATA("fixtures/tiny.dic")).toStdString();
    });
    m_spellChecker->setAffixFile([] { return QFile::encodeName(QFINDTESTDATA("fixtures/tiny.aff")).toStdString(); });
    m_spellChecker->reset();
    QCOMPARE(asked, 0);

    QVERIFY(m_spellChecker->getSpellChecker()->spell(std::string("zebra")));
    // The second request gets the engine already built, so the count stays at 1.
    QVERIFY(m_spellChecker->getSpellChecker());
    QCOMPARE(asked, 1);

    // A reset only drops the engine. The next request builds it again and asks for the file a
    // second time, giving 2.
    m_spellChecker->reset();
    QCOMPARE(asked, 1);
    QVERIFY(m_spellChecker->getSpellChecker()->spell(std::string("zebra")));
    QCOMPARE(asked, 2);
}

// Entries are told apart by their word and not by their definition, so adding a word again neither
// replaces nor updates the first entry.
void TestSpellChecker::firstEntryForAWordWins()
{
    m_spellChecker->addDictionaryEntry(DictionaryEntry("word", "first", DictionaryEntry::DefaultAccess));
    m_spellChecker->addDictionaryEntry(DictionaryEntry("word", "second", DictionaryEntry::DefaultAccess));
    QSet<DictionaryEntry> const& entries = m_spellChecker->getDictionaryEntries();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.begin()->getDefinition(), std::string("first"));
}

// The word is compared with regard to case, so "word" and "Word" are two entries.
void TestSpellChecker::entriesDifferingInCaseAreKept()
{
    m_spellChecker->addDictionaryEntry(DictionaryEntry("word", "", DictionaryEntry::DefaultAccess));
    m_spellChecker->addDictionaryEntry(DictionaryEntry("Word", "", DictionaryEntry::DefaultAccess));
    QCOMPARE(m_spellChecker->getDictionaryEntries().size(), 2);
}

QTEST_APPLESS_MAIN(TestSpellChecker)
#include "tst_spellchecker.moc"
