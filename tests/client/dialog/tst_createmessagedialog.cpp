/*
 * Checks that what an author clicks and types in CreateMessageDialog shows up in the vesk::Message
 * handed to its constructor. Widgets are found by their visible text, so initTestCase installs the
 * translator before any dialog is built. PermissionBoxes ties each permission label to its tab and
 * bit, and the tests work out the expected permission words from it and from DefaultWord. Each
 * test makes its own message and declares it before the dialog, so that it outlives the dialog
 * writing to it.
 */
#include "dialog/createmessagedialog.h"

#include "resources/translations/translations.h"

#include "message.pb.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTranslator>
#include <QtTest>

#include <cstdint>

// The create-message dialog writes straight into its caller's record; these
// tests drive its widgets as the author does and read the record it leaves.
namespace {

char const* const NeverExpires = "9999-12-31 00:00:00.000000000000";
// Bits 0, 1, 2, 7, 8 and 9. In terms of the boxes below, viewing, searching, reply and reply to
// all start out allowed, while copying, both exports, printing and forwarding do not. Bits 1 and 2
// have no box.
std::uint32_t const DefaultWord = 0x387;

// The field a form row shows beside its label text.
template <class Widget>
Widget* fieldOf(QDialog& dialog, QString const& labelText)
{
    // Relies on each row's label having its field as buddy. The text must match exactly, including
    // a colon such as the one in "Message subject:". The result is null when no label matches,
    // when it has no buddy, or when the buddy is of another widget type.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->text() == labelText) {
            return qobject_cast<Widget*>(label->buddy());
        }
    }
    return nullptr;
}

QPushButton* button(QDialog& dialog, QString const& text)
{
    // The text is compared whole, so an ampersand that marks a shortcut key would count as part of
    // it.
    for (QAbstractButton* candidate : dialog.findChild<QDialogButtonBox*>()->buttons()) {
        if (candidate->text() == text) {
            return qobject_cast<QPushButton*>(candidate);
        }
    }
    return nullptr;
}

std::uint32_t permissionWord(vesk::Message const& message)
{
    // A message without a descriptor yields the protobuf default instance, so the result is then 0
    // and not an error.
    return message.message_security_descriptor().permissions();
}

// The nine permission boxes: label, tab and bit.
struct PermissionBox
{
    // Serves both as the search text for fieldOf and as the name of the data row.
    char const* label;
    int tab;
    // The position of the bit, not its mask: 10 stands for 0x400.
    int bit;
};

// The order matters, because tests pick entries by index: 1 is copying, 4 printing, 5 searching, 7
// reply to all and 8 forwarding. A new entry in the middle would shift them.
PermissionBox const PermissionBoxes[] = {
    {"Allow the contents of the message to be viewed", 1, 0},
    {"Allow the contents of the message to be copied to the clipboard", 1, 3},
    {"Allow the contents of the message to be exported to a text file", 1, 4},
    {"Allow the contents of the message to be exported to a PDF file", 1, 5},
    {"Allow the contents of the message to be printed", 1, 6},
    {"Allow the contents of the message to be searched", 1, 7},
    {"Allow reply", 2, 8},
    {"Allow reply to all", 2, 9},
    {"Allow forward to others", 2, 10},
};

// Clicks the box of `label`, on its own tab as the author has to.
void clickBox(CreateMessageDialog& dialog, PermissionBox const& box)
{
    // The page of a tab that is not current is hidden, so it has to be brought forward before the
    // box can be clicked.
    dialog.findChild<QTabWidget*>()->setCurrentIndex(box.tab);
    QCheckBox* const checkBox = fieldOf<QCheckBox>(dialog, box.label);
    // QVERIFY returns from the function it stands in. A failure here marks the test as failed and
    // ends this helper, while the calling test continues with its next line.
    QVERIFY(checkBox);
    QTest::mouseClick(checkBox, Qt::LeftButton);
}

// Types the text one character at a time, as a keyboard or input method
// delivers it, letters outside ASCII included.
void type(QWidget* widget, QString const& text)
{
    for (QChar const character : text) {
        // The line edit takes the text of the event, not its key code, so Key_unknown will do and
        // letters without a key of their own can be sent too.
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

void typeSubject(CreateMessageDialog& dialog, QString const& text)
{
    QLineEdit* const subject = fieldOf<QLineEdit>(dialog, "Message subject:");
    QVERIFY(subject);
    type(subject, text);
}

} // namespace

class TestCreateMessageDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void presentsItselfWithTheSubjectToType();
    void writesTheDefaultsWhateverTheRecordHeld();
    void boxesShowTheDefaultsAndEachChangesOnlyItsBit_data();
    void boxesShowTheDefaultsAndEachChangesOnlyItsBit();
    void subjectIsStoredTrimmedAndAllowsOk_data();
    void subjectIsStoredTrimmedAndAllowsOk();
    void readOnlyLeavesViewingOnly();
    void leavingReadOnlyGivesBackTheUserDefaultsWithoutSearch();
    void okAcceptsAndCancelKeepsTheChangesInTheRecord_data();
    void okAcceptsAndCancelKeepsTheChangesInTheRecord();
    void enterDoesNotAcceptWithoutSubject();

private:
    // A translator works only as long as it exists. As a member it lives through all the tests; a
    // local one in initTestCase would be gone before the first dialog is built.
    QTranslator m_translator;
};

void TestCreateMessageDialog::initTestCase()
{
    QVERIFY(translations::Install(m_translator));
}

void TestCreateMessageDialog::presentsItselfWithTheSubjectToType()
{
    vesk::Message message;
    CreateMessageDialog dialog(&message, nullptr);
    dialog.show();
    // The focus check further down needs an active window, since QApplication::focusWidget()
    // reports no widget of a window that has not been activated.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    QCOMPARE(dialog.windowTitle(), QString("Create Message"));
    // An icon made from a missing image file need not be null itself, so the test asks for a
    // pixmap, which is null when nothing could be loaded.
    QVERIFY(!dialog.windowIcon().pixmap(32).isNull());
    QCOMPARE(dialog.minimumWidth(), 480);
    QTabWidget const* const tabs = dialog.findChild<QTabWidget*>();
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QString("General"));
    QCOMPARE(tabs->tabText(1), QString("Message Content Permissions"));
    QCOMPARE(tabs->tabText(2), QString("Message User Permissions"));
    QVERIFY(tabs->tabIcon(0).isNull());
    QVERIFY(!tabs->tabIcon(1).pixmap(32).isNull());
    QVERIFY(!tabs->tabIcon(2).pixmap(32).isNull());
    // At the size it asks for, every tab can be read without scrolling the
    // tab bar (the test screen is smaller than any desktop's).
    dialog.resize(dialog.sizeHint());
    QTabBar const* const bar = tabs->tabBar();
    // right() is the last pixel column of the tab, hence the strict comparison: in a bar 480 wide,
    // 479 still fits and 480 does not.
    QVERIFY(bar->tabRect(2).right() < bar->width());

    QLineEdit* const subject = fieldOf<QLineEdit>(dialog, "Message subject:");
    QVERIFY(subject);
    QVERIFY(subject->text().isEmpty());
    // The focus is there without a click, so the author can start typing the subject at once.
    QCOMPARE(QApplication::focusWidget(), subject);
    QCheckBox const* const readOnly = fieldOf<QCheckBox>(dialog, "Message read-only");
    QVERIFY(readOnly);
    QVERIFY(!readOnly->isChecked());

    QPushButton const* const ok = button(dialog, "OK");
    QVERIFY(ok);
    QVERIFY(!ok->isEnabled());
    QVERIFY(button(dialog, "Cancel"));
}

void TestCreateMessageDialog::writesTheDefaultsWhateverTheRecordHeld()
{
    vesk::Message message;
    // The fields that the dialog is to reset first get values unlike its defaults, so any one it
    // failed to write would show up below. The rest is filled in to see that it stays.
    message.set_message_user_id(100001);
    message.set_message_message_folder_id(7);
    message.set_message_parent_id(0);
    message.set_message_subject("earlier");
    message.set_message_body("<p>old body</p>");
    message.set_message_body_format(3);
    SecurityDescriptor& old = *message.mutable_message_security_descriptor();
    old.set_permissions(0xFFFFFFFF);
    old.set_active(0x1FFE);
    old.set_active_region("Europe/Paris");
    old.set_active_from("08:00:00");
    old.set_active_to("17:00:00");
    old.set_audits(9);
    old.set_password("encoded");
    old.set_session_duration(600);
    old.set_session_date("2026-01-01 00:00:00.000000000000");
    old.set_expiration_date("2027-01-01 00:00:00.000000000000");
    old.set_expiration_action(2);

    // The dialog is neither shown nor touched: constructing it is enough to write the defaults.
    CreateMessageDialog const dialog(&message, nullptr);

    QCOMPARE(permissionWord(message), DefaultWord);
    // The has_ checks tell a field written as empty or 0 from one merely cleared. Both read back
    // the same value, but only the written one is present.
    QVERIFY(message.has_message_body());
    QCOMPARE(message.message_body(), std::string());
    QVERIFY(message.has_message_body_format());
    QCOMPARE(message.message_body_format(), 0u);
    SecurityDescriptor const& written = message.message_security_descriptor();
    QCOMPARE(written.active(), 0x1FFFu);
    QCOMPARE(written.active_from(), std::string("00:00:00"));
    QCOMPARE(written.active_to(), std::string("00:00:00"));
    QVERIFY(written.has_audits());
    QCOMPARE(written.audits(), 0u);
    QVERIFY(written.has_password());
    QCOMPARE(written.password(), std::string());
    QVERIFY(written.has_session_duration());
    QCOMPARE(written.session_duration(), 0u);
    QCOMPARE(written.expiration_date(), std::string(NeverExpires));
    QVERIFY(written.has_expiration_action());
    QCOMPARE(written.expiration_action(), 0u);
    // What the dialog does not own stays as the caller left it.
    QCOMPARE(written.active_region(), std::string("Europe/Paris"));
    QCOMPARE(written.session_date(), std::string("2026-01-01 00:00:00.000000000000"));
    // The old subject survives because the dialog writes a subject when one is typed, not when it
    // opens.
    QCOMPARE(message.message_subject(), std::string("earlier"));
    QCOMPARE(message.message_user_id(), 100001u);
    QCOMPARE(message.message_message_folder_id(), 7u);
}

void TestCreateMessageDialog::boxesShowTheDefaultsAndEachChangesOnlyItsBit_data()
{
    // The row carries an index because a column type has to be known to Qt's meta-type system, and
    // PermissionBox is not declared to it.
    QTest::addColumn<int>("index");
    for (int index = 0; index < int(std::size(PermissionBoxes)); ++index) {
        QTest::newRow(PermissionBoxes[index].label) << index;
    }
}

void TestCreateMessageDialog::boxesShowTheDefaultsAndEachChangesOnlyItsBit()
{
    QFETCH(int, index);
    PermissionBox const& box = PermissionBoxes[index];

    vesk::Message message;
    CreateMessageDialog dialog(&message, nullptr);
    dialog.show();
    QCheckBox const* const checkBox = fieldOf<QCheckBox>(dialog, box.label);
    QVERIFY(checkBox);
    QVERIFY(checkBox->isEnabled());
    // For copying, bit 3, the mask is 0x8: the box starts unchecked, the first click gives 0x38F
    // and the second brings back 0x387. For viewing, bit 0, the first click clears the bit and
    // gives 0x386. The exclusive or covers both directions.
    std::uint32_t const bit = 1u << box.bit;
    QCOMPARE(checkBox->isChecked(), (DefaultWord & bit) != 0);

    clickBox(dialog, box);
    QCOMPARE(permissionWord(message), DefaultWord ^ bit);
    QCOMPARE(checkBox->isChecked(), (DefaultWord & bit) == 0);
    clickBox(dialog, box);
    QCOMPARE(permissionWord(message), DefaultWord);
}

void TestCreateMessageDialog::subjectIsStoredTrimmedAndAllowsOk_data()
{
    // Each string in edits replaces the whole content of the line, one after the other; the other
    // columns describe the record and the OK button after the last one.
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<bool>("hasSubject");
    QTest::addColumn<QByteArray>("subject");
    QTest::addColumn<bool>("okEnabled");

    QTest::newRow("typed") << QStringList{"Budget"} << true << QByteArray("Budget") << true;
    QTest::newRow("trimmed") << QStringList{"  Budget 2027 \t"} << true << QByteArray("Budget 2027") << true;
    // A line of blanks counts as no subject, so the field is not even present in the record.
    QTest::newRow("blanks only") << QStringList{"   "} << false << QByteArray() << false;
    // An emptied line is not written to the record. "Plan" stays there while the OK button goes
    // off, so the button follows the line and not the record.
    QTest::newRow("erased keeps the last") << QStringList{"Plan", ""} << true << QByteArray("Plan") << false;
    QTest::newRow("blanked keeps the last") << QStringList{"Plan", "  "} << true << QByteArray("Plan") << false;
    QTest::newRow("typed again") << QStringList{"Plan", "", "Plan B"} << true << QByteArray("Plan B") << true;
    // The expected bytes are UTF-8. The literal is split after \x9f because the "e" that follows
    // is a hexadecimal digit; the "l" after \xbc is not, so no split is needed there.
    QTest::newRow("not ASCII") << QStringList{QString::fromUtf8("Grüße an Müller")} << true
                               << QByteArray("Gr\xc3\xbc\xc3\x9f"
                                             "e an M\xc3\xbcller")
                               << true;
}

void TestCreateMessageDialog::subjectIsStoredTrimmedAndAllowsOk()
{
    QFETCH(QStringList, edits);
    QFETCH(bool, hasSubject);
    QFETCH(QByteArray, subject);
    QFETCH(bool, okEnabled);

    vesk::Message message;
    CreateMessageDialog dialog(&message, nullptr);
    dialog.show();
    QLineEdit* const line = fieldOf<QLineEdit>(dialog, "Message subject:");
    for (QString const& edit : edits) {
        // Replace what the line holds, as a user selecting all and typing.
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        // The line passes through empty before each new text, and on the first edit there is
        // nothing to select or delete. "typed again" therefore goes from "Plan" through empty to
        // "Plan B".
        QTest::keyClick(line, Qt::Key_Delete);
        type(line, edit);
    }
    QCOMPARE(message.has_message_subject(), hasSubject);
    QCOMPARE(QByteArray::fromStdString(message.message_subject()), subject);
    QCOMPARE(button(dialog, "OK")->isEnabled(), okEnabled);
}

void TestCreateMessageDialog::readOnlyLeavesViewingOnly()
{
    vesk::Message message;
    CreateMessageDialog dialog(&message, nullptr);
    dialog.show();
    // Choices made before the switch do not survive it.
    clickBox(dialog, PermissionBoxes[1]);
    clickBox(dialog, PermissionBoxes[8]);
    // Copying adds 0x8 and forwarding 0x400, so the word is 0x78F before the switch.
    QCOMPARE(permissionWord(message), DefaultWord | 0x8u | 0x400u);

    // The second clickBox left the user permissions tab in front, and the read-only box is on the
    // first tab.
    dialog.findChild<QTabWidget*>()->setCurrentIndex(0);
    QTest::mouseClick(fieldOf<QCheckBox>(dialog, "Message read-only"), Qt::LeftButton);

    // 0x7 is bits 0, 1 and 2. Just the first has a box, so viewing is the one box still checked,
    // and the loop expects all nine to be disabled.
    QCOMPARE(permissionWord(message), 0x7u);
    for (PermissionBox const& box : PermissionBoxes) {
        QCheckBox const* const checkBox = fieldOf<QCheckBox>(dialog, box.label);
        QVERIFY2(!checkBox->isEnabled(), box.label);
        QCOMPARE(checkBox->isChecked(), box.bit == 0);
    }
}

void TestCreateMessageDialog::leavingReadOnlyGivesBackTheUserDefaultsWithoutSearch()
{
    vesk::Message message;
    CreateMessageDialog dialog(&message, nullptr);
    dialog.show();
    QCheckBox* const readOnly = fieldOf<QCheckBox>(dialog, "Message read-only");
    QTest::mouseClick(readOnly, Qt::LeftButton);
    QTest::mouseClick(readOnly, Qt::LeftButton);

    // 0x307 is the default 0x387 without 0x80, the search bit. Leaving read-only therefore gives a
    // different word from the one the dialog opened with.
    QCOMPARE(permissionWord(message), 0x307u);
    for (PermissionBox const& box : PermissionBoxes) {
        QCheckBox const* const checkBox = fieldOf<QCheckBox>(dialog, box.label);
        QVERIFY2(checkBox->isEnabled(), box.label);
        QCOMPARE(checkBox->isChecked(), ((0x307u >> box.bit) & 1u) != 0);
    }
    // The boxes work again after the switch.
    clickBox(dialog, PermissionBoxes[5]);
    // Searching is the box of bit 7, so one click adds 0x80 and the word is the default again.
    QCOMPARE(permissionWord(message), 0x387u);
}

void TestCreateMessageDialog::okAcceptsAndCancelKeepsTheChangesInTheRecord_data()
{
    QTest::addColumn<QString>("buttonText");
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("result");
    QTest::addColumn<std::uint32_t>("word");

    // The box column is an index into PermissionBoxes. Entry 4 sets bit 6 and gives 0x3C7; entry 7
    // clears bit 9 and gives 0x187.
    QTest::newRow("OK, printing allowed") << "OK" << 4 << int(QDialog::Accepted) << (DefaultWord | 0x40u);
    // The caller discards the record; the dialog leaves what it wrote.
    QTest::newRow("Cancel, reply to all refused") << "Cancel" << 7 << int(QDialog::Rejected) << (DefaultWord & ~0x200u);
}

void TestCreateMessageDialog::okAcceptsAndCancelKeepsTheChangesInTheRecord()
{
    QFETCH(QString, buttonText);
    QFETCH(int, box);
    QFETCH(int, result);
    QFETCH(std::uint32_t, word);

    vesk::Message message;
    CreateMessageDialog dialog(&message, nullptr);
    dialog.show();
    // The subject comes first because OK stays disabled without one, and a click on a disabled
    // button would leave the dialog open.
    typeSubject(dialog, "Minutes");
    clickBox(dialog, PermissionBoxes[box]);
    QTest::mouseClick(button(dialog, buttonText), Qt::LeftButton);
    QCOMPARE(dialog.result(), result);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(message.message_subject(), std::string("Minutes"));
    QCOMPARE(permissionWord(message), word);
}

void TestCreateMessageDialog::enterDoesNotAcceptWithoutSubject()
{
    vesk::Message message;
    CreateMessageDialog dialog(&message, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* const line = fieldOf<QLineEdit>(dialog, "Message subject:");
    QTest::keyClicks(line, "  ");
    QTest::keyClick(line, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    // Rejected is 0, which is also the result of a dialog that has not been closed yet. That the
    // dialog is still visible is what shows that Return did nothing.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    // The two blanks are still in the line, so it now reads "  Agenda"; the record gets the
    // trimmed text.
    QTest::keyClicks(line, "Agenda");
    QTest::keyClick(line, Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(message.message_subject(), std::string("Agenda"));
}

QTEST_MAIN(TestCreateMessageDialog)
#include "tst_createmessagedialog.moc"
