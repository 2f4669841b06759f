#ifndef QUORVANE_GUI_DIALOG_PASSWORDLINEEDIT_H
#define QUORVANE_GUI_DIALOG_PASSWORDLINEEDIT_H

#include "core/lib/secrettext.h"

#include <QClipboard>
#include <QLineEdit>
#include <QStringView>

#include <optional>

// A line edit for a password, which shows masks for what is typed. What is
// typed goes into a block of the field's own (SecretText), never into the
// line edit's text: that holds one mask for each character typed, so that
// what the line edit keeps of its edits (its undo history, its layout, the
// blocks its text grew out of) holds masks only. Typed keys, what an input
// method commits, paste and drop go into the block; what is pasted or
// dropped is wiped where the program held it too (OfferedText), and the
// clipboard that held it emptied; its menu tells whether there is anything
// to paste without reading it. Editing that removes text (Backspace, Delete,
// a selection typed over...) is left to the line edit, and the block follows
// it. takeText() hands the block to the caller to wipe, and wipe() empties
// the field the same way; what is left when the field goes is wiped. text()
// and the textChanged() and textEdited() signals give the masks; by the time
// any other receiver of those signals runs, typedText() holds the change.
// Set its text only by typing: setText() gives the field a text of the
// caller's, which is taken as typed but stays in the line edit's history. An
// input method asking for the text around the cursor is shown the masks.
class PasswordLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit PasswordLineEdit(QWidget* parent = nullptr);

    // The text as typed. The field is left empty, and the caller holds the
    // only copy, which it wipes (secret::Wipe) once it is used.
    QString takeText();
    // Empties the field, wiping what was typed.
    void wipe();
    // Whether nothing but white space is typed.
    bool isBlank() const;
    // The text as typed, where the field keeps it, to be judged in place:
    // valid until the field next changes.
    QStringView typedText() const;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // The form the input method framework calls by name.
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // A key's text while the line edit types its masks.
    struct PendingKey
    {
        QStringView text;
        int position;
        int replaced;
    };

    // Types the text over the selection, or at the cursor.
    void type(QStringView text);
    void pasteFrom(QClipboard::Mode mode);
    // Brings the typed text in line with the masks after the line edit
    // changed them.
    void followEdit();
    // Replaces `count` characters (masks) from `position`.
    void replaceCharacters(int position, int count, QStringView with);

    SecretText m_typed;
    std::optional<PendingKey> m_pendingKey;
};

#endif
