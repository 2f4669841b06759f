/*
 * Works the passcode page as a user would, with radio buttons and keypad, and compares the status
 * line, the display and the wizard fields "noPasscode", "passcode" and "passcodeIsValid". init()
 * puts a new page in a wizard for each row and waits until the keypad has been hidden, since
 * checks made earlier would see the page before its state machine runs. choose() and type() act on
 * the page; keypadShown() and keypadHidden() tell what the user then sees. The message handler
 * installed once in initTestCase() sends Qt's messages to the log that the last test searches.
 */
#include "wizard/selectpasscodewizardpage.h"

#include "gui/dialog/passcodedisplay.h"
#include "gui/log/qtmessages.h"
#include "support/logcapture.h"
#include "support/modalboxcloser.h"
#include "support/passcodekeypad.h"

#include "keypagetesting.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTranslator>
#include <QtTest>

using keypagetesting::Click;
using keypagetesting::PageInWizard;
using passcodekeypad::Delete;
using passcodekeypad::Enter;

namespace {

// The first three texts belong to the status line and the two after them to warning boxes. The
// rows of entryIsTypedTwice_data() use them in the "status" and "warnings" columns.
char const* const EnterPasscode = "Please enter a passcode.";
char const* const ReenterPasscode = "Please re-enter the passcode.";
char const* const Accepted = "A passcode has been successfully validated and associated with the key.";
char const* const CannotBeEmpty = "A passcode cannot be empty.";
char const* const DoNotMatch = "The passcodes you entered do not match.";

// How the user chooses a radio button.
enum class Choice
{
    Click,
    // Moves from the other radio button with the keyboard, which checks the target without any
    // mouse event.
    ArrowKey
};

} // namespace

// Lets the enum be a test data column. It specializes a template of Qt's, so it has to stand
// outside the unnamed namespace and before addColumn<Choice>().
Q_DECLARE_METATYPE(Choice)

// The passcode page in a wizard: the entry typed twice on its keypad, the
// warnings, the three fields, the "no passcode" choice that always agrees
// with the keypad, and a passcode that never reaches the log.
class TestPasscodePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { m_page.reset(); }

    void defaultsToNoPasscode();
    void keypadLooksLikeATelephone();
    void entryIsTypedTwice_data();
    void entryIsTypedTwice();
    void choosingPasscodeShowsTheKeypad_data();
    void choosingPasscodeShowsTheKeypad();
    void pressReleasedOutsideTheRadioChangesNothing();
    void noPasscodeAfterAValidOneForgetsIt();
    void entrySurvivesGoingBack();
    void passcodeNeverReachesTheLog();

private:
    // Radio buttons are found by position: 0 declines a passcode, 1 asks for one.
    QRadioButton* noPasscode() const { return m_page->child<QRadioButton>(0); }
    QRadioButton* passcode() const { return m_page->child<QRadioButton>(1); }
    QLabel* status() const { return m_page->child<QLabel>(0); }
    PasscodeDisplay* display() const { return m_page->child<PasscodeDisplay>(0); }
    void choose(QRadioButton* radio, Choice how) const;
    // Types the keys on the page's keypad, answering its warning boxes;
    // the texts of the boxes seen.
    QStringList type(QString const& keys) const;
    // Whether the status, the display and the twelve keys are shown.
    bool keypadShown() const;
    // Not the opposite of keypadShown(): it wants each key and the display hidden but ignores the
    // status line, which stays visible once a passcode has been accepted.
    bool keypadHidden() const;

    QTranslator m_translator;
    std::unique_ptr<PageInWizard<SelectPasscodeWizardPage>> m_page;
};

void TestPasscodePage::initTestCase()
{
    QVERIFY(keypagetesting::InstallEnglishUnderArabicLocale(m_translator));
    // As the program does: whatever Qt or the program reports goes to the
    // program's log.
    qInstallMessageHandler(&logger::WriteQtMessage);
}

void TestPasscodePage::init()
{
    m_page = std::make_unique<PageInWizard<SelectPasscodeWizardPage>>();
    QVERIFY(m_page->exposed());
    // The machine starts with the event loop and hides the keypad.
    QTRY_VERIFY(keypadHidden());
}

void TestPasscodePage::choose(QRadioButton* radio, Choice how) const
{
    if (how == Choice::Click) {
        Click(radio);
        return;
    }
    // In a group of radio buttons an arrow key moves the focus and checks the button it lands on.
    // The focus therefore starts on the other button: Down leads from "no passcode" to "passcode",
    // Up leads back.
    QRadioButton* const other = radio == passcode() ? noPasscode() : passcode();
    other->setFocus();
    QTest::keyClick(other, radio == passcode() ? Qt::Key_Down : Qt::Key_Up);
}

QStringList TestPasscodePage::type(QString const& keys) const
{
    // Made before the keys are pressed, because a warning box would otherwise hold up press()
    // until somebody closed it.
    ModalBoxCloser closer;
    passcodekeypad::press(m_page->page(), keys);
    return closer.texts();
}

bool TestPasscodePage::keypadShown() const
{
    // Searches the page and not the wizard, so that Next and Back are not taken for keys.
    for (QWidget const* const widget : m_page->page()->findChildren<QPushButton*>()) {
        if (!widget->isVisible()) {
            return false;
        }
    }
    return status()->isVisible() && display()->isVisible();
}

bool TestPasscodePage::keypadHidden() const
{
    for (QWidget const* const widget : m_page->page()->findChildren<QPushButton*>()) {
        if (widget->isVisible()) {
            return false;
        }
    }
    return !display()->isVisible();
}

void TestPasscodePage::defaultsToNoPasscode()
{
    QCOMPARE(m_page->page()->title(), QString("Select Passcode"));
    QCOMPARE(m_page->page()->subTitle(), QString("Select the passcode that will be associated with this key."));
    QCOMPARE(noPasscode()->text(), QString("I do not want to associate a passcode with this key"));
    QCOMPARE(passcode()->text(), QString("I want to associate a passcode with this key"));
    QVERIFY(!status()->isVisible());
    QCOMPARE(m_page->field("noPasscode"), QVariant(true));
    // Without a passcode the field is an empty string, so "noPasscode" and "passcodeIsValid" are
    // what tell the cases apart.
    QCOMPARE(m_page->field("passcode"), QVariant(QString()));
    QCOMPARE(m_page->field("passcodeIsValid"), QVariant(false));
    // Having no passcode is a complete choice, so the user can go on at once.
    QVERIFY(m_page->wizard()->button(QWizard::NextButton)->isEnabled());
}

void TestPasscodePage::keypadLooksLikeATelephone()
{
    Click(passcode());
    QStringList labels;
    // Reads the keys row by row, which gives the order of the expected labels; the last row is
    // Enter, 0, Delete. Each label is padded to six characters, and the comparison includes the
    // spaces.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            QPushButton const* const key = passcodekeypad::buttonAt(m_page->page(), row, column);
            QVERIFY(key);
            labels << key->text();
            QCOMPARE(key->font().pointSize(), 12);
        }
    }
    QCOMPARE(labels,
             QStringList({"1     ", "2  ABC", "3  DEF", "4  GHI", "5  JKL", "6  MNO", "7 PQRS", "8  TUV", "9 WXYZ",
                          "Enter ", "0     ", "Delete"}));
    // Typed digits are masked, and the display takes no typing of its own.
    QCOMPARE(display()->echoMode(), QLineEdit::Password);
    QVERIFY(display()->isReadOnly());
    QCOMPARE(display()->focusPolicy(), Qt::NoFocus);
}

void TestPasscodePage::entryIsTypedTwice_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QString>("status");
    // The value of the "passcode" field, which holds the first entry as soon as it is entered. It
    // may be filled while "valid" is still false.
    QTest::addColumn<QString>("passcode");
    QTest::addColumn<bool>("valid");
    // The digits left in the display; compared only when the entry was not accepted.
    QTest::addColumn<QString>("shown");

    // As QStrings, the two keys can be joined to plain literals with +.
    const QString enter(Enter);
    const QString del(Delete);
    QTest::newRow("same twice") << "4711" + enter + "4711" + enter << QStringList() << Accepted << "4711" << true << "";
    QTest::newRow("one digit is enough") << "5" + enter + "5" + enter << QStringList() << Accepted << "5" << true << "";
    QTest::newRow("leading zeros count") << "0070" + enter + "0070" + enter << QStringList() << Accepted << "0070"
                                         << true << "";
    // "12" becomes "1" with Delete and "13" with the 3, so 13 is what has to be repeated.
    QTest::newRow("Delete takes the last digit")
        << "12" + del + "3" + enter + "13" + enter << QStringList() << Accepted << "13" << true << "";
    QTest::newRow("Delete on an empty display")
        << del + del + "9" + enter + "9" + enter << QStringList() << Accepted << "9" << true << "";
    QTest::newRow("empty first entry") << enter << QStringList({CannotBeEmpty}) << EnterPasscode << "" << false << "";
    QTest::newRow("empty then typed") << enter + "86" + enter + "86" + enter << QStringList({CannotBeEmpty}) << Accepted
                                      << "86" << true << "";
    // A mismatch discards only the second entry: the status still asks to re-enter, and "1234"
    // stays in the field, not valid.
    QTest::newRow("second entry differs")
        << "1234" + enter + "4321" + enter << QStringList({DoNotMatch}) << ReenterPasscode << "1234" << false << "";
    // An empty second entry counts as a mismatch and not as an empty passcode, so the warning
    // differs from that for an empty first entry.
    QTest::newRow("empty second entry") << "1234" + enter + enter << QStringList({DoNotMatch}) << ReenterPasscode
                                        << "1234" << false << "";
    // After the mismatch, typing 1234 once more is enough, because it is compared with the first
    // entry that was kept.
    QTest::newRow("first entry kept after a mismatch") << "1234" + enter + "4321" + enter + "1234" + enter
                                                       << QStringList({DoNotMatch}) << Accepted << "1234" << true << "";
    QTest::newRow("half typed") << "12" << QStringList() << EnterPasscode << "" << false << "12";
    QTest::newRow("Delete after two digits") << "12" + del << QStringList() << EnterPasscode << "" << false << "1";
    QTest::newRow("second entry half typed")
        << "12" + enter + "1" << QStringList() << ReenterPasscode << "12" << false << "1";
}

void TestPasscodePage::entryIsTypedTwice()
{
    // This local hides the member function of the same name, hence this->status() below.
    QFETCH(QString, status);
    QFETCH(QString, shown);

    Click(passcode());
    QVERIFY(keypadShown());
    QCOMPARE(this->status()->text(), QString(EnterPasscode));
    QFETCH(QString, keys);
    // Does the typing as well as the comparison: the warnings are the texts that type() returns.
    QTEST(type(keys), "warnings");

    QCOMPARE(this->status()->text(), status);
    QTEST(m_page->field("passcode").toString(), "passcode");
    QTEST(m_page->field("passcodeIsValid").toBool(), "valid");
    QCOMPARE(m_page->field("noPasscode"), QVariant(false));
    // Acceptance hides the keypad but leaves the status line, which carries the message of
    // success.
    if (status == Accepted) {
        QVERIFY(keypadHidden());
        QVERIFY(this->status()->isVisible());
    } else {
        QVERIFY(keypadShown());
        // digits() gives what was typed, while text() gives only the masks: for "12" the digits
        // are 1 and 2 and the text is two mask characters.
        QCOMPARE(display()->digits().toString(), shown);
        // The line edit holds a mask for each digit, and nothing else.
        QCOMPARE(display()->text().size(), shown.size());
        QVERIFY(!display()->text().contains(QRegularExpression("[0-9]")));
    }
    // Never blocked: a half-entered passcode is just not valid.
    QVERIFY(m_page->wizard()->button(QWizard::NextButton)->isEnabled());
}

void TestPasscodePage::choosingPasscodeShowsTheKeypad_data()
{
    QTest::addColumn<Choice>("how");
    QTest::newRow("click") << Choice::Click;
    QTest::newRow("arrow key") << Choice::ArrowKey;
}

void TestPasscodePage::choosingPasscodeShowsTheKeypad()
{
    QFETCH(Choice, how);
    choose(passcode(), how);
    QVERIFY(passcode()->isChecked());
    QCOMPARE(m_page->field("noPasscode"), QVariant(false));
    QVERIFY(keypadShown());
    QCOMPARE(status()->text(), QString(EnterPasscode));

    // Goes back the same way, so the arrow key case covers Up as well as Down.
    choose(noPasscode(), how);
    QCOMPARE(m_page->field("noPasscode"), QVariant(true));
    QVERIFY(keypadHidden());
    QVERIFY(!status()->isVisible());
}

void TestPasscodePage::pressReleasedOutsideTheRadioChangesNothing()
{
    QTest::mousePress(passcode(), Qt::LeftButton);
    // The release goes to the page near its corner, so the radio button sees a press without a
    // release and must not become checked.
    QTest::mouseRelease(m_page->page(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    QVERIFY(!passcode()->isChecked());
    QCOMPARE(m_page->field("noPasscode"), QVariant(true));
    QVERIFY(keypadHidden());
}

void TestPasscodePage::noPasscodeAfterAValidOneForgetsIt()
{
    Click(passcode());
    QCOMPARE(type(QString("2468") + Enter + "2468" + Enter), QStringList());
    QCOMPARE(m_page->field("passcodeIsValid"), QVariant(true));

    Click(noPasscode());
    QCOMPARE(m_page->field("noPasscode"), QVariant(true));
    // The accepted digits are dropped from the field, not just marked as not valid.
    QCOMPARE(m_page->field("passcode"), QVariant(QString()));
    QCOMPARE(m_page->field("passcodeIsValid"), QVariant(false));
    QVERIFY(keypadHidden());

    // Choosing a passcode again starts over from the first entry.
    Click(passcode());
    QVERIFY(keypadShown());
    QCOMPARE(status()->text(), QString(EnterPasscode));
    QCOMPARE(display()->digits().toString(), QString());
}

void TestPasscodePage::entrySurvivesGoingBack()
{
    Click(passcode());
    QCOMPARE(type(QString("31") + Enter + "31" + Enter), QStringList());
    m_page->leaveAndReturn();
    QCOMPARE(m_page->field("noPasscode"), QVariant(false));
    QCOMPARE(m_page->field("passcode"), QVariant(QString("31")));
    QCOMPARE(m_page->field("passcodeIsValid"), QVariant(true));
    QCOMPARE(status()->text(), QString(Accepted));
    // The page comes back in its accepted state, so the same passcode need not be typed again.
    QVERIFY(keypadHidden());
}

void TestPasscodePage::passcodeNeverReachesTheLog()
{
    // Starts before the first key, so that the whole entry falls within the captured text.
    LogCapture const capture;
    Click(passcode());
    // A mismatch and an empty entry too, with their warnings.
    QCOMPARE(type(QString("9137") + Enter + "9173" + Enter + "9137" + Enter), QStringList({DoNotMatch}));
    QCOMPARE(m_page->field("passcode"), QVariant(QString("9137")));
    Click(noPasscode());
    Click(passcode());
    QCOMPARE(type(QString(Enter)), QStringList({CannotBeEmpty}));
    // Besides both full entries, their first three digits are searched for, so that a half-typed
    // entry would be found too.
    for (char const* const digits : {"9137", "9173", "913", "917"}) {
        QVERIFY2(capture.text().find(digits) == std::string::npos, capture.text().c_str());
    }
}

QTEST_MAIN(TestPasscodePage)
#include "tst_passcodepage.moc"
