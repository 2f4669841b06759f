/*
 * Takes three wizard pages through clicks and space key presses and compares the wizard's fields,
 * check boxes and logos with expected lists. Before each data row init() builds a new wizard, so
 * no row sees what an earlier one clicked. A test goes to a page by its id, changes it there and
 * reads the result back by field name through fieldsSetTo(), which ties the widgets to the
 * registered fields. The page ids, the order of the factories in init() and the order of the field
 * lists must stay in step, since the expected values rest on them.
 */
#include "client/wizard/keypagetesting.h"

#include "resources/translations/translations.h"
#include "wizard/selectactivedayswizardpage.h"
#include "wizard/selectactivemonthswizardpage.h"
#include "wizard/selectactivestatuswizardpage.h"

#include <QGroupBox>
#include <QTranslator>
#include <QtTest>

using namespace keypagetesting;

namespace {

// Page 0 stands before the pages under test, so that each of them can be
// left backwards.
enum PageId
{
    // The ids follow the order of the factories in init(): the plain page is 0, so status is 1,
    // months 2 and days 3. A page inserted there shifts the ids after it.
    StatusPage = 1,
    MonthsPage = 2,
    DaysPage = 3
};

// The logo goes with the field "active": this one while it is true, StopLogo while it is false.
char const* const PlayLogo = ":icons/32x32/key_play.png";
char const* const StopLogo = ":icons/32x32/key_stop.png";

// Names of wizard fields, not texts on the page. fieldsSetTo() answers in the order of this list,
// so expected lists must keep it too, whatever the order of the clicks.
const QStringList MonthFields = {"january", "february", "march",     "april",   "may",      "june",
                                 "july",    "august",   "september", "october", "november", "december"};
// Sunday stands first here but last on the page, which is why the "weekend" row expects "sunday"
// before "saturday".
const QStringList DayFields = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};

} // namespace

// The active status, months and days pages inside a wizard, as the key
// wizards hold them: their fields, what the group boxes do to them, and
// that nothing is lost on the way back and forth.
class TestKeyPagesActive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pagesAreTitledInEnglish_data();
    void pagesAreTitledInEnglish();
    void newPagesChooseEverything_data();
    void newPagesChooseEverything();
    void periodsAreListedInTheirOrder_data();
    void periodsAreListedInTheirOrder();
    void statusCheckBoxSwitchesFieldAndLogo();
    void uncheckedGroupClearsAndDisablesEveryPeriod_data();
    void uncheckedGroupClearsAndDisablesEveryPeriod();
    void recheckedGroupChoosesEveryPeriodAgain_data();
    void recheckedGroupChoosesEveryPeriodAgain();
    void singlePeriodsCanBeChosen_data();
    void singlePeriodsCanBeChosen();
    void choicesSurviveGoingBack_data();
    void choicesSurviveGoingBack();

private:
    QWizardPage* page(int id) const { return m_wizard->page(id); }
    // Null when the page has no group box; the tests that also run for the status page check for
    // that before they use it.
    QGroupBox* groupBox(int id) const { return page(id)->findChild<QGroupBox*>(); }
    QStringList fieldsSetTo(QStringList const& fields, bool value) const;

    // Filled once in initTestCase() and kept for the whole run, while the wizard below is replaced
    // for each data row.
    QTranslator m_translator;
    std::unique_ptr<QWizard> m_wizard;
};

void TestKeyPagesActive::initTestCase()
{
    QVERIFY(translations::Install(m_translator));
}

void TestKeyPagesActive::init()
{
    // The plain first page gives the status page something to go back to. QWizard owns its pages,
    // so cleanup() has only the wizard to delete.
    m_wizard = WizardOf([](QWizard* wizard) { return new QWizardPage(wizard); },
                        [](QWizard* wizard) { return new SelectActiveStatusWizardPage(wizard); },
                        [](QWizard* wizard) { return new SelectActiveMonthsWizardPage(wizard); },
                        [](QWizard* wizard) { return new SelectActiveDaysWizardPage(wizard); });
}

void TestKeyPagesActive::cleanup()
{
    m_wizard.reset();
}

// Returns the names whose field is a bool equal to value, in the order of the given list.
// Comparing the result with the whole list therefore proves that each field exists, is a bool and
// has that value; a size of 1 proves that a single field differs from the rest.
QStringList TestKeyPagesActive::fieldsSetTo(QStringList const& fields, bool value) const
{
    QStringList matching;
    for (QString const& field : fields) {
        QVariant const fieldValue = m_wizard->field(field);
        // The type has to be checked first: an unknown field gives an invalid QVariant, whose
        // toBool() is false, and would otherwise count as cleared.
        if (fieldValue.userType() == QMetaType::Bool && fieldValue.toBool() == value) {
            matching << field;
        }
    }
    return matching;
}

void TestKeyPagesActive::pagesAreTitledInEnglish_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subTitle");
    QTest::addColumn<QString>("logo");
    QTest::addColumn<QString>("groupTitle");

    // The cast gives the value the type the column was declared with; Qt Test does not convert an
    // enum to the int that QFETCH asks for. The null group title stands for a page without a
    // titled group box.
    QTest::newRow("status") << int(StatusPage) << "Select Active Status"
                            << "Please enable or disable the active status of this key." << PlayLogo << QString();
    QTest::newRow("months") << int(MonthsPage) << "Select Active Months"
                            << "Please select the months of the year during which this key will be active."
                            << ":icons/32x32/calendar.png"
                            << "Active months";
    QTest::newRow("days") << int(DaysPage) << "Select Active Days"
                          << "Please select the days on which this key will be active."
                          << ":icons/32x32/calendar_7.png"
                          << "Active days";
}

void TestKeyPagesActive::pagesAreTitledInEnglish()
{
    QFETCH(int, id);
    QFETCH(QString, title);
    QFETCH(QString, subTitle);
    QFETCH(QString, logo);
    QFETCH(QString, groupTitle);

    QCOMPARE(page(id)->title(), title);
    QCOMPARE(page(id)->subTitle(), subTitle);
    QVERIFY(ShowsLogo(*page(id), logo));
    // A page without a watermark of its own answers with the wizard's, so a null pixmap means that
    // neither has one.
    QVERIFY(page(id)->pixmap(QWizard::WatermarkPixmap).isNull());
    QCOMPARE(groupBox(id) ? groupBox(id)->title() : QString(), groupTitle);
}

void TestKeyPagesActive::newPagesChooseEverything_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("status") << int(StatusPage) << QStringList{"active"};
    QTest::newRow("months") << int(MonthsPage) << MonthFields;
    QTest::newRow("days") << int(DaysPage) << DayFields;
}

void TestKeyPagesActive::newPagesChooseEverything()
{
    QFETCH(int, id);
    QFETCH(QStringList, fields);

    // Every field is a bool, and true.
    QCOMPARE(fieldsSetTo(fields, true), fields);
    // Skipped for a page without a group box, where the fields alone tell the state.
    if (groupBox(id)) {
        QVERIFY(groupBox(id)->isCheckable());
        QVERIFY(groupBox(id)->isChecked());
    }
    GoTo(*m_wizard, id);
    QVERIFY(page(id)->isComplete());
    QVERIFY(NextEnabled(*m_wizard));
}

void TestKeyPagesActive::periodsAreListedInTheirOrder_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("months") << int(MonthsPage)
                            << QStringList{"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
    // Sunday comes last on the page, though it has the lowest bit.
    QTest::newRow("days") << int(DaysPage)
                          << QStringList{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
}

void TestKeyPagesActive::periodsAreListedInTheirOrder()
{
    QFETCH(int, id);
    QFETCH(QStringList, texts);

    GoTo(*m_wizard, id);
    QCOMPARE(CheckBoxTexts(*page(id)), texts);
}

void TestKeyPagesActive::statusCheckBoxSwitchesFieldAndLogo()
{
    GoTo(*m_wizard, StatusPage);
    QCheckBox* const checkBox = CheckBoxWithText(*page(StatusPage), "Enable active status");
    QVERIFY(ShowsLogo(*page(StatusPage), PlayLogo));

    Click(checkBox);
    // The field is read through the wizard, so this also covers the registration of the check box,
    // not just its own state.
    QCOMPARE(m_wizard->field("active"), QVariant(false));
    QVERIFY(ShowsLogo(*page(StatusPage), StopLogo));
    QVERIFY(NextEnabled(*m_wizard));

    Click(checkBox);
    QCOMPARE(m_wizard->field("active"), QVariant(true));
    QVERIFY(ShowsLogo(*page(StatusPage), PlayLogo));
}

void TestKeyPagesActive::uncheckedGroupClearsAndDisablesEveryPeriod_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("months") << int(MonthsPage) << MonthFields;
    QTest::newRow("days") << int(DaysPage) << DayFields;
}

void TestKeyPagesActive::uncheckedGroupClearsAndDisablesEveryPeriod()
{
    QFETCH(int, id);
    QFETCH(QStringList, fields);

    GoTo(*m_wizard, id);
    // The space key toggles a checkable group box wherever its indicator is drawn; a mouse click
    // would have to hit the indicator.
    QTest::keyClick(groupBox(id), Qt::Key_Space);

    QVERIFY(!groupBox(id)->isChecked());
    QCOMPARE(fieldsSetTo(fields, false), fields);
    // The boxes must be disabled but not hidden. isVisible() also needs the page itself to be on
    // screen, hence the GoTo() above.
    for (QCheckBox const* const checkBox : page(id)->findChildren<QCheckBox*>()) {
        QVERIFY(!checkBox->isEnabled());
        QVERIFY(checkBox->isVisible());
    }
    // A key active in no month or on no day can still be made; the summary
    // warns about it.
    QVERIFY(NextEnabled(*m_wizard));
}

void TestKeyPagesActive::recheckedGroupChoosesEveryPeriodAgain_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("unchecked");

    QTest::newRow("months") << int(MonthsPage) << MonthFields << "March";
    QTest::newRow("days") << int(DaysPage) << DayFields << "Sunday";
}

void TestKeyPagesActive::recheckedGroupChoosesEveryPeriodAgain()
{
    QFETCH(int, id);
    QFETCH(QStringList, fields);
    QFETCH(QString, unchecked);

    GoTo(*m_wizard, id);
    // One period is cleared first so that the last check means something: March has to come back
    // as true along with the others, which shows that checking the group chooses everything and
    // does not restore the earlier choice.
    Click(CheckBoxWithText(*page(id), unchecked));
    QCOMPARE(fieldsSetTo(fields, false).size(), 1);

    QTest::keyClick(groupBox(id), Qt::Key_Space);
    QTest::keyClick(groupBox(id), Qt::Key_Space);

    QVERIFY(groupBox(id)->isChecked());
    QCOMPARE(fieldsSetTo(fields, true), fields);
    for (QCheckBox const* const checkBox : page(id)->findChildren<QCheckBox*>()) {
        QVERIFY(checkBox->isEnabled());
    }
}

void TestKeyPagesActive::singlePeriodsCanBeChosen_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("clicked");
    QTest::addColumn<QStringList>("cleared");

    QTest::newRow("one month") << int(MonthsPage) << MonthFields << QStringList{"January"} << QStringList{"january"};
    QTest::newRow("summer off") << int(MonthsPage) << MonthFields << QStringList{"June", "July", "August"}
                                << QStringList{"june", "july", "august"};
    QTest::newRow("sunday") << int(DaysPage) << DayFields << QStringList{"Sunday"} << QStringList{"sunday"};
    // Clicked in page order, expected in the order of DayFields.
    QTest::newRow("weekend") << int(DaysPage) << DayFields << QStringList{"Saturday", "Sunday"}
                             << QStringList{"sunday", "saturday"};
    QTest::newRow("monday") << int(DaysPage) << DayFields << QStringList{"Monday"} << QStringList{"monday"};
}

void TestKeyPagesActive::singlePeriodsCanBeChosen()
{
    QFETCH(int, id);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, clicked);
    QFETCH(QStringList, cleared);

    GoTo(*m_wizard, id);
    for (QString const& text : clicked) {
        // All boxes start checked, so a click clears: after June, July and August, the other nine
        // months must still be true.
        Click(CheckBoxWithText(*page(id), text));
    }
    QCOMPARE(fieldsSetTo(fields, false), cleared);
    // Clearing boxes by hand leaves the group checked.
    QVERIFY(groupBox(id)->isChecked());
}

void TestKeyPagesActive::choicesSurviveGoingBack_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("clicked");

    QTest::newRow("status") << int(StatusPage) << QStringList{"active"} << "Enable active status";
    QTest::newRow("months") << int(MonthsPage) << MonthFields << "October";
    QTest::newRow("days") << int(DaysPage) << DayFields << "Wednesday";
}

void TestKeyPagesActive::choicesSurviveGoingBack()
{
    QFETCH(int, id);
    QFETCH(QStringList, fields);
    QFETCH(QString, clicked);

    GoTo(*m_wizard, id);
    Click(CheckBoxWithText(*page(id), clicked));
    // Kept for the comparison after the moves; it holds the one field that the click cleared, such
    // as "october".
    QStringList const cleared = fieldsSetTo(fields, false);
    QCOMPARE(cleared.size(), 1);

    // Leaving the page backwards and coming again, then leaving it forwards
    // and coming back.
    m_wizard->back();
    // Going back makes QWizard call cleanupPage() on the page left, which by default resets its
    // fields to the values they had before initializePage(); coming again runs initializePage()
    // once more. Either step could undo the click.
    m_wizard->next();
    QCOMPARE(m_wizard->currentId(), id);
    // This needs a page after the one under test: without it next() would stay put and back()
    // would end one page too early.
    m_wizard->next();
    m_wizard->back();
    QCOMPARE(m_wizard->currentId(), id);

    QCOMPARE(fieldsSetTo(fields, false), cleared);
    // The field and the visible box are checked separately, so that the user sees the same choice
    // that the wizard reports.
    QVERIFY(!CheckBoxWithText(*page(id), clicked)->isChecked());
}

QTEST_MAIN(TestKeyPagesActive)
#include "tst_keypagesactive.moc"
