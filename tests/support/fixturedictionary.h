#ifndef QUORVANE_TESTS_SUPPORT_FIXTUREDICTIONARY_H
#define QUORVANE_TESTS_SUPPORT_FIXTUREDICTIONARY_H

#include <QStringList>
#include <QTemporaryDir>

// A dictionary of a few words, written to a scratch directory and loaded
// into the application's spell checker, whose suggestions stay the same
// whatever dictionary the machine has. Loading it again forgets the words
// added at run time and the session's dictionary entries.
class FixtureDictionary
{
public:
    explicit FixtureDictionary(QStringList words);

    // Writes the files and resets the spell checker on them.
    bool load();

private:
    QStringList m_words;
    QTemporaryDir m_directory;
};

#endif
