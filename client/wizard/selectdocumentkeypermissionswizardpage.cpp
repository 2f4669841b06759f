#include "wizard/selectdocumentkeypermissionswizardpage.h"

#include <QCheckBox>
#include <QVBoxLayout>

SelectDocumentKeyPermissionsWizardPage::SelectDocumentKeyPermissionsWizardPage(QWidget* parent)
    : CheckBoxWizardPage(parent,
                         QWizardPage::tr("SelectDocumentKeyPermissionsWizardPageTitle"),
                         QWizardPage::tr("SelectDocumentKeyPermissionsWizardPageSubTitle"),
                         ":icons/32x32/checkbox.png")
{
    QVBoxLayout* const layout = new QVBoxLayout;
    QList<QCheckBox*> const checkBoxes = addCheckBoxes(
        {{QObject::tr("PermissionViewDocumentContents"), "permissionViewDocumentContents"},
         {QObject::tr("PermissionUpdateDocument"), "permissionUpdateDocument"},
         {QObject::tr("PermissionCopyDocumentContentsFromClipboard"), "permissionCopyDocumentContentsFromClipboard"},
         {QObject::tr("PermissionCopyDocumentContentsToClipboard"), "permissionCopyDocumentContentsToClipboard"},
         {QObject::tr("PermissionExportDocumentContentsToTextFile"), "permissionExportDocumentContentsToTextFile"},
         {QObject::tr("PermissionExportDocumentContentsToPdfFile"), "permissionExportDocumentContentsToPdfFile"},
         {QObject::tr("PermissionPrintDocumentContents"), "permissionPrintDocumentContents"},
         {QObject::tr("PermissionSearchDocumentContents"), "permissionSearchDocumentContents"}},
        layout);
    setLayout(layout);
    checkBoxes.first()->setChecked(true);
}
