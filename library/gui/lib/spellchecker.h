#ifndef QUORVANE_GUI_LIB_SPELLCHECKER_H
#define QUORVANE_GUI_LIB_SPELLCHECKER_H

#include "gui/lib/dictionaryentry.h"

#include <QSet>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

#include <functional>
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

    // Names a file the engine reads; asked for when the engine is built from
    // it, so that a file which takes time to make (the program copies its
    // compiled-in dictionary out to disk) is made only when it is needed.
    using FileName = std::function<std::string()>;

    // Take effect at the next reset().
    void setDictionaryFile(std::string const& dictionaryFile);
    void setAffixFile(std::string const& affixFile);
    void setDictionaryFile(FileName dictionaryFile);
    void setAffixFile(FileName affixFile);

    // Rebuilds the engine from the files, which forgets the words added to
    // it, and empties the session's entries. The files are read when the
    // engine is first asked for: reading them takes tens of milliseconds,
    // which the program's start-up, where the first reset happens, should
    // not wait for.
    void reset();

    // A word already held keeps its first entry.
    void addDictionaryEntry(DictionaryEntry const& entry);

    // Whether the words of the user's personal dictionary could not be read
    // into the engine, so that the user's own words read as misspelled; the
    // windows that spell say so. Until the next reset().
    void setPersonalWordsMissing(bool missing);
    bool personalWordsMissing() const;

private:
    FileName m_dictionaryFile;
    FileName m_affixFile;
    // The files of the last reset(), which the engine is built from.
    FileName m_engineDictionaryFile;
    FileName m_engineAffixFile;
    mutable std::unique_ptr<Hunspell> m_spellChecker;
    mutable bool m_rebuildPending = false;
    QSet<DictionaryEntry> m_dictionaryEntries;
    bool m_personalWordsMissing = false;
};

using TheSpellChecker = ACE_Singleton<SpellChecker, ACE_Null_Mutex>;

#endif
