#ifndef QUORVANE_CLIENT_WIZARD_RESTOREDESTINATION_H
#define QUORVANE_CLIENT_WIZARD_RESTOREDESTINATION_H

class QWizard;
class QWizardPage;

// Accepts folderId (0 = home) as the folder the chosen document reappears
// in, on leaving the page: refused with a warning when the folder already
// holds a document of the document's name or when a look-up fails, and
// silently when the folder is gone. On acceptance the wizard's folder
// properties name it.
bool AcceptRestoreDestination(QWizardPage* page, QWizard* pageWizard, unsigned folderId);

#endif
