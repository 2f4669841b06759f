#ifndef QUORVANE_CLIENT_WIZARD_SETPASSCODEWIZARD_H
#define QUORVANE_CLIENT_WIZARD_SETPASSCODEWIZARD_H

#include "wizard/keypropertywizard.h"

#include <QString>
#include <QWizard>

#include <string>

class SetPasscodeConfirmationWizardPage;
class SetPasscodeIntroductionWizardPage;
class SelectPasscodeWizardPage;

// Sets, changes or removes the passcode of one key. The passcode leaves the
// wizard only hashed and encoded.
// The wizard changes nothing itself: its opener runs it with exec() and,
// when it is accepted, reads the accessors, which read the selection page's
// fields at the time of the call.
class SetPasscodeWizard : public QWizard
{
    Q_OBJECT

public:
    // The name of the document or folder that the key grants, and the
    // display name of the key's user.
    SetPasscodeWizard(QString const& objectName, QString const& userName, QWidget* parent);
    ~SetPasscodeWizard() override;

    bool noPasscode() const;
    bool passcodeIsValid() const;
    // The passcode hashed, then encoded under a fresh salt: two calls give
    // two texts. Only for a valid passcode.
    std::string passcode() const;

private:
    SetPasscodeIntroductionWizardPage* const m_introductionPage;
    SelectPasscodeWizardPage* const m_selectionPage;
    SetPasscodeConfirmationWizardPage* const m_confirmationPage;
};

// Names the key's user and object.
class SetPasscodeIntroductionWizardPage : public KeyPropertyIntroductionWizardPage
{
    Q_OBJECT

public:
    SetPasscodeIntroductionWizardPage(QString const& objectName, QString const& userName, QWidget* parent);
};

// Sums the choice up in one sentence, rewritten each time the page is
// entered. Finish needs no passcode, or a passcode entered twice alike.
class SetPasscodeConfirmationWizardPage : public KeyPropertyConfirmationWizardPage
{
    Q_OBJECT

public:
    SetPasscodeConfirmationWizardPage(QString const& objectName, QString const& userName, SetPasscodeWizard* wizard);

    void initializePage() override;
    bool isComplete() const override;

private:
    SetPasscodeWizard* const m_wizard;
};

#endif
