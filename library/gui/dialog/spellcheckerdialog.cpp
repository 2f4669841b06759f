#include "gui/dialog/spellcheckerdialog.h"

#include "gui/lib/spellchecker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QVBoxLayout>

#include <hunspell.hxx>

#include <string>
#include <vector>

namespace {

// The engine loaded at start-up; without one no word is accepted and none
// is suggested.
Hunspell* GetEngine()
{
    return TheSpellChecker::instance()->getSpellChecker();
}

// Words are runs of letters, digits and their marks: punctuation, spaces,
// pictures and the edges of paragraphs and table cells separate them.
bool IsWordCharacter(QChar character)
{
    return character.isLetterOrNumber() || character.isMark();
}

bool IsAccepted(Hunspell* engine, QStringRef const& word)
{
    if (!engine) {
        return false;
    }
    // Most words are ASCII, whose UTF-8 is their own bytes.
    std::string utf8;
    utf8.reserve(size_t(word.size()));
    for (QChar const character : word) {
        if (character.unicode() >= 0x80) {
            QByteArray const encoded = word.toUtf8();
            utf8.assign(encoded.constData(), size_t(encoded.size()));
            break;
        }
        utf8.push_back(char(character.unicode()));
    }
    return engine->spell(utf8);
}

QStringList GetSuggestions(QString const& word)
{
    QStringList suggestions;
    if (Hunspell* const engine = GetEngine()) {
        for (std::string const& suggestion : engine->suggest(word.toStdString())) {
            suggestions.append(QString::fromStdString(suggestion));
        }
    }
    return suggestions;
}

} // namespace

SpellCheckerDialog::SpellCheckerDialog(QTextEdit& textEdit, QWidget* parent)
    : QDialog(parent)
    , m_textEdit(textEdit)
    , m_textCursor(textEdit.document())
    , m_suggestionsListWidget(new QListWidget(this))
    , m_wordLabel(new QLabel(this))
    , m_ignorePushButton(new QPushButton(tr("Ignore"), this))
    , m_ignoreAllPushButton(new QPushButton(tr("IgnoreAll"), this))
    , m_changePushButton(new QPushButton(tr("Change"), this))
    , m_changeAllPushButton(new QPushButton(tr("ChangeAll"), this))
    , m_addToDictionaryPushButton(new QPushButton(tr("AddToDictionary"), this))
    , m_closePushButton(new QPushButton(tr("Close"), this))
{
    setWindowTitle(tr("SpellCheckerDialogWindowTitle"));
    setWindowIcon(QIcon(":icons/32x32/spellcheck.png"));

    // Words come from the text being checked: never read them as markup.
    m_wordLabel->setTextFormat(Qt::PlainText);
    m_wordLabel->setStyleSheet("QLabel { font-size: 14px; }");

    QVBoxLayout* const buttons = new QVBoxLayout;
    buttons->addWidget(m_ignorePushButton);
    buttons->addWidget(m_ignoreAllPushButton);
    buttons->addWidget(m_changePushButton);
    buttons->addWidget(m_changeAllPushButton);
    buttons->addStretch();
    buttons->addWidget(m_addToDictionaryPushButton);
    buttons->addStretch();
    buttons->addWidget(m_closePushButton);

    QHBoxLayout* const row = new QHBoxLayout;
    row->addWidget(m_suggestionsListWidget);
    row->addStretch();
    row->addLayout(buttons);

    QVBoxLayout* const layout = new QVBoxLayout(this);
    layout->addWidget(m_wordLabel);
    layout->addLayout(row);

    connect(m_ignorePushButton, &QPushButton::clicked, this, &SpellCheckerDialog::ignore);
    connect(m_ignoreAllPushButton, &QPushButton::clicked, this, &SpellCheckerDialog::ignoreAll);
    connect(m_changePushButton, &QPushButton::clicked, this, &SpellCheckerDialog::change);
    connect(m_changeAllPushButton, &QPushButton::clicked, this, &SpellCheckerDialog::changeAll);
    connect(m_addToDictionaryPushButton, &QPushButton::clicked, this, &SpellCheckerDialog::addToDictionary);
    connect(m_closePushButton, &QPushButton::clicked, this, &QDialog::close);
    connect(this, &QDialog::finished, &m_nextTurn, &QTimer::stop);
    m_nextTurn.setSingleShot(true);
    m_nextTurn.setInterval(0);
    connect(&m_nextTurn, &QTimer::timeout, this, &SpellCheckerDialog::walkOn);
    connect(textEdit.document(), &QTextDocument::contentsChange, this, &SpellCheckerDialog::follow);

    checkSpelling();
}

SpellCheckerDialog::~SpellCheckerDialog()
{
    if (Hunspell* const engine = GetEngine()) {
        for (QString const& word : qAsConst(m_ignoreAllWords)) {
            engine->add(word.toStdString());
        }
    }
}

void SpellCheckerDialog::checkSpelling()
{
    m_nextTurn.stop();
    m_suggestionsListWidget->clear();
    setActionButtonsEnabled(false);
    m_word.clear();
    m_walkReplaced = false;
    m_percent = -1;
    m_textCursor.clearSelection();
    walkOn();
}

void SpellCheckerDialog::walkOn()
{
    if (!walk()) {
        showProgress();
        m_nextTurn.start();
    }
}

bool SpellCheckerDialog::walk()
{
    // Where the walk is, kept out of the walking cursor until it stops or
    // replaces a word: a cursor moved outside an edit finds its place on
    // the line laid out.
    int position = m_textCursor.position();
    Hunspell* const engine = GetEngine();
    for (int words = 0; words < WordsPerTurn; ++words) {
        // The replacements change where the text ends.
        int const end = m_textEdit.document()->characterCount() - 1;
        if (position >= end) {
            endReplacing();
            m_textCursor.setPosition(end);
            m_wordLabel->setText(tr("SpellCheckComplete"));
            return true;
        }
        readBlock(position);
        int const size = m_blockText.size();
        int const shift = m_blockPosition + m_blockShift;
        int start = position - shift;
        while (start < size && !IsWordCharacter(m_blockText.at(start))) {
            start = nextCharacter(start);
        }
        if (start == size) {
            // The block's end: on to the next block, or to the end of the
            // text after the last.
            position = qMin(shift + size + 1, end);
            continue;
        }
        int finish = start;
        while (finish < size && IsWordCharacter(m_blockText.at(finish))) {
            finish = nextCharacter(finish);
        }
        position = shift + finish;
        // A checked word is never replaced through the change-all map.
        if (finish - start <= 1 || IsAccepted(engine, m_blockText.midRef(start, finish - start))) {
            continue;
        }
        QString const word = m_blockText.mid(start, finish - start);
        if (m_ignoreAllWords.contains(word)) {
            continue;
        }
        m_textCursor.setPosition(shift + start);
        m_textCursor.setPosition(shift + finish, QTextCursor::KeepAnchor);
        if (m_changeAllWords.contains(word) && mayChange()) {
            QString const replacement = m_changeAllWords.value(word);
            beginReplacing();
            m_textCursor.insertText(replacement);
            m_blockShift += replacement.size() - word.size();
            position = m_textCursor.position();
            continue;
        }
        endReplacing();
        stopAt(word);
        return true;
    }
    endReplacing();
    m_textCursor.setPosition(position);
    return false;
}

void SpellCheckerDialog::readBlock(int position)
{
    int const index = position - m_blockPosition - m_blockShift;
    if (m_blockPosition >= 0 && index >= 0 && index <= m_blockText.size()) {
        return;
    }
    QTextBlock const block = m_textEdit.document()->findBlock(position);
    m_blockPosition = block.position();
    m_blockShift = 0;
    m_blockText = block.text();
    m_charactersRead = false;
}

int SpellCheckerDialog::nextCharacter(int index)
{
    // Characters as the cursor moves over them: a letter and its marks, or
    // a pair of surrogates, are one. Two characters of ASCII are two, but
    // for a return before a line feed.
    int const next = index + 1;
    if (next >= m_blockText.size()) {
        return m_blockText.size();
    }
    ushort const character = m_blockText.at(index).unicode();
    ushort const following = m_blockText.at(next).unicode();
    if (character < 0x80 && following < 0x80 && !(character == '\r' && following == '\n')) {
        return next;
    }
    if (!m_charactersRead) {
        m_characters = QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, m_blockText);
        m_charactersRead = true;
    }
    m_characters.setPosition(index);
    int const boundary = m_characters.toNextBoundary();
    return boundary < 0 ? m_blockText.size() : boundary;
}

void SpellCheckerDialog::beginReplacing()
{
    if (m_replacing) {
        return;
    }
    m_replacing = true;
    if (m_walkReplaced) {
        m_textCursor.joinPreviousEditBlock();
    } else {
        m_textCursor.beginEditBlock();
    }
    m_walkReplaced = true;
}

void SpellCheckerDialog::endReplacing()
{
    if (!m_replacing) {
        return;
    }
    // The block read still holds the text after the replacements, and
    // m_blockShift says where it went: the change they make is not followed.
    m_textCursor.endEditBlock();
    m_replacing = false;
}

void SpellCheckerDialog::follow()
{
    if (!m_replacing) {
        m_blockPosition = -1;
    }
}

void SpellCheckerDialog::showProgress()
{
    int const percent = int(qint64(m_textCursor.position()) * 100 / qMax(1, m_textEdit.document()->characterCount()));
    if (percent != m_percent) {
        m_percent = percent;
        m_wordLabel->setText(tr("SpellCheckProgress").arg(percent));
    }
}

void SpellCheckerDialog::ignore()
{
    checkSpelling();
}

void SpellCheckerDialog::ignoreAll()
{
    m_ignoreAllWords.insert(m_word);
    ignore();
}

void SpellCheckerDialog::change()
{
    QListWidgetItem const* const suggestion = m_suggestionsListWidget->currentItem();
    if (!suggestion || !mayChange()) {
        return;
    }
    m_textCursor.insertText(suggestion->text());
    ignore();
}

void SpellCheckerDialog::changeAll()
{
    QListWidgetItem const* const suggestion = m_suggestionsListWidget->currentItem();
    if (!suggestion) {
        return;
    }
    m_changeAllWords.insert(m_word, suggestion->text());
    change();
}

void SpellCheckerDialog::addToDictionary()
{
    TheSpellChecker::instance()->addDictionaryEntry(
        DictionaryEntry(m_word.toStdString(), std::string(), DictionaryEntry::DefaultAccess));
    ignoreAll();
}

void SpellCheckerDialog::stopAt(QString const& word)
{
    m_textEdit.setTextCursor(m_textCursor);
    m_textEdit.ensureCursorVisible();
    m_word = word;
    m_wordLabel->setText(word);
    const QStringList suggestions = GetSuggestions(word);
    m_suggestionsListWidget->addItems(suggestions);
    m_ignorePushButton->setEnabled(true);
    m_ignoreAllPushButton->setEnabled(true);
    m_addToDictionaryPushButton->setEnabled(true);
    if (!suggestions.isEmpty()) {
        m_suggestionsListWidget->setCurrentRow(0);
        m_changePushButton->setEnabled(mayChange());
        m_changeAllPushButton->setEnabled(mayChange());
    }
}

bool SpellCheckerDialog::mayChange() const
{
    return !m_textEdit.isReadOnly();
}

void SpellCheckerDialog::setActionButtonsEnabled(bool enabled)
{
    for (QPushButton* const button : {m_ignorePushButton, m_ignoreAllPushButton, m_changePushButton,
                                      m_changeAllPushButton, m_addToDictionaryPushButton}) {
        button->setEnabled(enabled);
    }
}
