/*
 * Offers an unrestricted or a restricted session duration and, for the second, a number and a
 * unit. The constructor creates the widgets, registers three of them as wizard fields, then lays
 * them out and connects the restricted button to the slot that shows or hides the details. The
 * page never reads the result itself: the wizard looks it up by field name.
 */
#include "wizard/selectsessiondurationwizardpage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWizard>

namespace {

// The number counts minutes or hours alike: 28800 minutes are 20 days,
// 28800 hours 1200 days.
int const MinimumDuration = 1;
int const MaximumDuration = 28800;
int const DefaultDuration = 60;

} // namespace

SelectSessionDurationWizardPage::SelectSessionDurationWizardPage(QWidget* parent)
    : QWizardPage(parent)
    , m_unrestrictedRadioButton(new QRadioButton(QWizardPage::tr("UnrestrictedDuration")))
    , m_restrictedRadioButton(new QRadioButton(QWizardPage::tr("RestrictedDuration")))
    , m_durationLabel(new QLabel(QWizardPage::tr("Duration")))
    , m_durationSpinBox(new QSpinBox)
    , m_unitsLabel(new QLabel(QWizardPage::tr("Units")))
    , m_durationComboBox(new QComboBox)
{
    setTitle(QWizardPage::tr("SelectSessionDurationWizardPageTitle"));
    setSubTitle(QWizardPage::tr("SelectSessionDurationWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(":icons/32x32/stopwatch.png"));

    m_unrestrictedRadioButton->setChecked(true);
    registerField("restrictedDuration", m_restrictedRadioButton);

    for (QLabel* const label : {m_durationLabel, m_unitsLabel}) {
        label->setAlignment(Qt::AlignVCenter);
    }
    m_durationLabel->setBuddy(m_durationSpinBox);
    m_unitsLabel->setBuddy(m_durationComboBox);
    // The range is set before the value because a new spin box accepts only 0 to 99 and clamps the
    // rest: 60 would fit either way, a default of 120 would end up as 99.
    m_durationSpinBox->setRange(MinimumDuration, MaximumDuration);
    m_durationSpinBox->setValue(DefaultDuration);
    registerField("durationSpinBox", m_durationSpinBox);
    // The field holds the index of the chosen entry, not its translated text, so the order of
    // these two calls defines what 0 and 1 mean.
    m_durationComboBox->addItem(QObject::tr("Minutes"));
    m_durationComboBox->addItem(QObject::tr("Hours"));
    registerField("durationComboBox", m_durationComboBox);
    // The restricted button starts unchecked and so emits no toggled signal; without this call the
    // details would be visible at first.
    toggleRestrictedDuration(false);

    initializeLayout();
    connect(m_restrictedRadioButton, &QRadioButton::toggled, this,
            &SelectSessionDurationWizardPage::toggleRestrictedDuration);
}

void SelectSessionDurationWizardPage::initializeLayout()
{
    QFrame* const line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Raised);

    QFormLayout* const form = new QFormLayout;
    form->addRow(m_durationLabel, m_durationSpinBox);
    form->addRow(m_unitsLabel, m_durationComboBox);
    QHBoxLayout* const formRow = new QHBoxLayout;
    formRow->addLayout(form);
    formRow->addStretch();

    QVBoxLayout* const layout = new QVBoxLayout;
    layout->addWidget(m_unrestrictedRadioButton);
    layout->addWidget(m_restrictedRadioButton);
    layout->addWidget(line);
    layout->addLayout(formRow);
    // The widgets were created without a parent; setLayout() hands them to the page, which then
    // deletes them.
    setLayout(layout);
}

// The inherited version would reset the page's fields to the values they had before the page was
// entered, so the empty body must stay.
void SelectSessionDurationWizardPage::cleanupPage()
{
}

void SelectSessionDurationWizardPage::toggleRestrictedDuration(bool state)
{
    // The list type is spelled out because labels, spin box and combo box have different pointer
    // types, from which a plain braced list could not deduce one.
    for (QWidget* const detail :
         std::initializer_list<QWidget*>{m_durationLabel, m_durationSpinBox, m_unitsLabel, m_durationComboBox}) {
        detail->setVisible(state);
    }
}
