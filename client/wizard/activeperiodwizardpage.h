#ifndef QUORVANE_CLIENT_WIZARD_ACTIVEPERIODWIZARDPAGE_H
#define QUORVANE_CLIENT_WIZARD_ACTIVEPERIODWIZARDPAGE_H

#include "wizard/checkboxwizardpage.h"

class QGroupBox;

// The periods of a calendar in which a new key is active (months of the
// year, days of the week): one check box per period inside a checkable
// group box, all checked at first. Unchecking the group clears (and, as any
// unchecked group box does, disables) every period; checking it again
// checks them all, whatever was chosen before.
class ActivePeriodWizardPage : public CheckBoxWizardPage
{
    Q_OBJECT

protected:
    ActivePeriodWizardPage(QWidget* parent,
                           QString const& title,
                           QString const& subTitle,
                           QString const& logo,
                           QString const& groupTitle,
                           QVector<Choice> const& periods);

private slots:
    void toggleCheckBoxes(bool state);

private:
    QGroupBox* const m_groupBox;
    QList<QCheckBox*> m_checkBoxes;
};

#endif
