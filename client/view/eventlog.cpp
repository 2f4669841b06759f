#include "view/eventlog.h"

#include <QLocale>
#include <QPalette>
#include <QTextCursor>

#include <ace/OS_NS_sys_utsname.h>

namespace {

const QString FailedOutcome = QStringLiteral("outcome=failure");
int const MaxHostNameBytes = 255;
const QColor CollectingColour(255, 255, 255);
const QColor IdleColour(211, 211, 211);

} // namespace

EventLog::EventLog(QWidget* parent)
    : QTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QTextEdit::NoWrap);
    setBaseColour(IdleColour);
}

void EventLog::setCollecting(bool collecting)
{
    if (collecting) {
        setBaseColour(CollectingColour);
    } else {
        setBaseColour(IdleColour);
        clear();
    }
}

void EventLog::appendRecord(QString const& record)
{
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (!document()->isEmpty()) {
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    }
    cursor.insertHtml(formatLine(QDateTime::currentDateTime(), hostName(), record));
}

QString EventLog::formatLine(QDateTime const& time, QString const& hostName, QString const& record)
{
    // Escaping leaves "outcome=failure" as it is (it holds no markup
    // character), so its first occurrence in the escaped record is the first
    // one of the record itself.
    QString escapedRecord = record.toHtmlEscaped();
    int const failure = escapedRecord.indexOf(FailedOutcome);
    if (failure >= 0) {
        escapedRecord.replace(failure, FailedOutcome.size(),
                              QStringLiteral("<font color=\"red\">%1</font>").arg(FailedOutcome));
    }
    // The stamp heads a record in the form of a syslog line, whose month
    // names and digits are those of the C locale: under an Arabic or
    // Persian locale, QDateTime::toString would write other digits into it.
    const QString stamp = QLocale::c().toString(time, QStringLiteral("MMM dd hh:mm:ss")).toHtmlEscaped();
    return QStringLiteral("<span style=\"white-space:pre\">%1 %2 %3</span>")
        .arg(stamp, hostName.toHtmlEscaped(), escapedRecord);
}

QString EventLog::hostName()
{
    ACE_utsname name;
    if (ACE_OS::uname(&name) < 0) {
        return QStringLiteral("localhost");
    }
    const QByteArray nodeName = QByteArray(name.nodename).left(MaxHostNameBytes);
    return nodeName.isEmpty() ? QStringLiteral("localhost") : QString::fromUtf8(nodeName);
}

void EventLog::setBaseColour(QColor const& colour)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, colour);
    setPalette(palette);
}
