#ifndef QUORVANE_GUI_DIALOG_RESETPASSWORDCONFIRMATIONWIZARDPAGE_H
#define QUORVANE_GUI_DIALOG_RESETPASSWORDCONFIRMATIONWIZARDPAGE_H

#include <QWizardPage>

class QTextEdit;

// Confirms the new password: its length and the optional requirements it
// meets.
class ResetPasswordConfirmationWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit ResetPasswordConfirmationWizardPage(QWidget* parent = nullptr);

    void initializePage() override;

private:
    QTextEdit* const m_summaryTextEdit;
};

#endif
