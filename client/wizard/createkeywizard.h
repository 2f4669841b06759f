#ifndef QUORVANE_CLIENT_WIZARD_CREATEKEYWIZARD_H
#define QUORVANE_CLIENT_WIZARD_CREATEKEYWIZARD_H

#include <QWizard>

class SelectActiveDaysWizardPage;
class SelectActiveHoursWizardPage;
class SelectActiveMonthsWizardPage;
class SelectActiveStatusWizardPage;
class SelectExpirationDateWizardPage;
class SelectPasscodeWizardPage;
class SelectSessionDurationWizardPage;

// What the create-document-key and create-folder-key wizards share: the
// window and the pages of a key's conditions (active status, months, days,
// hours, session, expiration and passcode), which both wizards place
// between their permissions and their users.
class CreateKeyWizard : public QWizard
{
    Q_OBJECT

public:
    // Closes the wizard with the result Accepted; the opener then reads the
    // keys.
    void accept() override;

    SelectActiveStatusWizardPage* getSelectActiveStatusWizardPage() const;
    SelectActiveMonthsWizardPage* getSelectActiveMonthsWizardPage() const;
    SelectActiveDaysWizardPage* getSelectActiveDaysWizardPage() const;
    SelectActiveHoursWizardPage* getSelectActiveHoursWizardPage() const;
    SelectSessionDurationWizardPage* getSelectSessionDurationWizardPage() const;
    SelectExpirationDateWizardPage* getSelectExpirationDateWizardPage() const;
    SelectPasscodeWizardPage* getSelectPasscodeWizardPage() const;

protected:
    CreateKeyWizard(QString const& title, char const* icon, QWidget* parent);
    ~CreateKeyWizard() override;

    // Adds the pages of the key's conditions, in order, after the pages
    // added so far.
    void addConditionPages();

private:
    SelectActiveStatusWizardPage* const m_selectActiveStatusWizardPage;
    SelectActiveMonthsWizardPage* const m_selectActiveMonthsWizardPage;
    SelectActiveDaysWizardPage* const m_selectActiveDaysWizardPage;
    SelectActiveHoursWizardPage* const m_selectActiveHoursWizardPage;
    SelectSessionDurationWizardPage* const m_selectSessionDurationWizardPage;
    SelectExpirationDateWizardPage* const m_selectExpirationDateWizardPage;
    SelectPasscodeWizardPage* const m_selectPasscodeWizardPage;
};

#endif
