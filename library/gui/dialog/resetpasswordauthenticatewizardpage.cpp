#include "gui/dialog/resetpasswordauthenticatewizardpage.h"

#include "gui/dialog/passwordcheck.h"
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
    , m_currentPasswordLineEdit(new QLineEdit(this))
{
    setTitle(QWizardPage::tr(WarningTitle));
    setSubTitle(QWizardPage::tr("ResetPasswordAuthenticateWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(":icons/32x32/password_field.png"));

    m_currentPasswordLineEdit->setEchoMode(QLineEdit::Password);
    registerField("userName", m_userNameLineEdit);
    registerField("currentPassword", m_currentPasswordLineEdit);

    QFormLayout* const layout = new QFormLayout(this);
    layout->addRow(tr("UserName"), m_userNameLineEdit);
    layout->addRow(tr("CurrentPassword"), m_currentPasswordLineEdit);
}

void ResetPasswordAuthenticateWizardPage::initializePage()
{
    m_userNameLineEdit->clear();
    m_currentPasswordLineEdit->clear();
}

bool ResetPasswordAuthenticateWizardPage::validatePage()
{
    // Trimmed as the log-on dialog trims them.
    const QString userName = m_userNameLineEdit->text().trimmed();
    const QString currentPassword = m_currentPasswordLineEdit->text().trimmed();
    char const* warning = nullptr;
    if (userName.isEmpty()) {
        warning = "UserNameEmptyWarning";
    } else if (currentPassword.isEmpty()) {
        warning = "CurrentPasswordEmptyWarning";
    } else if (!IsLoggedOnUserName(userName)) {
        warning = "InvalidUserNameWarning";
    } else if (!IsLoggedOnUserPassword(currentPassword)) {
        warning = "InvalidPasswordWarning";
    }
    if (warning) {
        WarnOnWizardPage(this, WarningTitle, warning);
        return false;
    }
    return true;
}
