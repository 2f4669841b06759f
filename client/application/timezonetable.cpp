/*
 * Loads the process-wide time-zone database through a temporary file, turning an exception from
 * the load into a log entry and false.
 */
#include "application/timezonetable.h"

#include "core/lib/timezonedatabase.h"
#include "gui/lib/qutils.h"

#include <QFile>
#include <QTemporaryFile>

#include <ace/Log_Msg.h>

#include <exception>

namespace application {

bool LoadTimeZoneTable(const QString& resourcePath)
{
    // Must outlive the load: its destructor removes the copy on either return.
    QTemporaryFile timeZoneFile;
    const QString timeZoneFileName = utils::CopyResourceToTempororyFile(resourcePath, timeZoneFile);
    try {
        TheTimeZoneDatabase::instance()->loadFromFile(QFile::encodeName(timeZoneFileName).toStdString());
        return true;
    } catch (const std::exception& error) {
        ACE_ERROR((LM_ERROR, ACE_TEXT("%N:%l: VESK Client: cannot load the time-zone table: %C\n"), error.what()));
        return false;
    }
}

}
