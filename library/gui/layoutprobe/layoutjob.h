#ifndef QUORVANE_GUI_LAYOUTPROBE_LAYOUTJOB_H
#define QUORVANE_GUI_LAYOUTPROBE_LAYOUTJOB_H

#include <QMetaType>
#include <QObject>
#include <QtGlobal>

namespace layoutprobe {

enum class Verdict
{
    // Laid out within both limits.
    Within,
    // Still laying out when its processor time passed its limit, or when
    // its wall-clock time did: the probe was killed.
    TooSlow,
    // The probe ran out of its memory limit.
    TooLarge,
    // The probe was killed by another than this program (the kernel's
    // killer of processes when memory runs out), wrote what is not a report
    // or answered another request while it laid this body out, or reported
    // that it could not lay it out: the body is what it could not get
    // through.
    Crashed,
    // The probe died of something other than its limits while it laid this
    // body out: a signal of its own (an abort, a fault) or an exit. Nothing
    // is known of what the body costs: a library may have failed under the
    // probe's confinement, or the body may have crashed it.
    Died,
    // Nothing is known of the body: the probe could not be started or did
    // not become ready, was shut down, or never had the body.
    Failed
};

struct Measurement
{
    Verdict verdict = Verdict::Failed;
    // What the probe measured of a body laid out within its limits (zero
    // for the other verdicts): its processor time, the most memory the
    // probe held resident since it started, and how far the layout reaches
    // (LayoutReport: its height, pages and lowest line); for an editable
    // request, the processor time of the costliest edit measured; on a
    // screen, that of the costliest paint of two screens that show much ink
    // (LayoutReport::screenPaintMilliseconds). For a body too slow, the
    // processor time the probe had taken since it was handed the body, when
    // it was killed.
    double cpuMilliseconds = 0;
    qint64 peakBytes = 0;
    qreal height = 0;
    int pages = 1;
    qreal lowestLineTop = 0;
    double editingMilliseconds = 0;
    double screenPaintMilliseconds = 0;
};

// One body handed to a LayoutProbe. Destroying the job cancels it.
class LayoutJob : public QObject
{
    Q_OBJECT

signals:
    // Once per job, from the event loop.
    void finished(layoutprobe::Measurement const& measurement);

private:
    friend class LayoutProbe;
    LayoutJob();
};

} // namespace layoutprobe

Q_DECLARE_METATYPE(layoutprobe::Measurement)

#endif
