#include "resources/data/dataresources.h"

#include "core/lib/timezonedatabase.h"
#include "gui/lib/qutils.h"

#include <QFile>
#include <QString>
#include <QTemporaryFile>
#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitializeDataResource()
{
    Q_INIT_RESOURCE(data);
}

namespace resources
{
void InitializeDataResources()
{
    InitializeDataResource();
}

bool LoadTimeZoneDatabase()
{
    InitializeDataResources();
    QTemporaryFile copy;
    const QString fileName =
        utils::CopyResourceToTempororyFile(QStringLiteral(":resources/resource.tmz"), copy);
    if (fileName.isEmpty()) {
        return false;
    }
    TheTimeZoneDatabase::instance()->loadFromFile(QFile::encodeName(fileName).toStdString());
    return true;
}
}
