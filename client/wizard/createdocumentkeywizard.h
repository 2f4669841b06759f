#ifndef QUORVANE_CLIENT_WIZARD_CREATEDOCUMENTKEYWIZARD_H
#define QUORVANE_CLIENT_WIZARD_CREATEDOCUMENTKEYWIZARD_H

#include "wizard/createkeywizard.h"

#include "documentkey.pb.h"

#include <QString>
#include <QVector>

class CreateDocumentKeyConfirmationWizardPage;
class CreateDocumentKeyIntroductionWizardPage;
class SelectDocumentKeyPermissionsWizardPage;
class SelectDocumentKeyUserWizardPage;
class SelectDocumentVersionWizardPage;

// Grants one document to one or more users at once: the pages collect one
// set of choices (version, permissions, active status, months, days, hours,
// session, expiration, passcode, users) and the wizard turns them into one
// key per chosen user. It sends nothing itself: its opener runs it with
// exec() and, when it is accepted, inserts the keys of documentKeys().
class CreateDocumentKeyWizard : public CreateKeyWizard
{
    Q_OBJECT

public:
    CreateDocumentKeyWizard(unsigned int documentId, QString const& documentName, QWidget* parent);
    ~CreateDocumentKeyWizard() override;

    // The key template: the choices of the pages, without the document, the
    // user, the description, the properties and the dates that the server
    // or the keys themselves set. Built afresh at every call.
    DocumentKey documentKey() const;
    // One key per user of the user page's selected list, in its order: the
    // template's settings with the document and the user. Audits and the
    // expiration action are left absent.
    QVector<DocumentKey> documentKeys() const;

    unsigned int getDocumentId() const;
    QString getDocumentName() const;

    CreateDocumentKeyIntroductionWizardPage* getCreateDocumentKeyIntroductionWizardPage() const;
    SelectDocumentVersionWizardPage* getSelectDocumentVersionWizardPage() const;
    SelectDocumentKeyPermissionsWizardPage* getSelectDocumentKeyPermissionsWizardPage() const;
    SelectDocumentKeyUserWizardPage* getSelectDocumentKeyUserWizardPage() const;
    CreateDocumentKeyConfirmationWizardPage* getCreateDocumentKeyConfirmationWizardPage() const;

private:
    // Stored before any page is built: the user page asks for the id while
    // it is built.
    unsigned int const m_documentId;
    QString const m_documentName;

    CreateDocumentKeyIntroductionWizardPage* const m_createDocumentKeyIntroductionWizardPage;
    SelectDocumentVersionWizardPage* const m_selectDocumentVersionWizardPage;
    SelectDocumentKeyPermissionsWizardPage* const m_selectDocumentKeyPermissionsWizardPage;
    SelectDocumentKeyUserWizardPage* const m_selectDocumentKeyUserWizardPage;
    CreateDocumentKeyConfirmationWizardPage* const m_createDocumentKeyConfirmationWizardPage;
};

#endif
