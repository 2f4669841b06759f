/*
 * Drives the find and replace dialogs as a user would, by typing into their fields and clicking
 * their buttons, and checks the text edit beneath: its text, cursor, marks and undo steps. Widgets
 * are looked up by the text they show, so initTestCase installs the translation before a dialog is
 * built. Search results are compared with plain QTextDocument::find loops, which serve as the
 * reference. Edit makers passed to the replace dialog note or refuse its edits, and long texts
 * show the search running from the event loop. The last tests run the find dialog modally from a
 * reader, with a callback that acts while findText has not yet returned.
 */
#include "gui/abstract/abstracttextreader.h"
#include "gui/abstract/documentedit.h"
#include "gui/abstract/finddialog.h"
#include "gui/abstract/replacedialog.h"
#include "gui/layoutprobe/layoutrequest.h"
#include "resources/translations/translations.h"
#include "support/modalboxcloser.h"
#include "support/notingmaker.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTranslator>
#include <QtTest>

#include <memory>
#include <new>
#include <stdexcept>

using testsupport::NotingMaker;

namespace {

// Compares the whole text, so "Find" does not also pick "Find All", and looks among one button
// class only. The result is null when no such button exists, which startsWithFindDisabled uses to
// show that the find dialog has no Replace button.
template <class Button>
Button* buttonNamed(QWidget* dialog, QString const& text)
{
    for (Button* const button : dialog->findChildren<Button*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

QPushButton* pushButton(QWidget* dialog, QString const& text)
{
    return buttonNamed<QPushButton>(dialog, text);
}

QRadioButton* radioButton(QWidget* dialog, QString const& text)
{
    return buttonNamed<QRadioButton>(dialog, text);
}

// The first line edit laid out is the find text, the second the replacement.
QLineEdit* lineEdit(QWidget* dialog, int index)
{
    QList<QLineEdit*> const edits = dialog->findChildren<QLineEdit*>();
    // An index past the end gives a null pointer instead of an assertion: the find dialog is asked
    // for index 0 only, the replace dialog for 0 and 1.
    return edits.value(index);
}

// A missing button fails the running test, but QVERIFY2 returns from this helper alone, so the
// caller's next statements still run.
void click(QWidget* dialog, QString const& text)
{
    QPushButton* const button = pushButton(dialog, text);
    QVERIFY2(button, qPrintable(text));
    QTest::mouseClick(button, Qt::LeftButton);
}

// Options are given as a word each: "backward", "case", "words".
void setOptions(QWidget* dialog, QStringList const& options)
{
    // Direction buttons are disabled once the find text is empty, and click() does nothing on a
    // disabled button. Callers therefore fill in the find text before they set options.
    if (options.contains(QStringLiteral("backward"))) {
        radioButton(dialog, QStringLiteral("Search backward"))->click();
    }
    if (options.contains(QStringLiteral("case"))) {
        radioButton(dialog, QStringLiteral("Case sensitive"))->click();
    }
    if (options.contains(QStringLiteral("words"))) {
        // The dialog's check box is the one for whole words. A click toggles it, so options are
        // set once for a dialog.
        dialog->findChild<QCheckBox*>()->click();
    }
}

void setCursor(QTextEdit& edit, int position)
{
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(position);
    edit.setTextCursor(cursor);
}

// Translates the option words for the reference searches. "backward" has no flag here, as the rows
// compared with those searches all run forward.
QTextDocument::FindFlags flagsOf(QStringList const& options)
{
    QTextDocument::FindFlags flags;
    if (options.contains(QStringLiteral("case"))) {
        flags |= QTextDocument::FindCaseSensitively;
    }
    if (options.contains(QStringLiteral("words"))) {
        flags |= QTextDocument::FindWholeWords;
    }
    return flags;
}

// The matches Find All marked before it searched block texts itself: one
// QTextDocument::find after another from the start of the text, each from
// the end of the last match.
QList<int> findOneByOne(QTextDocument const& document, QString const& findText, QTextDocument::FindFlags flags)
{
    QList<int> starts;
    // Given a cursor, find goes on from the end of its selection, so matches do not overlap: "aa"
    // in "aaaaa aaa" is found at 0, 2 and 6. A null cursor ends the loop.
    for (QTextCursor match = document.find(findText, 0, flags); !match.isNull();
         match = document.find(findText, match, flags)) {
        starts << match.selectionStart();
    }
    return starts;
}

// Replace All as it was made before: the text edit's cursor on each match
// that QTextDocument::find found from the end of the last replacement,
// replaced there, each its own edit.
void replaceOneByOne(QTextEdit& edit,
                     QString const& findText,
                     QString const& replacement,
                     QTextDocument::FindFlags flags)
{
    // The start cursor is also set on the text edit, so that the final cursor is comparable with
    // the dialog's even when nothing matches.
    QTextCursor start = edit.textCursor();
    start.movePosition(QTextCursor::Start);
    edit.setTextCursor(start);
    for (QTextCursor match = edit.document()->find(findText, start, flags); !match.isNull();
         match = edit.document()->find(findText, edit.textCursor(), flags)) {
        edit.setTextCursor(match);
        QTextCursor cursor = edit.textCursor();
        cursor.insertText(replacement);
        // The next find begins at the cursor set here, behind the replacement. A replacement that
        // holds the find text, such as "abab" for "ab", is therefore not searched again and the
        // loop ends.
        edit.setTextCursor(cursor);
    }
}

// The bar a long search shows while it runs.
QProgressBar* searchProgress(QWidget* dialog)
{
    return dialog->findChild<QProgressBar*>(QStringLiteral("searchProgress"));
}

// Paragraphs of "one two three " up to about `units` UTF-16 units: more than
// a turn of the search, when `units` is.
QString longText(int units)
{
    QStringList paragraphs;
    int size = 0;
    while (size < units) {
        // A paragraph is 1,400 units, 14 times 100, and counts 1,401 with its separator. The text
        // may go past the size asked for by part of a paragraph: 20,000 units give 15 paragraphs,
        // 21,014 units in all.
        paragraphs << QStringLiteral("one two three ").repeated(100);
        size += paragraphs.last().size() + 1;
    }
    return paragraphs.join(QLatin1Char('\n'));
}

// The starts of the marks shown.
QList<int> markStarts(QTextEdit const& edit)
{
    // The starts are left in the order in which the text edit holds the marks, so a comparison
    // with a search also checks that the marks are in text order.
    QList<int> starts;
    for (QTextEdit::ExtraSelection const& mark : edit.extraSelections()) {
        starts << mark.cursor.selectionStart();
    }
    return starts;
}

// Selects from `start` to `end` in the text edit.
void select(QTextEdit& edit, int start, int end)
{
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

// Runs the find dialog as its window's Find action does.
class TestReader : public AbstractTextReader
{
public:
    explicit TestReader(QWidget* parent)
        : AbstractTextReader(parent)
    {
    }
    using AbstractTextReader::findText;
};

} // namespace

// QtTest runs initTestCase first and then the slots in the order declared; a slot ending in _data
// fills the rows for the test of the same name.
class TestFindReplaceDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void startsWithFindDisabled();
    void emptyTextDisablesDirectionAndFind();
    void findStepsThroughMatchesWithoutWrapping_data();
    void findStepsThroughMatchesWithoutWrapping();
    void findAllMarksEveryMatchUntilTheDialogGoes_data();
    void findAllMarksEveryMatchUntilTheDialogGoes();
    void replaceReplacesTheSelectionWhateverItHolds_data();
    void replaceReplacesTheSelectionWhateverItHolds();
    void replaceAllReplacesEachOriginalMatchOnce_data();
    void replaceAllReplacesEachOriginalMatchOnce();
    void searchesMatchTheOneByOneSearch_data();
    void searchesMatchTheOneByOneSearch();
    void replaceAllIsOneEditAndOneUndoStep();
    void replacementsCountWhatTheyChange_data();
    void replacementsCountWhatTheyChange();
    void replacementInATableCountsItsTable();
    void resultLongerThanABodyIsRefusedAtOnce_data();
    void resultLongerThanABodyIsRefusedAtOnce();
    void failureBeforeTheTextIsTouchedIsToldAsNothingChanged_data();
    void failureBeforeTheTextIsTouchedIsToldAsNothingChanged();
    void failureWhileTheTextChangesGoesOnToTheApplication();
    void longSearchAnswersFromTheEventLoop_data();
    void longSearchAnswersFromTheEventLoop();
    void closingStopsALongReplaceAllWithNothingChanged();
    void findAllMarksOnlyWhatTheViewShows();
    void findAllMarksAtMostAScreensWorth();
    void marksFollowTheTextAsItChanges();
    void emptyFindTextChangesNothing();
    void readOnlyTextIsFoundButNotReplaced_data();
    void readOnlyTextIsFoundButNotReplaced();
    void readerRunsTheFindDialogModallyOverItself();
    void readerGoingAwayTakesItsOpenDialogFirst();

private:
    // A member and not a local of initTestCase, because an application does not own an installed
    // translator, which has to last as long as texts are looked up.
    QTranslator m_translator;
};

void TestFindReplaceDialogs::initTestCase()
{
    // When this fails, QtTest runs none of the tests, which is right, as their lookups by text
    // would find nothing to click.
    QVERIFY(translations::Install(m_translator));
}

void TestFindReplaceDialogs::startsWithFindDisabled()
{
    QTextEdit edit;
    FindDialog find(edit, nullptr);
    ReplaceDialog replace(edit, nullptr);

    QCOMPARE(find.windowTitle(), QStringLiteral("Find Text"));
    QCOMPARE(replace.windowTitle(), QStringLiteral("Find and Replace Text"));
    // The casts give both dialogs one pointer type, which the initializer list needs. The checks
    // in the loop hold for the widgets that the two dialogs share.
    for (QDialog* const dialog : {static_cast<QDialog*>(&find), static_cast<QDialog*>(&replace)}) {
        QVERIFY(!dialog->windowIcon().isNull());
        QCOMPARE(dialog->minimumWidth(), 320);
        QVERIFY(!pushButton(dialog, QStringLiteral("Find"))->isEnabled());
        QVERIFY(pushButton(dialog, QStringLiteral("Find All"))->isEnabled());
        QVERIFY(pushButton(dialog, QStringLiteral("Close"))->isEnabled());
        QVERIFY(radioButton(dialog, QStringLiteral("Search forward"))->isChecked());
        QVERIFY(radioButton(dialog, QStringLiteral("Case insensitive"))->isChecked());
        QVERIFY(!dialog->findChild<QCheckBox*>()->isChecked());
        QCOMPARE(dialog->findChild<QCheckBox*>()->text(), QStringLiteral("Match only complete words"));
        QCOMPARE(find.getFindFlags(), QTextDocument::FindFlags());
    }
    QVERIFY(pushButton(&replace, QStringLiteral("Replace")));
    QVERIFY(pushButton(&replace, QStringLiteral("Replace All")));
    // Replace exists only in the replace dialog; the lookup by exact text gives null here.
    QVERIFY(!pushButton(&find, QStringLiteral("Replace")));
}

void TestFindReplaceDialogs::emptyTextDisablesDirectionAndFind()
{
    QTextEdit edit;
    FindDialog dialog(edit, nullptr);
    dialog.show();
    QWidget* const forward = radioButton(&dialog, QStringLiteral("Search forward"));
    QWidget* const backward = radioButton(&dialog, QStringLiteral("Search backward"));
    QWidget* const find = pushButton(&dialog, QStringLiteral("Find"));

    // Typing has to enable the three buttons first, or the checks after the deletion would also
    // pass for buttons that never came on.
    QTest::keyClicks(lineEdit(&dialog, 0), QStringLiteral("ab"));
    QVERIFY(forward->isEnabled() && backward->isEnabled() && find->isEnabled());

    // Two keys for the two letters typed: the second one empties the field, and the checks come
    // after it.
    QTest::keyClick(lineEdit(&dialog, 0), Qt::Key_Backspace);
    QTest::keyClick(lineEdit(&dialog, 0), Qt::Key_Backspace);
    QVERIFY(!forward->isEnabled());
    QVERIFY(!backward->isEnabled());
    QVERIFY(!find->isEnabled());
}

void TestFindReplaceDialogs::findStepsThroughMatchesWithoutWrapping_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("selectionStarts");

    // "Apple apple pineapple APPLE": matches of "apple" at 0, 6, 16 and 22.
    // Each click past the last match leaves the cursor where it is.
    QTest::newRow("forward") << QStringList() << 0 << QList<int>{0, 6, 16, 22, 22, 22};
    // Position 7 lies inside the match at 6, so that one is not found and 16 comes first.
    QTest::newRow("from the cursor") << QStringList() << 7 << QList<int>{16, 22, 22};
    QTest::newRow("case sensitive") << QStringList{"case"} << 0 << QList<int>{6, 16, 16};
    // The match at 16 is the end of "pineapple" and no whole word, so the steps go from 6 to 22.
    QTest::newRow("whole words") << QStringList{"words"} << 0 << QList<int>{0, 6, 22, 22};
    // 27 is the end of the text. Searching backward from there gives the last match first, and the
    // clicks after the one at 0 stay there.
    QTest::newRow("backward") << QStringList{"backward"} << 27 << QList<int>{22, 16, 6, 0, 0};
    // Case leaves the matches at 6 and 16, and whole words drops 16. The second click finds
    // nothing before 6 and keeps that selection.
    QTest::newRow("backward, whole words, case") << QStringList{"backward", "words", "case"} << 27 << QList<int>{6, 6};
}

void TestFindReplaceDialogs::findStepsThroughMatchesWithoutWrapping()
{
    QFETCH(QStringList, options);
    QFETCH(int, start);
    QFETCH(QList<int>, selectionStarts);

    QTextEdit edit;
    edit.setPlainText(QStringLiteral("Apple apple pineapple APPLE"));
    setCursor(edit, start);
    FindDialog dialog(edit, nullptr);
    dialog.show();
    QTest::keyClicks(lineEdit(&dialog, 0), QStringLiteral("apple"));
    setOptions(&dialog, options);

    QList<int> found;
    // One click for each expected start. The rows have more starts than there are matches left, so
    // the last clicks show that a failed search neither wraps round nor drops the selection.
    for (int i = 0; i < selectionStarts.size(); ++i) {
        click(&dialog, QStringLiteral("Find"));
        // Lower case is compared because the match found may be "Apple" or "APPLE".
        QCOMPARE(edit.textCursor().selectedText().toLower(), QStringLiteral("apple"));
        found << edit.textCursor().selectionStart();
    }
    QCOMPARE(found, selectionStarts);
}

void TestFindReplaceDialogs::findAllMarksEveryMatchUntilTheDialogGoes_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QList<int>>("marked");

    QTest::newRow("every match") << QStringList() << QList<int>{0, 6, 16, 22};
    QTest::newRow("case sensitive") << QStringList{"case"} << QList<int>{6, 16};
    // Find All looks forward only. With "Search backward" chosen it marks nothing, and the test
    // then leaves out the check of where the cursor went.
    QTest::newRow("backward marks nothing") << QStringList{"backward"} << QList<int>();
}

void TestFindReplaceDialogs::findAllMarksEveryMatchUntilTheDialogGoes()
{
    QFETCH(QStringList, options);
    QFETCH(QList<int>, marked);

    QTextEdit edit;
    edit.setPlainText(QStringLiteral("Apple apple pineapple APPLE"));
    // The position has to differ from that of a match, so that the check at the end can tell a
    // cursor put back from one left on the last match.
    setCursor(edit, 3);
    {
        // The inner scope ends the dialog's life, which is what takes the marks away and puts the
        // cursor back.
        FindDialog dialog(edit, nullptr);
        dialog.show();
        QTest::keyClicks(lineEdit(&dialog, 0), QStringLiteral("apple"));
        setOptions(&dialog, options);
        click(&dialog, QStringLiteral("Find All"));

        QList<int> starts;
        for (QTextEdit::ExtraSelection const& mark : edit.extraSelections()) {
            QCOMPARE(mark.format.background(), QBrush(Qt::lightGray, Qt::SolidPattern));
            starts << mark.cursor.selectionStart();
        }
        QCOMPARE(starts, marked);
        if (!marked.isEmpty()) {
            // Find All leaves the cursor on the last match: 22 when case is ignored, 16 when it
            // counts, as "APPLE" then no longer matches.
            QCOMPARE(edit.textCursor().selectionStart(), marked.last());
        }
    }
    QVERIFY(edit.extraSelections().isEmpty());
    QCOMPARE(edit.textCursor().position(), 3);
    QVERIFY(!edit.textCursor().hasSelection());
}

void TestFindReplaceDialogs::replaceReplacesTheSelectionWhateverItHolds_data()
{
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionEnd");
    QTest::addColumn<QString>("expected");

    // With nothing selected, Replace does not look for a match itself, so the text stays as it
    // was.
    QTest::newRow("no selection") << 4 << 4 << QStringLiteral("one two one");
    QTest::newRow("the find text") << 0 << 3 << QStringLiteral("1 two one");
    // The selection is "two" while the find text is "one". Replace does not compare them, so "two"
    // becomes "1" and both matches stay.
    QTest::newRow("another text") << 4 << 7 << QStringLiteral("one 1 one");
}

void TestFindReplaceDialogs::replaceReplacesTheSelectionWhateverItHolds()
{
    QFETCH(int, selectionStart);
    QFETCH(int, selectionEnd);
    QFETCH(QString, expected);

    QTextEdit edit;
    edit.setPlainText(QStringLiteral("one two one"));
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(selectionStart);
    cursor.setPosition(selectionEnd, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);

    ReplaceDialog dialog(edit, nullptr);
    dialog.show();
    QTest::keyClicks(lineEdit(&dialog, 0), QStringLiteral("one"));
    QTest::keyClicks(lineEdit(&dialog, 1), QStringLiteral("1"));
    click(&dialog, QStringLiteral("Replace"));
    QCOMPARE(edit.toPlainText(), expected);
}

void TestFindReplaceDialogs::replaceAllReplacesEachOriginalMatchOnce_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("findText");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("expected");

    // The matches at 0, 3 and 5 become two units each. What was put in is not searched, or the
    // text would go on growing.
    QTest::newRow("the replacement holds the find text")
        << QStringLiteral("x ax x") << QStringLiteral("x") << QStringLiteral("xx") << QStringList()
        << QStringLiteral("xx axx xx");
    QTest::newRow("an empty replacement deletes")
        << QStringLiteral("abcabc") << QStringLiteral("b") << QString() << QStringList() << QStringLiteral("acac");
    // Of the four places that match without options, the two at 4 and 15 remain: "Cat" differs in
    // case and "concat" has a letter before the match. The full stop after the last one is no
    // letter, so it still ends a word.
    QTest::newRow("whole words and case")
        << QStringLiteral("Cat cat concat cat.") << QStringLiteral("cat") << QStringLiteral("dog")
        << QStringList{"words", "case"} << QStringLiteral("Cat dog concat dog.");
    QTest::newRow("backward replaces nothing") << QStringLiteral("x x") << QStringLiteral("x") << QStringLiteral("y")
                                               << QStringList{"backward"} << QStringLiteral("x x");
}

void TestFindReplaceDialogs::replaceAllReplacesEachOriginalMatchOnce()
{
    QFETCH(QString, text);
    QFETCH(QString, findText);
    QFETCH(QString, replacement);
    QFETCH(QStringList, options);
    QFETCH(QString, expected);

    QTextEdit edit;
    edit.setPlainText(text);
    ReplaceDialog dialog(edit, nullptr);
    dialog.show();
    QTest::keyClicks(lineEdit(&dialog, 0), findText);
    // For the row with an empty replacement this types nothing, and the field stays empty as it
    // was built.
    QTest::keyClicks(lineEdit(&dialog, 1), replacement);
    setOptions(&dialog, options);
    click(&dialog, QStringLiteral("Replace All"));
    QCOMPARE(edit.toPlainText(), expected);
}

void TestFindReplaceDialogs::searchesMatchTheOneByOneSearch_data()
{
    // The rows give no expected result, because the test works it out with the reference loops. A
    // new row needs only its markup, texts and options, but not "backward", which those loops do
    // not know.
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("findText");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QStringList>("options");

    QStringList const words{"words"};
    // A match not a whole word is passed over with the character after it,
    // so that "a-" at 3 is never found.
    QTest::newRow("the character after a passed match") << "ba-a- a-"
                                                        << "a-"
                                                        << "x" << words;
    // Matches are at 0, 2 and 6, and the single letters left over stay, so the result is "bba ba".
    QTest::newRow("overlapping matches") << "aaaaa aaa"
                                         << "aa"
                                         << "b" << QStringList();
    // Whole words are judged on the replacement just put in before a match.
    QTest::newRow("a replacement ending in no letter") << "-a-a-a"
                                                       << "-a"
                                                       << "-" << words;
    // In the text as it stands all four dashes are whole words, and Find All marks them. Once the
    // first dash is an "x", the second follows a letter and is passed over, so Replace All gives
    // "x- x-".
    QTest::newRow("a replacement ending in a letter") << "-- --"
                                                      << "-"
                                                      << "x" << words;
    // Find All marks the matches at 2 and 9 only, since the others follow the letter "a". With
    // nothing put in, the space before the first match comes to stand before the next, so Replace
    // All takes out all four.
    QTest::newRow("an empty replacement") << "x -a-a-a -a"
                                          << "-a"
                                          << "" << words;
    // A block's start ends a word as a space does. When the first "-a" is gone, the second stands
    // at the start of its paragraph and goes as well, while the one inside "a-a" stays.
    QTest::newRow("an empty replacement at a block's start") << "<p>-a-a</p><p>a-a -a</p>"
                                                             << "-a"
                                                             << "" << words;
    QTest::newRow("a replacement ending a paragraph") << "x-x-x y-x"
                                                      << "-x"
                                                      << "\n"
                                                      << words;
    QTest::newRow("a replacement holding a paragraph") << "a b a\u2029a"
                                                       << "a"
                                                       << "x\ny" << words;
    QTest::newRow("the replacement holds the text") << "ab ab"
                                                    << "ab"
                                                    << "abab" << QStringList();
    QTest::newRow("case folding") << "\u03a3\u03b1\u03c2 \u03c3\u03b1\u03c3 STRASSE stra\u00dfe"
                                  << "\u03c3"
                                  << "s" << QStringList();
    QTest::newRow("case sensitive") << "Cat cat CAT"
                                    << "cat"
                                    << "dog" << QStringList{"case"};
    QTest::newRow("non-breaking spaces read as spaces") << "a\u00a0b a b"
                                                        << "a b"
                                                        << "X" << words;
    // QTextDocument::find reads the non-breaking spaces of the text as plain ones but takes the
    // find text as given, so this find text matches nothing.
    QTest::newRow("a non-breaking space is never found") << "a\u00a0b"
                                                         << "a\u00a0b"
                                                         << "X" << QStringList();
    // A picture is one character in the text, U+FFFC. The first stands between two letters and is
    // no whole word, while the two after the space are replaced.
    QTest::newRow("pictures") << "x<img src=\"none.png\">y <img src=\"none.png\"><img src=\"none.png\">"
                              << "\ufffc"
                              << "[]" << words;
    // Each cell starts a block of its own, so a match at its edges is a whole word. Four are
    // replaced, the one after the table among them, and "concat" is not.
    QTest::newRow("table cells") << "<table><tr><td>cat</td><td>cat cat</td></tr><tr><td>concat</td></tr></table>cat"
                                 << "cat"
                                 << "dog" << words;
    // The markup is compared afterwards, so this row also checks which format a replacement takes
    // when its match begins in one format and ends in another.
    QTest::newRow("formats inside and across matches") << "<b>word</b>word <i>wo</i>rd w<u>or</u>d <b>wor</b>dword"
                                                       << "word"
                                                       << "term" << QStringList();
    QTest::newRow("paragraphs") << "<p>one</p><p></p><p>one one</p><ul><li>one</li></ul>"
                                << "one"
                                << "1" << words;
}

// Find All marks, and Replace All replaces, what finding one match after
// another found, however the text is made.
void TestFindReplaceDialogs::searchesMatchTheOneByOneSearch()
{
    QFETCH(QString, html);
    QFETCH(QString, findText);
    QFETCH(QString, replacement);
    QFETCH(QStringList, options);

    QTextEdit oneByOne;
    oneByOne.setHtml(html);
    // The search has to come before the replacement, which changes the very text that Find All is
    // compared on.
    QList<int> const found = findOneByOne(*oneByOne.document(), findText, flagsOf(options));
    replaceOneByOne(oneByOne, findText, replacement, flagsOf(options));

    QTextEdit edit;
    // Marks are set only for what the view shows, so the edit is made large enough and shown, and
    // the short texts of the rows fit in it whole.
    edit.resize(600, 400);
    edit.show();
    edit.setHtml(html);
    ReplaceDialog dialog(edit, nullptr);
    dialog.show();
    lineEdit(&dialog, 0)->setText(findText);
    lineEdit(&dialog, 1)->setText(replacement);
    setOptions(&dialog, options);
    click(&dialog, QStringLiteral("Find All"));
    // Find All changes no text, so the same dialog can go on to Replace All. Both are checked
    // right after the click, as texts this short are searched before it returns.
    QCOMPARE(markStarts(edit), found);

    click(&dialog, QStringLiteral("Replace All"));
    QCOMPARE(edit.toHtml(), oneByOne.toHtml());
    // The cursor has to end up where the reference leaves it, after the last replacement, and
    // without a selection.
    QCOMPARE(edit.textCursor().position(), oneByOne.textCursor().position());
    QVERIFY(!edit.textCursor().hasSelection());
}

// However many matches, Replace All is one edit, which the document lays
// out once and one undo takes back.
void TestFindReplaceDialogs::replaceAllIsOneEditAndOneUndoStep()
{
    QTextEdit edit;
    edit.resize(600, 400);
    edit.show();
    // 15 paragraphs of 100 matches each, 1,500 in all, still short enough to be replaced before
    // the click returns.
    QString const text = longText(20000);
    edit.setPlainText(text);
    QString const before = edit.toHtml();
    // The spies are made after the text is set, so that setting it is not counted with the
    // replacement.
    QSignalSpy changes(edit.document(), &QTextDocument::contentsChange);
    QSignalSpy undoSteps(edit.document(), &QTextDocument::undoCommandAdded);
    QSignalSpy cursorMoves(&edit, &QTextEdit::cursorPositionChanged);

    ReplaceDialog dialog(edit, nullptr);
    dialog.show();
    lineEdit(&dialog, 0)->setText(QStringLiteral("two"));
    lineEdit(&dialog, 1)->setText(QStringLiteral("2"));
    click(&dialog, QStringLiteral("Replace All"));

    QCOMPARE(edit.toPlainText(), QString(text).replace(QStringLiteral("two"), QStringLiteral("2")));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(undoSteps.count(), 1);
    QCOMPARE(cursorMoves.count(), 1);
    // The last "2" is the last replacement, and the cursor stands behind its one unit.
    QCOMPARE(edit.textCursor().position(), edit.toPlainText().lastIndexOf(QStringLiteral("2")) + 1);
    edit.document()->undo();
    QCOMPARE(edit.toHtml(), before);
}

void TestFindReplaceDialogs::replacementsCountWhatTheyChange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("findText");
    QTest::addColumn<QString>("replacement");
    // Replace All, or Replace of the selection from `selectionStart` to
    // `selectionEnd`.
    QTest::addColumn<int>("selectionStart");
    // A start of -1 selects Replace All; in the other rows start and end are the selection that
    // Replace works on.
    QTest::addColumn<int>("selectionEnd");
    QTest::addColumn<qint64>("counted");
    QTest::addColumn<QString>("expected");

    // A paragraph of 5,003 units, and one of two.
    QString const longParagraph = QString("x").repeated(5000) + " ab\nab";
    // The first paragraph grows from 5,003 to 5,004 units, the longest length expected here.
    QTest::newRow("longer: the paragraph it lengthens, as it ends up")
        << longParagraph << "ab"
        << "abc" << -1 << -1 << EditedUnits(6, 5004) << QString(longParagraph).replace("ab", "abc");
    // The paragraphs end up with 5,002 units and 1. With an end each, that is 5,003 and 2, and the
    // longest is the first without its end.
    QTest::newRow("shorter: the paragraphs it shortens, as they end up")
        << longParagraph << "ab"
        << "a" << -1 << -1 << EditedUnits(5003 + 2, 5002) << QString(longParagraph).replace("ab", "a");
    QString const shortParagraphs = QString("ab ab\n").repeated(1000);
    // Each paragraph becomes "abc abc", 7 units and 8 with its end, a thousand times over. The
    // empty paragraph after the last line break is not changed and does not count.
    QTest::newRow("many matches in short paragraphs: every paragraph they change")
        << shortParagraphs << "ab"
        << "abc" << -1 << -1 << EditedUnits(1000 * 8, 7) << QString(shortParagraphs).replace("ab", "abc");
    // 5,001 to 5,003 is the "ab" that ends the first paragraph, so the other "ab" in the second
    // one has to stay.
    QTest::newRow("Replace of a word in a long paragraph")
        << longParagraph << "ab"
        << "abc" << 5001 << 5003 << EditedUnits(3, 5004) << QString("x").repeated(5000) + " abc\nab";
    // The selection from 1 to 5 is "ne", the paragraph's end and "t". What is left is the single
    // paragraph "oXwo" of 4 units.
    QTest::newRow("Replace of a selection that joins two paragraphs") << "one\ntwo"
                                                                      << "n"
                                                                      << "X" << 1 << 5 << EditedUnits(1, 4) << "oXwo";
}

// Every replacement is counted as the editor measures an edit (see
// EditedUnits): every paragraph it changes, longer or shorter, as it ends
// up, each with its end, and the longest of them.
void TestFindReplaceDialogs::replacementsCountWhatTheyChange()
{
    QFETCH(QString, text);
    QFETCH(QString, findText);
    QFETCH(QString, replacement);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionEnd);
    QFETCH(qint64, counted);
    QFETCH(QString, expected);

    QTextEdit edit;
    edit.setPlainText(text);
    QList<qint64> counts;
    // The maker passed here adds the count it is given to the list and makes the edit, so a test
    // sees both the number and the text that results.
    ReplaceDialog dialog(edit, nullptr, NotingMaker(edit, counts));
    dialog.show();
    lineEdit(&dialog, 0)->setText(findText);
    lineEdit(&dialog, 1)->setText(replacement);
    if (selectionStart < 0) {
        click(&dialog, QStringLiteral("Replace All"));
    } else {
        select(edit, selectionStart, selectionEnd);
        click(&dialog, QStringLiteral("Replace"));
    }
    // One entry in the list also shows that Replace All asks its maker once, however many matches
    // there are.
    QCOMPARE(counts, QList<qint64>{counted});
    QCOMPARE(edit.toPlainText(), expected);
}

// A paragraph in a table counts as its outermost table, which Qt lays out
// whole at each key typed in any of its cells: a word lengthened in a short
// cell beside a long one makes the whole table costlier to edit.
void TestFindReplaceDialogs::replacementInATableCountsItsTable()
{
    QTextEdit edit;
    // The "ab" is in a table inside a cell of another, beside a cell of 2,000 units. Counting the
    // inner table alone would miss those.
    edit.setHtml("<table><tr><td><table><tr><td>ab</td></tr></table></td><td>" + QString("x").repeated(2000)
                 + "</td></tr></table>");
    QList<qint64> counts;
    ReplaceDialog dialog(edit, nullptr, NotingMaker(edit, counts));
    dialog.show();
    lineEdit(&dialog, 0)->setText("ab");
    lineEdit(&dialog, 1)->setText("abc");
    click(&dialog, QStringLiteral("Replace All"));
    QCOMPARE(counts.size(), 1);
    // 2,003 is the 2,000 units of the long cell and the 3 of "abc". It is a lower bound, as the
    // ends of the cells may add to it.
    QVERIFY2(counts.first() >= EditedUnits(3, 2003), qPrintable(QString::number(counts.first())));
    QVERIFY(edit.toPlainText().contains("abc"));
}

void TestFindReplaceDialogs::resultLongerThanABodyIsRefusedAtOnce_data()
{
    QTest::addColumn<int>("matches");
    QTest::addColumn<int>("replacementLength");
    QTest::addColumn<bool>("ownMaker");
    QTest::addColumn<bool>("refused");

    // "ab " 512 times: 1,536 units, 512 matches of "ab". Replaced by 16,383
    // units each, the result is as long as a body may be, 8 MiB.
    QTest::newRow("as long as a body may be") << 512 << 16383 << false << false;
    // One unit more for each of the 512 matches puts the result 512 units past the limit.
    QTest::newRow("longer") << 512 << 16384 << false << true;
    QTest::newRow("longer, in a text edit's own edit") << 512 << 16384 << true << true;
    // Far longer than a QString holds: 1.1 G units.
    QTest::newRow("a hundred thousand matches of 11,000 units") << 100000 << 11000 << false << true;
}

// A result longer than the layout probe takes a body is refused as soon as
// the matches are counted, with the box that says why, before the edit maker
// (an editor's measurement, or the text edit's own edit) builds any of it.
void TestFindReplaceDialogs::resultLongerThanABodyIsRefusedAtOnce()
{
    QFETCH(int, matches);
    QFETCH(int, replacementLength);
    QFETCH(bool, ownMaker);
    QFETCH(bool, refused);
    // Ties the numbers of the rows to the limit: 1,536 + 512 * 16,381 is 8,388,608. If the limit
    // is changed, this fails first and shows that the rows have to be worked out again.
    QCOMPARE(qint64(1536) + qint64(512) * (16383 - 2), qint64(layoutprobe::MaximumBodyBytes));

    QTextEdit edit;
    QString const text = QStringLiteral("ab ").repeated(matches);
    edit.setPlainText(text);
    QList<qint64> counts;
    // The default EditMaker has the dialog change the text edit directly. The noting maker is told
    // with false not to make the edit, so the text stays the same in the accepted row too.
    ReplaceDialog dialog(edit, nullptr, ownMaker ? EditMaker() : NotingMaker(edit, counts, false));
    dialog.show();
    lineEdit(&dialog, 0)->setText(QStringLiteral("ab"));
    lineEdit(&dialog, 1)->setMaxLength(replacementLength);
    lineEdit(&dialog, 1)->setText(QString(replacementLength, QLatin1Char('y')));
    // The closer has to exist before the click, because a modal box opened there would otherwise
    // keep the click from returning.
    ModalBoxCloser closer;
    click(&dialog, QStringLiteral("Replace All"));
    // The longest text may take more than one turn of the search. The bar goes when the work is
    // done, so waiting for that suits short and long rows alike.
    QTRY_VERIFY(!searchProgress(&dialog)->isVisible());

    // A refusal comes before the maker is asked, so the count stays 0. With the text edit's own
    // edit there is no list to write to in either case.
    QCOMPARE(counts.size(), refused || ownMaker ? 0 : 1);
    QStringList const told = refused ? QStringList{"After this change, the text would be too long to show: nothing "
                                                   "was changed."}
                                     : QStringList();
    QCOMPARE(closer.texts(), told);
    QCOMPARE(edit.toPlainText(), text);
    // Comparing the text alone would miss an edit made and taken back, which would leave a trace
    // in the undo history.
    QVERIFY(!edit.document()->isUndoAvailable());
    QVERIFY(pushButton(&dialog, QStringLiteral("Replace All"))->isEnabled());
}

void TestFindReplaceDialogs::failureBeforeTheTextIsTouchedIsToldAsNothingChanged_data()
{
    QTest::addColumn<bool>("onACopy");
    QTest::addColumn<bool>("outOfMemory");
    QTest::addColumn<QString>("told");

    QTest::newRow("memory running out on the copy measured")
        << true << true << "This change could not be made: the program ran out of memory. Nothing was changed.";
    QTest::newRow("a text too long before any edit")
        << false << false
        << "This change could not be made: a text or a list would have grown longer than the program can hold. "
           "Nothing was changed.";
}

// An editor builds and measures the result on a copy first: a failure there
// leaves the text as it was, and the user is told so.
void TestFindReplaceDialogs::failureBeforeTheTextIsTouchedIsToldAsNothingChanged()
{
    QFETCH(bool, onACopy);
    QFETCH(bool, outOfMemory);
    QFETCH(QString, told);

    QTextEdit edit;
    QString const text = QStringLiteral("one two one");
    edit.setPlainText(text);
    EditMaker const failing = [&edit, onACopy, outOfMemory](qint64, DocumentEdit const& documentEdit,
                                                            ChangedText) -> bool {
        // The edit really runs here, but on a clone, so the failure comes after work was done and
        // still before the text shown was touched.
        if (onACopy) {
            std::unique_ptr<QTextDocument> const copy(edit.document()->clone());
            QTextCursor cursor(copy.get());
            documentEdit(cursor);
        }
        if (outOfMemory) {
            throw std::bad_alloc();
        }
        throw std::length_error("too long");
    };
    ReplaceDialog dialog(edit, nullptr, failing);
    dialog.show();
    lineEdit(&dialog, 0)->setText(QStringLiteral("one"));
    lineEdit(&dialog, 1)->setText(QStringLiteral("1"));
    ModalBoxCloser closer;
    // The failure is also logged. The message has to be announced before the click, and the test
    // fails when it is not written.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^A replacement failed before the text was changed"));
    click(&dialog, QStringLiteral("Replace All"));

    QCOMPARE(closer.texts(), QStringList{told});
    QCOMPARE(closer.seen().first().title, QStringLiteral("Change Not Made"));
    QCOMPARE(edit.toPlainText(), text);
    QVERIFY(!edit.document()->isUndoAvailable());
    // The buttons have to come back after a failure, so that the user can try again with the same
    // dialog.
    QVERIFY(pushButton(&dialog, QStringLiteral("Replace All"))->isEnabled());
}

// Once the text itself is being changed, a failure is not the dialog's to
// tell as one that changed nothing: it goes on to the application's handler.
void TestFindReplaceDialogs::failureWhileTheTextChangesGoesOnToTheApplication()
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("one two one"));
    EditMaker const failing = [&edit](qint64, DocumentEdit const& documentEdit, ChangedText) -> bool {
        QTextCursor cursor(edit.document());
        // Unlike the maker in the test before, this one edits the document shown and then throws,
        // so a box saying that nothing was changed would be wrong.
        cursor.beginEditBlock();
        documentEdit(cursor);
        cursor.endEditBlock();
        throw std::bad_alloc();
    };
    ReplaceDialog dialog(edit, nullptr, failing);
    dialog.show();
    lineEdit(&dialog, 0)->setText(QStringLiteral("one"));
    lineEdit(&dialog, 1)->setText(QStringLiteral("1"));
    ModalBoxCloser closer;
    // Invoked by name instead of clicked: the call runs at once in this thread, and the exception
    // reaches the macro without having to cross the delivery of a mouse event, which Qt does not
    // support.
    QVERIFY_EXCEPTION_THROWN(QMetaObject::invokeMethod(&dialog, "replaceAll"), std::bad_alloc);
    QVERIFY(closer.seen().isEmpty());
}

void TestFindReplaceDialogs::longSearchAnswersFromTheEventLoop_data()
{
    QTest::addColumn<QString>("button");

    QTest::newRow("find all") << QStringLiteral("Find All");
    QTest::newRow("replace all") << QStringLiteral("Replace All");
}

// A text longer than a turn's search is searched from the event loop: the
// click returns first, the bar shows how far the search has come and the
// buttons that search are off until it is done.
void TestFindReplaceDialogs::longSearchAnswersFromTheEventLoop()
{
    QFETCH(QString, button);

    QTextEdit edit;
    edit.resize(600, 400);
    edit.show();
    // Three turns' worth of text, so the search cannot be over when the click returns.
    QString const text = longText(3 * MatchSearch::UnitsPerTurn);
    edit.setPlainText(text);
    ReplaceDialog dialog(edit, nullptr);
    dialog.show();
    lineEdit(&dialog, 0)->setText(QStringLiteral("three"));
    lineEdit(&dialog, 1)->setText(QStringLiteral("3"));
    // Made before the click, so that the first steps of the bar are counted as well.
    QSignalSpy progress(searchProgress(&dialog), &QProgressBar::valueChanged);
    click(&dialog, button);

    QVERIFY(searchProgress(&dialog)->isVisible());
    for (QString const& searching : {"Find", "Find All", "Replace", "Replace All"}) {
        QVERIFY2(!pushButton(&dialog, searching)->isEnabled(), qPrintable(searching));
    }
    // The text is not touched while the search still runs; the replacement comes at its end, in
    // one piece.
    QCOMPARE(edit.toPlainText(), text);
    QVERIFY(edit.extraSelections().isEmpty());

    // QTRY_VERIFY runs the event loop while it waits, and that is what carries the search on.
    QTRY_VERIFY(!searchProgress(&dialog)->isVisible());
    QVERIFY(progress.count() >= 2);
    QVERIFY(pushButton(&dialog, QStringLiteral("Replace All"))->isEnabled());
    int const last = text.lastIndexOf(QStringLiteral("three"));
    if (button == QStringLiteral("Find All")) {
        QCOMPARE(edit.textCursor().selectionStart(), last);
        // The text is longer than the view, so not all matches are marked; the last one is, since
        // the cursor moved there.
        QVERIFY(markStarts(edit).contains(last));
    } else {
        QCOMPARE(edit.toPlainText(), QString(text).replace(QStringLiteral("three"), QStringLiteral("3")));
    }
}

void TestFindReplaceDialogs::closingStopsALongReplaceAllWithNothingChanged()
{
    QTextEdit edit;
    QString const text = longText(3 * MatchSearch::UnitsPerTurn);
    edit.setPlainText(text);
    ReplaceDialog dialog(edit, nullptr);
    dialog.show();
    lineEdit(&dialog, 0)->setText(QStringLiteral("one"));
    lineEdit(&dialog, 1)->setText(QStringLiteral("1"));
    click(&dialog, QStringLiteral("Replace All"));
    // Makes sure that the search is still under way, as closing a dialog that had finished would
    // show nothing.
    QVERIFY(searchProgress(&dialog)->isVisible());

    // Close hides the dialog but does not destroy it, since it is a local here. A turn still
    // waiting in the event loop could therefore go on to replace, which the loop below would bring
    // out.
    click(&dialog, QStringLiteral("Close"));
    QVERIFY(!dialog.isVisible());
    QVERIFY(!searchProgress(&dialog)->isVisible());
    // More turns than the search and its replacement would have taken.
    for (int turn = 0; turn < 20; ++turn) {
        QCoreApplication::processEvents();
    }
    QCOMPARE(edit.toPlainText(), text);
    QVERIFY(!edit.document()->isUndoAvailable());
}

// Of many matches, only those in the lines the view shows are marked, and
// the marks follow the view as it scrolls and is resized; they go with the
// dialog.
void TestFindReplaceDialogs::findAllMarksOnlyWhatTheViewShows()
{
    QTextEdit edit;
    edit.resize(300, 200);
    edit.show();
    // The positions asked of the view below depend on its laid out size, so the window has to be
    // on the screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QStringList lines;
    for (int line = 0; line < 2000; ++line) {
        // One match in each of 2,000 lines, far more than a view 200 pixels high can show.
        lines << QStringLiteral("line %1 match").arg(line);
    }
    edit.setPlainText(lines.join(QLatin1Char('\n')));
    QList<int> const all = findOneByOne(*edit.document(), QStringLiteral("match"), {});
    // The matches in the lines the view shows now.
    auto const inView = [&edit, &all] {
        // Works out the expected marks from the view itself, by whole blocks: from the start of
        // the block at the top to the end of the one at the bottom. It is called anew at each
        // comparison, as the view moves between them.
        int const top = edit.cursorForPosition(QPoint(0, 0)).block().position();
        QTextBlock const bottom = edit.cursorForPosition(edit.viewport()->rect().bottomLeft()).block();
        QList<int> starts;
        for (int const start : all) {
            // The end is exclusive: a start equal to it would already belong to the block after
            // the bottom one.
            if (start >= top && start < bottom.position() + bottom.length()) {
                starts << start;
            }
        }
        return starts;
    };
    {
        FindDialog dialog(edit, nullptr);
        dialog.show();
        lineEdit(&dialog, 0)->setText(QStringLiteral("match"));
        click(&dialog, QStringLiteral("Find All"));

        // The cursor is on the last match, which the view shows.
        QCOMPARE(edit.textCursor().selectionStart(), all.last());
        QList<int> const atEnd = markStarts(edit);
        QCOMPARE(atEnd, inView());
        QVERIFY(atEnd.contains(all.last()));
        // Guards against a view that takes in everything, where the comparison with the matches in
        // view would prove nothing.
        QVERIFY(atEnd.size() < 50);
        // Whatever the cursor's move had marked again is done.
        QCoreApplication::processEvents();
        QCOMPARE(markStarts(edit), atEnd);

        edit.verticalScrollBar()->setValue(0);
        // The marks follow a scroll from the event loop, not at once, so the comparison is tried
        // again until it holds.
        QTRY_COMPARE(markStarts(edit), inView());
        QCOMPARE(markStarts(edit).first(), all.first());

        int const shown = markStarts(edit).size();
        edit.resize(300, 400);
        // The view is now twice as high. The count is compared too, because marks that were not
        // renewed would still all lie in view.
        QTRY_COMPARE(markStarts(edit), inView());
        QVERIFY(markStarts(edit).size() > shown);
    }
    QVERIFY(edit.extraSelections().isEmpty());
}

// Where the view shows more matches than marks cost little to draw (one
// long paragraph of them), those nearest the cursor are marked: the last
// match, which the cursor is on, and those before it.
void TestFindReplaceDialogs::findAllMarksAtMostAScreensWorth()
{
    QTextEdit edit;
    edit.resize(800, 600);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // A single paragraph of 60,000 units with 20,000 matches, so the limit by lines shown is of no
    // help and the limit on the number of marks has to act.
    edit.setPlainText(QStringLiteral("ab ").repeated(20000));
    QList<int> const all = findOneByOne(*edit.document(), QStringLiteral("ab"), {});
    FindDialog dialog(edit, nullptr);
    dialog.show();
    lineEdit(&dialog, 0)->setText(QStringLiteral("ab"));
    click(&dialog, QStringLiteral("Find All"));

    QList<int> const marked = markStarts(edit);
    QCOMPARE(marked.size(), MatchMarks::MaximumMarks);
    QCOMPARE(marked, all.mid(all.size() - MatchMarks::MaximumMarks));
    int const top = edit.cursorForPosition(QPoint(0, 0)).position();
    // The first mark lies below the top of the view, so matches in view were left out: the maximum
    // cut the marks short and not the view.
    QVERIFY(marked.first() > top);

    // The cursor moved to the middle of the view, which does not scroll,
    // takes the marks there.
    QCoreApplication::processEvents();
    QTextCursor const middle = edit.cursorForPosition(QPoint(0, edit.viewport()->height() / 2));
    // Before the move the marks all lie after the middle. Without this, marks on both sides of it
    // later would not show that they had moved.
    QVERIFY(marked.first() > middle.position());
    int const scrolled = edit.verticalScrollBar()->value();
    edit.setTextCursor(middle);
    // The view has to stay where it is, so that the new marks come from the cursor's move and not
    // from a scroll.
    QCOMPARE(edit.verticalScrollBar()->value(), scrolled);
    QTRY_VERIFY(markStarts(edit).first() < middle.position() && markStarts(edit).last() > middle.position());
    QCOMPARE(markStarts(edit).size(), MatchMarks::MaximumMarks);
}

// A match the text's change touches is no longer marked; those after it
// move with the text.
void TestFindReplaceDialogs::marksFollowTheTextAsItChanges()
{
    QTextEdit edit;
    edit.resize(400, 200);
    edit.show();
    edit.setPlainText(QStringLiteral("one two one two one"));
    ReplaceDialog dialog(edit, nullptr);
    dialog.show();
    lineEdit(&dialog, 0)->setText(QStringLiteral("one"));
    lineEdit(&dialog, 1)->setText(QStringLiteral("1"));
    click(&dialog, QStringLiteral("Find All"));
    QCOMPARE(markStarts(edit), (QList<int>{0, 8, 16}));

    // Find selects the first match although Find All ran before it, as the text expected after
    // Replace shows.
    click(&dialog, QStringLiteral("Find"));
    click(&dialog, QStringLiteral("Replace"));
    QCOMPARE(edit.toPlainText(), QStringLiteral("1 two one two one"));
    // "one" became "1", two units shorter, so the marks at 8 and 16 are now at 6 and 14. The one
    // at 0 is gone with its match.
    QTRY_COMPARE(markStarts(edit), (QList<int>{6, 14}));
}

void TestFindReplaceDialogs::emptyFindTextChangesNothing()
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("one two"));
    // With the whole text selected, a Replace that did not check for an empty find text would turn
    // it into "gone".
    edit.selectAll();
    ReplaceDialog dialog(edit, nullptr);
    dialog.show();
    QTest::keyClicks(lineEdit(&dialog, 1), QStringLiteral("gone"));

    click(&dialog, QStringLiteral("Find All"));
    QVERIFY(edit.extraSelections().isEmpty());
    click(&dialog, QStringLiteral("Replace"));
    click(&dialog, QStringLiteral("Replace All"));
    QCOMPARE(edit.toPlainText(), QStringLiteral("one two"));
}

void TestFindReplaceDialogs::readOnlyTextIsFoundButNotReplaced_data()
{
    QTest::addColumn<QString>("button");

    QTest::newRow("replace") << QStringLiteral("Replace");
    QTest::newRow("replace all") << QStringLiteral("Replace All");
}

// The edit may become read-only while the dialog is open, when the right to
// change the text ends.
void TestFindReplaceDialogs::readOnlyTextIsFoundButNotReplaced()
{
    QFETCH(QString, button);

    QTextEdit edit;
    edit.setPlainText(QStringLiteral("one two one"));
    ReplaceDialog dialog(edit, nullptr);
    dialog.show();
    QTest::keyClicks(lineEdit(&dialog, 0), QStringLiteral("one"));
    QTest::keyClicks(lineEdit(&dialog, 1), QStringLiteral("1"));
    click(&dialog, QStringLiteral("Find"));
    // Leaves a match selected, so that Replace has something it could replace once the text is
    // read-only.
    QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("one"));
    edit.setReadOnly(true);

    click(&dialog, button);
    QCOMPARE(edit.toPlainText(), QStringLiteral("one two one"));
    // setPlainText leaves the document unmodified, so this also catches an edit that happened to
    // give the same text.
    QVERIFY(!edit.document()->isModified());
}

// Find from the reader: the dialog is modal, a child of the reader, finds in
// it, and when closed leaves the reader's cursor as it was.
void TestFindReplaceDialogs::readerRunsTheFindDialogModallyOverItself()
{
    TestReader reader(nullptr);
    reader.setPlainText(QStringLiteral("find me, find me"));
    // Position 2 is inside the first "find", so the search has to give the second one, at 9. It is
    // also where the cursor must be again when the dialog has closed.
    setCursor(reader, 2);

    QString seenTitle;
    bool modalChild = false;
    int foundAt = -1;
    // findText does not return while the dialog is open, so the closer is made first and its
    // callback does the user's part from inside that call.
    ModalBoxCloser closer([&](QWidget* window) {
        seenTitle = window->windowTitle();
        modalChild = window->isModal() && window->parent() == &reader;
        QTest::keyClicks(lineEdit(window, 0), QStringLiteral("find"));
        click(window, QStringLiteral("Find"));
        foundAt = reader.textCursor().selectionStart();
        // Ends the modal run. Without it findText would wait for a click that nobody makes.
        click(window, QStringLiteral("Close"));
    });
    reader.findText();

    QCOMPARE(seenTitle, QStringLiteral("Find Text"));
    QVERIFY(modalChild);
    QCOMPARE(foundAt, 9);
    QCOMPARE(reader.textCursor().position(), 2);
    // The dialog is already destroyed when findText returns and does not wait for the reader to
    // go.
    QVERIFY(reader.findChildren<QDialog*>().isEmpty());
}

// A window closed while the find dialog runs over its reader: the dialog goes
// with the reader, before the text it works on, and the run ends.
void TestFindReplaceDialogs::readerGoingAwayTakesItsOpenDialogFirst()
{
    // On the heap, because the callback deletes it while findText is still running. The reader is
    // its child and goes with it.
    QWidget* const window = new QWidget;
    TestReader* const reader = new TestReader(window);
    reader->setPlainText(QStringLiteral("some text"));
    // A QPointer turns null when the dialog is destroyed, so it can still be asked after the
    // window is gone.
    QPointer<QDialog> dialog;
    ModalBoxCloser closer([&](QWidget* open) {
        dialog = qobject_cast<QDialog*>(open);
        QTest::keyClicks(lineEdit(open, 0), QStringLiteral("text"));
        // Find All puts marks into the reader's text, so the dialog has something to take away
        // from it while the window is being destroyed.
        click(open, QStringLiteral("Find All"));
        delete window;
    });
    reader->findText();

    // From here the window and reader pointers must not be used. What is checked is that the run
    // ended, that one dialog was shown and that it is gone.
    QVERIFY(closer.seen().size() == 1);
    QVERIFY(!dialog);
}

// These tests build widgets, so they need the full application object that this macro creates.
QTEST_MAIN(TestFindReplaceDialogs)

#include "tst_findreplacedialogs.moc"
