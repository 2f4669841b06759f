#include "gui/dialog/passcodedialog.h"

#include <QFont>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

int const KeypadColumns = 3;

// The keypad row by row: each button's label key (every English label six
// characters wide, so the Courier buttons line up) and its slot.
struct KeypadButton
{
    char const* label;
    void (PasscodeDialog::*clicked)(bool);
};

const KeypadButton Keypad[] = {
    {QT_TRANSLATE_NOOP("PasscodeDialog", "P01BL"), &PasscodeDialog::passcode1ButtonClicked},
    {QT_TRANSLATE_NOOP("PasscodeDialog", "P02BL"), &PasscodeDialog::passcode2ButtonClicked},
    {QT_TRANSLATE_NOOP("PasscodeDialog", "P03BL"), &PasscodeDialog::passcode3ButtonClicked},
    {QT_TRANSLATE_NOOP("PasscodeDialog", "P04BL"), &PasscodeDialog::passcode4ButtonClicked},
    {QT_TRANSLATE_NOOP("PasscodeDialog", "P05BL"), &PasscodeDialog::passcode5ButtonClicked},
    {QT_TRANSLATE_NOOP("PasscodeDialog", "P06BL"), &PasscodeDialog::passcode6ButtonClicked},
    {QT_TRANSLATE_NOOP("PasscodeDialog", "P07BL"), &PasscodeDialog::passcode7ButtonClicked},
    {QT_TRANSLATE_NOOP("PasscodeDialog", "P08BL"), &PasscodeDialog::passcode8ButtonClicked},
    {QT_TRANSLATE_NOOP("PasscodeDialog", "P09BL"), &PasscodeDialog::passcode9ButtonClicked},
    {QT_TRANSLATE_NOOP("PasscodeDialog", "P10BL"), &PasscodeDialog::passcode10ButtonClicked},
    {QT_TRANSLATE_NOOP("PasscodeDialog", "P11BL"), &PasscodeDialog::passcode11ButtonClicked},
    {QT_TRANSLATE_NOOP("PasscodeDialog", "P12BL"), &PasscodeDialog::passcode12ButtonClicked},
};

} // namespace

PasscodeDialog::PasscodeDialog(QWidget* parent)
    : QDialog(parent)
    , m_display(new QLineEdit(this))
{
    initializeLayout();
}

PasscodeDialog::~PasscodeDialog() = default;

QString const& PasscodeDialog::getPasscode() const
{
    return m_passcode;
}

void PasscodeDialog::setPasscode(QString const& passcode)
{
    if (passcode != m_passcode) {
        m_passcode = passcode.trimmed();
    }
}

void PasscodeDialog::enterPasscodeDigit(char digit)
{
    m_display->setText(m_display->text() + QLatin1Char(digit));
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
    m_passcode = m_display->text();
    done(m_passcode.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
}

void PasscodeDialog::passcode11ButtonClicked(bool)
{
    enterPasscodeDigit('0');
}

// Delete: the last character goes; an empty display stays empty.
void PasscodeDialog::passcode12ButtonClicked(bool)
{
    QString text = m_display->text();
    text.chop(1);
    m_display->setText(text);
}

void PasscodeDialog::initializeLayout()
{
    setWindowTitle(tr("PasscodeDialog"));

    m_display->setReadOnly(true);
    m_display->setAlignment(Qt::AlignHCenter);
    m_display->setEchoMode(QLineEdit::Password);
    m_display->setFocusPolicy(Qt::NoFocus);

    QFont const font("Courier", 12, QFont::Normal, false);
    QGridLayout* const keypad = new QGridLayout;
    int index = 0;
    for (KeypadButton const& key : Keypad) {
        QPushButton* const button = new QPushButton(tr(key.label), this);
        button->setFont(font);
        connect(button, &QPushButton::clicked, this, key.clicked);
        keypad->addWidget(button, index / KeypadColumns, index % KeypadColumns);
        ++index;
    }

    QVBoxLayout* const inner = new QVBoxLayout;
    inner->addWidget(m_display);
    inner->addLayout(keypad);
    QVBoxLayout* const outer = new QVBoxLayout(this);
    outer->addLayout(inner);
}
