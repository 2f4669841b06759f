/*
 * Reads the document id from the parent wizard and hands it, with the document key table and
 * column names, to the base page's setup.
 */
#include "wizard/selectdocumentkeyuserwizardpage.h"

#include "wizard/createdocumentkeywizard.h"

#include "gui/log/logger.h"

SelectDocumentKeyUserWizardPage::SelectDocumentKeyUserWizardPage(QWidget* parent)
    : KeyUserWizardPage(parent,
                        QWizardPage::tr("SelectDocumentKeyUserWizardPageTitle"),
                        QWizardPage::tr("SelectDocumentKeyUserWizardPageSubTitle"))
{
    CreateDocumentKeyWizard const* const createDocumentKeyWizard = qobject_cast<CreateDocumentKeyWizard*>(parent);
    QUORVANE_ASSERT(createDocumentKeyWizard);
    // Zero is no document id, so the wizard must hold one before this page is built.
    unsigned const documentId = createDocumentKeyWizard->getDocumentId();
    QUORVANE_ASSERT(documentId);
    initializeWidgets({"document_key_user_id", "vesk_document_key", "document_key_document_id"}, documentId);
}
