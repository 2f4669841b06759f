/*
 * Takes a passcode typed twice on a keypad, with a QStateMachine deciding which step is active.
 * Digit keys change only the display. Enter leads into a validating state, whose entry runs a slot
 * that checks the digits and emits a valid or invalid signal, and that signal moves the machine on
 * or back. The first entry is kept in m_passcode and the second compared with it; a match sets
 * m_passcodeIsValid. Checking the no-passcode button leaves whichever step is active and resets
 * both.
 */
#include "wizard/selectpasscodewizardpage.h"

#include "core/lib/secretwipe.h"
#include "gui/dialog/passcodedisplay.h"
#include "gui/dialog/passcodekeys.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalTransition>
#include <QState>
#include <QStateMachine>
#include <QVBoxLayout>
#include <QWizard>

namespace {

using PasscodePage = SelectPasscodeWizardPage;

// The keypad's slots in the order of its buttons; Enter has none.
void (PasscodePage::*const KeySlots[passcodekeys::KeyCount])(bool) = {
    &PasscodePage::passcode1ButtonClicked,  &PasscodePage::passcode2ButtonClicked,
    &PasscodePage::passcode3ButtonClicked,  &PasscodePage::passcode4ButtonClicked,
    &PasscodePage::passcode5ButtonClicked,  &PasscodePage::passcode6ButtonClicked,
    &PasscodePage::passcode7ButtonClicked,  &PasscodePage::passcode8ButtonClicked,
    &PasscodePage::passcode9ButtonClicked,  nullptr,
    &PasscodePage::passcode11ButtonClicked, &PasscodePage::passcode12ButtonClicked,
};

// Taken when the radio button becomes checked, however that happens: a
// press released outside the button checks nothing and moves nothing, so
// the keypad and the "noPasscode" field always agree.
class CheckedTransition : public QSignalTransition
{
public:
    // The base constructor attaches the transition to source, which then owns it, so callers can
    // use a bare new.
    CheckedTransition(QRadioButton* radio, QState* source, QState* target)
        : QSignalTransition(radio, &QRadioButton::toggled, source)
    {
        setTargetState(target);
    }

protected:
    bool eventTest(QEvent* event) override
    {
        // The base test comes first: it accepts only a signal event from this sender and signal,
        // which makes the cast valid. Argument 0 is the bool of toggled, so toggled(false), sent
        // when the other button takes over, is refused.
        return QSignalTransition::eventTest(event)
            && static_cast<QStateMachine::SignalEvent*>(event)->arguments().value(0).toBool();
    }
};

void Warn(QWidget* parent, char const* textKey)
{
    QMessageBox::warning(parent, QObject::tr("Warning"), QWizardPage::tr(textKey), QMessageBox::Ok);
}

} // namespace

SelectPasscodeWizardPage::SelectPasscodeWizardPage(QWidget* parent)
    : QWizardPage(parent)
    , m_noPasscodeRadioButton(new QRadioButton(QWizardPage::tr("NoPasscode")))
    , m_passcodeRadioButton(new QRadioButton(QWizardPage::tr("Passcode")))
    , m_statusLabel(new QLabel)
    , m_display(new PasscodeDisplay)
    , m_keys{}
    , m_stateMachine(new QStateMachine(this))
    , m_noPasscodeState(new QState(m_stateMachine))
    , m_passcodeState(new QState(m_stateMachine))
    , m_enterPasscodeState(new QState(m_passcodeState))
    , m_validateEnteredPasscodeState(new QState(m_passcodeState))
    , m_reenterPasscodeState(new QState(m_passcodeState))
    , m_validateReenteredPasscodeState(new QState(m_passcodeState))
    , m_passcodeEnteredState(new QState(m_passcodeState))
    , m_passcodeIsValid(false)
{
    setTitle(QWizardPage::tr("SelectPasscodeWizardPageTitle"));
    setSubTitle(QWizardPage::tr("SelectPasscodeWizardPageSubTitle"));
    setPixmap(QWizard::LogoPixmap, QPixmap(":icons/32x32/lock3.png"));

    registerField("noPasscode", m_noPasscodeRadioButton, "checked");
    // These two properties belong to the page itself, so the fields read through its getters. No
    // field name ends in an asterisk, so none is mandatory and Next stays enabled.
    registerField("passcode", this, "passcode");
    registerField("passcodeIsValid", this, "passcodeIsValid");

    // Fills m_keys, which the state machine's properties and transitions use, so it has to run
    // first.
    initializeLayout();
    initializeStateMachine();
}

SelectPasscodeWizardPage::~SelectPasscodeWizardPage()
{
    secret::Wipe(m_passcode);
}

QString SelectPasscodeWizardPage::getPasscode() const
{
    return m_passcode;
}

void SelectPasscodeWizardPage::setPasscode(QString const& passcode)
{
    // Wiped before the assignment, since afterwards m_passcode no longer refers to the old digits.
    secret::Wipe(m_passcode);
    m_passcode = passcode;
}

bool SelectPasscodeWizardPage::getPasscodeIsValid() const
{
    return m_passcodeIsValid;
}

void SelectPasscodeWizardPage::setPasscodeIsValid(bool const& passcodeIsValid)
{
    if (passcodeIsValid != m_passcodeIsValid) {
        m_passcodeIsValid = passcodeIsValid;
    }
}

void SelectPasscodeWizardPage::initializeLayout()
{
    // Matches the machine's initial state, m_noPasscodeState, so button and machine agree from the
    // start.
    m_noPasscodeRadioButton->setChecked(true);

    QFrame* const line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Raised);

    QGridLayout* const keypad = passcodekeys::MakeKeypad(this, "QWizardPage", m_keys);
    for (int index = 0; index < passcodekeys::KeyCount; ++index) {
        // The null entry is Enter, whose click addStateTransitions handles instead.
        if (KeySlots[index]) {
            connect(m_keys[index], &QPushButton::clicked, this, KeySlots[index]);
        }
    }

    QVBoxLayout* const entry = new QVBoxLayout;
    entry->addWidget(m_display);
    entry->addLayout(keypad);
    QVBoxLayout* const layout = new QVBoxLayout;
    layout->addWidget(m_noPasscodeRadioButton);
    layout->addWidget(m_passcodeRadioButton);
    layout->addWidget(line);
    layout->addWidget(m_statusLabel);
    layout->addLayout(entry);
    setLayout(layout);
}

void SelectPasscodeWizardPage::initializeStateMachine()
{
    assignStateProperties();
    addStateTransitions();
    // Each entry starts on an empty display, and no passcode leaves none:
    // the digits typed before are wiped.
    for (QState* const entry : {m_noPasscodeState, m_enterPasscodeState, m_reenterPasscodeState}) {
        connect(entry, &QState::entered, m_display, &PasscodeDisplay::wipe);
    }
    connect(m_validateEnteredPasscodeState, &QState::entered, this,
            &SelectPasscodeWizardPage::validatingEnteredPasscode);
    connect(m_validateReenteredPasscodeState, &QState::entered, this,
            &SelectPasscodeWizardPage::validatingReenteredPasscode);
    // Entering m_passcodeState continues into this child, so choosing a passcode again after no
    // passcode starts over at the first entry.
    m_passcodeState->setInitialState(m_enterPasscodeState);
    m_stateMachine->setInitialState(m_noPasscodeState);
    // The machine runs in the event loop: the initial state is entered, and its properties set,
    // only once control returns there.
    m_stateMachine->start();
}

void SelectPasscodeWizardPage::assignStateProperties()
{
    // Written through setPasscode and setPasscodeIsValid, so choosing no passcode also wipes the
    // stored digits and withdraws their validity.
    m_noPasscodeState->assignProperty(this, "passcode", QString());
    m_noPasscodeState->assignProperty(this, "passcodeIsValid", false);
    // By default the machine does not restore properties when a state is left, so what one state
    // hides another has to show explicitly.
    for (QWidget* const entry : std::initializer_list<QWidget*>{m_statusLabel, m_display}) {
        m_noPasscodeState->assignProperty(entry, "visible", false);
        m_passcodeState->assignProperty(entry, "visible", true);
    }
    for (QPushButton* const key : m_keys) {
        m_noPasscodeState->assignProperty(key, "visible", false);
        m_passcodeState->assignProperty(key, "visible", true);
        m_passcodeEnteredState->assignProperty(key, "visible", false);
    }
    // With keypad and display hidden, the status label alone reports success; typing a different
    // passcode takes a switch to no passcode and back.
    m_passcodeEnteredState->assignProperty(m_display, "visible", false);

    m_enterPasscodeState->assignProperty(m_statusLabel, "text", QWizardPage::tr("EnterPasscode"));
    m_validateEnteredPasscodeState->assignProperty(m_statusLabel, "text", QWizardPage::tr("ValidatingPasscode"));
    m_reenterPasscodeState->assignProperty(m_statusLabel, "text", QWizardPage::tr("ReenterPasscode"));
    m_validateReenteredPasscodeState->assignProperty(m_statusLabel, "text",
                                                     QWizardPage::tr("ValidatingReenteredPasscode"));
    m_passcodeEnteredState->assignProperty(m_statusLabel, "text", QWizardPage::tr("PasscodeHasBeenEntered"));
}

void SelectPasscodeWizardPage::addStateTransitions()
{
    new CheckedTransition(m_passcodeRadioButton, m_noPasscodeState, m_passcodeState);
    // Set on the parent state, so it applies in each of its child steps, whether before the first
    // entry, after a mismatch or once accepted.
    new CheckedTransition(m_noPasscodeRadioButton, m_passcodeState, m_noPasscodeState);
    QPushButton* const enterKey = m_keys[passcodekeys::EnterKey];
    // The same key serves both entries; which validating state it leads to depends on the step
    // that is active when it is clicked.
    m_enterPasscodeState->addTransition(enterKey, &QPushButton::clicked, m_validateEnteredPasscodeState);
    m_validateEnteredPasscodeState->addTransition(this, &PasscodePage::validPasscodeEntered, m_reenterPasscodeState);
    m_validateEnteredPasscodeState->addTransition(this, &PasscodePage::invalidPasscodeEntered, m_enterPasscodeState);
    m_reenterPasscodeState->addTransition(enterKey, &QPushButton::clicked, m_validateReenteredPasscodeState);
    m_validateReenteredPasscodeState->addTransition(this, &PasscodePage::validPasscodeReentered,
                                                    m_passcodeEnteredState);
    m_validateReenteredPasscodeState->addTransition(this, &PasscodePage::invalidPasscodeReentered,
                                                    m_reenterPasscodeState);
}

// Replaces the default, which would set the registered fields back to their initial values on
// Back.
void SelectPasscodeWizardPage::cleanupPage()
{
}

void SelectPasscodeWizardPage::enterPasscodeDigit(char digit)
{
    m_display->appendDigit(digit);
}

void SelectPasscodeWizardPage::passcode1ButtonClicked(bool)
{
    enterPasscodeDigit('1');
}

void SelectPasscodeWizardPage::passcode2ButtonClicked(bool)
{
    enterPasscodeDigit('2');
}

void SelectPasscodeWizardPage::passcode3ButtonClicked(bool)
{
    enterPasscodeDigit('3');
}

void SelectPasscodeWizardPage::passcode4ButtonClicked(bool)
{
    enterPasscodeDigit('4');
}

void SelectPasscodeWizardPage::passcode5ButtonClicked(bool)
{
    enterPasscodeDigit('5');
}

void SelectPasscodeWizardPage::passcode6ButtonClicked(bool)
{
    enterPasscodeDigit('6');
}

void SelectPasscodeWizardPage::passcode7ButtonClicked(bool)
{
    enterPasscodeDigit('7');
}

void SelectPasscodeWizardPage::passcode8ButtonClicked(bool)
{
    enterPasscodeDigit('8');
}

void SelectPasscodeWizardPage::passcode9ButtonClicked(bool)
{
    enterPasscodeDigit('9');
}

void SelectPasscodeWizardPage::passcode11ButtonClicked(bool)
{
    // The eleventh key of the pad is 0, so slot number and digit differ here.
    enterPasscodeDigit('0');
}

// Delete: the last digit goes; an empty display stays empty.
void SelectPasscodeWizardPage::passcode12ButtonClicked(bool)
{
    m_display->deleteLastDigit();
}

void SelectPasscodeWizardPage::validatingEnteredPasscode()
{
    if (!m_display->digits().isEmpty()) {
        // This becomes the reference for the second entry; the passcode does not count as valid
        // until that entry matches.
        setPasscode(m_display->takeDigits());
        emit validPasscodeEntered();
        return;
    }
    Warn(this, "PasscodeCannotBeEmptyWarning");
    setPasscode(QString());
    emit invalidPasscodeEntered();
}

// The first entry stays: a mismatch asks only for the second entry again.
void SelectPasscodeWizardPage::validatingReenteredPasscode()
{
    // Compared before the wipe, which clears the second entry in either case. With 1234 stored,
    // 1234 is accepted; 1243, or an empty display, brings the warning and a return to the re-entry
    // step.
    bool const same = m_display->digits() == m_passcode;
    m_display->wipe();
    if (same) {
        setPasscodeIsValid(true);
        emit validPasscodeReentered();
        return;
    }
    Warn(this, "PasscodesDoNotMatchWarning");
    setPasscodeIsValid(false);
    emit invalidPasscodeReentered();
}
