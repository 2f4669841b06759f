/*
 * Runs the dialogue that limits how long a session may last, or lifts the limit. The selection
 * page's three fields, a flag, a number and a unit index, are read through the accessors whenever
 * they are needed. The confirmation page turns them into a sentence and allows Finish by the same
 * test on flag and number. The number means nothing without the flag and the unit, so an opener
 * has to read all three.
 */
#include "wizard/setsessiondurationwizard.h"

#include "wizard/keychoices.h"
#include "wizard/selectsessiondurationwizardpage.h"

#include <QVariant>

namespace {

char const* const SessionDurationIcon = ":icons/32x32/stopwatch.png";

} // namespace

SetSessionDurationWizard::SetSessionDurationWizard(QString const& objectName, QString const& userName, QWidget* parent)
    : QWizard(parent)
    , m_introductionPage(new SetSessionDurationIntroductionWizardPage(objectName, userName, this))
    , m_selectionPage(new SelectSessionDurationWizardPage(this))
    , m_confirmationPage(new SetSessionDurationConfirmationWizardPage(objectName, userName, this))
{
    keypropertywizard::SetUpWizard(*this, QWizard::tr("SetSessionDurationWizardTitle"), SessionDurationIcon,
                                   m_introductionPage, m_selectionPage, m_confirmationPage);
}

SetSessionDurationWizard::~SetSessionDurationWizard() = default;

bool SetSessionDurationWizard::restrictedDuration() const
{
    return field(QStringLiteral("restrictedDuration")).toBool();
}

// The selection page keeps its number while the duration is unrestricted, so this can return 60
// although no limit applies; check restrictedDuration() first.
int SetSessionDurationWizard::durationSpinBox() const
{
    return field(QStringLiteral("durationSpinBox")).toInt();
}

// The result is the position in the unit list, 0 for minutes and 1 for hours, and not a factor to
// multiply by.
int SetSessionDurationWizard::durationComboBox() const
{
    return field(QStringLiteral("durationComboBox")).toInt();
}

SetSessionDurationIntroductionWizardPage::SetSessionDurationIntroductionWizardPage(QString const& objectName,
                                                                                   QString const& userName,
                                                                                   QWidget* parent)
    : KeyPropertyIntroductionWizardPage(QWizardPage::tr("SetSessionDurationIntroductionWizardPageTitle"),
                                        QWizardPage::tr("SetSessionDurationIntroductionWizardPageSubTitle"),
                                        SessionDurationIcon,
                                        tr("Text"),
                                        userName,
                                        objectName,
                                        parent)
{
}

SetSessionDurationConfirmationWizardPage::SetSessionDurationConfirmationWizardPage(QString const& objectName,
                                                                                   QString const& userName,
                                                                                   SetSessionDurationWizard* wizard)
    : KeyPropertyConfirmationWizardPage(objectName,
                                        userName,
                                        QWizardPage::tr("SetSessionDurationConfirmationWizardPageTitle"),
                                        QWizardPage::tr("SetSessionDurationConfirmationWizardPageSubTitle"),
                                        wizard)
    , m_wizard(wizard)
{
}

void SetSessionDurationConfirmationWizardPage::initializePage()
{
    // The cast loses nothing, because the spin box allows only 1 to 28800. A zero can come only
    // from a field that was not found, since toInt() then gives 0.
    unsigned const count = static_cast<unsigned>(m_wizard->durationSpinBox());
    if (m_wizard->restrictedDuration() && count != 0) {
        // With the flag set, a number of 90 and index 0, the sentence receives "90" and the unit
        // text for index 0. QString::number() adds no group separators, so 28800 stays "28800".
        showSentence(keySentence(tr("RestrictedDuration"), QString::number(count),
                                 keychoices::DurationUnit(m_wizard->durationComboBox())));
    } else {
        showSentence(keySentence(tr("NoRestrictedDuration")));
    }
}

bool SetSessionDurationConfirmationWizardPage::isComplete() const
{
    // Finish is refused in one case only, a restricted duration with the number 0. An unrestricted
    // choice passes whatever number is left in the spin box.
    return !m_wizard->restrictedDuration() || m_wizard->durationSpinBox() != 0;
}
