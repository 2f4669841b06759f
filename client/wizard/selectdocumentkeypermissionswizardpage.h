#ifndef QUORVANE_CLIENT_WIZARD_SELECTDOCUMENTKEYPERMISSIONSWIZARDPAGE_H
#define QUORVANE_CLIENT_WIZARD_SELECTDOCUMENTKEYPERMISSIONSWIZARDPAGE_H

#include "wizard/checkboxwizardpage.h"

// What a new document key lets its holder do: one bool field per document
// permission ("permissionViewDocumentContents", "permissionUpdateDocument",
// "permissionCopyDocumentContentsFromClipboard",
// "permissionCopyDocumentContentsToClipboard",
// "permissionExportDocumentContentsToTextFile",
// "permissionExportDocumentContentsToPdfFile",
// "permissionPrintDocumentContents", "permissionSearchDocumentContents"),
// only viewing allowed at first. Complete with any choice, none included.
class SelectDocumentKeyPermissionsWizardPage : public CheckBoxWizardPage
{
    Q_OBJECT

public:
    explicit SelectDocumentKeyPermissionsWizardPage(QWidget* parent);
};

#endif
