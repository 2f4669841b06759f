#include "gui/abstract/abstracttextreader.h"
#include "gui/abstract/finddialog.h"
#include "gui/abstract/replacedialog.h"
#include "resources/translations/translations.h"
#include "support/modalboxcloser.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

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
    return edits.value(index);
}

void click(QWidget* dialog, QString const& text)
{
    QPushButton* const button = pushButton(dialog, text);
    QVERIFY2(button, qPrintable(text));
    QTest::mouseClick(button, Qt::LeftButton);
}

// Options are given as a word each: "backward", "case", "words".
void setOptions(QWidget* dialog, QStringList const& options)
{
    if (options.contains(QStringLiteral("backward"))) {
        radioButton(dialog, QStringLiteral("Search backward"))->click();
    }
    if (options.contains(QStringLiteral("case"))) {
        radioButton(dialog, QStringLiteral("Case sensitive"))->click();
    }
    if (options.contains(QStringLiteral("words"))) {
        dialog->findChild<QCheckBox*>()->click();
    }
}

void setCursor(QTextEdit& edit, int position)
{
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(position);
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
    void emptyFindTextChangesNothing();
    void readOnlyTextIsFoundButNotReplaced_data();
    void readOnlyTextIsFoundButNotReplaced();
    void readerRunsTheFindDialogModallyOverItself();
    void readerGoingAwayTakesItsOpenDialogFirst();

private:
    QTranslator m_translator;
};

void TestFindReplaceDialogs::initTestCase()
{
    QVERIFY(translations::Install(m_translator));
}

void TestFindReplaceDialogs::startsWithFindDisabled()
{
    QTextEdit edit;
    FindDialog find(edit, nullptr);
    ReplaceDialog replace(edit, nullptr);

    QCOMPARE(find.windowTitle(), QStringLiteral("Find Text"));
    QCOMPARE(replace.windowTitle(), QStringLiteral("Find and Replace Text"));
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

    QTest::keyClicks(lineEdit(&dialog, 0), QStringLiteral("ab"));
    QVERIFY(forward->isEnabled() && backward->isEnabled() && find->isEnabled());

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
    QTest::newRow("from the cursor") << QStringList() << 7 << QList<int>{16, 22, 22};
    QTest::newRow("case sensitive") << QStringList{"case"} << 0 << QList<int>{6, 16, 16};
    QTest::newRow("whole words") << QStringList{"words"} << 0 << QList<int>{0, 6, 22, 22};
    QTest::newRow("backward") << QStringList{"backward"} << 27 << QList<int>{22, 16, 6, 0, 0};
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
    for (int i = 0; i < selectionStarts.size(); ++i) {
        click(&dialog, QStringLiteral("Find"));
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
    QTest::newRow("backward marks nothing") << QStringList{"backward"} << QList<int>();
}

void TestFindReplaceDialogs::findAllMarksEveryMatchUntilTheDialogGoes()
{
    QFETCH(QStringList, options);
    QFETCH(QList<int>, marked);

    QTextEdit edit;
    edit.setPlainText(QStringLiteral("Apple apple pineapple APPLE"));
    setCursor(edit, 3);
    {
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

    QTest::newRow("no selection") << 4 << 4 << QStringLiteral("one two one");
    QTest::newRow("the find text") << 0 << 3 << QStringLiteral("1 two one");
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

    QTest::newRow("the replacement holds the find text")
        << QStringLiteral("x ax x") << QStringLiteral("x") << QStringLiteral("xx") << QStringList()
        << QStringLiteral("xx axx xx");
    QTest::newRow("an empty replacement deletes")
        << QStringLiteral("abcabc") << QStringLiteral("b") << QString() << QStringList() << QStringLiteral("acac");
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
    QTest::keyClicks(lineEdit(&dialog, 1), replacement);
    setOptions(&dialog, options);
    click(&dialog, QStringLiteral("Replace All"));
    QCOMPARE(edit.toPlainText(), expected);
}

void TestFindReplaceDialogs::emptyFindTextChangesNothing()
{
    QTextEdit edit;
    edit.setPlainText(QStringLiteral("one two"));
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
    QCOMPARE(edit.textCursor().selectedText(), QStringLiteral("one"));
    edit.setReadOnly(true);

    click(&dialog, button);
    QCOMPARE(edit.toPlainText(), QStringLiteral("one two one"));
    QVERIFY(!edit.document()->isModified());
}

// Find from the reader: the dialog is modal, a child of the reader, finds in
// it, and when closed leaves the reader's cursor as it was.
void TestFindReplaceDialogs::readerRunsTheFindDialogModallyOverItself()
{
    TestReader reader(nullptr);
    reader.setPlainText(QStringLiteral("find me, find me"));
    setCursor(reader, 2);

    QString seenTitle;
    bool modalChild = false;
    int foundAt = -1;
    ModalBoxCloser closer([&](QWidget* window) {
        seenTitle = window->windowTitle();
        modalChild = window->isModal() && window->parent() == &reader;
        QTest::keyClicks(lineEdit(window, 0), QStringLiteral("find"));
        click(window, QStringLiteral("Find"));
        foundAt = reader.textCursor().selectionStart();
        click(window, QStringLiteral("Close"));
    });
    reader.findText();

    QCOMPARE(seenTitle, QStringLiteral("Find Text"));
    QVERIFY(modalChild);
    QCOMPARE(foundAt, 9);
    QCOMPARE(reader.textCursor().position(), 2);
    QVERIFY(reader.findChildren<QDialog*>().isEmpty());
}

// A window closed while the find dialog runs over its reader: the dialog goes
// with the reader, before the text it works on, and the run ends.
void TestFindReplaceDialogs::readerGoingAwayTakesItsOpenDialogFirst()
{
    QWidget* const window = new QWidget;
    TestReader* const reader = new TestReader(window);
    reader->setPlainText(QStringLiteral("some text"));
    QPointer<QDialog> dialog;
    ModalBoxCloser closer([&](QWidget* open) {
        dialog = qobject_cast<QDialog*>(open);
        QTest::keyClicks(lineEdit(open, 0), QStringLiteral("text"));
        click(open, QStringLiteral("Find All"));
        delete window;
    });
    reader->findText();

    QVERIFY(closer.seen().size() == 1);
    QVERIFY(!dialog);
}

QTEST_MAIN(TestFindReplaceDialogs)

#include "tst_findreplacedialogs.moc"
