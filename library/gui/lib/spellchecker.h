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

    SpellChecker(SpellChecker const&) = delete;
    SpellChecker& operator=(SpellChecker const&) = delete;

    // Null before the first reset(). Words are passed in UTF-8.
    Hunspell* getSpellChecker() const;
    QSet<DictionaryEntry> const& getDictionaryEntries() const;

    // Take effect at the next reset().
    void setDictionaryFile(std::string const& dictionaryFile);
    void setAffixFile(std::string const& affixFile);

    // Rebuilds the engine from the files, which forgets the words added to
    // it, and empties the session's entries.
    void reset();

    // A word already held keeps its first entry.
    void addDictionaryEntry(DictionaryEntry const& entry);

private:
    std::string m_dictionaryFile;
    std::string m_affixFile;
    std::unique_ptr<Hunspell> m_spellChecker;
    QSet<DictionaryEntry> m_dictionaryEntries;
};

using TheSpellChecker = ACE_Singleton<SpellChecker, ACE_Null_Mutex>;

#endif
