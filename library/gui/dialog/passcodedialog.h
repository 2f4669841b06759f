#ifndef QUORVANE_GUI_DIALOG_PASSCODEDIALOG_H
#define QUORVANE_GUI_DIALOG_PASSCODEDIALOG_H

#include <QDialog>
#include <QString>

class PasscodeDisplay;

// The keypad on which the holder of a key types the key's passcode: twelve
// buttons laid out like a telephone's and a display that shows only mask
// characters. It collects digits and nothing else; checking them against the
// key is the caller's task, which reads them in place: the dialog wipes them
// when it goes. Enter on an empty display ends it as a cancel.
class PasscodeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PasscodeDialog(QWidget* parent);
    ~PasscodeDialog() override;

    // The digits shown when Enter was pressed; empty before that. A passcode
    // is text: its leading zeros count.
    QString const& getPasscode() const;
    // Stores the text without surrounding white space, wiping the passcode
    // it replaces; the display stays as it is.
    void setPasscode(QString const& passcode);
    // Appends one character to the display.
    void enterPasscodeDigit(char digit);

public slots:
    // The keypad's buttons, left to right and top to bottom: digits 1 to 9,
    // Enter, 0 and Delete. The argument is not used.
    void passcode1ButtonClicked(bool);
    void passcode2ButtonClicked(bool);
    void passcode3ButtonClicked(bool);
    void passcode4ButtonClicked(bool);
    void passcode5ButtonClicked(bool);
    void passcode6ButtonClicked(bool);
    void passcode7ButtonClicked(bool);
    void passcode8ButtonClicked(bool);
    void passcode9ButtonClicked(bool);
    void passcode10ButtonClicked(bool);
    void passcode11ButtonClicked(bool);
    void passcode12ButtonClicked(bool);

private:
    void initializeLayout();

    PasscodeDisplay* const m_display;
    QString m_passcode;
};

#endif
