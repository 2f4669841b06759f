#include "gui/dialog/passwordlineedit.h"

#include "gui/dialog/offeredtext.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace {

// Longer than any password a person types or pastes: a text that outgrows
// its block is moved to a larger one, at the cost of a copy and a wipe.
int const ReservedLength = 1024;

// What the line edit holds for each character typed. It shows its own mask
// for each of them.
QChar const Mask(0x25CF);

bool IsSurrogatePair(QStringView text, qsizetype unit)
{
    return text[unit].isHighSurrogate() && unit + 1 < text.size() && text[unit + 1].isLowSurrogate();
}

// The units of the first `characters` characters of the text, a surrogate
// pair being one character, as it is one mask.
qsizetype UnitsOf(QStringView text, int characters)
{
    qsizetype unit = 0;
    for (int character = 0; character < characters && unit < text.size(); ++character) {
        unit += IsSurrogatePair(text, unit) ? 2 : 1;
    }
    return unit;
}

int CharacterCount(QStringView text)
{
    int characters = 0;
    for (qsizetype unit = 0; unit < text.size(); unit += IsSurrogatePair(text, unit) ? 2 : 1) {
        ++characters;
    }
    return characters;
}

QString Masks(QStringView text)
{
    return QString(CharacterCount(text), Mask);
}

// Whether the line edit would type a key's text, judged as it judges the
// first character; the modifiers it judges on the masks alike.
bool IsTypable(QStringView text)
{
    QChar const first = text.front();
    return first.isPrint() || first.category() == QChar::Other_Format || first.category() == QChar::Other_PrivateUse
        || IsSurrogatePair(text, 0);
}

// An entry of the field's menu as the line edit's own menu shows it: its
// shortcut after a tab, the theme's icon where it has one.
QAction* AddMenuEntry(
    QMenu& menu, QString const& text, QKeySequence::StandardKey shortcut, char const* icon, bool enabled)
{
    QString shown = text;
    if (shortcut != QKeySequence::UnknownKey
        && !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)) {
        shown += QLatin1Char('\t') + QKeySequence(shortcut).toString(QKeySequence::NativeText);
    }
    QAction* const action = menu.addAction(QIcon::fromTheme(QLatin1String(icon)), shown);
    action->setEnabled(enabled);
    return action;
}

} // namespace

PasswordLineEdit::PasswordLineEdit(QWidget* parent)
    : QLineEdit(parent)
    , m_typed(ReservedLength)
{
    setEchoMode(QLineEdit::Password);
    // Connected before anyone else can connect: followEdit() runs first.
    connect(this, &QLineEdit::textEdited, this, &PasswordLineEdit::followEdit);
    connect(this, &QLineEdit::textChanged, this, &PasswordLineEdit::followEdit);
}

QString PasswordLineEdit::takeText()
{
    QString typed = m_typed.take();
    setText(QString());
    return typed;
}

void PasswordLineEdit::wipe()
{
    m_typed.wipe();
    setText(QString());
}

bool PasswordLineEdit::isBlank() const
{
    return m_typed.view().trimmed().isEmpty();
}

QStringView PasswordLineEdit::typedText() const
{
    return m_typed.view();
}

QVariant PasswordLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return inputMethodQuery(query, QVariant());
}

QVariant PasswordLineEdit::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const
{
    // The masks as shown, which stand for the characters one for one, so
    // that the cursor and selection positions the input method is given
    // still fit them.
    QString const masks = displayText();
    switch (query) {
    case Qt::ImSurroundingText:
        return masks;
    case Qt::ImCurrentSelection:
        return hasSelectedText() ? masks.mid(selectionStart(), selectionLength()) : QString();
    case Qt::ImTextBeforeCursor:
        return masks.left(cursorPosition());
    case Qt::ImTextAfterCursor:
        return masks.mid(cursorPosition());
    default:
        return QLineEdit::inputMethodQuery(query, argument);
    }
}

void PasswordLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        // The line edit's own paste would type the clipboard's text.
        if (!isReadOnly()) {
            pasteFrom(QClipboard::Clipboard);
        }
        event->accept();
        return;
    }
    QString const text = event->text();
    if (text.isEmpty() || !IsTypable(text)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The line edit takes the key as it would, shortcuts and all, but with
    // masks for its text: the masks it types tell what is typed.
    QKeyEvent masked(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                     event->nativeVirtualKey(), event->nativeModifiers(), Masks(text), event->isAutoRepeat(),
                     static_cast<ushort>(event->count()));
    m_pendingKey = PendingKey{text, hasSelectedText() ? selectionStart() : cursorPosition(), selectionLength()};
    QLineEdit::keyPressEvent(&masked);
    m_pendingKey.reset();
    event->setAccepted(masked.isAccepted());
}

void PasswordLineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    QString const commit = event->commitString();
    if (!isReadOnly() && (!commit.isEmpty() || event->replacementLength() > 0)) {
        // As the line edit would: the selection goes, then the masks to
        // replace, counted from the cursor; what is committed goes in their
        // place.
        if (hasSelectedText()) {
            del();
        }
        int const cursor = cursorPosition();
        int const start = std::clamp(cursor + event->replacementStart(), 0, text().size());
        int const length = std::clamp(event->replacementLength(), 0, text().size() - start);
        if (length > 0) {
            setSelection(start, length);
        } else {
            setCursorPosition(start);
        }
        type(commit);
        if (commit.isEmpty()) {
            int const before =
                event->replacementStart() <= 0 ? std::min(-event->replacementStart(), event->replacementLength()) : 0;
            setCursorPosition(std::max(cursor - before, 0));
        }
    }
    // The text being composed is shown as masks too, with its cursor and
    // formats.
    QInputMethodEvent masked(QString(event->preeditString().size(), Mask), event->attributes());
    QLineEdit::inputMethodEvent(&masked);
    event->setAccepted(masked.isAccepted());
}

void PasswordLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The line edit's own menu, with its texts, but for Paste: that menu
    // reads the clipboard's text to tell whether there is any, a copy let go
    // unwiped, and its Paste would type the text.
    QMenu* const menu = new QMenu(this);
    bool const editable = !isReadOnly();
    if (editable) {
        QAction* const undo =
            AddMenuEntry(*menu, QLineEdit::tr("&Undo"), QKeySequence::Undo, "edit-undo", isUndoAvailable());
        connect(undo, &QAction::triggered, this, &QLineEdit::undo);
        QAction* const redo =
            AddMenuEntry(*menu, QLineEdit::tr("&Redo"), QKeySequence::Redo, "edit-redo", isRedoAvailable());
        connect(redo, &QAction::triggered, this, &QLineEdit::redo);
        menu->addSeparator();
        // A password is never cut or copied, as the line edit's own menu
        // shows.
        AddMenuEntry(*menu, QLineEdit::tr("Cu&t"), QKeySequence::Cut, "edit-cut", false);
    }
    AddMenuEntry(*menu, QLineEdit::tr("&Copy"), QKeySequence::Copy, "edit-copy", false);
    if (editable) {
        QMimeData const* const offered = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
        // Judged by the formats offered alone.
        QAction* const paste = AddMenuEntry(*menu, QLineEdit::tr("&Paste"), QKeySequence::Paste, "edit-paste",
                                            offered && offered->hasText());
        connect(paste, &QAction::triggered, this, [this] { pasteFrom(QClipboard::Clipboard); });
        QAction* const remove =
            AddMenuEntry(*menu, QLineEdit::tr("Delete"), QKeySequence::UnknownKey, "edit-delete", hasSelectedText());
        connect(remove, &QAction::triggered, this, &QLineEdit::del);
    }
    menu->addSeparator();
    QAction* const selectAll = AddMenuEntry(*menu, QLineEdit::tr("Select All"), QKeySequence::SelectAll,
                                            "edit-select-all", !text().isEmpty() && selectionLength() < text().size());
    connect(selectAll, &QAction::triggered, this, &QLineEdit::selectAll);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void PasswordLineEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The line edit's own paste of the selection would type it.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
        deselect();
        pasteFrom(QClipboard::Selection);
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void PasswordLineEdit::dropEvent(QDropEvent* event)
{
    if (isReadOnly()) {
        QLineEdit::dropEvent(event);
        return;
    }
    OfferedText const dropped(*event->mimeData());
    if (dropped.text().isNull()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // Where the line edit's own drop would type the text.
    setCursorPosition(cursorPositionAt(event->pos()));
    event->acceptProposedAction();
    type(dropped.text());
}

void PasswordLineEdit::type(QStringView text)
{
    if (isReadOnly()) {
        return;
    }
    int const position = hasSelectedText() ? selectionStart() : cursorPosition();
    int const replaced = selectionLength();
    int const room = std::max(maxLength() - (CharacterCount(m_typed.view()) - replaced), 0);
    QStringView const typed = text.left(UnitsOf(text, room));
    replaceCharacters(position, replaced, typed);
    // Over the selection, as the characters went.
    insert(Masks(typed));
}

void PasswordLineEdit::pasteFrom(QClipboard::Mode mode)
{
    QClipboard* const clipboard = QGuiApplication::clipboard();
    QMimeData const* const offered = clipboard->mimeData(mode);
    if (!offered) {
        return;
    }
    OfferedText pasted(*offered);
    type(pasted.text());
    if (pasted.wipe()) {
        // The program's own, overwritten where it was: no one is to paste
        // that.
        clipboard->clear(mode);
    }
}

void PasswordLineEdit::followEdit()
{
    QString const shown = text();
    int const typed = CharacterCount(m_typed.view());
    auto const isMask = [](QChar unit) { return unit == Mask; };
    if (std::all_of(shown.cbegin(), shown.cend(), isMask)) {
        // The first change a key makes is all it makes.
        if (std::optional<PendingKey> const key = std::exchange(m_pendingKey, std::nullopt)) {
            // Its masks went in over what was selected.
            int const inserted = shown.size() - (typed - key->replaced);
            if (inserted > 0) {
                replaceCharacters(key->position, key->replaced, key->text.left(UnitsOf(key->text, inserted)));
                return;
            }
        }
        if (shown.size() <= typed) {
            // Masks removed: the cursor stands where they were.
            replaceCharacters(cursorPosition(), typed - shown.size(), QStringView());
            return;
        }
    }
    // A text given by setText() or insert(): the masks before and after it
    // stand for characters already typed, and those between went.
    int const before =
        std::min(static_cast<int>(std::find_if_not(shown.cbegin(), shown.cend(), isMask) - shown.cbegin()), typed);
    int const after =
        std::min(static_cast<int>(std::find_if_not(shown.crbegin(), shown.crend() - before, isMask) - shown.crbegin()),
                 typed - before);
    QStringView const given = QStringView(shown).mid(before, shown.size() - before - after);
    int const cursor = CharacterCount(QStringView(shown).left(cursorPosition()));
    replaceCharacters(before, typed - before - after, given);
    setText(Masks(m_typed.view()));
    setCursorPosition(cursor);
}

void PasswordLineEdit::replaceCharacters(int position, int count, QStringView with)
{
    QStringView const typed = m_typed.view();
    int const from = static_cast<int>(UnitsOf(typed, position));
    int const to = static_cast<int>(UnitsOf(typed, position + count));
    m_typed.replace(from, to - from, with);
}
