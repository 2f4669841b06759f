#ifndef QUORVANE_GUI_LIB_SPELLCHECKER_H
#define QUORVANE_GUI_LIB_SPELLCHECKER_H

#include "gui/lib/dictionaryentry.h"

#include <QSet>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include <memory>
#include <string>

class Hunspell;

// Holds the Hunspell engine built from the dictionary and affix files, and
// the words the user added to the personal dictionary in this session.
class SpellChecker
{
public:
    SpellChecker();
    virtual ~SpellChecker();

    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    // Null before the first reset(). Words are passed in UTF-8.
    Hunspell* getSpellChecker() const;
    const QSet<DictionaryEntry>& getDictionaryEntries() const;

    // Take effect at the next reset().
    void setDictionaryFile(const std::string& dictionaryFile);
    void setAffixFile(const std::string& affixFile);

    // Rebuilds the engine from the files, which forgets the words added to
    // it, and empties the session's entries.
    void reset();

    // A word already held keeps its first entry.
    void addDictionaryEntry(const DictionaryEntry& entry);

private:
    std::string m_dictionaryFile;
    std::string m_affixFile;
    std::unique_ptr<Hunspell> m_spellChecker;
    QSet<DictionaryEntry> m_dictionaryEntries;
};

using TheSpellChecker = ACE_Singleton<SpellChecker, ACE_Null_Mutex>;

#endif
