/*
 * Puts the four pages together in the order of the addPage calls, which is the order the user
 * walks through. The reinitialize page is made before the rest because the confirmation page keeps
 * a reference to it and reads the stored length from there.
 */
#include "gui/dialog/resetpasswordwizard.h"

#include "gui/dialog/resetpasswordauthenticatewizardpage.h"
#include "gui/dialog/resetpasswordconfirmationwizardpage.h"
#include "gui/dialog/resetpasswordintroductionwizardpage.h"
#include "gui/dialog/resetpasswordreinitializewizardpage.h"

#include <QIcon>

namespace {

int const WizardMinimumWidth = 640;
int const WizardMinimumHeight = 480;

} // namespace

ResetPasswordWizard::ResetPasswordWizard(QWidget* parent)
    : QWizard(parent)
{
    auto* const settingsPage = new ResetPasswordReinitializeWizardPage(this);
    addPage(new ResetPasswordIntroductionWizardPage(this));
    addPage(new ResetPasswordAuthenticateWizardPage(this));
    addPage(settingsPage);
    addPage(new ResetPasswordConfirmationWizardPage(*settingsPage, this));

    setWindowTitle(QWizard::tr("ResetPasswordWizardTitle"));
    setWindowIcon(QIcon(":icons/32x32/password_field.png"));
    setMinimumSize(WizardMinimumWidth, WizardMinimumHeight);
    setWizardStyle(QWizard::ModernStyle);
    // The password has been replaced by the time the last page shows, so there is nothing left to
    // cancel.
    setOption(QWizard::NoCancelButtonOnLastPage);
}
