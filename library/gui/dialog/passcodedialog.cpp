/*
 * Lets the user type a passcode on twelve buttons and ends with the digits in m_passcode. Ten of
 * the slots append a digit to the display, one deletes the last, and Enter moves the digits from
 * the display into m_passcode and closes the dialog. Until then the typed digits are in the
 * display alone, and getPasscode() does not show them.
 */
#include "gui/dialog/passcodedialog.h"

#include "core/lib/secretwipe.h"
#include "gui/dialog/passcodedisplay.h"
#include "gui/dialog/passcodekeys.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The keypad's slots in the order of its buttons.
void (PasscodeDialog::*const KeySlots[passcodekeys::KeyCount])(bool) = {
    &PasscodeDialog::passcode1ButtonClicked,  &PasscodeDialog::passcode2ButtonClicked,
    &PasscodeDialog::passcode3ButtonClicked,  &PasscodeDialog::passcode4ButtonClicked,
    &PasscodeDialog::passcode5ButtonClicked,  &PasscodeDialog::passcode6ButtonClicked,
    &PasscodeDialog::passcode7ButtonClicked,  &PasscodeDialog::passcode8ButtonClicked,
    &PasscodeDialog::passcode9ButtonClicked,  &PasscodeDialog::passcode10ButtonClicked,
    &PasscodeDialog::passcode11ButtonClicked, &PasscodeDialog::passcode12ButtonClicked,
};

} // namespace

PasscodeDialog::PasscodeDialog(QWidget* parent)
    : QDialog(parent)
    , m_display(new PasscodeDisplay(this))
{
    initializeLayout();
}

PasscodeDialog::~PasscodeDialog()
{
    // Covers what Enter or setPasscode stored; digits still on the display are the display's to
    // wipe.
    secret::Wipe(m_passcode);
}

// Refers to the dialog's own member, so the result must not be used once the dialog is gone.
QString const& PasscodeDialog::getPasscode() const
{
    return m_passcode;
}

void PasscodeDialog::setPasscode(QString const& passcode)
{
    // Also keeps a call with the dialog's own getPasscode() from wiping the text it is about to
    // read. The comparison precedes the trimming: with "12" stored, " 12" counts as different and
    // is stored again as "12".
    if (passcode != m_passcode) {
        secret::Wipe(m_passcode);
        m_passcode = passcode.trimmed();
    }
}

void PasscodeDialog::enterPasscodeDigit(char digit)
{
    m_display->appendDigit(digit);
}

void PasscodeDialog::passcode1ButtonClicked(bool)
{
    enterPasscodeDigit('1');
}

void PasscodeDialog::passcode2ButtonClicked(bool)
{
    enterPasscodeDigit('2');
}

void PasscodeDialog::passcode3ButtonClicked(bool)
{
    enterPasscodeDigit('3');
}

void PasscodeDialog::passcode4ButtonClicked(bool)
{
    enterPasscodeDigit('4');
}

void PasscodeDialog::passcode5ButtonClicked(bool)
{
    enterPasscodeDigit('5');
}

void PasscodeDialog::passcode6ButtonClicked(bool)
{
    enterPasscodeDigit('6');
}

void PasscodeDialog::passcode7ButtonClicked(bool)
{
    enterPasscodeDigit('7');
}

void PasscodeDialog::passcode8ButtonClicked(bool)
{
    enterPasscodeDigit('8');
}

void PasscodeDialog::passcode9ButtonClicked(bool)
{
    enterPasscodeDigit('9');
}

// Enter: an empty entry ends the dialog as a cancel would.
void PasscodeDialog::passcode10ButtonClicked(bool)
{
    // Wiped before the assignment, which would let go of the old text without overwriting it.
    secret::Wipe(m_passcode);
    m_passcode = m_display->takeDigits();
    done(m_passcode.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
}

void PasscodeDialog::passcode11ButtonClicked(bool)
{
    enterPasscodeDigit('0');
}

// Delete: the last character goes; an empty display stays empty.
void PasscodeDialog::passcode12ButtonClicked(bool)
{
    m_display->deleteLastDigit();
}

void PasscodeDialog::initializeLayout()
{
    setWindowTitle(tr("PasscodeDialog"));

    passcodekeys::Keys keys;
    QGridLayout* const keypad = passcodekeys::MakeKeypad(this, "PasscodeDialog", keys);
    for (int index = 0; index < passcodekeys::KeyCount; ++index) {
        // KeySlots and keys must keep the same order: index 0 is the key 1, index 9 Enter and
        // index 11 Delete.
        connect(keys[index], &QPushButton::clicked, this, KeySlots[index]);
    }

    QVBoxLayout* const inner = new QVBoxLayout;
    inner->addWidget(m_display);
    inner->addLayout(keypad);
    QVBoxLayout* const outer = new QVBoxLayout(this);
    outer->addLayout(inner);
}
