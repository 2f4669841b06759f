#ifndef QUORVANE_CLIENT_WIZARD_CREATEFOLDERKEYINTRODUCTIONWIZARDPAGE_H
#define QUORVANE_CLIENT_WIZARD_CREATEFOLDERKEYINTRODUCTIONWIZARDPAGE_H

#include <QWizardPage>

// The first page of the create-folder-key wizard: its header alone.
class CreateFolderKeyIntroductionWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit CreateFolderKeyIntroductionWizardPage(QWidget* parent);
};

#endif
