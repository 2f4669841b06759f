/*
 * Offers the permissions of a document key as check boxes, each registered under an untranslated
 * field name, and grants only viewing from the start.
 */
#include "wizard/selectdocumentkeypermissionswizardpage.h"

#include <QCheckBox>

SelectDocumentKeyPermissionsWizardPage::SelectDocumentKeyPermissionsWizardPage(QWidget* parent)
    : CheckBoxWizardPage(parent,
                         QWizardPage::tr("SelectDocumentKeyPermissionsWizardPageTitle"),
                         QWizardPage::tr("SelectDocumentKeyPermissionsWizardPageSubTitle"),
                         ":icons/32x32/checkbox.png")
{
    // Field names are what other code looks up, so they must not change with the language or be
    // altered on one side alone.
    QList<QCheckBox*> const checkBoxes = layOutCheckBoxes(
        {{QObject::tr("PermissionViewDocumentContents"), "permissionViewDocumentContents"},
         {QObject::tr("PermissionUpdateDocument"), "permissionUpdateDocument"},
         {QObject::tr("PermissionCopyDocumentContentsFromClipboard"), "permissionCopyDocumentContentsFromClipboard"},
         {QObject::tr("PermissionCopyDocumentContentsToClipboard"), "permissionCopyDocumentContentsToClipboard"},
         {QObject::tr("PermissionExportDocumentContentsToTextFile"), "permissionExportDocumentContentsToTextFile"},
         {QObject::tr("PermissionExportDocumentContentsToPdfFile"), "permissionExportDocumentContentsToPdfFile"},
         {QObject::tr("PermissionPrintDocumentContents"), "permissionPrintDocumentContents"},
         {QObject::tr("PermissionSearchDocumentContents"), "permissionSearchDocumentContents"}});
    // Picks the view permission by position. Another pair placed before it in the list would be
    // checked in its stead.
    checkBoxes.first()->setChecked(true);
}
