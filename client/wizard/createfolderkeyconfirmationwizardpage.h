#ifndef QUORVANE_CLIENT_WIZARD_CREATEFOLDERKEYCONFIRMATIONWIZARDPAGE_H
#define QUORVANE_CLIENT_WIZARD_CREATEFOLDERKEYCONFIRMATIONWIZARDPAGE_H

#include <QWizardPage>

class CreateFolderKeyWizard;
class QTextEdit;

// The last page of the create-folder-key wizard: a summary of the
// choices, rebuilt each time the page is entered. Finish is refused while
// the chosen hours cannot be stored, rather than making a key that is active
// all day.
class CreateFolderKeyConfirmationWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    // The wizard is both the page's parent and the wizard it summarises.
    explicit CreateFolderKeyConfirmationWizardPage(CreateFolderKeyWizard* wizard);

    void initializePage() override;
    void cleanupPage() override;
    bool isComplete() const override;

private:
    CreateFolderKeyWizard* const m_wizard;
    QTextEdit* const m_textEdit;
};

#endif
