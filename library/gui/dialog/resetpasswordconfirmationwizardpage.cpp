/*
 * Builds an HTML summary of the stored password when the wizard reaches the page and shows it in a
 * text box that takes neither focus nor selection. The length comes from the settings page by
 * reference; the requirements met come from the wizard fields that page registers, so the password
 * itself is not handed over.
 */
#include "gui/dialog/resetpasswordconfirmationwizardpage.h"

#include "gui/dialog/resetpasswordreinitializewizardpage.h"

#include <QPixmap>
#include <QTextEdit>
#include <QVBoxLayout>

#include <utility>

ResetPasswordConfirmationWizardPage::ResetPasswordConfirmationWizardPage(
    ResetPasswordReinitializeWizardPage const& settingsPage, QWidget* parent)
    : QWizardPage(parent)
    , m_settingsPage(settingsPage)
    , m_summaryTextEdit(new QTextEdit(this))
{
    // The qualified call looks the text up in the QWizardPage translation context; the plain tr
    // calls below use this class's own.
    setTitle(QWizardPage::tr("ResetPasswordConfirmationWizardPageTitle"));
    setSubTitle(QWizardPage::tr("ResetPasswordConfirmationWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(":icons/32x32/signal_flag_checkered.png"));
    setFinalPage(true);

    m_summaryTextEdit->setReadOnly(true);
    m_summaryTextEdit->setFocusPolicy(Qt::NoFocus);
    m_summaryTextEdit->setTextInteractionFlags(Qt::NoTextInteraction);

    QVBoxLayout* const layout = new QVBoxLayout(this);
    layout->addWidget(m_summaryTextEdit);
}

void ResetPasswordConfirmationWizardPage::initializePage()
{
    // The left names must match those registered by the settings page. An unknown name gives an
    // invalid value, which reads as false and drops its line from the summary.
    const std::pair<char const*, char const*> requirements[] = {
        {"passwordLowercaseRequirement", QT_TR_NOOP("PasswordLowercaseRequirement")},
        {"passwordUppercaseRequirement", QT_TR_NOOP("PasswordUppercaseRequirement")},
        {"passwordNumberRequirement", QT_TR_NOOP("PasswordNumberRequirement")},
        {"passwordSymbolRequirement", QT_TR_NOOP("PasswordSymbolRequirement")}};

    // The length of the password as it was stored, without blanks at either end.
    int const length = m_settingsPage.newPasswordLength();
    QString summary =
        tr("PasswordHasThisLength").arg(length) + "<br><br>" + tr("PasswordSatisfiesTheseRequirements") + "<ul>";
    for (auto const& requirement : requirements) {
        if (field(requirement.first).toBool()) {
            summary += "<li>" + tr(requirement.second) + "</li>";
        }
    }
    summary += "</ul>";
    m_summaryTextEdit->setHtml(summary);
}
