/*
 * Runs the dialogue for the active hours of a key through an introduction, a selection and a
 * confirmation page. The wizard keeps no copy of the choice: its accessors look the values up in
 * the fields on each call, some directly and some through keychoices. The confirmation page holds
 * a pointer back to the wizard and uses those accessors for its sentence, while keychoices decides
 * whether the choice is complete.
 */
#include "wizard/setactivehourswizard.h"

#include "wizard/keychoices.h"
#include "wizard/selectactivehourswizardpage.h"

#include <QVariant>

namespace {

// The leading colon makes this a path into the program's Qt resources, not a file on disk.
char const* const ActiveHoursIcon = ":icons/32x32/clock.png";

} // namespace

SetActiveHoursWizard::SetActiveHoursWizard(QString const& objectName, QString const& userName, QWidget* parent)
    : QWizard(parent)
    , m_introductionPage(new SetActiveHoursIntroductionWizardPage(objectName, userName, this))
    , m_selectionPage(new SelectActiveHoursWizardPage(this))
    , m_confirmationPage(new SetActiveHoursConfirmationWizardPage(objectName, userName, this))
{
    keypropertywizard::SetUpWizard(*this, QWizard::tr("SetActiveHoursWizardTitle"), ActiveHoursIcon, m_introductionPage,
                                   m_selectionPage, m_confirmationPage);
}

SetActiveHoursWizard::~SetActiveHoursWizard() = default;

bool SetActiveHoursWizard::restrictedHours() const
{
    // Fields are found by text alone: a name that no page has registered still compiles, and reads
    // as false here after a warning at run time.
    return field(QStringLiteral("restrictedHours")).toBool();
}

QTime SetActiveHoursWizard::activeFrom() const
{
    return keychoices::FromTime(*this);
}

QTime SetActiveHoursWizard::activeTo() const
{
    return keychoices::ToTime(*this);
}

QString SetActiveHoursWizard::activeRegion() const
{
    return field(QStringLiteral("region")).toString();
}

// Titles are translated in the context of QWizardPage, which all pages share, so their keys carry
// the class name. The plain tr() uses the context of this class, which lets each introduction page
// have its own translation of "Text".
SetActiveHoursIntroductionWizardPage::SetActiveHoursIntroductionWizardPage(QString const& objectName,
                                                                           QString const& userName,
                                                                           QWidget* parent)
    : KeyPropertyIntroductionWizardPage(QWizardPage::tr("SetActiveHoursIntroductionWizardPageTitle"),
                                        QWizardPage::tr("SetActiveHoursIntroductionWizardPageSubTitle"),
                                        ActiveHoursIcon,
                                        tr("Text"),
                                        userName,
                                        objectName,
                                        parent)
{
}

SetActiveHoursConfirmationWizardPage::SetActiveHoursConfirmationWizardPage(QString const& objectName,
                                                                           QString const& userName,
                                                                           SetActiveHoursWizard* wizard)
    : KeyPropertyConfirmationWizardPage(objectName,
                                        userName,
                                        QWizardPage::tr("SetActiveHoursConfirmationWizardPageTitle"),
                                        QWizardPage::tr("SetActiveHoursConfirmationWizardPageSubTitle"),
                                        wizard)
    , m_wizard(wizard)
{
}

void SetActiveHoursConfirmationWizardPage::initializePage()
{
    // Both times must be valid before they are formatted. Their order and the region are not
    // looked at here: 18:00 to 09:00 still gives the restricted sentence, and it is left to
    // isComplete() to judge the choice.
    if (m_wizard->restrictedHours() && m_wizard->activeFrom().isValid() && m_wizard->activeTo().isValid()) {
        showSentence(keySentence(tr("RestrictedHours"), keychoices::DisplayedTime(m_wizard->activeFrom()),
                                 keychoices::DisplayedTime(m_wizard->activeTo())));
    } else {
        showSentence(keySentence(tr("NoRestrictedHours")));
    }
}

bool SetActiveHoursConfirmationWizardPage::isComplete() const
{
    return keychoices::IsHoursChoiceComplete(*m_wizard);
}
