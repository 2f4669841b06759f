/*
 * Runs the document editor options dialog against the shared settings store. A test puts values in
 * the store, builds the dialog, which takes them over, and then reads the buttons or clicks them
 * and looks at the store again. Save writes the complete set of keys, Reset changes only what the
 * dialog shows, and Cancel leaves the store as it was. Defaults() is the yardstick for both sides:
 * the store after a save and the values options::Read returns from an empty store. init() empties
 * the store first, since values in it outlast a single test.
 */
#include "dialog/documenteditoroptions.h"
#include "dialog/documenteditoroptionsdialog.h"
#include "gui/lib/settings.h"
#include "resources/translations/translations.h"
#include "support/applicationidentity.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTranslator>
#include <QtTest>

// The document editor options as a user sees and changes them, against the
// settings the editor windows read.
namespace {

namespace options = documenteditoroptions;

// Titles of the group boxes, compared character by character with what the dialog shows.
char const* const Standard = "Standard Tool Bar Options";
char const* const Formatting = "Formatting Tool Bar Options";
char const* const Icon = "Icon Tool Bar Options";
char const* const Attachments = "URL Attachments Dock Widget Options";
char const* const Revisions = "Revision History Dock Widget Options";

// These texts recur in several groups, so a button is identified only by group and text together.
char const* const Display = "Display by Default";
char const* const Break = "Add Tool Bar break";
char const* const Left = "Display in Left Area by Default";
char const* const Right = "Display in Right Area by Default";
char const* const Top = "Display in Top Area by Default";
char const* const Bottom = "Display in Bottom Area by Default";

// Every key with its default, as the editor window reads it.
QVariantMap Defaults()
{
    // Four display switches, five areas and three breaks make the twelve keys; the revision
    // history has an area only. The areas are coded 1 for left, 2 for right, 4 for top and 8 for
    // bottom. The value types count as well, because the map is compared with one holding bool and
    // int values.
    return {{"DocumentEditor/Options/StandardToolBarDisplay", true},
            {"DocumentEditor/Options/FormattingToolBarDisplay", true},
            {"DocumentEditor/Options/IconToolBarDisplay", false},
            {"DocumentEditor/Options/UrlAttachmentsDockWidgetDisplay", false},
            {"DocumentEditor/Options/StandardToolBarArea", 4},
            {"DocumentEditor/Options/FormattingToolBarArea", 4},
            {"DocumentEditor/Options/IconToolBarArea", 4},
            {"DocumentEditor/Options/UrlAttachmentsDockWidgetArea", 8},
            {"DocumentEditor/Options/RevisionHistoryDockWidgetArea", 1},
            {"DocumentEditor/Options/StandardToolBarBreak", false},
            {"DocumentEditor/Options/FormattingToolBarBreak", true},
            {"DocumentEditor/Options/IconToolBarBreak", false}};
}

// What the settings store holds, value types as read back by the window.
QVariantMap Stored()
{
    Settings& settings = *TheSettings::instance();
    QVariantMap stored;
    // Walks over whatever the store holds instead of a fixed list, so a key that should not be
    // there makes the maps differ just as a missing one does.
    for (QString const& key : settings.allKeys()) {
        QVariant const value = settings.value(key);
        // A settings store may hand numbers and truth values back as text, so each value is
        // converted before it is compared: "4" under a key ending in Area becomes the number 4,
        // and "false" under any other key becomes a bool. A new key of another type would need its
        // own case here.
        stored.insert(key, key.endsWith("Area") ? QVariant(value.toInt()) : QVariant(value.toBool()));
    }
    return stored;
}

void Store(QVariantMap const& values)
{
    // Adds to the store or overwrites in it, without removing anything. The tests start from the
    // store emptied by init(), so afterwards it holds just these values.
    for (auto value = values.cbegin(); value != values.cend(); ++value) {
        TheSettings::instance()->setValue(value.key(), value.value());
    }
}

QGroupBox* Group(QWidget const* dialog, QString const& title)
{
    // The search covers nested widgets too and returns the first box with this title, or null when
    // there is none.
    for (QGroupBox* box : dialog->findChildren<QGroupBox*>()) {
        if (box->title() == title) {
            return box;
        }
    }
    return nullptr;
}

template <typename Button>
Button* ButtonIn(QWidget const* dialog, QString const& group, QString const& text)
{
    // Looking inside one group keeps equal texts of other groups out. The result is null when the
    // group is missing or holds no button of the requested type with this text;
    // saveWritesTwelveKeys uses that to try radio buttons first and check boxes second.
    QGroupBox const* const box = Group(dialog, group);
    if (!box) {
        return nullptr;
    }
    for (Button* button : box->findChildren<Button*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

// The text of the checked area button of a group, empty when none is.
QString CheckedArea(QWidget const* dialog, QString const& group)
{
    for (QRadioButton* button : Group(dialog, group)->findChildren<QRadioButton*>()) {
        if (button->isChecked()) {
            return button->text();
        }
    }
    // An empty string equals none of the area texts the tests expect, so a group without a checked
    // button fails the comparison.
    return QString();
}

QPushButton* BoxButton(QWidget const* dialog, QDialogButtonBox::StandardButton which)
{
    // Found by its standard role and not by its text, so the wording of the button does not matter
    // here.
    return dialog->findChild<QDialogButtonBox*>()->button(which);
}

} // namespace

class TestDocumentEditorOptionsDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void dialogShowsStoredOrDefaultChecks_data();
    void dialogShowsStoredOrDefaultChecks();
    void dialogShowsStoredOrDefaultArea_data();
    void dialogShowsStoredOrDefaultArea();
    void areaButtonsOfAGroupExcludeEachOther();
    void saveWritesTwelveKeys_data();
    void saveWritesTwelveKeys();
    void resetThenCancelWritesNothing();
    void resetThenSaveWritesDefaults();
    void keysAndDefaultsAreTheWindows();

private:
    // Kept as a member because the translated texts are available only while the translator
    // exists, and each test builds a dialog that needs them.
    QTranslator m_translator;
};

void TestDocumentEditorOptionsDialog::initTestCase()
{
    // Comes before init() first touches the settings, as a default-constructed QSettings takes its
    // storage place from the organisation and application name.
    testsupport::SetApplicationIdentity();
    QVERIFY(translations::Install(m_translator));
}

void TestDocumentEditorOptionsDialog::init()
{
    // Runs before each test function and each data row. Without it, keys saved by one row would
    // look like the user's stored choices in the next.
    TheSettings::instance()->clear();
}

void TestDocumentEditorOptionsDialog::dialogShowsStoredOrDefaultChecks_data()
{
    QTest::addColumn<QString>("key");
    // An invalid QVariant stands for a key that is not stored, which a plain bool could not
    // express, since false is a value that can be stored.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("checkBox");
    QTest::addColumn<bool>("checked");

    struct Row
    {
        char const* name;
        char const* group;
        char const* checkBox;
        bool byDefault;
    };
    Row const rows[] = {{"StandardToolBarDisplay", Standard, Display, true},
                        {"FormattingToolBarDisplay", Formatting, Display, true},
                        {"IconToolBarDisplay", Icon, Display, false},
                        {"UrlAttachmentsDockWidgetDisplay", Attachments, Display, false},
                        {"StandardToolBarBreak", Standard, Break, false},
                        {"FormattingToolBarBreak", Formatting, Break, true},
                        {"IconToolBarBreak", Icon, Break, false}};
    // Two rows for each of the seven switches. The second stores the opposite of the default, so a
    // dialog that ignored the store would fail it: the icon tool bar is unchecked with nothing
    // stored and must be checked with true stored.
    for (Row const& row : rows) {
        QString const key = QStringLiteral("DocumentEditor/Options/%1").arg(row.name);
        // The group and box names are char pointers while their columns are QString; QtTest stores
        // a streamed C string as a QString.
        QTest::addRow("%s not stored", row.name) << key << QVariant() << row.group << row.checkBox << row.byDefault;
        QTest::addRow("%s stored opposite", row.name)
            << key << QVariant(!row.byDefault) << row.group << row.checkBox << !row.byDefault;
    }
}

void TestDocumentEditorOptionsDialog::dialogShowsStoredOrDefaultChecks()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QString, group);
    QFETCH(QString, checkBox);
    QFETCH(bool, checked);

    if (stored.isValid()) {
        TheSettings::instance()->setValue(key, stored);
    }
    // Built only after the value is stored, because the dialog takes over the settings as it
    // opens.
    DocumentEditorOptionsDialog const dialog(nullptr);
    QCheckBox const* const box = ButtonIn<QCheckBox>(&dialog, group, checkBox);
    QVERIFY(box);
    QCOMPARE(box->isChecked(), checked);
}

void TestDocumentEditorOptionsDialog::dialogShowsStoredOrDefaultArea_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("checked");

    struct Row
    {
        char const* name;
        char const* group;
        // What is shown for nothing stored and for a value naming no area.
        char const* byDefault;
        char const* otherwise;
    };
    // The three tool bars fall back to the top, the attachments dock to the bottom and the
    // revision history dock to the left, matching the codes 4, 8 and 1 in Defaults().
    Row const rows[] = {{"StandardToolBarArea", Standard, Top, Top},
                        {"FormattingToolBarArea", Formatting, Top, Top},
                        {"IconToolBarArea", Icon, Top, Top},
                        {"UrlAttachmentsDockWidgetArea", Attachments, Bottom, Bottom},
                        {"RevisionHistoryDockWidgetArea", Revisions, Left, Left}};
    // Eight rows for each of the five keys, forty in all: one without a value, four with a valid
    // area and three with a value that names none.
    for (Row const& row : rows) {
        QString const key = QStringLiteral("DocumentEditor/Options/%1").arg(row.name);
        QTest::addRow("%s not stored", row.name) << key << QVariant() << row.group << row.byDefault;
        QTest::addRow("%s 1", row.name) << key << QVariant(1) << row.group << Left;
        QTest::addRow("%s 2", row.name) << key << QVariant(2) << row.group << Right;
        QTest::addRow("%s 4", row.name) << key << QVariant(4) << row.group << Top;
        QTest::addRow("%s 8", row.name) << key << QVariant(8) << row.group << Bottom;
        // 3 is left and right together, so it names no single area. Like 0 and a text that is not
        // a number, it must lead to the default and not to a group with nothing checked.
        QTest::addRow("%s 3", row.name) << key << QVariant(3) << row.group << row.otherwise;
        QTest::addRow("%s 0", row.name) << key << QVariant(0) << row.group << row.otherwise;
        QTest::addRow("%s text", row.name) << key << QVariant("left") << row.group << row.otherwise;
    }
}

void TestDocumentEditorOptionsDialog::dialogShowsStoredOrDefaultArea()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QString, group);
    QFETCH(QString, checked);

    if (stored.isValid()) {
        TheSettings::instance()->setValue(key, stored);
    }
    DocumentEditorOptionsDialog const dialog(nullptr);
    // Compares the text of the checked button, so what counts is the area the user sees and not
    // the number behind it.
    QCOMPARE(CheckedArea(&dialog, group), checked);
}

void TestDocumentEditorOptionsDialog::areaButtonsOfAGroupExcludeEachOther()
{
    DocumentEditorOptionsDialog dialog(nullptr);
    dialog.show();
    // The click below needs a window that is on the screen, so the test waits for that first.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QTest::mouseClick(ButtonIn<QRadioButton>(&dialog, Formatting, Right), Qt::LeftButton);

    QCOMPARE(CheckedArea(&dialog, Formatting), QString(Right));
    // The other four groups keep their defaults. If the radio buttons of the dialog formed one
    // exclusive set, the click in the formatting group would have unchecked the ones here.
    QCOMPARE(CheckedArea(&dialog, Standard), QString(Top));
    QCOMPARE(CheckedArea(&dialog, Icon), QString(Top));
    QCOMPARE(CheckedArea(&dialog, Attachments), QString(Bottom));
    QCOMPARE(CheckedArea(&dialog, Revisions), QString(Left));
}

void TestDocumentEditorOptionsDialog::saveWritesTwelveKeys_data()
{
    QTest::addColumn<QVariantMap>("storedBefore");
    // Group and text of each button the user clicks.
    QTest::addColumn<QList<QStringList>>("clicks");
    // Holds just the values that differ from the defaults after the save; the test lays them over
    // Defaults() to get the full expectation.
    QTest::addColumn<QVariantMap>("changed");

    // Saving an untouched dialog still writes all twelve keys, so the expectation is the plain
    // defaults and not an empty store.
    QTest::newRow("nothing stored, nothing changed") << QVariantMap() << QList<QStringList>() << QVariantMap();
    // The dialog shows the default for the value 3 and saves what it shows, so each unusable value
    // is replaced: 3 becomes 4 for the tool bars, 8 for the attachments and 1 for the revision
    // history.
    QTest::newRow("areas naming no area") << QVariantMap{{"DocumentEditor/Options/StandardToolBarArea", 3},
                                                         {"DocumentEditor/Options/FormattingToolBarArea", 3},
                                                         {"DocumentEditor/Options/IconToolBarArea", 3},
                                                         {"DocumentEditor/Options/UrlAttachmentsDockWidgetArea", 3},
                                                         {"DocumentEditor/Options/RevisionHistoryDockWidgetArea", 3}}
                                          << QList<QStringList>() << QVariantMap();
    // Each group moves away from its default and each of the four areas is picked at least once,
    // so a mix-up of two area codes or of two groups would show.
    QTest::newRow("every area moved") << QVariantMap()
                                      << QList<QStringList>{{Standard, Left},
                                                            {Formatting, Right},
                                                            {Icon, Bottom},
                                                            {Attachments, Top},
                                                            {Revisions, Right}}
                                      << QVariantMap{{"DocumentEditor/Options/StandardToolBarArea", 1},
                                                     {"DocumentEditor/Options/FormattingToolBarArea", 2},
                                                     {"DocumentEditor/Options/IconToolBarArea", 8},
                                                     {"DocumentEditor/Options/UrlAttachmentsDockWidgetArea", 4},
                                                     {"DocumentEditor/Options/RevisionHistoryDockWidgetArea", 2}};
    QTest::newRow("docks to the other sides")
        << QVariantMap() << QList<QStringList>{{Attachments, Left}, {Revisions, Bottom}}
        << QVariantMap{{"DocumentEditor/Options/UrlAttachmentsDockWidgetArea", 1},
                       {"DocumentEditor/Options/RevisionHistoryDockWidgetArea", 8}};
    // One click on each of the seven check boxes flips each default, while the five areas stay as
    // they are.
    QTest::newRow("every check box toggled")
        << QVariantMap()
        << QList<QStringList>{{Standard, Display}, {Formatting, Display}, {Icon, Display}, {Attachments, Display},
                              {Standard, Break},   {Formatting, Break},   {Icon, Break}}
        << QVariantMap{{"DocumentEditor/Options/StandardToolBarDisplay", false},
                       {"DocumentEditor/Options/FormattingToolBarDisplay", false},
                       {"DocumentEditor/Options/IconToolBarDisplay", true},
                       {"DocumentEditor/Options/UrlAttachmentsDockWidgetDisplay", true},
                       {"DocumentEditor/Options/StandardToolBarBreak", true},
                       {"DocumentEditor/Options/FormattingToolBarBreak", false},
                       {"DocumentEditor/Options/IconToolBarBreak", true}};
    // Three keys are stored beforehand with values other than their defaults. Saving must write
    // the same three values back and add the nine missing keys with their defaults.
    QTest::newRow("stored values kept") << QVariantMap{{"DocumentEditor/Options/IconToolBarDisplay", true},
                                                       {"DocumentEditor/Options/IconToolBarArea", 2},
                                                       {"DocumentEditor/Options/RevisionHistoryDockWidgetArea", 4}}
                                        << QList<QStringList>()
                                        << QVariantMap{{"DocumentEditor/Options/IconToolBarDisplay", true},
                                                       {"DocumentEditor/Options/IconToolBarArea", 2},
                                                       {"DocumentEditor/Options/RevisionHistoryDockWidgetArea", 4}};
}

void TestDocumentEditorOptionsDialog::saveWritesTwelveKeys()
{
    QFETCH(QVariantMap, storedBefore);
    QFETCH(QList<QStringList>, clicks);
    QFETCH(QVariantMap, changed);

    Store(storedBefore);
    DocumentEditorOptionsDialog dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (QStringList const& click : clicks) {
        // click[0] is the group and click[1] the button text. Area texts belong to radio buttons
        // and the others to check boxes, so a null from the first search means that the second
        // type has to be tried.
        QAbstractButton* button = ButtonIn<QRadioButton>(&dialog, click[0], click[1]);
        if (!button) {
            button = ButtonIn<QCheckBox>(&dialog, click[0], click[1]);
        }
        // On failure the message names the button, for example "Icon Tool Bar Options / Add Tool
        // Bar break".
        QVERIFY2(button, qPrintable(click.join(" / ")));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QTest::mouseClick(BoxButton(&dialog, QDialogButtonBox::Save), Qt::LeftButton);

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVariantMap expected = Defaults();
    for (auto value = changed.cbegin(); value != changed.cend(); ++value) {
        // insert replaces the value of a key that is already in the map, so the expectation keeps
        // its twelve entries. For "docks to the other sides" the attachments go from 8 to 1, the
        // revision history goes from 1 to 8, and ten keys keep their defaults.
        expected.insert(value.key(), value.value());
    }
    QCOMPARE(Stored(), expected);
}

void TestDocumentEditorOptionsDialog::resetThenCancelWritesNothing()
{
    // Each value differs from its default, so the reset is visible for each of them. Only four
    // keys are stored, so a write of the full set would show as well.
    QVariantMap const stored{{"DocumentEditor/Options/StandardToolBarDisplay", false},
                             {"DocumentEditor/Options/IconToolBarArea", 1},
                             {"DocumentEditor/Options/RevisionHistoryDockWidgetArea", 2},
                             {"DocumentEditor/Options/FormattingToolBarBreak", false}};
    Store(stored);
    DocumentEditorOptionsDialog dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QTest::mouseClick(BoxButton(&dialog, QDialogButtonBox::Reset), Qt::LeftButton);

    // Reset acts inside the open dialog and does not close it, unlike Save and Cancel.
    QVERIFY(dialog.isVisible());
    QVERIFY(ButtonIn<QCheckBox>(&dialog, Standard, Display)->isChecked());
    QCOMPARE(CheckedArea(&dialog, Icon), QString(Top));
    QCOMPARE(CheckedArea(&dialog, Revisions), QString(Left));
    QVERIFY(ButtonIn<QCheckBox>(&dialog, Formatting, Break)->isChecked());
    // The buttons already show the defaults while the store still holds the four old values: the
    // reset stays in the dialog until it is saved.
    QCOMPARE(Stored(), stored);

    QTest::mouseClick(BoxButton(&dialog, QDialogButtonBox::Cancel), Qt::LeftButton);

    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    // Checked again because closing the dialog is a second occasion on which it could write.
    QCOMPARE(Stored(), stored);
}

void TestDocumentEditorOptionsDialog::resetThenSaveWritesDefaults()
{
    // Eleven keys are stored, each with a value other than its default. The twelfth,
    // FormattingToolBarDisplay, is left out and must still be written by the save.
    Store({{"DocumentEditor/Options/StandardToolBarDisplay", false},
           {"DocumentEditor/Options/IconToolBarDisplay", true},
           {"DocumentEditor/Options/UrlAttachmentsDockWidgetDisplay", true},
           {"DocumentEditor/Options/StandardToolBarArea", 8},
           {"DocumentEditor/Options/FormattingToolBarArea", 2},
           {"DocumentEditor/Options/IconToolBarArea", 1},
           {"DocumentEditor/Options/UrlAttachmentsDockWidgetArea", 4},
           {"DocumentEditor/Options/RevisionHistoryDockWidgetArea", 8},
           {"DocumentEditor/Options/StandardToolBarBreak", true},
           {"DocumentEditor/Options/FormattingToolBarBreak", false},
           {"DocumentEditor/Options/IconToolBarBreak", true}});
    DocumentEditorOptionsDialog dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // The order matters: Save before Reset would write the stored values back, and the store would
    // not hold the defaults.
    QTest::mouseClick(BoxButton(&dialog, QDialogButtonBox::Reset), Qt::LeftButton);
    QTest::mouseClick(BoxButton(&dialog, QDialogButtonBox::Save), Qt::LeftButton);

    QCOMPARE(Stored(), Defaults());
}

// The window reads the settings through the same keys and defaults.
void TestDocumentEditorOptionsDialog::keysAndDefaultsAreTheWindows()
{
    // init() has emptied the store, so each Read below has to fall back on the default of its
    // option.
    Settings const& settings = *TheSettings::instance();
    // The keys come from the option constants themselves, so the comparison covers their spelling,
    // their defaults and the value types together. Two options sharing a key by mistake would
    // leave fewer than twelve entries and fail as well.
    QVariantMap const read{
        {options::StandardToolBarDisplay.key, options::Read(settings, options::StandardToolBarDisplay)},
        {options::FormattingToolBarDisplay.key, options::Read(settings, options::FormattingToolBarDisplay)},
        {options::IconToolBarDisplay.key, options::Read(settings, options::IconToolBarDisplay)},
        {options::UrlAttachmentsDockWidgetDisplay.key,
         options::Read(settings, options::UrlAttachmentsDockWidgetDisplay)},
        {options::StandardToolBarArea.key, options::Read(settings, options::StandardToolBarArea)},
        {options::FormattingToolBarArea.key, options::Read(settings, options::FormattingToolBarArea)},
        {options::IconToolBarArea.key, options::Read(settings, options::IconToolBarArea)},
        {options::UrlAttachmentsDockWidgetArea.key, options::Read(settings, options::UrlAttachmentsDockWidgetArea)},
        {options::RevisionHistoryDockWidgetArea.key, options::Read(settings, options::RevisionHistoryDockWidgetArea)},
        {options::StandardToolBarBreak.key, options::Read(settings, options::StandardToolBarBreak)},
        {options::FormattingToolBarBreak.key, options::Read(settings, options::FormattingToolBarBreak)},
        {options::IconToolBarBreak.key, options::Read(settings, options::IconToolBarBreak)}};
    QCOMPARE(read, Defaults());

    DocumentEditorOptionsDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QString("Document Editor Options"));
    QCOMPARE(dialog.minimumWidth(), 400);
}

// The tests build real widgets, so this main creates a QApplication and not just a core
// application.
QTEST_MAIN(TestDocumentEditorOptionsDialog)
#include "tst_documenteditoroptionsdialog.moc"
