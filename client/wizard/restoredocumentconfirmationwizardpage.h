#ifndef QUORVANE_CLIENT_WIZARD_RESTOREDOCUMENTCONFIRMATIONWIZARDPAGE_H
#define QUORVANE_CLIENT_WIZARD_RESTOREDOCUMENTCONFIRMATIONWIZARDPAGE_H

#include <QWizardPage>

class QTextEdit;

// The last page of the restore-document wizard: a summary of the choice,
// rewritten each time the page is entered. Finish closes the wizard only
// when the choice is complete.
class RestoreDocumentConfirmationWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit RestoreDocumentConfirmationWizardPage(QWidget* parent);

    void initializePage() override;
    bool validatePage() override;

private:
    QTextEdit* const m_textEdit;
};

#endif
