#include "gui/dialog/passcodedisplay.h"

#include <QLatin1Char>

namespace {

// Longer than any passcode a person types: a text that outgrows its block is
// moved to a larger one, at the cost of a copy and a wipe.
int const ReservedLength = 256;

// What the line edit holds for each digit. It shows its own mask for each of
// them.
QChar const Mask(0x25CF);

} // namespace

PasscodeDisplay::PasscodeDisplay(QWidget* parent)
    : QLineEdit(parent)
    , m_digits(ReservedLength)
{
    setReadOnly(true);
    setAlignment(Qt::AlignHCenter);
    setEchoMode(QLineEdit::Password);
    setFocusPolicy(Qt::NoFocus);
}

void PasscodeDisplay::appendDigit(char digit)
{
    QChar const typed = QLatin1Char(digit);
    m_digits.replace(m_digits.size(), 0, QStringView(&typed, 1));
    showMasks();
}

void PasscodeDisplay::deleteLastDigit()
{
    if (m_digits.size() > 0) {
        m_digits.replace(m_digits.size() - 1, 1, QStringView());
        showMasks();
    }
}

QStringView PasscodeDisplay::digits() const
{
    return m_digits.view();
}

QString PasscodeDisplay::takeDigits()
{
    QString taken = m_digits.take();
    showMasks();
    return taken;
}

void PasscodeDisplay::wipe()
{
    m_digits.wipe();
    showMasks();
}

void PasscodeDisplay::showMasks()
{
    setText(QString(m_digits.size(), Mask));
}
