#ifndef QUORVANE_CLIENT_WIZARD_SETSESSIONDURATIONWIZARD_H
#define QUORVANE_CLIENT_WIZARD_SETSESSIONDURATIONWIZARD_H

#include "wizard/keypropertywizard.h"

#include <QString>
#include <QWizard>

class SetSessionDurationConfirmationWizardPage;
class SetSessionDurationIntroductionWizardPage;
class SelectSessionDurationWizardPage;

// Changes how long one session opened through one key may last.
// The wizard changes nothing itself: its opener runs it with exec() and,
// when it is accepted, reads the accessors, which read the selection page's
// fields at the time of the call.
class SetSessionDurationWizard : public QWizard
{
    Q_OBJECT

public:
    // The name of the document or folder that the key grants, and the
    // display name of the key's user.
    SetSessionDurationWizard(QString const& objectName, QString const& userName, QWidget* parent);
    ~SetSessionDurationWizard() override;

    bool restrictedDuration() const;
    int durationSpinBox() const;
    int durationComboBox() const;

private:
    SetSessionDurationIntroductionWizardPage* const m_introductionPage;
    SelectSessionDurationWizardPage* const m_selectionPage;
    SetSessionDurationConfirmationWizardPage* const m_confirmationPage;
};

// Names the key's user and object.
class SetSessionDurationIntroductionWizardPage : public KeyPropertyIntroductionWizardPage
{
    Q_OBJECT

public:
    SetSessionDurationIntroductionWizardPage(QString const& objectName, QString const& userName, QWidget* parent);
};

// Sums the choice up in one sentence, rewritten each time the page is
// entered. Finish needs an unrestricted duration or a number of units.
class SetSessionDurationConfirmationWizardPage : public KeyPropertyConfirmationWizardPage
{
    Q_OBJECT

public:
    SetSessionDurationConfirmationWizardPage(QString const& objectName,
                                             QString const& userName,
                                             SetSessionDurationWizard* wizard);

    void initializePage() override;
    bool isComplete() const override;

private:
    SetSessionDurationWizard* const m_wizard;
};

#endif
