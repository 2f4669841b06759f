#ifndef QUORVANE_CLIENT_VIEW_EVENTLOG_H
#define QUORVANE_CLIENT_VIEW_EVENTLOG_H

#include <QDateTime>
#include <QString>
#include <QTextEdit>

// The console's event log: one line per audit record, collected only while
// the user wants to see them. Records carry names and subjects written by
// other users, so every line is shown as plain text; the only markup is the
// red colour of the first failed outcome.
class EventLog : public QTextEdit
{
    Q_OBJECT

public:
    explicit EventLog(QWidget* parent = nullptr);

    // White while collecting; light grey and emptied while not.
    void setCollecting(bool collecting);

    // Appends the record as a new line stamped with the local time and host.
    void appendRecord(QString const& record);

    // The rich-text form of one line: time, host and record escaped, the
    // first "outcome=failure" of the record coloured red.
    static QString formatLine(QDateTime const& time, QString const& hostName, QString const& record);

    // The machine's node name, at most 255 bytes; "localhost" when none.
    static QString hostName();

private:
    void setBaseColour(QColor const& colour);
};

#endif
