#ifndef QUORVANE_GUI_DIALOG_RESETPASSWORDCONFIRMATIONWIZARDPAGE_H
#define QUORVANE_GUI_DIALOG_RESETPASSWORDCONFIRMATIONWIZARDPAGE_H

#include <QWizardPage>

class QTextEdit;
class ResetPasswordReinitializeWizardPage;

// Confirms the new password that the page before stored: its length and
// the optional requirements it meets.
class ResetPasswordConfirmationWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit ResetPasswordConfirmationWizardPage(ResetPasswordReinitializeWizardPage const& settingsPage,
                                                 QWidget* parent = nullptr);

    void initializePage() override;

private:
    ResetPasswordReinitializeWizardPage const& m_settingsPage;
    QTextEdit* const m_summaryTextEdit;
};

#endif
