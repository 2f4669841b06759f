#ifndef QUORVANE_CLIENT_WIZARD_CREATEFOLDERKEYWIZARD_H
#define QUORVANE_CLIENT_WIZARD_CREATEFOLDERKEYWIZARD_H

#include "wizard/createkeywizard.h"

#include "folderkey.pb.h"

#include <QString>
#include <QVector>

class CreateFolderKeyConfirmationWizardPage;
class CreateFolderKeyIntroductionWizardPage;
class SelectFolderKeyPermissionsWizardPage;
class SelectFolderKeyUserWizardPage;

// Grants one folder to one or more users at once, as the create-document-key
// wizard grants a document, without a version page and with the two folder
// permissions. It sends nothing itself: its opener runs it with exec() and,
// when it is accepted, inserts the keys of folderKeys().
class CreateFolderKeyWizard : public CreateKeyWizard
{
    Q_OBJECT

public:
    CreateFolderKeyWizard(unsigned int folderId, QString const& folderName, QWidget* parent);
    ~CreateFolderKeyWizard() override;

    // The key template: the choices of the pages, without the folder, the
    // user, the description, the properties and the dates. Built afresh at
    // every call.
    FolderKey folderKey() const;
    // One key per user of the user page's selected list, in its order: the
    // template's settings with the folder and the user. Audits and the
    // expiration action are left absent.
    QVector<FolderKey> folderKeys() const;

    unsigned int getFolderId() const;
    QString getFolderName() const;

    CreateFolderKeyIntroductionWizardPage* getCreateFolderKeyIntroductionWizardPage() const;
    SelectFolderKeyPermissionsWizardPage* getSelectFolderKeyPermissionsWizardPage() const;
    SelectFolderKeyUserWizardPage* getSelectFolderKeyUserWizardPage() const;
    CreateFolderKeyConfirmationWizardPage* getCreateFolderKeyConfirmationWizardPage() const;

private:
    // Stored before any page is built: the user page asks for the id while
    // it is built.
    unsigned int const m_folderId;
    QString const m_folderName;

    CreateFolderKeyIntroductionWizardPage* const m_createFolderKeyIntroductionWizardPage;
    SelectFolderKeyPermissionsWizardPage* const m_selectFolderKeyPermissionsWizardPage;
    SelectFolderKeyUserWizardPage* const m_selectFolderKeyUserWizardPage;
    CreateFolderKeyConfirmationWizardPage* const m_createFolderKeyConfirmationWizardPage;
};

#endif
