#include "editorframe.h"
#include "gui/abstract/replacedialog.h"
#include "gui/dialog/inserttabledialog.h"
#include "gui/dialog/spellcheckerdialog.h"
#include "gui/lib/settings.h"
#include "resources/translations/translations.h"
#include "support/applicationidentity.h"
#include "support/copiedlistitems.h"
#include "support/fixturedictionary.h"
#include "support/gateprobe.h"
#include "support/modalboxcloser.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextList>
#include <QTextTable>
#include <QTranslator>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <iterator>

namespace {

QTextCharFormat formatAt(QTextEdit const& editor, int position)
{
    QTextCursor cursor(editor.document());
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

void placeCursor(QTextEdit& editor, int position, int anchor = -1)
{
    QTextCursor cursor(editor.document());
    cursor.setPosition(anchor < 0 ? position : anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

// A table of rows × columns whose cells hold "r,c"; the cursor in one cell.
QTextTable* makeTable(QTextEdit& editor, int rows, int columns, int row, int column)
{
    editor.clear();
    QTextTable* const table = editor.textCursor().insertTable(rows, columns);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            table->cellAt(r, c).firstCursorPosition().insertText(QString("%1,%2").arg(r).arg(c));
        }
    }
    editor.setTextCursor(table->cellAt(row, column).firstCursorPosition());
    return table;
}

QStringList cellTexts(QTextTable const* table)
{
    QStringList texts;
    for (int r = 0; r < table->rows(); ++r) {
        QStringList row;
        for (int c = 0; c < table->columns(); ++c) {
            QTextCursor cursor = table->cellAt(r, c).firstCursorPosition();
            cursor.setPosition(table->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
            row << cursor.selectedText();
        }
        texts << row.join('|');
    }
    return texts;
}

QList<QTextImageFormat> images(QTextDocument const* document)
{
    QList<QTextImageFormat> found;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat()) {
                found << it.fragment().charFormat().toImageFormat();
            }
        }
    }
    return found;
}

QString writePicture(QDir const& directory, QString const& name)
{
    const QString path = directory.filePath(name);
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image.save(path, "PNG") ? path : QString();
}

QString const ChangeTooComplex =
    QStringLiteral("After this change, the text's formatting would be too complex to show: nothing was changed.");
QString const ChangeTooCostlyToEdit =
    QStringLiteral("After this change, the text would be too slow to edit: each key and each blink of the cursor "
                   "would lay it out again. Nothing was changed.");
QString const ResultTooLong =
    QStringLiteral("After this change, the text would be too long to show: nothing was changed.");

// An edit made is one undo step from the document as it was (`before`); one
// refused leaves it so, with nothing to undo, and the user told why.
void CheckMadeOrRefused(QTextDocument& document, QString const& before, bool made, ModalBoxCloser const& closer)
{
    if (made) {
        QVERIFY(document.toHtml() != before);
        document.undo();
        QCOMPARE(document.toHtml(), before);
        QVERIFY(!document.isUndoAvailable());
        return;
    }
    QCOMPARE(closer.seen().last().title, QString("Change Not Made"));
    QCOMPARE(closer.seen().last().text, ChangeTooComplex);
    QCOMPARE(document.toHtml(), before);
    QVERIFY(!document.isUndoAvailable());
}

// An edit made changed the document from what it was (`before`); one refused
// left it so, with nothing to undo, and the user told why.
void CheckChangedOrKept(QTextDocument const& document, QString const& before, bool made, ModalBoxCloser const& closer)
{
    QCOMPARE(document.toHtml() == before, !made);
    if (!made) {
        QVERIFY(!document.isUndoAvailable());
        QCOMPARE(closer.seen().last().text, ChangeTooComplex);
    }
}

// Shows, in the editor of `frame` at `size`, editable, a paragraph "x" of a
// line 10,000 pixels tall between "Hello" and a paragraph of `words` words,
// then "tail", with nothing to undo.
void ShowTallLineAndWords(EditorFrame& frame, QSize size, int words)
{
    frame.view()->resize(size);
    QVERIFY(QTest::qWaitForWindowExposed(frame.view()));
    DocumentEditor& editor = *frame.editor();
    editor.setFormattingOffered(true);
    editor.document()->setHtml(
        QStringLiteral(
            "<p>Hello</p><p style=\"-qt-line-height-type:fixed; line-height:10000px\">x</p><p>%1</p><p>tail</p>")
            .arg(QStringLiteral("word ").repeated(words)));
    editor.document()->clearUndoRedoStacks();
}

QPushButton* buttonNamed(QWidget* window, QString const& text)
{
    for (QPushButton* const button : window->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

void clickButton(QWidget* window, QString const& text)
{
    QPushButton* const button = buttonNamed(window, text);
    QVERIFY2(button, qPrintable("no button " + text));
    QTest::mouseClick(button, Qt::LeftButton);
}

// The words "W " that, all at 72 points, lay out half again as tall as a
// window lays a body out, and not as tall as Qt's layout reaches, in a
// document with `font` at `width` (as the layout probe lays it out, at the
// same dots per inch).
QString TallAt72Points(QFont const& font, int width)
{
    int const sampled = 100;
    QTextDocument sample;
    sample.setDefaultFont(font);
    sample.setTextWidth(width);
    sample.setPlainText(QString("W ").repeated(sampled));
    QTextCursor all(&sample);
    all.select(QTextCursor::Document);
    QTextCharFormat large;
    large.setFontPointSize(72);
    all.mergeCharFormat(large);
    qreal const perWord = sample.documentLayout()->documentSize().height() / sampled;
    return QString("W ").repeated(int(1.5 * bodygate::BodyGate::MaximumScreenHeight / perWord));
}

// The ways an edit takes text out across the end of a paragraph, which
// joins it to the next: at the start of the second paragraph, at the end of
// the first, or over a selection from one into the other.
enum class Join
{
    Backspace,
    Delete,
    WordBefore,
    WordAfter,
    TypedOver,
    BackspaceOver,
    LineBreakOver,
    InputMethodOver,
    CompositionOver,
    CutAction,
    CutKeyboard,
    IconOver,
    BackspaceInCell,
    BackspaceAtCellStart,
    BackspaceAfterTable,
    BackspaceAtItemStart,
};

// Joins the paragraphs of the editor's text (or of its table's cell) the
// way given, the cursor or the selection where the way needs it, at `first`
// (the end of the first paragraph) or 50 units either side of it.
void JoinBy(EditorFrame& frame, Join way, int first)
{
    DocumentEditor& editor = *frame.editor();
    int const second = first + 1;
    switch (way) {
    case Join::Backspace:
    case Join::BackspaceInCell:
    case Join::BackspaceAtCellStart:
    case Join::BackspaceAfterTable:
    case Join::BackspaceAtItemStart:
        placeCursor(editor, second);
        QTest::keyClick(&editor, Qt::Key_Backspace);
        return;
    case Join::Delete:
        placeCursor(editor, first);
        QTest::keyClick(&editor, Qt::Key_Delete);
        return;
    case Join::WordBefore:
        placeCursor(editor, second);
        QTest::keySequence(&editor, QKeySequence::DeleteStartOfWord);
        return;
    case Join::WordAfter:
        placeCursor(editor, first);
        QTest::keySequence(&editor, QKeySequence::DeleteEndOfWord);
        return;
    default:
        break;
    }
    placeCursor(editor, second + 50, first - 50);
    switch (way) {
    case Join::TypedOver:
        QTest::keyClick(&editor, Qt::Key_X);
        break;
    case Join::BackspaceOver:
        QTest::keyClick(&editor, Qt::Key_Backspace);
        break;
    case Join::LineBreakOver:
        QTest::keySequence(&editor, QKeySequence::InsertLineSeparator);
        break;
    case Join::InputMethodOver: {
        QInputMethodEvent committed;
        committed.setCommitString(QStringLiteral("x"));
        QApplication::sendEvent(&editor, &committed);
        break;
    }
    case Join::CompositionOver: {
        // Text an input method composes, not yet committed: the text edit
        // takes the selection out for it all the same.
        QInputMethodEvent composing(QStringLiteral("x"), {});
        QApplication::sendEvent(&editor, &composing);
        break;
    }
    case Join::CutAction:
        frame.trigger(SLOT(cutToClipboard()));
        break;
    case Join::CutKeyboard:
        QTest::keySequence(&editor, QKeySequence::Cut);
        break;
    case Join::IconOver:
        QObject::connect(frame.view(), SIGNAL(objectNameChanged(QString)), &editor, SLOT(insertIcon(QString)));
        frame.view()->setObjectName(
            QStringLiteral(":/content/icons/default/action/svg/production/24px/ic_done_24px.svg"));
        break;
    default:
        QFAIL("not a way over a selection");
    }
}

// The ways of changing the text over the end of a paragraph `first` ends
// at, the second starting after it, or within the second.
enum class Change
{
    DeleteOver,
    CutOver,
    TypedOver,
    EnterOverForwards,
    EnterOverBackwards,
    DeleteEndOfLineOver,
    DeleteEndOfLineOverBackwards,
    ListOverBackwards,
    BackspaceAtStart,
    DeleteAtEnd,
    DeleteWithin,
    WordDeletedWithin,
    AlignedWithin,
    IndentedWithin,
};

// Whether `change` is made by the key that deletes to the end of a line,
// which Qt binds on X11 alone.
bool DeletesToTheEndOfALine(Change change)
{
    return change == Change::DeleteEndOfLineOver || change == Change::DeleteEndOfLineOverBackwards;
}

void ChangeBy(EditorFrame& frame, Change change, int first)
{
    DocumentEditor& editor = *frame.editor();
    int const second = first + 1;
    switch (change) {
    case Change::DeleteOver:
    case Change::CutOver:
    case Change::TypedOver:
    case Change::EnterOverForwards:
    case Change::DeleteEndOfLineOver:
        // The first's end and the second's first letter.
        placeCursor(editor, second + 1, first);
        break;
    case Change::EnterOverBackwards:
    case Change::DeleteEndOfLineOverBackwards:
    case Change::ListOverBackwards:
        placeCursor(editor, first, second + 1);
        break;
    case Change::BackspaceAtStart:
        placeCursor(editor, second);
        break;
    case Change::DeleteAtEnd:
        placeCursor(editor, first);
        break;
    case Change::DeleteWithin:
        placeCursor(editor, second + 31, second + 11);
        break;
    case Change::WordDeletedWithin:
    case Change::AlignedWithin:
    case Change::IndentedWithin:
        placeCursor(editor, second + 11);
        break;
    }
    switch (change) {
    case Change::DeleteOver:
    case Change::DeleteAtEnd:
    case Change::DeleteWithin:
        QTest::keyClick(&editor, Qt::Key_Delete);
        return;
    case Change::CutOver:
        frame.trigger(SLOT(cutToClipboard()));
        return;
    case Change::TypedOver:
        QTest::keyClick(&editor, Qt::Key_X);
        return;
    case Change::EnterOverForwards:
    case Change::EnterOverBackwards:
        QTest::keyClick(&editor, Qt::Key_Return);
        return;
    case Change::DeleteEndOfLineOver:
    case Change::DeleteEndOfLineOverBackwards:
        QTest::keySequence(&editor, QKeySequence::DeleteEndOfLine);
        return;
    case Change::ListOverBackwards:
        frame.trigger(SLOT(insertTextListDisc()));
        return;
    case Change::BackspaceAtStart:
        QTest::keyClick(&editor, Qt::Key_Backspace);
        return;
    case Change::WordDeletedWithin:
        QTest::keySequence(&editor, QKeySequence::DeleteEndOfWord);
        return;
    case Change::AlignedWithin:
        // As the window's alignment actions reach it.
        QObject::connect(frame.view(), SIGNAL(setAlignment(Qt::Alignment)), &editor,
                         SLOT(formatAlignment(Qt::Alignment)));
        emit frame.view()->setAlignment(Qt::AlignRight);
        return;
    case Change::IndentedWithin:
        frame.trigger(SLOT(formatIncreaseIndent()));
        return;
    }
}

// The edits that put a paragraph into a list or take one out of it, and one
// that does neither, of the item a list's `item`th paragraph is.
enum class ListEdit
{
    EnterAtItemEnd,
    BackspaceAtItemStart,
    DeleteAtItemEnd,
    NoTextList,
    EnterOverSelection,
    LetterTyped,
    StyleSet,
};

void EditList(EditorFrame& frame, ListEdit edit, QTextBlock const& item)
{
    DocumentEditor& editor = *frame.editor();
    bool const atEnd = edit == ListEdit::EnterAtItemEnd || edit == ListEdit::DeleteAtItemEnd;
    placeCursor(editor, atEnd ? item.position() + item.length() - 1 : item.position(),
                edit == ListEdit::EnterOverSelection ? item.position() + 2 : -1);
    switch (edit) {
    case ListEdit::EnterAtItemEnd:
        QTest::keyClick(&editor, Qt::Key_Return);
        return;
    case ListEdit::BackspaceAtItemStart:
        QTest::keyClick(&editor, Qt::Key_Backspace);
        return;
    case ListEdit::DeleteAtItemEnd:
        QTest::keyClick(&editor, Qt::Key_Delete);
        return;
    case ListEdit::NoTextList:
        frame.trigger(SLOT(unformatTextList()));
        return;
    case ListEdit::EnterOverSelection:
        QTest::keyClick(&editor, Qt::Key_Return);
        return;
    case ListEdit::LetterTyped:
        QTest::keyClick(&editor, Qt::Key_X);
        return;
    case ListEdit::StyleSet:
        frame.click(SIGNAL(triggered(bool)), SLOT(formatTextListUpperRoman(bool)));
        return;
    }
}

// Types `text` as a keyboard of its script does: a key with that text.
void TypeText(QWidget& widget, QString const& text)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &release);
}

QString const Hebrew = QString::fromUtf8("\u05d0");

} // namespace

Q_DECLARE_METATYPE(Join)
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(ListEdit)

class TestTextEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void boldWithoutSelectionFormatsTheWordAndTheNextText();
    void characterFormatsApplyToTheSelection_data();
    void characterFormatsApplyToTheSelection();
    void sizeOrColourThatNamesNothingChangesNothing();
    void increaseIndentSetsEverySelectedBlock();
    void decreaseIndent_data();
    void decreaseIndent();
    void insertListIndentsTheNewList_data();
    void insertListIndentsTheNewList();
    void formatListMakesOrRestylesAList_data();
    void formatListMakesOrRestylesAList();
    void uncheckedListActionChangesNothing();
    void noTextListTakesTheBlockOutOfItsList();
    void tableRowsAndColumns_data();
    void tableRowsAndColumns();
    void horizontalRuleIsOneUndoStep();
    void iconRefersToItsResourcePath();
    void insertTableBuildsTheDescribedTable();
    void cancelledInsertTableInsertsNothing();
    void tableEditsAreMeasuredFirst_data();
    void tableEditsAreMeasuredFirst();
    void setColumnWidth_data();
    void setColumnWidth();
    void picturesAreStoredByBareNameAndTheirDirectoryRemembered();
    void unreadablePictureIsIgnored();
    void checkSpellingPutsTheCursorBack();
    void formatOfMuchTextIsMeasuredFirst_data();
    void formatOfMuchTextIsMeasuredFirst();
    void replaceAllOfMuchTextIsMeasuredFirst_data();
    void replaceAllOfMuchTextIsMeasuredFirst();
    void closingTheReplaceDialogStopsItsMeasurement_data();
    void closingTheReplaceDialogStopsItsMeasurement();
    void replaceAllAndChangeAllAreOneStep_data();
    void replaceAllAndChangeAllAreOneStep();
    void contextMenuOffersTheWindowsEditActions();
    void joinedParagraphsAreMeasuredPastTheBound_data();
    void joinedParagraphsAreMeasuredPastTheBound();
    void editsAreMeasuredForTheParagraphsTheyMake_data();
    void editsAreMeasuredForTheParagraphsTheyMake();
    void paragraphSplitIsMeasuredWhereItsLinesMayBeTall_data();
    void paragraphSplitIsMeasuredWhereItsLinesMayBeTall();
    void keyIsMeasuredAsTheTextEditMakesIt_data();
    void keyIsMeasuredAsTheTextEditMakesIt();
    void listEditsAreMeasuredForTheWholeList_data();
    void listEditsAreMeasuredForTheWholeList();
    void editBesideALongListCopiesNoneOfIt();
    void editsOfAListOfTenThousandItemsAreMade_data();
    void editsOfAListOfTenThousandItemsAreMade();
    void pasteBesideAListOfTenThousandItemsCopiesNoneOfIt();
    void replaceAllThatPutsParagraphsIntoAListCountsTheList_data();
    void replaceAllThatPutsParagraphsIntoAListCountsTheList();
    void letterThatTurnsAParagraphsDirectionIsMeasured_data();
    void letterThatTurnsAParagraphsDirectionIsMeasured();
    void undoAndRedoAreMeasuredAtAWidthTheirTextWasNotShownAt_data();
    void undoAndRedoAreMeasuredAtAWidthTheirTextWasNotShownAt();
    void redoOfAJoinIsMeasuredWithTheFormatItMakes();
    void editedSpanIsMeasuredWholeWhereItCouldBeTooTall_data();
    void editedSpanIsMeasuredWholeWhereItCouldBeTooTall();

private:
    QTemporaryDir m_home;
    QTranslator m_translator;
    // The words of the stand-in probe's marker, so that a spell check passes
    // it.
    FixtureDictionary m_dictionary{{"hello", "world", "probe", "not", "laid", "out"}};
};

void TestTextEditor::initTestCase()
{
    testsupport::SetApplicationIdentity();
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.path()));
    QVERIFY(translations::Install(m_translator));
}

void TestTextEditor::init()
{
    TheSettings::instance()->clear();
}

void TestTextEditor::boldWithoutSelectionFormatsTheWordAndTheNextText()
{
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    editor.setPlainText("hello world");
    placeCursor(editor, 2);
    frame.click(SIGNAL(triggered(bool)), SLOT(formatBold(bool)));

    for (int position = 0; position < 5; ++position) {
        QCOMPARE(formatAt(editor, position).fontWeight(), int(QFont::Bold));
    }
    QCOMPARE(formatAt(editor, 6).fontWeight(), int(QFont::Normal));
    QTest::keyClicks(&editor, "X");
    QCOMPARE(editor.toPlainText(), QString("heXllo world"));
    QCOMPARE(formatAt(editor, 2).fontWeight(), int(QFont::Bold));
}

void TestTextEditor::characterFormatsApplyToTheSelection_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("property");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("italic") << QByteArray(SLOT(formatItalic(bool))) << QString() << int(QTextFormat::FontItalic)
                            << QVariant(true);
    QTest::newRow("underline") << QByteArray(SLOT(formatUnderline(bool))) << QString()
                               << int(QTextFormat::TextUnderlineStyle)
                               << QVariant(int(QTextCharFormat::SingleUnderline));
    QTest::newRow("font") << QByteArray(SLOT(formatFont(QString))) << "Courier" << int(QTextFormat::FontFamily)
                          << QVariant("Courier");
    QTest::newRow("size 12") << QByteArray(SLOT(formatFontSize(QString))) << "12" << int(QTextFormat::FontPointSize)
                             << QVariant(12.0);
    QTest::newRow("Light Blue") << QByteArray(SLOT(formatFontColor(QString))) << "Light Blue"
                                << int(QTextFormat::ForegroundBrush) << QVariant(QBrush(QColor(173, 216, 230)));
    QTest::newRow("Dark Red") << QByteArray(SLOT(formatFontColor(QString))) << "Dark Red"
                              << int(QTextFormat::ForegroundBrush) << QVariant(QBrush(QColor(139, 0, 0)));
}

void TestTextEditor::characterFormatsApplyToTheSelection()
{
    QFETCH(QByteArray, slot);
    QFETCH(QString, choice);
    QFETCH(int, property);
    QFETCH(QVariant, value);
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    editor.setPlainText("one two three");
    placeCursor(editor, 7, 4);
    if (choice.isEmpty()) {
        frame.click(SIGNAL(triggered(bool)), slot.constData());
    } else {
        frame.choose(slot.constData(), {"Black", "Courier", "12", "Dark Red", "Light Blue"}, choice);
    }
    QCOMPARE(formatAt(editor, 4).property(property), value);
    QCOMPARE(formatAt(editor, 6).property(property), value);
    QVERIFY(!formatAt(editor, 0).hasProperty(property));
    QVERIFY(!formatAt(editor, 8).hasProperty(property));
}

void TestTextEditor::sizeOrColourThatNamesNothingChangesNothing()
{
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    editor.setPlainText("one");
    placeCursor(editor, 3, 0);
    frame.choose(SLOT(formatFontSize(QString)), {"large"}, "large");
    frame.choose(SLOT(formatFontColor(QString)), {"No Colour"}, "No Colour");
    QVERIFY(!formatAt(editor, 1).hasProperty(QTextFormat::FontPointSize));
    QVERIFY(!formatAt(editor, 1).hasProperty(QTextFormat::ForegroundBrush));
}

void TestTextEditor::increaseIndentSetsEverySelectedBlock()
{
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    editor.setPlainText("first\nsecond");
    QTextCursor second(editor.document()->lastBlock());
    QTextBlockFormat indented;
    indented.setIndent(2);
    second.setBlockFormat(indented);
    // Selected from the second block back into the first: the cursor's
    // block, indent 0, sets the indent of both.
    placeCursor(editor, 2, 9);
    frame.trigger(SLOT(formatIncreaseIndent()));
    QCOMPARE(editor.document()->firstBlock().blockFormat().indent(), 1);
    QCOMPARE(editor.document()->lastBlock().blockFormat().indent(), 1);
    // One undo step.
    editor.undo();
    QCOMPARE(editor.document()->firstBlock().blockFormat().indent(), 0);
    QCOMPARE(editor.document()->lastBlock().blockFormat().indent(), 2);
}

void TestTextEditor::decreaseIndent_data()
{
    QTest::addColumn<int>("indent");
    QTest::addColumn<int>("expected");
    QTest::newRow("at 0 nothing, no undo step") << 0 << 0;
    QTest::newRow("from 2") << 2 << 1;
}

void TestTextEditor::decreaseIndent()
{
    QFETCH(int, indent);
    QFETCH(int, expected);
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    editor.setPlainText("text");
    editor.document()->setUndoRedoEnabled(false);
    QTextBlockFormat format;
    format.setIndent(indent);
    QTextCursor(editor.document()).setBlockFormat(format);
    editor.document()->setUndoRedoEnabled(true);
    frame.trigger(SLOT(formatDecreaseIndent()));
    QCOMPARE(editor.document()->firstBlock().blockFormat().indent(), expected);
    QCOMPARE(editor.document()->isUndoAvailable(), indent != expected);
}

void TestTextEditor::insertListIndentsTheNewList_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<int>("style");
    QTest::newRow("disc") << QByteArray(SLOT(insertTextListDisc())) << int(QTextListFormat::ListDisc);
    QTest::newRow("circle") << QByteArray(SLOT(insertTextListCircle())) << int(QTextListFormat::ListCircle);
    QTest::newRow("square") << QByteArray(SLOT(insertTextListSquare())) << int(QTextListFormat::ListSquare);
    QTest::newRow("decimal") << QByteArray(SLOT(insertTextListDecimal())) << int(QTextListFormat::ListDecimal);
    QTest::newRow("upper alpha") << QByteArray(SLOT(insertTextListUpperAlpha()))
                                 << int(QTextListFormat::ListUpperAlpha);
    QTest::newRow("lower alpha") << QByteArray(SLOT(insertTextListLowerAlpha()))
                                 << int(QTextListFormat::ListLowerAlpha);
    QTest::newRow("upper roman") << QByteArray(SLOT(insertTextListUpperRoman()))
                                 << int(QTextListFormat::ListUpperRoman);
    QTest::newRow("lower roman") << QByteArray(SLOT(insertTextListLowerRoman()))
                                 << int(QTextListFormat::ListLowerRoman);
}

void TestTextEditor::insertListIndentsTheNewList()
{
    QFETCH(QByteArray, slot);
    QFETCH(int, style);
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    editor.setPlainText("text");
    QTextBlockFormat format;
    format.setIndent(2);
    QTextCursor(editor.document()).setBlockFormat(format);
    placeCursor(editor, 4);
    frame.trigger(slot.constData());

    QCOMPARE(editor.document()->blockCount(), 2);
    QVERIFY(!editor.document()->firstBlock().textList());
    QTextList const* const list = editor.textCursor().currentList();
    QVERIFY(list);
    QCOMPARE(int(list->format().style()), style);
    QCOMPARE(list->format().indent(), 3);
    QCOMPARE(editor.textCursor().blockFormat().indent(), 2);
    QTest::keyClicks(&editor, "item");
    QCOMPARE(editor.document()->lastBlock().text(), QString("item"));
    // Typing, then the list, each one undo step.
    editor.undo();
    editor.undo();
    QCOMPARE(editor.document()->blockCount(), 1);
    QVERIFY(!editor.textCursor().currentList());
}

void TestTextEditor::formatListMakesOrRestylesAList_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<int>("style");
    QTest::newRow("disc") << QByteArray(SLOT(formatTextListDisc(bool))) << int(QTextListFormat::ListDisc);
    QTest::newRow("circle") << QByteArray(SLOT(formatTextListCircle(bool))) << int(QTextListFormat::ListCircle);
    QTest::newRow("square") << QByteArray(SLOT(formatTextListSquare(bool))) << int(QTextListFormat::ListSquare);
    QTest::newRow("decimal") << QByteArray(SLOT(formatTextListDecimal(bool))) << int(QTextListFormat::ListDecimal);
    QTest::newRow("upper alpha") << QByteArray(SLOT(formatTextListUpperAlpha(bool)))
                                 << int(QTextListFormat::ListUpperAlpha);
    QTest::newRow("lower alpha") << QByteArray(SLOT(formatTextListLowerAlpha(bool)))
                                 << int(QTextListFormat::ListLowerAlpha);
    QTest::newRow("upper roman") << QByteArray(SLOT(formatTextListUpperRoman(bool)))
                                 << int(QTextListFormat::ListUpperRoman);
    QTest::newRow("lower roman") << QByteArray(SLOT(formatTextListLowerRoman(bool)))
                                 << int(QTextListFormat::ListLowerRoman);
}

void TestTextEditor::formatListMakesOrRestylesAList()
{
    QFETCH(QByteArray, slot);
    QFETCH(int, style);
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    editor.setPlainText("one\ntwo\nthree");
    QTextBlockFormat format;
    format.setIndent(1);
    QTextCursor all(editor.document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(format);
    // The first two blocks become one list, one deeper than the blocks.
    placeCursor(editor, 5, 1);
    frame.click(SIGNAL(triggered(bool)), slot.constData());
    QTextList* const list = editor.document()->firstBlock().textList();
    QVERIFY(list);
    QCOMPARE(list->count(), 2);
    QCOMPARE(int(list->format().style()), style);
    QCOMPARE(list->format().indent(), 2);
    QCOMPARE(editor.document()->firstBlock().blockFormat().indent(), 1);
    QVERIFY(!editor.document()->lastBlock().textList());

    // In a list, the list changes style and keeps its indent.
    QTextListFormat other = list->format();
    other.setStyle(style == QTextListFormat::ListDisc ? QTextListFormat::ListSquare : QTextListFormat::ListDisc);
    other.setIndent(5);
    list->setFormat(other);
    placeCursor(editor, 1);
    frame.click(SIGNAL(triggered(bool)), slot.constData());
    QTextList const* const restyled = editor.document()->firstBlock().textList();
    QCOMPARE(int(restyled->format().style()), style);
    QCOMPARE(restyled->format().indent(), 5);
}

void TestTextEditor::uncheckedListActionChangesNothing()
{
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    editor.setPlainText("one");
    frame.click(SIGNAL(triggered(bool)), SLOT(formatTextListDecimal(bool)), false);
    QVERIFY(!editor.document()->firstBlock().textList());
    QVERIFY(!editor.document()->isUndoAvailable());
}

void TestTextEditor::noTextListTakesTheBlockOutOfItsList()
{
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    editor.setHtml("<ul><li>one</li><li>two</li></ul>");
    QTextBlockFormat format;
    format.setIndent(3);
    format.setAlignment(Qt::AlignRight);
    QTextCursor(editor.document()->lastBlock()).mergeBlockFormat(format);
    placeCursor(editor, editor.document()->lastBlock().position() + 1);
    frame.trigger(SLOT(unformatTextList()));
    QTextBlock const last = editor.document()->lastBlock();
    QVERIFY(!last.textList());
    QCOMPARE(last.blockFormat().indent(), 0);
    QCOMPARE(last.blockFormat().alignment(), Qt::AlignRight);
    QCOMPARE(editor.document()->firstBlock().textList()->count(), 1);

    // Outside a list nothing happens.
    placeCursor(editor, last.position());
    frame.trigger(SLOT(unformatTextList()));
    QVERIFY(editor.document()->firstBlock().textList());
}

void TestTextEditor::tableRowsAndColumns_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("cells");
    const QByteArray insertRows = SLOT(insertRows());
    const QByteArray insertColumns = SLOT(insertColumns());
    const QByteArray deleteRows = SLOT(deleteRows());
    const QByteArray deleteColumns = SLOT(deleteColumns());
    QTest::newRow("insert row below") << insertRows << 2 << 2 << 0 << 1 << QStringList{"0,0|0,1", "|", "1,0|1,1"};
    QTest::newRow("insert row in the last") << insertRows << 2 << 2 << 1 << 0 << QStringList{"0,0|0,1", "1,0|1,1", "|"};
    QTest::newRow("insert column right") << insertColumns << 2 << 2 << 1 << 0 << QStringList{"0,0||0,1", "1,0||1,1"};
    QTest::newRow("delete row") << deleteRows << 3 << 1 << 1 << 0 << QStringList{"0,0", "2,0"};
    QTest::newRow("delete first row") << deleteRows << 2 << 2 << 0 << 1 << QStringList{"0,0|0,1", "1,0|1,1"};
    QTest::newRow("delete row of one") << deleteRows << 1 << 2 << 0 << 1 << QStringList{"0,0|0,1"};
    QTest::newRow("delete column") << deleteColumns << 1 << 3 << 0 << 2 << QStringList{"0,0|0,1"};
    QTest::newRow("delete first column") << deleteColumns << 2 << 2 << 1 << 0 << QStringList{"0,0|0,1", "1,0|1,1"};
    QTest::newRow("delete column of one") << deleteColumns << 2 << 1 << 1 << 0 << QStringList{"0,0", "1,0"};
}

void TestTextEditor::tableRowsAndColumns()
{
    QFETCH(QByteArray, slot);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QStringList, cells);
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    QTextTable const* const table = makeTable(editor, rows, columns, row, column);
    frame.trigger(slot.constData());
    QCOMPARE(cellTexts(table), cells);

    // Outside a table the action does nothing.
    const QString html = editor.toHtml();
    editor.moveCursor(QTextCursor::End);
    QVERIFY(!editor.textCursor().currentTable());
    frame.trigger(slot.constData());
    QCOMPARE(editor.toHtml(), html);
}

void TestTextEditor::horizontalRuleIsOneUndoStep()
{
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    editor.setPlainText("above");
    editor.moveCursor(QTextCursor::End);
    frame.trigger(SLOT(insertHorizontalRuler()));
    bool ruled = false;
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
        ruled = ruled || block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
    }
    QVERIFY(ruled);
    editor.undo();
    QCOMPARE(editor.toPlainText(), QString("above"));
}

void TestTextEditor::iconRefersToItsResourcePath()
{
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    const QString icon = ":/content/icons/default/action/svg/production/24px/ic_done_24px.svg";
    QObject::connect(frame.view(), SIGNAL(objectNameChanged(QString)), &editor, SLOT(insertIcon(QString)));
    frame.view()->setObjectName(icon);
    QList<QTextImageFormat> const found = images(editor.document());
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().name(), icon);
    QCOMPARE(editor.toPlainText(), QString(QChar::ObjectReplacementCharacter));
}

void TestTextEditor::insertTableBuildsTheDescribedTable()
{
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    int measured = 0;
    ModalBoxCloser closer(LettingMeasurementsEnd(measured, [](QWidget* window) {
        InsertTableDialog* const dialog = qobject_cast<InsertTableDialog*>(window);
        if (!dialog) {
            window->close();
            return;
        }
        dialog->getAlignmentComboBox()->setCurrentIndex(2);
        dialog->getCellPaddingSpinBox()->setValue(4);
        dialog->getCellSpacingSpinBox()->setValue(0);
        dialog->getRowsSpinBox()->setValue(2);
        dialog->getColumnsSpinBox()->setValue(3);
        dialog->getColumnsListWidget()->item(1)->setText("150");
        dialog->getColumnsListWidget()->item(2)->setText("20");
        dialog->accept();
    }));
    frame.trigger(SLOT(insertTable()));
    // The dialog, and the measurement of the table put in.
    QCOMPARE(closer.seen().size(), 2);
    QCOMPARE(measured, 1);
    QTextTable const* const table = editor.textCursor().currentTable();
    QVERIFY(table);
    QCOMPARE(table->rows(), 2);
    QCOMPARE(table->columns(), 3);
    const QTextTableFormat format = table->format();
    QCOMPARE(format.alignment(), Qt::AlignHCenter);
    QCOMPARE(format.cellPadding(), 4.0);
    QCOMPARE(format.cellSpacing(), 0.0);
    QVector<QTextLength> const expected{QTextLength(QTextLength::FixedLength, 100),
                                        QTextLength(QTextLength::FixedLength, 150),
                                        QTextLength(QTextLength::FixedLength, 20)};
    QCOMPARE(format.columnWidthConstraints(), expected);
}

void TestTextEditor::cancelledInsertTableInsertsNothing()
{
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    ModalBoxCloser closer;
    frame.trigger(SLOT(insertTable()));
    QCOMPARE(closer.seen().size(), 1);
    QVERIFY(editor.document()->isEmpty());
    QCOMPARE(editor.document()->availableUndoSteps(), 0);
}

void TestTextEditor::tableEditsAreMeasuredFirst_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<bool>("made");

    for (auto const& [name, slot] : {std::make_pair("a table put in a cell", QByteArray(SLOT(insertTable()))),
                                     std::make_pair("a row added", QByteArray(SLOT(insertRows()))),
                                     std::make_pair("a column added", QByteArray(SLOT(insertColumns())))}) {
        // The stand-in probe answers by the markers the result holds.
        QTest::addRow("%s, within the limits", name) << slot << QString() << true;
        QTest::addRow("%s, over them", name) << slot << QStringLiteral("probe:not laid out;") << false;
    }
    QByteArray const width = SLOT(setColumnWidth());
    QTest::newRow("a column's width set, within the limits") << width << QString() << true;
    QTest::newRow("a column's width set, over them") << width << QStringLiteral("probe:not laid out;") << false;
}

// A table put in, rows or columns added to one, or a column's width set,
// however few its cells, makes a body in which Qt lays the whole table out
// again at every key, and a table within a table multiplies that: the
// result is measured first, as an edit of much text is, and made in one
// undo step within the limits; over them nothing changes and the user is
// told why.
void TestTextEditor::tableEditsAreMeasuredFirst()
{
    QFETCH(QByteArray, slot);
    QFETCH(QString, marker);
    QFETCH(bool, made);

    testsupport::GateProbe const gate(testsupport::ScriptedProbe());
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    QTextTable* const table = makeTable(editor, 2, 2, 0, 0);
    table->cellAt(1, 1).lastCursorPosition().insertText(marker);
    editor.document()->clearUndoRedoStacks();
    QString const before = editor.toHtml();
    int measuring = 0;
    ModalBoxCloser closer(LettingMeasurementsEnd(measuring, [](QWidget* window) {
        if (InsertTableDialog* const dialog = qobject_cast<InsertTableDialog*>(window)) {
            dialog->getRowsSpinBox()->setValue(3);
            dialog->getColumnsSpinBox()->setValue(3);
            dialog->accept();
            return;
        }
        if (QInputDialog* const input = qobject_cast<QInputDialog*>(window)) {
            input->setIntValue(40);
            input->accept();
            return;
        }
        window->close();
    }));
    frame.trigger(slot.constData());

    QCOMPARE(measuring, 1);
    CheckMadeOrRefused(*editor.document(), before, made, closer);
}

void TestTextEditor::setColumnWidth_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("width");
    QTest::newRow("least") << 20 << true << 20;
    QTest::newRow("most") << 9999 << true << 9999;
    QTest::newRow("below the least") << 19 << true << 20;
    QTest::newRow("above the most: the last digit is refused") << 10000 << true << 1000;
    QTest::newRow("cancelled") << 300 << false << -1;
}

void TestTextEditor::setColumnWidth()
{
    QFETCH(int, typed);
    QFETCH(bool, accept);
    QFETCH(int, width);
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    // Loaded without widths: the free columns stay free.
    QTextTable* const table = makeTable(editor, 1, 3, 0, 1);
    int opened = -1;
    int measured = 0;
    ModalBoxCloser closer(LettingMeasurementsEnd(measured, [&](QWidget* window) {
        QInputDialog* const input = qobject_cast<QInputDialog*>(window);
        if (!input) {
            window->close();
            return;
        }
        opened = input->intValue();
        QSpinBox* const spinBox = input->findChild<QSpinBox*>();
        spinBox->selectAll();
        QTest::keyClicks(spinBox, QString::number(typed));
        accept ? input->accept() : input->reject();
    }));
    frame.trigger(SLOT(setColumnWidth()));
    // The width asked for; the table so is measured too, unless the gate
    // knows its verdict.
    QCOMPARE(closer.seen().size() - measured, 1);
    QCOMPARE(closer.seen().first().title, QString("Set Column Width"));
    QCOMPARE(opened, 20);
    QVector<QTextLength> const widths = table->format().columnWidthConstraints();
    if (width < 0) {
        QVERIFY(widths.isEmpty());
        return;
    }
    QVector<QTextLength> const expected{QTextLength(QTextLength::VariableLength, 0),
                                        QTextLength(QTextLength::FixedLength, width),
                                        QTextLength(QTextLength::VariableLength, 0)};
    QCOMPARE(widths, expected);
}

void TestTextEditor::picturesAreStoredByBareNameAndTheirDirectoryRemembered()
{
    QTemporaryDir first;
    QTemporaryDir second;
    const QString firstPicture = writePicture(QDir(first.path()), "photo.png");
    const QString samePlace = writePicture(QDir(first.path()), "other.png");
    const QString secondPicture = writePicture(QDir(second.path()), "photo.png");
    QVERIFY(!firstPicture.isEmpty() && !samePlace.isEmpty() && !secondPicture.isEmpty());
    const QString firstDirectory = QDir(first.path()).canonicalPath();
    const QString secondDirectory = QDir(second.path()).canonicalPath();

    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    QStringList openedIn;
    QStringList answers{firstPicture, samePlace, secondPicture};
    // A picture put in is measured first, as it is, from its directory.
    int measured = 0;
    ModalBoxCloser closer(LettingMeasurementsEnd(measured, [&](QWidget* window) {
        QFileDialog* const files = qobject_cast<QFileDialog*>(window);
        if (!files || answers.isEmpty()) {
            window->close();
            return;
        }
        openedIn << QDir(files->directory().absolutePath()).canonicalPath();
        files->selectFile(answers.takeFirst());
        QMetaObject::invokeMethod(files, "accept");
    }));
    for (int picture = 0; picture < 3; ++picture) {
        frame.trigger(SLOT(insertPicture()));
    }
    QCOMPARE(measured, 3);
    QCOMPARE(closer.seen().size(), 6);
    QCOMPARE(closer.seen().first().title, QString("Select Picture"));
    QCOMPARE(openedIn.mid(1), (QStringList{firstDirectory, firstDirectory}));

    QList<QTextImageFormat> const found = images(editor.document());
    QCOMPARE(found.size(), 3);
    for (QTextImageFormat const& image : found) {
        QCOMPARE(image.width(), 3.0);
        QCOMPARE(image.height(), 2.0);
    }
    QCOMPARE(found.at(0).name(), QString("pictures:photo.png"));
    QCOMPARE(found.at(1).name(), QString("pictures:other.png"));
    QCOMPARE(found.at(2).name(), QString("pictures:photo.png"));
    QCOMPARE(TheSettings::instance()->getPictureDirectories(), (QStringList{firstDirectory, secondDirectory}));
    const QStringList searchPaths = QDir::searchPaths("pictures");
    QVERIFY(searchPaths.contains(firstDirectory));
    QVERIFY(searchPaths.contains(secondDirectory));
}

void TestTextEditor::unreadablePictureIsIgnored()
{
    QTemporaryDir directory;
    const QString notAPicture = QDir(directory.path()).filePath("fake.png");
    QFile file(notAPicture);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a picture") > 0);
    file.close();

    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    ModalBoxCloser closer([&](QWidget* window) {
        QFileDialog* const files = qobject_cast<QFileDialog*>(window);
        if (!files) {
            window->close();
            return;
        }
        files->selectFile(notAPicture);
        QMetaObject::invokeMethod(files, "accept");
    });
    frame.trigger(SLOT(insertPicture()));
    QCOMPARE(closer.seen().size(), 1);
    QVERIFY(editor.document()->isEmpty());
    QVERIFY(TheSettings::instance()->getPictureDirectories().isEmpty());
}

void TestTextEditor::checkSpellingPutsTheCursorBack()
{
    QVERIFY(m_dictionary.load());
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    editor.setPlainText("hello wrold");
    placeCursor(editor, 3);
    QString stoppedAt;
    ModalBoxCloser closer([&](QWidget* window) {
        for (QPushButton* const button : window->findChildren<QPushButton*>()) {
            if (button->text() == "Change") {
                stoppedAt = editor.textCursor().selectedText();
                button->click();
            }
        }
        window->close();
    });
    frame.trigger(SLOT(checkSpelling()));
    QCOMPARE(closer.seen().size(), 1);
    QCOMPARE(closer.seen().first().title, QString("Spell Checker"));
    QCOMPARE(stoppedAt, QString("wrold"));
    QCOMPARE(editor.toPlainText(), QString("hello world"));
    QCOMPARE(editor.textCursor().position(), 3);
    QVERIFY(!editor.textCursor().hasSelection());
}

void TestTextEditor::formatOfMuchTextIsMeasuredFirst_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("wholeText");
    QTest::addColumn<bool>("measured");
    QTest::addColumn<bool>("made");

    QTest::newRow("72 points over a text then too tall") << "72" << true << true << false;
    QTest::newRow("bold over the same text") << "bold" << true << true << true;
    QTest::newRow("72 points over a word of a long paragraph") << "72" << false << true << true;
}

// A format given to much of the text is a new layout of the body: the layout
// probe measures the result first, at the widget's width, and over the
// limits nothing changes and the user is told why. A format given to a word
// lays out again the whole paragraph it is in, which is measured too where
// it is long.
void TestTextEditor::formatOfMuchTextIsMeasuredFirst()
{
    QFETCH(QString, format);
    QFETCH(bool, wholeText);
    QFETCH(bool, measured);
    QFETCH(bool, made);

    // The real probe, with thirty times a window's time for a loaded machine.
    testsupport::GateProbe const gate(layoutprobe::LayoutProbe::DefaultProgram(),
                                      bodygate::BodyGate::DefaultMemoryLimit, 30);
    EditorFrame frame;
    frame.view()->resize(320, 400);
    QVERIFY(QTest::qWaitForWindowExposed(frame.view()));
    DocumentEditor& editor = *frame.editor();
    editor.setPlainText(TallAt72Points(editor.document()->defaultFont(), editor.viewport()->width()));
    if (wholeText) {
        editor.selectAll();
    } else {
        placeCursor(editor, 1);
    }
    QString const before = editor.document()->toHtml();
    QSignalSpy changes(editor.document(), &QTextDocument::contentsChange);
    int measuring = 0;
    ModalBoxCloser closer(LettingMeasurementsEnd(measuring));
    if (format == "bold") {
        frame.click(SIGNAL(triggered(bool)), SLOT(formatBold(bool)));
    } else {
        frame.choose(SLOT(formatFontSize(QString)), {format}, format);
    }

    QCOMPARE(measuring, measured ? 1 : 0);
    QCOMPARE(changes.count(), made ? 1 : 0);
    if (!made) {
        // The measurement, and the box that says why.
        QCOMPARE(closer.seen().size(), 2);
    }
    CheckMadeOrRefused(*editor.document(), before, made, closer);
}

void TestTextEditor::replaceAllOfMuchTextIsMeasuredFirst_data()
{
    // What the text holds before "x " as many times as it matches, whether
    // its paragraph is a line of a fixed 10,000 pixels, and what replaces
    // "x".
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("matches");
    QTest::addColumn<bool>("tallLine");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("typedMeanwhile");
    QTest::addColumn<int>("measured");
    QTest::addColumn<bool>("made");
    QTest::addColumn<QStringList>("told");

    // The stand-in probe answers by the markers the result holds.
    QString const over = QStringLiteral("probe:not laid out;");
    int const many = 3000;
    QTest::newRow("within the limits") << QString() << many << false << "yy" << false << QString() << 1 << true
                                       << QStringList();
    QTest::newRow("over the limits") << QString() << many << false << over << false << QString() << 1 << false
                                     << QStringList{ChangeTooComplex};
    // Shorter, the paragraph may cost more: its words joined into one that
    // breaks nowhere.
    QTest::newRow("shorter, within the limits")
        << QString() << many << false << "" << false << QString() << 1 << true << QStringList();
    QTest::newRow("shorter, over the limits")
        << over << many << false << "" << false << QString() << 1 << false << QStringList{ChangeTooComplex};
    QTest::newRow("cancelled while measured")
        << QString() << many << false << "probe:hang;" << true << QString() << 1 << false << QStringList();
    // Replacements found in the text as it was are not made in another.
    QTest::newRow("the text changed while measured")
        << QString() << many << false << "probe:wait 200;yy" << false << "z " << 1 << false << QStringList();
    // 3,000 matches of 2,800 units: longer than a body may be, refused before
    // anything is built or measured.
    QTest::newRow("longer than a body may be") << QString() << many << false << QString(2800, QLatin1Char('y')) << false
                                               << QString() << 0 << false << QStringList{ResultTooLong};
    // A few, in a paragraph whose every line is 10,000 pixels tall: short,
    // but of a format a body laid out at once may not hold.
    QTest::newRow("a few in a paragraph of a tall line, over the limits")
        << over << 3 << true << "yy" << false << QString() << 1 << false << QStringList{ChangeTooComplex};
    QTest::newRow("a few in a paragraph of a tall line, within them")
        << QString() << 3 << true << "yy" << false << QString() << 1 << true << QStringList();
    QTest::newRow("a few in a plain paragraph, at once")
        << over << 3 << false << "yy" << false << QString() << 0 << true << QStringList();
}

// Replace All of many matches is measured on its result as any change of
// much text is, longer or shorter, and is made in one undo step, or not at
// all; so are a few in a paragraph of a format a body laid out at once may
// not hold. The measurement's box is the dialog's own.
void TestTextEditor::replaceAllOfMuchTextIsMeasuredFirst()
{
    QFETCH(QString, kept);
    QFETCH(int, matches);
    QFETCH(bool, tallLine);
    QFETCH(QString, replacement);
    QFETCH(bool, cancel);
    QFETCH(QString, typedMeanwhile);
    QFETCH(int, measured);
    QFETCH(bool, made);
    QFETCH(QStringList, told);

    testsupport::GateProbe const gate(testsupport::ScriptedProbe());
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    QString const text = kept + QString("x ").repeated(matches);
    editor.setPlainText(text);
    if (tallLine) {
        QTextBlockFormat tall;
        tall.setLineHeight(10000, QTextBlockFormat::FixedHeight);
        QTextCursor(editor.document()).setBlockFormat(tall);
        editor.document()->clearUndoRedoStacks();
    }
    QString const before = editor.document()->toHtml();
    // The copy the result is measured on changes nothing in the editor.
    QSignalSpy changes(editor.document(), &QTextDocument::contentsChange);
    MeasuringBoxAnswer const measuring([&](QWidget* box) {
        if (cancel) {
            clickButton(box, "Cancel");
        }
        QTextCursor(editor.document()).insertText(typedMeanwhile);
        QTRY_VERIFY_WITH_TIMEOUT(!box->isVisible(), 60000);
    });
    QStringList boxes;
    ModalBoxCloser closer([&](QWidget* window) {
        if (qobject_cast<ReplaceDialog*>(window)) {
            QList<QLineEdit*> const edits = window->findChildren<QLineEdit*>();
            edits.value(0)->setText("x");
            edits.value(1)->setMaxLength(replacement.size());
            edits.value(1)->setText(replacement);
            clickButton(window, "Replace All");
            window->close();
        } else {
            boxes << qobject_cast<QMessageBox*>(window)->text();
            window->close();
        }
    });
    frame.trigger(SLOT(replaceText()));

    QCOMPARE(measuring.answered(), measured);
    QCOMPARE(boxes, told);
    QTextDocument& document = *editor.document();
    if (!made) {
        QCOMPARE(editor.toPlainText(), typedMeanwhile + text);
        QCOMPARE(changes.count(), typedMeanwhile.isEmpty() ? 0 : 1);
        if (typedMeanwhile.isEmpty()) {
            QCOMPARE(document.toHtml(), before);
            QVERIFY(!document.isUndoAvailable());
        }
        return;
    }
    QCOMPARE(editor.toPlainText(), QString(text).replace("x", replacement));
    QCOMPARE(changes.count(), 1);
    document.undo();
    QCOMPARE(document.toHtml(), before);
    QVERIFY(!document.isUndoAvailable());
}

void TestTextEditor::closingTheReplaceDialogStopsItsMeasurement_data()
{
    QTest::addColumn<QString>("closing");

    QTest::newRow("its Close button") << "Close";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("its window's close") << "window";
}

// Closed while its result is measured, whichever way, the dialog stops
// Replace All with nothing changed: the measurement's box leaves it free.
// Each way reaches the dialog through the window system, as the user's does,
// which gives a window that a modal one blocks nothing at all.
void TestTextEditor::closingTheReplaceDialogStopsItsMeasurement()
{
    QFETCH(QString, closing);

    // A measurement that ends only when cancelled, or when the probe is
    // killed long after the test.
    testsupport::GateProbe const gate(testsupport::ScriptedProbe(), bodygate::BodyGate::DefaultMemoryLimit, 30);
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    editor.setPlainText(QString("x ").repeated(3000));
    QString const before = editor.document()->toHtml();
    int measured = 0;
    bool endedByTheClose = false;
    auto const closeDialog = [&](QWidget* box) {
        ++measured;
        ReplaceDialog* const dialog = editor.findChild<ReplaceDialog*>();
        // Nothing in it starts another change meanwhile.
        for (char const* const button : {"Find", "Find All", "Replace", "Replace All"}) {
            QVERIFY2(!buttonNamed(dialog, button)->isEnabled(), button);
        }
        QWindow* const window = dialog->windowHandle();
        if (closing == "Close") {
            QPushButton const* const close = buttonNamed(dialog, "Close");
            QTest::mouseClick(window, Qt::LeftButton, {}, close->mapTo(dialog, close->rect().center()));
        } else if (closing == "Escape") {
            // To the dialog, made the active window: in the box, Escape is
            // the box's Cancel.
            dialog->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(dialog));
            QTest::keyClick(window, Qt::Key_Escape);
        } else {
            window->close();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!box->isVisible(), 5000);
        endedByTheClose = !dialog->isVisible();
    };
    auto const cancelMeasurement = [&](QWidget* box) {
        if (box->isVisible()) {
            clickButton(box, "Cancel");
        }
    };
    MeasuringBoxAnswer const measuring([&](QWidget* box) {
        closeDialog(box);
        cancelMeasurement(box);
    });
    ModalBoxCloser closer([&](QWidget* window) {
        if (qobject_cast<ReplaceDialog*>(window)) {
            QList<QLineEdit*> const edits = window->findChildren<QLineEdit*>();
            edits.value(0)->setText("x");
            edits.value(1)->setText("probe:hang;");
            clickButton(window, "Replace All");
            window->close();
        } else if (window->objectName() == QLatin1String("measuringDialog")) {
            // A box that blocks the dialog: the close goes nowhere.
            closeDialog(window);
            cancelMeasurement(window);
        } else {
            window->close();
        }
    });
    frame.trigger(SLOT(replaceText()));

    QCOMPARE(measured, 1);
    QVERIFY(endedByTheClose);
    // The dialog, and no box telling of a result.
    QCOMPARE(closer.seen().size(), 1);
    QCOMPARE(editor.document()->toHtml(), before);
    QVERIFY(!editor.document()->isUndoAvailable());
}

void TestTextEditor::replaceAllAndChangeAllAreOneStep_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("paragraphs");
    QTest::addColumn<bool>("refusedByTheProbe");
    QTest::addColumn<bool>("measured");

    // Paragraphs of "wrold wrold": each an edit of its own, whose
    // occurrences become "world". 300 put in 3,000 units, made at once; 500,
    // 5,000, measured first.
    for (QString const action : {"Replace All", "Change All"}) {
        QTest::addRow("%s, made at once", qPrintable(action)) << action << 300 << false << false;
        QTest::addRow("%s, measured", qPrintable(action)) << action << 500 << false << true;
        QTest::addRow("%s, measured and refused", qPrintable(action)) << action << 500 << true << true;
    }
}

// Replace All and Change All of words in many paragraphs change the document
// in one edit: it signals one change and is one undo step, made at once or
// measured first; refused, it signals none.
void TestTextEditor::replaceAllAndChangeAllAreOneStep()
{
    QFETCH(QString, action);
    QFETCH(int, paragraphs);
    QFETCH(bool, refusedByTheProbe);
    QFETCH(bool, measured);

    QVERIFY(m_dictionary.load());
    testsupport::GateProbe const gate(testsupport::ScriptedProbe());
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    QStringList lines;
    for (int paragraph = 0; paragraph < paragraphs; ++paragraph) {
        lines << QStringLiteral("wrold wrold");
    }
    if (refusedByTheProbe) {
        lines.prepend(QStringLiteral("probe:not laid out;"));
    }
    QString const text = lines.join('\n');
    editor.setPlainText(text);
    QTextDocument& document = *editor.document();
    QString const before = document.toHtml();
    QSignalSpy changes(&document, &QTextDocument::contentsChange);
    QSignalSpy undoSteps(&document, &QTextDocument::undoCommandAdded);
    int measuring = 0;
    MeasuringBoxAnswer const measurements([&measuring](QWidget* box) {
        ++measuring;
        QTRY_VERIFY_WITH_TIMEOUT(!box->isVisible(), 60000);
    });
    QStringList boxes;
    ModalBoxCloser closer([&](QWidget* window) {
        if (qobject_cast<ReplaceDialog*>(window)) {
            QList<QLineEdit*> const edits = window->findChildren<QLineEdit*>();
            edits.value(0)->setText("wrold");
            edits.value(1)->setText("world");
        } else if (qobject_cast<SpellCheckerDialog*>(window)) {
            QCOMPARE(editor.textCursor().selectedText(), QString("wrold"));
        } else {
            boxes << qobject_cast<QMessageBox*>(window)->text();
            window->close();
            return;
        }
        clickButton(window, action);
        window->close();
    });
    frame.trigger(action == "Replace All" ? SLOT(replaceText()) : SLOT(checkSpelling()));

    QCOMPARE(measuring, measured ? 1 : 0);
    if (refusedByTheProbe) {
        QCOMPARE(boxes, QStringList{ChangeTooComplex});
        QCOMPARE(changes.count(), 0);
        QCOMPARE(document.toHtml(), before);
        QVERIFY(!document.isUndoAvailable());
        return;
    }
    QVERIFY(boxes.isEmpty());
    QCOMPARE(editor.toPlainText(), QString(text).replace("wrold", "world"));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(undoSteps.count(), 1);
    document.undo();
    QCOMPARE(document.toHtml(), before);
    QVERIFY(!document.isUndoAvailable());
}

void TestTextEditor::contextMenuOffersTheWindowsEditActions()
{
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    AbstractTextEditorView* const view = frame.view();
    view->m_pasteAction->setEnabled(false);
    // The menu's own separator goes with the menu: only its place is kept.
    QList<QAction*> offered;
    QTimer::singleShot(50, [&] {
        if (QMenu* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* const action : menu->actions()) {
                offered << (action->isSeparator() ? nullptr : action);
            }
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), editor.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(editor.viewport(), &event);
    QList<QAction*> const expected{view->m_undoAction, view->m_redoAction, nullptr,
                                   view->m_cutAction,  view->m_copyAction, view->m_pasteAction};
    QCOMPARE(offered, expected);
    QVERIFY(!view->m_pasteAction->isEnabled());
}

void TestTextEditor::joinedParagraphsAreMeasuredPastTheBound_data()
{
    QTest::addColumn<Join>("way");
    // Each of the two paragraphs joined, in units: both within the bound, or
    // joined past it.
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("marker");
    // Measured first (the busy dialog seen), made (in one undo step), and
    // the box telling why it was not.
    QTest::addColumn<int>("measured");
    QTest::addColumn<bool>("made");
    QTest::addColumn<QString>("told");

    int const within = bodygate::MaximumCheapParagraph * 2 / 5;
    int const past = bodygate::MaximumCheapParagraph * 4 / 5;
    // The stand-in probe answers by the markers the text holds.
    QString const over = QStringLiteral("probe:not laid out;");
    QString const tooCostly = QStringLiteral("probe:edit 100;");
    std::pair<char const*, Join> const ways[] = {
        {"Backspace at the second's start", Join::Backspace},
        {"Delete at the first's end", Join::Delete},
        {"a word deleted at the second's start", Join::WordBefore},
        {"a word deleted at the first's end", Join::WordAfter},
        {"a letter typed over both", Join::TypedOver},
        {"Backspace over both", Join::BackspaceOver},
        {"a line break over both", Join::LineBreakOver},
        {"an input method's text over both", Join::InputMethodOver},
        {"an input method's composition over both", Join::CompositionOver},
        {"the Cut action over both", Join::CutAction},
        {"the keyboard's Cut over both", Join::CutKeyboard},
        {"an icon put over both", Join::IconOver},
        {"Backspace between the paragraphs of a table's cell", Join::BackspaceInCell},
    };
    for (auto const& [name, way] : ways) {
        QTest::addRow("%s, within the bound", name) << way << within << over << 0 << true << QString();
        QTest::addRow("%s, past it, over the limits", name) << way << past << over << 1 << false << ChangeTooComplex;
    }
    for (Join const way : {Join::Backspace, Join::TypedOver, Join::CutAction, Join::BackspaceInCell}) {
        char const* const name = std::find_if(std::begin(ways), std::end(ways), [way](auto const& named) {
                                     return named.second == way;
                                 })->first;
        QTest::addRow("%s, past the bound, within the limits", name)
            << way << past << QString() << 1 << true << QString();
        QTest::addRow("%s, past the bound, too slow to edit after", name)
            << way << past << tooCostly << 1 << false << ChangeTooCostlyToEdit;
    }
    // Keys that join nothing there, however long the paragraphs.
    QTest::newRow("Backspace at a cell's start")
        << Join::BackspaceAtCellStart << past << over << 0 << false << QString();
    QTest::newRow("Backspace after a table") << Join::BackspaceAfterTable << past << over << 0 << false << QString();
    QTest::newRow("Backspace at a list item's start")
        << Join::BackspaceAtItemStart << past << over << 0 << true << QString();
}

// Qt lays out again, whole, the paragraph the cursor is in at each key and
// each blink: two paragraphs joined cost about four times either. Text taken
// out across the end of a paragraph, every way it is (a key at either side
// of it, or over a selection from one paragraph into the next, a cut, text
// typed, composed or put over it), in a table's cell too, joins the
// paragraph to the next: where the paragraph it makes is longer than the
// bound, the result is measured first, made once within the limits as the
// text edit makes it, in one undo step, and refused over them, the text left
// as it was and the user told why. Within the bound it is made at once. Keys
// that join nothing (at the start of a cell, of a list's item) are never
// measured.
void TestTextEditor::joinedParagraphsAreMeasuredPastTheBound()
{
    QFETCH(Join, way);
    QFETCH(int, units);
    QFETCH(QString, marker);
    QFETCH(int, measured);
    QFETCH(bool, made);
    QFETCH(QString, told);

    testsupport::GateProbe const gate(testsupport::ScriptedProbe());
    EditorFrame frame;
    frame.view()->m_copyAction->setEnabled(true);
    DocumentEditor& editor = *frame.editor();
    // Measured for editing, as in a window that lets its user edit.
    editor.setFormattingOffered(true);
    QString const word = QStringLiteral("word ");
    QString const first = marker + word.repeated((units - marker.size()) / word.size());
    QString const second = word.repeated(units / word.size());
    editor.setPlainText(first + QLatin1Char('\n') + second);
    int end = first.size();
    if (way == Join::BackspaceInCell || way == Join::BackspaceAtCellStart) {
        // In a cell of its own, or in the cell after the first's.
        editor.clear();
        QTextTable* const table = QTextCursor(editor.document()).insertTable(1, 2);
        QTextCursor cell = table->cellAt(0, 0).firstCursorPosition();
        cell.insertText(way == Join::BackspaceInCell ? first + QLatin1Char('\n') + second : first);
        table->cellAt(0, 1).firstCursorPosition().insertText(way == Join::BackspaceInCell ? QString() : second);
        end = table->cellAt(0, 0).firstPosition() + first.size();
    } else if (way == Join::BackspaceAfterTable) {
        // A table of a short cell between the two, as markup read puts one:
        // the paragraph after it starts at the table's end.
        editor.document()->setHtml(QStringLiteral("<p>%1</p><table><tr><td>cell</td></tr></table>").arg(first));
        QTextCursor(editor.document()->lastBlock()).insertText(second);
        end = editor.document()->lastBlock().position() - 1;
    } else if (way == Join::BackspaceAtItemStart) {
        QTextCursor item(editor.document()->lastBlock());
        item.createList(QTextListFormat::ListDisc);
    }
    editor.document()->clearUndoRedoStacks();
    QString const before = editor.toHtml();
    int const paragraphs = editor.document()->blockCount();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    int measuring = 0;
    ModalBoxCloser closer(LettingMeasurementsEnd(measuring));
    JoinBy(frame, way, end);

    QCOMPARE(measuring, measured);
    QTextDocument& document = *editor.document();
    if (way == Join::BackspaceAtCellStart || way == Join::BackspaceAfterTable || way == Join::BackspaceAtItemStart) {
        QCOMPARE(document.blockCount(), paragraphs);
        QCOMPARE(document.isUndoAvailable(), made);
        QVERIFY(closer.seen().isEmpty());
        return;
    }
    bool const cut = way == Join::CutAction || way == Join::CutKeyboard;
    if (!made) {
        QCOMPARE(document.toHtml(), before);
        QVERIFY(!document.isUndoAvailable());
        QCOMPARE(closer.seen().last().title, QString("Change Not Made"));
        QCOMPARE(closer.seen().last().text, told);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        return;
    }
    // Joined, as the text edit joins them.
    QCOMPARE(closer.seen().size(), measured);
    QCOMPARE(document.blockCount(), paragraphs - 1);
    if (cut) {
        QCOMPARE(QGuiApplication::clipboard()->text().size(), 101);
    }
    document.undo();
    QCOMPARE(document.toHtml(), before);
    QVERIFY(!document.isUndoAvailable());
}

void TestTextEditor::editsAreMeasuredForTheParagraphsTheyMake_data()
{
    QTest::addColumn<Change>("change");
    // The style of the first paragraph, of one letter, and the units of the
    // second.
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<bool>("measured");
    QTest::addColumn<bool>("made");

    // A line of a fixed 10,000 pixels: joined to the first, the second's
    // text takes it, and 100,000 characters of it held the window for good.
    QString const tall = QStringLiteral("-qt-line-height-type:fixed; line-height:10000px");
    QString const plain;
    int const shortUnits = 60;
    int const longUnits = bodygate::MaximumCheapParagraph * 3;
    // The stand-in probe answers by the markers the body with the change
    // holds, at the second's end.
    QString const over = QStringLiteral("probe:not laid out;");
    std::pair<char const*, Change> const joins[] = {
        {"Delete over the first's end", Change::DeleteOver},
        {"Cut over it", Change::CutOver},
        {"a letter typed over it", Change::TypedOver},
        {"Enter over it, selected backwards", Change::EnterOverBackwards},
        {"Ctrl+K over it, selected backwards", Change::DeleteEndOfLineOverBackwards},
        {"a list put in over it, selected backwards", Change::ListOverBackwards},
        {"Backspace at the second's start", Change::BackspaceAtStart},
        {"Delete at the first's end", Change::DeleteAtEnd},
    };
    for (auto const& [name, change] : joins) {
        QTest::addRow("%s: short, of a tall line, over the limits", name)
            << change << tall << shortUnits << over << true << false;
        QTest::addRow("%s: short, of a tall line, within them", name)
            << change << tall << shortUnits << QString() << true << true;
        QTest::addRow("%s: long, over the limits", name) << change << plain << longUnits << over << true << false;
        QTest::addRow("%s: short and plain, at once", name) << change << plain << shortUnits << over << false << true;
    }
    // The window lays out again at once what an edit changes, its user
    // waiting: laid out within what a body shown may take, but longer than
    // an edit may hold the window, it is refused.
    QTest::newRow("Delete over the first's end: long, laid out longer than an edit may take")
        << Change::DeleteOver << plain << longUnits << QStringLiteral("probe:cpu 1000;") << true << false;
    QTest::newRow("Delete over the first's end: long, laid out within what an edit may take")
        << Change::DeleteOver << plain << longUnits << QStringLiteral("probe:cpu 500;") << true << true;
    // Ctrl+K over a selection forwards takes the rest of the second's line
    // out too, the marker with it: nothing of the second joins the first.
    QTest::newRow("Ctrl+K over it, the rest of the second's line with it: short, of a tall line, made")
        << Change::DeleteEndOfLineOver << tall << shortUnits << over << true << true;
    QTest::newRow("Ctrl+K over it, the rest of the second's line with it: long, at once")
        << Change::DeleteEndOfLineOver << plain << longUnits << over << false << true;
    // Shorter, a paragraph may cost more: the words around what is taken
    // out may join into one that breaks nowhere. A paragraph aligned or
    // indented, with nothing selected, is laid out again whole.
    std::pair<char const*, Change> const within[] = {
        {"Delete of a selection", Change::DeleteWithin},
        {"a word deleted", Change::WordDeletedWithin},
        {"an alignment, nothing selected,", Change::AlignedWithin},
        {"an indent, nothing selected,", Change::IndentedWithin},
    };
    for (auto const& [name, change] : within) {
        QTest::addRow("%s in a long paragraph, over the limits", name)
            << change << plain << longUnits << over << true << false;
        QTest::addRow("%s in a short paragraph, at once", name)
            << change << plain << shortUnits << over << false << true;
    }
}

// Every edit but a letter typed counts each paragraph it changes as it ends
// up, with the formats it ends up with: joined, it takes the first's block
// format whatever its length, and shortened it may cost more. Past the
// bound, by its length or by a format a body laid out at once may not hold,
// its result is measured first, and refused, the text is left exactly as
// it was and the user told why; a short and plain one is made at once.
// Ctrl+K over a selection takes out, as the text edit does, from its anchor
// to the end of the line its cursor's position is in.
void TestTextEditor::editsAreMeasuredForTheParagraphsTheyMake()
{
    QFETCH(Change, change);
    QFETCH(QString, style);
    QFETCH(int, units);
    QFETCH(QString, marker);
    QFETCH(bool, measured);
    QFETCH(bool, made);
    if (DeletesToTheEndOfALine(change) && QKeySequence::keyBindings(QKeySequence::DeleteEndOfLine).isEmpty()) {
        QSKIP("Qt binds no key to delete to the end of a line here: tst_texteditor_x11 runs this under X11.");
    }

    testsupport::GateProbe const gate(testsupport::ScriptedProbe());
    EditorFrame frame;
    frame.view()->m_copyAction->setEnabled(true);
    DocumentEditor& editor = *frame.editor();
    editor.setFormattingOffered(true);
    QString const words = QStringLiteral("word ").repeated((units - marker.size()) / 5);
    editor.document()->setHtml(
        QStringLiteral("<p>Hello</p><p style=\"%1\">x</p><p>%2%3</p><p>tail</p>").arg(style, words, marker));
    editor.document()->clearUndoRedoStacks();
    QString const before = editor.toHtml();
    int const first = editor.document()->findBlockByNumber(1).position() + 1;
    int measuring = 0;
    ModalBoxCloser closer(LettingMeasurementsEnd(measuring));
    ChangeBy(frame, change, first);

    QCOMPARE(measuring, measured ? 1 : 0);
    QTextDocument& document = *editor.document();
    if (!made) {
        QCOMPARE(document.toHtml(), before);
        QVERIFY(!document.isUndoAvailable());
        QCOMPARE(closer.seen().last().title, QString("Change Not Made"));
        QCOMPARE(closer.seen().last().text, ChangeTooComplex);
        return;
    }
    QCOMPARE(closer.seen().size(), measuring);
    QVERIFY(document.toHtml() != before);
    document.undo();
    QCOMPARE(document.toHtml(), before);
    QVERIFY(!document.isUndoAvailable());
}

void TestTextEditor::paragraphSplitIsMeasuredWhereItsLinesMayBeTall_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("units");
    QTest::addColumn<QKeySequence::StandardKey>("key");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<bool>("measured");
    QTest::addColumn<bool>("made");

    QString const tall = QStringLiteral("-qt-line-height-type:fixed; line-height:10000px");
    QString const over = QStringLiteral("probe:not laid out;");
    int const longUnits = bodygate::MaximumCheapParagraph * 3;
    QTest::newRow("Enter in a paragraph of a tall line, over the limits")
        << tall << 40 << QKeySequence::InsertParagraphSeparator << over << true << false;
    QTest::newRow("Enter in a paragraph of a tall line, within them")
        << tall << 40 << QKeySequence::InsertParagraphSeparator << QString() << true << true;
    QTest::newRow("a line break in a paragraph of a tall line, over the limits")
        << tall << 40 << QKeySequence::InsertLineSeparator << over << true << false;
    QTest::newRow("Enter in a long plain paragraph, at once")
        << QString() << longUnits << QKeySequence::InsertParagraphSeparator << over << false << true;
}

// A new paragraph or a line break typed is one key, which costs what the
// paragraph split did, no part of it longer: but each part is a line at
// least, of the paragraph's formats, and a line of 10,000 pixels added at
// each key grows the body past what Qt's layout ever finishes. Typed in a
// paragraph of a format a body laid out at once may not hold, it is
// measured first; in a plain one, made at once however long.
void TestTextEditor::paragraphSplitIsMeasuredWhereItsLinesMayBeTall()
{
    QFETCH(QString, style);
    QFETCH(int, units);
    QFETCH(QKeySequence::StandardKey, key);
    QFETCH(QString, marker);
    QFETCH(bool, measured);
    QFETCH(bool, made);

    testsupport::GateProbe const gate(testsupport::ScriptedProbe());
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    editor.setFormattingOffered(true);
    QString const words = QStringLiteral("word ").repeated((units - marker.size()) / 5);
    editor.document()->setHtml(
        QStringLiteral("<p>Hello</p><p style=\"%1\">%2%3</p><p>tail</p>").arg(style, marker, words));
    editor.document()->clearUndoRedoStacks();
    QString const before = editor.toHtml();
    placeCursor(editor, editor.document()->findBlockByNumber(1).position() + marker.size() + 2);
    int measuring = 0;
    ModalBoxCloser closer(LettingMeasurementsEnd(measuring));
    QTest::keySequence(&editor, key);

    QCOMPARE(measuring, measured ? 1 : 0);
    CheckChangedOrKept(*editor.document(), before, made, closer);
}

void TestTextEditor::keyIsMeasuredAsTheTextEditMakesIt_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("made");

    QTest::newRow("Enter over a selection made backwards, refused") << Change::EnterOverBackwards << false;
    QTest::newRow("Enter over a selection made forwards, made") << Change::EnterOverForwards << true;
}

// A key's edit is measured as the text edit makes it. Enter over a selection
// makes the new paragraph in the format of the paragraph the cursor's
// position is in, taken before the selection goes. From the second
// paragraph back into the first, that is the first's: here a line of 10,000
// pixels, which the second's text, put in it, makes taller than a window may
// lay out. Measured as a paste of a new paragraph, it kept the second's
// plain format, was made, and a longer second paragraph held the window for
// good. From the first forward into the second, it is the second's own
// plain format: within the limits, and made.
void TestTextEditor::keyIsMeasuredAsTheTextEditMakesIt()
{
    QFETCH(Change, change);
    QFETCH(bool, made);

    // The real probe, with thirty times a window's time for a loaded machine.
    testsupport::GateProbe const gate(layoutprobe::LayoutProbe::DefaultProgram(),
                                      bodygate::BodyGate::DefaultMemoryLimit, 30);
    EditorFrame frame;
    ShowTallLineAndWords(frame, QSize(400, 400), 9000);
    DocumentEditor& editor = *frame.editor();
    QString const before = editor.toHtml();
    int const first = editor.document()->findBlockByNumber(1).position() + 1;
    int measuring = 0;
    ModalBoxCloser closer(LettingMeasurementsEnd(measuring));
    ChangeBy(frame, change, first);

    QCOMPARE(measuring, 1);
    if (!made) {
        QCOMPARE(editor.toHtml(), before);
        QCOMPARE(closer.seen().last().text, ChangeTooComplex);
        return;
    }
    QCOMPARE(closer.seen().size(), 1);
    QTextBlock const tall = editor.document()->findBlockByNumber(1);
    QCOMPARE(tall.text(), QString("x"));
    QCOMPARE(tall.blockFormat().lineHeightType(), int(QTextBlockFormat::FixedHeight));
    QCOMPARE(tall.next().blockFormat().lineHeightType(), int(QTextBlockFormat::SingleHeight));
    QVERIFY(tall.next().text().startsWith("ord word"));
}

void TestTextEditor::editedSpanIsMeasuredWholeWhereItCouldBeTooTall_data()
{
    // How tall the stand-in probe reports the span, and what it answers for
    // the whole result, by a marker past the span.
    QTest::addColumn<qreal>("spanHeight");
    QTest::addColumn<QString>("pastTheSpan");
    QTest::addColumn<int>("measured");
    QTest::addColumn<bool>("made");

    qreal const nearTheHeight = bodygate::BodyGate::MaximumScreenHeight - 10;
    QString const over = QStringLiteral("probe:not laid out;");
    QTest::newRow("short beside the text: the span alone, made") << qreal(1000) << over << 1 << true;
    QTest::newRow("near the height a window lays out: the whole, over the limits")
        << nearTheHeight << over << 2 << false;
    QTest::newRow("near the height a window lays out: the whole, within them")
        << nearTheHeight << QString() << 2 << true;
}

// An edit of a long paragraph of a longer body has the probe lay out the
// paragraphs it changes alone. Where the span laid out alone is within the
// height a window may lay out, but beside the rest of the text as it stands
// could pass it, the whole result is measured, and decides.
void TestTextEditor::editedSpanIsMeasuredWholeWhereItCouldBeTooTall()
{
    QFETCH(qreal, spanHeight);
    QFETCH(QString, pastTheSpan);
    QFETCH(int, measured);
    QFETCH(bool, made);

    testsupport::GateProbe const gate(testsupport::ScriptedProbe());
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    editor.setFormattingOffered(true);
    QString const filler = QStringLiteral("<p>filler line of words</p>").repeated(200);
    QString const words = QStringLiteral("word ").repeated(bodygate::MaximumCheapParagraph * 3 / 5);
    QString const spanMarker = QStringLiteral("probe:height %1;").arg(spanHeight, 0, 'f', 0);
    editor.document()->setHtml(
        filler + QStringLiteral("<p>Hello</p><p>%1%2</p><p>tail</p><p>%3</p>").arg(words, spanMarker, pastTheSpan));
    editor.document()->clearUndoRedoStacks();
    QString const before = editor.toHtml();
    int const first = editor.document()->findBlockByNumber(200).position() + 5;
    int measuring = 0;
    ModalBoxCloser closer(LettingMeasurementsEnd(measuring));
    ChangeBy(frame, Change::DeleteWithin, first);

    QCOMPARE(measuring, measured);
    CheckMadeOrRefused(*editor.document(), before, made, closer);
}

void TestTextEditor::listEditsAreMeasuredForTheWholeList_data()
{
    QTest::addColumn<ListEdit>("edit");
    QTest::addColumn<int>("items");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<bool>("measured");
    QTest::addColumn<bool>("made");

    // Items short and plain, a paragraph each a cheap edit, but the list as
    // long as no edit made at once may lay out again.
    int const longList = 60;
    QString const over = QStringLiteral("probe:not laid out;");
    std::pair<char const*, ListEdit> const regrouping[] = {
        {"Enter at an item's end", ListEdit::EnterAtItemEnd},
        {"Backspace at an item's start", ListEdit::BackspaceAtItemStart},
        {"Delete at an item's end", ListEdit::DeleteAtItemEnd},
        {"No Text List", ListEdit::NoTextList},
        {"Enter over a selection in an item", ListEdit::EnterOverSelection},
    };
    for (auto const& [name, edit] : regrouping) {
        QTest::addRow("%s in a long list, over the limits", name) << edit << longList << over << true << false;
        QTest::addRow("%s in a long list, within them", name) << edit << longList << QString() << true << true;
        QTest::addRow("%s in a short list, at once", name) << edit << 4 << over << false << true;
    }
    QTest::newRow("a letter typed in an item of a long list, at once")
        << ListEdit::LetterTyped << longList << over << false << true;
}

// An edit that puts a paragraph into a list or takes one out of it has Qt
// lay out the whole list again, every item's number with it: it counts the
// whole list, as an edit in a table counts the table, and a long one is
// measured first; refused, the text is left exactly as it was and the user
// told why. An edit within an item, and any edit of a short list, is made at
// once.
void TestTextEditor::listEditsAreMeasuredForTheWholeList()
{
    QFETCH(ListEdit, edit);
    QFETCH(int, items);
    QFETCH(QString, marker);
    QFETCH(bool, measured);
    QFETCH(bool, made);

    testsupport::GateProbe const gate(testsupport::ScriptedProbe());
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    editor.setFormattingOffered(true);
    QString list;
    for (int item = 0; item < items; ++item) {
        list += QStringLiteral("<li>%1</li>").arg(QStringLiteral("word ").repeated(16));
    }
    editor.document()->setHtml(QStringLiteral("<p>Hello</p><ol>%1<li>last %2</li></ol><p>tail</p>").arg(list, marker));
    editor.document()->clearUndoRedoStacks();
    QString const before = editor.toHtml();
    int measuring = 0;
    ModalBoxCloser closer(LettingMeasurementsEnd(measuring));
    EditList(frame, edit, editor.document()->findBlockByNumber(1 + items / 2));

    QCOMPARE(measuring, measured ? 1 : 0);
    QTextDocument& document = *editor.document();
    if (!made) {
        QCOMPARE(document.toHtml(), before);
        QVERIFY(!document.isUndoAvailable());
        QCOMPARE(closer.seen().last().text, ChangeTooComplex);
        return;
    }
    QCOMPARE(closer.seen().size(), measuring);
    QVERIFY(document.toHtml() != before);
}

// An edit measured first is made on a copy of what its result may have Qt
// lay out again, and Qt's own copy of a list of thousands of items took
// seconds, for which such an edit anywhere in a body holding one was
// refused: the edit beside the list is measured on a copy of none of its
// items, and made.
void TestTextEditor::editBesideALongListCopiesNoneOfIt()
{
    testsupport::GateProbe const gate(testsupport::ScriptedProbe());
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    QString const list = QStringLiteral("<li>item</li>").repeated(2100);
    editor.document()->setHtml(QStringLiteral("<p>Hello</p><p>%1</p><p>%1</p><p>tail</p><ol>%2</ol>")
                                   .arg(QStringLiteral("word ").repeated(150), list));
    editor.document()->clearUndoRedoStacks();
    QString const before = editor.toHtml();
    int measuring = 0;
    ModalBoxCloser closer(LettingMeasurementsEnd(measuring));
    testsupport::CopiedListItems const copied;
    QTextBlock const first = editor.document()->findBlockByNumber(1);
    placeCursor(editor, first.position() + first.length() - 1);
    QTest::keyClick(&editor, Qt::Key_Delete);

    QCOMPARE(measuring, 1);
    QCOMPARE(copied.items(), std::vector<int>{0});
    QCOMPARE(closer.seen().size(), 1);
    QCOMPARE(editor.document()->blockCount(), 3 + 2100);
    CheckMadeOrRefused(*editor.document(), before, true, closer);
}

void TestTextEditor::editsOfAListOfTenThousandItemsAreMade_data()
{
    QTest::addColumn<ListEdit>("edit");
    // The items of the long list once the edit is made, and the number of
    // the item after the one edited.
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("numberAfter");
    // How many of the edit, its undo and its redo are measured.
    QTest::addColumn<int>("measured");

    // A redo that takes the item out of the list brings back a paragraph of
    // no list, the list as the window laid it out at that width already,
    // but for one item: made at once.
    QTest::newRow("Enter at an item's end") << ListEdit::EnterAtItemEnd << 10001 << 5002 << 3;
    QTest::newRow("Backspace at an item's start") << ListEdit::BackspaceAtItemStart << 9999 << 5001 << 2;
    QTest::newRow("No Text List") << ListEdit::NoTextList << 9999 << 5001 << 2;
    QTest::newRow("a list style set on one item") << ListEdit::StyleSet << 9999 << 5001 << 2;
}

// Each edit that puts an item into a list of 10,000 items or takes one out
// has Qt lay out the whole list again, and is measured on a copy of the
// whole list: Qt's own copy of it took seconds, and the edit was refused.
// The edit, its undo and its redo, each at a width the text it brings was
// never laid out at, are measured through the real probe and made, the
// list numbered right after each.
void TestTextEditor::editsOfAListOfTenThousandItemsAreMade()
{
    QFETCH(ListEdit, edit);
    QFETCH(int, items);
    QFETCH(int, numberAfter);
    QFETCH(int, measured);

    // The real probe, with thirty times a window's time for a loaded machine.
    testsupport::GateProbe const gate(layoutprobe::LayoutProbe::DefaultProgram(),
                                      bodygate::BodyGate::DefaultMemoryLimit, 30);
    EditorFrame frame;
    frame.view()->resize(800, 600);
    QVERIFY(QTest::qWaitForWindowExposed(frame.view()));
    DocumentEditor& editor = *frame.editor();
    editor.setFormattingOffered(true);
    int const listed = 10000;
    QString list;
    for (int item = 1; item <= listed; ++item) {
        // Of 30 to 60 characters.
        list += QStringLiteral("<li>item %1 %2</li>").arg(item).arg(QStringLiteral("words ").repeated(4 + item % 6));
    }
    editor.document()->setHtml(QStringLiteral("<p>Hello</p><ol>%1</ol><p>tail</p>").arg(list));
    editor.document()->clearUndoRedoStacks();
    QTextDocument& document = *editor.document();
    QString const before = document.toHtml();
    int measuring = 0;
    ModalBoxCloser closer(LettingMeasurementsEnd(measuring));
    // The item numbered 5001, and the paragraph after it once edited.
    int const edited = 5001;
    auto const checkNumbered = [&document](int count, int number) {
        QTextList const* const list = document.findBlockByNumber(1).textList();
        QVERIFY(list);
        QCOMPARE(list->count(), count);
        QTextBlock const after = document.findBlockByNumber(edited + 1);
        QCOMPARE(after.textList(), list);
        QCOMPARE(list->itemText(after), QStringLiteral("%1.").arg(number));
        QCOMPARE(list->itemText(list->item(count - 1)), QStringLiteral("%1.").arg(count));
    };
    auto const widenedTo = [&frame, &editor](int width) {
        qreal const was = editor.document()->textWidth();
        frame.view()->resize(width, 600);
        QTRY_VERIFY(editor.document()->textWidth() != was);
    };
    EditList(frame, edit, document.findBlockByNumber(edited));
    QString const after = document.toHtml();
    QVERIFY(after != before);
    checkNumbered(items, numberAfter);

    widenedTo(640);
    frame.trigger(SLOT(undoEdit()));
    QCOMPARE(document.toHtml(), before);
    checkNumbered(listed, edited + 1);

    widenedTo(720);
    frame.trigger(SLOT(redoEdit()));
    QCOMPARE(document.toHtml(), after);
    checkNumbered(items, numberAfter);
    QCOMPARE(measuring, measured);
    QCOMPARE(closer.seen().size(), measuring);
}

// A paste of 5 KB of formatted text into a paragraph of a body holding a
// list of 10,000 items is measured on a copy of none of them, through the
// real probe, and made.
void TestTextEditor::pasteBesideAListOfTenThousandItemsCopiesNoneOfIt()
{
    testsupport::GateProbe const gate(layoutprobe::LayoutProbe::DefaultProgram(),
                                      bodygate::BodyGate::DefaultMemoryLimit, 30);
    EditorFrame frame;
    frame.view()->resize(800, 600);
    QVERIFY(QTest::qWaitForWindowExposed(frame.view()));
    frame.view()->m_pasteAction->setEnabled(true);
    DocumentEditor& editor = *frame.editor();
    editor.setFormattingOffered(true);
    QString const list = QStringLiteral("<li>an item of a few words, thirty or more</li>").repeated(10000);
    editor.document()->setHtml(QStringLiteral("<p>Hello</p><p>intro</p><ol>%1</ol><p>tail</p>").arg(list));
    editor.document()->clearUndoRedoStacks();
    QString const before = editor.document()->toHtml();
    // 5 KB of text, past what is ever made unmeasured.
    QString pasted;
    QString text;
    for (int paragraph = 0; text.size() < 5 * 1024; ++paragraph) {
        QString const words = QStringLiteral("paragraph %1 of formatted words that say little").arg(paragraph);
        pasted += QStringLiteral("<p>pasted <b>%1</b></p>").arg(words);
        text += QStringLiteral("pasted %1\n").arg(words);
    }
    auto payload = std::make_unique<QMimeData>();
    payload->setHtml(pasted);
    payload->setText(text);
    QGuiApplication::clipboard()->setMimeData(payload.release());
    int measuring = 0;
    ModalBoxCloser closer(LettingMeasurementsEnd(measuring));
    testsupport::CopiedListItems const copied;
    placeCursor(editor, 2);
    frame.trigger(SLOT(pasteFromClipboard()));

    QVERIFY(measuring >= 1);
    QCOMPARE(closer.seen().size(), measuring);
    QCOMPARE(copied.items(), std::vector<int>{0});
    QVERIFY(editor.document()->toPlainText().contains(QStringLiteral("paragraph 3 of formatted words")));
    CheckMadeOrRefused(*editor.document(), before, true, closer);
}

void TestTextEditor::replaceAllThatPutsParagraphsIntoAListCountsTheList_data()
{
    // The list's items, the matches of "x" in each, and the marker of its
    // last item.
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("matches");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<int>("measured");
    QTest::addColumn<bool>("made");

    QTest::newRow("a few into a long list, within the limits") << 60 << 2 << QString() << 1 << true;
    QTest::newRow("a few into a long list, over them") << 60 << 2 << QString("probe:out of memory;") << 1 << false;
    // Each paragraph put into the list marks the list for a new layout once,
    // not item by item: thousands of them are made on the copy measured and
    // in the window in no more time than the paragraphs themselves take.
    QTest::newRow("thousands into a list, measured and made") << 40 << 103 << QString() << 1 << true;
}

// Replace All whose replacement holds a line's end puts a paragraph into the
// list of each item it replaces a match in: the whole list counts, and is
// measured first; refused, the text is exactly as it was.
void TestTextEditor::replaceAllThatPutsParagraphsIntoAListCountsTheList()
{
    QFETCH(int, items);
    QFETCH(int, matches);
    QFETCH(QString, marker);
    QFETCH(int, measured);
    QFETCH(bool, made);

    testsupport::GateProbe const gate(testsupport::ScriptedProbe());
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    QString list;
    for (int item = 0; item < items; ++item) {
        list += QStringLiteral("<li>%1%2</li>")
                    .arg(QStringLiteral("x ").repeated(matches), QStringLiteral("word ").repeated(15));
    }
    editor.document()->setHtml(QStringLiteral("<p>Hello</p><ol>%1<li>last %2</li></ol><p>tail</p>").arg(list, marker));
    editor.document()->clearUndoRedoStacks();
    QString const before = editor.document()->toHtml();
    MeasuringBoxAnswer const measuring([](QWidget* box) { QTRY_VERIFY_WITH_TIMEOUT(!box->isVisible(), 60000); });
    QStringList boxes;
    ModalBoxCloser closer([&](QWidget* window) {
        if (qobject_cast<ReplaceDialog*>(window)) {
            QList<QLineEdit*> const edits = window->findChildren<QLineEdit*>();
            edits.value(0)->setText("x");
            edits.value(1)->setText("\n");
            clickButton(window, "Replace All");
            window->close();
        } else {
            boxes << qobject_cast<QMessageBox*>(window)->text();
            window->close();
        }
    });
    frame.trigger(SLOT(replaceText()));

    QCOMPARE(measuring.answered(), measured);
    QTextDocument& document = *editor.document();
    if (!made) {
        QCOMPARE(boxes, QStringList{ChangeTooComplex});
        QCOMPARE(document.toHtml(), before);
        QVERIFY(!document.isUndoAvailable());
        return;
    }
    QCOMPARE(boxes, QStringList());
    QCOMPARE(document.blockCount(), 3 + items + items * matches);
}

void TestTextEditor::letterThatTurnsAParagraphsDirectionIsMeasured_data()
{
    // The paragraph's text, where the cursor goes in it, and the key.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<bool>("measured");
    QTest::addColumn<bool>("made");

    // Digits and spaces have no direction of their own: laid out left to
    // right in one run; once a letter written right to left leads them,
    // right to left, each number a run of its own.
    QString const digits = QStringLiteral("1 ").repeated(1000);
    QString const over = QStringLiteral("probe:not laid out;");
    int const end = digits.size();
    QTest::newRow("a Hebrew letter at the start, over the limits")
        << digits << 0 << Hebrew << 0 << over << true << false;
    QTest::newRow("a Hebrew letter at the start, within them")
        << digits << 0 << Hebrew << 0 << QString() << true << true;
    QTest::newRow("a Hebrew letter at the end, over the limits")
        << digits << end << Hebrew << 0 << over << true << false;
    QTest::newRow("a Latin letter at the start, at once")
        << digits << 0 << QStringLiteral("a") << 0 << over << false << true;
    QTest::newRow("a Hebrew letter after a Latin one, at the end, at once")
        << QStringLiteral("a") + digits << end + 1 << Hebrew << 0 << over << false << true;
    // The digits after it take its direction: each a run of its own.
    QTest::newRow("a Hebrew letter after a Latin one, before the digits, over the limits")
        << QStringLiteral("a") + digits << 1 << Hebrew << 0 << over << true << false;
    QTest::newRow("a Hebrew letter among Latin words, at once")
        << QStringLiteral("word ").repeated(400) << 1000 << Hebrew << 0 << over << false << true;
    QTest::newRow("a Latin letter taken out between Hebrew and the digits, over the limits")
        << Hebrew + QStringLiteral("a") + digits << 2 << QString() << int(Qt::Key_Backspace) << over << true << false;
    QTest::newRow("a mark that embeds right to left before the digits, over the limits")
        << QStringLiteral("a") + digits << 1 << QString(QChar(0x202b)) << 0 << over << true << false;
    QTest::newRow("the Latin letter that leads a Hebrew one taken out, over the limits")
        << QStringLiteral("a") + digits + Hebrew << 1 << QString() << int(Qt::Key_Backspace) << over << true << false;
    QTest::newRow("a paragraph set right to left, over the limits")
        << digits << 0 << QString() << int(Qt::Key_Direction_R) << over << true << false;
    QTest::newRow("a Hebrew letter at the start of a short paragraph, at once")
        << QStringLiteral("1 ").repeated(100) << 0 << Hebrew << 0 << over << false << true;
}

// A letter typed or taken out is one key, which the layout probe bounds for
// every place of a body; but where it changes the direction its paragraph
// is written in, Qt lays the whole paragraph out again the other way, and
// every key after it costs as much: such a letter, and the keys that set a
// paragraph's direction, count the paragraph, and a long one is measured
// first. Refused, the text is left as it was.
void TestTextEditor::letterThatTurnsAParagraphsDirectionIsMeasured()
{
    QFETCH(QString, text);
    QFETCH(int, at);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, marker);
    QFETCH(bool, measured);
    QFETCH(bool, made);

    testsupport::GateProbe const gate(testsupport::ScriptedProbe());
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    editor.setFormattingOffered(true);
    // The marker in a paragraph of its own, whose letters would give the
    // edited one its direction.
    editor.document()->setHtml(QStringLiteral("<p>Hello</p><p>%1</p><p>tail %2</p>").arg(text, marker));
    editor.document()->clearUndoRedoStacks();
    QString const before = editor.toHtml();
    placeCursor(editor, editor.document()->findBlockByNumber(1).position() + at);
    int measuring = 0;
    ModalBoxCloser closer(LettingMeasurementsEnd(measuring));
    if (typed.isEmpty()) {
        QTest::keyClick(&editor, Qt::Key(key));
    } else {
        TypeText(editor, typed);
    }

    QCOMPARE(measuring, measured ? 1 : 0);
    CheckChangedOrKept(*editor.document(), before, made, closer);
}

void TestTextEditor::undoAndRedoAreMeasuredAtAWidthTheirTextWasNotShownAt_data()
{
    QTest::addColumn<bool>("redo");
    QTest::addColumn<bool>("narrowed");
    QTest::addColumn<bool>("made");

    QTest::newRow("redo once narrowed, over the limits there") << true << true << false;
    QTest::newRow("redo at the width it was made at, at once") << true << false << true;
    QTest::newRow("undo once narrowed, over the limits there") << false << true << false;
    QTest::newRow("undo at the width it was made at, at once") << false << false << true;
}

// An undo or a redo brings back text laid out within the limits at the width
// it was shown at, which may cost far more at another: a join measured in a
// wide window, made again in a narrow one, never finished its layout there.
// Where the window lays the text out at a width that text was not shown at,
// and it costs more than a cheap edit, it is measured there first; refused,
// nothing changes and the user is told why. The stand-in probe refuses, at
// less than 700 pixels only, text that holds its marker whole: the edit
// makes it whole (a join) or breaks it (a word typed over), and the text
// each is undone to is what the other has.
void TestTextEditor::undoAndRedoAreMeasuredAtAWidthTheirTextWasNotShownAt()
{
    QFETCH(bool, redo);
    QFETCH(bool, narrowed);
    QFETCH(bool, made);

    testsupport::GateProbe const gate(testsupport::ScriptedProbe());
    EditorFrame frame;
    frame.view()->resize(1000, 400);
    QVERIFY(QTest::qWaitForWindowExposed(frame.view()));
    DocumentEditor& editor = *frame.editor();
    editor.setFormattingOffered(true);
    QString const words = QStringLiteral("word ").repeated(80);
    QString const marker = QStringLiteral("probe:narrower 700 not laid out;");
    int measuring = 0;
    ModalBoxCloser closer(LettingMeasurementsEnd(measuring));
    if (redo) {
        // Each paragraph short: laid out at any width, until joined.
        editor.setPlainText(words + marker.left(23) + QStringLiteral("\n") + marker.mid(23) + words);
        placeCursor(editor, editor.document()->findBlockByNumber(1).position());
        QTest::keyClick(&editor, Qt::Key_Backspace);
    } else {
        editor.setPlainText(words + marker + words + words);
        int const laid = editor.toPlainText().indexOf(QStringLiteral("laid"));
        placeCursor(editor, laid + 4, laid);
        QTest::keyClick(&editor, Qt::Key_X);
    }
    QCOMPARE(measuring, 1);
    QCOMPARE(editor.lineWrapMode(), QTextEdit::FixedPixelWidth);
    QString const edited = editor.toPlainText();
    QTest::keySequence(&editor, QKeySequence::Undo);
    QString const undone = editor.toPlainText();
    QVERIFY(undone != edited);
    QCOMPARE(measuring, 1);
    if (!redo) {
        QTest::keySequence(&editor, QKeySequence::Redo);
        QCOMPARE(editor.toPlainText(), edited);
    }
    if (narrowed) {
        frame.view()->resize(500, 400);
        QTest::qWait(0);
        qreal const narrower = editor.viewport()->width();
        QVERIFY(narrower < 700);
        QTRY_COMPARE_WITH_TIMEOUT(editor.document()->textWidth(), narrower, 30000);
    }
    measuring = 0;
    QString const shown = editor.toPlainText();
    QTest::keySequence(&editor, redo ? QKeySequence::Redo : QKeySequence::Undo);

    QCOMPARE(measuring, narrowed ? 1 : 0);
    QString const target = redo ? edited : undone;
    QCOMPARE(editor.toPlainText(), made ? target : shown);
    if (!made) {
        QCOMPARE(closer.seen().last().text, ChangeTooComplex);
    }
}

// A paragraph of 50,000 characters joined to one of a line 10,000 pixels
// tall takes its line height: about 3 million pixels in a window 1,264
// pixels wide, made; twice that at 624, past what a window may lay out.
// Redone there, what the redo brings back is measured as it is, the line
// height of the paragraph it makes with it (a copy of text from within a
// document leaves its first paragraph's format out), and refused.
void TestTextEditor::redoOfAJoinIsMeasuredWithTheFormatItMakes()
{
    // The real probe, with thirty times a window's time for a loaded machine.
    testsupport::GateProbe const gate(layoutprobe::LayoutProbe::DefaultProgram(),
                                      bodygate::BodyGate::DefaultMemoryLimit, 30);
    EditorFrame frame;
    ShowTallLineAndWords(frame, QSize(1280, 900), 10000);
    DocumentEditor& editor = *frame.editor();
    int measuring = 0;
    ModalBoxCloser closer(LettingMeasurementsEnd(measuring));
    placeCursor(editor, editor.document()->findBlockByNumber(2).position());
    QTest::keyClick(&editor, Qt::Key_Backspace);
    QCOMPARE(measuring, 1);
    QCOMPARE(editor.document()->blockCount(), 3);
    QTest::keySequence(&editor, QKeySequence::Undo);
    QCOMPARE(editor.document()->blockCount(), 4);
    frame.view()->resize(640, 480);
    QTest::qWait(0);
    qreal const narrower = editor.viewport()->width();
    QTRY_COMPARE_WITH_TIMEOUT(editor.document()->textWidth(), narrower, 60000);
    QString const undone = editor.toHtml();

    measuring = 0;
    QTest::keySequence(&editor, QKeySequence::Redo);
    QCOMPARE(measuring, 1);
    QCOMPARE(editor.toHtml(), undone);
    QCOMPARE(closer.seen().last().text, ChangeTooComplex);
}

QTEST_MAIN(TestTextEditor)
#include "tst_texteditor.moc"
