#ifndef QUORVANE_TESTS_SUPPORT_FIXTUREDICTIONARY_H
#define QUORVANE_TESTS_SUPPORT_FIXTUREDICTIONARY_H

#include <QList>
#include <QPair>
#include <QStringList>
#include <QTemporaryDir>

// A dictionary of a few words, written to a scratch directory and loaded
// into the application's spell checker, whose suggestions stay the same
// whatever dictionary the machine has. Loading it again forgets the words
// added at run time and the session's dictionary entries. `replacements`
// pairs a misspelling with the word it is to suggest, however far apart
// (the affix file's REP table).
class FixtureDictionary
{
public:
    explicit FixtureDictionary(QStringList words, QList<QPair<QString, QString>> replacements = {});

    // Writes the files and resets the spell checker on them.
    bool load();

private:
    QStringList m_words;
    QList<QPair<QString, QString>> m_replacements;
    QTemporaryDir m_directory;
};

#endif
