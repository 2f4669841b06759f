#ifndef QUORVANE_CLIENT_WIZARD_SELECTFOLDERKEYUSERWIZARDPAGE_H
#define QUORVANE_CLIENT_WIZARD_SELECTFOLDERKEYUSERWIZARDPAGE_H

#include "wizard/keyuserwizardpage.h"

// The users of the create-folder-key wizard: the parent must be the
// CreateFolderKeyWizard, already holding its folder id.
class SelectFolderKeyUserWizardPage : public KeyUserWizardPage
{
    Q_OBJECT

public:
    explicit SelectFolderKeyUserWizardPage(QWidget* parent);
};

#endif
