/*
 * Holds a word with its definition and access, and turns them into the protobuf record that is
 * sent. The word's bytes alone decide both equality and hash, so changing the word changes which
 * entries this one equals.
 */
#include "gui/lib/dictionaryentry.h"
#include "gui/log/logger.h"

#include <QByteArray>
#include <QHash>

#include <utility>

DictionaryEntry::DictionaryEntry(std::string word, std::string definition, Access access)
    : m_word(std::move(word))
    , m_definition(std::move(definition))
    , m_access(access)
{
}

DictionaryEntry::~DictionaryEntry() = default;

std::string DictionaryEntry::getWord() const
{
    return m_word;
}

std::string DictionaryEntry::getDefinition() const
{
    return m_definition;
}

DictionaryEntry::Access DictionaryEntry::getAccess() const
{
    return m_access;
}

void DictionaryEntry::setWord(std::string word)
{
    m_word = std::move(word);
}

void DictionaryEntry::setDefinition(std::string definition)
{
    m_definition = std::move(definition);
}

void DictionaryEntry::setAccess(Access access)
{
    m_access = access;
}

bool DictionaryEntry::operator==(DictionaryEntry const& other) const
{
    return m_word == other.m_word;
}

bool DictionaryEntry::operator!=(DictionaryEntry const& other) const
{
    return !(*this == other);
}

// The word must not be empty. An empty definition is left unset in the record rather than written
// as an empty text.
DictionaryEntry::operator Dictionary() const
{
    QUORVANE_ASSERT(!m_word.empty());
    Dictionary record;
    record.set_dictionary_word(m_word);
    if (!m_definition.empty()) {
        record.set_dictionary_definition(m_definition);
    }
    record.set_dictionary_access(m_access);
    return record;
}

// Must use only what operator== compares: two entries for "cat" with different definitions are
// equal, so they have to hash alike.
uint qHash(DictionaryEntry const& entry, uint seed)
{
    return qHash(QByteArray::fromStdString(entry.getWord()), seed);
}
