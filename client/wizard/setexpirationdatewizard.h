#ifndef QUORVANE_CLIENT_WIZARD_SETEXPIRATIONDATEWIZARD_H
#define QUORVANE_CLIENT_WIZARD_SETEXPIRATIONDATEWIZARD_H

#include "wizard/keypropertywizard.h"
#include <QDate>

#include <QString>
#include <QWizard>

class SetExpirationDateConfirmationWizardPage;
class SetExpirationDateIntroductionWizardPage;
class SelectExpirationDateWizardPage;

// Changes the day on which one key expires.
// The wizard changes nothing itself: its opener runs it with exec() and,
// when it is accepted, reads the accessors, which read the selection page's
// fields at the time of the call.
class SetExpirationDateWizard : public QWizard
{
    Q_OBJECT

public:
    // The name of the document or folder that the key grants, and the
    // display name of the key's user.
    SetExpirationDateWizard(QString const& objectName, QString const& userName, QWidget* parent);
    ~SetExpirationDateWizard() override;

    QDate expirationDate() const;

private:
    SetExpirationDateIntroductionWizardPage* const m_introductionPage;
    SelectExpirationDateWizardPage* const m_selectionPage;
    SetExpirationDateConfirmationWizardPage* const m_confirmationPage;
};

// Names the key's user and object.
class SetExpirationDateIntroductionWizardPage : public KeyPropertyIntroductionWizardPage
{
    Q_OBJECT

public:
    SetExpirationDateIntroductionWizardPage(QString const& objectName, QString const& userName, QWidget* parent);
};

// Sums the choice up in one sentence, rewritten each time the page is
// entered. Finish needs a valid date.
class SetExpirationDateConfirmationWizardPage : public KeyPropertyConfirmationWizardPage
{
    Q_OBJECT

public:
    SetExpirationDateConfirmationWizardPage(QString const& objectName,
                                            QString const& userName,
                                            SetExpirationDateWizard* wizard);

    void initializePage() override;
    bool isComplete() const override;

private:
    SetExpirationDateWizard* const m_wizard;
};

#endif
