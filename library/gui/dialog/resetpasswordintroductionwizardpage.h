#ifndef QUORVANE_GUI_DIALOG_RESETPASSWORDINTRODUCTIONWIZARDPAGE_H
#define QUORVANE_GUI_DIALOG_RESETPASSWORDINTRODUCTIONWIZARDPAGE_H

#include <QWizardPage>

// Says what the reset password wizard is for.
class ResetPasswordIntroductionWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit ResetPasswordIntroductionWizardPage(QWidget* parent = nullptr);
};

#endif
