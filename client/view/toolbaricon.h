#ifndef QUORVANE_CLIENT_VIEW_TOOLBARICON_H
#define QUORVANE_CLIENT_VIEW_TOOLBARICON_H

#include <QIcon>
#include <QLatin1String>
#include <QString>

// An icon of the windows' 32x32 set, by its file name.
inline QIcon ToolBarIcon(char const* name)
{
    return QIcon(QStringLiteral(":icons/32x32/") + QLatin1String(name));
}

#endif
