#ifndef QUORVANE_TESTS_SUPPORT_PASSCODEKEYPAD_H
#define QUORVANE_TESTS_SUPPORT_PASSCODEKEYPAD_H

#include "gui/dialog/passcodedialog.h"
#include "support/modalboxcloser.h"

#include <QGridLayout>
#include <QPushButton>
#include <QString>
#include <QtTest>

// Presses the keypad of a passcode dialog or page as a user would, by the buttons'
// places on the keypad rather than by their labels:
//   1 2 3
//   4 5 6
//   7 8 9
//   Enter 0 Delete
namespace passcodekeypad {

// The keys of a sequence besides the digits.
constexpr char Enter = '\n';
constexpr char Delete = '\b';

// The keypad's button at a row and column; null where there is none.
inline QPushButton* buttonAt(QWidget const* window, int row, int column)
{
    QGridLayout const* const keypad = window->findChild<QGridLayout*>();
    QLayoutItem* const item = keypad ? keypad->itemAtPosition(row, column) : nullptr;
    return item ? qobject_cast<QPushButton*>(item->widget()) : nullptr;
}

// The button that enters a digit, Enter or Delete.
inline QPushButton* button(QWidget const* window, char key)
{
    switch (key) {
    case Enter:
        return buttonAt(window, 3, 0);
    case '0':
        return buttonAt(window, 3, 1);
    case Delete:
        return buttonAt(window, 3, 2);
    default:
        return buttonAt(window, (key - '1') / 3, (key - '1') % 3);
    }
}

// Clicks the buttons of the keys in order.
inline void press(QWidget* window, QString const& keys)
{
    for (QChar const key : keys) {
        QPushButton* const pressed = button(window, key.toLatin1());
        QVERIFY2(pressed, "the keypad has no such button");
        QTest::mouseClick(pressed, Qt::LeftButton);
    }
}

// An answer for ModalBoxCloser: types the digits and Enter on a passcode
// dialog, and closes any other window. The digits are pressed where they
// stand: joined to Enter they would be a copy of the passcode, left in the
// heap by the test itself.
inline ModalBoxCloser::Answer typePasscode(QString const& digits)
{
    return [digits](QWidget* window) {
        if (PasscodeDialog* const dialog = qobject_cast<PasscodeDialog*>(window)) {
            press(dialog, digits);
            press(dialog, QString(QLatin1Char(Enter)));
        } else {
            window->close();
        }
    };
}

} // namespace passcodekeypad

#endif
