/*
 * Checks the typed accessors of Settings: picture directories, home page address and window
 * geometry. Tests write through one object and read through another, or look at the raw keys, so
 * both the behaviour and the stored layout are pinned. All tests share one store and one temporary
 * home directory, which init() brings back to empty before each test. Changing a key name or the
 * array layout breaks these tests just as it would break settings already saved by users.
 */
#include "gui/lib/settings.h"
#include "resources/translations/translations.h"
#include "support/applicationidentity.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTranslator>
#include <QWidget>
#include <QtTest>

// Named like the console window, whose geometry key the text quotes.
class ConsoleView : public QWidget
{
    Q_OBJECT
};

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void nothingStoredGivesNoDirectories();
    void homePictureDirectoryMustExist();
    void pictureDirectoriesKeepTheirOrder();
    void sharedInstanceSeesTheSameStore();
    void shorterListReplacesLongerOne();
    void addPictureDirectory_data();
    void addPictureDirectory();
    void searchPathsStartWithHomePictures();
    void homePageUrl_data();
    void homePageUrl();
    void geometryIsKeptPerClassAndScreen();
    void geometryOfAnotherScreenSizeUsesDefaults();
    void geometryByObjectName();
    void geometryWithoutGroupDoesNothing_data();
    void geometryWithoutGroupDoesNothing();

private:
    // The key part that Settings builds from the screen, width x height of the primary screen's
    // available area, for example "1920x1040". It is computed here because it depends on the
    // machine.
    static QString screenPart();

    // Stands in for the user's home; the directory is deleted with the test object.
    QTemporaryDir m_home;
    // A member because the installed translator has to stay alive as long as the tests run.
    QTranslator m_translator;
};

// The identity and HOME are set before the first Settings object is made, since both can decide
// where settings and standard directories are looked for.
void TestSettings::initTestCase()
{
    testsupport::SetApplicationIdentity();
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.path()));
    QVERIFY(translations::Install(m_translator));
}

// Runs before each test. The rmdir() call removes only an empty directory, which is enough since
// the tests put nothing into Pictures, and it simply fails when there is none.
void TestSettings::init()
{
    Settings().clear();
    QDir(m_home.path()).rmdir("Pictures");
}

QString TestSettings::screenPart()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    return QStringLiteral("%1x%2").arg(available.width()).arg(available.height());
}

void TestSettings::nothingStoredGivesNoDirectories()
{
    Settings settings;
    QVERIFY(settings.getPictureDirectories().isEmpty());
    QVERIFY(settings.getPictureSearchPaths().isEmpty());
}

// The path is given only once the directory exists; until then the answer is an empty string, not
// a path that can't be opened.
void TestSettings::homePictureDirectoryMustExist()
{
    QVERIFY(Settings().getHomePictureDirectory().isEmpty());
    QVERIFY(QDir(m_home.path()).mkdir("Pictures"));
    QCOMPARE(Settings().getHomePictureDirectory(), m_home.path() + "/Pictures");
}

void TestSettings::pictureDirectoriesKeepTheirOrder()
{
    const QStringList directories{"/srv/b", "/srv/a", "/srv/c"};
    Settings().setPictureDirectories(directories);

    // A second object reads the same store.
    Settings settings;
    QCOMPARE(settings.getPictureDirectories(), directories);
    // The list is stored as an array: a "size" key and entries counted from 1. Entry 2 is
    // therefore the second directory, "/srv/a".
    QCOMPARE(settings.value("MachineSettings/PictureDirectories/size").toInt(), 3);
    QCOMPARE(settings.value("MachineSettings/PictureDirectories/2/PictureDirectory").toString(), QString("/srv/a"));
}

// Writes are checked in both directions, from the shared instance to a local object and back, so
// neither may answer from a copy it read earlier.
void TestSettings::sharedInstanceSeesTheSameStore()
{
    TheSettings::instance()->addPictureDirectory("/srv/shared");
    QCOMPARE(Settings().getPictureDirectories(), QStringList{"/srv/shared"});
    Settings().addPictureDirectory("/srv/local");
    QCOMPARE(TheSettings::instance()->getPictureDirectories(), QStringList({"/srv/shared", "/srv/local"}));
}

// Entries two and three of the longer list must not come back once a list of one has been written,
// and an empty list must clear the rest.
void TestSettings::shorterListReplacesLongerOne()
{
    Settings settings;
    settings.setPictureDirectories({"/one", "/two", "/three"});
    settings.setPictureDirectories({"/four"});
    QCOMPARE(settings.getPictureDirectories(), QStringList{"/four"});
    settings.setPictureDirectories({});
    QVERIFY(settings.getPictureDirectories().isEmpty());
}

void TestSettings::addPictureDirectory_data()
{
    QTest::addColumn<QString>("added");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("new") << "/srv/new" << QStringList{"/srv/pics", "/srv/new"};
    QTest::newRow("duplicate") << "/srv/pics" << QStringList{"/srv/pics"};
    // Directory names are compared with regard to case, as "/srv/pics" and "/srv/Pics" can be two
    // directories.
    QTest::newRow("other letter case") << "/srv/Pics" << QStringList{"/srv/pics", "/srv/Pics"};
}

void TestSettings::addPictureDirectory()
{
    QFETCH(QString, added);
    QFETCH(QStringList, expected);
    Settings settings;
    settings.setPictureDirectories({"/srv/pics"});
    settings.addPictureDirectory(added);
    QCOMPARE(settings.getPictureDirectories(), expected);
}

// Stored directories are passed on as they are: those that don't exist stay in, and so do
// duplicates. Only the home picture directory depends on being there.
void TestSettings::searchPathsStartWithHomePictures()
{
    QVERIFY(QDir(m_home.path()).mkdir("Pictures"));
    Settings settings;
    settings.setPictureDirectories({"/srv/missing", "/srv/missing"});
    QCOMPARE(settings.getPictureSearchPaths(),
             QStringList({m_home.path() + "/Pictures", "/srv/missing", "/srv/missing"}));
}

void TestSettings::homePageUrl_data()
{
    QTest::addColumn<QVariant>("index");
    QTest::addColumn<QString>("customUrl");
    QTest::addColumn<QString>("expected");
    // An invalid QVariant stands for an index that is not stored, an empty customUrl for a custom
    // address that is not stored.
    QTest::newRow("nothing stored") << QVariant() << ""
                                    << "https://www.google.com/";
    QTest::newRow("custom") << QVariant(0) << "https://own.example/"
                            << "https://own.example/";
    QTest::newRow("custom empty") << QVariant(0) << ""
                                  << "https://www.google.com/";
    // The custom address counts only with index 0; another choice wins over it even though it is
    // stored.
    QTest::newRow("choice 3 over custom") << QVariant(3) << "https://own.example/"
                                          << "https://duckduckgo.com/";
    QTest::newRow("choice 2") << QVariant(2) << ""
                              << "https://www.bing.com/";
    QTest::newRow("choice 4") << QVariant(4) << ""
                              << "https://search.yahoo.com/";
    QTest::newRow("choice 5") << QVariant(5) << ""
                              << "https://www.ecosia.org/";
    // An index outside the known choices falls back to the default address and not to the custom
    // one.
    QTest::newRow("index 7") << QVariant(7) << "https://own.example/"
                             << "https://www.google.com/";
    QTest::newRow("index -1") << QVariant(-1) << ""
                              << "https://www.google.com/";
    // Text that is no number converts to 0, so it acts like index 0 and the custom address is
    // used.
    QTest::newRow("not a number") << QVariant("three") << "https://own.example/"
                                  << "https://own.example/";
}

void TestSettings::homePageUrl()
{
    QFETCH(QVariant, index);
    QFETCH(QString, customUrl);
    QFETCH(QString, expected);
    Settings settings;
    // Leaves the key out altogether for the rows without an index, which is different from storing
    // 0.
    if (index.isValid()) {
        settings.setValue("WebBrowser/Options/HomePageUrlIndex", index);
    }
    if (!customUrl.isEmpty()) {
        settings.setValue("WebBrowser/Options/HomePageCustomUrl", customUrl);
    }
    QCOMPARE(settings.getHomePageUrl(), expected);
}

// Saves from one window and restores into another of the same class, so the class name alone must
// link the two.
void TestSettings::geometryIsKeptPerClassAndScreen()
{
    ConsoleView saved;
    saved.resize(700, 500);
    saved.move(30, 40);
    Settings().saveWidgetGeometrySettings(&saved, Settings::ClassName);

    Settings settings;
    const QString prefix = "ConsoleView/geometry/" + screenPart() + "/";
    QCOMPARE(settings.value(prefix + "size").toSize(), QSize(700, 500));
    QCOMPARE(settings.value(prefix + "pos").toPoint(), QPoint(30, 40));

    ConsoleView restored;
    // The defaults differ from the saved values, so falling back to them would show up in the
    // checks below.
    settings.restoreWidgetGeometrySettings(&restored, Settings::ClassName, QSize(640, 480), QPoint(64, 48));
    QCOMPARE(restored.size(), QSize(700, 500));
    QCOMPARE(restored.pos(), QPoint(30, 40));
}

// Geometry stored for one screen size must not be used on another. The test relies on 1440x877 not
// being the available area of the screen it runs on.
void TestSettings::geometryOfAnotherScreenSizeUsesDefaults()
{
    Settings settings;
    settings.setValue("ConsoleView/geometry/1440x877/size", QSize(900, 700));
    settings.setValue("ConsoleView/geometry/1440x877/pos", QPoint(5, 6));

    ConsoleView restored;
    settings.restoreWidgetGeometrySettings(&restored, Settings::ClassName, QSize(640, 480), QPoint(64, 48));
    QCOMPARE(restored.size(), QSize(640, 480));
    QCOMPARE(restored.pos(), QPoint(64, 48));
}

// With ObjectName the key starts with the object's own name, "pane", instead of its class.
void TestSettings::geometryByObjectName()
{
    QWidget widget;
    widget.setObjectName("pane");
    widget.resize(320, 200);
    Settings settings;
    settings.saveWidgetGeometrySettings(&widget, Settings::ObjectName);
    QCOMPARE(settings.value("pane/geometry/" + screenPart() + "/size").toSize(), QSize(320, 200));
}

void TestSettings::geometryWithoutGroupDoesNothing_data()
{
    QTest::addColumn<int>("groupName");
    QTest::newRow("object without name") << int(Settings::ObjectName);
    // The value 5 is no member the code handles; it reaches Settings through the cast in the test.
    QTest::newRow("unknown group") << 5;
}

// Without a usable group name nothing may be written or moved. For the ObjectName row this works
// because the widget is never given a name.
void TestSettings::geometryWithoutGroupDoesNothing()
{
    QFETCH(int, groupName);
    auto const group = static_cast<Settings::GroupName>(groupName);
    ConsoleView widget;
    widget.resize(300, 200);
    widget.move(1, 2);
    Settings settings;
    settings.saveWidgetGeometrySettings(&widget, group);
    // Holds only because init() emptied the store; a single key written under an empty group would
    // fail here.
    QVERIFY(settings.allKeys().isEmpty());

    // Not even the defaults are applied: the widget keeps the geometry it had.
    settings.restoreWidgetGeometrySettings(&widget, group, QSize(640, 480), QPoint(64, 48));
    QCOMPARE(widget.size(), QSize(300, 200));
    QCOMPARE(widget.pos(), QPoint(1, 2));
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
