#ifndef QUORVANE_CLIENT_WIZARD_SELECTEXPIRATIONDATEWIZARDPAGE_H
#define QUORVANE_CLIENT_WIZARD_SELECTEXPIRATIONDATEWIZARDPAGE_H

#include <QWizardPage>

class QCalendarWidget;

// The day on which a key expires: one of twelve periods counted from today,
// or any later day picked on the calendar. Today is the UTC date, the date
// the key validator judges expiry by, so the earliest day offered is never
// already past in UTC. Field "expirationDateCalendar" (QDate): the
// calendar's selected date.
class SelectExpirationDateWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit SelectExpirationDateWizardPage(QWidget* parent);

    // The choice survives going Back.
    void cleanupPage() override;

public slots:
    // Each preset, when checked, makes the calendar read-only and selects
    // today plus its period.
    void toggleOneWeekExpirationDate(bool state);
    void toggleTwoWeeksExpirationDate(bool state);
    void toggleOneMonthExpirationDate(bool state);
    void toggleThreeMonthsExpirationDate(bool state);
    void toggleSixMonthsExpirationDate(bool state);
    void toggleNineMonthsExpirationDate(bool state);
    void toggleOneYearExpirationDate(bool state);
    void toggleTwoYearsExpirationDate(bool state);
    void toggleThreeYearsExpirationDate(bool state);
    void toggleFourYearsExpirationDate(bool state);
    void toggleFiveYearsExpirationDate(bool state);
    void toggleTenYearsExpirationDate(bool state);
    // When checked, lets the user click one day from tomorrow on.
    void toggleSelectExpirationDate(bool state);

private:
    void initializeLayout();

    QCalendarWidget* const m_calendar;
};

#endif
