/*
 * Turns a word list and replacement pairs into an affix file and a dictionary file in a scratch
 * directory, then points the shared spell checker at both and resets it. The object must outlive
 * that use, since its temporary directory is deleted with it.
 */
#include "support/fixturedictionary.h"

#include "gui/lib/spellchecker.h"

#include <QFile>

#include <utility>

namespace {

bool WriteFile(QString const& path, QByteArray const& content)
{
    QFile file(path);
    // A short write counts as failure too, as does the -1 that write() returns on error.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

FixtureDictionary::FixtureDictionary(QStringList words, QList<QPair<QString, QString>> replacements)
    : m_words(std::move(words))
    , m_replacements(std::move(replacements))
{
}

bool FixtureDictionary::load()
{
    const QString dictionary = m_directory.filePath("fixture.dic");
    const QString affix = m_directory.filePath("fixture.aff");
    // TRY lists the letters the engine tries when it looks for suggestions.
    QByteArray affixContent = "SET UTF-8\nTRY esianrtolcdugmphbyfvkwzü\n";
    if (!m_replacements.isEmpty()) {
        // The table opens with its entry count: two pairs give "REP 2" and then two entry lines.
        affixContent += "REP " + QByteArray::number(m_replacements.size()) + '\n';
        for (QPair<QString, QString> const& replacement : qAsConst(m_replacements)) {
            affixContent += "REP " + replacement.first.toUtf8() + ' ' + replacement.second.toUtf8() + '\n';
        }
    }
    const QByteArray dictionaryContent = QByteArray::number(m_words.size()) + '\n' + m_words.join('\n').toUtf8() + '\n';
    // On failure the spell checker keeps its earlier paths, as they are set only below.
    if (!m_directory.isValid() || !WriteFile(affix, affixContent) || !WriteFile(dictionary, dictionaryContent)) {
        return false;
    }
    TheSpellChecker::instance()->setDictionaryFile(QFile::encodeName(dictionary).toStdString());
    TheSpellChecker::instance()->setAffixFile(QFile::encodeName(affix).toStdString());
    TheSpellChecker::instance()->reset();
    return TheSpellChecker::instance()->getSpellChecker() != nullptr;
}
