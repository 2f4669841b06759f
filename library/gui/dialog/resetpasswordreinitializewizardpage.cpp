/*
 * Judges a new password while it is typed, and on Commit checks it again, hashes and encodes it
 * and sends it off. A change in the first field refreshes the check boxes and the light, and opens
 * the confirmation field once the password is acceptable. validatePage works in two stages: it
 * checks the rules on the text still in the field, and takes the text out of both fields when they
 * hold. The length and the boxes outlive a successful exchange, and the confirmation page builds
 * its summary from them.
 */
#include "gui/dialog/resetpasswordreinitializewizardpage.h"

#include "core/lib/secretwipe.h"
#include "gui/dialog/newpasswordexchange.h"
#include "gui/dialog/passwordcheck.h"
#include "gui/dialog/passwordlineedit.h"
#include "gui/dialog/passwordrequirements.h"
#include "gui/dialog/wizardpagewarning.h"
#include "network/cryptographer.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include <exception>

namespace {

// Serves as the page's title and as the title argument of its warnings, so both are worded alike.
char const* const ReinitializePageTitle = "ResetPasswordReinitializeWizardPageTitle";
char const* const RedLight = ":icons/32x32/trafficlight_red.png";
char const* const YellowLight = ":icons/32x32/trafficlight_yellow.png";
char const* const GreenLight = ":icons/32x32/trafficlight_green.png";
int const ReinitializeSeparatorMinimumHeight = 10;

QCheckBox* makeRequirementBox(QWidget* parent)
{
    QCheckBox* const box = new QCheckBox(parent);
    // The boxes show the rules the password meets; the user cannot tick them.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Ignoring the mouse does not stop the keyboard: without this the box could be reached with
    // Tab and ticked with Space.
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// The symbols as a check box shows them: two blanks apart, with the
// ampersand doubled so that it is not read as a mnemonic.
QString symbolList()
{
    QStringList symbols;
    for (const QChar symbol : PasswordRequirements::symbols()) {
        symbols << (symbol == '&' ? QStringLiteral("&&") : QString(symbol));
    }
    return symbols.join("  ");
}

} // namespace

ResetPasswordReinitializeWizardPage::ResetPasswordReinitializeWizardPage(QWidget* parent)
    : QWizardPage(parent)
    , m_lengthCheckBox(makeRequirementBox(this))
    , m_lowercaseCheckBox(makeRequirementBox(this))
    , m_uppercaseCheckBox(makeRequirementBox(this))
    , m_numberCheckBox(makeRequirementBox(this))
    , m_symbolCheckBox(makeRequirementBox(this))
    , m_enterNewPasswordLineEdit(new PasswordLineEdit(this))
    , m_confirmNewPasswordLineEdit(new PasswordLineEdit(this))
{
    setTitle(QWizardPage::tr(ReinitializePageTitle));
    setSubTitle(QWizardPage::tr("ResetPasswordReinitializeWizardPageSubTitle"));
    // The button reads Commit instead of Next, and the wizard does not let the user come back here
    // afterwards, when the password has already been replaced.
    setCommitPage(true);
    showLight(RedLight);
    showMandatoryWordings();
    m_lengthCheckBox->setText(tr("PasswordLengthRequirement"));

    // The field opens in newPasswordTextChanged, once the first field holds an acceptable
    // password.
    m_confirmNewPasswordLineEdit->setEnabled(false);

    // A check box is registered by its checked state, so these names give the confirmation page
    // the state of the boxes at the time it asks. The length box is not registered, since the
    // length is passed as a number.
    registerField("passwordLowercaseRequirement", m_lowercaseCheckBox);
    registerField("passwordUppercaseRequirement", m_uppercaseCheckBox);
    registerField("passwordNumberRequirement", m_numberCheckBox);
    registerField("passwordSymbolRequirement", m_symbolCheckBox);

    connect(m_enterNewPasswordLineEdit, &QLineEdit::textChanged, this,
            &ResetPasswordReinitializeWizardPage::newPasswordTextChanged);

    QGroupBox* const requirements = new QGroupBox(tr("PasswordRequirements"), this);
    QVBoxLayout* const boxes = new QVBoxLayout(requirements);
    for (QCheckBox* const box :
         {m_lengthCheckBox, m_lowercaseCheckBox, m_uppercaseCheckBox, m_numberCheckBox, m_symbolCheckBox}) {
        boxes->addWidget(box);
    }
    boxes->addWidget(new QLabel(tr("PasswordTrimmedRequirement"), requirements));

    QFrame* const line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Raised);
    line->setMinimumHeight(ReinitializeSeparatorMinimumHeight);

    QFormLayout* const form = new QFormLayout;
    form->addRow(tr("EnterNewPassword"), m_enterNewPasswordLineEdit);
    form->addRow(tr("ConfirmNewPassword"), m_confirmNewPasswordLineEdit);

    QVBoxLayout* const layout = new QVBoxLayout(this);
    layout->addWidget(requirements);
    layout->addWidget(line);
    layout->addLayout(form);
}

// Sets up the whole display itself instead of relying on the change signal, which does not come
// when the field was already empty. The slot also returns on an empty password before it reaches
// the wordings, so they are set here.
void ResetPasswordReinitializeWizardPage::initializePage()
{
    m_enterNewPasswordLineEdit->wipe();
    showRequirements(PasswordRequirements(QString()));
    showMandatoryWordings();
    closeConfirmation();
    showLight(RedLight);
}

// Returning false keeps the wizard on this page. A password that breaks a rule is refused with
// both fields as typed; a refusal after that comes when they have been emptied, so the user types
// both again.
bool ResetPasswordReinitializeWizardPage::validatePage()
{
    char const* refusal = findBrokenRule();
    if (!refusal) {
        // The confirmation first: emptying the new password's field closes
        // the confirmation's.
        QString confirmation = m_confirmNewPasswordLineEdit->takeText();
        QString newPassword = m_enterNewPasswordLineEdit->takeText();
        secret::WipeOnExit const wipe(newPassword, confirmation);
        // The view points into newPassword, so it must not outlive this block. The return value
        // below is worked out before the strings are wiped, and refusal points to a string
        // literal, which stays valid after the block.
        QStringView const trimmed = QStringView(newPassword).trimmed();
        refusal = findRefusal(trimmed, QStringView(confirmation).trimmed());
        if (!refusal) {
            return storeNewPassword(trimmed);
        }
    }
    WarnOnWizardPage(this, ReinitializePageTitle, refusal);
    return false;
}

// The first broken rule wins, from the most basic on: an empty password gets its own message and
// not the one about length. White space alone counts as empty, since the text is trimmed first.
char const* ResetPasswordReinitializeWizardPage::findBrokenRule() const
{
    // Judged where it was typed.
    QStringView const newPassword = m_enterNewPasswordLineEdit->typedText().trimmed();
    const PasswordRequirements requirements(newPassword);
    if (newPassword.isEmpty()) {
        return "EnterNewPasswordEmptyWarning";
    }
    if (!requirements.hasLength()) {
        return "NewPasswordFailsLengthRequirementWarning";
    }
    if (requirements.optionalRequirementsMet() < PasswordRequirements::MinimumOptionalRequirements) {
        return "NewPasswordFailsOptionalRequirementsWarning";
    }
    return nullptr;
}

// The comparison with the current password comes first, so a reused password is reported even when
// the confirmation is empty or differs. Both views arrive trimmed: \" Abc1 \" confirmed by
// \"Abc1\" matches, while \"abc1\" does not, as case counts.
char const* ResetPasswordReinitializeWizardPage::findRefusal(QStringView newPassword, QStringView confirmation)
{
    if (IsLoggedOnUserPassword(newPassword)) {
        return "NewPasswordCannotEqualCurrentPasswordWarning";
    }
    if (confirmation.isEmpty()) {
        return "ConfirmNewPasswordEmptyWarning";
    }
    if (confirmation != newPassword) {
        return "NewPasswordNotConfirmedWarning";
    }
    return nullptr;
}

// Hashes the password, encodes the hash and sends the result. The boxes and the length are touched
// after the exchange has succeeded, so they do not describe a password that was turned down. The
// view must point to text that lives until the end, as it is read again for the boxes.
bool ResetPasswordReinitializeWizardPage::storeNewPassword(QStringView newPassword)
{
    // A failed or refused exchange keeps the user on the page, who is told
    // that the password is unchanged.
    try {
        Cryptographer const* const cryptographer = TheCryptographer::instance();
        std::string hashed = cryptographer->hashTypedPassword(newPassword);
        std::string encoded;
        // Set up before encodePassword runs, so that leaving the block by an exception passes
        // through it as well.
        secret::WipeOnExit const wipe(hashed, encoded);
        encoded = cryptographer->encodePassword(hashed);
        if (!StoreNewPassword(encoded)) {
            WarnOnWizardPage(this, ReinitializePageTitle, "NewPasswordNotStoredWarning");
            return false;
        }
    } catch (std::exception const& error) {
        qWarning("The new password cannot be encoded: %s", error.what());
        return false;
    }
    // The boxes, emptied with the field, tell the confirmation what the
    // stored password meets.
    showRequirements(PasswordRequirements(newPassword));
    // The size is that of the trimmed text in UTF-16 units: \"  secret9 \" gives 7, and a
    // character outside the basic plane counts as two.
    m_newPasswordLength = static_cast<int>(newPassword.size());
    return true;
}

// Red stands for an empty or too short password, yellow for one long enough that still lacks
// optional requirements, green for an acceptable one. A change from one acceptable password to
// another leaves the confirmation's text alone; a mismatch is then found in validatePage.
void ResetPasswordReinitializeWizardPage::newPasswordTextChanged()
{
    QStringView const password = m_enterNewPasswordLineEdit->typedText().trimmed();
    const PasswordRequirements requirements(password);
    showRequirements(requirements);
    if (password.isEmpty()) {
        closeConfirmation();
        showLight(RedLight);
        return;
    }

    // With three requirements met the missing one is shown as optional; with
    // all four met, all are. The boxes already show which are met.
    int const met = requirements.optionalRequirementsMet();
    // With lowercase, uppercase and number met, met is 3 and the unticked symbol box alone turns
    // optional. With two met, all four stay mandatory. The test reads the boxes, so
    // showRequirements must have run for this same password.
    for (Wording const& wording : optionalWordings()) {
        bool const showOptional = met == 4 || (met == 3 && !wording.box->isChecked());
        wording.box->setText(showOptional ? wording.optional : wording.mandatory);
    }

    if (!requirements.hasLength()) {
        closeConfirmation();
        showLight(RedLight);
    } else if (requirements.isAcceptable()) {
        m_confirmNewPasswordLineEdit->setEnabled(true);
        showLight(GreenLight);
    } else {
        closeConfirmation();
        showLight(YellowLight);
    }
}

void ResetPasswordReinitializeWizardPage::showRequirements(PasswordRequirements const& requirements)
{
    m_lengthCheckBox->setChecked(requirements.hasLength());
    m_lowercaseCheckBox->setChecked(requirements.hasLowercase());
    m_uppercaseCheckBox->setChecked(requirements.hasUppercase());
    m_numberCheckBox->setChecked(requirements.hasDigit());
    m_symbolCheckBox->setChecked(requirements.hasSymbol());
}

void ResetPasswordReinitializeWizardPage::showMandatoryWordings()
{
    for (Wording const& wording : optionalWordings()) {
        wording.box->setText(wording.mandatory);
    }
}

// Pairs each optional requirement's box with its translated texts, built anew on each call. The
// list of accepted symbols is added to the mandatory wording of the symbol box, on a second line,
// and is gone while that box reads as optional.
std::array<ResetPasswordReinitializeWizardPage::Wording, 4> ResetPasswordReinitializeWizardPage::optionalWordings()
    const
{
    return {{{m_lowercaseCheckBox, tr("PasswordLowercaseRequirement"), tr("PasswordLowercaseRequirementOptional")},
             {m_uppercaseCheckBox, tr("PasswordUppercaseRequirement"), tr("PasswordUppercaseRequirementOptional")},
             {m_numberCheckBox, tr("PasswordNumberRequirement"), tr("PasswordNumberRequirementOptional")},
             {m_symbolCheckBox, tr("PasswordSymbolRequirement") + '\n' + symbolList(),
              tr("PasswordSymbolRequirementOptional")}}};
}

// A logo set on the page takes the place of the wizard's own while the page is shown, which is how
// the light appears in the header.
void ResetPasswordReinitializeWizardPage::showLight(char const* light)
{
    setPixmap(QWizard::LogoPixmap, QPixmap(light));
}

// Wipes as well as disables, so that text typed to confirm an earlier password is not waiting
// there when the field opens again.
void ResetPasswordReinitializeWizardPage::closeConfirmation()
{
    m_confirmNewPasswordLineEdit->wipe();
    m_confirmNewPasswordLineEdit->setEnabled(false);
}
