#ifndef QUORVANE_GUI_LIB_SETTINGS_H
#define QUORVANE_GUI_LIB_SETTINGS_H

#include <QPoint>
#include <QSettings>
#include <QSize>
#include <QString>
#include <QStringList>

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>

class QWidget;

// The user's settings store with the typed operations several windows share:
// picture directories, the web browser's home page and window geometry per
// window and screen size. Texts are translated in the context "QSettings".
class Settings : public QSettings
{
public:
    // Any other value names no group; the fixed underlying type makes every
    // int a value of the type.
    enum GroupName : int
    {
        ClassName = 0,
        ObjectName = 1
    };

    Settings();

    QString getHomePictureDirectory() const;
    QStringList getPictureDirectories();
    void setPictureDirectories(QStringList const& directories);
    void addPictureDirectory(QString const& directory);
    QStringList getPictureSearchPaths();

    QString getHomePageUrl() const;

    void saveWidgetGeometrySettings(QWidget* widget, GroupName groupName);
    void restoreWidgetGeometrySettings(QWidget* widget,
                                       GroupName groupName,
                                       QSize const& defaultSize,
                                       QPoint const& defaultPosition);
};

// The instance shared by the document editor, its options and the web browser.
using TheSettings = ACE_Singleton<Settings, ACE_Null_Mutex>;

#endif
