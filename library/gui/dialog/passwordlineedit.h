#ifndef QUORVANE_GUI_DIALOG_PASSWORDLINEEDIT_H
#define QUORVANE_GUI_DIALOG_PASSWORDLINEEDIT_H

#include <QLineEdit>

// A line edit for a password, which shows masks for what is typed. What is
// typed goes into one block reserved for it, so that typing leaves no
// shorter copies behind as the text grows; takeText() hands that block to
// the caller to wipe, and wipe() empties the field the same way. Set its
// text only by typing: setText() would give it a block of the caller's. An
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

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // The form the input method framework calls by name.
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

private:
    void startEmpty();
};

#endif
