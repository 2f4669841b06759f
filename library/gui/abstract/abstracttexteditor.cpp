#include "gui/abstract/abstracttexteditor.h"

#include "gui/abstract/abstracttexteditorview.h"
#include "gui/abstract/editcount.h"
#include "gui/body/bodygate.h"
#include "gui/body/boundedbody.h"
#include "gui/body/cheaprule.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>

namespace {

using KeyEdit = AbstractTextEditor::KeyEdit;

// Whether the text edit takes a key's text as typed (Qt's input control's
// rule): a letter, a tab or a format character, not with Control alone.
bool IsTyped(QKeyEvent const& event)
{
    QString const text = event.text();
    if (text.isEmpty()) {
        return false;
    }
    QChar const c = text.at(0);
    if (c.category() == QChar::Other_Format) {
        return true;
    }
    Qt::KeyboardModifiers const modifiers = event.modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) {
        return false;
    }
    return c.isPrint() || c.category() == QChar::Other_PrivateUse || c.isHighSurrogate() || c == QLatin1Char('\t');
}

// Whether the text edit, taking out the end of the paragraph before
// `block`, joins the two: it never takes out the end of a cell or of a
// frame, which carries the object's format, as the block's own format does
// (that of the character before it).
bool JoinsPrevious(QTextBlock const& block)
{
    return block.isValid() && block.charFormat().objectIndex() == -1;
}

// A paragraph's format that sets its direction.
QTextBlockFormat DirectionFormat(Qt::LayoutDirection direction)
{
    QTextBlockFormat format;
    format.setLayoutDirection(direction);
    return format;
}

// The text a key takes out of the text at `cursor`, and what it puts in
// its place, as the text edit edits at the key (Qt 5.15's): every key that
// types or deletes, over a selection or not, that takes a word or the rest
// of a line out, that takes out the end of a paragraph, which joins the
// paragraph to the next, that takes an item out of its list, or that sets a
// paragraph's direction; none for any other key. A key that types or
// deletes a letter in one paragraph changes it by that letter, which the
// layout probe's bound of a key holds, unless the letter changes the
// paragraph's direction (KeyEdit::Kind::Letter).
std::optional<KeyEdit> EditOfKey(QKeyEvent const& event, QTextCursor cursor)
{
    bool const selected = cursor.hasSelection();
    // What a key takes out, selected where nothing is: none where it takes
    // nothing out.
    auto const takenOut = [&cursor, selected](QTextCursor::MoveOperation move) -> std::optional<KeyEdit> {
        if (!selected) {
            cursor.movePosition(move, QTextCursor::KeepAnchor);
        }
        if (!cursor.hasSelection()) {
            return std::nullopt;
        }
        return KeyEdit{cursor, QString()};
    };
    // A letter or so taken out within a paragraph: one key.
    auto const letterOut = [&cursor](QTextCursor::MoveOperation move) -> std::optional<KeyEdit> {
        cursor.movePosition(move, QTextCursor::KeepAnchor);
        return KeyEdit{cursor, QString(), KeyEdit::Kind::Letter};
    };
    if ((event.key() == Qt::Key_Backspace && !(event.modifiers() & ~Qt::ShiftModifier))
        || event.matches(QKeySequence::Backspace)) {
        // At a paragraph's start, an item leaves its list and an indented
        // paragraph goes back a step instead, over a selection too: wider,
        // it costs no more.
        bool const atStart = cursor.atBlockStart();
        bool const indented = cursor.blockFormat().indent() > 0;
        if (!selected && atStart && cursor.currentList()) {
            return KeyEdit{cursor, QString(), KeyEdit::Kind::LeaveList};
        }
        if ((selected && atStart && indented)
            || (!selected && atStart && (indented || !JoinsPrevious(cursor.block())))) {
            return std::nullopt;
        }
        if (!selected && !atStart) {
            return letterOut(QTextCursor::PreviousCharacter);
        }
        return takenOut(QTextCursor::PreviousCharacter);
    }
    if (event.matches(QKeySequence::Delete)) {
        if (!selected && !cursor.atBlockEnd()) {
            return letterOut(QTextCursor::NextCharacter);
        }
        if (!selected && !JoinsPrevious(cursor.block().next())) {
            return std::nullopt;
        }
        return takenOut(QTextCursor::NextCharacter);
    }
    if (event.matches(QKeySequence::DeleteEndOfWord)) {
        return takenOut(QTextCursor::NextWord);
    }
    if (event.matches(QKeySequence::DeleteStartOfWord)) {
        return takenOut(QTextCursor::PreviousWord);
    }
    if (event.matches(QKeySequence::DeleteEndOfLine)) {
        // Over a selection too, the text edit moves the cursor's position to
        // the end of its line, keeping the anchor, and takes out what lies
        // between: from a second paragraph back into a first, the first
        // stays whole and the second's text after the anchor joins it;
        // forward, the rest of the second's line goes too.
        QTextBlock const block = cursor.block();
        bool const beforeLast = cursor.position() == block.position() + block.length() - 2;
        cursor.movePosition(beforeLast ? QTextCursor::Right : QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        return takenOut(QTextCursor::NoMove);
    }
    // A new paragraph, in the format of the one the text edit puts it in,
    // or a line break: over a selection, put in its place; where nothing is
    // selected, the paragraph split, each part a line at least in its
    // format.
    bool const newParagraph = event.matches(QKeySequence::InsertParagraphSeparator);
    if (newParagraph || event.matches(QKeySequence::InsertLineSeparator)) {
        return KeyEdit{cursor, newParagraph ? QStringLiteral("\n") : QString(QChar(QChar::LineSeparator)),
                       selected ? KeyEdit::Kind::Put : KeyEdit::Kind::Split};
    }
    // The keys that set a paragraph's direction (the text edit's own).
    if (event.key() == Qt::Key_Direction_L || event.key() == Qt::Key_Direction_R) {
        return KeyEdit{cursor, QString(), KeyEdit::Kind::Direction,
                       event.key() == Qt::Key_Direction_L ? Qt::LeftToRight : Qt::RightToLeft};
    }
    if (IsTyped(event)) {
        return KeyEdit{cursor, event.text(), selected ? KeyEdit::Kind::Put : KeyEdit::Kind::Letter};
    }
    return std::nullopt;
}

} // namespace

AbstractTextEditor::AbstractTextEditor(AbstractTextEditorView* view)
    : AbstractTextReader(view)
    , m_view(view)
{
    setCopyAction(m_view->m_copyAction);
    connect(this, qOverload<>(&QTextEdit::cursorPositionChanged), this,
            qOverload<>(&AbstractTextEditor::cursorPositionChanged));
}

AbstractTextEditor::~AbstractTextEditor() = default;

qint64 AbstractTextEditor::KeyEdit::counted() const
{
    switch (kind) {
    case Kind::Put:
        return editcount::OfPut(taken, QTextDocumentFragment::fromPlainText(put), QTextFormat(),
                                editcount::NewParagraphs::FormatOfTheOneTypedIn);
    case Kind::Letter:
        return editcount::OfLetter(taken, put);
    case Kind::Split:
        return editcount::OfSplit(taken, put == QLatin1String("\n"));
    case Kind::LeaveList:
        return editcount::OfLeavingList(taken.block());
    case Kind::Direction:
        return editcount::OfFormat(taken, DirectionFormat(direction));
    }
    return editcount::NotCheap;
}

DocumentEdit AbstractTextEditor::KeyEdit::result() const
{
    int const anchor = taken.anchor();
    int const position = taken.position();
    if (kind == Kind::LeaveList) {
        // As the text edit takes it out at Backspace: the list keeps its
        // indent for it.
        return [position](QTextCursor& cursor) {
            cursor.setPosition(position);
            if (QTextList* const list = cursor.currentList()) {
                list->remove(cursor.block());
            }
        };
    }
    if (kind == Kind::Direction) {
        QTextBlockFormat const format = DirectionFormat(direction);
        return [anchor, position, format](QTextCursor& cursor) {
            cursor.setPosition(anchor);
            cursor.setPosition(position, QTextCursor::KeepAnchor);
            cursor.mergeBlockFormat(format);
        };
    }
    // As the text edit makes it (Qt 5.15's): a new paragraph in the format
    // of the paragraph its cursor's position is in, taken before the
    // selection goes, and text in the cursor's format, each put in place of
    // the selection.
    QTextCharFormat format = taken.charFormat();
    format.clearProperty(QTextFormat::ObjectType);
    QString const text = put;
    return [anchor, position, format, text](QTextCursor& cursor) {
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        if (text == QLatin1String("\n")) {
            cursor.insertBlock(cursor.blockFormat(), format);
        } else if (text.isEmpty()) {
            cursor.removeSelectedText();
        } else {
            cursor.insertText(text, format);
        }
    };
}

bool AbstractTextEditor::isPastePermitted() const
{
    return m_view->m_pasteAction->isEnabled();
}

bool AbstractTextEditor::isEditable() const
{
    return !isReadOnly();
}

void AbstractTextEditor::cutToClipboard()
{
    // A read-only widget cuts nothing, so there is nothing to count.
    if (!getCopyAvailable() || !isCopyPermitted() || isReadOnly()) {
        return;
    }
    // Taken out across the end of a paragraph, the selection joins it to
    // the next: measured first where that makes the paragraph long, and
    // refused, nothing leaves.
    if (!admitsKeyEdit(KeyEdit{textCursor(), QString()})) {
        return;
    }
    const uint length = textCursor().selectedText().length();
    announceEdit(textCursor());
    withPayloadCounted([this] { cut(); });
    m_history.edited();
    emit cutBytesToClipboard(length);
}

void AbstractTextEditor::pasteFromClipboard()
{
    // The clipboard's payload takes the one way in, which checks the paste
    // right and refuses an empty text.
    paste();
}

void AbstractTextEditor::keyPressEvent(QKeyEvent* event)
{
    // The keyboard takes the path of the Cut and Paste actions, so that it
    // is refused and counted as they are.
    if (event->matches(QKeySequence::Cut)) {
        cutToClipboard();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteFromClipboard();
        event->accept();
        return;
    }
    // So do the keyboard's Undo and Redo, which the text edit would make
    // itself.
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        event->matches(QKeySequence::Undo) ? undoEdit() : redoEdit();
        event->accept();
        return;
    }
    std::optional<KeyEdit> const edit = isEditable() ? EditOfKey(*event, textCursor()) : std::nullopt;
    if (edit && !admitsKeyEdit(*edit)) {
        event->accept();
        return;
    }
    // Letters typed are one key each, which Qt gathers into one step.
    bool const told = edit && edit->kind != KeyEdit::Kind::Letter;
    if (told) {
        announceEdit(edit->taken);
    }
    AbstractTextReader::keyPressEvent(event);
    if (told) {
        m_history.edited();
    }
}

void AbstractTextEditor::inputMethodEvent(QInputMethodEvent* event)
{
    // An input method's text, the text it composes too, goes in over the
    // selection, as a key's does.
    QTextCursor const selection = textCursor();
    bool const putting =
        !event->commitString().isEmpty() || !event->preeditString().isEmpty() || event->replacementLength() > 0;
    KeyEdit::Kind const kind = selection.hasSelection() ? KeyEdit::Kind::Put : KeyEdit::Kind::Letter;
    if (isEditable() && putting && !admitsKeyEdit(KeyEdit{selection, event->commitString(), kind})) {
        event->accept();
        return;
    }
    bool const told = isEditable() && putting && kind == KeyEdit::Kind::Put;
    if (told) {
        announceEdit(selection);
    }
    AbstractTextReader::inputMethodEvent(event);
    if (told) {
        m_history.edited();
    }
}

bool AbstractTextEditor::admitsKeyEdit(KeyEdit const& edit)
{
    QTextCursor const before = textCursor();
    if (!admitsCounted(edit.counted(), edit.result(), {edit.taken.selectionStart(), edit.taken.selectionEnd()})) {
        return false;
    }
    // The text edit makes the edit where its cursor is: moved while the
    // edit was measured, it is not where the edit was measured.
    QTextCursor const after = textCursor();
    return after.anchor() == before.anchor() && after.position() == before.position();
}

void AbstractTextEditor::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(m_view->m_undoAction);
    menu.addAction(m_view->m_redoAction);
    menu.addSeparator();
    menu.addAction(m_view->m_cutAction);
    menu.addAction(m_view->m_copyAction);
    menu.addAction(m_view->m_pasteAction);
    menu.exec(event->globalPos());
}

bool AbstractTextEditor::canInsertFromMimeData(QMimeData const* source) const
{
    // Asked at every move of a drag over the editor: it looks at the formats
    // only, since reading the payload counts a copy in the drag's source.
    // An empty text is refused when it is actually inserted.
    return source && isPastePermitted() && source->hasText();
}

void AbstractTextEditor::insertFromMimeData(QMimeData const* source)
{
    m_payloadTaken = takePayload(source);
}

bool AbstractTextEditor::takePayload(QMimeData const* source)
{
    if (!source || !isPastePermitted() || isReadOnly()) {
        return false;
    }
    const QString text = source->text();
    if (m_moved) {
        // Decided as it was dropped, and taken out of its place since: it
        // goes in as it was.
        textCursor().insertFragment(*m_moved);
        ensureCursorVisible();
        emit pasteBytesFromClipboard(text.length());
        return true;
    }
    if (text.isEmpty()) {
        return false;
    }
    // Rich text comes from another program, or from another user's body
    // copied here: it is bounded and, unless cheap, measured like a body
    // shown, before it is laid out in this editor. Formats as the text
    // edit itself prefers them.
    QString const richTextFormat = QStringLiteral("application/x-qrichtext");
    bool const rich = acceptRichText() && (source->hasFormat(richTextFormat) || source->hasHtml());
    if (!rich) {
        if (!admitsPut(textCursor(), QTextDocumentFragment::fromPlainText(text))) {
            return false;
        }
        announceEdit(textCursor());
        AbstractTextReader::insertFromMimeData(source);
        m_history.edited();
        emit pasteBytesFromClipboard(text.length());
        return true;
    }
    QString const html =
        source->hasFormat(richTextFormat) ? QString::fromUtf8(source->data(richTextFormat)) : source->html();
    bodygate::BoundedBody const inserted = bodygate::Bounded(html, bodygate::Layout::Measured);
    bool formatted = bodygate::IsTriviallyCheap(inserted);
    if (!formatted && !inserted.textOnly) {
        std::unique_ptr<bodygate::BodyCheck> const check = measureEdit(inserted.html, tr("CheckingInsertedFormatting"));
        if (!check) {
            return false;
        }
        formatted = check->outcome() == bodygate::Outcome::Formatted;
    }
    // Over the limits, its text goes in, in its paragraphs.
    QTextDocumentFragment const fragment =
        QTextDocumentFragment::fromHtml(formatted ? inserted.html : inserted.text, document());
    if (!admitsPut(textCursor(), fragment)) {
        return false;
    }
    announceEdit(textCursor());
    textCursor().insertFragment(fragment);
    m_history.edited();
    ensureCursorVisible();
    emit pasteBytesFromClipboard(text.length());
    return true;
}

void AbstractTextEditor::dropEvent(QDropEvent* event)
{
    m_payloadTaken = false;
    // Qt's text edit drags its selection from its viewport, and takes it
    // out of its place as the move is dropped, before it puts it in: the
    // move is decided first.
    bool const movingWithin = event->source() == viewport() && event->dropAction() == Qt::MoveAction && isEditable()
        && canInsertFromMimeData(event->mimeData());
    if (movingWithin) {
        int const to = cursorForPosition(event->pos()).position();
        if (!admitsMove(to)) {
            refuseDrop(event);
            return;
        }
        m_moved = textCursor().selection();
        announceEdit(std::min(to, textCursor().selectionStart()), std::max(to, textCursor().selectionEnd()));
    }
    AbstractTextReader::dropEvent(event);
    m_moved.reset();
    m_history.edited();
    if (!m_payloadTaken) {
        // Refused, or over the limits: a drag that moves text from
        // elsewhere takes nothing out of its source.
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
    }
}

void AbstractTextEditor::mousePressEvent(QMouseEvent* event)
{
    QTextCursor const before = textCursor();
    AbstractTextReader::mousePressEvent(event);
    // The text edit leaves a selection as it is where a left press on it
    // (Shift extends it) may start a drag of it.
    bool const mayDrag = isEditable() && event->button() == Qt::LeftButton && event->modifiers() != Qt::ShiftModifier
        && before.hasSelection() && textCursor() == before;
    m_dragStart = mayDrag ? std::optional<QPoint>(event->pos()) : std::nullopt;
}

void AbstractTextEditor::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragStart && (event->buttons() & Qt::LeftButton)
        && (event->pos() - *m_dragStart).manhattanLength() > QApplication::startDragDistance()) {
        m_dragStart.reset();
        dragSelection();
        return;
    }
    AbstractTextReader::mouseMoveEvent(event);
}

void AbstractTextEditor::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragStart.reset();
    AbstractTextReader::mouseReleaseEvent(event);
}

void AbstractTextEditor::dragSelection()
{
    QTextCursor const dragged = textCursor();
    // Parented as the text edit parents its own: a drop within the editor
    // tells a move within by it.
    QPointer<QDrag> const drag(new QDrag(viewport()));
    drag->setMimeData(createMimeDataFromSelection());
    bool changed = false;
    QMetaObject::Connection const watching =
        connect(document(), &QTextDocument::contentsChange, this, [&changed] { changed = true; });
    Qt::DropAction const action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    QObject::disconnect(watching);
    bool const movedOut = action == Qt::MoveAction && drag && drag->target() != viewport();
    if (drag) {
        drag->deleteLater();
    }
    // A move within was made by the drop; one out leaves the text here to
    // be taken out, unless the text changed meanwhile.
    if (!movedOut || changed || !isEditable()) {
        return;
    }
    setTextCursor(dragged);
    putOverSelection(QTextDocumentFragment(), [](QTextCursor& cursor) { cursor.removeSelectedText(); });
}

void AbstractTextEditor::refuseDrop(QDropEvent* event)
{
    // The place the text would have gone in is shown no more.
    QDragLeaveEvent left;
    AbstractTextReader::dragLeaveEvent(&left);
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
}

bool AbstractTextEditor::admitsPut(QTextCursor const& at, QTextDocumentFragment const& fragment)
{
    return admitsCounted(editcount::OfPut(at, fragment), PutFragment(at, fragment),
                         {at.selectionStart(), at.selectionEnd()});
}

bool AbstractTextEditor::admitsMove(int to)
{
    QTextCursor const selection = textCursor();
    int const start = selection.selectionStart();
    int const end = selection.selectionEnd();
    return admitsCounted(editcount::OfMove(selection, to), MovedText(start, end, to),
                         {std::min(start, to), std::max(end, to)});
}

bool AbstractTextEditor::getTableCell(QTextTable*& table, QTextTableCell& cell) const
{
    if (!isEditable()) {
        return false;
    }
    const QTextCursor cursor = textCursor();
    table = cursor.currentTable();
    if (!table) {
        return false;
    }
    cell = table->cellAt(cursor);
    return cell.isValid();
}

bool AbstractTextEditor::makeEdit(qint64 changedUnits, DocumentEdit const& edit, QTextCursor const& changed)
{
    return makeEdit(changedUnits, edit, ChangedText{changed.selectionStart(), changed.selectionEnd()});
}

bool AbstractTextEditor::makeEdit(qint64 changedUnits, DocumentEdit const& edit, ChangedText changed)
{
    if (!isEditable() || !admitsCounted(changedUnits, edit, changed)) {
        emit editNotMade(textCursor());
        return false;
    }
    announceEdit(changed.from, changed.to);
    {
        QTextCursor cursor(document());
        EditBlock const block(cursor);
        edit(cursor);
    }
    m_history.edited();
    return true;
}

bool AbstractTextEditor::makeEditOfSelection(qint64 changedUnits,
                                             QTextCursor const& selection,
                                             DocumentEdit const& edit)
{
    int const anchor = selection.anchor();
    int const position = selection.position();
    return makeEdit(
        changedUnits,
        [anchor, position, edit](QTextCursor& cursor) {
            cursor.setPosition(anchor);
            cursor.setPosition(position, QTextCursor::KeepAnchor);
            edit(cursor);
        },
        selection);
}

void AbstractTextEditor::announceEdit(int from, int to)
{
    followedHistory().aboutToEdit(from, to);
}

void AbstractTextEditor::announceEdit(QTextCursor const& changed)
{
    announceEdit(changed.selectionStart(), changed.selectionEnd());
}

bool AbstractTextEditor::makeMeasuredEdit(DocumentEdit const& edit, ChangedText changed)
{
    // As an edit of more text than is ever cheap.
    return makeEdit(editcount::NotCheap, edit, changed);
}

bool AbstractTextEditor::editTableAtCursor(std::function<void(QTextTable&)> const& edit)
{
    int const position = textCursor().position();
    return makeMeasuredEdit(
        [position, edit](QTextCursor& cursor) {
            cursor.setPosition(position);
            edit(*cursor.currentTable());
        },
        ChangedText{position, position});
}

bool AbstractTextEditor::admitsCounted(qint64 units, DocumentEdit const& edit, ChangedText changed)
{
    if (units <= bodygate::MaximumCheapCharacters) {
        return true;
    }
    return admitsResultOf(edit, changed);
}

bool AbstractTextEditor::admitsResultOf(DocumentEdit const& edit, ChangedText changed, EditedSpan::Extent extent)
{
    // The result is made on a copy, which lays nothing out: a document is
    // laid out only by the layout a view gives it. The window lays out again
    // the paragraphs from the first the edit changes to the last: where they
    // are less than half of the result, they alone are measured, and only
    // what they may reach is copied.
    EditedSpan result(*document(), edit, changed, extent);
    bodygate::BoundedBody const bounded = bodygate::Bounded(result.markup(), bodygate::Layout::Measured);
    if (!result.isSpanOnly() && bodygate::IsTriviallyCheapToEdit(bounded)) {
        return true;
    }
    if (bounded.textOnly) {
        return refusedAsTooComplex();
    }
    // The edit is for the text as it was measured: one changed meanwhile is
    // not edited.
    bool changedMeanwhile = false;
    QMetaObject::Connection const watching =
        connect(document(), &QTextDocument::contentsChange, this, [&changedMeanwhile] { changedMeanwhile = true; });
    std::unique_ptr<bodygate::BodyCheck> const check = measureEdit(bounded.html, tr("CheckingChangedFormatting"));
    // The widget may have gone meanwhile.
    QObject::disconnect(watching);
    if (!check || changedMeanwhile) {
        return false;
    }
    if (check->outcome() == bodygate::Outcome::Formatted) {
        // The span beside the rest of the text as it stands, if that could
        // be taller than a window may lay out, is not enough: the whole
        // result is.
        if (result.isSpanOnly()
            && check->height() + document()->documentLayout()->documentSize().height()
                > bodygate::BodyGate::MaximumScreenHeight) {
            return admitsResultOf(edit, changed, EditedSpan::Extent::Whole);
        }
        keepMeasuredWidth();
        return true;
    }
    if (check->outcome() == bodygate::Outcome::Unchecked) {
        warn(tr("ChangeNotMade"), tr("ChangeNotChecked"));
    } else {
        warn(tr("ChangeNotMade"), check->isTooCostlyToEdit() ? tr("ChangeTooCostlyToEdit") : tr("ChangeTooComplex"));
    }
    return false;
}

bool AbstractTextEditor::editSelectedBlocks(QTextFormat const& applied, DocumentEdit const& edit)
{
    QTextCursor const selection = textCursor();
    // Each block changed is laid out again whole, in the format it ends up
    // with.
    return makeEditOfSelection(editcount::OfFormat(selection, applied), selection, edit);
}

void AbstractTextEditor::cursorPositionChanged()
{
    emit cursorPositionChanged(textCursor());
}

void AbstractTextEditor::undoEdit()
{
    stepThroughHistory(true);
}

void AbstractTextEditor::redoEdit()
{
    stepThroughHistory(false);
}

void AbstractTextEditor::stepThroughHistory(bool back)
{
    if (!isEditable() || !(back ? document()->isUndoAvailable() : document()->isRedoAvailable())) {
        return;
    }
    EditHistory& history = followedHistory();
    if (!admits(back ? history.undoNeeds() : history.redoNeeds())) {
        emit editNotMade(textCursor());
        return;
    }
    if (back) {
        history.undoing();
        undo();
    } else {
        history.redoing();
        redo();
    }
}

EditHistory& AbstractTextEditor::followedHistory()
{
    if (m_history.document() != document()) {
        m_history.follow(document());
    }
    return m_history;
}

bool AbstractTextEditor::admits(EditHistory::Bringing const& bringing)
{
    switch (bringing.need) {
    case EditHistory::Bringing::Need::Nothing:
        return true;
    case EditHistory::Bringing::Need::Measuring:
        return admitsResultOf(bringing.edit, bringing.changed);
    case EditHistory::Bringing::Need::Refusing:
        break;
    }
    return refusedAsTooComplex();
}

bool AbstractTextEditor::refusedAsTooComplex()
{
    warn(tr("ChangeNotMade"), tr("ChangeTooComplex"));
    return false;
}

void AbstractTextEditor::formatAlignment(Qt::Alignment alignment)
{
    // The text edit's own alignment lays the whole document out again.
    QTextBlockFormat format;
    format.setAlignment(alignment);
    editSelectedBlocks(format, [format](QTextCursor& cursor) { cursor.mergeBlockFormat(format); });
}

void AbstractTextEditor::insertHorizontalRuler()
{
    QString const rule = QStringLiteral("<hr><br>");
    putOverSelection(QTextDocumentFragment::fromHtml(rule), [rule](QTextCursor& cursor) { cursor.insertHtml(rule); });
}

void AbstractTextEditor::insertTextListDisc()
{
    insertTextList(QTextListFormat::ListDisc);
}

void AbstractTextEditor::insertTextListCircle()
{
    insertTextList(QTextListFormat::ListCircle);
}

void AbstractTextEditor::insertTextListSquare()
{
    insertTextList(QTextListFormat::ListSquare);
}

void AbstractTextEditor::insertTextListDecimal()
{
    insertTextList(QTextListFormat::ListDecimal);
}

void AbstractTextEditor::insertTextListUpperAlpha()
{
    insertTextList(QTextListFormat::ListUpperAlpha);
}

void AbstractTextEditor::insertTextListLowerAlpha()
{
    insertTextList(QTextListFormat::ListLowerAlpha);
}

void AbstractTextEditor::insertTextListUpperRoman()
{
    insertTextList(QTextListFormat::ListUpperRoman);
}

void AbstractTextEditor::insertTextListLowerRoman()
{
    insertTextList(QTextListFormat::ListLowerRoman);
}

void AbstractTextEditor::insertTextList(QTextListFormat::Style style)
{
    QTextListFormat format;
    format.setStyle(style);
    format.setIndent(textCursor().blockFormat().indent() + 1);
    // A new paragraph in place of the selection, the first item of the list.
    putOverSelection(
        QTextDocumentFragment::fromPlainText(QStringLiteral("\n")),
        [format](QTextCursor& cursor) { cursor.insertList(format); }, format);
}

void AbstractTextEditor::formatBold(bool checked)
{
    QTextCharFormat format;
    format.setFontWeight(checked ? QFont::Bold : QFont::Normal);
    mergeFormat(format);
}

void AbstractTextEditor::formatItalic(bool checked)
{
    QTextCharFormat format;
    format.setFontItalic(checked);
    mergeFormat(format);
}

void AbstractTextEditor::formatUnderline(bool checked)
{
    QTextCharFormat format;
    format.setUnderlineStyle(checked ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
    mergeFormat(format);
}

void AbstractTextEditor::formatFont(QString text)
{
    QTextCharFormat format;
    format.setFontFamily(text);
    mergeFormat(format);
}

void AbstractTextEditor::formatFontSize(QString text)
{
    // The size box offers numbers only; anything else would make a font of
    // no size, so it changes nothing.
    bool ok = false;
    double const pointSize = text.toDouble(&ok);
    if (!ok || pointSize <= 0) {
        return;
    }
    QTextCharFormat format;
    format.setFontPointSize(pointSize);
    mergeFormat(format);
}

void AbstractTextEditor::formatFontColor(QString text)
{
    // QColor ignores spaces and case in a colour's name: "Dark Red" names
    // darkred.
    const QColor color(text);
    if (!color.isValid()) {
        return;
    }
    QTextCharFormat format;
    format.setForeground(QBrush(color));
    mergeFormat(format);
}

void AbstractTextEditor::formatIncreaseIndent()
{
    setSelectedBlocksIndent(textCursor().blockFormat().indent() + 1);
}

void AbstractTextEditor::formatDecreaseIndent()
{
    int const indent = textCursor().blockFormat().indent();
    if (indent > 0) {
        setSelectedBlocksIndent(indent - 1);
    }
}

void AbstractTextEditor::formatTextListDisc(bool checked)
{
    formatTextListIf(checked, QTextListFormat::ListDisc);
}

void AbstractTextEditor::formatTextListCircle(bool checked)
{
    formatTextListIf(checked, QTextListFormat::ListCircle);
}

void AbstractTextEditor::formatTextListSquare(bool checked)
{
    formatTextListIf(checked, QTextListFormat::ListSquare);
}

void AbstractTextEditor::formatTextListDecimal(bool checked)
{
    formatTextListIf(checked, QTextListFormat::ListDecimal);
}

void AbstractTextEditor::formatTextListUpperAlpha(bool checked)
{
    formatTextListIf(checked, QTextListFormat::ListUpperAlpha);
}

void AbstractTextEditor::formatTextListLowerAlpha(bool checked)
{
    formatTextListIf(checked, QTextListFormat::ListLowerAlpha);
}

void AbstractTextEditor::formatTextListUpperRoman(bool checked)
{
    formatTextListIf(checked, QTextListFormat::ListUpperRoman);
}

void AbstractTextEditor::formatTextListLowerRoman(bool checked)
{
    formatTextListIf(checked, QTextListFormat::ListLowerRoman);
}

void AbstractTextEditor::formatTextList(QTextListFormat::Style style)
{
    QTextCursor const cursor = textCursor();
    QTextListFormat format;
    if (QTextList* const list = cursor.currentList()) {
        format = list->format();
    } else {
        format.setIndent(cursor.blockFormat().indent() + 1);
    }
    format.setStyle(style);
    editSelectedBlocks(format, [format](QTextCursor& edited) { edited.createList(format); });
}

void AbstractTextEditor::unformatTextList()
{
    QTextCursor const cursor = textCursor();
    if (!cursor.currentList()) {
        return;
    }
    int const position = cursor.position();
    makeEdit(
        editcount::OfLeavingList(cursor.block()),
        [position](QTextCursor& edited) {
            edited.setPosition(position);
            edited.currentList()->remove(edited.block());
            QTextBlockFormat format = edited.blockFormat();
            format.setIndent(0);
            edited.setBlockFormat(format);
        },
        ChangedText{position, position});
}

void AbstractTextEditor::insertRows()
{
    QTextTable* table = nullptr;
    QTextTableCell cell;
    if (getTableCell(table, cell)) {
        int const row = cell.row() + 1;
        editTableAtCursor([row](QTextTable& edited) { edited.insertRows(row, 1); });
    }
}

void AbstractTextEditor::insertColumns()
{
    QTextTable* table = nullptr;
    QTextTableCell cell;
    if (getTableCell(table, cell)) {
        int const column = cell.column() + 1;
        editTableAtCursor([column](QTextTable& edited) { edited.insertColumns(column, 1); });
    }
}

void AbstractTextEditor::deleteRows()
{
    // The first row is never removed, so a table always keeps one.
    QTextTable* table = nullptr;
    QTextTableCell cell;
    if (getTableCell(table, cell) && table->rows() > 1 && cell.row() > 0) {
        int const row = cell.row();
        editTableAtCursor([row](QTextTable& edited) { edited.removeRows(row, 1); });
    }
}

void AbstractTextEditor::deleteColumns()
{
    QTextTable* table = nullptr;
    QTextTableCell cell;
    if (getTableCell(table, cell) && table->columns() > 1 && cell.column() > 0) {
        int const column = cell.column();
        editTableAtCursor([column](QTextTable& edited) { edited.removeColumns(column, 1); });
    }
}

void AbstractTextEditor::insertIcon(QString iconPath)
{
    // The image refers to the icon by its resource path: the document
    // carries no picture data for it. Made as a format, not as markup, so
    // that no path can add attributes of its own.
    QTextImageFormat format;
    format.setName(iconPath);
    putImage(format);
}

bool AbstractTextEditor::putImage(QTextImageFormat const& format)
{
    // One character, as a paragraph counts it.
    QTextDocumentFragment const counted =
        QTextDocumentFragment::fromPlainText(QString(QChar::ObjectReplacementCharacter));
    return putOverSelection(
        counted, [format](QTextCursor& cursor) { cursor.insertImage(format); }, format);
}

bool AbstractTextEditor::putOverSelection(QTextDocumentFragment const& counted,
                                          DocumentEdit const& put,
                                          QTextFormat const& applied)
{
    QTextCursor const selection = textCursor();
    // A list put in begins as a new paragraph typed where the cursor is.
    editcount::NewParagraphs const paragraphs =
        applied.isListFormat() ? editcount::NewParagraphs::FormatOfTheOneTypedIn : editcount::NewParagraphs::OwnFormats;
    return makeEditOfSelection(editcount::OfPut(selection, counted, applied, paragraphs), selection, put);
}

void AbstractTextEditor::mergeFormat(QTextCharFormat const& format)
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        cursor.select(QTextCursor::WordUnderCursor);
    }
    bool const made = makeEditOfSelection(editcount::OfFormat(cursor, format), cursor,
                                          [format](QTextCursor& edited) { edited.mergeCharFormat(format); });
    // The text typed next takes it too; a selection has it already.
    if (made && !textCursor().hasSelection()) {
        mergeCurrentCharFormat(format);
    }
}

void AbstractTextEditor::setSelectedBlocksIndent(int indent)
{
    QTextBlockFormat format;
    format.setIndent(indent);
    editSelectedBlocks(format, [format](QTextCursor& cursor) { cursor.mergeBlockFormat(format); });
}

void AbstractTextEditor::formatTextListIf(bool checked, QTextListFormat::Style style)
{
    if (checked) {
        formatTextList(style);
    }
}
