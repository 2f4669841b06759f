/*
 * Opens the active hours page in a real wizard, works its radio buttons, time editors, combo boxes
 * and filter group, and checks the wizard's fields and the model behind the table. init() sets the
 * default region and calls open() before each data row; a test that needs another default region
 * or locale sets it and calls open() again. Most tests then call restrict(), which brings up the
 * details, and read the table through shownColumn() or cellOf(). The time zone database is shared
 * by the whole process and must be loaded before the first page is built.
 */
#include "client/wizard/keypagetesting.h"

#include "core/lib/timezone.h"
#include "core/lib/timezonedatabase.h"
#include "resources/data/dataresources.h"
#include "resources/translations/translations.h"
#include "wizard/selectactivehourswizardpage.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTimeEdit>
#include <QTranslator>
#include <QtTest>

#include <set>

using namespace keypagetesting;

namespace {

// Set anew before each test, because the database keeps the default region that an earlier test
// chose.
char const* const DefaultRegion = "Europe/Paris";
// Must equal the number of regions in the compiled-in table. initTestCase() compares the two, and
// Qt Test runs no test function when that fails, so a changed table shows up there first.
int const RegionCount = 519;

// Columns of the reference table.
int const RegionColumn = 0;
// The header texts of this column and the next are "STZ" and "DTZ".
int const StandardColumn = 1;
int const DaylightSavingColumn = 2;
int const ActiveHoursColumn = 3;
int const DurationColumn = 4;

} // namespace

// The active hours page inside a wizard, with the compiled-in zone table:
// its fields and defaults, what the restricted choice shows, the rule that
// restricted hours begin before they end, and the reference table of
// every region with its filters.
class TestKeyPagesHours : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newPageIsUnrestrictedFromEightToFive();
    void defaultRegionIsSelected_data();
    void defaultRegionIsSelected();
    void restrictedHoursShowTimesRegionAndTable();
    void fromAndToNeverCross_data();
    void fromAndToNeverCross();
    void restrictedHoursMustBeginBeforeTheyEnd_data();
    void restrictedHoursMustBeginBeforeTheyEnd();
    void tableListsEveryRegionWithItsZone();
    void tableShowsThePeriodOnEveryClock_data();
    void tableShowsThePeriodOnEveryClock();
    void continentsAndAbbreviationsAreListedOnce();
    void filterByContinentKeepsItsRegions();
    void filterByAbbreviationKeepsRowsContainingIt();
    void uncheckedFilterShowsEveryRow();
    void choicesSurviveGoingBack();
    void textsStayInAsciiDigitsUnderArabicLocale();

private:
    void open();
    SelectActiveHoursWizardPage* page() const { return m_page; }
    QRadioButton* radio(QString const& text) const { return ButtonWith<QRadioButton>(text); }
    // The editors and combo boxes are told apart by their place among the page's children, so
    // creating them in another order changes which one is meant. The buddies checked in
    // restrictedHoursShowTimesRegionAndTable() confirm the places of both editors and of the
    // region box. value() gives null when there are too few.
    QTimeEdit* fromEdit() const { return m_page->findChildren<QTimeEdit*>().value(0); }
    QTimeEdit* toEdit() const { return m_page->findChildren<QTimeEdit*>().value(1); }
    QComboBox* regionBox() const { return m_page->findChildren<QComboBox*>().value(0); }
    QComboBox* continentBox() const { return m_page->findChildren<QComboBox*>().value(1); }
    QComboBox* abbreviationBox() const { return m_page->findChildren<QComboBox*>().value(2); }
    QGroupBox* filterGroup() const { return m_page->findChild<QGroupBox*>(); }
    QTableView* table() const { return m_page->findChild<QTableView*>(); }
    // The model as the view shows it: with a filter on, its rows are the ones that were kept, and
    // row numbers change with the filter.
    QAbstractItemModel* shown() const { return table()->model(); }
    QLabel* label(QString const& text) const;
    QTime fieldTime(QString const& name) const;
    void restrict();
    void chooseRegion(QString const& region);
    QStringList shownColumn(int column) const;
    QString cellOf(QString const& region, int column) const;
    template <typename Button>
    Button* ButtonWith(QString const& text) const;

    QTranslator m_translator;
    std::unique_ptr<QWizard> m_wizard;
    // Owned by the wizard. It is set while open() builds the pages and cleared once the wizard is
    // gone.
    SelectActiveHoursWizardPage* m_page = nullptr;
    // Declared after the wizard so that it is destroyed before the model it watches.
    std::unique_ptr<QAbstractItemModelTester> m_modelTester;
};

void TestKeyPagesHours::initTestCase()
{
    // Typed letters pick combo box entries only while they follow each
    // other within this interval; a slow (sanitized) run must not split
    // "Europe" into separate searches.
    QApplication::setKeyboardInputInterval(60000);
    QVERIFY(translations::Install(m_translator));
    // The database has to be filled before its regions are counted below and before init() sets a
    // default region in it.
    QVERIFY(resources::LoadTimeZoneDatabase());
    QCOMPARE(TheTimeZoneDatabase::instance()->getTimeZoneDatabase().region_list().size(), std::size_t(RegionCount));
}

void TestKeyPagesHours::init()
{
    // Comes before open() so that the new page starts with this region.
    TheTimeZoneDatabase::instance()->setDefaultTimeZone(DefaultRegion);
    open();
}

void TestKeyPagesHours::cleanup()
{
    // The tester goes first, while its model still exists, and the page pointer is cleared after
    // the wizard has deleted the page.
    m_modelTester.reset();
    m_wizard.reset();
    m_page = nullptr;
    // Undoes the Arabic locale of the last test, which would otherwise stay the default for
    // whatever runs next, even if that test stopped early.
    QLocale::setDefault(QLocale::c());
}

// May run a second time within a test: the old tester is dropped before the assignment deletes the
// old wizard and the model with it.
void TestKeyPagesHours::open()
{
    m_modelTester.reset();
    m_wizard = WizardOf([](QWizard* wizard) { return new QWizardPage(wizard); },
                        [this](QWizard* wizard) { return m_page = new SelectActiveHoursWizardPage(wizard); });
    // From here on each change a test makes, by filter, region or time, is also checked for a
    // consistent model, and a breach is reported as a failure of the running test.
    m_modelTester.reset(
        new QAbstractItemModelTester(table()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest));
    // Page 0 is the plain page, so the hours page has the id 1.
    GoTo(*m_wizard, 1);
}

template <typename Button>
Button* TestKeyPagesHours::ButtonWith(QString const& text) const
{
    // The whole text must match, including any mnemonic ampersand. Without a match the result is
    // null.
    for (Button* const button : m_page->findChildren<Button*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

QLabel* TestKeyPagesHours::label(QString const& text) const
{
    for (QLabel* const candidate : m_page->findChildren<QLabel*>()) {
        if (candidate->text() == text) {
            return candidate;
        }
    }
    return nullptr;
}

QTime TestKeyPagesHours::fieldTime(QString const& name) const
{
    // The time edits hand over their default property, a date and time.
    QVariant const value = m_wizard->field(name);
    // A missing field or one of another type gives a null time, which equals none of the expected
    // times, so the comparison in the test fails.
    return value.userType() == QMetaType::QDateTime ? value.toDateTime().time() : QTime();
}

void TestKeyPagesHours::restrict()
{
    // Goes through the radio button as a user would; setting the field directly would not test the
    // button.
    Click(radio("Restricted hours"));
    QVERIFY(m_wizard->field("restrictedHours").toBool());
    // The details lay themselves out before the user sees them.
    QCoreApplication::processEvents();
}

void TestKeyPagesHours::chooseRegion(QString const& region)
{
    int const index = regionBox()->findText(region);
    // findText() gives -1 for an unknown region, and setting that index would empty the selection
    // instead of choosing a region.
    QVERIFY(index >= 0);
    regionBox()->setCurrentIndex(index);
}

QStringList TestKeyPagesHours::shownColumn(int column) const
{
    QStringList texts;
    // Reads the display texts from top to bottom, so the result reflects both the filter and the
    // order of the rows.
    for (int row = 0; row < shown()->rowCount(); ++row) {
        texts << shown()->index(row, column).data().toString();
    }
    return texts;
}

QString TestKeyPagesHours::cellOf(QString const& region, int column) const
{
    // Looks the region up by the value under Qt::UserRole in the region column and takes the first
    // hit from row 0 on. A region that the filter hides is not found and gives an empty string.
    QModelIndexList const found =
        shown()->match(shown()->index(0, RegionColumn), Qt::UserRole, region, 1, Qt::MatchExactly);
    return found.isEmpty() ? QString() : shown()->index(found.first().row(), column).data().toString();
}

void TestKeyPagesHours::newPageIsUnrestrictedFromEightToFive()
{
    QCOMPARE(page()->title(), QString("Select Active Hours"));
    QCOMPARE(page()->subTitle(), QString("Please select the hours of the day during which this key will be active."));
    QVERIFY(ShowsLogo(*page(), ":icons/32x32/clock.png"));

    QCOMPARE(m_wizard->field("restrictedHours"), QVariant(false));
    QVERIFY(radio("Unrestricted hours")->isChecked());
    QCOMPARE(fieldTime("fromTime"), QTime(8, 0));
    QCOMPARE(fieldTime("toTime"), QTime(17, 0));
    QCOMPARE(m_wizard->field("region"), QVariant(QString(DefaultRegion)));
    QVERIFY(NextEnabled(*m_wizard));

    // Only the choice is shown.
    QStringList shownTexts;
    // Only direct children of the page count, so the inner widgets of a combo box or table do not
    // appear. Buttons are listed by text and other widgets by class name, which makes the third
    // entry a plain label.
    for (QWidget const* const widget : page()->findChildren<QWidget*>()) {
        if (widget->isVisible() && !widget->inherits("QScrollBar") && widget->parentWidget() == page()) {
            shownTexts << (widget->inherits("QAbstractButton") ? qobject_cast<QAbstractButton const*>(widget)->text()
                                                               : QString(widget->metaObject()->className()));
        }
    }
    // The extra parentheses are needed because the macro would take the commas between the braces
    // for separators of its own arguments.
    QCOMPARE(shownTexts, (QStringList{"Unrestricted hours", "Restricted hours", "QLabel"}));
}

void TestKeyPagesHours::defaultRegionIsSelected_data()
{
    QTest::addColumn<QString>("defaultRegion");
    QTest::addColumn<QString>("selected");

    QTest::newRow("in the table") << "America/New_York"
                                  << "America/New_York";
    QTest::newRow("last of the table") << "Pacific/Wallis"
                                       << "Pacific/Wallis";
    // A region that the table does not hold must still leave a valid choice, here Africa/Abidjan,
    // and not an empty field.
    QTest::newRow("missing") << "Mars/Olympus_Mons"
                             << "Africa/Abidjan";
}

void TestKeyPagesHours::defaultRegionIsSelected()
{
    QFETCH(QString, defaultRegion);
    QFETCH(QString, selected);

    // The default set in init() has already been used by the first page, so the page is opened
    // again after the change.
    TheTimeZoneDatabase::instance()->setDefaultTimeZone(defaultRegion.toStdString());
    open();
    QCOMPARE(m_wizard->field("region"), QVariant(selected));
    QCOMPARE(regionBox()->count(), RegionCount);
}

void TestKeyPagesHours::restrictedHoursShowTimesRegionAndTable()
{
    QList<QWidget*> const details = {
        fromEdit(),     toEdit(),          regionBox(),           filterGroup(),        table(),
        continentBox(), abbreviationBox(), radio("By continent"), radio("By time zone")};
    for (QWidget const* const widget : details) {
        QVERIFY(!widget->isVisible());
    }

    restrict();
    for (QWidget const* const widget : details) {
        QVERIFY2(widget->isVisible(), widget->metaObject()->className());
    }
    for (char const* const text : {"From:", "To:", "Region:"}) {
        QVERIFY2(label(text) && label(text)->isVisible(), text);
    }
    // The buddy ties a label to its editor and also proves that fromEdit() and toEdit() are not
    // mixed up.
    QCOMPARE(label("From:")->buddy(), fromEdit());
    QCOMPARE(label("To:")->buddy(), toEdit());
    QCOMPARE(label("Region:")->buddy(), regionBox());
    QVERIFY(!filterGroup()->isChecked());
    // An unchecked group box disables the widgets inside it, so the filter boxes are visible but
    // cannot be used yet.
    QVERIFY(!continentBox()->isEnabled());

    // Back to all day: the details hide and keep their values.
    fromEdit()->setTime(QTime(9, 30));
    Click(radio("Unrestricted hours"));
    for (QWidget const* const widget : details) {
        QVERIFY(!widget->isVisible());
    }
    QCOMPARE(m_wizard->field("restrictedHours"), QVariant(false));
    QCOMPARE(fieldTime("fromTime"), QTime(9, 30));
}

void TestKeyPagesHours::fromAndToNeverCross_data()
{
    QTest::addColumn<bool>("settingFrom");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QTime>("from");
    QTest::addColumn<QTime>("to");

    // The page starts at 08:00 to 17:00, and the editor set last wins: from 18:00 lies after 17:00
    // and takes the end along to 18:00. In the next row an end of 07:00 pulls the start down from
    // 08:00.
    QTest::newRow("from after to moves to") << true << QTime(18, 0) << QTime(18, 0) << QTime(18, 0);
    QTest::newRow("to before from moves from") << false << QTime(7, 0) << QTime(7, 0) << QTime(7, 0);
    QTest::newRow("from earlier") << true << QTime(6, 15) << QTime(6, 15) << QTime(17, 0);
    QTest::newRow("to later") << false << QTime(23, 59) << QTime(8, 0) << QTime(23, 59);
    QTest::newRow("from equal to to") << true << QTime(17, 0) << QTime(17, 0) << QTime(17, 0);
}

void TestKeyPagesHours::fromAndToNeverCross()
{
    QFETCH(bool, settingFrom);
    QFETCH(QTime, time);
    QFETCH(QTime, from);
    QFETCH(QTime, to);

    restrict();
    (settingFrom ? fromEdit() : toEdit())->setTime(time);
    QCOMPARE(fieldTime("fromTime"), from);
    QCOMPARE(fieldTime("toTime"), to);
}

void TestKeyPagesHours::restrictedHoursMustBeginBeforeTheyEnd_data()
{
    QTest::addColumn<bool>("restricted");
    QTest::addColumn<QTime>("from");
    QTest::addColumn<QTime>("to");
    QTest::addColumn<bool>("complete");

    QTest::newRow("all day") << false << QTime(8, 0) << QTime(17, 0) << true;
    QTest::newRow("all day, equal times") << false << QTime(12, 0) << QTime(12, 0) << true;
    QTest::newRow("restricted") << true << QTime(8, 0) << QTime(17, 0) << true;
    // The start must be strictly earlier, and seconds count: 08:00:00 to 08:00:01 is enough, while
    // equal times are refused. Midnight to midnight is an empty period here, not a whole day.
    QTest::newRow("restricted, one second") << true << QTime(8, 0, 0) << QTime(8, 0, 1) << true;
    QTest::newRow("restricted, equal times") << true << QTime(12, 0) << QTime(12, 0) << false;
    QTest::newRow("restricted, midnight to midnight") << true << QTime(0, 0) << QTime(0, 0) << false;
}

void TestKeyPagesHours::restrictedHoursMustBeginBeforeTheyEnd()
{
    QFETCH(bool, restricted);
    QFETCH(QTime, from);
    QFETCH(QTime, to);
    QFETCH(bool, complete);

    restrict();
    // The order keeps the editors from moving each other.
    toEdit()->setTime(QTime(23, 59, 59));
    // With the end at 23:59:59 a start of 12:00 moves nothing, and the end of 12:00 set next is
    // not before the start, so both editors keep the times of the row.
    fromEdit()->setTime(from);
    toEdit()->setTime(to);
    if (!restricted) {
        Click(radio("Unrestricted hours"));
    }
    QCOMPARE(page()->isComplete(), complete);
    // isComplete() is worked out when called, but QWizard updates its Next button when the page
    // emits completeChanged(). Checking both shows that the signal is sent as well.
    QCOMPARE(NextEnabled(*m_wizard), complete);

    // Restricting again asks the same of the same times.
    if (!restricted) {
        restrict();
        // For "all day, equal times" this expects Next to be disabled, since 12:00 < 12:00 is
        // false; for 08:00 and 17:00 it stays enabled.
        QCOMPARE(NextEnabled(*m_wizard), from < to);
    }
}

void TestKeyPagesHours::tableListsEveryRegionWithItsZone()
{
    QCOMPARE(shown()->columnCount(), 5);
    QStringList headers;
    for (int column = 0; column < shown()->columnCount(); ++column) {
        headers << shown()->headerData(column, Qt::Horizontal).toString();
    }
    QCOMPARE(headers, (QStringList{"Region", "STZ", "DTZ", "Active Hours", "Duration"}));
    QVERIFY(table()->verticalHeader()->isHidden());
    QCOMPARE(table()->selectionMode(), QAbstractItemView::NoSelection);
    QVERIFY(table()->isSortingEnabled());

    QCOMPARE(shown()->rowCount(), RegionCount);
    QStringList regions;
    for (std::string const& region : TheTimeZoneDatabase::instance()->getTimeZoneDatabase().region_list()) {
        regions << QString::fromStdString(region);
    }
    // Sorting is enabled, yet the rows must start out in the order of the database.
    QCOMPARE(shownColumn(RegionColumn), regions);
    for (int row = 0; row < shown()->rowCount(); ++row) {
        for (int column = 0; column < shown()->columnCount(); ++column) {
            // Comparing the exact flags rules out cells that can be selected, edited or checked.
            QCOMPARE(shown()->flags(shown()->index(row, column)), Qt::ItemFlags(Qt::ItemIsEnabled));
        }
    }

    const TimeZone newYork("America/New_York");
    QCOMPARE(cellOf("America/New_York", StandardColumn), QString("EST"));
    QCOMPARE(cellOf("America/New_York", DaylightSavingColumn), QString("EDT"));
    QModelIndexList const newYorkRow =
        shown()->match(shown()->index(0, RegionColumn), Qt::UserRole, "America/New_York", 1, Qt::MatchExactly);
    QCOMPARE(newYorkRow.size(), 1);
    QString const period =
        shown()->index(newYorkRow.first().row(), DaylightSavingColumn).data(Qt::ToolTipRole).toString();
    QCOMPARE(period, QString::fromStdString(newYork.getDaylightSavingTimePeriod()));
    // The comparison above would also hold for two empty strings; the pattern makes sure that
    // there really is a pair of dates.
    QVERIFY(QRegularExpression("^\\d\\d/\\d\\d/\\d\\d - \\d\\d/\\d\\d/\\d\\d$").match(period).hasMatch());

    QModelIndexList const tokyoRow =
        shown()->match(shown()->index(0, RegionColumn), Qt::UserRole, "Asia/Tokyo", 1, Qt::MatchExactly);
    QCOMPARE(tokyoRow.size(), 1);
    QCOMPARE(shown()->index(tokyoRow.first().row(), DaylightSavingColumn).data(Qt::ToolTipRole).toString(),
             QString("Daylight Saving Time not observed"));
}

void TestKeyPagesHours::tableShowsThePeriodOnEveryClock_data()
{
    QTest::addColumn<QString>("region");
    QTest::addColumn<QTime>("from");
    QTest::addColumn<QTime>("to");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("activeHours");
    QTest::addColumn<QString>("duration");

    // The row shows its own region's clock, so the times come back unchanged and daylight saving
    // time does not matter.
    QTest::newRow("own clock") << "America/New_York" << QTime(8, 0) << QTime(17, 0) << "America/New_York"
                               << "08:00 AM - 05:00 PM"
                               << "09:00";
    // Neither region keeps daylight saving time: the same on any day.
    QTest::newRow("Tokyo in Kolkata") << "Asia/Tokyo" << QTime(8, 0) << QTime(17, 0) << "Asia/Kolkata"
                                      << "04:30 AM - 01:30 PM"
                                      << "09:00";
    // Tokyo is 3:30 ahead of Kolkata: 09:15 becomes 12:45 and 10:45 becomes 14:15, shown as 02:15
    // PM. The row above goes the other way, from 08:00 to 04:30.
    QTest::newRow("Kolkata in Tokyo") << "Asia/Kolkata" << QTime(9, 15) << QTime(10, 45) << "Asia/Tokyo"
                                      << "12:45 PM - 02:15 PM"
                                      << "01:30";
    // The page is not complete with equal times, but the table still has to show them, with a
    // duration of zero.
    QTest::newRow("equal times") << "Asia/Tokyo" << QTime(12, 0) << QTime(12, 0) << "Asia/Tokyo"
                                 << "12:00 PM - 12:00 PM"
                                 << "00:00";
}

void TestKeyPagesHours::tableShowsThePeriodOnEveryClock()
{
    QFETCH(QString, region);
    QFETCH(QTime, from);
    QFETCH(QTime, to);
    QFETCH(QString, row);
    QFETCH(QString, activeHours);
    QFETCH(QString, duration);

    restrict();
    chooseRegion(region);
    toEdit()->setTime(QTime(23, 59, 59));
    fromEdit()->setTime(from);
    toEdit()->setTime(to);

    QCOMPARE(cellOf(row, ActiveHoursColumn), activeHours);
    // Moving to another clock shifts both ends alike, so the one duration is expected in all rows.
    QCOMPARE(shownColumn(DurationColumn), QVector<QString>(RegionCount, duration).toList());
    QCOMPARE(m_wizard->field("region"), QVariant(region));
}

void TestKeyPagesHours::continentsAndAbbreviationsAreListedOnce()
{
    QStringList continents;
    for (int index = 0; index < continentBox()->count(); ++index) {
        continents << continentBox()->itemText(index);
    }
    QCOMPARE(continents,
             (QStringList{"Africa", "America", "Antarctica", "Arctic", "Asia", "Atlantic", "Australia", "Brazil",
                          "Canada", "Chile", "Etc", "Europe", "Indian", "Mexico", "Pacific"}));

    // The set drops duplicates and sorts, so the comparison below also asks the combo box to list
    // its entries in that order. The table is filled even while the details are hidden, so
    // restrict() is not needed here.
    std::set<QString> abbreviations;
    for (QString const& abbreviation : shownColumn(StandardColumn)) {
        abbreviations.insert(abbreviation);
    }
    QStringList listed;
    for (int index = 0; index < abbreviationBox()->count(); ++index) {
        listed << abbreviationBox()->itemText(index);
    }
    QCOMPARE(listed, QStringList(abbreviations.begin(), abbreviations.end()));
    QVERIFY(listed.contains("EST"));
}

void TestKeyPagesHours::filterByContinentKeepsItsRegions()
{
    restrict();
    QTest::keyClick(filterGroup(), Qt::Key_Space);
    QVERIFY(filterGroup()->isChecked());
    // No way chosen yet: every row.
    QCOMPARE(shown()->rowCount(), RegionCount);

    continentBox()->setFocus();
    // The letters have to count as one search: "E" alone also fits "Etc", and only "Eu" leads on
    // to "Europe". Choosing an entry this way also checks the radio button beside it, without a
    // click.
    QTest::keyClicks(continentBox(), "Europe");
    QCOMPARE(continentBox()->currentText(), QString("Europe"));
    QVERIFY(radio("By continent")->isChecked());
    QStringList const regions = shownColumn(RegionColumn);
    QVERIFY(!regions.isEmpty());
    // This shows that no foreign region is left in. The count from the database below shows that
    // no European one was dropped.
    QCOMPARE(regions.filter(QRegularExpression("^Europe/")), regions);
    int europe = 0;
    for (std::string const& region : TheTimeZoneDatabase::instance()->getTimeZoneDatabase().region_list()) {
        europe += QString::fromStdString(region).startsWith("Europe/") ? 1 : 0;
    }
    QCOMPARE(regions.size(), europe);

    // The other way replaces this one.
    Click(radio("By time zone"));
    QVERIFY(!radio("By continent")->isChecked());
    // Each row left must contain the abbreviation now chosen in its standard column, whichever one
    // that is.
    QCOMPARE(shownColumn(StandardColumn).filter(abbreviationBox()->currentText()).size(), shown()->rowCount());
    QVERIFY(shown()->rowCount() < RegionCount);
}

void TestKeyPagesHours::filterByAbbreviationKeepsRowsContainingIt()
{
    restrict();
    QTest::keyClick(filterGroup(), Qt::Key_Space);
    abbreviationBox()->setFocus();
    QTest::keyClicks(abbreviationBox(), "EST");
    QCOMPARE(abbreviationBox()->currentText(), QString("EST"));
    QVERIFY(radio("By time zone")->isChecked());

    QStringList const standard = shownColumn(StandardColumn);
    QVERIFY(!standard.isEmpty());
    QCOMPARE(standard.filter("EST", Qt::CaseSensitive), standard);
    int containing = 0;
    for (std::string const& region : TheTimeZoneDatabase::instance()->getTimeZoneDatabase().region_list()) {
        // Counts on the database itself with the same rule, containing and not equal, so the
        // expected number does not depend on the page's filter.
        containing += QString::fromStdString(TimeZone(region).getTimeZoneStandardAbbrev()).contains("EST") ? 1 : 0;
    }
    QCOMPARE(standard.size(), containing);
    QVERIFY(standard.contains("EST"));
    // "AEST" contains "EST" and so must stay; a filter for equal texts would lose it.
    QVERIFY(standard.contains("AEST"));
}

void TestKeyPagesHours::uncheckedFilterShowsEveryRow()
{
    restrict();
    // Measured with all regions shown, as the width to which the column must return.
    int const everyRegionFits = table()->columnWidth(RegionColumn);
    QTest::keyClick(filterGroup(), Qt::Key_Space);
    Click(radio("By continent"));
    // No continent is picked here, so the filter uses the one already shown in the box, Africa.
    // Its regions need less width than the longest of the whole table.
    QCOMPARE(shownColumn(RegionColumn).filter(QRegularExpression("^Africa/")), shownColumn(RegionColumn));
    QVERIFY(table()->columnWidth(RegionColumn) < everyRegionFits);

    QTest::keyClick(filterGroup(), Qt::Key_Space);
    QVERIFY(!filterGroup()->isChecked());
    QCOMPARE(shown()->rowCount(), RegionCount);
    // The regions the filter hid fit their column again at once.
    QCOMPARE(table()->columnWidth(RegionColumn), everyRegionFits);

    // Checking the group again filters as chosen before.
    QTest::keyClick(filterGroup(), Qt::Key_Space);
    QVERIFY(shown()->rowCount() < RegionCount);
    // Unchecking the group only suspends the filter: the radio button and the continent are kept
    // and apply again.
    QCOMPARE(shownColumn(RegionColumn).filter(QRegularExpression("^Africa/")), shownColumn(RegionColumn));
}

void TestKeyPagesHours::choicesSurviveGoingBack()
{
    restrict();
    chooseRegion("Asia/Tokyo");
    // 09:30 lies before the initial end of 17:00, and 16:45 lies after 09:30, so neither editor
    // moves the other and both times are the test's own.
    fromEdit()->setTime(QTime(9, 30));
    toEdit()->setTime(QTime(16, 45));

    // Leaves the page once in each direction. Going back is the harder case, since
    // QWizardPage::cleanupPage() by default resets the fields, and returning initializes the page
    // again, which could bring back the default region.
    m_wizard->back();
    m_wizard->next();
    m_wizard->next();
    m_wizard->back();

    QCOMPARE(m_wizard->currentPage(), page());
    QCOMPARE(m_wizard->field("restrictedHours"), QVariant(true));
    QCOMPARE(fieldTime("fromTime"), QTime(9, 30));
    QCOMPARE(fieldTime("toTime"), QTime(16, 45));
    QCOMPARE(m_wizard->field("region"), QVariant(QString("Asia/Tokyo")));
    // The details must be on screen again too, not just the field set.
    QVERIFY(table()->isVisible());
}

void TestKeyPagesHours::textsStayInAsciiDigitsUnderArabicLocale()
{
    // Changed before open(), because widgets take the default locale when they are created; the
    // page that init() opened still has the old one.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    TheTimeZoneDatabase::instance()->setDefaultTimeZone("America/New_York");
    open();
    // Without this the test would pass whatever the page does.
    QVERIFY(QLocale().toString(9).contains(QChar(0x0669)));

    restrict();
    QCOMPARE(fieldTime("fromTime"), QTime(8, 0));
    QCOMPARE(fieldTime("toTime"), QTime(17, 0));
    QCOMPARE(m_wizard->field("region"), QVariant(QString("America/New_York")));
    // Both table texts must keep their Western digits and "AM" and "PM", although the default
    // locale would write Arabic ones.
    QCOMPARE(cellOf("America/New_York", ActiveHoursColumn), QString("08:00 AM - 05:00 PM"));
    QCOMPARE(cellOf("America/New_York", DurationColumn), QString("09:00"));
}

QTEST_MAIN(TestKeyPagesHours)
#include "tst_keypageshours.moc"
