/*
 * Sets the title, subtitle, watermark and logo of a page that asks the user nothing and registers
 * no field, so the folder key does not depend on it.
 */
#include "wizard/createfolderkeyintroductionwizardpage.h"

#include <QPixmap>
#include <QWizard>

CreateFolderKeyIntroductionWizardPage::CreateFolderKeyIntroductionWizardPage(QWidget* parent)
    : QWizardPage(parent)
{
    setTitle(QWizardPage::tr("CreateFolderKeyIntroductionWizardPageTitle"));
    setSubTitle(QWizardPage::tr("CreateFolderKeyIntroductionWizardPageSubTitle"));
    setPixmap(QWizard::WatermarkPixmap, QPixmap(":icons/256x256/magic_wand_folder_key.png"));
    setPixmap(QWizard::LogoPixmap, QPixmap(":icons/32x32/key_add.png"));
}
