#include "support/fixturedictionary.h"

#include "gui/lib/spellchecker.h"

#include <QFile>

#include <utility>

namespace {

bool WriteFile(QString const& path, QByteArray const& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

FixtureDictionary::FixtureDictionary(QStringList words)
    : m_words(std::move(words))
{
}

bool FixtureDictionary::load()
{
    const QString dictionary = m_directory.filePath("fixture.dic");
    const QString affix = m_directory.filePath("fixture.aff");
    // TRY lists the letters the engine tries when it looks for suggestions.
    const QByteArray affixContent = "SET UTF-8\nTRY esianrtolcdugmphbyfvkwzü\n";
    const QByteArray dictionaryContent = QByteArray::number(m_words.size()) + '\n' + m_words.join('\n').toUtf8() + '\n';
    if (!m_directory.isValid() || !WriteFile(affix, affixContent) || !WriteFile(dictionary, dictionaryContent)) {
        return false;
    }
    TheSpellChecker::instance()->setDictionaryFile(QFile::encodeName(dictionary).toStdString());
    TheSpellChecker::instance()->setAffixFile(QFile::encodeName(affix).toStdString());
    TheSpellChecker::instance()->reset();
    return TheSpellChecker::instance()->getSpellChecker() != nullptr;
}
