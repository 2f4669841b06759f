/*
 * Builds the twelve keypad buttons, hands them back by index through keys and returns their grid
 * for the caller to install.
 */
#include "gui/dialog/passcodekeys.h"

#include <QCoreApplication>
#include <QFont>
#include <QGridLayout>
#include <QPushButton>

namespace passcodekeys {

namespace {

int const Columns = 3;

char const* const Labels[KeyCount] = {"P01BL", "P02BL", "P03BL", "P04BL", "P05BL", "P06BL",
                                      "P07BL", "P08BL", "P09BL", "P10BL", "P11BL", "P12BL"};

} // namespace

QGridLayout* MakeKeypad(QWidget* parent, char const* context, Keys& keys)
{
    QFont font("Courier", 12, QFont::Normal, false);
    // Debian has no Courier: a monospaced substitute keeps the labels aligned.
    font.setStyleHint(QFont::TypeWriter);
    // Has no parent yet: the layout to which the caller adds it takes it over.
    QGridLayout* const keypad = new QGridLayout;
    for (int index = 0; index < KeyCount; ++index) {
        QPushButton* const key = new QPushButton(QCoreApplication::translate(context, Labels[index]), parent);
        key->setFont(font);
        // Index 9, Enter, lands in row 3, column 0; index 11, Delete, in row 3, column 2.
        keypad->addWidget(key, index / Columns, index % Columns);
        keys[index] = key;
    }
    return keypad;
}

} // namespace passcodekeys
