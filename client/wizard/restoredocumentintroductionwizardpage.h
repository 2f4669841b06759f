#ifndef QUORVANE_CLIENT_WIZARD_RESTOREDOCUMENTINTRODUCTIONWIZARDPAGE_H
#define QUORVANE_CLIENT_WIZARD_RESTOREDOCUMENTINTRODUCTIONWIZARDPAGE_H

#include <QWizardPage>

// What the restore-document wizard is for; no controls.
class RestoreDocumentIntroductionWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit RestoreDocumentIntroductionWizardPage(QWidget* parent);
};

#endif
