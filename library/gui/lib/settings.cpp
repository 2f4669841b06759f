/*
 * Builds typed reads and writes on top of QSettings for picture directories, the home page and
 * window geometry. The directories are stored as a settings array that is read and written whole.
 * Geometry is stored under a prefix made from the widget's group and its screen's available size,
 * so saving and restoring meet only when both agree.
 */
#include "gui/lib/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QWidget>

namespace {
char const* const PictureDirectoriesArray = "MachineSettings/PictureDirectories";
char const* const PictureDirectoryKey = "PictureDirectory";
char const* const HomePageUrlIndexKey = "WebBrowser/Options/HomePageUrlIndex";
char const* const HomePageCustomUrlKey = "WebBrowser/Options/HomePageCustomUrl";

QString HomePageChoice(int choice)
{
    // Index 0 and unknown numbers such as 9 end in the first choice. The texts are looked up in
    // the context "QObject", and one without a translation comes back as the key itself.
    switch (choice) {
    case 2:
        return QObject::tr("HomePageChoice2Url");
    case 3:
        return QObject::tr("HomePageChoice3Url");
    case 4:
        return QObject::tr("HomePageChoice4Url");
    case 5:
        return QObject::tr("HomePageChoice5Url");
    default:
        return QObject::tr("HomePageChoice1Url");
    }
}

QString GeometryGroup(QWidget const* widget, Settings::GroupName groupName)
{
    switch (groupName) {
    case Settings::ClassName:
        // A class without its own Q_OBJECT reports the name of its nearest base that has one, and
        // so shares that group.
        return QString::fromLatin1(widget->metaObject()->className());
    case Settings::ObjectName:
        return widget->objectName();
    }
    return QString();
}

// "<group>/geometry/<width>x<height>/" of the screen area available to the
// widget, or empty when the widget names no group.
QString GeometryPrefix(QWidget const* widget, Settings::GroupName groupName)
{
    const QString group = GeometryGroup(widget, groupName);
    if (group.isEmpty()) {
        return QString();
    }
    // The available area leaves out task bars: a 1920x1080 screen with a bar 40 pixels high gives
    // "<group>/geometry/1920x1040/".
    const QRect available = widget->screen()->availableGeometry();
    return QStringLiteral("%1/geometry/%2x%3/")
        .arg(group, QString::number(available.width()), QString::number(available.height()));
}
} // namespace

Settings::Settings() = default;

QString Settings::getHomePictureDirectory() const
{
    // The folder name is translated, so the directory looked for depends on the program's
    // language.
    const QString directory = QDir::homePath() + "/" + tr("Pictures");
    return QFileInfo(directory).isDir() ? directory : QString();
}

QStringList Settings::getPictureDirectories()
{
    QStringList directories;
    int const size = beginReadArray(PictureDirectoriesArray);
    for (int i = 0; i < size; ++i) {
        setArrayIndex(i);
        directories << value(PictureDirectoryKey).toString();
    }
    endArray();
    return directories;
}

void Settings::setPictureDirectories(QStringList const& directories)
{
    // No size is passed, so QSettings derives it from the highest index set. After three
    // directories, writing two stores size 2, and reading stops there.
    beginWriteArray(PictureDirectoriesArray);
    for (int i = 0; i < directories.size(); ++i) {
        setArrayIndex(i);
        setValue(PictureDirectoryKey, directories.at(i));
    }
    endArray();
}

void Settings::addPictureDirectory(QString const& directory)
{
    QStringList directories = getPictureDirectories();
    // Paths that differ only in case count as different directories.
    if (!directories.contains(directory, Qt::CaseSensitive)) {
        directories << directory;
        setPictureDirectories(directories);
    }
}

QStringList Settings::getPictureSearchPaths()
{
    QStringList paths;
    const QString home = getHomePictureDirectory();
    if (!home.isEmpty()) {
        paths << home;
    }
    return paths + getPictureDirectories();
}

QString Settings::getHomePageUrl() const
{
    int const index = value(HomePageUrlIndexKey, 0).toInt();
    const QString customUrl = value(HomePageCustomUrlKey).toString();
    // The custom address counts only with index 0, which is also what a missing or non-numeric
    // index reads as. With index 0 and no custom address, the first choice is used.
    if (index == 0 && !customUrl.isEmpty()) {
        return customUrl;
    }
    return HomePageChoice(index);
}

void Settings::saveWidgetGeometrySettings(QWidget* widget, GroupName groupName)
{
    const QString prefix = GeometryPrefix(widget, groupName);
    if (prefix.isEmpty()) {
        return;
    }
    setValue(prefix + "size", widget->size());
    // pos() includes the window frame and size() does not, which matches what move() and resize()
    // expect on restoring.
    setValue(prefix + "pos", widget->pos());
}

void Settings::restoreWidgetGeometrySettings(QWidget* widget,
                                             GroupName groupName,
                                             QSize const& defaultSize,
                                             QPoint const& defaultPosition)
{
    // Taken before the widget moves, so the screen it is on now selects the entry. Without a group
    // the widget keeps its geometry, and the defaults are not applied either.
    const QString prefix = GeometryPrefix(widget, groupName);
    if (prefix.isEmpty()) {
        return;
    }
    widget->resize(value(prefix + "size", defaultSize).toSize());
    widget->move(value(prefix + "pos", defaultPosition).toPoint());
}
