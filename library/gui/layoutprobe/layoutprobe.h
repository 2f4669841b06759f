#ifndef QUORVANE_GUI_LAYOUTPROBE_LAYOUTPROBE_H
#define QUORVANE_GUI_LAYOUTPROBE_LAYOUTPROBE_H

#include "gui/layoutprobe/layoutjob.h"
#include "gui/layoutprobe/layoutrequest.h"
#include "gui/layoutprobe/probeprocess.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>

namespace layoutprobe {

// Measures what laying a body out costs by having it laid out first in the
// layout probe: a separate program (QuorvaneLayoutProbe, started fresh by
// fork and exec, so that it holds nothing of this program's memory) that
// lays out one body at a time exactly as a window does, under a time limit
// and a memory limit, with no way to write a file, reach the network, start
// a program or read another process's memory. A body that would hang or exhaust a window costs the
// user nothing there: past its time limit the probe is killed. The limit is
// of the probe's processor time, which this program reads from the probe's
// clock while it works; a probe kept from the processor by a loaded machine
// is killed past a limit of wall-clock time too.
//
// Requests wait their turn in the order given. Everything happens through
// the event loop, so the program keeps answering while a probe works. One
// probe is kept started and warm: after it reports on a body for which it
// held more than a little memory, after it is killed (past a time limit,
// or for a cancelled job), after it ran out of memory or after it crashed on
// a body, another is started at once. A program that cannot be started, or
// that does not become ready within its start limit, fails the jobs waiting
// for it and is tried again at the next measure() or warmUp(), never in a
// loop.
class LayoutProbe : public QObject
{
    Q_OBJECT

public:
    // `memoryLimit`: bytes the probe may take on top of what it holds once started and warmed up.
    LayoutProbe(QString program, qint64 memoryLimit, QObject* parent = nullptr);
    // Jobs still waiting finish as Failed.
    ~LayoutProbe() override;

    // The probe program beside the running program.
    static QString DefaultProgram();

    // The logical dots per inch a window's document is laid out at, for
    // LayoutRequest::dotsPerInch: the primary screen's (96 where the program
    // asks Qt for 96). A probe lays bodies out at the dots per inch it was
    // started with: a request at others has a probe started for them.
    static int DocumentDotsPerInch();

    // How long a probe started may take to say it is ready
    // (ProbeProcess::StartLimitMs unless set), from the next start on.
    void setStartLimit(std::chrono::milliseconds startLimit);

    // Starts the process now unless it runs, reading pictures in
    // `pictureDirectories`, those the first bodies will name.
    void warmUp(QStringList const& pictureDirectories = QStringList());
    // Ends it. Jobs waiting or in the probe finish as Failed.
    void shutDown();

    // Queues the request. The job emits finished() exactly once, always later (from the event loop, never
    // inside this call, also when the program is missing). Destroying the job first cancels it: a queued
    // one is dropped; one in the probe ends the probe, which is started again for the next.
    // Both limits run from the moment the request is handed to a ready probe: the probe is killed, and
    // the body found too slow, once the processor time it takes passes `processorLimit` (all its threads
    // together, reading the request included), or its wall-clock time passes `wallClockLimit`.
    std::unique_ptr<LayoutJob> measure(LayoutRequest request,
                                       std::chrono::milliseconds processorLimit,
                                       std::chrono::milliseconds wallClockLimit);

private:
    struct Pending
    {
        quint64 id = 0;
        QPointer<LayoutJob> job;
        QByteArray frame;
        std::chrono::milliseconds processorLimit{0};
        std::chrono::milliseconds wallClockLimit{0};
        // The probe's processor time when it was handed the request; nothing
        // where its clock could not be read, which leaves the wall-clock
        // limit alone.
        std::optional<std::chrono::nanoseconds> processorAtStart;
        int dotsPerInch = 0;
        QStringList pictureDirectories;
    };

    // Starts a probe at the dots per inch and with the picture directories
    // of the next request waiting, or of the last one.
    void start();
    // Whether the probe running may lay the request out.
    bool serves(Pending const& pending) const;
    void retire();
    void dispatch();
    void takeReport(ReportFrame const& frame);
    void takeEnd(ProbeProcess::End end);
    // The probe is gone, for `why`, or cannot be trusted any more: the body
    // it was laying out, if any, gets `verdict`.
    void lose(QString const& why, Verdict verdict = Verdict::Crashed);
    void takeTimeUp();
    void watchProcessor();
    // The processor time the probe has taken on the body it lays out.
    std::chrono::nanoseconds processorTaken() const;
    // Ends the body the probe lays out as too slow, and the probe with it.
    void killTooSlow(std::chrono::nanoseconds taken);
    void cancel(quint64 id);
    void failAll();

    QString const m_program;
    qint64 const m_memoryLimit;
    // Owned as a child; a retired one deletes itself once its process is
    // gone.
    ProbeProcess* m_process = nullptr;
    std::deque<Pending> m_queue;
    std::optional<Pending> m_current;
    QTimer m_timeLimit;
    QTimer m_processorWatch;
    quint64 m_lastId = 0;
    int m_dotsPerInch;
    QStringList m_pictureDirectories;
    std::chrono::milliseconds m_startLimit{ProbeProcess::StartLimitMs};
};

} // namespace layoutprobe

#endif
