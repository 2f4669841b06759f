#include "editorframe.h"
#include "support/gateprobe.h"
#include "support/modalboxcloser.h"
#include "support/textonlybody.h"

#include "gui/abstract/textreader.h"
#include "gui/body/bodygate.h"
#include "gui/body/cheaprule.h"

#include <QClipboard>
#include <QDockWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <QtTest>

#include <memory>

// Every way text enters the editor (the Paste action, the keyboard, a drop
// and the X11 primary selection's middle click) takes one path: refused
// without the paste right, counted once with it. Cut takes the copy right.
// Runs under X11, the platform with a primary selection.
namespace {

enum class WayIn
{
    PasteAction,
    Keyboard,
    Drop,
    MiddleClick
};

void setClipboardText(QString const& text, QClipboard::Mode mode = QClipboard::Clipboard)
{
    QGuiApplication::clipboard()->setText(text, mode);
}

// Moves a drag of the payload into the editor to the point; true when the
// editor would take a drop there.
bool hover(QTextEdit& editor, QMimeData const* payload, QPoint const& at)
{
    QDragEnterEvent enter(at, Qt::CopyAction, payload, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor.viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, payload, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor.viewport(), &move);
    return move.isAccepted();
}

// Drags the payload over the start of the text and drops it there; true
// when the editor accepted the drop.
bool drop(QTextEdit& editor, QMimeData const* payload)
{
    const QPoint at = editor.cursorRect(QTextCursor(editor.document())).center();
    if (!hover(editor, payload, at)) {
        return false;
    }
    QDropEvent dropped(at, Qt::CopyAction, payload, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor.viewport(), &dropped);
    return dropped.isAccepted();
}

// Drops a payload of plain and rich text at the start of the text.
bool drop(QTextEdit& editor, QString const& text)
{
    QMimeData payload;
    payload.setText(text);
    payload.setHtml("<p><b>" + text.toHtmlEscaped().replace('\n', "</b></p><p><b>") + "</b></p>");
    return drop(editor, &payload);
}

// Drags the selection of `from` with the mouse, as a user does, and drops
// it into `into` at `to`, a position near the end of its text: the text
// edit's own drag, from its viewport, through the window system.
void dragSelection(QTextEdit& from, QTextEdit& into, int to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    auto const pointAt = [](QTextEdit& editor, int position) {
        // Where the view shows the end of the text.
        editor.verticalScrollBar()->setValue(editor.verticalScrollBar()->maximum());
        QTextCursor cursor(editor.document());
        cursor.setPosition(position);
        return editor.viewport()->mapTo(editor.window(), editor.cursorRect(cursor).center());
    };
    QWindow* const source = from.window()->windowHandle();
    QWindow* const target = into.window()->windowHandle();
    QPoint const grabbed = pointAt(from, from.textCursor().selectionEnd() - 1);
    QPoint const dropped = pointAt(into, to);
    QTest::mousePress(source, Qt::LeftButton, Qt::NoModifier, grabbed);
    // Within the drag's own event loop, which the move below starts.
    QTimer::singleShot(0, target, [target, dropped, modifiers] {
        QTest::mouseEvent(QTest::MouseMove, target, Qt::NoButton, modifiers, dropped);
        QTest::mouseRelease(target, Qt::LeftButton, modifiers, dropped);
    });
    QTest::mouseMove(source, grabbed + QPoint(0, QApplication::startDragDistance() + 2));
}

// Whether the document holds a table anywhere in its text.
bool HasTable(QTextDocument const& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (QTextCursor(block).currentTable()) {
            return true;
        }
    }
    return false;
}

void selectRange(QTextEdit& editor, int from, int to)
{
    QTextCursor selection(editor.document());
    selection.setPosition(from);
    selection.setPosition(to, QTextCursor::KeepAnchor);
    editor.setTextCursor(selection);
}

// Puts `text` in the way it comes, at the start of the editor's text, or
// over the selection of `selected` units from `from` (a paste's).
void enter(EditorFrame& frame, WayIn way, QString const& text, int from = 0, int selected = 0)
{
    DocumentEditor& editor = *frame.editor();
    selectRange(editor, from, from + selected);
    switch (way) {
    case WayIn::PasteAction:
        setClipboardText(text);
        frame.trigger(SLOT(pasteFromClipboard()));
        break;
    case WayIn::Keyboard:
        setClipboardText(text);
        QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
        break;
    case WayIn::Drop:
        drop(editor, text);
        break;
    case WayIn::MiddleClick:
        setClipboardText(text, QClipboard::Selection);
        QTest::mouseClick(editor.viewport(), Qt::MiddleButton, Qt::NoModifier,
                          editor.cursorRect(QTextCursor(editor.document())).center());
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(WayIn)

class TestEditorClipboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void wayIn_data();
    void wayIn();
    void pastedMarkupIsLaidOutAsItsCostAllows_data();
    void pastedMarkupIsLaidOutAsItsCostAllows();
    void muchTextGoesInOnceMeasuredWithTheBody_data();
    void muchTextGoesInOnceMeasuredWithTheBody();
    void measuredPasteKeepsTheWidthItWasMeasuredAt_data();
    void measuredPasteKeepsTheWidthItWasMeasuredAt();
    void imageAloneIsNotPasted();
    void hoverReadsNothing();
    void cut_data();
    void cut();
    void keyboardCopyNeedsTheCopyRight();
    void textMovedWithinGoesInOrStaysWhereItWas_data();
    void textMovedWithinGoesInOrStaysWhereItWas();
    void textDraggedFromAnotherEditorStaysThereWhenRefused_data();
    void textDraggedFromAnotherEditorStaysThereWhenRefused();
    void textDraggedOutLeavesItsPlaceOnceMeasured_data();
    void textDraggedOutLeavesItsPlaceOnceMeasured();
    void textCopiedByDragWithinIsMeasuredAsPut();
    void textMovedWithinIsMeasuredOnce();
    void textMovedOutOfParagraphsOfACellIsMeasured_data();
    void textMovedOutOfParagraphsOfACellIsMeasured();
};

void TestEditorClipboard::initTestCase()
{
    QVERIFY(QGuiApplication::clipboard()->supportsSelection());
}

void TestEditorClipboard::cleanup()
{
    bodygate::BodyGate::Instance().setTimeScale(1);
}

void TestEditorClipboard::wayIn_data()
{
    QTest::addColumn<WayIn>("way");
    QTest::addColumn<bool>("permitted");
    QTest::addColumn<bool>("readOnly");
    const std::pair<char const*, WayIn> ways[] = {{"paste action", WayIn::PasteAction},
                                                  {"keyboard", WayIn::Keyboard},
                                                  {"drop", WayIn::Drop},
                                                  {"middle click", WayIn::MiddleClick}};
    for (auto const& [name, way] : ways) {
        QTest::addRow("%s, permitted", name) << way << true << false;
        QTest::addRow("%s, refused", name) << way << false << false;
        QTest::addRow("%s, read-only", name) << way << true << true;
    }
}

void TestEditorClipboard::wayIn()
{
    QFETCH(WayIn, way);
    QFETCH(bool, permitted);
    QFETCH(bool, readOnly);
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    frame.view()->m_pasteAction->setEnabled(permitted);
    editor.setPlainText(" tail");
    editor.setReadOnly(readOnly);
    QSignalSpy pasted(&editor, &AbstractTextEditor::pasteBytesFromClipboard);

    // Two lines: a paragraph break is one unit of the count.
    enter(frame, way, "ab\nc");
    if (permitted && !readOnly) {
        QCOMPARE(editor.toPlainText(), QString("ab\nc tail"));
        QCOMPARE(pasted.count(), 1);
        QCOMPARE(pasted.first().first().toUInt(), 4u);
    } else {
        QCOMPARE(editor.toPlainText(), QString(" tail"));
        QCOMPARE(pasted.count(), 0);
    }
}

// Each row: how the payload comes in, its plain text and its markup (none
// for plain text alone), and what the editor then holds: the text it starts
// with, and whether it keeps the bold words and a table. Markup within the
// limits goes in formatted, a table once the layout probe has measured it;
// markup far over the estimate goes in as its text alone, and plain text as
// it is, never read as markup.
void TestEditorClipboard::pastedMarkupIsLaidOutAsItsCostAllows_data()
{
    QTest::addColumn<WayIn>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("starts");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("table");

    QString const costly = testsupport::OverBudgetBody("Pasted <b>words</b>");
    for (WayIn const way : {WayIn::PasteAction, WayIn::Drop}) {
        char const* const name = way == WayIn::Drop ? "drop" : "paste action";
        QTest::addRow("%s: cheap markup", name) << way << "Pasted words"
                                                << "<p>Pasted <b>words</b></p>"
                                                << "Pasted words" << true << false;
        QTest::addRow("%s: a small table", name)
            << way << "Pasted words"
            << "<p>Pasted <b>words</b></p><table><tr><td>a1</td><td>b1</td></tr></table>"
            << "Pasted words" << true << true;
        QTest::addRow("%s: far over the estimate", name)
            << way << "Pasted words lorem ipsum" << costly << "Pasted words lorem ipsum" << false << false;
        QTest::addRow("%s: plain text", name)
            << way << "Pasted <b>words</b>" << QString() << "Pasted <b>words</b>" << false << false;
    }
}

void TestEditorClipboard::pastedMarkupIsLaidOutAsItsCostAllows()
{
    QFETCH(WayIn, way);
    QFETCH(QString, text);
    QFETCH(QString, html);
    QFETCH(QString, starts);
    QFETCH(bool, bold);
    QFETCH(bool, table);

    // A small table is far inside the limit; a loaded machine gets the time
    // it needs all the same.
    bodygate::BodyGate::Instance().setTimeScale(10);
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    frame.view()->m_pasteAction->setEnabled(true);
    editor.setPlainText(" tail");
    editor.moveCursor(QTextCursor::Start);
    QSignalSpy pasted(&editor, &AbstractTextEditor::pasteBytesFromClipboard);
    auto payload = std::make_unique<QMimeData>();
    payload->setText(text);
    if (!html.isEmpty()) {
        payload->setHtml(html);
    }
    if (way == WayIn::Drop) {
        QVERIFY(drop(editor, payload.get()));
    } else {
        QGuiApplication::clipboard()->setMimeData(payload.release());
        frame.trigger(SLOT(pasteFromClipboard()));
    }

    QString const shown = editor.toPlainText();
    QVERIFY2(shown.startsWith(starts), qPrintable(shown.left(80)));
    QVERIFY(shown.endsWith(" tail"));
    QCOMPARE(editor.document()->toHtml().contains("font-weight:600"), bold);
    QCOMPARE(HasTable(*editor.document()), table);
    QCOMPARE(pasted.count(), 1);
    QCOMPARE(pasted.first().first().toUInt(), uint(text.length()));
}

void TestEditorClipboard::muchTextGoesInOnceMeasuredWithTheBody_data()
{
    QTest::addColumn<WayIn>("way");
    // The editor's text, after the marker, where the payload goes in at its
    // start; or, with a table, in the table's first cell, its last holding
    // `inTable`.
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("inTable");
    // The payload, as plain text, and its markup where it has one (a
    // table's, a word's in a size of its own), which the Paste action puts
    // in.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("marker");
    // The units after the marker that a paste goes in over.
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("measured");
    QTest::addColumn<bool>("made");

    // The stand-in probe answers by the markers of what it measures: the
    // paragraphs the paste changes (a table whole), with those between.
    QString const over = QStringLiteral("probe:not laid out;");
    QString const much = QStringLiteral("word ").repeated(1000);
    QString const fewWords = QStringLiteral("a few words ");
    // Short paragraphs, that make a body too long to be cheap whatever it
    // holds.
    QString const shortParagraphs = QStringLiteral("\nfiller line").repeated(400);
    QString const longParagraph = QString("x").repeated(1100) + shortParagraphs;
    QString const ownParagraph = "\n" + QString("w").repeated(2000) + "\n";
    // More than a long paragraph's worth, in lines of their own, whose
    // markup is cheap alone too.
    QString const shortLines = QStringLiteral("a short line of words\n").repeated(80);
    // A paragraph longer than the bound, and the small body it goes into
    // with it, cheap to read but not to edit.
    QString const longInSmall = QString("w").repeated(bodygate::MaximumCheapParagraph + 100);
    const std::pair<char const*, WayIn> ways[] = {{"paste action", WayIn::PasteAction},
                                                  {"keyboard", WayIn::Keyboard},
                                                  {"drop", WayIn::Drop},
                                                  {"middle click", WayIn::MiddleClick}};
    for (auto const& [name, way] : ways) {
        QTest::addRow("%s: much text, within the limits", name)
            << way << " tail" << QString() << much << QString() << QString() << 0 << true << true;
        QTest::addRow("%s: much text, over them", name)
            << way << " tail" << QString() << much << QString() << over << 0 << true << false;
        QTest::addRow("%s: a few words into a long paragraph, within the limits", name)
            << way << longParagraph << QString() << fewWords << QString() << QString() << 0 << true << true;
        QTest::addRow("%s: a few words into a long paragraph, over them", name)
            << way << longParagraph << QString() << fewWords << QString() << over << 0 << true << false;
        QTest::addRow("%s: a long paragraph of its own, over the limits", name)
            << way << " tail" + shortParagraphs << QString() << ownParagraph << QString() << over << 0 << true << false;
        QTest::addRow("%s: a long paragraph into a small body, over the limits", name)
            << way << " tail" << QString() << longInSmall << QString() << over << 0 << true << false;
        QTest::addRow("%s: short lines, at once", name)
            << way << " tail" << QString() << shortLines << QString() << over << 0 << false << true;
    }
    QString const smallTable = QStringLiteral("<table><tr><td>a1</td><td>b1</td></tr></table>");
    QTest::newRow("a small table into a table's cell, within the limits")
        << WayIn::PasteAction << " tail" << QString("") << "a1 b1" << smallTable << QString() << 0 << true << true;
    QTest::newRow("a small table into a table's cell, over them")
        << WayIn::PasteAction << " tail" << QString("") << "a1 b1" << smallTable << over << 0 << true << false;
    QTest::newRow("a few words into a long table, within the limits")
        << WayIn::PasteAction << shortParagraphs << QString("x").repeated(1100) << fewWords << QString() << QString()
        << 0 << true << true;
    QTest::newRow("a few words into a long table, over them")
        << WayIn::PasteAction << shortParagraphs << QString("x").repeated(1100) << fewWords << QString() << over << 0
        << true << false;
    QTest::newRow("a few words over more of a long paragraph, which it shortens, over the limits")
        << WayIn::PasteAction << longParagraph << QString() << fewWords << QString() << over << 20 << true << false;
    // A word of 200 points, which the cheap rule does not pass: measured
    // alone first, then with the paragraph it goes into, in a body long
    // enough that the paragraph alone is measured.
    QString const largeWord = QStringLiteral("<p><span style=\"font-size:200pt\">word</span></p>");
    QTest::newRow("a word of 200 points into a long body, within the limits")
        << WayIn::PasteAction << " tail" + shortParagraphs << QString() << "word" << largeWord << QString() << 0 << true
        << true;
    QTest::newRow("a word of 200 points into a long body, over them")
        << WayIn::PasteAction << " tail" + shortParagraphs << QString() << "word" << largeWord << over << 0 << true
        << false;
}

// Much text, or a paragraph made long, or a table put into a table, is a new
// layout of the body it goes into: Qt lays out again, whole, the paragraph
// the cursor is in at each key (for a paragraph in a table, the whole
// table). It goes in once the body with it is measured within the limits,
// whichever way it comes; over them nothing goes in, nothing is counted,
// and the user is told why. Text that leaves every paragraph it goes into
// short goes in at once.
void TestEditorClipboard::muchTextGoesInOnceMeasuredWithTheBody()
{
    QFETCH(WayIn, way);
    QFETCH(QString, body);
    QFETCH(QString, inTable);
    QFETCH(QString, text);
    QFETCH(QString, markup);
    QFETCH(QString, marker);
    QFETCH(int, selected);
    QFETCH(bool, measured);
    QFETCH(bool, made);

    testsupport::GateProbe const gate(testsupport::ScriptedProbe());
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    frame.view()->m_pasteAction->setEnabled(true);
    editor.setPlainText(marker + body);
    QTextTable* const cells = inTable.isNull() ? nullptr : QTextCursor(editor.document()).insertTable(2, 2);
    if (cells) {
        cells->cellAt(1, 1).firstCursorPosition().insertText(inTable);
        // In the table too, which is what a paste into it changes.
        cells->cellAt(1, 0).firstCursorPosition().insertText(marker);
    }
    editor.document()->clearUndoRedoStacks();
    QString const before = editor.toHtml();
    QSignalSpy pasted(&editor, &AbstractTextEditor::pasteBytesFromClipboard);
    int measuring = 0;
    ModalBoxCloser closer(LettingMeasurementsEnd(measuring));
    if (cells || !markup.isEmpty()) {
        auto payload = std::make_unique<QMimeData>();
        payload->setText(text);
        if (!markup.isEmpty()) {
            // Cheap alone but for its table or its size, which is measured
            // alone first.
            payload->setHtml(markup);
        }
        QGuiApplication::clipboard()->setMimeData(payload.release());
        if (cells) {
            editor.setTextCursor(cells->cellAt(0, 0).firstCursorPosition());
        } else {
            selectRange(editor, marker.size(), marker.size() + selected);
        }
        frame.trigger(SLOT(pasteFromClipboard()));
    } else {
        enter(frame, way, text, marker.size(), selected);
    }

    QCOMPARE(measuring > 0, measured);
    if (made) {
        // A table's cells are paragraphs of their own.
        QString const put = markup.isEmpty() ? text : QTextDocumentFragment::fromHtml(markup).toPlainText();
        QVERIFY2(editor.toPlainText().contains(put), qPrintable(put));
        QCOMPARE(pasted.count(), 1);
        return;
    }
    QCOMPARE(editor.toHtml(), before);
    QCOMPARE(pasted.count(), 0);
    QCOMPARE(closer.seen().last().title, AbstractTextEditor::tr("ChangeNotMade"));
}

void TestEditorClipboard::measuredPasteKeepsTheWidthItWasMeasuredAt_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<bool>("takesTheNewWidth");

    QTest::newRow("narrowed, within the limits narrower") << QString() << true;
    QTest::newRow("narrowed, over the limits narrower") << QString("probe:narrower 700 cpu 99999;") << false;
}

// A body laid out at whatever width its editor has (one cheap to edit) that
// a paste measured first makes costlier keeps the width it was measured at:
// a key in a long paragraph costs several times as much in a narrower
// window. Narrowed, it takes the narrower width only once measured there
// within the limits, as any body measured.
void TestEditorClipboard::measuredPasteKeepsTheWidthItWasMeasuredAt()
{
    QFETCH(QString, marker);
    QFETCH(bool, takesTheNewWidth);

    testsupport::GateProbe const gate(testsupport::ScriptedProbe());
    EditorFrame frame;
    frame.view()->resize(1000, 400);
    QVERIFY(QTest::qWaitForWindowExposed(frame.view()));
    DocumentEditor& editor = *frame.editor();
    frame.view()->m_pasteAction->setEnabled(true);
    editor.setFormattingOffered(true);
    editor.setPlainText("Short.");
    QCOMPARE(editor.lineWrapMode(), QTextEdit::WidgetWidth);
    editor.moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(marker + QString("lorem ").repeated(bodygate::MaximumCheapParagraph));
    int measuring = 0;
    ModalBoxCloser closer(LettingMeasurementsEnd(measuring));
    frame.trigger(SLOT(pasteFromClipboard()));
    QCOMPARE(measuring, 1);
    QVERIFY(editor.toPlainText().endsWith("lorem "));
    qreal const measured = editor.document()->textWidth();
    QCOMPARE(editor.lineWrapMode(), QTextEdit::FixedPixelWidth);

    frame.view()->resize(500, 400);
    QTest::qWait(0);
    qreal const narrowed = editor.viewport()->width();
    QVERIFY(measured >= 700 && narrowed < 700);
    if (takesTheNewWidth) {
        QTRY_COMPARE_WITH_TIMEOUT(editor.document()->textWidth(), narrowed, 30000);
    } else {
        QTest::qWait(2000);
        QCOMPARE(editor.document()->textWidth(), measured);
    }
}

void TestEditorClipboard::imageAloneIsNotPasted()
{
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(image);
    QSignalSpy pasted(&editor, &AbstractTextEditor::pasteBytesFromClipboard);
    frame.trigger(SLOT(pasteFromClipboard()));
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(editor.document()->isEmpty());
    QCOMPARE(pasted.count(), 0);
}

// Text dragged out of a reader is counted there when it is read. A drag
// that only passes over the editor reads nothing: only the drop counts, once
// at each end.
void TestEditorClipboard::hoverReadsNothing()
{
    QAction copyAction;
    TextReader reader(nullptr);
    reader.setCopyAction(&copyAction);
    reader.setReadOnly(true);
    reader.setPlainText("dragged");
    reader.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reader));
    QSignalSpy copied(&reader, &AbstractTextReader::copyBytesToClipboard);
    // The reader's payload for its selection, as a drag out of it carries.
    QTest::keySequence(&reader, QKeySequence::SelectAll);
    QMimeData const* const payload = QGuiApplication::clipboard()->mimeData(QClipboard::Selection);
    QVERIFY(payload);

    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    editor.setPlainText(" tail");
    QSignalSpy pasted(&editor, &AbstractTextEditor::pasteBytesFromClipboard);
    QRect const area = editor.viewport()->rect();
    for (QPoint const& at : {area.topLeft(), area.center(), area.bottomRight()}) {
        QVERIFY(hover(editor, payload, at));
    }
    QCOMPARE(copied.count(), 0);
    QCOMPARE(editor.toPlainText(), QString(" tail"));

    QVERIFY(drop(editor, payload));
    QCOMPARE(editor.toPlainText(), QString("dragged tail"));
    QCOMPARE(copied.count(), 1);
    QCOMPARE(pasted.count(), 1);
}

void TestEditorClipboard::cut_data()
{
    QTest::addColumn<bool>("keyboard");
    QTest::addColumn<bool>("permitted");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("left");
    QTest::addColumn<int>("count");
    for (bool const keyboard : {false, true}) {
        char const* const way = keyboard ? "keyboard" : "action";
        QTest::addRow("%s: selection", way) << keyboard << true << false << 6 << "ef" << 6;
        QTest::addRow("%s: no selection", way) << keyboard << true << false << 0 << "ab\ncd\nef" << -1;
        QTest::addRow("%s: no copy right", way) << keyboard << false << false << 6 << "ab\ncd\nef" << -1;
        QTest::addRow("%s: read-only", way) << keyboard << true << true << 6 << "ab\ncd\nef" << -1;
    }
}

void TestEditorClipboard::cut()
{
    QFETCH(bool, keyboard);
    QFETCH(bool, permitted);
    QFETCH(bool, readOnly);
    QFETCH(int, selected);
    QFETCH(QString, left);
    QFETCH(int, count);
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    frame.view()->m_copyAction->setEnabled(permitted);
    editor.setPlainText("ab\ncd\nef");
    editor.setReadOnly(readOnly);
    QTextCursor cursor(editor.document());
    cursor.setPosition(selected, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
    setClipboardText("before");
    QSignalSpy cutSpy(&editor, &AbstractTextEditor::cutBytesToClipboard);
    QSignalSpy copySpy(&editor, &AbstractTextReader::copyBytesToClipboard);

    if (keyboard) {
        QTest::keyClick(&editor, Qt::Key_X, Qt::ControlModifier);
    } else {
        frame.trigger(SLOT(cutToClipboard()));
    }
    QCOMPARE(editor.toPlainText(), left);
    QCOMPARE(copySpy.count(), 0);
    if (count < 0) {
        QCOMPARE(cutSpy.count(), 0);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
        return;
    }
    QCOMPARE(cutSpy.count(), 1);
    QCOMPARE(cutSpy.first().first().toUInt(), uint(count));
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("ab\ncd\n"));
}

void TestEditorClipboard::keyboardCopyNeedsTheCopyRight()
{
    EditorFrame frame;
    DocumentEditor& editor = *frame.editor();
    frame.view()->m_copyAction->setEnabled(false);
    editor.setPlainText("secret");
    editor.selectAll();
    setClipboardText("before");
    QSignalSpy copySpy(&editor, &AbstractTextReader::copyBytesToClipboard);
    QTest::keyClick(&editor, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
    QCOMPARE(copySpy.count(), 0);

    // The paste right stands on its own.
    editor.moveCursor(QTextCursor::End);
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editor.toPlainText(), QString("secretbefore"));
}

void TestEditorClipboard::textMovedWithinGoesInOrStaysWhereItWas_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<int>("moved");
    QTest::addColumn<int>("kept");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("measured");
    QTest::addColumn<QString>("told");

    // Of a first paragraph of 5,000 characters, `moved` go onto the end of a
    // second paragraph of `kept`. The stand-in probe answers by the markers
    // the body with them holds.
    QString const over = QStringLiteral("probe:not laid out;");
    QString const tooComplex = AbstractTextEditor::tr("ChangeTooComplex");
    QString const tooCostly = AbstractTextEditor::tr("ChangeTooCostlyToEdit");
    QTest::newRow("a few words out of a long paragraph, within the limits")
        << QString() << 20 << 10 << false << 1 << QString();
    QTest::newRow("a paragraph made long, within the limits") << QString() << 1000 << 500 << false << 1 << QString();
    QTest::newRow("a paragraph made long, over the limits") << over << 1000 << 500 << false << 1 << tooComplex;
    QTest::newRow("4,500 of 5,000 characters, over the limits") << over << 4500 << 500 << false << 1 << tooComplex;
    QTest::newRow("a paragraph made long, too slow to edit after")
        << QStringLiteral("probe:edit 100;") << 1000 << 500 << false << 1 << tooCostly;
    QTest::newRow("a paragraph made long, cancelled while measured")
        << QStringLiteral("probe:hang;") << 1000 << 500 << true << 1 << QString();
}

// Text dragged within the editor moves: the text edit's own drag, whose
// source is its viewport, drops it and takes it out of its place in one
// undo step. A move that changes a long paragraph, the one it leaves or the
// one it goes into, is measured first, once, before anything leaves its
// place: refused or cancelled, the text stays where it was, as it was.
void TestEditorClipboard::textMovedWithinGoesInOrStaysWhereItWas()
{
    QFETCH(QString, marker);
    QFETCH(int, moved);
    QFETCH(int, kept);
    QFETCH(bool, cancel);
    QFETCH(int, measured);
    QFETCH(QString, told);

    testsupport::GateProbe const gate(testsupport::ScriptedProbe());
    EditorFrame frame;
    frame.view()->m_pasteAction->setEnabled(true);
    frame.view()->m_copyAction->setEnabled(true);
    QVERIFY(QTest::qWaitForWindowExposed(frame.view()));
    DocumentEditor& editor = *frame.editor();
    // Measured for editing, as in a window that lets its user edit.
    editor.setFormattingOffered(true);
    QString const first = marker + QString("a").repeated(5000 - marker.size() - moved) + QString("m").repeated(moved);
    QString const second = QString("k").repeated(kept);
    editor.setPlainText(first + '\n' + second);
    QString const before = editor.toHtml();
    selectRange(editor, first.size() - moved, first.size());
    int measuring = 0;
    ModalBoxCloser closer(LettingMeasurementsEnd(measuring, [](QWidget* window) { window->close(); }));
    ModalAnswer const cancelling(
        [cancel](QWidget* window) { return cancel && window->objectName() == QLatin1String("measuringDialog"); },
        [&measuring](QWidget* window) {
            ++measuring;
            QTest::mouseClick(window->findChild<QPushButton*>(), Qt::LeftButton);
        },
        ModalAnswer::Repeat::EveryWindow);
    dragSelection(editor, editor, editor.document()->characterCount() - 1);

    QCOMPARE(measuring, measured);
    QTextDocument& document = *editor.document();
    if (told.isEmpty() && !cancel) {
        QCOMPARE(editor.toPlainText(), first.left(first.size() - moved) + '\n' + second + first.right(moved));
        document.undo();
        QCOMPARE(editor.toHtml(), before);
        QVERIFY(!document.isUndoAvailable());
        return;
    }
    QCOMPARE(editor.toHtml(), before);
    QVERIFY(!document.isUndoAvailable());
    QStringList boxes = closer.texts();
    boxes.removeAll(QString());
    QCOMPARE(boxes, told.isEmpty() ? QStringList() : QStringList{told});
}

void TestEditorClipboard::textDraggedFromAnotherEditorStaysThereWhenRefused_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<bool>("made");

    QTest::newRow("within the limits") << QString() << true;
    QTest::newRow("over them") << QStringLiteral("probe:not laid out;") << false;
}

// Text dragged from one editor into another moves, the source letting go
// of it once the drop took it; a drop refused takes nothing, so the text
// stays in the editor it came from.
void TestEditorClipboard::textDraggedFromAnotherEditorStaysThereWhenRefused()
{
    QFETCH(QString, marker);
    QFETCH(bool, made);

    testsupport::GateProbe const gate(testsupport::ScriptedProbe());
    EditorFrame frame;
    frame.view()->m_pasteAction->setEnabled(true);
    frame.view()->m_copyAction->setEnabled(true);
    DocumentEditor& target = *frame.editor();
    // Another editor of the window, beside it.
    auto* const dock = new QDockWidget(frame.view());
    auto* const source = new DocumentEditor(frame.view());
    dock->setWidget(source);
    frame.view()->addDockWidget(Qt::LeftDockWidgetArea, dock);
    QVERIFY(QTest::qWaitForWindowExposed(frame.view()));
    QString const dragged = QString("m").repeated(1000);
    source->setPlainText(dragged);
    source->selectAll();
    // Its last paragraph made long by the text dropped onto its end, in a
    // body too long to be cheap whatever it holds.
    QString const text = QString("f").repeated(5000) + "\n" + marker + QString("k").repeated(500);
    target.setPlainText(text);
    int measuring = 0;
    ModalBoxCloser closer(LettingMeasurementsEnd(measuring));
    dragSelection(*source, target, target.document()->characterCount() - 1);

    QCOMPARE(measuring, 1);
    QCOMPARE(target.toPlainText(), made ? text + dragged : text);
    QCOMPARE(source->toPlainText(), made ? QString() : dragged);
}

void TestEditorClipboard::textDraggedOutLeavesItsPlaceOnceMeasured_data()
{
    // The units of the first paragraph, whose end goes with the drag, and
    // of the second, whose start does.
    QTest::addColumn<int>("firstUnits");
    QTest::addColumn<int>("secondUnits");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<bool>("measured");
    QTest::addColumn<bool>("made");

    // The stand-in probe answers by the markers the body with the change
    // holds, at the second's end.
    QString const over = QStringLiteral("probe:not laid out;");
    int const longUnits = bodygate::MaximumCheapParagraph * 4;
    QTest::newRow("joining into a long paragraph, within the limits") << longUnits << 60 << QString() << true << true;
    QTest::newRow("joining into a long paragraph, over them") << longUnits << 60 << over << true << false;
    QTest::newRow("joining short paragraphs, at once") << 100 << 60 << over << false << true;
}

// Text dragged out to another window moves: it leaves its place once the
// drop took it. Taken out, it joins the paragraphs its ends are in: where
// the paragraph that makes is long, that is measured first, and refused,
// the text stays exactly as it was and the user is told why, the other
// window keeping what it took.
void TestEditorClipboard::textDraggedOutLeavesItsPlaceOnceMeasured()
{
    QFETCH(int, firstUnits);
    QFETCH(int, secondUnits);
    QFETCH(QString, marker);
    QFETCH(bool, measured);
    QFETCH(bool, made);

    testsupport::GateProbe const gate(testsupport::ScriptedProbe());
    EditorFrame frame;
    frame.view()->m_copyAction->setEnabled(true);
    DocumentEditor& editor = *frame.editor();
    editor.setFormattingOffered(true);
    QString const first = QString("f").repeated(firstUnits);
    QString const second = QString("s").repeated(secondUnits) + marker;
    editor.setPlainText(first + '\n' + second);
    QString const before = editor.toHtml();
    QTextEdit other;
    other.resize(300, 200);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.view()));
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    selectRange(editor, first.size() - 10, first.size() + 11);
    int measuring = 0;
    ModalBoxCloser closer(LettingMeasurementsEnd(measuring));
    dragSelection(editor, other, 0);

    QCOMPARE(other.toPlainText(), QString("f").repeated(10) + '\n' + QString("s").repeated(10));
    QCOMPARE(measuring, measured ? 1 : 0);
    if (!made) {
        QCOMPARE(editor.toHtml(), before);
        QCOMPARE(closer.seen().last().text, AbstractTextEditor::tr("ChangeTooComplex"));
        return;
    }
    QCOMPARE(editor.toPlainText(), first.left(first.size() - 10) + second.mid(10));
    editor.document()->undo();
    QCOMPARE(editor.toHtml(), before);
}

// Text dragged within the editor with Control held is copied: the copy goes
// in as a paste does, measured where it makes a paragraph long, never
// counted as a move. Dropped within the text it copies, a move would put
// the text back where it was; a copy doubles it.
void TestEditorClipboard::textCopiedByDragWithinIsMeasuredAsPut()
{
    testsupport::GateProbe const gate(testsupport::ScriptedProbe());
    EditorFrame frame;
    frame.view()->m_pasteAction->setEnabled(true);
    frame.view()->m_copyAction->setEnabled(true);
    DocumentEditor& editor = *frame.editor();
    editor.setFormattingOffered(true);
    QVERIFY(QTest::qWaitForWindowExposed(frame.view()));
    // Over the limits once its copied words are in; not long before.
    QString const words = QString("copy ").repeated(bodygate::MaximumCheapParagraph * 3 / 5 / 5);
    QString const text = QStringLiteral("probe:not laid out;") + words;
    editor.setPlainText(text);
    QString const before = editor.toHtml();
    selectRange(editor, text.size() - words.size(), text.size());
    int measuring = 0;
    ModalBoxCloser closer(LettingMeasurementsEnd(measuring));
    dragSelection(editor, editor, text.size() - 10, Qt::ControlModifier);

    QCOMPARE(measuring, 1);
    QCOMPARE(editor.toHtml(), before);
    QCOMPARE(closer.seen().last().text, AbstractTextEditor::tr("ChangeTooComplex"));
}

// A move within the editor is decided once, before Qt takes the text out of
// its place: the text then goes in as it was, never measured again as a
// paste, which, refused or cancelled there, would lose it.
void TestEditorClipboard::textMovedWithinIsMeasuredOnce()
{
    testsupport::GateProbe const gate(testsupport::ScriptedProbe());
    EditorFrame frame;
    frame.view()->m_pasteAction->setEnabled(true);
    frame.view()->m_copyAction->setEnabled(true);
    QVERIFY(QTest::qWaitForWindowExposed(frame.view()));
    DocumentEditor& editor = *frame.editor();
    editor.setFormattingOffered(true);
    QString const first = QString("a").repeated(4000) + QString("m").repeated(1000);
    QString const second = QString("k").repeated(500);
    editor.setPlainText(first + '\n' + second);
    selectRange(editor, first.size() - 1000, first.size());
    // The first measurement ends by itself, and its verdict is forgotten
    // then, so that another would be measured anew: any other is cancelled.
    int measuring = 0;
    ModalBoxCloser closer([&measuring](QWidget* window) {
        if (window->objectName() != QLatin1String("measuringDialog")) {
            window->close();
        } else if (++measuring == 1) {
            QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 60000);
            bodygate::BodyGate::Instance().forget();
        } else {
            QTest::mouseClick(window->findChild<QPushButton*>(), Qt::LeftButton);
        }
    });
    dragSelection(editor, editor, editor.document()->characterCount() - 1);

    QCOMPARE(measuring, 1);
    QCOMPARE(editor.toPlainText(), first.left(first.size() - 1000) + '\n' + second + first.right(1000));
}

void TestEditorClipboard::textMovedOutOfParagraphsOfACellIsMeasured_data()
{
    QTest::addColumn<bool>("joining");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<bool>("made");

    QString const over = QStringLiteral("probe:not laid out;");
    QTest::newRow("two paragraphs joined, the text put after the table, within the limits")
        << true << QString() << true;
    QTest::newRow("two paragraphs joined, the text put after the table, over them") << true << over << false;
    QTest::newRow("a few words put in the next cell, within the limits") << false << QString() << true;
    QTest::newRow("a few words put in the next cell, over them") << false << over << false;
}

// Qt lays a table out whole at each key typed in it. Text dragged within
// the editor out of a cell of a long table, across the end of one of its
// paragraphs, joins that to the next, and text dragged into a cell of it
// lengthens a paragraph there; either makes the table costlier however
// long it stays, and is measured first, once: refused, the text stays
// where it was.
void TestEditorClipboard::textMovedOutOfParagraphsOfACellIsMeasured()
{
    QFETCH(bool, joining);
    QFETCH(QString, marker);
    QFETCH(bool, made);

    testsupport::GateProbe const gate(testsupport::ScriptedProbe());
    EditorFrame frame;
    frame.view()->m_pasteAction->setEnabled(true);
    frame.view()->m_copyAction->setEnabled(true);
    QVERIFY(QTest::qWaitForWindowExposed(frame.view()));
    DocumentEditor& editor = *frame.editor();
    editor.setFormattingOffered(true);
    int const units = bodygate::MaximumCheapParagraph;
    QTextTable* const table = QTextCursor(editor.document()).insertTable(1, 2);
    QTextTableCell const first = table->cellAt(0, 0);
    first.firstCursorPosition().insertText(marker + QString("a").repeated(units) + '\n' + QString("b").repeated(units));
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("next"));
    QTextCursor(editor.document()->lastBlock()).insertText(QStringLiteral("after"));
    editor.document()->clearUndoRedoStacks();
    QString const before = editor.toHtml();
    // Across the end of the cell's first paragraph, or within it.
    int const joint = first.firstPosition() + marker.size() + units;
    selectRange(editor, joint - 10, joining ? joint + 11 : joint);
    int measuring = 0;
    ModalBoxCloser closer(LettingMeasurementsEnd(measuring));
    int const to = joining ? editor.document()->characterCount() - 1 : table->cellAt(0, 1).lastPosition();
    dragSelection(editor, editor, to);

    QCOMPARE(measuring, 1);
    QTextDocument& document = *editor.document();
    if (made) {
        QTextBlock const cell = first.firstCursorPosition().block();
        QCOMPARE(cell == first.lastCursorPosition().block(), joining);
        QCOMPARE(cell.length() - 1, marker.size() + units - 10 + (joining ? units - 10 : 0));
        document.undo();
    }
    QCOMPARE(editor.toHtml(), before);
    QVERIFY(!document.isUndoAvailable());
}

QTEST_MAIN(TestEditorClipboard)
#include "tst_editorclipboard.moc"
