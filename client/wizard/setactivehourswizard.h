#ifndef QUORVANE_CLIENT_WIZARD_SETACTIVEHOURSWIZARD_H
#define QUORVANE_CLIENT_WIZARD_SETACTIVEHOURSWIZARD_H

#include "wizard/keypropertywizard.h"

#include <QString>
#include <QTime>
#include <QWizard>

class SetActiveHoursConfirmationWizardPage;
class SetActiveHoursIntroductionWizardPage;
class SelectActiveHoursWizardPage;

// Changes the active hours of one key: unrestricted, or from one time of day
// to a later one in a named region.
// The wizard changes nothing itself: its opener runs it with exec() and,
// when it is accepted, reads the accessors, which read the selection page's
// fields at the time of the call.
class SetActiveHoursWizard : public QWizard
{
    Q_OBJECT

public:
    // The name of the document or folder that the key grants, and the
    // display name of the key's user.
    SetActiveHoursWizard(QString const& objectName, QString const& userName, QWidget* parent);
    ~SetActiveHoursWizard() override;

    bool restrictedHours() const;
    QTime activeFrom() const;
    QTime activeTo() const;
    QString activeRegion() const;

private:
    SetActiveHoursIntroductionWizardPage* const m_introductionPage;
    SelectActiveHoursWizardPage* const m_selectionPage;
    SetActiveHoursConfirmationWizardPage* const m_confirmationPage;
};

// Names the key's user and object.
class SetActiveHoursIntroductionWizardPage : public KeyPropertyIntroductionWizardPage
{
    Q_OBJECT

public:
    SetActiveHoursIntroductionWizardPage(QString const& objectName, QString const& userName, QWidget* parent);
};

// Sums the choice up in one sentence, rewritten each time the page is
// entered. Finish is refused for restricted hours that a key cannot store: an
// invalid time, a start not before the end, or no region.
class SetActiveHoursConfirmationWizardPage : public KeyPropertyConfirmationWizardPage
{
    Q_OBJECT

public:
    SetActiveHoursConfirmationWizardPage(QString const& objectName,
                                         QString const& userName,
                                         SetActiveHoursWizard* wizard);

    void initializePage() override;
    bool isComplete() const override;

private:
    SetActiveHoursWizard* const m_wizard;
};

#endif
