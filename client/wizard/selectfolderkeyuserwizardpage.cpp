/*
 * Reads the folder id from the parent wizard and hands it, with the folder key table and column
 * names, to the base page's setup.
 */
#include "wizard/selectfolderkeyuserwizardpage.h"

#include "wizard/createfolderkeywizard.h"

#include "gui/log/logger.h"

SelectFolderKeyUserWizardPage::SelectFolderKeyUserWizardPage(QWidget* parent)
    : KeyUserWizardPage(parent,
                        QWizardPage::tr("SelectFolderKeyUserWizardPageTitle"),
                        QWizardPage::tr("SelectFolderKeyUserWizardPageSubTitle"))
{
    CreateFolderKeyWizard const* const createFolderKeyWizard = qobject_cast<CreateFolderKeyWizard*>(parent);
    QUORVANE_ASSERT(createFolderKeyWizard);
    // Zero is no folder id, so the wizard must already hold one.
    unsigned const folderId = createFolderKeyWizard->getFolderId();
    QUORVANE_ASSERT(folderId);
    initializeWidgets({"folder_key_user_id", "vesk_folder_key", "folder_key_folder_id"}, folderId);
}
