#ifndef QUORVANE_GUI_DIALOG_RESETPASSWORDAUTHENTICATEWIZARDPAGE_H
#define QUORVANE_GUI_DIALOG_RESETPASSWORDAUTHENTICATEWIZARDPAGE_H

#include <QWizardPage>

class PasswordLineEdit;
class QLineEdit;

// Asks for the user name and current password and lets the user on only
// when both match the logged-on user held in the registry. The password is
// read once, when it is checked, which empties its field.
class ResetPasswordAuthenticateWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit ResetPasswordAuthenticateWizardPage(QWidget* parent = nullptr);

    void initializePage() override;
    bool validatePage() override;

private:
    bool isCurrentPassword();

    QLineEdit* const m_userNameLineEdit;
    PasswordLineEdit* const m_currentPasswordLineEdit;
};

#endif
