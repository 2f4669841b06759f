#ifndef QUORVANE_CLIENT_WIZARD_CREATEDOCUMENTKEYCONFIRMATIONWIZARDPAGE_H
#define QUORVANE_CLIENT_WIZARD_CREATEDOCUMENTKEYCONFIRMATIONWIZARDPAGE_H

#include <QWizardPage>

class CreateDocumentKeyWizard;
class QTextEdit;

// The last page of the create-document-key wizard: a summary of the
// choices, rebuilt each time the page is entered. Finish is refused while
// the chosen hours cannot be stored, rather than making a key that is active
// all day.
class CreateDocumentKeyConfirmationWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    // The wizard is both the page's parent and the wizard it summarises.
    explicit CreateDocumentKeyConfirmationWizardPage(CreateDocumentKeyWizard* wizard);

    void initializePage() override;
    void cleanupPage() override;
    bool isComplete() const override;

private:
    CreateDocumentKeyWizard* const m_wizard;
    QTextEdit* const m_textEdit;
};

#endif
