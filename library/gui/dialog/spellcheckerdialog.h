#ifndef QUORVANE_GUI_DIALOG_SPELLCHECKERDIALOG_H
#define QUORVANE_GUI_DIALOG_SPELLCHECKERDIALOG_H

#include <QDialog>
#include <QHash>
#include <QSet>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTimer>

class QLabel;
class QListWidget;
class QPushButton;
class QTextEdit;

// Walks the text of one text edit word by word from the start and stops at
// each word the application's spell checker does not accept, so that the
// user can ignore it once or for the rest of the run, change it to a
// suggestion once or everywhere, or add it to the personal dictionary. The
// dialog opens already stopped at the first such word, or complete, where
// that is near; the text edit's cursor and view go only to the words it
// stops at.
//
// The walk reads the text of each block once and passes a bounded number of
// words a turn of the event loop, saying how far it has come meanwhile;
// Close ends it. The words a walk changes everywhere (Change All) are
// changed in one undo step.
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

    // The most words a walk passes in one turn of the event loop, the end
    // of a block counted as one.
    static int const WordsPerTurn = 4096;

    // Walks on from the walking cursor to the next word to ask about, or to
    // the end of the text: the first words now, the rest from the event
    // loop. Words are runs of characters (as the cursor moves over them)
    // that start with a letter, a digit or a mark; a word of one letter is
    // passed over unchecked.
    void checkSpelling();

private slots:
    void ignore();
    void ignoreAll();
    void change();
    void changeAll();
    void addToDictionary();

private:
    // Walks for a turn; true when it stopped at a word or came to the end.
    bool walk();
    void walkOn();
    // The text of the block that holds `position`, read once while the
    // document changes only by the walk's own replacements.
    void readBlock(int position);
    // The start of the character after the one at `index` of that text.
    int nextCharacter(int index);
    // The walk's replacements go into one edit, which each turn closes and
    // the next turn of the same walk joins.
    void beginReplacing();
    void endReplacing();
    void follow();
    void showProgress();
    void stopAt(QString const& word);
    bool mayChange() const;
    void setActionButtonsEnabled(bool enabled);

    QTextEdit& m_textEdit;
    QTextCursor m_textCursor;
    QTimer m_nextTurn;
    QString m_blockText;
    // Read where the block holds more than ASCII.
    QTextBoundaryFinder m_characters;
    bool m_charactersRead = false;
    // Where the block read starts, -1 for none, and how far the walk's
    // replacements in it moved the text after them.
    int m_blockPosition = -1;
    int m_blockShift = 0;
    bool m_replacing = false;
    bool m_walkReplaced = false;
    int m_percent = -1;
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
