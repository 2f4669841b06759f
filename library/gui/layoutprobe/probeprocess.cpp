#include "gui/layoutprobe/probeprocess.h"

#include "gui/layoutprobe/probeenvironment.h"

#include <QDeadlineTimer>
#include <QStringList>
#include <QtGlobal>

#include <atomic>
#include <cstring>

#include <time.h>

namespace layoutprobe {

namespace {

// The lines of `errors`, what the probe last wrote to its standard error,
// as one line of the log: those that are cut off at its start or empty
// left out, and what is not printable in the others replaced.
QString LastLines(QByteArray const& errors)
{
    QStringList lines = QString::fromUtf8(errors).split(QLatin1Char('\n'));
    if (errors.size() >= ProbeProcess::KeptErrorBytes) {
        lines.removeFirst();
    }
    QStringList kept;
    for (QString line : lines) {
        for (QChar& character : line) {
            if (!character.isPrint()) {
                character = QLatin1Char('?');
            }
        }
        if (!line.trimmed().isEmpty()) {
            kept << line.trimmed();
        }
    }
    return kept.join(QStringLiteral(" | "));
}

} // namespace

ProbeProcess::ProbeProcess(
    QString const& program, qint64 memoryLimit, int dotsPerInch, QStringList pictureDirectories, QObject* parent)
    : QObject(parent)
    , m_reader(MaximumReplyPayloadBytes)
    , m_dotsPerInch(dotsPerInch)
    , m_pictureDirectories(std::move(pictureDirectories))
{
    QStringList arguments{QStringLiteral("--memory-limit=%1").arg(memoryLimit),
                          QStringLiteral("--dots-per-inch=%1").arg(dotsPerInch)};
    for (QString const& directory : m_pictureDirectories) {
        arguments << QStringLiteral("--picture-directory=") + directory;
    }
    m_process.setProgram(program);
    m_process.setArguments(arguments);
    m_process.setProcessEnvironment(ProbeEnvironment(QProcessEnvironment::systemEnvironment()));
    m_startLimit.setSingleShot(true);
    // Not a coarse timer, which may fire up to 5% early.
    m_startLimit.setTimerType(Qt::PreciseTimer);
    connect(&m_startLimit, &QTimer::timeout, this, [this] { end(End::StartTimedOut); });
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &ProbeProcess::readOutput);
    connect(&m_process, &QProcess::readyReadStandardError, this, &ProbeProcess::readErrors);
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            end(End::NotStarted);
        }
    });
    connect(&m_process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this](int, QProcess::ExitStatus status) {
                // What it wrote last, the cause of an abort among it.
                readErrors();
                end(status == QProcess::CrashExit ? End::Crashed : End::Exited);
            });
}

ProbeProcess::~ProbeProcess()
{
    // Killed and waited for here rather than by QProcess's destructor, which
    // would warn of a process still running.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.disconnect(this);
        m_process.kill();
        m_process.waitForFinished();
    }
}

void ProbeProcess::start(int startLimitMs)
{
    m_startLimit.start(startLimitMs);
    m_process.start(QIODevice::ReadWrite);
}

bool ProbeProcess::isReady() const
{
    return m_ready;
}

int ProbeProcess::dotsPerInch() const
{
    return m_dotsPerInch;
}

QStringList const& ProbeProcess::pictureDirectories() const
{
    return m_pictureDirectories;
}

void ProbeProcess::send(QByteArray const& frame)
{
    m_process.write(frame);
    // Handed over whole now rather than when the event loop next writes,
    // which a program busy with a layout of its own may not reach before
    // the body's time is up: that time runs from here. The probe reads a
    // request to its end before it lays anything out.
    QDeadlineTimer const deadline(WriteLimitMs);
    while (m_process.bytesToWrite() > 0 && !deadline.hasExpired()
           && m_process.waitForBytesWritten(int(deadline.remainingTime()))) {}
}

std::optional<std::chrono::nanoseconds> ProbeProcess::processorTime() const
{
    // The probe is this program's child, and its id stays its own until the
    // program has waited for it: no other process's clock is read.
    qint64 const process = m_process.processId();
    clockid_t clock{};
    timespec now{};
    if (process <= 0 || clock_getcpuclockid(pid_t(process), &clock) != 0 || clock_gettime(clock, &now) != 0) {
        return std::nullopt;
    }
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

void ProbeProcess::retire()
{
    disconnect();
    m_startLimit.stop();
    m_process.disconnect(this);
    if (m_process.state() == QProcess::NotRunning) {
        deleteLater();
        return;
    }
    connect(&m_process, &QProcess::stateChanged, this, [this](QProcess::ProcessState state) {
        if (state == QProcess::NotRunning) {
            deleteLater();
        }
    });
    m_process.kill();
}

int ProbeProcess::signal() const
{
    // QProcess gives a crashed program's signal as its exit code.
    return m_process.exitStatus() == QProcess::CrashExit ? m_process.exitCode() : 0;
}

QString ProbeProcess::describe(End end) const
{
    QString why;
    switch (end) {
    case End::NotStarted:
        why = QStringLiteral("it could not be started");
        break;
    case End::StartTimedOut:
        why = QStringLiteral("it did not become ready within its start limit");
        break;
    case End::Crashed:
        why = QStringLiteral("it was killed by signal %1 (%2)")
                  .arg(signal())
                  .arg(QString::fromLocal8Bit(strsignal(signal())));
        break;
    case End::Exited:
        why = QStringLiteral("it exited with code %1").arg(m_process.exitCode());
        break;
    case End::Garbled:
        why = QStringLiteral("it wrote what is not a frame of its own");
        break;
    }
    QString const errors = LastLines(m_errors);
    return errors.isEmpty() ? why : why + QStringLiteral("; it last wrote: ") + errors;
}

void ProbeProcess::readOutput()
{
    m_reader.append(m_process.readAllStandardOutput());
    while (std::optional<QByteArray> const payload = m_reader.next()) {
        if (!m_ready) {
            std::optional<ProbeReady> const word = DecodeReady(*payload);
            if (!word) {
                end(End::Garbled);
                return;
            }
            static std::atomic<bool> toldUnfiltered{false};
            if (!word->systemCallsFiltered && !toldUnfiltered.exchange(true)) {
                qWarning("Layout probe: its system calls are not filtered on this machine; it runs with its other "
                         "limits only");
            }
            static std::atomic<bool> toldUnconfined{false};
            if (!word->confined && !toldUnconfined.exchange(true)) {
                qWarning("Layout probe: this kernel has no Landlock; the probe is not kept from reading the memory of "
                         "the user's other processes, nor any file the user may read");
            }
            m_ready = true;
            m_startLimit.stop();
            emit ready();
            continue;
        }
        std::optional<ReportFrame> const report = DecodeReport(*payload);
        if (!report) {
            end(End::Garbled);
            return;
        }
        emit reported(*report);
    }
    if (m_reader.failed()) {
        end(End::Garbled);
    }
}

void ProbeProcess::readErrors()
{
    m_errors += m_process.readAllStandardError();
    if (m_errors.size() > KeptErrorBytes) {
        m_errors.remove(0, m_errors.size() - KeptErrorBytes);
    }
}

void ProbeProcess::end(End end)
{
    m_startLimit.stop();
    emit ended(end);
}

} // namespace layoutprobe
