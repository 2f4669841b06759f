#ifndef QUORVANE_CLIENT_WIZARD_SETDOCUMENTVERSIONWIZARD_H
#define QUORVANE_CLIENT_WIZARD_SETDOCUMENTVERSIONWIZARD_H

#include "wizard/keypropertywizard.h"

#include <QString>
#include <QWizard>

#include <string>

class SetDocumentVersionConfirmationWizardPage;
class SetDocumentVersionIntroductionWizardPage;
class SelectDocumentVersionWizardPage;

// Changes the version of its document that one document key opens: the
// current one, or one earlier revision.
// The wizard changes nothing itself: its opener runs it with exec() and,
// when it is accepted, reads the accessors, which read the selection page's
// fields at the time of the call.
class SetDocumentVersionWizard : public QWizard
{
    Q_OBJECT

public:
    // The name of the document or folder that the key grants, and the
    // display name of the key's user.
    SetDocumentVersionWizard(QString const& objectName,
                             QString const& userName,
                             QWidget* parent,
                             unsigned int documentId);
    ~SetDocumentVersionWizard() override;

    bool currentVersion() const;
    std::string revisionDateTime() const;
    std::string revisionSysStart() const;

private:
    SetDocumentVersionIntroductionWizardPage* const m_introductionPage;
    SelectDocumentVersionWizardPage* const m_selectionPage;
    SetDocumentVersionConfirmationWizardPage* const m_confirmationPage;
};

// Names the key's user and object.
class SetDocumentVersionIntroductionWizardPage : public KeyPropertyIntroductionWizardPage
{
    Q_OBJECT

public:
    SetDocumentVersionIntroductionWizardPage(QString const& objectName, QString const& userName, QWidget* parent);
};

// Sums the choice up in one sentence, rewritten each time the page is
// entered. Finish is refused for an earlier version without a revision chosen:
// the key would store a revision that is neither the current version nor
// a revision of the document.
class SetDocumentVersionConfirmationWizardPage : public KeyPropertyConfirmationWizardPage
{
    Q_OBJECT

public:
    SetDocumentVersionConfirmationWizardPage(QString const& objectName,
                                             QString const& userName,
                                             SetDocumentVersionWizard* wizard);

    void initializePage() override;
    bool isComplete() const override;

private:
    SetDocumentVersionWizard* const m_wizard;
};

#endif
