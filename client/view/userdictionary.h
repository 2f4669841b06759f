#ifndef QUORVANE_CLIENT_VIEW_USERDICTIONARY_H
#define QUORVANE_CLIENT_VIEW_USERDICTIONARY_H

#include <cstdint>
#include <string>

class SelectDictionaryRequest;

// The user's personal dictionary lives on the server. It is read into the
// spell checker after log-on and the words added during the session are
// stored back at log-off, each in a direct exchange of its own (no bus, no
// audit record), under a wait cursor. The log-on and the log-off stand
// without the dictionary; every failure is written to the log, and one to
// read the words is noted in the spell checker, so that the windows that
// spell tell the user why the words read as misspelled.
class UserDictionary
{
public:
    // Adds every stored word of the user to the spell-checking engine.
    static void load(std::uint32_t userId);

    // Sends each word added in this session, carrying the user's id.
    static void storeAddedWords(std::uint32_t userId);

    // The select that reads the user's words, ordered by word.
    static SelectDictionaryRequest selectRequest(std::uint32_t userId);
};

#endif
