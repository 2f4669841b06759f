/*
 * Prepares the window and the seven condition pages that both key wizards use. This takes two
 * steps: the constructor creates the pages, and the derived constructor later calls
 * addConditionPages() at the place in its own sequence where they belong. Between the two steps
 * the pages exist, but the user cannot reach them and their fields cannot be read through the
 * wizard.
 */
#include "wizard/createkeywizard.h"

#include "wizard/selectactivedayswizardpage.h"
#include "wizard/selectactivehourswizardpage.h"
#include "wizard/selectactivemonthswizardpage.h"
#include "wizard/selectactivestatuswizardpage.h"
#include "wizard/selectexpirationdatewizardpage.h"
#include "wizard/selectpasscodewizardpage.h"
#include "wizard/selectsessiondurationwizardpage.h"

#include <QIcon>

namespace {

// These are lower bounds in pixels: the user can enlarge the window but not shrink it below 800 by
// 600.
int const MinimumWidth = 800;
int const MinimumHeight = 600;

} // namespace

CreateKeyWizard::CreateKeyWizard(QString const& title, char const* icon, QWidget* parent)
    : QWizard(parent)
    , m_selectActiveStatusWizardPage(new SelectActiveStatusWizardPage(this))
    , m_selectActiveMonthsWizardPage(new SelectActiveMonthsWizardPage(this))
    , m_selectActiveDaysWizardPage(new SelectActiveDaysWizardPage(this))
    , m_selectActiveHoursWizardPage(new SelectActiveHoursWizardPage(this))
    , m_selectSessionDurationWizardPage(new SelectSessionDurationWizardPage(this))
    , m_selectExpirationDateWizardPage(new SelectExpirationDateWizardPage(this))
    , m_selectPasscodeWizardPage(new SelectPasscodeWizardPage(this))
{
    // The title arrives already translated by the derived wizard and is used as it is.
    setWindowTitle(title);
    setWindowIcon(QIcon(QString::fromLatin1(icon)));
    setMinimumSize(MinimumWidth, MinimumHeight);
    // QWizard's default style depends on the platform; setting one gives the same layout
    // everywhere, with title, subtitle and logo in a header.
    setWizardStyle(QWizard::ModernStyle);
}

CreateKeyWizard::~CreateKeyWizard() = default;

// No key is made here. The fields stay readable after the dialog closes, for as long as the wizard
// object exists.
void CreateKeyWizard::accept()
{
    QWizard::accept();
}

// To be called once, from the derived constructor. Reordering these calls changes the user's path
// but not the stored key, because the fields are read by name.
void CreateKeyWizard::addConditionPages()
{
    addPage(m_selectActiveStatusWizardPage);
    addPage(m_selectActiveMonthsWizardPage);
    addPage(m_selectActiveDaysWizardPage);
    addPage(m_selectActiveHoursWizardPage);
    addPage(m_selectSessionDurationWizardPage);
    addPage(m_selectExpirationDateWizardPage);
    addPage(m_selectPasscodeWizardPage);
}

// The wizard keeps ownership of the page, so the pointer must not be deleted or used after the
// wizard is gone.
SelectActiveStatusWizardPage* CreateKeyWizard::getSelectActiveStatusWizardPage() const
{
    return m_selectActiveStatusWizardPage;
}

SelectActiveMonthsWizardPage* CreateKeyWizard::getSelectActiveMonthsWizardPage() const
{
    return m_selectActiveMonthsWizardPage;
}

SelectActiveDaysWizardPage* CreateKeyWizard::getSelectActiveDaysWizardPage() const
{
    return m_selectActiveDaysWizardPage;
}

SelectActiveHoursWizardPage* CreateKeyWizard::getSelectActiveHoursWizardPage() const
{
    return m_selectActiveHoursWizardPage;
}

SelectSessionDurationWizardPage* CreateKeyWizard::getSelectSessionDurationWizardPage() const
{
    return m_selectSessionDurationWizardPage;
}

SelectExpirationDateWizardPage* CreateKeyWizard::getSelectExpirationDateWizardPage() const
{
    return m_selectExpirationDateWizardPage;
}

SelectPasscodeWizardPage* CreateKeyWizard::getSelectPasscodeWizardPage() const
{
    return m_selectPasscodeWizardPage;
}
