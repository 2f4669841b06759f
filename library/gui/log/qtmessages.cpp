/*
 * Routes Qt's messages into the ACE logger: PriorityOf() picks the priority, LineOf() puts the
 * source position and category before the text, and WriteQtMessage() sanitises the whole line
 * before writing it.
 */
#include "gui/log/qtmessages.h"

#include "gui/log/logger.h"

#include <ace/Log_Msg.h>

#include <QString>

#include <cstdlib>
#include <cstring>
#include <string>

namespace logger {
namespace {
ACE_Log_Priority PriorityOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return LM_DEBUG;
    case QtInfoMsg:
        return LM_INFO;
    case QtWarningMsg:
        return LM_WARNING;
    case QtCriticalMsg:
    case QtFatalMsg:
        return LM_ERROR;
    }
    return LM_ERROR;
}

// "file:line: category: message", each part before the message only when
// Qt gives it.
std::string LineOf(QMessageLogContext const& context, QString const& message)
{
    std::string line;
    if (context.file) {
        line += context.file;
        line += ':';
        line += std::to_string(context.line);
        line += ": ";
    }
    if (context.category && std::strcmp(context.category, "default") != 0) {
        line += context.category;
        line += ": ";
    }
    line += message.toStdString();
    return line;
}
} // namespace

void WriteQtMessage(QtMsgType type, QMessageLogContext const& context, QString const& message)
{
    // The text is an argument and not the format, so a percent sign in it stays literal. The line
    // break is added after sanitising, which would have escaped it.
    ACE_DEBUG((PriorityOf(type), ACE_TEXT("%C\n"), SanitizedText(LineOf(context, message)).c_str()));
    if (type == QtFatalMsg) {
        std::abort();
    }
}
} // namespace logger
