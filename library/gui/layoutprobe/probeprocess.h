#ifndef QUORVANE_GUI_LAYOUTPROBE_PROBEPROCESS_H
#define QUORVANE_GUI_LAYOUTPROBE_PROBEPROCESS_H

#include "gui/layoutprobe/framereader.h"
#include "gui/layoutprobe/layoutrequest.h"

#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <optional>

namespace layoutprobe {

// One run of the layout probe program: its start, its word that it is
// ready, and the frames on its pipes. Of its standard error, where Qt and
// its libraries write their warnings and the cause of an abort, only the
// last lines are kept, to tell why it died (Describe()): the rest goes.
class ProbeProcess : public QObject
{
    Q_OBJECT

public:
    enum class End
    {
        // The program is missing or could not be run.
        NotStarted,
        // It did not say it was ready within its start limit.
        StartTimedOut,
        Crashed,
        Exited,
        // It wrote something that is not a frame it may write.
        Garbled
    };

    // How long a probe may take from its start to its word that it is
    // ready: a program that takes longer counts as one that does not start.
    static int const StartLimitMs = 10000;
    // The longest send() waits for a request to be taken by the probe.
    static int const WriteLimitMs = 2000;
    // The most kept of what the probe last wrote to its standard error.
    static int const KeptErrorBytes = 1024;

    // The probe lays bodies out as windows do on a screen of
    // `dotsPerInch` (see LayoutProbe::DocumentDotsPerInch()), and no other;
    // it may read the pictures of `pictureDirectories`, and of no other.
    ProbeProcess(
        QString const& program, qint64 memoryLimit, int dotsPerInch, QStringList pictureDirectories, QObject* parent);
    ~ProbeProcess() override;

    // Starts the program; ready() or ended() follow, from the event loop or,
    // for a program that cannot be run at all, from inside this call.
    // It must say it is ready within `startLimitMs`.
    void start(int startLimitMs = StartLimitMs);

    bool isReady() const;

    int dotsPerInch() const;

    QStringList const& pictureDirectories() const;

    // Hands a request frame to a probe that is ready.
    void send(QByteArray const& frame);

    // The processor time the probe has taken since it started, all its
    // threads together, read from its processor clock: nothing once it is
    // gone. Read by this program, so that the probe's filter of system
    // calls need allow it nothing.
    std::optional<std::chrono::nanoseconds> processorTime() const;

    // The signal that killed the program, once it ended Crashed; 0
    // otherwise.
    int signal() const;

    // Kills the program and goes: no signal comes from this object any more,
    // and it deletes itself once the process is gone: it must have been made
    // with new.
    void retire();

    // Why the program ended, for the log, once it has: how it ended (the
    // signal that killed it, its exit code) and the last lines it wrote to
    // its standard error.
    QString describe(End end) const;

signals:
    void ready();
    void reported(layoutprobe::ReportFrame const& frame);
    // The probe ended by itself or broke its protocol. Nothing follows.
    void ended(layoutprobe::ProbeProcess::End end);

private:
    void readOutput();
    void readErrors();
    void end(End end);

    QProcess m_process;
    QTimer m_startLimit;
    FrameReader m_reader;
    QByteArray m_errors;
    int const m_dotsPerInch;
    QStringList const m_pictureDirectories;
    bool m_ready = false;
};

} // namespace layoutprobe

#endif
