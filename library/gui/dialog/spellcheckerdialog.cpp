/*
 * Steps through a document's text, picking out words by character class and asking Hunspell about
 * them, and stops with a rejected word selected until a button is pressed. checkSpelling() clears
 * what the last stop left and enters walkOn(), which repeats walk() through a zero-interval timer
 * until it stops or comes to the end. Once a word is dealt with, checkSpelling() runs again, so
 * the position of m_textCursor carries the walk from one stop to the next. Change All uses the
 * same walk to collect places instead, switched by m_changeAllTo. Edits to the document arrive in
 * follow(), which drops the block read.
 */
#include "gui/dialog/spellcheckerdialog.h"

#include "gui/abstract/replacementedit.h"
#include "gui/abstract/textreplacement.h"
#include "gui/lib/spellchecker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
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
            // A word beyond ASCII starts over: for "naïve" the loop has copied "na" when it meets
            // the ï, and assign() puts all six bytes of the word in their place.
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

SpellCheckerDialog::SpellCheckerDialog(QTextEdit& textEdit, QWidget* parent, EditMaker makeEdit)
    : EditingDialog(parent)
    , m_textEdit(textEdit)
    , m_makeEdit(makeEdit ? std::move(makeEdit) : ReplacementEdit::MakingAtOnce(textEdit))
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
    // Stopping the timer ends a walk between turns; the flag is for an edit under way, as make()
    // reads it once the edit returns.
    connect(this, &QDialog::finished, this, [this] {
        m_ended = true;
        m_nextTurn.stop();
    });
    m_nextTurn.setSingleShot(true);
    m_nextTurn.setInterval(0);
    connect(&m_nextTurn, &QTimer::timeout, this, &SpellCheckerDialog::walkOn);
    connect(textEdit.document(), &QTextDocument::contentsChange, this, &SpellCheckerDialog::follow);

    // Comes last, since the walk uses the buttons, the label and the timer, and may stop at a word
    // before the constructor returns.
    checkSpelling();
}

// Until now only this dialog's own set made the walk pass these words; add() puts them in the
// engine's run-time dictionary.
SpellCheckerDialog::~SpellCheckerDialog()
{
    if (Hunspell* const engine = GetEngine()) {
        for (QString const& word : qAsConst(m_ignoreAllWords)) {
            engine->add(word.toStdString());
        }
    }
}

// Leaves the position of m_textCursor alone, so callers place it first; after a stop it is the end
// of the selected word, where the walk goes on.
void SpellCheckerDialog::checkSpelling()
{
    m_nextTurn.stop();
    m_suggestionsListWidget->clear();
    setActionButtonsEnabled(false);
    m_word.clear();
    m_changeAllTo.reset();
    m_occurrences.clear();
    // Makes the next progress text be written even at the same percentage as before, as the label
    // may show a word by then.
    m_percent = -1;
    m_textCursor.clearSelection();
    walkOn();
}

void SpellCheckerDialog::walkOn()
{
    if (m_ended) {
        return;
    }
    if (!walk()) {
        showProgress();
        m_nextTurn.start();
    } else if (m_changeAllTo) {
        changeFound();
    }
}

bool SpellCheckerDialog::walk()
{
    // Where the walk is, kept out of the walking cursor until it stops or
    // ends its turn: a cursor moved outside an edit finds its place on the
    // line laid out.
    int position = m_textCursor.position();
    Hunspell* const engine = GetEngine();
    // characterCount() counts the last paragraph's end too, so an empty document has 1 and its end
    // is 0.
    int const end = m_textEdit.document()->characterCount() - 1;
    // Each round passes one word or one block's end, so a single block of 10,000 words takes three
    // turns: 4096, 4096 and the rest.
    for (int words = 0; words < WordsPerTurn; ++words) {
        if (position >= end) {
            m_textCursor.setPosition(end);
            if (!m_changeAllTo) {
                m_wordLabel->setText(tr("SpellCheckComplete"));
            }
            return true;
        }
        readBlock(position);
        int const size = m_blockText.size();
        int start = position - m_blockPosition;
        while (start < size && !IsWordCharacter(m_blockText.at(start))) {
            start = nextCharacter(start);
        }
        // For a document of "cat." alone, end is 4: after the word position is 3, the full stop
        // takes start to 4, and qMin() keeps 4 where the sum gives 5.
        if (start == size) {
            // The block's end: on to the next block, or to the end of the
            // text after the last.
            position = qMin(m_blockPosition + size + 1, end);
            continue;
        }
        int finish = start;
        while (finish < size && IsWordCharacter(m_blockText.at(finish))) {
            finish = nextCharacter(finish);
        }
        position = m_blockPosition + finish;
        if (m_changeAllTo) {
            if (m_blockText.midRef(start, finish - start) == m_word) {
                m_occurrences.append(m_blockPosition + start);
            }
            continue;
        }
        // The length is in UTF-16 units. "don't" gives "don", which is checked, and "t", which is
        // passed over.
        if (finish - start <= 1 || IsAccepted(engine, m_blockText.midRef(start, finish - start))) {
            continue;
        }
        QString const word = m_blockText.mid(start, finish - start);
        if (m_ignoreAllWords.contains(word)) {
            continue;
        }
        // The anchor goes to the word's start and the position to its end, so clearing the
        // selection later leaves the cursor after the word.
        m_textCursor.setPosition(m_blockPosition + start);
        m_textCursor.setPosition(m_blockPosition + finish, QTextCursor::KeepAnchor);
        stopAt(word);
        return true;
    }
    m_textCursor.setPosition(position);
    return false;
}

void SpellCheckerDialog::readBlock(int position)
{
    int const index = position - m_blockPosition;
    // A block's own end still belongs to it: one at 10 with five characters serves positions 10 to
    // 15 without a new read.
    if (m_blockPosition >= 0 && index >= 0 && index <= m_blockText.size()) {
        return;
    }
    QTextBlock const block = m_textEdit.document()->findBlock(position);
    m_blockPosition = block.position();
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
    // The finder goes over the whole block, so it is built at most once for each block read, and
    // only when a character needs it.
    if (!m_charactersRead) {
        m_characters = QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, m_blockText);
        m_charactersRead = true;
    }
    m_characters.setPosition(index);
    int const boundary = m_characters.toNextBoundary();
    return boundary < 0 ? m_blockText.size() : boundary;
}

void SpellCheckerDialog::follow()
{
    m_blockPosition = -1;
    // The occurrences found are of the text as it was: they are found again.
    if (m_changeAllTo) {
        m_occurrences.clear();
        // m_stop is a cursor, so its start has moved with the edit, where a stored number would be
        // out of date.
        m_textCursor.setPosition(m_stop.selectionStart());
    }
}

void SpellCheckerDialog::showProgress()
{
    // Widened because position * 100 no longer fits an int above position 21,474,836. At position
    // 4500 of 18,001 characters, 24.99 is cut to 24.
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
    // The word goes in before the walk continues, as checkSpelling() clears m_word and the walk
    // consults the set.
    m_ignoreAllWords.insert(m_word);
    ignore();
}

void SpellCheckerDialog::change()
{
    QListWidgetItem const* const suggestion = m_suggestionsListWidget->currentItem();
    if (!suggestion || !mayChange()) {
        return;
    }
    int const start = m_textCursor.selectionStart();
    TextReplacement const replacing(*m_textEdit.document(), {start}, m_textCursor.selectionEnd() - start,
                                    suggestion->text());
    // A false result may mean that the dialog is gone, so no member is touched after it.
    if (!make(replacing)) {
        return;
    }
    m_textCursor.setPosition(replacing.end());
    checkSpelling();
}

void SpellCheckerDialog::changeAll()
{
    QListWidgetItem const* const suggestion = m_suggestionsListWidget->currentItem();
    if (!suggestion || !mayChange()) {
        return;
    }
    // Found from the word stopped at, itself the first.
    m_changeAllTo = suggestion->text();
    m_occurrences.clear();
    m_textCursor.setPosition(m_stop.selectionStart());
    setActionButtonsEnabled(false);
    m_percent = -1;
    walkOn();
}

void SpellCheckerDialog::changeFound()
{
    QString const replacement = *m_changeAllTo;
    QVector<int> const occurrences = m_occurrences;
    // Reset before the edit: the edit leads to follow(), which would otherwise take it for a
    // change made during the search and move the cursor back to the word.
    m_changeAllTo.reset();
    m_occurrences.clear();
    if (occurrences.isEmpty()) {
        // The word went from the text meanwhile.
        m_textCursor.setPosition(m_stop.selectionStart());
        checkSpelling();
        return;
    }
    TextReplacement const replacing(*m_textEdit.document(), occurrences, m_word.size(), replacement);
    if (!make(replacing)) {
        return;
    }
    // The walk goes on after the first word changed, the one it stopped at;
    // those after it are changed too.
    m_textCursor.setPosition(occurrences.first() + replacement.size());
    // With a word of 4 letters found at 10 and 30 and a suggestion of 6, the cursor is now at 16;
    // the second place, moved to 32, is met as the suggestion.
    checkSpelling();
}

bool SpellCheckerDialog::make(TextReplacement const& replacing)
{
    // The dialog can be destroyed while the edit is made, and self is null then. It is tested
    // before m_ended, a member that may be read only while the dialog exists.
    QPointer<SpellCheckerDialog> const self(this);
    setActionButtonsEnabled(false);
    bool const made = ReplacementEdit::Make(replacing, m_textEdit, m_makeEdit, *this);
    if (!self || m_ended) {
        return false;
    }
    if (!made) {
        // Refused or cancelled: the walk stays at the word.
        m_textCursor = m_stop;
        showStop();
    }
    return made;
}

void SpellCheckerDialog::addToDictionary()
{
    TheSpellChecker::instance()->addDictionaryEntry(
        DictionaryEntry(m_word.toStdString(), std::string(), DictionaryEntry::DefaultAccess));
    ignoreAll();
}

void SpellCheckerDialog::stopAt(QString const& word)
{
    m_word = word;
    // Kept because Change All moves m_textCursor on, while make() needs the way back to the word
    // when an edit is refused.
    m_stop = m_textCursor;
    QStringList const suggestions = GetSuggestions(word);
    m_suggestionsListWidget->addItems(suggestions);
    if (!suggestions.isEmpty()) {
        m_suggestionsListWidget->setCurrentRow(0);
    }
    showStop();
}

void SpellCheckerDialog::showStop()
{
    m_textEdit.setTextCursor(m_textCursor);
    m_textEdit.ensureCursorVisible();
    m_wordLabel->setText(m_word);
    m_ignorePushButton->setEnabled(true);
    m_ignoreAllPushButton->setEnabled(true);
    m_addToDictionaryPushButton->setEnabled(true);
    bool const suggested = m_suggestionsListWidget->count() > 0;
    m_changePushButton->setEnabled(suggested && mayChange());
    m_changeAllPushButton->setEnabled(suggested && mayChange());
}

bool SpellCheckerDialog::mayChange() const
{
    return !m_textEdit.isReadOnly();
}

void SpellCheckerDialog::setActionButtonsEnabled(bool enabled)
{
    // m_closePushButton is left out, so the user can end a walk or a search between its turns.
    for (QPushButton* const button : {m_ignorePushButton, m_ignoreAllPushButton, m_changePushButton,
                                      m_changeAllPushButton, m_addToDictionaryPushButton}) {
        button->setEnabled(enabled);
    }
}
