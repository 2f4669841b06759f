#ifndef QUORVANE_GUI_LOG_QTMESSAGES_H
#define QUORVANE_GUI_LOG_QTMESSAGES_H

#include <QtGlobal>

class QMessageLogContext;
class QString;

namespace logger {
// Qt's message handler for the program: every qDebug, qInfo, qWarning,
// qCritical and qFatal, the program's own and Qt's, goes to the program's
// logger, so the log is the one place where the program reports. Debug goes
// at debug priority, info at info, warning at warning; critical and fatal go
// at error priority, the highest the program's log admits, and a fatal
// message then ends the program. The message is written as data with its
// control characters replaced, after the category when it is not Qt's
// default one and the source position when Qt knows it. Installed at
// start-up with qInstallMessageHandler.
void WriteQtMessage(QtMsgType type, QMessageLogContext const& context, QString const& message);
} // namespace logger

#endif
