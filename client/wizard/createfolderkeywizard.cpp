/*
 * Collects the choices for access to one folder and produces a key for each selected user. The
 * folder's id and name come from the opener, everything else from the fields of the pages. The
 * confirmation page calls folderKey() for its summary, and folderKeys() starts from the same
 * method, so the summary and the final keys follow the same rules.
 */
#include "wizard/createfolderkeywizard.h"

#include "wizard/createfolderkeyconfirmationwizardpage.h"
#include "wizard/createfolderkeyintroductionwizardpage.h"
#include "wizard/keychoices.h"
#include "wizard/selectfolderkeypermissionswizardpage.h"
#include "wizard/selectfolderkeyuserwizardpage.h"

#include "core/proxy/folderkeyreader.h"
#include "core/proxy/folderkeywriter.h"

CreateFolderKeyWizard::CreateFolderKeyWizard(unsigned int folderId, QString const& folderName, QWidget* parent)
    : CreateKeyWizard(QWizard::tr("CreateFolderKeyWizardTitle"), ":icons/32x32/folder_key.png", parent)
    , m_folderId(folderId)
    , m_folderName(folderName)
    , m_createFolderKeyIntroductionWizardPage(new CreateFolderKeyIntroductionWizardPage(this))
    , m_selectFolderKeyPermissionsWizardPage(new SelectFolderKeyPermissionsWizardPage(this))
    , m_selectFolderKeyUserWizardPage(new SelectFolderKeyUserWizardPage(this))
    , m_createFolderKeyConfirmationWizardPage(new CreateFolderKeyConfirmationWizardPage(this))
{
    // The confirmation page must stay last: it summarises what the earlier pages chose, and
    // QWizard offers Finish on the final page.
    addPage(m_createFolderKeyIntroductionWizardPage);
    addPage(m_selectFolderKeyPermissionsWizardPage);
    addConditionPages();
    addPage(m_selectFolderKeyUserWizardPage);
    addPage(m_createFolderKeyConfirmationWizardPage);
}

CreateFolderKeyWizard::~CreateFolderKeyWizard() = default;

// Changes nothing in the wizard, so it can be called on every visit to the confirmation page. The
// passcode, if there is one, is hashed and encoded again each time.
FolderKey CreateFolderKeyWizard::folderKey() const
{
    FolderKey key;
    FolderKeyWriter writer(key);
    // Reading the choices asserts a valid expiration date, so the condition pages must have been
    // added before this runs.
    keychoices::WriteDescriptorChoices(keychoices::ReadDescriptorChoices(*this), writer);
    // Permissions are set here because the shared writing code leaves them out; it serves document
    // keys too, whose permissions differ.
    writer.setPermission(FolderKeyProxy::ViewFolderContents,
                         field(QStringLiteral("permissionViewFolderContents")).toBool());
    writer.setPermission(FolderKeyProxy::SearchFolderContents,
                         field(QStringLiteral("permissionSearchFolderContents")).toBool());
    return key;
}

QVector<FolderKey> CreateFolderKeyWizard::folderKeys() const
{
    // One template for every user, so that they share one encoded passcode.
    return keychoices::KeysForUsers<FolderKey, FolderKeyWriter, FolderKeyReader>(
        folderKey(), m_selectFolderKeyUserWizardPage->selectedItems(), [this](FolderKeyWriter& writer) {
            // The template names no folder, so each key receives it here, just before
            // KeysForUsers() fills in the user.
            writer.setFolderId(m_folderId);
            writer.setFolderName(m_folderName.toStdString());
        });
}

unsigned int CreateFolderKeyWizard::getFolderId() const
{
    return m_folderId;
}

QString CreateFolderKeyWizard::getFolderName() const
{
    return m_folderName;
}

CreateFolderKeyIntroductionWizardPage* CreateFolderKeyWizard::getCreateFolderKeyIntroductionWizardPage() const
{
    return m_createFolderKeyIntroductionWizardPage;
}

SelectFolderKeyPermissionsWizardPage* CreateFolderKeyWizard::getSelectFolderKeyPermissionsWizardPage() const
{
    return m_selectFolderKeyPermissionsWizardPage;
}

SelectFolderKeyUserWizardPage* CreateFolderKeyWizard::getSelectFolderKeyUserWizardPage() const
{
    return m_selectFolderKeyUserWizardPage;
}

CreateFolderKeyConfirmationWizardPage* CreateFolderKeyWizard::getCreateFolderKeyConfirmationWizardPage() const
{
    return m_createFolderKeyConfirmationWizardPage;
}
