#include "wizard/selectexpirationdatewizardpage.h"

#include "core/proxy/keyclock.h"

#include "keypagetesting.h"

#include <QCalendarWidget>
#include <QRadioButton>
#include <QTableView>
#include <QTranslator>
#include <QtTest>

#include <boost/date_time/posix_time/posix_time.hpp>

using keypagetesting::Click;
using keypagetesting::PageInWizard;

namespace {

// The presets in the order they are listed, with the texts they show.
char const* const PresetTexts[] = {"1 Week",  "2 Weeks", "1 Month", "3 Months", "6 Months", "9 Months", "1 Year",
                                   "2 Years", "3 Years", "4 Years", "5 Years",  "10 Years", "Select"};
int const OneWeek = 0;
int const OneMonth = 2;
int const OneYear = 6;
int const TenYears = 11;
int const Select = 12;

// Sets the keys' clock to the UTC moment, "yyyy-MM-dd HH:mm:ss".
void SetUtcNow(char const* moment)
{
    KeyClock::setUniversalTime(boost::posix_time::time_from_string(moment));
}

} // namespace

// The expiration date page in a wizard: its presets counted from the UTC
// date of the keys' clock (the tests run in New York, where the local date
// is a day behind in the evening UTC), the calendar that only "Select"
// makes clickable, and the choice kept over Back.
class TestExpirationPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(keypagetesting::InstallEnglishUnderArabicLocale(m_translator)); }
    void init() { SetUtcNow("2024-03-05 02:30:00"); }
    void cleanup();
    void cleanupTestCase() { KeyClock::useSystemClock(); }

    void defaultIsOneYearFromTheUtcDate();
    void presetCountsFromTheUtcDate_data();
    void presetCountsFromTheUtcDate();
    void selectLetsTheUserPickFromTomorrowOn();
    void presetAfterSelectMakesTheCalendarReadOnly();
    void choiceSurvivesGoingBack();

private:
    void open();
    QRadioButton* radio(int index) const { return m_page->child<QRadioButton>(index); }
    QCalendarWidget* calendar() const { return m_page->child<QCalendarWidget>(0); }
    QDate chosen() const { return m_page->field("expirationDateCalendar").toDate(); }
    // Arrow keys on the calendar's grid, as a user moves the selected day.
    void pressOnCalendar(Qt::Key key, int times) const;

    QTranslator m_translator;
    std::unique_ptr<PageInWizard<SelectExpirationDateWizardPage>> m_page;
};

void TestExpirationPage::open()
{
    m_page = std::make_unique<PageInWizard<SelectExpirationDateWizardPage>>();
    QVERIFY(m_page->exposed());
}

void TestExpirationPage::cleanup()
{
    m_page.reset();
}

void TestExpirationPage::pressOnCalendar(Qt::Key key, int times) const
{
    QTableView* const grid = calendar()->findChild<QTableView*>();
    QVERIFY(grid);
    grid->setFocus();
    for (int press = 0; press < times; ++press) {
        QTest::keyClick(grid, key);
    }
}

void TestExpirationPage::defaultIsOneYearFromTheUtcDate()
{
    // 21:30 on 4 March in New York.
    open();
    QCOMPARE(m_page->page()->title(), QString("Select Expiration Date"));
    QCOMPARE(m_page->page()->subTitle(), QString("Please select the expiration date of this key."));
    QStringList texts;
    for (QRadioButton const* const button : m_page->page()->findChildren<QRadioButton*>()) {
        texts << button->text();
    }
    QCOMPARE(texts, QStringList(std::begin(PresetTexts), std::end(PresetTexts)));
    for (int index = 0; index <= Select; ++index) {
        QCOMPARE(radio(index)->isChecked(), index == OneYear);
    }
    QCOMPARE(m_page->field("expirationDateCalendar").type(), QVariant::Date);
    QCOMPARE(chosen(), QDate(2025, 3, 5));
    QCOMPARE(calendar()->minimumDate(), QDate(2024, 3, 6));
    QCOMPARE(calendar()->selectionMode(), QCalendarWidget::NoSelection);
    QVERIFY(calendar()->isGridVisible());
    QCOMPARE(calendar()->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);

    // Read-only: the arrow keys move nothing.
    pressOnCalendar(Qt::Key_Right, 2);
    QCOMPARE(chosen(), QDate(2025, 3, 5));
}

void TestExpirationPage::presetCountsFromTheUtcDate_data()
{
    QTest::addColumn<QString>("utcNow");
    QTest::addColumn<int>("preset");
    QTest::addColumn<QDate>("expected");
    // New York is still on 4 March at this moment; the key validator is not.
    QTest::newRow("1 week") << "2024-03-05 02:30:00" << OneWeek << QDate(2024, 3, 12);
    QTest::newRow("2 weeks") << "2024-03-05 02:30:00" << 1 << QDate(2024, 3, 19);
    QTest::newRow("3 months") << "2024-03-05 02:30:00" << 3 << QDate(2024, 6, 5);
    QTest::newRow("6 months") << "2024-03-05 02:30:00" << 4 << QDate(2024, 9, 5);
    QTest::newRow("9 months") << "2024-03-05 02:30:00" << 5 << QDate(2024, 12, 5);
    QTest::newRow("2 years") << "2024-03-05 02:30:00" << 7 << QDate(2026, 3, 5);
    QTest::newRow("3 years") << "2024-03-05 02:30:00" << 8 << QDate(2027, 3, 5);
    QTest::newRow("4 years") << "2024-03-05 02:30:00" << 9 << QDate(2028, 3, 5);
    QTest::newRow("5 years") << "2024-03-05 02:30:00" << 10 << QDate(2029, 3, 5);
    QTest::newRow("10 years") << "2024-03-05 02:30:00" << TenYears << QDate(2034, 3, 5);
    QTest::newRow("31 January + 1 month: end of February") << "2024-01-31 12:00:00" << OneMonth << QDate(2024, 2, 29);
    QTest::newRow("31 January + 1 month, common year") << "2023-01-31 12:00:00" << OneMonth << QDate(2023, 2, 28);
    QTest::newRow("29 February + 1 year: 28 February") << "2024-02-29 12:00:00" << OneYear << QDate(2025, 2, 28);
    QTest::newRow("New Year's Eve + 1 week") << "2024-12-31 23:59:59" << OneWeek << QDate(2025, 1, 7);
}

void TestExpirationPage::presetCountsFromTheUtcDate()
{
    QFETCH(QString, utcNow);
    QFETCH(int, preset);
    SetUtcNow(utcNow.toLatin1().constData());
    open();
    // A preset counts from the moment it is checked, not from the page's.
    Click(radio(Select));
    Click(radio(preset));
    QVERIFY(radio(preset)->isChecked());
    QTEST(chosen(), "expected");
    QCOMPARE(calendar()->selectionMode(), QCalendarWidget::NoSelection);
}

void TestExpirationPage::selectLetsTheUserPickFromTomorrowOn()
{
    open();
    Click(radio(OneWeek));
    QCOMPARE(chosen(), QDate(2024, 3, 12));
    Click(radio(Select));
    QCOMPARE(calendar()->selectionMode(), QCalendarWidget::SingleSelection);
    // The preset's day stays selected until the user picks another.
    QCOMPARE(chosen(), QDate(2024, 3, 12));
    pressOnCalendar(Qt::Key_Right, 3);
    QCOMPARE(chosen(), QDate(2024, 3, 15));
    // Today (5 March, UTC) and earlier cannot be picked.
    pressOnCalendar(Qt::Key_Left, 20);
    QCOMPARE(chosen(), QDate(2024, 3, 6));
}

void TestExpirationPage::presetAfterSelectMakesTheCalendarReadOnly()
{
    open();
    Click(radio(Select));
    pressOnCalendar(Qt::Key_Down, 1);
    QCOMPARE(chosen(), QDate(2025, 3, 12));
    Click(radio(TenYears));
    QCOMPARE(calendar()->selectionMode(), QCalendarWidget::NoSelection);
    QCOMPARE(chosen(), QDate(2034, 3, 5));
    pressOnCalendar(Qt::Key_Right, 1);
    QCOMPARE(chosen(), QDate(2034, 3, 5));
}

void TestExpirationPage::choiceSurvivesGoingBack()
{
    open();
    Click(radio(Select));
    pressOnCalendar(Qt::Key_Right, 4);
    QCOMPARE(chosen(), QDate(2025, 3, 9));
    m_page->leaveAndReturn();
    QVERIFY(radio(Select)->isChecked());
    QCOMPARE(chosen(), QDate(2025, 3, 9));
    QCOMPARE(calendar()->selectionMode(), QCalendarWidget::SingleSelection);
}

QTEST_MAIN(TestExpirationPage)
#include "tst_expirationpage.moc"
