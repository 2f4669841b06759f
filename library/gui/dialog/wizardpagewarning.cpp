/*
 * Looks up two translation keys, then blocks in a warning box until it is answered.
 */
#include "gui/dialog/wizardpagewarning.h"

#include <QMessageBox>
#include <QWizardPage>

void WarnOnWizardPage(QWizardPage* page, char const* titleKey, char const* textKey)
{
    QMessageBox::warning(page, QWizardPage::tr(titleKey), QWizardPage::tr(textKey), QMessageBox::Ok);
}
