/*
 * Runs a private cupsd for tests: the constructor makes the directories, writes three
 * configuration files, starts the process and polls until its socket exists. The first step that
 * fails puts its reason in m_error and returns, and an empty m_error is what counts as running.
 * The destructor stops the process and then deletes the whole directory, so paths from
 * jobDocuments() are good only while the object lives.
 */
#include "support/printscheduler.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

QString const PrintScheduler::Queue = QStringLiteral("Paper");

namespace {

// True when the file opened and took the whole text, counted in UTF-8 bytes, not characters. The
// file closes on return, so its text is flushed before cupsd starts.
bool Write(QString const& path, QString const& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) == text.toUtf8().size();
}

} // namespace

// Only composes the path, so it can be called before a scheduler exists. Keep the directory's path
// short: a Unix socket address holds about a hundred bytes.
QString PrintScheduler::SocketIn(QString const& directory)
{
    return QDir(directory).filePath(QStringLiteral("cups.sock"));
}

PrintScheduler::PrintScheduler(QString const& directory)
    : m_directory(directory)
{
    // Given a list of directories, findExecutable looks in those alone and not in PATH.
    QString const program = QStandardPaths::findExecutable(
        QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")});
    if (program.isEmpty()) {
        m_error = QStringLiteral("no cupsd: scripts/install-deps.sh installs cups-daemon");
        return;
    }
    QDir const here(directory);
    for (char const* made : {"spool/temp", "log", "cache", "state"}) {
        if (!here.mkpath(QString::fromLatin1(made))) {
            m_error = QStringLiteral("cannot make %1").arg(here.filePath(QString::fromLatin1(made)));
            return;
        }
    }
    // Every file it writes in its directory; no printcap, banner or other
    // file of the system's.
    QString const files = QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/spool/temp\n"
                                         "CacheDir %1/cache\nStateDir %1/state\nAccessLog %1/log/access_log\n"
                                         "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\nPrintcap %1/printcap\n"
                                         "FileDevice Yes\nSandboxing relaxed\n")
                              .arg(here.absolutePath());
    // Only on its socket; the documents of its jobs kept.
    QString const scheduler = QStringLiteral("Listen %1\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                                             "PreserveJobFiles Yes\n")
                                  .arg(SocketIn(directory));
    // A queue that takes any document as it is and sends it nowhere.
    QString const printers =
        QStringLiteral("<DefaultPrinter %1>\nDeviceURI file:/dev/null\nState Idle\nAccepting Yes\n</DefaultPrinter>\n")
            .arg(Queue);
    QString const filesPath = here.filePath(QStringLiteral("cups-files.conf"));
    QString const schedulerPath = here.filePath(QStringLiteral("cupsd.conf"));
    if (!Write(filesPath, files) || !Write(schedulerPath, scheduler)
        || !Write(here.filePath(QStringLiteral("printers.conf")), printers)) {
        m_error = QStringLiteral("cannot write the scheduler's configuration in %1").arg(directory);
        return;
    }
    m_scheduler.setProcessChannelMode(QProcess::ForwardedChannels);
    // With -f cupsd stays in the foreground; otherwise it would fork away, and m_scheduler would
    // no longer be the process to watch and stop.
    m_scheduler.start(program,
                      {QStringLiteral("-f"), QStringLiteral("-c"), schedulerPath, QStringLiteral("-s"), filesPath});
    if (!m_scheduler.waitForStarted()) {
        m_error = QStringLiteral("cupsd did not start: %1").arg(m_scheduler.errorString());
        return;
    }
    // It makes its socket once it has read its queues.
    QDeadlineTimer const deadline(30000);
    while (!QFileInfo::exists(SocketIn(directory))) {
        if (m_scheduler.state() != QProcess::Running || deadline.hasExpired()) {
            QFile log(here.filePath(QStringLiteral("log/error_log")));
            log.open(QIODevice::ReadOnly);
            m_error = QStringLiteral("cupsd did not listen:\n") + QString::fromUtf8(log.readAll());
            return;
        }
        QThread::msleep(10);
    }
}

PrintScheduler::~PrintScheduler()
{
    // After an early return of the constructor nothing may be running. Otherwise wait for the
    // exit, by force after 10 seconds, so that nothing writes into the directory while it is
    // removed.
    if (m_scheduler.state() != QProcess::NotRunning) {
        m_scheduler.terminate();
        if (!m_scheduler.waitForFinished(10000)) {
            m_scheduler.kill();
            m_scheduler.waitForFinished();
        }
    }
    // The next one starts with no job.
    QDir(m_directory).removeRecursively();
}

QStringList PrintScheduler::jobDocuments() const
{
    QDir const spool(QDir(m_directory).filePath(QStringLiteral("spool")));
    QStringList documents;
    // CUPS names a document by its zero-padded job number, so name order is job order: d00002-001
    // comes before d00010-001. The control files, which begin with c, are left out.
    for (QString const& name : spool.entryList({QStringLiteral("d*")}, QDir::Files, QDir::Name)) {
        documents << spool.filePath(name);
    }
    return documents;
}
