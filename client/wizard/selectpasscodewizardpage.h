#ifndef QUORVANE_CLIENT_WIZARD_SELECTPASSCODEWIZARDPAGE_H
#define QUORVANE_CLIENT_WIZARD_SELECTPASSCODEWIZARDPAGE_H

#include "gui/dialog/passcodekeys.h"

#include <QString>
#include <QWizardPage>

class PasscodeDisplay;
class QLabel;
class QRadioButton;
class QState;
class QStateMachine;

// The numeric passcode a key's holder must type before the key opens
// anything, typed twice on a telephone-style keypad. A state machine leads
// the entry: choose, enter, validate, re-enter, validate, accepted. Fields:
// "noPasscode" (the no-passcode radio button), "passcode" (the digits typed,
// in clear: the wizards store only its hash, encoded) and "passcodeIsValid"
// (entered twice alike). The page never blocks Next: a passcode left
// half-entered is simply not valid. The passcode stays in the block it was
// typed into, which the page wipes when it lets it go and when it goes.
class SelectPasscodeWizardPage : public QWizardPage
{
    Q_OBJECT
    Q_PROPERTY(QString passcode READ getPasscode WRITE setPasscode)
    Q_PROPERTY(bool passcodeIsValid READ getPasscodeIsValid WRITE setPasscodeIsValid)

public:
    explicit SelectPasscodeWizardPage(QWidget* parent);
    ~SelectPasscodeWizardPage() override;

    QString getPasscode() const;
    // Wipes the passcode it replaces.
    void setPasscode(QString const& passcode);
    bool getPasscodeIsValid() const;
    void setPasscodeIsValid(bool const& passcodeIsValid);

    // Appends one digit to the display.
    void enterPasscodeDigit(char digit);

    // The entry survives going Back: the machine stays where it was.
    void cleanupPage() override;

signals:
    void validPasscodeEntered();
    void invalidPasscodeEntered();
    void validPasscodeReentered();
    void invalidPasscodeReentered();

public slots:
    // The keypad, left to right and top to bottom: digits 1 to 9, (Enter,
    // which drives the machine and has no slot), 0 and Delete. The argument
    // is not used.
    void passcode1ButtonClicked(bool);
    void passcode2ButtonClicked(bool);
    void passcode3ButtonClicked(bool);
    void passcode4ButtonClicked(bool);
    void passcode5ButtonClicked(bool);
    void passcode6ButtonClicked(bool);
    void passcode7ButtonClicked(bool);
    void passcode8ButtonClicked(bool);
    void passcode9ButtonClicked(bool);
    void passcode11ButtonClicked(bool);
    void passcode12ButtonClicked(bool);

    // Run on entering the validating states.
    void validatingEnteredPasscode();
    void validatingReenteredPasscode();

private:
    void initializeLayout();
    void initializeStateMachine();
    void assignStateProperties();
    void addStateTransitions();

    QRadioButton* const m_noPasscodeRadioButton;
    QRadioButton* const m_passcodeRadioButton;
    QLabel* const m_statusLabel;
    PasscodeDisplay* const m_display;
    passcodekeys::Keys m_keys;
    QStateMachine* const m_stateMachine;
    QState* const m_noPasscodeState;
    QState* const m_passcodeState;
    QState* const m_enterPasscodeState;
    QState* const m_validateEnteredPasscodeState;
    QState* const m_reenterPasscodeState;
    QState* const m_validateReenteredPasscodeState;
    QState* const m_passcodeEnteredState;
    QString m_passcode;
    bool m_passcodeIsValid;
};

#endif
