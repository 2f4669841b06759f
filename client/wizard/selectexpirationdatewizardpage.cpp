/*
 * Offers twelve preset periods and a free choice as radio buttons beside one calendar, whose
 * selected date is the result. initializeLayout makes a button from each row of Presets and
 * connects it to the row's slot; the slot passes a fixed index to SelectPreset, which reads the
 * period from that row. SelectPreset moves the calendar and locks it against clicks, and the slot
 * of the free choice unlocks it. Table order and slot indexes must therefore agree.
 */
#include "wizard/selectexpirationdatewizardpage.h"

#include "wizard/keychoices.h"

#include <QCalendarWidget>
#include <QDate>
#include <QHBoxLayout>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWizard>

#include <iterator>
#include <utility>
#include <vector>

namespace {

// A period counted from today. Months and years are added on the calendar,
// landing on the month's last day when the target month is shorter.
struct Period
{
    int days;
    int months;
    int years;
};

// One radio button's data. The label is a translation key, only marked here and looked up by
// QWizardPage::tr when the button is made.
struct Preset
{
    char const* label;
    Period period;
    void (SelectExpirationDateWizardPage::*toggled)(bool);
};

using ExpirationPage = SelectExpirationDateWizardPage;

// The presets in the order they are listed; the one at DefaultPreset starts
// checked.
const Preset Presets[] = {
    {QT_TRANSLATE_NOOP("QWizardPage", "OneWeekExpirationDate"),
     {7, 0, 0},
     &ExpirationPage::toggleOneWeekExpirationDate},
    {QT_TRANSLATE_NOOP("QWizardPage", "TwoWeeksExpirationDate"),
     {14, 0, 0},
     &ExpirationPage::toggleTwoWeeksExpirationDate},
    {QT_TRANSLATE_NOOP("QWizardPage", "OneMonthExpirationDate"),
     {0, 1, 0},
     &ExpirationPage::toggleOneMonthExpirationDate},
    {QT_TRANSLATE_NOOP("QWizardPage", "ThreeMonthsExpirationDate"),
     {0, 3, 0},
     &ExpirationPage::toggleThreeMonthsExpirationDate},
    {QT_TRANSLATE_NOOP("QWizardPage", "SixMonthsExpirationDate"),
     {0, 6, 0},
     &ExpirationPage::toggleSixMonthsExpirationDate},
    {QT_TRANSLATE_NOOP("QWizardPage", "NineMonthsExpirationDate"),
     {0, 9, 0},
     &ExpirationPage::toggleNineMonthsExpirationDate},
    {QT_TRANSLATE_NOOP("QWizardPage", "OneYearExpirationDate"),
     {0, 0, 1},
     &ExpirationPage::toggleOneYearExpirationDate},
    {QT_TRANSLATE_NOOP("QWizardPage", "TwoYearsExpirationDate"),
     {0, 0, 2},
     &ExpirationPage::toggleTwoYearsExpirationDate},
    {QT_TRANSLATE_NOOP("QWizardPage", "ThreeYearsExpirationDate"),
     {0, 0, 3},
     &ExpirationPage::toggleThreeYearsExpirationDate},
    {QT_TRANSLATE_NOOP("QWizardPage", "FourYearsExpirationDate"),
     {0, 0, 4},
     &ExpirationPage::toggleFourYearsExpirationDate},
    {QT_TRANSLATE_NOOP("QWizardPage", "FiveYearsExpirationDate"),
     {0, 0, 5},
     &ExpirationPage::toggleFiveYearsExpirationDate},
    {QT_TRANSLATE_NOOP("QWizardPage", "TenYearsExpirationDate"),
     {0, 0, 10},
     &ExpirationPage::toggleTenYearsExpirationDate},
};

// Zero-based, so 6 is the seventh row, one year. The constructor uses it for the calendar and
// initializeLayout for the checked button, which keeps the two in step.
const std::size_t DefaultPreset = 6;

QDate FromToday(Period const& period)
{
    // Each preset sets one unit and leaves the others zero, so the order of the additions does not
    // matter. From 31 January 2025, one month gives 28 February 2025; from 29 February 2024, one
    // year gives 28 February 2025.
    return keychoices::Today().addDays(period.days).addMonths(period.months).addYears(period.years);
}

// Shows the period's day on the calendar, which the user cannot change.
void SelectPreset(QCalendarWidget& calendar, bool state, std::size_t preset)
{
    // A switch between buttons fires toggled twice, with false for the button losing the check and
    // true for the one gaining it; only the latter may move the calendar.
    if (!state) {
        return;
    }
    // NoSelection stops the user's clicks only; setSelectedDate still works from code.
    calendar.setSelectionMode(QCalendarWidget::NoSelection);
    calendar.setSelectedDate(FromToday(Presets[preset].period));
}

} // namespace

SelectExpirationDateWizardPage::SelectExpirationDateWizardPage(QWidget* parent)
    : QWizardPage(parent)
    , m_calendar(new QCalendarWidget)
{
    setTitle(QWizardPage::tr("SelectExpirationDateWizardPageTitle"));
    setSubTitle(QWizardPage::tr("SelectExpirationDateWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(":icons/32x32/hourglass.png"));

    m_calendar->setGridVisible(true);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Tomorrow is the first selectable day. The shortest preset, seven days, lies inside this
    // limit, so no preset is clamped to it.
    m_calendar->setMinimumDate(keychoices::Today().addDays(1));
    initializeLayout();
    registerField("expirationDateCalendar", m_calendar, "selectedDate");
    // Called directly, because the default button was checked before its slot was connected.
    SelectPreset(*m_calendar, true, DefaultPreset);
}

void SelectExpirationDateWizardPage::initializeLayout()
{
    QVBoxLayout* const radioColumn = new QVBoxLayout;
    std::vector<std::pair<QRadioButton*, void (ExpirationPage::*)(bool)>> radios;
    for (std::size_t index = 0; index < std::size(Presets); ++index) {
        QRadioButton* const radio = new QRadioButton(QWizardPage::tr(Presets[index].label));
        radio->setChecked(index == DefaultPreset);
        radioColumn->addWidget(radio);
        radios.emplace_back(radio, Presets[index].toggled);
    }
    QRadioButton* const selectRadio = new QRadioButton(QWizardPage::tr("SelectExpirationDate"));
    radioColumn->addWidget(selectRadio);
    // No table row stands behind this button: it has no period.
    radios.emplace_back(selectRadio, &ExpirationPage::toggleSelectExpirationDate);

    QVBoxLayout* const calendarColumn = new QVBoxLayout;
    calendarColumn->addWidget(m_calendar);
    QHBoxLayout* const layout = new QHBoxLayout;
    layout->addLayout(radioColumn);
    layout->addLayout(calendarColumn);
    setLayout(layout);

    // Connected after the default is checked, so that checking it calls no
    // slot.
    for (auto const& [radio, toggled] : radios) {
        connect(radio, &QRadioButton::toggled, this, toggled);
    }
}

void SelectExpirationDateWizardPage::cleanupPage()
{
}

void SelectExpirationDateWizardPage::toggleOneWeekExpirationDate(bool state)
{
    // The index is the row in Presets, here {7, 0, 0}; inserting or moving a row means renumbering
    // these slots.
    SelectPreset(*m_calendar, state, 0);
}

void SelectExpirationDateWizardPage::toggleTwoWeeksExpirationDate(bool state)
{
    SelectPreset(*m_calendar, state, 1);
}

void SelectExpirationDateWizardPage::toggleOneMonthExpirationDate(bool state)
{
    SelectPreset(*m_calendar, state, 2);
}

void SelectExpirationDateWizardPage::toggleThreeMonthsExpirationDate(bool state)
{
    SelectPreset(*m_calendar, state, 3);
}

void SelectExpirationDateWizardPage::toggleSixMonthsExpirationDate(bool state)
{
    SelectPreset(*m_calendar, state, 4);
}

void SelectExpirationDateWizardPage::toggleNineMonthsExpirationDate(bool state)
{
    SelectPreset(*m_calendar, state, 5);
}

void SelectExpirationDateWizardPage::toggleOneYearExpirationDate(bool state)
{
    SelectPreset(*m_calendar, state, 6);
}

void SelectExpirationDateWizardPage::toggleTwoYearsExpirationDate(bool state)
{
    SelectPreset(*m_calendar, state, 7);
}

void SelectExpirationDateWizardPage::toggleThreeYearsExpirationDate(bool state)
{
    SelectPreset(*m_calendar, state, 8);
}

void SelectExpirationDateWizardPage::toggleFourYearsExpirationDate(bool state)
{
    SelectPreset(*m_calendar, state, 9);
}

void SelectExpirationDateWizardPage::toggleFiveYearsExpirationDate(bool state)
{
    SelectPreset(*m_calendar, state, 10);
}

void SelectExpirationDateWizardPage::toggleTenYearsExpirationDate(bool state)
{
    // Row 11 is the last of the twelve; a larger index would read past the table.
    SelectPreset(*m_calendar, state, 11);
}

void SelectExpirationDateWizardPage::toggleSelectExpirationDate(bool state)
{
    // Only the mode changes, so the date selected before stays as the starting point. Unchecking
    // needs no work, since the preset that takes over locks the calendar again.
    if (state) {
        m_calendar->setSelectionMode(QCalendarWidget::SingleSelection);
    }
}
