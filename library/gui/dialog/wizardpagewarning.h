#ifndef QUORVANE_GUI_DIALOG_WIZARDPAGEWARNING_H
#define QUORVANE_GUI_DIALOG_WIZARDPAGEWARNING_H

class QWizardPage;

// Refuses to leave a wizard page: a modal warning box with one OK button,
// its title and text translated in the context "QWizardPage".
void WarnOnWizardPage(QWizardPage* page, char const* titleKey, char const* textKey);

#endif
