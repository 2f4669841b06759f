#ifndef QUORVANE_CLIENT_WIZARD_SELECTSESSIONDURATIONWIZARDPAGE_H
#define QUORVANE_CLIENT_WIZARD_SELECTSESSIONDURATIONWIZARDPAGE_H

#include <QWizardPage>

class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

// How long one session opened through a key may last. Fields:
// "restrictedDuration" (bool), "durationSpinBox" (int, 1 to 28800) and
// "durationComboBox" (int: 0 minutes, 1 hours). The number and the unit are
// shown only while the duration is restricted, and kept when it is not.
class SelectSessionDurationWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit SelectSessionDurationWizardPage(QWidget* parent);

    // The choice survives going Back.
    void cleanupPage() override;

public slots:
    // Shows (true) or hides (false) the number and the unit.
    void toggleRestrictedDuration(bool state);

private:
    void initializeLayout();

    QRadioButton* const m_unrestrictedRadioButton;
    QRadioButton* const m_restrictedRadioButton;
    QLabel* const m_durationLabel;
    QSpinBox* const m_durationSpinBox;
    QLabel* const m_unitsLabel;
    QComboBox* const m_durationComboBox;
};

#endif
