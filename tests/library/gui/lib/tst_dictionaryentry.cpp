/*
 * Checks that a DictionaryEntry is identified by its word and that it converts into a Dictionary
 * record. Equality, hash and membership in a QSet are tested together, since the set relies on the
 * other two. Two tests take their cases from a _data function, which Qt Test calls first to fill
 * the rows; the column names and types there have to match the QFETCH lines of the test.
 */
#include "gui/lib/dictionaryentry.h"

#include <QSet>
#include <QtTest>

class TestDictionaryEntry : public QObject
{
    Q_OBJECT

private slots:
    void equalityComparesWordsOnly_data();
    void equalityComparesWordsOnly();
    void setOfEntriesHoldsOneEntryPerWord();
    void convertsToRecord_data();
    void convertsToRecord();
};

void TestDictionaryEntry::equalityComparesWordsOnly_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("definition");
    QTest::addColumn<uint>("access");
    QTest::addColumn<bool>("equal");
    QTest::newRow("same word, other definition and access") << "colour"
                                                            << "British" << 7u << true;
    QTest::newRow("other letter case") << "Colour"
                                       << "" << 0u << false;
    QTest::newRow("other word") << "color"
                                << "" << 0u << false;
}

void TestDictionaryEntry::equalityComparesWordsOnly()
{
    QFETCH(QString, word);
    QFETCH(QString, definition);
    // Access travels as a plain uint, a type Qt's test table knows without a declaration, and is
    // cast back to the enum below.
    QFETCH(uint, access);
    QFETCH(bool, equal);
    const DictionaryEntry entry("colour", "", DictionaryEntry::DefaultAccess);
    const DictionaryEntry other(word.toStdString(), definition.toStdString(),
                                static_cast<DictionaryEntry::Access>(access));
    QCOMPARE(entry == other, equal);
    QCOMPARE(entry != other, !equal);
    // Hashes are compared just for equal entries, because unequal ones may collide. Both calls
    // need the same seed, as the result depends on it.
    if (equal) {
        QCOMPARE(qHash(entry, 17), qHash(other, 17));
    }
}

void TestDictionaryEntry::setOfEntriesHoldsOneEntryPerWord()
{
    QSet<DictionaryEntry> entries;
    entries.insert(DictionaryEntry("word", "first", DictionaryEntry::DefaultAccess));
    entries.insert(DictionaryEntry("word", "second", DictionaryEntry::DefaultAccess));
    entries.insert(DictionaryEntry("Word", "", DictionaryEntry::DefaultAccess));
    // Three inserts leave two entries: the second "word" meets an equal one despite its other
    // definition, while "Word" differs by case.
    QCOMPARE(entries.size(), 2);
}

void TestDictionaryEntry::convertsToRecord_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("definition");
    QTest::addColumn<uint>("access");
    QTest::newRow("without definition") << "Quorvane"
                                        << "" << 0u;
    QTest::newRow("with definition") << "Brantoria"
                                     << "the vendor" << 0u;
    // toStdString() encodes as UTF-8, so the 8 letters of this word become 10 bytes in the record.
    QTest::newRow("UTF-8 and other access") << "Ångström"
                                            << "unit ü" << 3u;
}

void TestDictionaryEntry::convertsToRecord()
{
    QFETCH(QString, word);
    QFETCH(QString, definition);
    QFETCH(uint, access);
    DictionaryEntry entry("", "", DictionaryEntry::DefaultAccess);
    entry.setWord(word.toStdString());
    entry.setDefinition(definition.toStdString());
    entry.setAccess(static_cast<DictionaryEntry::Access>(access));

    const Dictionary record = entry;

    QCOMPARE(record.dictionary_word(), word.toStdString());
    // An empty definition has to leave the field unset; reading the unset field still gives an
    // empty string, so the comparison after this one holds for every row.
    QCOMPARE(record.has_dictionary_definition(), !definition.isEmpty());
    QCOMPARE(record.dictionary_definition(), definition.toStdString());
    // The access is set even when it is 0, so presence is checked apart from the value.
    QVERIFY(record.has_dictionary_access());
    QCOMPARE(record.dictionary_access(), access);
    QVERIFY(!record.has_dictionary_user_id());
    QVERIFY(!record.has_dictionary_description());
}

QTEST_APPLESS_MAIN(TestDictionaryEntry)
#include "tst_dictionaryentry.moc"
