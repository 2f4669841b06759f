#ifndef QUORVANE_GUI_LIB_DICTIONARYENTRY_H
#define QUORVANE_GUI_LIB_DICTIONARYENTRY_H

#include "dictionary.pb.h"

#include <QtGlobal>

#include <string>

// One word the user added to the personal dictionary. Entries are the same
// word when their bytes are equal; definition and access play no part.
class DictionaryEntry
{
public:
    enum Access : quint32
    {
        DefaultAccess = 0 // the only value the client creates
    };

    DictionaryEntry(std::string word, std::string definition, Access access);
    virtual ~DictionaryEntry();

    DictionaryEntry(DictionaryEntry const&) = default;
    DictionaryEntry& operator=(DictionaryEntry const&) = default;

    std::string getWord() const;
    std::string getDefinition() const;
    Access getAccess() const;

    void setWord(std::string word);
    void setDefinition(std::string definition);
    void setAccess(Access access);

    bool operator==(DictionaryEntry const& other) const;
    bool operator!=(DictionaryEntry const& other) const;

    // The wire record; the sender fills in the user id.
    operator Dictionary() const;

private:
    std::string m_word;
    std::string m_definition;
    Access m_access;
};

uint qHash(DictionaryEntry const& entry, uint seed = 0);

#endif
