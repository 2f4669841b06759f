/*
 * Presses the passcode keypad's buttons and follows the digits from the display to the dialog's
 * result. Digits collect in the PasscodeDisplay, which shows masks and gives the real digits
 * through digits(); getPasscode() reads a separate value that is filled when Enter accepts or when
 * setPasscode() is called. The tests that need a result run exec() and press the keys from a
 * ModalBoxCloser made beforehand, while the others show the dialog without a modal loop and look
 * at the display in between.
 */
#include "gui/dialog/passcodedialog.h"
#include "gui/dialog/passcodedisplay.h"
#include "support/passcodekeypad.h"

#include "resources/translations/translations.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

using passcodekeypad::Delete;
using passcodekeypad::Enter;

// The keypad as a user sees and presses it: its look, the digits each
// button enters, Delete and Enter, and that what is typed never shows.
class TestPasscodeDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void looksLikeAKeypad();
    void buttons_data();
    void buttons();
    void sequences_data();
    void sequences();
    void escapeCancelsAndKeepsNothing();
    void displayShowsOnlyMasks();
    void setPasscodeStoresTrimmedTextOnly();

private:
    static PasscodeDisplay* display(PasscodeDialog const& dialog);

    QTranslator m_translator;
};

void TestPasscodeDialog::initTestCase()
{
    QVERIFY(translations::Install(m_translator));
}

PasscodeDisplay* TestPasscodeDialog::display(PasscodeDialog const& dialog)
{
    return dialog.findChild<PasscodeDisplay*>();
}

void TestPasscodeDialog::looksLikeAKeypad()
{
    PasscodeDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QString("Set Passcode"));
    // Ten digits plus Delete and Enter.
    QCOMPARE(dialog.findChildren<QPushButton*>().size(), 12);
    QCOMPARE(dialog.findChildren<QLineEdit*>().size(), 1);
    QLineEdit const* const shown = display(dialog);
    QVERIFY(shown->isReadOnly());
    // The mask drops the vertical flags, so only the horizontal alignment is compared.
    QCOMPARE(shown->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(shown->echoMode(), QLineEdit::Password);
    // The display takes no focus, so it cannot draw keyboard input away from the keypad.
    QCOMPARE(shown->focusPolicy(), Qt::NoFocus);
    QVERIFY(shown->text().isEmpty());
    QVERIFY(dialog.getPasscode().isEmpty());
}

void TestPasscodeDialog::buttons_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("entered");

    // Each label is padded to six characters, which in a fixed-width face lines the digits up from
    // button to button. The blanks are part of the expected text.
    QTest::newRow("1") << 0 << 0 << "1     "
                       << "1";
    QTest::newRow("2") << 0 << 1 << "2  ABC"
                       << "2";
    QTest::newRow("3") << 0 << 2 << "3  DEF"
                       << "3";
    QTest::newRow("4") << 1 << 0 << "4  GHI"
                       << "4";
    QTest::newRow("5") << 1 << 1 << "5  JKL"
                       << "5";
    QTest::newRow("6") << 1 << 2 << "6  MNO"
                       << "6";
    QTest::newRow("7") << 2 << 0 << "7 PQRS"
                       << "7";
    QTest::newRow("8") << 2 << 1 << "8  TUV"
                       << "8";
    QTest::newRow("9") << 2 << 2 << "9 WXYZ"
                       << "9";
    // The zero sits in the middle of the last row, hence column 1.
    QTest::newRow("0") << 3 << 1 << "0     "
                       << "0";
}

// Each digit button sits in its place, carries its label in a fixed-width
// face and appends its own digit, whatever letters it shows.
void TestPasscodeDialog::buttons()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, label);
    QFETCH(QString, entered);

    PasscodeDialog dialog(nullptr);
    QPushButton* const button = passcodekeypad::buttonAt(&dialog, row, column);
    QVERIFY(button);
    QCOMPARE(button->text(), label);
    QCOMPARE(button->font().family(), QString("Courier"));
    QCOMPARE(button->font().pointSize(), 12);
    QCOMPARE(button->font().weight(), int(QFont::Normal));
    QVERIFY(!button->font().italic());

    dialog.show();
    QTest::mouseClick(button, Qt::LeftButton);
    // The second click shows that a digit is appended and does not replace the one before: "2"
    // twice gives "22".
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(display(dialog)->digits().toString(), entered + entered);
    QVERIFY(dialog.isVisible());
}

void TestPasscodeDialog::sequences_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("passcode");

    // Enter and Delete are single characters, so a whole sequence of digits and commands fits in
    // one string.
    QString const enter(QLatin1Char{Enter});
    QString const del(QLatin1Char{Delete});
    // "123" loses its last digit to Delete and becomes "12", then "4" makes it "124", which Enter
    // accepts.
    QTest::newRow("digits, a correction, Enter") << "123" + del + "4" + enter << int(QDialog::Accepted) << "124";
    // Enter with no digits rejects the dialog, so an accepted result comes with at least one
    // digit.
    QTest::newRow("Enter on an empty display") << enter << int(QDialog::Rejected) << "";
    QTest::newRow("everything deleted, then Enter") << "12" + del + del + enter << int(QDialog::Rejected) << "";
    // Delete on an empty display does nothing and does not block the digit that follows.
    QTest::newRow("Delete on an empty display") << del + del + "5" + enter << int(QDialog::Accepted) << "5";
    // The passcode is text and not a number; as a number "0070" would shrink to 70.
    QTest::newRow("leading zeros count") << "0070" + enter << int(QDialog::Accepted) << "0070";
    // Twenty digits are more than a signed 64-bit integer can hold here, and they still come back
    // unchanged.
    QTest::newRow("every digit, no length limit")
        << "12345678901234567890" + enter << int(QDialog::Accepted) << "12345678901234567890";
}

void TestPasscodeDialog::sequences()
{
    QFETCH(QString, keys);
    QFETCH(int, result);
    QFETCH(QString, passcode);

    PasscodeDialog dialog(nullptr);
    // Created before exec(), which blocks until the dialog closes. The keys are captured by value
    // and pressed from inside the modal loop.
    ModalBoxCloser const closer([keys](QWidget* window) {
        PasscodeDialog* const shown = qobject_cast<PasscodeDialog*>(window);
        QVERIFY(shown);
        passcodekeypad::press(shown, keys);
    });
    QCOMPARE(dialog.exec(), result);
    QCOMPARE(dialog.getPasscode(), passcode);
    // One window seen means that no message box followed the keypad, even where Enter was pressed
    // on an empty display.
    QCOMPARE(closer.seen().size(), 1);
}

void TestPasscodeDialog::escapeCancelsAndKeepsNothing()
{
    PasscodeDialog dialog(nullptr);
    ModalBoxCloser const closer([](QWidget* window) {
        PasscodeDialog* const shown = qobject_cast<PasscodeDialog*>(window);
        QVERIFY(shown);
        // Digits are entered first, so the empty passcode below shows that Escape discards them
        // and not merely that there were none.
        passcodekeypad::press(shown, "42");
        QTest::keyClick(shown, Qt::Key_Escape);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QVERIFY(dialog.getPasscode().isEmpty());
}

void TestPasscodeDialog::displayShowsOnlyMasks()
{
    PasscodeDialog dialog(nullptr);
    dialog.show();
    // Enter is left out, so the digits are still in the display when it is examined.
    passcodekeypad::press(&dialog, "2580");
    PasscodeDisplay const* const shown = display(dialog);
    QCOMPARE(shown->digits().toString(), QString("2580"));
    // The line edit holds a mask for each digit, and nothing else.
    QCOMPARE(shown->text().size(), 4);
    QVERIFY(!shown->text().contains(QRegularExpression("[0-9]")));
    QString const visible = shown->displayText();
    QCOMPARE(visible.size(), 4);
    QVERIFY(!visible.contains(QRegularExpression("[0-9]")));
    // Builds four copies of the first mask character, so the comparison fails if one position
    // looks different from the rest.
    QCOMPARE(visible, QString(4, visible.at(0)));
}

void TestPasscodeDialog::setPasscodeStoresTrimmedTextOnly()
{
    PasscodeDialog dialog(nullptr);
    dialog.show();
    passcodekeypad::press(&dialog, "9");
    // The stored passcode and the display are separate: " 31 " is trimmed and stored as "31",
    // while the "9" already typed stays in the display.
    dialog.setPasscode(" 31 ");
    QCOMPARE(dialog.getPasscode(), QString("31"));
    QCOMPARE(display(dialog)->digits().toString(), QString("9"));
}

QTEST_MAIN(TestPasscodeDialog)
#include "tst_passcodedialog.moc"
