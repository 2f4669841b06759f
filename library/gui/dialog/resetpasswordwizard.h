#ifndef QUORVANE_GUI_DIALOG_RESETPASSWORDWIZARD_H
#define QUORVANE_GUI_DIALOG_RESETPASSWORDWIZARD_H

#include <QWizard>

// Lets the logged-on user replace the password: introduction, the user's
// name and current password checked against the registry, the new password
// under the password rules (sent to the server on Commit), confirmation.
class ResetPasswordWizard : public QWizard
{
    Q_OBJECT

public:
    explicit ResetPasswordWizard(QWidget* parent);
};

#endif
