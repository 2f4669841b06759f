/*
 * Drives the session duration page inside a real wizard and reads the outcome back through the
 * wizard's fields. A new wizard is built and shown before each test and each data row, and dropped
 * afterwards, so every run starts from the page's defaults. The tests then click, press keys or
 * set fields, and compare the stored values and, where it matters, which widgets of the form are
 * visible.
 */
#include "wizard/selectsessiondurationwizardpage.h"

#include "keypagetesting.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTranslator>
#include <QtTest>

using keypagetesting::Click;
using keypagetesting::PageInWizard;

// The session duration page in a wizard: its three fields, the form shown
// only while the duration is restricted, the number's range and its unit.
class TestSessionDurationPage : public QObject
{
    Q_OBJECT

private slots:
    // When this check fails, Qt Test runs none of the test functions, so the comparisons of
    // English text never run after a failed set-up.
    void initTestCase() { QVERIFY(keypagetesting::InstallEnglishUnderArabicLocale(m_translator)); }
    void init();
    void cleanup() { m_page.reset(); }

    void defaultsAreUnrestrictedSixtyMinutes();
    void restrictedShowsTheFormAndKeepsItsValues();
    void numberStaysWithinItsRange_data();
    void numberStaysWithinItsRange();
    void unitIsChosenFromMinutesAndHours();
    void choiceSurvivesGoingBack();

private:
    // The widgets are picked by type and index, so a radio button added or moved on the page can
    // shift what these accessors return. The defaults test pins the order by comparing the text of
    // both buttons.
    QRadioButton* unrestricted() const { return m_page->child<QRadioButton>(0); }
    QRadioButton* restricted() const { return m_page->child<QRadioButton>(1); }
    QSpinBox* spinBox() const { return m_page->child<QSpinBox>(0); }
    QComboBox* comboBox() const { return m_page->child<QComboBox>(0); }
    // Whether the labels, the number and the unit are shown.
    QList<bool> formShown() const;

    QTranslator m_translator;
    std::unique_ptr<PageInWizard<SelectSessionDurationWizardPage>> m_page;
};

void TestSessionDurationPage::init()
{
    m_page = std::make_unique<PageInWizard<SelectSessionDurationWizardPage>>();
    QVERIFY(m_page->exposed());
}

QList<bool> TestSessionDurationPage::formShown() const
{
    QList<bool> shown;
    // The casts give the list a single element type. The result keeps this order: first label,
    // number, second label, unit.
    for (QWidget const* const widget :
         {static_cast<QWidget*>(m_page->child<QLabel>(0)), static_cast<QWidget*>(spinBox()),
          static_cast<QWidget*>(m_page->child<QLabel>(1)), static_cast<QWidget*>(comboBox())}) {
        // isVisible() is also false while a parent is hidden, so the answer depends on init()
        // having waited for the window to be exposed.
        shown << widget->isVisible();
    }
    return shown;
}

void TestSessionDurationPage::defaultsAreUnrestrictedSixtyMinutes()
{
    QCOMPARE(m_page->page()->title(), QString("Select Session Duration"));
    QCOMPARE(m_page->page()->subTitle(),
             QString("Please select the session duration that will be associated with this key."));
    QCOMPARE(unrestricted()->text(), QString("Unrestricted duration"));
    QVERIFY(unrestricted()->isChecked());
    QCOMPARE(restricted()->text(), QString("Restricted duration"));
    QCOMPARE(m_page->field("restrictedDuration"), QVariant(false));
    QCOMPARE(m_page->field("durationSpinBox"), QVariant(60));
    QCOMPARE(m_page->field("durationComboBox"), QVariant(0));
    QCOMPARE(formShown(), QList<bool>({false, false, false, false}));
}

void TestSessionDurationPage::restrictedShowsTheFormAndKeepsItsValues()
{
    Click(restricted());
    QCOMPARE(m_page->field("restrictedDuration"), QVariant(true));
    QCOMPARE(formShown(), QList<bool>({true, true, true, true}));
    QCOMPARE(m_page->child<QLabel>(0)->text(), QString("Duration:"));
    QCOMPARE(m_page->child<QLabel>(0)->buddy(), spinBox());
    QCOMPARE(m_page->child<QLabel>(1)->text(), QString("Units:"));
    QCOMPARE(m_page->child<QLabel>(1)->buddy(), comboBox());

    spinBox()->setValue(90);
    Click(unrestricted());
    QCOMPARE(m_page->field("restrictedDuration"), QVariant(false));
    QCOMPARE(formShown(), QList<bool>({false, false, false, false}));
    // Hiding the form must not reset the number. As 90 differs from the default of 60, a reset
    // would show here.
    QCOMPARE(m_page->field("durationSpinBox"), QVariant(90));
}

void TestSessionDurationPage::numberStaysWithinItsRange_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("stored");
    QTest::newRow("zero refused") << 0 << 1;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("ninety") << 90 << 90;
    QTest::newRow("maximum") << 28800 << 28800;
    // A number outside the range goes to the nearest limit: 28801 is stored as 28800, just as 0
    // becomes 1 in the first row.
    QTest::newRow("above maximum") << 28801 << 28800;
}

void TestSessionDurationPage::numberStaysWithinItsRange()
{
    QFETCH(int, set);
    // The restricted button is not clicked first, so the range is checked while the form is still
    // hidden.
    m_page->wizard()->setField("durationSpinBox", set);
    QTEST(m_page->field("durationSpinBox").toInt(), "stored");
}

void TestSessionDurationPage::unitIsChosenFromMinutesAndHours()
{
    Click(restricted());
    QCOMPARE(comboBox()->count(), 2);
    QCOMPARE(comboBox()->itemText(0), QString("Minutes"));
    QCOMPARE(comboBox()->itemText(1), QString("Hours"));
    comboBox()->setFocus();
    QTest::keyClick(comboBox(), Qt::Key_Down);
    QCOMPARE(m_page->field("durationComboBox"), QVariant(1));
    QTest::keyClick(comboBox(), Qt::Key_Up);
    QCOMPARE(m_page->field("durationComboBox"), QVariant(0));
}

void TestSessionDurationPage::choiceSurvivesGoingBack()
{
    Click(restricted());
    // Both values differ from the defaults, 60 and 0, so a page that reset itself on return would
    // fail the comparisons below.
    m_page->wizard()->setField("durationSpinBox", 8);
    m_page->wizard()->setField("durationComboBox", 1);
    m_page->leaveAndReturn();
    QCOMPARE(m_page->field("restrictedDuration"), QVariant(true));
    QCOMPARE(m_page->field("durationSpinBox"), QVariant(8));
    QCOMPARE(m_page->field("durationComboBox"), QVariant(1));
    QCOMPARE(formShown(), QList<bool>({true, true, true, true}));
}

QTEST_MAIN(TestSessionDurationPage)
#include "tst_sessiondurationpage.moc"
