/*
 * Decides whether the chosen document may be restored into a folder and records the answer in the
 * wizard's properties. The checks run in order: name clash, home folder, then existence of the
 * folder. Since the properties are cleared first, each refusal after that leaves no earlier choice
 * behind.
 */
#include "wizard/restoredestination.h"

#include "wizard/restoredocumentwizard.h"

#include "gui/dialog/lookupfailure.h"

#include <QMessageBox>
#include <QVariant>
#include <QWizardPage>

#include <optional>

namespace {

void WarnDocumentOfSameName(QWizardPage* page)
{
    QMessageBox::warning(page, QWizardPage::tr("RestoreDocumentSelectFolderWizardPageTitle"),
                         RestoreDocumentWizard::tr("FolderIsParentOfDocumentWithNameOfDocumentToBeRestored"),
                         QMessageBox::Ok);
}

} // namespace

bool AcceptRestoreDestination(QWizardPage* page, QWizard* pageWizard, unsigned folderId)
{
    RestoreDocumentWizard* const wizard = RestoreWizardOf(pageWizard);
    if (!wizard) {
        return false;
    }
    wizard->setProperty("documentFolderId", 0u);
    wizard->setProperty("documentFolderName", QString());

    // Three outcomes: no value means the look-up failed, true means the name is taken, false means
    // it is free. The first must be tested before the value is read.
    const std::optional<bool> nameTaken = RestoreDocumentWizard::IsFolderParentOfDocument(
        folderId, wizard->property("documentName").toString().toUtf8().toStdString());
    if (!nameTaken) {
        WarnFailedLookUp(page);
        return false;
    }
    if (*nameTaken) {
        WarnDocumentOfSameName(page);
        return false;
    }
    // Home needs no folder look-up: the cleared values, 0 and an empty name, already stand for it.
    if (folderId == 0) {
        return true;
    }
    const std::optional<Folder> folder = RestoreDocumentWizard::GetFolder(folderId);
    if (!folder) {
        WarnFailedLookUp(page);
        return false;
    }
    // A folder deleted since it was listed cannot take the document.
    if (folder->folder_id() == 0) {
        return false;
    }
    wizard->setProperty("documentFolderId", folder->folder_id());
    wizard->setProperty("documentFolderName", QString::fromStdString(folder->folder_name()));
    return true;
}
