#include "gui/layoutprobe/probeprocess.h"

#include "gui/layoutprobe/probeenvironment.h"

#include <QDeadlineTimer>
#include <QtGlobal>

#include <atomic>

#include <time.h>

namespace layoutprobe {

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
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_startLimit.setSingleShot(true);
    // Not a coarse timer, which may fire up to 5% early.
    m_startLimit.setTimerType(Qt::PreciseTimer);
    connect(&m_startLimit, &QTimer::timeout, this, [this] { end(End::StartTimedOut); });
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &ProbeProcess::readOutput);
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            end(End::NotStarted);
        }
    });
    connect(
        &m_process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
        [this](int, QProcess::ExitStatus status) { end(status == QProcess::CrashExit ? End::Crashed : End::Exited); });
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

QString ProbeProcess::Describe(End end)
{
    switch (end) {
    case End::NotStarted:
        return QStringLiteral("it could not be started");
    case End::StartTimedOut:
        return QStringLiteral("it did not become ready within its start limit");
    case End::Crashed:
        return QStringLiteral("it crashed");
    case End::Exited:
        return QStringLiteral("it exited");
    case End::Garbled:
        return QStringLiteral("it wrote what is not a frame of its own");
    }
    return QString();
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

void ProbeProcess::end(End end)
{
    m_startLimit.stop();
    emit ended(end);
}

} // namespace layoutprobe
