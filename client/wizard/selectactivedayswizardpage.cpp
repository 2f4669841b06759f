/*
 * Supplies the shared active-period page with its texts, its icon and one pair of label and field
 * name for each weekday.
 */
#include "wizard/selectactivedayswizardpage.h"

// Only the label of a pair is translated. The second string is the field's name, which must stay
// the same in every language for look-ups by name to work.
SelectActiveDaysWizardPage::SelectActiveDaysWizardPage(QWidget* parent)
    : ActivePeriodWizardPage(parent,
                             QWizardPage::tr("SelectActiveDaysWizardPageTitle"),
                             QWizardPage::tr("SelectActiveDaysWizardPageSubTitle"),
                             ":icons/32x32/calendar_7.png",
                             QWizardPage::tr("ActiveDays"),
                             {{QObject::tr("Monday"), "monday"},
                              {QObject::tr("Tuesday"), "tuesday"},
                              {QObject::tr("Wednesday"), "wednesday"},
                              {QObject::tr("Thursday"), "thursday"},
                              {QObject::tr("Friday"), "friday"},
                              {QObject::tr("Saturday"), "saturday"},
                              {QObject::tr("Sunday"), "sunday"}})
{
}
