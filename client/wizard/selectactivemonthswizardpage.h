#ifndef QUORVANE_CLIENT_WIZARD_SELECTACTIVEMONTHSWIZARDPAGE_H
#define QUORVANE_CLIENT_WIZARD_SELECTACTIVEMONTHSWIZARDPAGE_H

#include "wizard/activeperiodwizardpage.h"

// The months in which a new key is active: the fields "january" to
// "december", in calendar order, all checked at first.
class SelectActiveMonthsWizardPage : public ActivePeriodWizardPage
{
    Q_OBJECT

public:
    explicit SelectActiveMonthsWizardPage(QWidget* parent);
};

#endif
