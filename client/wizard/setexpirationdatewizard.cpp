/*
 * Runs the dialogue that picks a new expiration date for a key. There is one value only, the date
 * from the selection page's calendar field, which expirationDate() fetches anew on each call. The
 * confirmation page asks the wizard for that date twice, once to have keysummary word the sentence
 * and once to decide whether the wizard may finish.
 */
#include "wizard/setexpirationdatewizard.h"

#include "wizard/keysummary.h"
#include "wizard/selectexpirationdatewizardpage.h"

#include <QVariant>

namespace {

char const* const ExpirationDateIcon = ":icons/32x32/hourglass.png";

} // namespace

SetExpirationDateWizard::SetExpirationDateWizard(QString const& objectName, QString const& userName, QWidget* parent)
    : QWizard(parent)
    , m_introductionPage(new SetExpirationDateIntroductionWizardPage(objectName, userName, this))
    , m_selectionPage(new SelectExpirationDateWizardPage(this))
    , m_confirmationPage(new SetExpirationDateConfirmationWizardPage(objectName, userName, this))
{
    keypropertywizard::SetUpWizard(*this, QWizard::tr("SetExpirationDateWizardTitle"), ExpirationDateIcon,
                                   m_introductionPage, m_selectionPage, m_confirmationPage);
}

// The page pointers are not deleted here: each page is given the wizard as its parent, and Qt
// deletes children together with their parent.
SetExpirationDateWizard::~SetExpirationDateWizard() = default;

QDate SetExpirationDateWizard::expirationDate() const
{
    // A field that is missing or holds no date gives a null QDate, which is invalid, so callers
    // can test the result with isValid() alone.
    return field(QStringLiteral("expirationDateCalendar")).toDate();
}

SetExpirationDateIntroductionWizardPage::SetExpirationDateIntroductionWizardPage(QString const& objectName,
                                                                                 QString const& userName,
                                                                                 QWidget* parent)
    : KeyPropertyIntroductionWizardPage(QWizardPage::tr("SetExpirationDateIntroductionWizardPageTitle"),
                                        QWizardPage::tr("SetExpirationDateIntroductionWizardPageSubTitle"),
                                        ExpirationDateIcon,
                                        tr("Text"),
                                        userName,
                                        objectName,
                                        parent)
{
}

SetExpirationDateConfirmationWizardPage::SetExpirationDateConfirmationWizardPage(QString const& objectName,
                                                                                 QString const& userName,
                                                                                 SetExpirationDateWizard* wizard)
    : KeyPropertyConfirmationWizardPage(objectName,
                                        userName,
                                        QWizardPage::tr("SetExpirationDateConfirmationWizardPageTitle"),
                                        QWizardPage::tr("SetExpirationDateConfirmationWizardPageSubTitle"),
                                        wizard)
    , m_wizard(wizard)
{
}

void SetExpirationDateConfirmationWizardPage::initializePage()
{
    // All three wordings are translated here, since tr() looks them up in the context of this
    // class. They are passed on with the date, and the function called builds the sentence from
    // them.
    showSentence(keysummary::ExpirationSentence(tr("Translation0"), tr("Translation1"), tr("TranslationN"),
                                                m_wizard->expirationDate()));
}

bool SetExpirationDateConfirmationWizardPage::isComplete() const
{
    // An expiration date has no unrestricted alternative, so this is the whole condition.
    // isValid() asks only whether the day exists in the calendar, as 30 February does not; it does
    // not compare the day with today.
    return m_wizard->expirationDate().isValid();
}
