#ifndef QUORVANE_TESTS_SUPPORT_PRINTSCHEDULER_H
#define QUORVANE_TESTS_SUPPORT_PRINTSCHEDULER_H

#include <QProcess>
#include <QString>
#include <QStringList>

// A print scheduler of the test's own: CUPS's (Debian's cups-daemon, which
// scripts/install-deps.sh installs), run as whoever runs the test, on a
// socket in a directory of its own, with one queue, Queue, that takes every
// job and keeps its document, printing it nowhere. The program prints to it
// as to any printer, through Qt's print engine for CUPS, where CUPS_SERVER
// names its socket (SocketIn), as the test sets it before anything looks for
// a printer: CUPS reads it once. While none runs there, the program finds
// no printer. It runs while the object lives, its directory with it.
class PrintScheduler
{
public:
    static QString const Queue;

    // The socket of a scheduler run in `directory`.
    static QString SocketIn(QString const& directory);

    // Runs one in `directory`, made for it, and waits until it listens.
    explicit PrintScheduler(QString const& directory);
    ~PrintScheduler();

    PrintScheduler(PrintScheduler const&) = delete;
    PrintScheduler& operator=(PrintScheduler const&) = delete;

    // Whether it listens; why not, where it does not.
    bool isRunning() const { return m_error.isEmpty(); }
    QString const& error() const { return m_error; }

    // The document of each job it took, in order: the file the program
    // sent.
    QStringList jobDocuments() const;

private:
    QString const m_directory;
    QProcess m_scheduler;
    QString m_error;
};

#endif
