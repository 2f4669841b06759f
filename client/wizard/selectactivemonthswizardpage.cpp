/*
 * Supplies the shared active-period page with its texts, its icon and one pair of label and field
 * name for each month.
 */
#include "wizard/selectactivemonthswizardpage.h"

// The order of the pairs is calendar order. Labels go through translation, field names do not:
// code that reads a month by field name relies on the exact lower-case spelling, so a renamed
// field has to be renamed wherever it is read.
SelectActiveMonthsWizardPage::SelectActiveMonthsWizardPage(QWidget* parent)
    : ActivePeriodWizardPage(parent,
                             QWizardPage::tr("SelectActiveMonthsWizardPageTitle"),
                             QWizardPage::tr("SelectActiveMonthsWizardPageSubTitle"),
                             ":icons/32x32/calendar.png",
                             QWizardPage::tr("ActiveMonths"),
                             {{QObject::tr("January"), "january"},
                              {QObject::tr("February"), "february"},
                              {QObject::tr("March"), "march"},
                              {QObject::tr("April"), "april"},
                              {QObject::tr("May"), "may"},
                              {QObject::tr("June"), "june"},
                              {QObject::tr("July"), "july"},
                              {QObject::tr("August"), "august"},
                              {QObject::tr("September"), "september"},
                              {QObject::tr("October"), "october"},
                              {QObject::tr("November"), "november"},
                              {QObject::tr("December"), "december"}})
{
}
