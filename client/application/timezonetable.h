#ifndef QUORVANE_CLIENT_APPLICATION_TIMEZONETABLE_H
#define QUORVANE_CLIENT_APPLICATION_TIMEZONETABLE_H

#include <QString>

namespace application {

// Loads the process-wide time-zone table from the given resource, read from
// a temporary copy that is removed as soon as the table is loaded. A table
// that cannot be read is logged at error priority and gives false, so that
// start-up can end with a failure status instead of an uncaught exception.
bool LoadTimeZoneTable(const QString& resourcePath);

}

#endif
