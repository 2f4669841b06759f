/*
 * Registers the compiled-in data files with Qt and loads the zone table into TheTimeZoneDatabase,
 * going through a temporary file because loadFromFile is given a file name rather than a resource
 * path.
 */
#include "resources/data/dataresources.h"

#include "core/lib/timezonedatabase.h"
#include "gui/lib/qutils.h"

#include <QFile>
#include <QString>
#include <QTemporaryFile>
#include <QtGlobal>

#include <ace/Log_Msg.h>

#include <exception>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitializeDataResource()
{
    Q_INIT_RESOURCE(data);
}

namespace resources {
void InitializeDataResources()
{
    InitializeDataResource();
}

bool LoadTimeZoneTable(QString const& resourcePath)
{
    // Declared outside the try block: the copy must stay on disk until loadFromFile has returned.
    QTemporaryFile copy;
    const QString fileName = utils::CopyResourceToTempororyFile(resourcePath, copy);
    try {
        TheTimeZoneDatabase::instance()->loadFromFile(QFile::encodeName(fileName).toStdString());
        return true;
    } catch (std::exception const& error) {
        ACE_ERROR((LM_ERROR, ACE_TEXT("%N:%l: VESK Client: cannot load the time-zone table: %C\n"), error.what()));
        return false;
    }
}

bool LoadTimeZoneDatabase()
{
    InitializeDataResources();
    return LoadTimeZoneTable(QStringLiteral(":resources/resource.tmz"));
}
} // namespace resources
