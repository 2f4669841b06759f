#ifndef QUORVANE_CLIENT_WIZARD_SELECTDOCUMENTKEYUSERWIZARDPAGE_H
#define QUORVANE_CLIENT_WIZARD_SELECTDOCUMENTKEYUSERWIZARDPAGE_H

#include "wizard/keyuserwizardpage.h"

// The users of the create-document-key wizard: the parent must be the
// CreateDocumentKeyWizard, already holding its document id.
class SelectDocumentKeyUserWizardPage : public KeyUserWizardPage
{
    Q_OBJECT

public:
    explicit SelectDocumentKeyUserWizardPage(QWidget* parent);
};

#endif
