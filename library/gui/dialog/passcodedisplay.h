#ifndef QUORVANE_GUI_DIALOG_PASSCODEDISPLAY_H
#define QUORVANE_GUI_DIALOG_PASSCODEDISPLAY_H

#include "core/lib/secrettext.h"

#include <QLineEdit>
#include <QStringView>

// The display of a passcode keypad, which shows a mask for each digit typed
// on the keypad. The digits are kept in a block of the display's own
// (SecretText), never in the line edit's text, which holds the masks only:
// what the line edit keeps of its texts holds nothing of the passcode.
// digits() reads them in place; takeDigits() hands the block to the caller
// to wipe, and wipe() empties the display the same way; what is left when
// the display goes is wiped. Read-only, centred and out of the focus chain:
// only the keypad writes to it.
class PasscodeDisplay : public QLineEdit
{
    Q_OBJECT

public:
    explicit PasscodeDisplay(QWidget* parent = nullptr);

    void appendDigit(char digit);
    // Removes the last digit, if any.
    void deleteLastDigit();
    // The digits typed, where the display keeps them: valid until it next
    // changes.
    QStringView digits() const;
    // The digits typed. The display is left empty, and the caller holds the
    // only copy, which it wipes (secret::Wipe) once it is used.
    QString takeDigits();

public slots:
    // Empties the display, wiping the digits.
    void wipe();

private:
    void showMasks();

    SecretText m_digits;
};

#endif
