#include "wizard/selectfolderkeypermissionswizardpage.h"

#include <QCheckBox>
#include <QVBoxLayout>

SelectFolderKeyPermissionsWizardPage::SelectFolderKeyPermissionsWizardPage(QWidget* parent)
    : CheckBoxWizardPage(parent,
                         QWizardPage::tr("SelectFolderKeyPermissionsWizardPageTitle"),
                         QWizardPage::tr("SelectFolderKeyPermissionsWizardPageSubTitle"),
                         ":icons/32x32/checkbox.png")
{
    QVBoxLayout* const layout = new QVBoxLayout;
    QList<QCheckBox*> const checkBoxes =
        addCheckBoxes({{tr("PermissionViewFolderContents"), "permissionViewFolderContents"},
                       {tr("PermissionSearchFolderContents"), "permissionSearchFolderContents"}},
                      layout);
    setLayout(layout);
    checkBoxes.at(0)->setChecked(true);
    checkBoxes.at(1)->setChecked(false);
}
