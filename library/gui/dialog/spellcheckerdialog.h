#ifndef QUORVANE_GUI_DIALOG_SPELLCHECKERDIALOG_H
#define QUORVANE_GUI_DIALOG_SPELLCHECKERDIALOG_H

#include <QDialog>
#include <QHash>
#include <QSet>
#include <QTextCursor>

class QLabel;
class QListWidget;
class QPushButton;
class QTextEdit;

// Walks the text of one text edit word by word from the start and stops at
// each word the application's spell checker does not accept, so that the
// user can ignore it once or for the rest of the run, change it to a
// suggestion once or everywhere, or add it to the personal dictionary. The
// dialog opens already stopped at the first such word, or complete.
//
// A read-only text edit is checked but never changed: Change and Change All
// stay off there, and no word is changed everywhere.
//
// Words ignored for the run (those added to the dictionary among them) are
// handed to the spell checker when the dialog goes away, so that later
// checks in any editor of this run of the program accept them.
class SpellCheckerDialog : public QDialog
{
    Q_OBJECT

public:
    SpellCheckerDialog(QTextEdit& textEdit, QWidget* parent);
    ~SpellCheckerDialog() override;

    SpellCheckerDialog(SpellCheckerDialog const&) = delete;
    SpellCheckerDialog& operator=(SpellCheckerDialog const&) = delete;

    // Walks on from the walking cursor to the next word to ask about, or to
    // the end of the text. Words are runs of letters and digits; a word of
    // one letter is passed over unchecked.
    void checkSpelling();

private slots:
    void ignore();
    void ignoreAll();
    void change();
    void changeAll();
    void addToDictionary();

private:
    // Moves the walking cursor to the start of the next word, or to the end
    // of the text.
    void moveToNextWord();
    // Selects the word that starts at the walking cursor, in the text edit
    // too, and returns it.
    QString selectWord();
    QChar getCharacterAtCursor() const;
    void stopAt(QString const& word);
    bool mayChange() const;
    void setActionButtonsEnabled(bool enabled);

    QTextEdit& m_textEdit;
    QTextCursor m_textCursor;
    QSet<QString> m_ignoreAllWords;
    QHash<QString, QString> m_changeAllWords;
    // The word the walk stopped at, kept apart from the label, which shows it
    // to the user.
    QString m_word;
    QListWidget* const m_suggestionsListWidget;
    QLabel* const m_wordLabel;
    QPushButton* const m_ignorePushButton;
    QPushButton* const m_ignoreAllPushButton;
    QPushButton* const m_changePushButton;
    QPushButton* const m_changeAllPushButton;
    QPushButton* const m_addToDictionaryPushButton;
    QPushButton* const m_closePushButton;
};

#endif
