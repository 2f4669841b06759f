#include "gui/dialog/spellcheckerdialog.h"

#include "gui/lib/spellchecker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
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

bool IsAccepted(QString const& word)
{
    Hunspell* const engine = GetEngine();
    return engine && engine->spell(word.toStdString());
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
    // One loop, however many accepted words lie between two stops.
    for (;;) {
        m_suggestionsListWidget->clear();
        setActionButtonsEnabled(false);
        m_word.clear();
        moveToNextWord();
        if (m_textCursor.atEnd()) {
            m_wordLabel->setText(tr("SpellCheckComplete"));
            return;
        }
        const QString word = selectWord();
        // A checked word is never replaced through the change-all map.
        if (word.size() <= 1 || IsAccepted(word) || m_ignoreAllWords.contains(word)) {
            m_wordLabel->clear();
        } else if (m_changeAllWords.contains(word) && mayChange()) {
            m_textCursor.insertText(m_changeAllWords.value(word));
        } else {
            stopAt(word);
            return;
        }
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

QString SpellCheckerDialog::selectWord()
{
    while (IsWordCharacter(getCharacterAtCursor())) {
        if (!m_textCursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor)) {
            break;
        }
    }
    m_textEdit.setTextCursor(m_textCursor);
    m_textEdit.ensureCursorVisible();
    return m_textCursor.selectedText();
}

void SpellCheckerDialog::moveToNextWord()
{
    m_textCursor.clearSelection();
    while (!m_textCursor.atEnd() && !IsWordCharacter(getCharacterAtCursor())) {
        // A place the cursor cannot leave ends the walk.
        if (!m_textCursor.movePosition(QTextCursor::NextCharacter)) {
            m_textCursor.movePosition(QTextCursor::End);
        }
    }
}

QChar SpellCheckerDialog::getCharacterAtCursor() const
{
    return m_textEdit.document()->characterAt(m_textCursor.position());
}

void SpellCheckerDialog::stopAt(QString const& word)
{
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
