#ifndef QUORVANE_GUI_DIALOG_PASSCODEKEYS_H
#define QUORVANE_GUI_DIALOG_PASSCODEKEYS_H

#include <array>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// The telephone-style keypad on which passcodes are typed, wherever one is:
//   1 2 3
//   4 5 6
//   7 8 9
//   Enter 0 Delete
namespace passcodekeys {

constexpr int KeyCount = 12;
constexpr int EnterKey = 9;

using Keys = std::array<QPushButton*, KeyCount>;

// Makes the display show only mask characters, centred, read-only and out
// of the focus chain: only the keypad writes to it.
void SetUpDisplay(QLineEdit& display);

// What the digit keys and Delete do to the display: append one digit;
// remove the last character, if any.
void AppendDigit(QLineEdit& display, char digit);
void DeleteLastDigit(QLineEdit& display);

// Makes the twelve buttons, children of parent, their labels ("P01BL" to
// "P12BL", each six characters wide in English so that the Courier buttons
// line up) translated in the context, and lays them out in four rows.
QGridLayout* MakeKeypad(QWidget* parent, char const* context, Keys& keys);

} // namespace passcodekeys

#endif
