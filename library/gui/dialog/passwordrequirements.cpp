/*
 * Judges a password once, in the constructor, and keeps only five flags, so the password itself
 * need not outlive the call.
 */
#include "gui/dialog/passwordrequirements.h"

#include <algorithm>

namespace {

bool containsAnyOf(QStringView text, QString const& characters)
{
    return std::any_of(text.begin(), text.end(), [&characters](QChar c) { return characters.contains(c); });
}

bool containsInRange(QStringView text, char first, char last)
{
    // Compares UTF-16 units, so an accented letter such as é (0xE9) lies outside a to z.
    return std::any_of(text.begin(), text.end(),
                       [first, last](QChar c) { return c.unicode() >= first && c.unicode() <= last; });
}

} // namespace

PasswordRequirements::PasswordRequirements(QStringView password)
    : m_length(password.size() >= MinimumLength)
    , m_lowercase(containsInRange(password, 'a', 'z'))
    , m_uppercase(containsInRange(password, 'A', 'Z'))
    , m_digit(containsInRange(password, '0', '9'))
    , m_symbol(containsAnyOf(password, symbols()))
{
}

int PasswordRequirements::optionalRequirementsMet() const
{
    // Each flag counts 0 or 1: "abcDE1" gives 1 + 1 + 1 + 0 = 3, which with its six units
    // isAcceptable() accepts.
    return int(m_lowercase) + int(m_uppercase) + int(m_digit) + int(m_symbol);
}

bool PasswordRequirements::isAcceptable() const
{
    return m_length && optionalRequirementsMet() >= MinimumOptionalRequirements;
}

QString PasswordRequirements::symbols()
{
    // ASCII 33, 35 to 38, 40 to 47, 58 to 64, 91 to 96 and 123 to 126.
    return QStringLiteral("!#$%&()*+,-./:;<=>?@[\\]^_`{|}~");
}
