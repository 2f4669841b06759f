#include "gui/dialog/passwordlineedit.h"

#include "core/lib/secretwipe.h"

#include <QStringView>

namespace {

// Longer than any password a person types or pastes: a text that outgrew
// its block would be copied into a larger one, and the smaller one freed
// unwiped.
int const ReservedLength = 1024;

} // namespace

PasswordLineEdit::PasswordLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    startEmpty();
}

QString PasswordLineEdit::takeText()
{
    // The text shares the field's block until the field is given a new one.
    QString typed = text();
    startEmpty();
    return typed;
}

void PasswordLineEdit::wipe()
{
    QString typed = takeText();
    secret::Wipe(typed);
}

bool PasswordLineEdit::isBlank() const
{
    QString const typed = text();
    return QStringView(typed).trimmed().isEmpty();
}

QVariant PasswordLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return inputMethodQuery(query, QVariant());
}

QVariant PasswordLineEdit::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const
{
    // The masks stand for the characters one for one, so that the cursor
    // and selection positions the input method is given still fit them.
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

void PasswordLineEdit::startEmpty()
{
    // The field keeps the empty text it is given, block and all, and types
    // into it.
    QString empty;
    empty.reserve(ReservedLength);
    setText(empty);
}
