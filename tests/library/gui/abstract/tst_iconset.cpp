/*
 * Checks the icon set held in the application's resources and the functions that turn it into
 * combo boxes and tool button menus. Two tests walk the resource tree itself, comparing paths,
 * sizes and totals with fixed numbers. The others fill fresh widgets through the functions under
 * test and read back their texts, item data and actions. One table of counts drives the menu
 * checks for every pair of group and size and also gives the expected group names, so a change to
 * the set's icons has to be matched there and in the total. No state passes from one test to
 * another.
 */
#include "gui/abstract/iconset.h"

#include <QAction>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <QtTest>

using namespace content::icons;

namespace {

// How many icons the set has of each group at 18, 24, 36 and 48px; 0 where
// the group has no icons of that size.
struct GroupCounts
{
    Group group;
    // Serves as the text expected in the group box and, in lower case, as the group's directory
    // name in the resource path.
    char const* name;
    // Indexed by the Size value, Size18 to Size48 being 0 to 3.
    int counts[4];
};

// The rows must stay in the order of the Group values: a test takes SetCounts[group] for a group's
// directory, and the group box is expected to list them in this order.
GroupCounts const SetCounts[] = {
    {Action, "Action", {4, 215, 0, 207}},
    {Alert, "Alert", {2, 4, 2, 4}},
    {Audiovisual, "Audiovisual", {3, 80, 0, 79}},
    {Communication, "Communication", {0, 50, 0, 46}},
    {Content, "Content", {0, 41, 0, 40}},
    {Device, "Device", {40, 90, 0, 79}},
    {Editor, "Editor", {52, 68, 0, 67}},
    {File, "File", {5, 14, 0, 14}},
    {Hardware, "Hardware", {0, 48, 0, 47}},
    {Image, "Image", {0, 155, 0, 150}},
    {Maps, "Maps", {0, 68, 0, 68}},
    {Navigation, "Navigation", {20, 27, 20, 27}},
    {Notification, "Notification", {3, 54, 0, 54}},
    {Places, "Places", {0, 19, 0, 19}},
    {Social, "Social", {12, 30, 0, 30}},
    {Toggle, "Toggle", {0, 8, 0, 5}},
};

// Indexed by the Size value, like the counts, and also used as directory names.
char const* const SizeTexts[] = {"18px", "24px", "36px", "48px"};
// The sum of all the counts in SetCounts; adding or removing an icon changes both.
int const SetSize = 2070;
QString const SetRoot = ":/content/icons/default/";

QStringList itemTexts(QComboBox const& box)
{
    QStringList texts;
    for (int index = 0; index < box.count(); ++index) {
        texts << box.itemText(index);
    }
    return texts;
}

// The button must have a menu already, since it is dereferenced unchecked.
QStringList menuTexts(QToolButton const& button)
{
    QStringList texts;
    for (QAction const* const action : button.menu()->actions()) {
        texts << action->text();
    }
    return texts;
}

} // namespace

class TestIconSet : public QObject
{
    Q_OBJECT

private slots:
    void setHoldsEveryIconOnce();
    void everyIconIsADrawableSvg();
    void menusListEveryIconOfTheirDirectory_data();
    void menusListEveryIconOfTheirDirectory();
    void groupBoxListsTheSixteenGroups();
    void sizeBoxOffersTheGroupsSizes_data();
    void sizeBoxOffersTheGroupsSizes();
    void alertAt36pxHoldsErrorAndWarning();
    void actionAt24pxStartsWith3dRotation();
    void pairWithoutIconsLeavesTheButtonAlone_data();
    void pairWithoutIconsLeavesTheButtonAlone();
    void newMenuReplacesTheOldWithItsActions();
    void displayNameCutsTheFileName_data();
    void displayNameCutsTheFileName();
};

void TestIconSet::setHoldsEveryIconOnce()
{
    // Every file of the set lies at a path the menus build, named after its
    // size, and nothing else is there.
    int files = 0;
    QDirIterator iterator(SetRoot, QDir::Files, QDirIterator::Subdirectories);
    // Captures the group, the directory's size and the file name's size:
    // ".../action/svg/production/24px/ic_done_24px.svg" gives "action", "24px" and "24px".
    QRegularExpression const layout(
        "^:/content/icons/default/([a-z]+)/svg/production/(\\d\\dpx)/ic_[a-z0-9_]+_(\\d\\dpx|"
        "26x24px)\\.svg$");
    int wideIcons = 0;
    while (iterator.hasNext()) {
        QString const path = iterator.next();
        QRegularExpressionMatch const match = layout.match(path);
        QVERIFY2(match.hasMatch(), qPrintable(path));
        // A wide icon's name differs from its directory's size, so it is accepted only among the
        // device icons at 24px.
        if (match.captured(3) == "26x24px") {
            QCOMPARE(match.captured(1), QString("device"));
            QCOMPARE(match.captured(2), QString("24px"));
            ++wideIcons;
        } else {
            QCOMPARE(match.captured(3), match.captured(2));
        }
        ++files;
    }
    QCOMPARE(files, SetSize);
    QCOMPARE(wideIcons, 11);
}

void TestIconSet::everyIconIsADrawableSvg()
{
    int drawn = 0;
    QDirIterator iterator(SetRoot, QDir::Files, QDirIterator::Subdirectories);
    while (iterator.hasNext()) {
        QString const path = iterator.next();
        // QImage reads SVG through Qt's image format plugin for it, so the test needs that plugin
        // at run time; without it every image is null.
        QImage const image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QVERIFY2(image.width() >= 18 && image.height() >= 18, qPrintable(path));
        ++drawn;
    }
    // Without this count, a resource tree that was not linked in would pass, the loop never
    // running.
    QCOMPARE(drawn, SetSize);
}

void TestIconSet::menusListEveryIconOfTheirDirectory_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("count");

    for (GroupCounts const& set : SetCounts) {
        for (int size = Size18; size <= Size48; ++size) {
            // The columns are int, and QtTest requires the data's type to match its column
            // exactly, hence the cast of the enumerator.
            QTest::addRow("%s %s", set.name, SizeTexts[size]) << int(set.group) << size << set.counts[size];
        }
    }
}

void TestIconSet::menusListEveryIconOfTheirDirectory()
{
    QFETCH(int, group);
    QFETCH(int, size);
    QFETCH(int, count);

    QCOMPARE(Offers(group, size), count > 0);
    QToolButton button;
    InitIconSelectionToolButton(&button, Group(group), Size(size));
    // A pair without icons, such as Action at 36px, must leave a new button with no menu at all.
    if (count == 0) {
        QVERIFY(!button.menu());
        return;
    }
    QVERIFY(button.menu());
    QList<QAction*> const actions = button.menu()->actions();
    QCOMPARE(actions.size(), count);
    QString const directory =
        SetRoot + QString(SetCounts[group].name).toLower() + "/svg/production/" + SizeTexts[size] + "/";
    for (QAction const* const action : actions) {
        QString const path = action->data().toString();
        QVERIFY2(path.startsWith(directory), qPrintable(path));
        QVERIFY2(QFile::exists(path), qPrintable(path));
        // What follows the directory is the bare file name, which the display name is made from.
        QCOMPARE(action->text(), IconDisplayName(path.mid(directory.size())));
        QVERIFY(!action->icon().isNull());
    }
    QCOMPARE(button.defaultAction(), actions.first());
}

void TestIconSet::groupBoxListsTheSixteenGroups()
{
    QComboBox box;
    // An item present beforehand shows that the groups are appended: each then lies one past its
    // value, Action at index 1, and the current item stays the first.
    box.addItem("kept");
    InitIconGroupComboBox(&box);

    QStringList expected("kept");
    for (GroupCounts const& set : SetCounts) {
        expected << set.name;
    }
    QCOMPARE(itemTexts(box), expected);
    for (int group = Action; group <= Toggle; ++group) {
        QCOMPARE(box.itemData(group + 1), QVariant(group));
        QVERIFY(box.itemIcon(group + 1).isNull());
    }
    QCOMPARE(box.currentIndex(), 0);

    // In a box that was empty, the first group added becomes the current one.
    QComboBox filled;
    InitIconGroupComboBox(&filled);
    QCOMPARE(filled.currentText(), QString("Action"));
}

void TestIconSet::sizeBoxOffersTheGroupsSizes_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<QStringList>("sizes");

    QTest::newRow("Communication") << int(Communication) << QStringList({"24px", "48px"});
    QTest::newRow("Alert") << int(Alert) << QStringList({"18px", "24px", "36px", "48px"});
    QTest::newRow("Navigation") << int(Navigation) << QStringList({"18px", "24px", "36px", "48px"});
    QTest::newRow("Action") << int(Action) << QStringList({"18px", "24px", "48px"});
    QTest::newRow("Toggle") << int(Toggle) << QStringList({"24px", "48px"});
    // 16 is one past Toggle, the last group.
    QTest::newRow("out of range") << 16 << QStringList();
}

void TestIconSet::sizeBoxOffersTheGroupsSizes()
{
    QFETCH(int, group);
    QFETCH(QStringList, sizes);

    QComboBox box;
    // Unlike the group box, the size box drops what it held, so this text must not come back.
    box.addItem("cleared");
    InitIconSizeComboBox(&box, Group(group));
    QCOMPARE(itemTexts(box), sizes);
    for (int index = 0; index < box.count(); ++index) {
        // The data is the Size value, not the index: for Communication, "48px" lies at index 1 but
        // holds 3.
        int const size = box.itemData(index).toInt();
        QCOMPARE(QString(SizeTexts[size]), sizes.at(index));
        QVERIFY(Offers(group, size));
    }
    QCOMPARE(box.currentText(), sizes.isEmpty() ? QString() : QString("24px"));
}

void TestIconSet::alertAt36pxHoldsErrorAndWarning()
{
    QToolButton button;
    InitIconSelectionToolButton(&button, Alert, Size36);
    QCOMPARE(menuTexts(button), QStringList({"error", "warning"}));
    QCOMPARE(button.defaultAction()->data().toString(),
             QString(":/content/icons/default/alert/svg/production/36px/ic_error_36px.svg"));
    // Copies of one QIcon share a cache key, so equal keys show that the button displays the first
    // action's own icon.
    QCOMPARE(button.icon().cacheKey(), button.menu()->actions().first()->icon().cacheKey());
}

void TestIconSet::actionAt24pxStartsWith3dRotation()
{
    QToolButton button;
    InitIconSelectionToolButton(&button, Action, Size24);
    QStringList const texts = menuTexts(button);
    QCOMPARE(texts.size(), 215);
    QCOMPARE(texts.first(), QString("3d rotation"));
    QVERIFY(texts.contains("done"));
    QCOMPARE(button.defaultAction()->data().toString(),
             QString(":/content/icons/default/action/svg/production/24px/ic_3d_rotation_24px.svg"));
}

void TestIconSet::pairWithoutIconsLeavesTheButtonAlone_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("size");

    QTest::newRow("Communication 18px") << int(Communication) << int(Size18);
    QTest::newRow("Action 36px") << int(Action) << int(Size36);
    QTest::newRow("group out of range") << 16 << int(Size24);
    QTest::newRow("size out of range") << int(Action) << 4;
}

void TestIconSet::pairWithoutIconsLeavesTheButtonAlone()
{
    QFETCH(int, group);
    QFETCH(int, size);

    QToolButton button;
    // Starts from a button with a menu, so that clearing or rebuilding it for a pair without icons
    // would show.
    InitIconSelectionToolButton(&button, Alert, Size24);
    QMenu const* const menu = button.menu();
    QAction const* const shown = button.defaultAction();

    InitIconSelectionToolButton(&button, Group(group), Size(size));
    QCOMPARE(button.menu(), menu);
    QCOMPARE(button.defaultAction(), shown);
    QCOMPARE(menuTexts(button), QStringList({"add alert", "error", "error outline", "warning"}));
}

void TestIconSet::newMenuReplacesTheOldWithItsActions()
{
    QToolButton button;
    InitIconSelectionToolButton(&button, Alert, Size24);
    // A QPointer turns null when its object is deleted, which a plain pointer could not tell.
    QPointer<QMenu> const oldMenu = button.menu();
    QList<QPointer<QAction>> oldActions;
    for (QAction* const action : oldMenu->actions()) {
        oldActions << action;
    }

    InitIconSelectionToolButton(&button, Alert, Size48);
    // No event loop runs in between, so the old menu must be deleted at once, not by
    // deleteLater().
    QVERIFY(oldMenu.isNull());
    for (QPointer<QAction> const& action : oldActions) {
        QVERIFY(action.isNull());
    }
    QCOMPARE(button.defaultAction()->data().toString(),
             QString(":/content/icons/default/alert/svg/production/48px/ic_add_alert_48px.svg"));

    // The last menu goes with its button.
    QPointer<QMenu> lastMenu;
    {
        // QToolButton::setMenu() does not take ownership, so the menu goes with the button only if
        // the function filling it ties the two together.
        QToolButton owner;
        InitIconSelectionToolButton(&owner, Toggle, Size48);
        lastMenu = owner.menu();
    }
    QVERIFY(lastMenu.isNull());
}

void TestIconSet::displayNameCutsTheFileName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("shown");

    // Cutting "ic_" in front and the nine characters of "_24px.svg" behind leaves "done".
    QTest::newRow("one word") << "ic_done_24px.svg"
                              << "done";
    // The underscores left within the name become spaces.
    QTest::newRow("several words") << "ic_3d_rotation_48px.svg"
                                   << "3d rotation";
    // The rule cuts nine characters, so a 26x24px file keeps "26".
    QTest::newRow("wide icon") << "ic_signal_wifi_statusbar_null_26x24px.svg"
                               << "signal wifi statusbar null 26";
}

void TestIconSet::displayNameCutsTheFileName()
{
    QFETCH(QString, fileName);
    QFETCH(QString, shown);
    QCOMPARE(IconDisplayName(fileName), shown);
}

// The tests create widgets, which need the QApplication this macro sets up in a build with Qt
// Widgets.
QTEST_MAIN(TestIconSet)
#include "tst_iconset.moc"
