/*
 * Asks for the user name and current password and lets the wizard go on only if both match the
 * logged-on user. The user name is shared with the wizard as a registered field; the password
 * stays with this page and is taken out of its line edit when it is checked.
 */
#include "gui/dialog/resetpasswordauthenticatewizardpage.h"

#include "core/lib/secretwipe.h"
#include "gui/dialog/passwordcheck.h"
#include "gui/dialog/passwordlineedit.h"
#include "gui/dialog/wizardpagewarning.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPixmap>

namespace {

char const* const WarningTitle = "ResetPasswordAuthenticateWizardPageTitle";

} // namespace

ResetPasswordAuthenticateWizardPage::ResetPasswordAuthenticateWizardPage(QWidget* parent)
    : QWizardPage(parent)
    , m_userNameLineEdit(new QLineEdit(this))
    , m_currentPasswordLineEdit(new PasswordLineEdit(this))
{
    setTitle(QWizardPage::tr(WarningTitle));
    setSubTitle(QWizardPage::tr("ResetPasswordAuthenticateWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(":icons/32x32/password_field.png"));

    // The password is no wizard field: the wizard would set the field's
    // text when the user goes back, and let go of what was typed unwiped.
    registerField("userName", m_userNameLineEdit);

    QFormLayout* const layout = new QFormLayout(this);
    layout->addRow(tr("UserName"), m_userNameLineEdit);
    layout->addRow(tr("CurrentPassword"), m_currentPasswordLineEdit);
}

void ResetPasswordAuthenticateWizardPage::initializePage()
{
    m_userNameLineEdit->clear();
    m_currentPasswordLineEdit->wipe();
}

bool ResetPasswordAuthenticateWizardPage::validatePage()
{
    // Trimmed as the log-on dialog trims them.
    const QString userName = m_userNameLineEdit->text().trimmed();
    // The first failing test picks the warning. The password test stands last because it empties
    // the field: after a wrong user name the typed password is still there, after a wrong password
    // it must be typed again.
    char const* warning = nullptr;
    if (userName.isEmpty()) {
        warning = "UserNameEmptyWarning";
    } else if (m_currentPasswordLineEdit->isBlank()) {
        warning = "CurrentPasswordEmptyWarning";
    } else if (!IsLoggedOnUserName(userName)) {
        warning = "InvalidUserNameWarning";
    } else if (!isCurrentPassword()) {
        warning = "InvalidPasswordWarning";
    }
    if (warning) {
        WarnOnWizardPage(this, WarningTitle, warning);
        return false;
    }
    return true;
}

bool ResetPasswordAuthenticateWizardPage::isCurrentPassword()
{
    QString typed = m_currentPasswordLineEdit->takeText();
    // Covers the return below: the trimmed view points into typed, which is wiped only after the
    // check has its result.
    secret::WipeOnExit const wipe(typed);
    return IsLoggedOnUserPassword(QStringView(typed).trimmed());
}
