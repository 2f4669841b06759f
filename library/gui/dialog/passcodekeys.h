#ifndef QUORVANE_GUI_DIALOG_PASSCODEKEYS_H
#define QUORVANE_GUI_DIALOG_PASSCODEKEYS_H

#include <array>

class QGridLayout;
class QPushButton;
class QWidget;

// The telephone-style keypad on which passcodes are typed, wherever one is:
//   1 2 3
//   4 5 6
//   7 8 9
//   Enter 0 Delete
// Its display is a PasscodeDisplay.
namespace passcodekeys {

constexpr int KeyCount = 12;
constexpr int EnterKey = 9;

using Keys = std::array<QPushButton*, KeyCount>;

// Makes the twelve buttons, children of parent, their labels ("P01BL" to
// "P12BL", each six characters wide in English so that the Courier buttons
// line up) translated in the context, and lays them out in four rows.
QGridLayout* MakeKeypad(QWidget* parent, char const* context, Keys& keys);

} // namespace passcodekeys

#endif
