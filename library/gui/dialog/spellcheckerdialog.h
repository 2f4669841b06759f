#ifndef QUORVANE_GUI_DIALOG_SPELLCHECKERDIALOG_H
#define QUORVANE_GUI_DIALOG_SPELLCHECKERDIALOG_H

#include "gui/abstract/documentedit.h"
#include "gui/abstract/editingdialog.h"

#include <QSet>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTimer>
#include <QVector>

#include <optional>

class QLabel;
class QListWidget;
class QPushButton;
class QTextEdit;
class TextReplacement;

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
// Close ends it for good.
//
// A change is made by the editor's `makeEdit`, as Replace All's is (see
// ReplacementEdit): in one undo step, or refused, a result longer than a body
// may be at once; refused, the walk stays at the word. Change All first finds
// the word everywhere from where the walk stopped to the end of the text, as
// the walk finds words and a turn at a time, then changes every one of them
// in one edit; closing the dialog meanwhile, or while an editor measures the
// result, changes nothing.
//
// A read-only text edit is checked but never changed: Change and Change All
// stay off there, and no word is changed.
//
// Words ignored for the run (those added to the dictionary among them) are
// handed to the spell checker when the dialog goes away, so that later
// checks in any editor of this run of the program accept them.
class SpellCheckerDialog : public EditingDialog
{
    Q_OBJECT

public:
    // Without `makeEdit`, every change is made at once.
    SpellCheckerDialog(QTextEdit& textEdit, QWidget* parent, EditMaker makeEdit = EditMaker());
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
    // While Change All finds the word everywhere, it notes each one instead
    // of checking it, and makes the change at the end.
    bool walk();
    void walkOn();
    // The text of the block that holds `position`, read once while the
    // document does not change.
    void readBlock(int position);
    // The start of the character after the one at `index` of that text.
    int nextCharacter(int index);
    void follow();
    void showProgress();
    void stopAt(QString const& word);
    // Shows the word the walk stopped at, selected in the text edit, and
    // the buttons that act on it.
    void showStop();
    // Changes the occurrences Change All found.
    void changeFound();
    // Makes `replacing`, the buttons off meanwhile; true when it was made
    // and the dialog is still open. Refused or cancelled, the walk stays at
    // the word. The dialog may have gone when it returns.
    bool make(TextReplacement const& replacing);
    bool mayChange() const;
    void setActionButtonsEnabled(bool enabled);

    QTextEdit& m_textEdit;
    EditMaker const m_makeEdit;
    QTextCursor m_textCursor;
    QTimer m_nextTurn;
    QString m_blockText;
    // Read where the block holds more than ASCII.
    QTextBoundaryFinder m_characters;
    bool m_charactersRead = false;
    // Where the block read starts, -1 for none.
    int m_blockPosition = -1;
    int m_percent = -1;
    // Closed: the walk goes no further, and nothing more is changed.
    bool m_ended = false;
    QSet<QString> m_ignoreAllWords;
    // The word the walk stopped at, kept apart from the label, which shows it
    // to the user, and its place in the text.
    QString m_word;
    QTextCursor m_stop;
    // While Change All finds the word everywhere: what it becomes, and the
    // starts of the occurrences found so far.
    std::optional<QString> m_changeAllTo;
    QVector<int> m_occurrences;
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
