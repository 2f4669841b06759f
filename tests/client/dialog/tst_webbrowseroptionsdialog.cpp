/*
 * Checks the web browser options dialog in both directions: values in QSettings must show up in
 * its widgets, and choices made by keyboard and mouse must reach QSettings on OK but not on
 * Cancel. Widgets gathers the controls of one dialog, choose() and setChecked() operate them, and
 * the key constants name where each choice is stored. init() clears the settings before every test
 * function and data row, so a dialog opens with its defaults unless the test stores values before
 * building it.
 */
#include "dialog/webbrowseroptionsdialog.h"
#include "dialog/webbrowserzoomfactors.h"

#include "resources/translations/translations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTranslator>
#include <QtTest>

namespace {

// The keys are repeated here as literals, so a renamed key in the dialog fails a test instead of
// silently dropping what users have stored.
char const* const HomePageUrlIndexKey = "WebBrowser/Options/HomePageUrlIndex";
char const* const HomePageCustomUrlKey = "WebBrowser/Options/HomePageCustomUrl";
// The zoom is stored twice, as a position in the list and as the factor itself: position 12 goes
// with factor 1.25.
char const* const ZoomFactorIndexKey = "WebBrowser/Options/ZoomFactorIndex";
char const* const ZoomFactorKey = "WebBrowser/Options/ZoomFactor";
char const* const RunKey = "WebBrowser/Options/AllowJavaScriptProgramsToRun";
char const* const OpenWindowsKey = "WebBrowser/Options/AllowJavaScriptProgramsToOpenWindows";
char const* const ClipboardKey = "WebBrowser/Options/AllowJavaScriptProgramsToReadWriteToClipboard";

// The dialog's widgets, found as a user sees them.
struct Widgets
{
    // The pointers belong to the dialog's widget tree, so they are valid only while the dialog
    // lives.
    explicit Widgets(WebBrowserOptionsDialog& dialog)
    {
        // The combo boxes are told apart by size: the one with six entries is the home page, any
        // other the zoom list, which has 57. If the number of home pages changes, the 6 must
        // follow, or homePage stays null.
        QList<QComboBox*> const boxes = dialog.findChildren<QComboBox*>();
        for (QComboBox* box : boxes) {
            (box->count() == 6 ? homePage : zoom) = box;
        }
        customUrl = dialog.findChild<QLineEdit*>();
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
            // Check boxes are matched by their full label; a reworded label leaves its pointer
            // null.
            if (box->text() == "Allow JavaScript Programs to Run") {
                run = box;
            } else if (box->text() == "Allow JavaScript Programs to Open Windows") {
                openWindows = box;
            } else if (box->text() == "Allow JavaScript Programs to Read and Write to the Clipboard") {
                clipboard = box;
            }
        }
        buttons = dialog.findChild<QDialogButtonBox*>();
    }

    // False if a lookup came up empty. freshInstallationShowsDefaults() asks this before it uses
    // the pointers.
    bool complete() const { return homePage && zoom && customUrl && run && openWindows && clipboard && buttons; }

    QComboBox* homePage = nullptr;
    QComboBox* zoom = nullptr;
    QLineEdit* customUrl = nullptr;
    QCheckBox* run = nullptr;
    QCheckBox* openWindows = nullptr;
    QCheckBox* clipboard = nullptr;
    QDialogButtonBox* buttons = nullptr;
};

// Chooses the entry at `index` with the keyboard, as a user does.
void choose(QComboBox* box, int index)
{
    // Home selects the first entry whatever was current, and each Down moves one on, so index 3
    // takes Home and three Downs. The index has to be below the box's count, as Down stops at the
    // last entry.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i) {
        QTest::keyClick(box, Qt::Key_Down);
    }
}

// A click toggles, so it is sent only when the state differs; an unconditional click would undo a
// state that is already right.
void setChecked(QCheckBox* box, bool checked)
{
    if (box->isChecked() != checked) {
        QTest::mouseClick(box, Qt::LeftButton);
    }
}

} // namespace

class TestWebBrowserOptionsDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void freshInstallationShowsDefaults();
    void storedOptionsAreShown();
    void zoomListOffersTheFactorsInOrder();
    void customUrlIsEditableOnlyForTheCustomChoice();
    void okWritesTheChosenOptions_data();
    void okWritesTheChosenOptions();
    void customUrlIsMovedToHttpsWhenEditingEnds_data();
    void customUrlIsMovedToHttpsWhenEditingEnds();
    void cancelWritesNothing();

private:
    // Has to live as long as the dialogs under test, because Qt keeps only a pointer to an
    // installed translator.
    QTranslator m_translator;
};

void TestWebBrowserOptionsDialog::initTestCase()
{
    QVERIFY(translations::Install(m_translator));
}

void TestWebBrowserOptionsDialog::init()
{
    // cancelWritesNothing() expects no keys at all afterwards, which holds only from an empty
    // start.
    QSettings().clear();
}

void TestWebBrowserOptionsDialog::freshInstallationShowsDefaults()
{
    WebBrowserOptionsDialog dialog(nullptr);
    // isVisible() is false for a child of a window that is not shown, so the visibility check
    // below needs this call.
    dialog.show();
    Widgets const widgets(dialog);
    QVERIFY(widgets.complete());

    QCOMPARE(dialog.windowTitle(), QString("Web Browser Options"));
    QCOMPARE(widgets.homePage->currentIndex(), 0);
    QCOMPARE(widgets.homePage->currentText(), QString("Custom Url..."));
    QCOMPARE(widgets.homePage->itemText(3), QString("https://duckduckgo.com/"));
    QVERIFY(widgets.customUrl->isVisible());
    QVERIFY(widgets.customUrl->text().isEmpty());
    QCOMPARE(widgets.zoom->currentText(), QString("100%"));
    QVERIFY(widgets.run->isChecked());
    QVERIFY(widgets.openWindows->isChecked());
    QVERIFY(!widgets.clipboard->isChecked());
}

void TestWebBrowserOptionsDialog::storedOptionsAreShown()
{
    // QSettings objects for the same store in one process see each other's changes at once, so
    // this one needs no sync() before the dialog reads.
    QSettings settings;
    // Each value that has a default differs from it, such as 4 against 0 and 125% against 100%, so
    // a dialog that ignored the store would fail.
    settings.setValue(HomePageUrlIndexKey, 4);
    settings.setValue(HomePageCustomUrlKey, "https://kept.example/");
    settings.setValue(ZoomFactorIndexKey, 12);
    settings.setValue(RunKey, false);
    settings.setValue(OpenWindowsKey, false);
    settings.setValue(ClipboardKey, true);

    WebBrowserOptionsDialog dialog(nullptr);
    dialog.show();
    Widgets const widgets(dialog);
    QCOMPARE(widgets.homePage->currentIndex(), 4);
    QVERIFY(!widgets.customUrl->isVisible());
    // Hiding the field must not lose its text: the stored page is still there if the user returns
    // to the custom choice.
    QCOMPARE(widgets.customUrl->text(), QString("https://kept.example/"));
    QCOMPARE(widgets.zoom->currentText(), QString("125%"));
    QVERIFY(!widgets.run->isChecked());
    QVERIFY(!widgets.openWindows->isChecked());
    QVERIFY(widgets.clipboard->isChecked());
}

void TestWebBrowserOptionsDialog::zoomListOffersTheFactorsInOrder()
{
    WebBrowserOptionsDialog dialog(nullptr);
    // The temporary Widgets ends with this statement, but the combo box belongs to the dialog and
    // stays valid. Nothing is shown, as list contents do not depend on visibility.
    QComboBox const* const zoom = Widgets(dialog).zoom;
    QCOMPARE(zoom->count(), 57);
    QCOMPARE(zoom->itemData(0).toDouble(), 0.25);
    QCOMPARE(zoom->itemData(DefaultZoomFactorIndex).toDouble(), 1.0);
    QCOMPARE(zoom->itemData(56).toDouble(), 4.9);
    // Above 100% every whole number has the same twelve steps.
    QList<int> const steps{0, 10, 20, 25, 30, 40, 50, 60, 70, 75, 80, 90};
    for (int i = 0; i < zoom->count(); ++i) {
        QVariant const data = zoom->itemData(i);
        QCOMPARE(data.userType(), int(QMetaType::Double));
        // Factors such as 1.1 have no exact binary form, so the product is rounded, not cut off.
        int const percent = qRound(data.toDouble() * 100);
        QCOMPARE(zoom->itemText(i), QString("%1%").arg(percent));
        if (i > 0) {
            // Strictly greater, so a duplicate factor fails as well as one out of order.
            QVERIFY(data.toDouble() > zoom->itemData(i - 1).toDouble());
        }
        if (i >= DefaultZoomFactorIndex) {
            // The default entry is at 9, so entry 12 gives (12 - 9) % 12 = 3 and step 25, for
            // 125%. The last, 56, gives 47 % 12 = 11 and step 90, for 490%.
            QCOMPARE(percent % 100, steps.at((i - DefaultZoomFactorIndex) % steps.size()));
        }
    }
}

void TestWebBrowserOptionsDialog::customUrlIsEditableOnlyForTheCustomChoice()
{
    WebBrowserOptionsDialog dialog(nullptr);
    dialog.show();
    Widgets const widgets(dialog);
    // The dialog opens on the custom choice, so the test leaves it first and then comes back,
    // covering both hiding and showing.
    choose(widgets.homePage, 2);
    QVERIFY(!widgets.customUrl->isVisible());
    choose(widgets.homePage, 0);
    QVERIFY(widgets.customUrl->isVisible());
}

void TestWebBrowserOptionsDialog::okWritesTheChosenOptions_data()
{
    QTest::addColumn<int>("homePage");
    QTest::addColumn<QString>("typedUrl");
    QTest::addColumn<int>("zoomIndex");
    QTest::addColumn<bool>("run");
    QTest::addColumn<bool>("openWindows");
    QTest::addColumn<bool>("clipboard");
    QTest::addColumn<QString>("storedUrl");
    // The factor is compared as text, in the short form a double converts to: "1", not "1.0".
    QTest::addColumn<QString>("storedZoom");

    QTest::newRow("custom page, defaults")
        << 0 << "https://start.example/" << 9 << true << true << false << "https://start.example/"
        << "1";
    // The line edit keeps its text while hidden, yet only the custom choice
    // stores one.
    QTest::newRow("third choice drops the typed page")
        << 3 << "https://typed.example/" << 0 << false << true << true << ""
        << "0.25";
    QTest::newRow("largest zoom, scripts off") << 5 << "" << 56 << false << false << false << ""
                                               << "4.9";
    // Across the four rows each pair of check boxes differs at least once, so two options stored
    // under each other's keys would be noticed.
    QTest::newRow("a quarter step") << 1 << "" << 12 << true << false << true << ""
                                    << "1.25";
}

void TestWebBrowserOptionsDialog::okWritesTheChosenOptions()
{
    QFETCH(int, homePage);
    QFETCH(QString, typedUrl);
    QFETCH(int, zoomIndex);
    QFETCH(bool, run);
    QFETCH(bool, openWindows);
    QFETCH(bool, clipboard);
    QFETCH(QString, storedUrl);
    QFETCH(QString, storedZoom);

    WebBrowserOptionsDialog dialog(nullptr);
    dialog.show();
    Widgets const widgets(dialog);
    // Typed while the dialog still shows the custom choice; picking another home page first would
    // hide the field.
    QTest::keyClicks(widgets.customUrl, typedUrl);
    choose(widgets.homePage, homePage);
    choose(widgets.zoom, zoomIndex);
    setChecked(widgets.run, run);
    setChecked(widgets.openWindows, openWindows);
    setChecked(widgets.clipboard, clipboard);
    QTest::mouseClick(widgets.buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QSettings const settings;
    QCOMPARE(settings.value(HomePageUrlIndexKey).toInt(), homePage);
    // toString() is empty for a missing key and for an empty value alike, so either satisfies the
    // rows that expect no page.
    QCOMPARE(settings.value(HomePageCustomUrlKey).toString(), storedUrl);
    QCOMPARE(settings.value(ZoomFactorIndexKey).toInt(), zoomIndex);
    QCOMPARE(settings.value(ZoomFactorKey).toString(), storedZoom);
    QCOMPARE(settings.value(RunKey).toBool(), run);
    QCOMPARE(settings.value(OpenWindowsKey).toBool(), openWindows);
    QCOMPARE(settings.value(ClipboardKey).toBool(), clipboard);
}

void TestWebBrowserOptionsDialog::customUrlIsMovedToHttpsWhenEditingEnds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("http") << "http://start.example/page"
                          << "https://start.example/page";
    // Any scheme is replaced, not just http, while host and path are kept.
    QTest::newRow("other scheme") << "ftp://files.example/"
                                  << "https://files.example/";
    QTest::newRow("already https") << "https://start.example/"
                                   << "https://start.example/";
    // The bracket that opens the IPv6 host is never closed, so this does not parse as a URL and
    // there is no scheme to replace.
    QTest::newRow("invalid stays as typed") << "http://[::1/"
                                            << "http://[::1/";
}

void TestWebBrowserOptionsDialog::customUrlIsMovedToHttpsWhenEditingEnds()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    WebBrowserOptionsDialog dialog(nullptr);
    dialog.show();
    Widgets const widgets(dialog);
    QTest::keyClicks(widgets.customUrl, typed);
    // The text must stay untouched while the user types; the change comes only when editing ends.
    QCOMPARE(widgets.customUrl->text(), typed);
    // Return ends editing in a QLineEdit without moving the focus elsewhere.
    QTest::keyClick(widgets.customUrl, Qt::Key_Return);
    QCOMPARE(widgets.customUrl->text(), shown);

    QTest::mouseClick(widgets.buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    // What is stored is what was shown, including the invalid text, which is kept as typed.
    QCOMPARE(QSettings().value(HomePageCustomUrlKey).toString(), shown);
}

void TestWebBrowserOptionsDialog::cancelWritesNothing()
{
    WebBrowserOptionsDialog dialog(nullptr);
    dialog.show();
    Widgets const widgets(dialog);
    // Text, zoom and a check box are all moved away from their defaults, so a write of any of them
    // would leave a key behind.
    QTest::keyClicks(widgets.customUrl, "https://typed.example/");
    choose(widgets.zoom, 20);
    setChecked(widgets.run, false);
    QTest::mouseClick(widgets.buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);

    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Stricter than comparing values: even a default written on Cancel would fail.
    QVERIFY(QSettings().allKeys().isEmpty());
}

// Supplies main() with the QApplication that widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestWebBrowserOptionsDialog)
#include "tst_webbrowseroptionsdialog.moc"
