#include "gui/dialog/wizardpagewarning.h"

#include <QMessageBox>
#include <QWizardPage>

void WarnOnWizardPage(QWizardPage* page, const char* titleKey, const char* textKey)
{
    QMessageBox::warning(page, QWizardPage::tr(titleKey), QWizardPage::tr(textKey), QMessageBox::Ok);
}
