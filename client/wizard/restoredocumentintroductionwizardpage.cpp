/*
 * Sets the texts and pictures of a page without controls; its strings are translated in
 * QWizardPage's context, so the translations must be filed there.
 */
#include "wizard/restoredocumentintroductionwizardpage.h"

#include <QPixmap>

RestoreDocumentIntroductionWizardPage::RestoreDocumentIntroductionWizardPage(QWidget* parent)
    : QWizardPage(parent)
{
    setTitle(QWizardPage::tr("RestoreDocumentIntroductionWizardPageTitle"));
    setSubTitle(QWizardPage::tr("RestoreDocumentIntroductionWizardPageSubTitle"));
    setPixmap(QWizard::WatermarkPixmap, QPixmap(":icons/256x256/magic_wand_recycle.png"));
    setPixmap(QWizard::LogoPixmap, QPixmap(":icons/32x32/recycle.png"));
}
