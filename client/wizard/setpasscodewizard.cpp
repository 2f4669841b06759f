/*
 * Runs the dialogue that sets or removes the passcode of a key. The selection page supplies two
 * flags and the typed text as fields. The confirmation page works from the flags alone and never
 * asks for the passcode, so its sentence only says which state applies. The opener should read the
 * flags first and call passcode() only when a passcode is wanted and valid.
 */
#include "wizard/setpasscodewizard.h"

#include "wizard/keychoices.h"
#include "wizard/selectpasscodewizardpage.h"

#include "gui/log/logger.h"

#include <QVariant>

namespace {

char const* const PasscodeIcon = ":icons/32x32/lock3.png";

} // namespace

SetPasscodeWizard::SetPasscodeWizard(QString const& objectName, QString const& userName, QWidget* parent)
    : QWizard(parent)
    , m_introductionPage(new SetPasscodeIntroductionWizardPage(objectName, userName, this))
    , m_selectionPage(new SelectPasscodeWizardPage(this))
    , m_confirmationPage(new SetPasscodeConfirmationWizardPage(objectName, userName, this))
{
    keypropertywizard::SetUpWizard(*this, QWizard::tr("SetPasscodeWizardTitle"), PasscodeIcon, m_introductionPage,
                                   m_selectionPage, m_confirmationPage);
}

SetPasscodeWizard::~SetPasscodeWizard() = default;

bool SetPasscodeWizard::noPasscode() const
{
    return field(QStringLiteral("noPasscode")).toBool();
}

bool SetPasscodeWizard::passcodeIsValid() const
{
    // The verdict comes from the selection page as a field of its own; the wizard does not compare
    // or check the typed text again.
    return field(QStringLiteral("passcodeIsValid")).toBool();
}

// The plain text stays in a local variable and only the result of EncodedPasscode() is returned.
// Since each call encodes anew, an opener that needs the value twice should keep the first result.
std::string SetPasscodeWizard::passcode() const
{
    QString const passcode = field(QStringLiteral("passcode")).toString();
    // An empty text means that the caller skipped the flags, for example by asking for the
    // passcode after the user chose to have none.
    QUORVANE_ASSERT(!passcode.isEmpty());
    return keychoices::EncodedPasscode(passcode);
}

SetPasscodeIntroductionWizardPage::SetPasscodeIntroductionWizardPage(QString const& objectName,
                                                                     QString const& userName,
                                                                     QWidget* parent)
    : KeyPropertyIntroductionWizardPage(QWizardPage::tr("SetPasscodeIntroductionWizardPageTitle"),
                                        QWizardPage::tr("SetPasscodeIntroductionWizardPageSubTitle"),
                                        PasscodeIcon,
                                        tr("Text"),
                                        userName,
                                        objectName,
                                        parent)
{
}

SetPasscodeConfirmationWizardPage::SetPasscodeConfirmationWizardPage(QString const& objectName,
                                                                     QString const& userName,
                                                                     SetPasscodeWizard* wizard)
    : KeyPropertyConfirmationWizardPage(objectName,
                                        userName,
                                        QWizardPage::tr("SetPasscodeConfirmationWizardPageTitle"),
                                        QWizardPage::tr("SetPasscodeConfirmationWizardPageSubTitle"),
                                        wizard)
    , m_wizard(wizard)
{
}

void SetPasscodeConfirmationWizardPage::initializePage()
{
    // The order matters: choosing no passcode wins over whatever the validity flag says. The last
    // branch is reached only when both flags are false.
    if (m_wizard->noPasscode()) {
        showSentence(keySentence(tr("NoPasscode")));
    } else if (m_wizard->passcodeIsValid()) {
        showSentence(keySentence(tr("ValidPasscode")));
    } else {
        showSentence(keySentence(tr("InvalidPasscode")));
    }
}

bool SetPasscodeConfirmationWizardPage::isComplete() const
{
    // This accepts exactly the first two cases of initializePage(), so the sentence for an invalid
    // passcode appears together with a disabled Finish.
    return m_wizard->noPasscode() || m_wizard->passcodeIsValid();
}
