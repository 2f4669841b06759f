/*
 * Lets the user pick the current version or an earlier revision for a document key. The selection
 * page receives the document id and supplies the fields; the accessors turn them into a flag and
 * two standard strings. The confirmation page reads these back through its wizard pointer: the
 * date and time serve for display, whereas the system start decides whether an earlier version
 * counts as chosen.
 */
#include "wizard/setdocumentversionwizard.h"

#include "wizard/selectdocumentversionwizardpage.h"

#include <QVariant>

namespace {

char const* const DocumentVersionIcon = ":icons/32x32/document_empty_clock_back.png";

} // namespace

// The document id goes to the selection page alone; the two other pages work with the names only.
SetDocumentVersionWizard::SetDocumentVersionWizard(QString const& objectName,
                                                   QString const& userName,
                                                   QWidget* parent,
                                                   unsigned int documentId)
    : QWizard(parent)
    , m_introductionPage(new SetDocumentVersionIntroductionWizardPage(objectName, userName, this))
    , m_selectionPage(new SelectDocumentVersionWizardPage(this, documentId))
    , m_confirmationPage(new SetDocumentVersionConfirmationWizardPage(objectName, userName, this))
{
    keypropertywizard::SetUpWizard(*this, QWizard::tr("SetDocumentVersionWizardTitle"), DocumentVersionIcon,
                                   m_introductionPage, m_selectionPage, m_confirmationPage);
}

SetDocumentVersionWizard::~SetDocumentVersionWizard() = default;

bool SetDocumentVersionWizard::currentVersion() const
{
    return field(QStringLiteral("currentVersion")).toBool();
}

std::string SetDocumentVersionWizard::revisionDateTime() const
{
    // The conversion gives UTF-8, which the confirmation page turns back with fromStdString()
    // without loss. With no value in the field the result is an empty string.
    return field(QStringLiteral("revisionDateTime")).toString().toStdString();
}

std::string SetDocumentVersionWizard::revisionSysStart() const
{
    // An empty result means that no revision is chosen; isComplete() relies on this, so a
    // placeholder text must not be put in the field.
    return field(QStringLiteral("revisionSysStart")).toString().toStdString();
}

SetDocumentVersionIntroductionWizardPage::SetDocumentVersionIntroductionWizardPage(QString const& objectName,
                                                                                   QString const& userName,
                                                                                   QWidget* parent)
    : KeyPropertyIntroductionWizardPage(QWizardPage::tr("SetDocumentVersionIntroductionWizardPageTitle"),
                                        QWizardPage::tr("SetDocumentVersionIntroductionWizardPageSubTitle"),
                                        DocumentVersionIcon,
                                        tr("Text"),
                                        userName,
                                        objectName,
                                        parent)
{
}

// The wizard is still under construction when it is passed in. This class only stores the pointer
// here and reads through it later, in initializePage() and isComplete().
SetDocumentVersionConfirmationWizardPage::SetDocumentVersionConfirmationWizardPage(QString const& objectName,
                                                                                   QString const& userName,
                                                                                   SetDocumentVersionWizard* wizard)
    : KeyPropertyConfirmationWizardPage(objectName,
                                        userName,
                                        QWizardPage::tr("SetDocumentVersionConfirmationWizardPageTitle"),
                                        QWizardPage::tr("SetDocumentVersionConfirmationWizardPageSubTitle"),
                                        wizard)
    , m_wizard(wizard)
{
}

void SetDocumentVersionConfirmationWizardPage::initializePage()
{
    if (m_wizard->currentVersion()) {
        showSentence(tr("CurrentVersion"));
    } else {
        // The date is escaped before it goes into the sentence, so that characters such as < or &
        // are not taken for markup: < becomes &lt;. The translation needs a %1 marker, which arg()
        // replaces with the date.
        showSentence(tr("PreviousVersion").arg(QString::fromStdString(m_wizard->revisionDateTime()).toHtmlEscaped()));
    }
}

bool SetDocumentVersionConfirmationWizardPage::isComplete() const
{
    // The current version needs no revision, so the system start matters only when the flag is
    // false: false with an empty text refuses Finish, false with some text allows it.
    return m_wizard->currentVersion() || !m_wizard->revisionSysStart().empty();
}
