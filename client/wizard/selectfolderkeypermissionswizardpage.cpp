/*
 * Builds two check boxes bound to wizard fields and sets their first state.
 */
#include "wizard/selectfolderkeypermissionswizardpage.h"

#include <QCheckBox>

SelectFolderKeyPermissionsWizardPage::SelectFolderKeyPermissionsWizardPage(QWidget* parent)
    : CheckBoxWizardPage(parent,
                         QWizardPage::tr("SelectFolderKeyPermissionsWizardPageTitle"),
                         QWizardPage::tr("SelectFolderKeyPermissionsWizardPageSubTitle"),
                         ":icons/32x32/checkbox.png")
{
    QList<QCheckBox*> const checkBoxes =
        layOutCheckBoxes({{tr("PermissionViewFolderContents"), "permissionViewFolderContents"},
                          {tr("PermissionSearchFolderContents"), "permissionSearchFolderContents"}});
    // The indexes follow the order of the pairs given to layOutCheckBoxes, so reordering the pairs
    // means reordering these defaults.
    checkBoxes.at(0)->setChecked(true);
    checkBoxes.at(1)->setChecked(false);
}
