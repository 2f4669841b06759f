#ifndef QUORVANE_GUI_DIALOG_RESETPASSWORDREINITIALIZEWIZARDPAGE_H
#define QUORVANE_GUI_DIALOG_RESETPASSWORDREINITIALIZEWIZARDPAGE_H

#include <QStringView>
#include <QWizardPage>

#include <array>

class PasswordLineEdit;
class PasswordRequirements;
class QCheckBox;

// Takes the new password, shows as it is typed which rules it meets (check
// boxes and a traffic light in the page's logo), and on Commit sends it to
// the server. The password is judged and stored without white space at
// either end, as the log-on dialog will read it. The two password fields
// are read once, when the password is hashed, which empties them.
class ResetPasswordReinitializeWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit ResetPasswordReinitializeWizardPage(QWidget* parent = nullptr);

    void initializePage() override;
    bool validatePage() override;

    // The length of the password stored, 0 before one is.
    int newPasswordLength() const { return m_newPasswordLength; }

private slots:
    // Judges the typed password as it changes.
    void newPasswordTextChanged();

private:
    // The two wordings of one optional requirement's box.
    struct Wording
    {
        QCheckBox* box;
        QString mandatory;
        QString optional;
    };

    std::array<Wording, 4> optionalWordings() const;
    void showRequirements(PasswordRequirements const& requirements);
    void showMandatoryWordings();
    void showLight(char const* light);
    void closeConfirmation();
    // The first rule the typed new password breaks, or null.
    char const* findBrokenRule() const;
    // The first refusal of the new password taken from its fields, or null
    // when it may be sent.
    static char const* findRefusal(QStringView newPassword, QStringView confirmation);
    bool storeNewPassword(QStringView newPassword);

    QCheckBox* const m_lengthCheckBox;
    QCheckBox* const m_lowercaseCheckBox;
    QCheckBox* const m_uppercaseCheckBox;
    QCheckBox* const m_numberCheckBox;
    QCheckBox* const m_symbolCheckBox;
    PasswordLineEdit* const m_enterNewPasswordLineEdit;
    PasswordLineEdit* const m_confirmNewPasswordLineEdit;
    int m_newPasswordLength = 0;
};

#endif
