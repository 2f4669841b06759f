#ifndef QUORVANE_GUI_DIALOG_PASSWORDREQUIREMENTS_H
#define QUORVANE_GUI_DIALOG_PASSWORDREQUIREMENTS_H

#include <QString>
#include <QStringView>

// The password rules of the client, judged on one new password: a minimum
// length, and at least three of four optional requirements (a lowercase
// letter, an uppercase letter, a digit, a symbol), all in ASCII.
class PasswordRequirements
{
public:
    static int const MinimumLength = 6;
    static int const MinimumOptionalRequirements = 3;

    explicit PasswordRequirements(QStringView password);

    bool hasLength() const { return m_length; }
    bool hasLowercase() const { return m_lowercase; }
    bool hasUppercase() const { return m_uppercase; }
    bool hasDigit() const { return m_digit; }
    bool hasSymbol() const { return m_symbol; }

    // How many of the four optional requirements are met.
    int optionalRequirementsMet() const;
    bool isAcceptable() const;

    // The 30 symbols, every printable ASCII punctuation character except the
    // double and the single quote, in ASCII order.
    static QString symbols();

private:
    bool m_length;
    bool m_lowercase;
    bool m_uppercase;
    bool m_digit;
    bool m_symbol;
};

#endif
