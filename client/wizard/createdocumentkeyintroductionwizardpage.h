#ifndef QUORVANE_CLIENT_WIZARD_CREATEDOCUMENTKEYINTRODUCTIONWIZARDPAGE_H
#define QUORVANE_CLIENT_WIZARD_CREATEDOCUMENTKEYINTRODUCTIONWIZARDPAGE_H

#include <QWizardPage>

// The first page of the create-document-key wizard: its header alone.
class CreateDocumentKeyIntroductionWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit CreateDocumentKeyIntroductionWizardPage(QWidget* parent);
};

#endif
