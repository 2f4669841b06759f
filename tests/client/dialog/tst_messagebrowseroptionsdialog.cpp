/*
 * Drives the message browser options dialog with mouse and key events and checks it against the
 * one settings key it reads and writes. A data-driven test seeds that key with Store(), builds the
 * dialog, acts on the widgets that Radio() and Button() find by their visible text, and reads the
 * result back through Stored() and the static GetActivationMode(). The seed has to be in place
 * before the dialog is built. init() empties the settings before every test function and data row,
 * so no case inherits a value from the one before.
 */
#include "dialog/messagebrowseroptionsdialog.h"
#include "gui/lib/settings.h"
#include "resources/translations/translations.h"
#include "support/applicationidentity.h"
#include "support/logcapture.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTranslator>
#include <QtTest>

// The message browser options as a user sees and changes them, against the
// settings the browser windows read.
namespace {

// Spelled out here instead of being taken from the dialog, so renaming the key there, which would
// orphan values already stored, makes these tests fail.
char const* const Key = "MessageBrowser/Options/ActivationMode";
// This text is also the beginning of NotFiled, so a lookup has to compare whole texts; a prefix or
// substring match would confuse the two buttons.
char const* const All = "Display all messages";
char const* const NotFiled = "Display all messages that have not been assigned to a folder";
char const* const Warning = "Activation mode value incorrect; using default value.";

// Gives the first radio button whose text is exactly equal, or null. Tick() checks for null; a
// caller that dereferences the result directly requires the text to be present.
QRadioButton* Radio(QWidget const& dialog, QString const& text)
{
    // findChildren() searches the whole tree below the dialog, so buttons nested in the tab page
    // and group box are found too.
    for (QRadioButton* button : dialog.findChildren<QRadioButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

// Same lookup for push buttons. text() includes any mnemonic ampersand, so the caption has to
// match with it.
QPushButton* Button(QWidget const& dialog, QString const& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

// A click on the button's indicator: a radio button takes clicks on its
// indicator and text only, not on the rest of its width.
void Tick(QRadioButton* button)
{
    // A failed QVERIFY records the failure and returns from this helper only; the calling test
    // carries on.
    QVERIFY(button);
    // The point is relative to the button: 8 pixels from its left edge and halfway down, so (8,
    // 10) for a button 20 pixels high.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
}

// The stored value as the browser's settings object reads it; absent is
// an invalid variant.
QVariant Stored()
{
    return Settings().value(Key);
}

// An invalid variant removes the key. A data row can thus write "nothing stored" as QVariant() and
// compare Stored() with that same variant afterwards.
void Store(QVariant const& value)
{
    Settings settings;
    if (value.isValid()) {
        settings.setValue(Key, value);
    } else {
        settings.remove(Key);
    }
}

// Counts the entries that contain the warning, or gives -1 as soon as one has another priority or
// origin. The data rows expect 0 or 1, so -1 fails the comparison.
int WarningCount(LogCapture const& log)
{
    int count = 0;
    for (LogCapture::Entry const& entry : log.entries()) {
        // At warning priority, after the file(line) where it was written.
        if (entry.text.find(Warning) != std::string::npos) {
            if (entry.priority != LM_WARNING
                || entry.text.find("messagebrowseroptionsdialog.cpp(") == std::string::npos) {
                return -1;
            }
            ++count;
        }
    }
    return count;
}

} // namespace

class TestMessageBrowserOptionsDialog : public QObject
{
    Q_OBJECT

private:
    // A member, so that it outlives initTestCase(): Qt does not take ownership of an installed
    // translator, and its texts are gone once it is destroyed.
    QTranslator m_translator;

private slots:
    void initTestCase()
    {
        testsupport::SetApplicationIdentity();
        QVERIFY(translations::Install(m_translator));
    }

    // oneModeAtATime() and looksAsItShould() never call Store() and depend on this for an empty
    // start.
    void init() { Settings().clear(); }

    void looksAsItShould()
    {
        MessageBrowserOptionsDialog dialog(nullptr);
        dialog.show();
        // The size and position checks below need the layout applied, which showing the window
        // brings about.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        QCOMPARE(dialog.windowTitle(), QString("Message Browser Options"));
        // An icon whose image failed to load yields a null pixmap, so asking for one proves more
        // than that an icon was set.
        QVERIFY(!dialog.windowIcon().pixmap(32).isNull());
        QVERIFY(dialog.width() >= 640);
        QVERIFY(dialog.height() >= 240);
        auto* const tabs = dialog.findChild<QTabWidget*>();
        QVERIFY(tabs);
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->tabText(0), QString("General"));
        auto* const box = tabs->widget(0)->findChild<QGroupBox*>();
        QVERIFY(box);
        QCOMPARE(box->title(), QString("Messages selection mode"));
        auto* const label = box->findChild<QLabel*>();
        QVERIFY(label);
        QCOMPARE(label->text(), QString("When Messages are selected in the side pane, do the following:"));
        // Proves both buttons exist before their positions are read. y() is relative to the
        // parent, so the comparisons presume that label and buttons are siblings.
        QVERIFY(Radio(*box, All) && Radio(*box, NotFiled));
        // The label above the two buttons, in this order.
        QVERIFY(label->y() < Radio(*box, All)->y());
        QVERIFY(Radio(*box, All)->y() < Radio(*box, NotFiled)->y());
        auto* const buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        // buttonRole() gives InvalidRole for a null or foreign button, so this also fails when the
        // button is absent from the box.
        QCOMPARE(buttons->buttonRole(Button(dialog, "OK")), QDialogButtonBox::AcceptRole);
        QCOMPARE(buttons->buttonRole(Button(dialog, "Cancel")), QDialogButtonBox::RejectRole);
        QVERIFY(tabs->y() < buttons->y());
    }

    void opens_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<int>("warnings");
        QTest::addColumn<int>("browserMode");
        QTest::newRow("nothing stored") << QVariant() << All << 0 << 0;
        QTest::newRow("all") << QVariant(0) << All << 0 << 0;
        QTest::newRow("not filed") << QVariant(1) << NotFiled << 0 << 1;
        // 5 and -1 are numbers but name no mode, which is what the warning is for.
        QTest::newRow("out of range") << QVariant(5) << All << 1 << 0;
        QTest::newRow("negative") << QVariant(-1) << All << 1 << 0;
        // Qt converts text that is no number to 0, a valid mode, in keeping with the expected
        // silence; "1" in the next row converts to 1.
        QTest::newRow("not a number") << QVariant("abc") << All << 0 << 0;
        QTest::newRow("number as text") << QVariant("1") << NotFiled << 0 << 1;
    }

    // The stored mode is ticked; a value that names no mode is logged once
    // and shown, and read by the browsers, as "all".
    void opens()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, ticked);
        QFETCH(int, warnings);
        QFETCH(int, browserMode);
        Store(stored);
        const LogCapture log;

        MessageBrowserOptionsDialog dialog(nullptr);

        QVERIFY(Radio(dialog, ticked)->isChecked());
        QCOMPARE(Radio(dialog, ticked == All ? NotFiled : All)->isChecked(), false);
        // Counted before GetActivationMode() reads the same value, so the count covers the
        // dialog's construction alone.
        QCOMPARE(WarningCount(log), warnings);
        QCOMPARE(static_cast<int>(MessageBrowserOptionsDialog::GetActivationMode()), browserMode);
        // Opening the dialog must not repair anything: a stored 5 is shown as "all" but remains 5
        // until OK is clicked.
        QCOMPARE(Stored(), stored);
    }

    void ok_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("click");
        QTest::addColumn<int>("saved");
        // An empty click text means OK without touching a radio button. Even then the mode is
        // written: nothing stored becomes an explicit 0.
        QTest::newRow("unchanged all") << QVariant() << QString() << 0;
        QTest::newRow("unchanged not filed") << QVariant(1) << QString() << 1;
        QTest::newRow("to not filed") << QVariant(0) << NotFiled << 1;
        QTest::newRow("to all") << QVariant(1) << All << 0;
        QTest::newRow("out of range repaired") << QVariant(5) << QString() << 0;
        QTest::newRow("out of range to not filed") << QVariant(7) << NotFiled << 1;
    }

    // OK stores the ticked mode and accepts; every browser then reads it.
    void ok()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, click);
        QFETCH(int, saved);
        Store(stored);
        MessageBrowserOptionsDialog dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        if (!click.isEmpty()) {
            Tick(Radio(dialog, click));
        }
        QTest::mouseClick(Button(dialog, "OK"), Qt::LeftButton);

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        // Compared as a variant, since toInt() would let a missing value pass for 0.
        QCOMPARE(Stored(), QVariant(saved));
        QCOMPARE(static_cast<int>(MessageBrowserOptionsDialog::GetActivationMode()), saved);
    }

    void storesNothing_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("way");
        // Three ways times three stored values make nine rows; addRow() is used because it formats
        // the row name.
        for (QString const& way : {"Cancel", "Escape", "close"}) {
            QTest::addRow("%s, nothing stored", qPrintable(way)) << QVariant() << way;
            QTest::addRow("%s, not filed", qPrintable(way)) << QVariant(1) << way;
            QTest::addRow("%s, out of range", qPrintable(way)) << QVariant(5) << way;
        }
    }

    // Cancel, Escape and closing the window leave the stored value as it was,
    // whatever was ticked.
    void storesNothing()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, way);
        Store(stored);
        MessageBrowserOptionsDialog dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        Tick(Radio(dialog, NotFiled));
        // Ending on "all" makes a stray write visible in each row: it would store 0, which differs
        // from nothing, 1 and 5.
        Tick(Radio(dialog, All));

        if (way == "Cancel") {
            QTest::mouseClick(Button(dialog, "Cancel"), Qt::LeftButton);
        } else if (way == "Escape") {
            QTest::keyClick(&dialog, Qt::Key_Escape);
        } else {
            QVERIFY(dialog.close());
        }

        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // A dialog that has not finished also reports Rejected, so the result alone would not show
        // that it closed.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(Stored(), stored);
    }

    // The two buttons exclude each other.
    void oneModeAtATime()
    {
        MessageBrowserOptionsDialog dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // With nothing stored "all" starts out ticked, so beginning with the other button makes
        // both clicks change the state.
        Tick(Radio(dialog, NotFiled));
        QVERIFY(Radio(dialog, NotFiled)->isChecked());
        QVERIFY(!Radio(dialog, All)->isChecked());
        Tick(Radio(dialog, All));
        QVERIFY(Radio(dialog, All)->isChecked());
        QVERIFY(!Radio(dialog, NotFiled)->isChecked());
    }
};

QTEST_MAIN(TestMessageBrowserOptionsDialog)
#include "tst_messagebrowseroptionsdialog.moc"
