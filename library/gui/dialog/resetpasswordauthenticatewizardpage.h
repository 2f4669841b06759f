#ifndef QUORVANE_GUI_DIALOG_RESETPASSWORDAUTHENTICATEWIZARDPAGE_H
#define QUORVANE_GUI_DIALOG_RESETPASSWORDAUTHENTICATEWIZARDPAGE_H

#include <QWizardPage>

class QLineEdit;

// Asks for the user name and current password and lets the user on only
// when both match the logged-on user held in the registry.
class ResetPasswordAuthenticateWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit ResetPasswordAuthenticateWizardPage(QWidget* parent = nullptr);

    void initializePage() override;
    bool validatePage() override;

private:
    QLineEdit* const m_userNameLineEdit;
    QLineEdit* const m_currentPasswordLineEdit;
};

#endif
