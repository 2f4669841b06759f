/*
 * Builds the Hunspell engine lazily. The setters only replace the configured file sources; reset()
 * copies those into the engine's own sources, drops the old engine and marks a rebuild as pending,
 * and the next getSpellChecker() call resolves the names and constructs the engine. A setter
 * called between reset() and that first use therefore has no effect on the engine until another
 * reset().
 */
#include "gui/lib/spellchecker.h"
#include "gui/log/logger.h"

#include <QFile>
#include <QFileInfo>

#include <hunspell.hxx>

namespace {
bool FileExists(std::string const& fileName)
{
    return QFileInfo::exists(QFile::decodeName(fileName.c_str()));
}
} // namespace

SpellChecker::SpellChecker() = default;

SpellChecker::~SpellChecker() = default;

Hunspell* SpellChecker::getSpellChecker() const
{
    if (m_rebuildPending) {
        std::string const dictionaryFile = m_engineDictionaryFile();
        std::string const affixFile = m_engineAffixFile();
        QUORVANE_ASSERT(FileExists(dictionaryFile));
        QUORVANE_ASSERT(FileExists(affixFile));
        m_spellChecker = std::make_unique<Hunspell>(affixFile.c_str(), dictionaryFile.c_str());
        // Cleared only once construction has succeeded, so an exception from a file source or from
        // the constructor leaves the rebuild pending for the next call.
        m_rebuildPending = false;
    }
    return m_spellChecker.get();
}

QSet<DictionaryEntry> const& SpellChecker::getDictionaryEntries() const
{
    return m_dictionaryEntries;
}

void SpellChecker::setDictionaryFile(std::string const& dictionaryFile)
{
    m_dictionaryFile = [dictionaryFile] { return dictionaryFile; };
}

void SpellChecker::setAffixFile(std::string const& affixFile)
{
    m_affixFile = [affixFile] { return affixFile; };
}

void SpellChecker::setDictionaryFile(FileName dictionaryFile)
{
    m_dictionaryFile = std::move(dictionaryFile);
}

void SpellChecker::setAffixFile(FileName affixFile)
{
    m_affixFile = std::move(affixFile);
}

void SpellChecker::reset()
{
    QUORVANE_ASSERT(m_dictionaryFile);
    QUORVANE_ASSERT(m_affixFile);
    // Destroys the engine at once, so a pointer obtained earlier from getSpellChecker() must not
    // be used after this.
    m_spellChecker.reset();
    m_engineDictionaryFile = m_dictionaryFile;
    m_engineAffixFile = m_affixFile;
    m_rebuildPending = true;
    m_dictionaryEntries.clear();
    m_personalWordsMissing = false;
}

void SpellChecker::addDictionaryEntry(DictionaryEntry const& entry)
{
    m_dictionaryEntries.insert(entry);
}

void SpellChecker::setPersonalWordsMissing(bool missing)
{
    m_personalWordsMissing = missing;
}

bool SpellChecker::personalWordsMissing() const
{
    return m_personalWordsMissing;
}
