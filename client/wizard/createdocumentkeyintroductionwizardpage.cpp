/*
 * Fills in a page that holds only a title, a subtitle, a watermark and a logo; it registers no
 * field, so nothing on it reaches the key.
 */
#include "wizard/createdocumentkeyintroductionwizardpage.h"

#include <QPixmap>
#include <QWizard>

CreateDocumentKeyIntroductionWizardPage::CreateDocumentKeyIntroductionWizardPage(QWidget* parent)
    : QWizardPage(parent)
{
    setTitle(QWizardPage::tr("CreateDocumentKeyIntroductionWizardPageTitle"));
    setSubTitle(QWizardPage::tr("CreateDocumentKeyIntroductionWizardPageSubTitle"));
    setPixmap(QWizard::WatermarkPixmap, QPixmap(":icons/256x256/magic_wand_document_key.png"));
    setPixmap(QWizard::LogoPixmap, QPixmap(":icons/32x32/key_add.png"));
}
