#ifndef QUORVANE_CLIENT_WIZARD_SELECTACTIVEDAYSWIZARDPAGE_H
#define QUORVANE_CLIENT_WIZARD_SELECTACTIVEDAYSWIZARDPAGE_H

#include "wizard/activeperiodwizardpage.h"

// The days of the week on which a new key is active: the fields "sunday" to
// "saturday", all checked at first. The page lists Monday first and Sunday
// last, although Sunday has the lowest bit of the days in a key.
class SelectActiveDaysWizardPage : public ActivePeriodWizardPage
{
    Q_OBJECT

public:
    explicit SelectActiveDaysWizardPage(QWidget* parent);
};

#endif
