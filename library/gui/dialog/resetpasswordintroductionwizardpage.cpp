/*
 * Sets the title, subtitle, watermark and logo of a page that registers no fields and keeps the
 * validation it inherits from QWizardPage.
 */
#include "gui/dialog/resetpasswordintroductionwizardpage.h"

#include <QPixmap>

ResetPasswordIntroductionWizardPage::ResetPasswordIntroductionWizardPage(QWidget* parent)
    : QWizardPage(parent)
{
    setTitle(QWizardPage::tr("ResetPasswordIntroductionWizardPageTitle"));
    setSubTitle(QWizardPage::tr("ResetPasswordIntroductionWizardPageSubTitle"));
    setPixmap(QWizard::WatermarkPixmap, QPixmap(":icons/256x256/magic_wand_password_field.png"));
    setPixmap(QWizard::LogoPixmap, QPixmap(":icons/32x32/password_field.png"));
}
