#ifndef QUORVANE_CLIENT_WIZARD_SELECTFOLDERKEYPERMISSIONSWIZARDPAGE_H
#define QUORVANE_CLIENT_WIZARD_SELECTFOLDERKEYPERMISSIONSWIZARDPAGE_H

#include "wizard/checkboxwizardpage.h"

// What a new folder key lets its holder do: the bool fields
// "permissionViewFolderContents" (checked at first) and
// "permissionSearchFolderContents" (clear). Complete with any choice.
class SelectFolderKeyPermissionsWizardPage : public CheckBoxWizardPage
{
    Q_OBJECT

public:
    explicit SelectFolderKeyPermissionsWizardPage(QWidget* parent);
};

#endif
