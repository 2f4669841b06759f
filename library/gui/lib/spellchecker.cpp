#include "gui/lib/spellchecker.h"
#include "gui/log/logger.h"

#include <QFile>
#include <QFileInfo>

#include <hunspell.hxx>

namespace
{
bool FileExists(const std::string& fileName)
{
    return QFileInfo::exists(QFile::decodeName(fileName.c_str()));
}
}

SpellChecker::SpellChecker() = default;

SpellChecker::~SpellChecker() = default;

Hunspell* SpellChecker::getSpellChecker() const
{
    return m_spellChecker.get();
}

const QSet<DictionaryEntry>& SpellChecker::getDictionaryEntries() const
{
    return m_dictionaryEntries;
}

void SpellChecker::setDictionaryFile(const std::string& dictionaryFile)
{
    m_dictionaryFile = dictionaryFile;
}

void SpellChecker::setAffixFile(const std::string& affixFile)
{
    m_affixFile = affixFile;
}

void SpellChecker::reset()
{
    QUORVANE_ASSERT(FileExists(m_dictionaryFile));
    QUORVANE_ASSERT(FileExists(m_affixFile));
    m_spellChecker.reset();
    m_spellChecker = std::make_unique<Hunspell>(m_affixFile.c_str(), m_dictionaryFile.c_str());
    m_dictionaryEntries.clear();
}

void SpellChecker::addDictionaryEntry(const DictionaryEntry& entry)
{
    m_dictionaryEntries.insert(entry);
}
