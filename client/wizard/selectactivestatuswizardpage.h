#ifndef QUORVANE_CLIENT_WIZARD_SELECTACTIVESTATUSWIZARDPAGE_H
#define QUORVANE_CLIENT_WIZARD_SELECTACTIVESTATUSWIZARDPAGE_H

#include "wizard/checkboxwizardpage.h"

// Whether a new key is active at all: the field "active", checked at first.
// The logo plays or stops with the check box.
class SelectActiveStatusWizardPage : public CheckBoxWizardPage
{
    Q_OBJECT

public:
    explicit SelectActiveStatusWizardPage(QWidget* parent);

private slots:
    void toggleActiveStatus(int state);
};

#endif
