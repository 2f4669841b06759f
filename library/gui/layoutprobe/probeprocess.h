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
// ready, and the frames on its pipes. Its standard error is never read: it
// could carry text of a body.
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

    // Kills the program and goes: no signal comes from this object any more,
    // and it deletes itself once the process is gone: it must have been made
    // with new.
    void retire();

    static QString Describe(End end);

signals:
    void ready();
    void reported(layoutprobe::ReportFrame const& frame);
    // The probe ended by itself or broke its protocol. Nothing follows.
    void ended(layoutprobe::ProbeProcess::End end);

private:
    void readOutput();
    void end(End end);

    QProcess m_process;
    QTimer m_startLimit;
    FrameReader m_reader;
    int const m_dotsPerInch;
    QStringList const m_pictureDirectories;
    bool m_ready = false;
};

} // namespace layoutprobe

#endif
